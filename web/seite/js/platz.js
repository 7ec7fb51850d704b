// Where a window opens: beside or below the run controls (the status fields, Schritt, Lauf,
// Stopp and the other buttons), never over them, in the largest free part of the screen; on a
// narrow screen that is the part below them, where the window lies like a docked panel.

import { $ } from "./gemeinsam.js";

const kAbstand = 6;
const kMinBreite = 280;
const kMinHoehe = 180;

/** The part of the screen the run controls cover (the status fields to the reason line). */
function Bedienung() {
  const teile = ["Panel_Status", "GBox_Bedienfeld", "Label_Grund"].map((id) => $(id)?.getBoundingClientRect());
  const da = teile.filter((r) => r && r.width > 0);
  return {
    links: Math.min(...da.map((r) => r.left)),
    oben: Math.min(...da.map((r) => r.top)),
    rechts: Math.max(...da.map((r) => r.right)),
    unten: Math.max(...da.map((r) => r.bottom)),
  };
}

/** Places an open window in the largest free region of the screen beside or below the controls. */
export function Platzieren(f) {
  const b = Bedienung();
  const B = innerWidth,
    H = innerHeight;
  const frei = [
    { x: 0, y: 0, w: b.links - kAbstand, h: H }, // left of them
    { x: b.rechts + kAbstand, y: 0, w: B - b.rechts - kAbstand, h: H }, // right of them
    { x: 0, y: Math.max(0, b.unten + kAbstand), w: B, h: H - Math.max(0, b.unten + kAbstand) }, // below
    { x: 0, y: 0, w: B, h: Math.min(b.oben, H) - kAbstand }, // above
  ].filter((r) => r.w >= kMinBreite && r.h >= kMinHoehe);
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
