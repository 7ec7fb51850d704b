// Drawing in the state diagram (Form5), as on the desktop: a double click (double tap) on an
// empty place makes a new state, dragging a state onto another one (or out and back onto its
// place) draws an arrow and asks for its label at the arrow, a double click on a label edits
// it and one on a state changes its number, Delete removes the selection, dragging a state to
// an empty place moves it, the context menu (right click, long press) offers "Hier starten",
// "Haltepunkt" and "Loeschen". With the arrow tool (for touch) a tap on one state and one on
// another draws the arrow. Every rule is the model's (its class Zeichnung); this only wires
// the pointer.

import { $, Geschuetzt } from "./gemeinsam.js";
import { Maschine, Anzeigen } from "./haupt.js";
import { Modell } from "./modell.js";

const kZiehen = 4; // pixels: a shorter drag is a tap
const kLangDruck = 600; // ms: a long press opens the context menu

let zeichnung = null;
let fuer = null;
let versatz = { x: 0, y: 0 }; // from the SVG's graph coordinates to the drawing's
let zug = null;
let offen = null;
let wahl = null; // { zustand } or { von, nach, zeichen }
let pfeilVon = null;
let langDruck = undefined;

/** The drawing of the page's machine (a new one for another machine object). */
export function Zeichnung() {
  const M = Maschine();
  if (fuer !== M) {
    zeichnung?.delete();
    zeichnung = new (Modell().Zeichnung)(M.Roh());
    fuer = M;
  }
  return zeichnung;
}

/** The DOT text of the diagram with the drawn states and the places. */
export function Dot(mitMarken) {
  return Zeichnung().Dot(mitMarken);
}

function Graph() {
  return $("View_Diagramm").querySelector("svg g.graph");
}

function NummerVon(titel) {
  return titel && /^Z-?\d+$/.test(titel) ? Number(titel.slice(1)) : null;
}

// The states' centres and radii in the SVG's graph coordinates.
function Mitten() {
  const m = new Map();
  for (const g of $("View_Diagramm").querySelectorAll("g.node")) {
    const z = NummerVon(g.querySelector("title")?.textContent);
    const e = g.querySelector("ellipse");
    if (z === null || !e) continue;
    m.set(z, { x: e.cx.baseVal.value, y: e.cy.baseVal.value, r: e.rx.baseVal.value });
  }
  return m;
}

/** After a new layout: the placed states stand at their places; the model learns the rest. */
export function Gelegt() {
  const mitten = Mitten();
  const Z = Zeichnung();
  versatz = { x: 0, y: 0 };
  for (const [z, p] of mitten) {
    const o = Z.Ort(z);
    if (o) {
      versatz = { x: o.x - p.x, y: o.y - p.y };
      break;
    }
  }
  const orte = [...mitten].map(([z, p]) => ({ zustand: z, x: p.x + versatz.x, y: p.y + versatz.y }));
  Z.Gezeigt(orte);
  // The places shown, in the drawing's units (what a JFLAP file would hold).
  $("Form5").dataset.orte = JSON.stringify(Object.fromEntries(orte.map((o) => [o.zustand, [o.x, o.y]])));
  WahlZeigen();
}

function Punkt(e) {
  const g = Graph();
  const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(g.getScreenCTM().inverse());
  return { x: p.x, y: p.y };
}

// The arrows at a state, as the SVG has them, for following a drag: each with its curve's
// points (Graphviz writes "M x,y C x,y x,y x,y ...") and the share of the drag each end takes.
function KantenAn(z) {
  const kanten = [];
  for (const g of $("View_Diagramm").querySelectorAll("g.edge")) {
    const teile = (g.querySelector("title")?.textContent ?? "").split("->");
    if (teile.length !== 2) continue;
    const von = NummerVon(teile[0]);
    const nach = NummerVon(teile[1]);
    if (von !== z && nach !== z) continue;
    const pfad = g.querySelector("path");
    const d = pfad?.getAttribute("d") ?? "";
    const zahlen = /^\s*M[^A-Za-z]*C[^A-Za-z]*$/.test(d)
      ? (d.match(/-?\d*\.?\d+(?:e[-+]?\d+)?/gi) ?? []).map(Number)
      : [];
    const punkte = [];
    for (let i = 0; i + 1 < zahlen.length; i += 2) punkte.push([zahlen[i], zahlen[i + 1]]);
    const schleife = von === nach;
    const anteil = (t) => (schleife ? 1 : von === z ? 1 - t : t);
    kanten.push({ g, pfad, d, punkte: (punkte.length - 1) % 3 === 0 ? punkte : [], anteil });
  }
  return kanten;
}

