// Where a window opens: beside or below the run controls (the status fields, Schritt, Lauf,
// Stopp and the other buttons), never over them, in the largest free part of the screen; on a
// narrow screen that is the part below them, where the window lies like a docked panel.

import { $ } from "./gemeinsam.js";

const kAbstand = 6;
const kMinBreite = 280;
const kMinHoehe = 180;

/** The part of the screen the run controls cover (the status fields to the reason line), and the other parts named. */
function Bedienung(weitere = []) {
  const teile = ["Panel_Status", "GBox_Bedienfeld", "Label_Grund", ...weitere].map((id) =>
    $(id)?.getBoundingClientRect(),
  );
  const da = teile.filter((r) => r && r.width > 0);
  return {
    links: Math.min(...da.map((r) => r.left)),
    oben: Math.min(...da.map((r) => r.top)),
    rechts: Math.max(...da.map((r) => r.right)),
    unten: Math.max(...da.map((r) => r.bottom)),
  };
}

/** The free regions of the screen beside, below and above the part b, and below the menu bar. */
function Frei(b, mitMenue = true) {
  const B = innerWidth,
    H = innerHeight;
  // The menu stays within reach (Aufgaben, Testen, ... while a window is open) where there is room.
  const menue = $("MainMenu1")?.getBoundingClientRect();
  const o = mitMenue && menue && menue.height > 0 ? Math.min(H, Math.max(0, menue.bottom + kAbstand)) : 0;
  if (o > 0) {
    const frei = Frei(b, false).map((r) => ({ ...r, h: r.h - Math.max(0, o - r.y), y: Math.max(r.y, o) }));
    const passend = frei.filter((r) => r.w >= kMinBreite && r.h >= kMinHoehe);
    return passend.length > 0 ? passend : Frei(b, false);
  }
  const unten = Math.max(0, b.unten + kAbstand);
  return [
    { x: 0, y: 0, w: b.links - kAbstand, h: H }, // left of them
    { x: b.rechts + kAbstand, y: 0, w: B - b.rechts - kAbstand, h: H }, // right of them
    { x: 0, y: unten, w: B, h: H - unten }, // below
    { x: 0, y: 0, w: B, h: Math.min(b.oben, H) - kAbstand }, // above
  ].filter((r) => r.w >= kMinBreite && r.h >= kMinHoehe);
}

/**
 * Places an open window in the largest free region of the screen beside or below the controls;
 * while the task panel is open, also clear of it where the screen has room (its Pruefen opens
 * the test window, and the panel's buttons stay within reach).
 */
export function Platzieren(f) {
  const panel = $("Panel_Aufgabe");
  let frei = panel && panel !== f && panel.open ? Frei(Bedienung(["Panel_Aufgabe"])) : [];
  if (frei.length === 0) frei = Frei(Bedienung());
  if (frei.length === 0) return; // no room anywhere (the controls scrolled away): as the styles place it
  const r = frei.reduce((a, c) => (c.w * c.h > a.w * a.h ? c : a));
  Object.assign(f.style, {
    inset: "auto",
    margin: "0",
    left: `${Math.round(r.x)}px`,
    top: `${Math.round(r.y)}px`,
    maxWidth: `${Math.floor(r.w)}px`,
    maxHeight: `${Math.floor(r.h)}px`,
    width: `${Math.floor(r.w)}px`,
    height: f.classList.contains("gross") ? `${Math.floor(r.h)}px` : "",
    translate: "",
  });
  f.dataset.versatz = "0,0";
  f.dataset.platz = "frei";
  f.scrollTop = 0; // it opens at its top, its input under the title bar
}

export function Verbinden() {
  const fenster = [...document.querySelectorAll("dialog.fenster")];
  // A window is placed each time it opens (the page may have been scrolled or resized since).
  const beobachter = new MutationObserver((aenderungen) => {
    for (const a of aenderungen) if (a.target.open) Platzieren(a.target);
  });
  for (const f of fenster) beobachter.observe(f, { attributes: true, attributeFilter: ["open"] });
}