// The arrows follow the dragged state by (dx, dy): the curve bends, the end at the state
// moves fully, the other not at all; the head goes with its end, the label half the way.
function KantenZiehen(kanten, dx, dy) {
  for (const k of kanten) {
    const n = k.punkte.length;
    if (k.pfad && n > 1) {
      const d = k.punkte.map(([x, y], i) => {
        const a = k.anteil(i / (n - 1));
        return `${i === 1 ? "C" : i === 0 ? "M" : ""}${x + dx * a},${y + dy * a}`;
      });
      k.pfad.setAttribute("d", d.join(" "));
    } else if (k.pfad) k.pfad.setAttribute("transform", `translate(${dx * k.anteil(0.5)} ${dy * k.anteil(0.5)})`);
    for (const spitze of k.g.querySelectorAll("polygon"))
      spitze.setAttribute("transform", `translate(${dx * k.anteil(1)} ${dy * k.anteil(1)})`);
    for (const t of k.g.querySelectorAll("text"))
      t.setAttribute("transform", `translate(${dx * k.anteil(0.5)} ${dy * k.anteil(0.5)})`);
  }
}

function KantenZurueck(kanten) {
  for (const k of kanten) {
    if (k.pfad) {
      k.pfad.setAttribute("d", k.d);
      k.pfad.removeAttribute("transform");
    }
    for (const el of k.g.querySelectorAll("polygon, text")) el.removeAttribute("transform");
  }
}

function KnotenVon(element) {
  const g = element?.closest?.("g.node");
  return g ? NummerVon(g.querySelector("title")?.textContent) : null;
}

function KnotenBei(x, y, ohne) {
  for (const el of document.elementsFromPoint(x, y)) {
    const z = KnotenVon(el);
    if (z !== null && z !== ohne) return z;
  }
  return null;
}

// What lies under the point (a captured pointer's events all go to the view itself).
function ZielBei(x, y) {
  return document.elementsFromPoint(x, y).find((el) => el.closest?.("g.node") || el.closest?.("g.edge text")) ?? null;
}

function ZeileVon(element) {
  const t = element?.closest?.("text");
  const g = t?.closest("g.edge");
  if (!g) return null;
  const teile = (g.querySelector("title")?.textContent ?? "").split("->");
  if (teile.length !== 2) return null;
  const von = NummerVon(teile[0]);
  const nach = NummerVon(teile[1]);
  const i = [...g.querySelectorAll("text")].indexOf(t);
  if (von === null || nach === null) return null;
  const zeichen = Zeichnung().Zeile(von, nach, i);
  return zeichen ? { von, nach, zeichen, element: t } : null;
}

function WahlZeigen() {
  for (const el of $("View_Diagramm").querySelectorAll(".gewaehlt")) el.classList.remove("gewaehlt");
  if (!wahl) return;
  if ("zustand" in wahl) {
    for (const g of $("View_Diagramm").querySelectorAll("g.node"))
      if (NummerVon(g.querySelector("title")?.textContent) === wahl.zustand) g.classList.add("gewaehlt");
    return;
  }
  for (const t of $("View_Diagramm").querySelectorAll("g.edge text")) {
    const z = ZeileVon(t);
    if (z && z.von === wahl.von && z.nach === wahl.nach && z.zeichen === wahl.zeichen) t.classList.add("gewaehlt");
  }
}

function Waehlen(w) {
  wahl = w;
  $("Form5").dataset.wahl = w ? JSON.stringify({ ...w, element: undefined }) : "";
  WahlZeigen();
}

// After a change: the main window, the editors and the diagram follow.
function Geaendert() {
  Anzeigen();
}

// ---- the input at an arrow or a state

function Eingabe(x, y, text, was) {
  offen = was;
  const feld = $("Edit_Beschriftung");
  feld.value = text;
  feld.hidden = false;
  const r = $("View_Diagramm").getBoundingClientRect();
  feld.style.left = `${Math.max(0, x - r.left - feld.offsetWidth / 2)}px`;
  feld.style.top = `${Math.max(0, y - r.top - feld.offsetHeight / 2)}px`;
  feld.focus();
  feld.select();
  $("Label_Meldung").textContent = was.nummer
    ? "Neue Nummer des Zustands, zum Beispiel Z4; Eingabe nimmt sie, Esc verwirft"
    : "Beschriftung: gelesen : geschrieben Kopfbefehl, zum Beispiel 0 : 1 R (* fuer Haltepunkt); Eingabe nimmt sie, Esc verwirft";
}

function Verwerfen() {
  offen = null;
  $("Edit_Beschriftung").hidden = true;
}

function Uebernehmen() {
  if (!offen) return;
  const feld = $("Edit_Beschriftung");
  const Z = Zeichnung();
  const ablehnen = (grund, stelle) => {
    $("Label_Meldung").textContent = "Wird abgelehnt: " + grund;
    feld.focus();
    feld.setSelectionRange(stelle, stelle);
  };
  if (offen.nummer) {
    const grund = Z.Umnummerieren(offen.von, feld.value);
    if (grund) return ablehnen(grund, 0);
    Verwerfen();
    Waehlen(null);
    Geaendert();
    return;
  }
  const r = Z.Pfeil(offen.von, offen.nach, feld.value, offen.ersetzt?.zustand ?? null, offen.ersetzt?.zeichen ?? "");
  if (!r.angenommen) return ablehnen(r.grund, r.stelle);
  Verwerfen();
  Geaendert();
}

function Pfeil(von, nach, x, y) {
  Eingabe(x, y, "", { von, nach });
}

// ---- deleting and the context menu

function Loeschen() {
  if (!wahl) return;
  const Z = Zeichnung();
  if ("zustand" in wahl) {
    const n = Z.BefehleMit(wahl.zustand);
    if (n > 1 && !confirm(`Z${wahl.zustand} mit ${n} Befehlen loeschen?`)) return;
    Z.ZustandLoeschen(wahl.zustand);
  } else {
    Z.BefehlLoeschen(wahl.von, wahl.zeichen);
  }
  Waehlen(null);
  Geaendert();
}

function MenueSchliessen() {
  $("Menu_Diagramm")?.remove();
}

function Kontextmenue(ziel, x, y) {
  MenueSchliessen();
  const z = KnotenVon(ziel);
  const zeile = z === null ? ZeileVon(ziel) : null;
  if (z === null && !zeile) return false;
  const menue = document.createElement("div");
  menue.id = "Menu_Diagramm";
  menue.className = "diagramm-menue";
  menue.setAttribute("role", "menu");
  const punkt = (text, handler) => {
    const b = document.createElement("button");
    b.type = "button";
    b.textContent = text;
    b.setAttribute("role", "menuitem");
    b.addEventListener("click", () => {
      MenueSchliessen();
      Geschuetzt(handler);
    });
    menue.append(b);
  };
  if (z !== null) {
    Waehlen({ zustand: z });
    punkt("Hier starten", () => {
      Zeichnung().HierStarten(z);
      Geaendert();
    });
  } else {
    Waehlen({ von: zeile.von, nach: zeile.nach, zeichen: zeile.zeichen });
    punkt("Haltepunkt", () => {
      Zeichnung().Haltepunkt(zeile.von, zeile.zeichen);
      Geaendert();
    });
    punkt("Loeschen", Loeschen);
  }
  $("Form5").append(menue);
  const r = $("Form5").getBoundingClientRect();
  menue.style.left = `${x - r.left}px`;
  menue.style.top = `${y - r.top}px`;
  return true;
}

// ---- the pointer

function LangDruckEnde() {
  clearTimeout(langDruck);
  langDruck = undefined;
}

export function Verbinden() {
  const v = $("View_Diagramm");
  const feld = $("Edit_Beschriftung");
  feld.addEventListener("keydown", (e) => {
    e.stopPropagation(); // typed, not the view's zoom keys
    if (e.key === "Enter") Geschuetzt(Uebernehmen);
    else if (e.key === "Escape") {
      Verwerfen();
      $("Label_Meldung").textContent = "";
      v.focus();
    } else return;
    e.preventDefault();
  });
  feld.addEventListener("pointerdown", (e) => e.stopPropagation());
  feld.addEventListener("dblclick", (e) => e.stopPropagation());
  $("Button_Anordnen").addEventListener("click", () =>
    Geschuetzt(() => {
      Zeichnung().Anordnen();
      Geaendert();
    }),
  );
  $("Button_Pfeil").addEventListener("click", () => {
    pfeilVon = null;
    const an = $("Button_Pfeil").getAttribute("aria-pressed") !== "true";
    $("Button_Pfeil").setAttribute("aria-pressed", String(an));
  });

  // Capturing: a press on a state or a label is the drawing's, not the view's panning.
  v.addEventListener(
    "pointerdown",
    (e) =>
      Geschuetzt(() => {
        MenueSchliessen();
        if (offen) Verwerfen();
        if (e.button !== 0) return;
        const z = KnotenVon(e.target);
        const zeile = z === null ? ZeileVon(e.target) : null;
        LangDruckEnde();
        const [x, y] = [e.clientX, e.clientY];
        const ziel = ZielBei(x, y);
        langDruck = setTimeout(() => {
          langDruck = undefined;
          if (zug?.gezogen) return;
          zug = null;
          Kontextmenue(ziel, x, y);
        }, kLangDruck);
        if (z === null && !zeile) {
          Waehlen(null);
          return;
        }
        e.stopImmediatePropagation();
        e.preventDefault();
        if (zeile) {
          Waehlen({ von: zeile.von, nach: zeile.nach, zeichen: zeile.zeichen });
          return;
        }
        if ($("Button_Pfeil").getAttribute("aria-pressed") === "true") {
          if (pfeilVon === null) {
            pfeilVon = z;
            Waehlen({ zustand: z });
          } else {
            const von = pfeilVon;
            pfeilVon = null;
            Pfeil(von, z, x, y);
          }
          return;
        }
        v.setPointerCapture(e.pointerId);
        const g = e.target.closest("g.node");
        zug = {
          zustand: z,
          id: e.pointerId,
          x,
          y,
          start: Punkt(e),
          mitte: Mitten().get(z),
          g,
          kanten: KantenAn(z),
          gezogen: false,
          draussen: false,
        };
      }),
    { capture: true },
  );
  v.addEventListener(
    "pointermove",
    (e) => {
      if (!zug || e.pointerId !== zug.id) return;
      e.stopImmediatePropagation();
      if (!zug.gezogen && Math.hypot(e.clientX - zug.x, e.clientY - zug.y) < kZiehen) return;
      zug.gezogen = true;
      LangDruckEnde();
      const p = Punkt(e);
      if (zug.mitte && Math.hypot(p.x - zug.mitte.x, p.y - zug.mitte.y) > zug.mitte.r) zug.draussen = true;
      // The state follows the pointer, and its arrows with it; they are laid out anew when it
      // is put down.
      zug.g.setAttribute("transform", `translate(${p.x - zug.start.x} ${p.y - zug.start.y})`);
      KantenZiehen(zug.kanten, p.x - zug.start.x, p.y - zug.start.y);
    },
    { capture: true },
  );
  const los = (e) =>
    Geschuetzt(() => {
      LangDruckEnde();
      if (!zug || e.pointerId !== zug.id) return;
      e.stopImmediatePropagation();
      const z = zug;
      zug = null;
      z.g.removeAttribute("transform");
      KantenZurueck(z.kanten);
      if (!z.gezogen) {
        Waehlen({ zustand: z.zustand });
        return;
      }
      if (e.type === "pointercancel") return;
      const p = Punkt(e);
      let nach = KnotenBei(e.clientX, e.clientY, z.zustand);
      if (nach === null && z.draussen && z.mitte && Math.hypot(p.x - z.mitte.x, p.y - z.mitte.y) <= z.mitte.r)
        nach = z.zustand;
      if (nach !== null) {
        Pfeil(z.zustand, nach, e.clientX, e.clientY);
        return;
      }
      const m = z.mitte ?? z.start;
      Zeichnung().Setzen(z.zustand, m.x + p.x - z.start.x + versatz.x, m.y + p.y - z.start.y + versatz.y);
      Geaendert();
    });
  v.addEventListener("pointerup", los, { capture: true });
  v.addEventListener("pointercancel", los, { capture: true });
  v.addEventListener("dblclick", (e) =>
    Geschuetzt(() => {
      LangDruckEnde();
      const z = KnotenVon(e.target);
      if (z !== null) return Eingabe(e.clientX, e.clientY, `Z${z}`, { nummer: true, von: z });
      const zeile = ZeileVon(e.target);
      if (zeile) {
        const text = Zeichnung().Beschriftung(zeile.von, zeile.zeichen);
        return Eingabe(e.clientX, e.clientY, text, {
          von: zeile.von,
          nach: zeile.nach,
          ersetzt: { zustand: zeile.von, zeichen: zeile.zeichen },
        });
      }
      if (!Graph()) return;
      const p = Punkt(e);
      const neu = Zeichnung().ZustandZeichnen(p.x + versatz.x, p.y + versatz.y);
      Waehlen({ zustand: neu });
      Geaendert();
    }),
  );
  v.addEventListener("contextmenu", (e) => {
    e.preventDefault();
    LangDruckEnde();
    Geschuetzt(() => Kontextmenue(ZielBei(e.clientX, e.clientY), e.clientX, e.clientY));
  });
  v.addEventListener("keydown", (e) => {
    if (e.key !== "Delete" && e.key !== "Backspace") return;
    e.preventDefault();
    Geschuetzt(Loeschen);
  });
}
