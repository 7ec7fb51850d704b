// The state diagram (Form5): the table's DOT text laid out by Graphviz (WebAssembly, shipped
// with the page), following the run with the desktop's colours at up to 25 frames a second;
// zoom with the wheel, + and - or two fingers, pan by dragging; export as SVG, PNG and DOT,
// with the run's colours when "mit Markierung" is checked.

import { $, Geschuetzt, Fenster, FensterZeigen, Herunterladen, FehlerText } from "./gemeinsam.js";
import { Maschine, Dateiname } from "./haupt.js";
import { Dot, Gelegt, Verbinden as ZeichnenVerbinden } from "./zeichnen.js";

const kBildAbstandMs = 40;
const kLegende =
  "gelb: aktueller Zustand     rot: zuletzt ausgefuehrt     blau gestrichelt: als naechstes     *: Haltepunkt";

// Above this many instructions the layout is not made: it could not be read, and Graphviz
// would need minutes for it.
export const kMaxDiagrammBefehle = 2000;

let form = null;
let arbeit = null; // the worker laying out: { worker, nr, fertig, fehler }
let arbeitNr = 0;
let gezeigt = ""; // the DOT text on screen (without marks)
let gezeigteMarken = "";
let gelegt = ""; // the DOT text whose layout is in the window (kept while it is closed)
let svgText = ""; // "bild" while the window holds a picture; SvgText() writes it when it is exported
let letztesBild = 0;
let takt = undefined;
let einpassen = true;
const sicht = { x: 0, y: 0, s: 1 };

let graphviz = null; // Graphviz in the page itself, loaded when first asked for (the task sheet)

/** Graphviz in the page (the diagram window lays out in its worker). */
export async function Graphviz() {
  if (!graphviz) {
    const { Graphviz } = await import("../graphviz/index.js");
    graphviz = await Graphviz.load();
  }
  return graphviz;
}

/** The layout (SVG text) of a DOT text, made in the worker; a layout asked for before is dropped. */
function Layout(dot) {
  LayoutAbbrechen();
  if (!Layout.worker) Layout.worker = new Worker(new URL("./diagramm-arbeit.js", import.meta.url), { type: "module" });
  const worker = Layout.worker;
  const nr = ++arbeitNr;
  return new Promise((fertig, fehler) => {
    arbeit = { worker, nr, fertig, fehler };
    form.dataset.layout = "laeuft";
    worker.onmessage = (e) => {
      if (e.data.nr !== nr) return;
      arbeit = null;
      form.dataset.layout = "";
      if (e.data.fehler !== undefined) fehler(new Error(e.data.fehler));
      else fertig(e.data.svg);
    };
    worker.onerror = (e) => {
      arbeit = null;
      form.dataset.layout = "";
      fehler(new Error("Graphviz kann das Diagramm nicht anordnen: " + (e.message || "Fehler im Worker")));
    };
    worker.postMessage({ nr, dot });
  });
}

/** A layout under way is no longer needed: its worker ends (a large one may take minutes). */
function LayoutAbbrechen() {
  if (!arbeit) return;
  arbeit.worker.terminate();
  Layout.worker = null;
  const { fertig } = arbeit;
  arbeit = null;
  form.dataset.layout = "";
  fertig(null); // null: dropped
}

function Inhalt() {
  return $("View_Diagramm").firstElementChild;
}

function SichtSetzen() {
  Inhalt().style.transform = `translate(${sicht.x}px, ${sicht.y}px) scale(${sicht.s})`;
}

function Groesse() {
  const svg = Inhalt().querySelector("svg");
  if (!svg) return { b: 1, h: 1 };
  return { b: svg.width.baseVal.value || 1, h: svg.height.baseVal.value || 1 };
}

export function Ganz() {
  einpassen = true;
  const v = $("View_Diagramm");
  const { b, h } = Groesse();
  // A small diagram is not blown up beyond twice its size.
  sicht.s = Math.min(2, (v.clientWidth - 10) / b, (v.clientHeight - 10) / h);
  if (!(sicht.s > 0)) sicht.s = 1;
  sicht.x = (v.clientWidth - b * sicht.s) / 2;
  sicht.y = (v.clientHeight - h * sicht.s) / 2;
  SichtSetzen();
}

function Zoomen(faktor, px, py) {
  const s = sicht.s * faktor;
  if (s < 0.02 || s > 20) return;
  einpassen = false;
  const v = $("View_Diagramm");
  const x = px ?? v.clientWidth / 2;
  const y = py ?? v.clientHeight / 2;
  sicht.x = x - (x - sicht.x) * faktor;
  sicht.y = y - (y - sicht.y) * faktor;
  sicht.s = s;
  SichtSetzen();
}

// The marks as on the desktop: the current state yellow, the edge executed last red, the one
// that executes next blue and dashed (an edge that is both: red under blue dashes); the lines
// of those instructions bold in the edge's colour.
const kAktuell = "#ffd54f";
const kZuletzt = "#d32f2f";
const kNaechste = "#1565c0";
const kHaltepunkt = "#8e24aa";

function MarkenSetzen(marken, wurzel = Inhalt()) {
  const name = new Map(marken.knoten.map((k) => [k.zustand, k.name]));
  const knoten = new Map(marken.knoten.map((k) => [k.name, k]));
  for (const g of wurzel.querySelectorAll("g.node")) {
    const k = knoten.get(g.querySelector("title")?.textContent);
    const kreis = g.querySelector("ellipse");
    if (kreis) kreis.setAttribute("fill", k?.aktuell ? kAktuell : "none");
  }
  const kanten = new Map(marken.kanten.map((k) => [`${name.get(k.von)}->${name.get(k.nach)}`, k]));
  for (const g of wurzel.querySelectorAll("g.edge")) {
    const k = kanten.get(g.querySelector("title")?.textContent);
    if (!k) continue;
    const zuletzt = k.zuletzt >= 0,
      naechste = k.naechste >= 0;
    const farbe = zuletzt ? kZuletzt : naechste ? kNaechste : "black";
    const linie = g.querySelector("path");
    g.querySelector("path.zweite")?.remove();
    if (linie) {
      linie.setAttribute("stroke", farbe);
      linie.setAttribute("stroke-width", zuletzt ? (naechste ? "2" : "3") : naechste ? "2" : "1");
      if (naechste && !zuletzt) linie.setAttribute("stroke-dasharray", "5,2");
      else linie.removeAttribute("stroke-dasharray");
      if (zuletzt && naechste) {
        const zweite = linie.cloneNode();
        zweite.classList.add("zweite");
        zweite.setAttribute("stroke", kNaechste);
        zweite.setAttribute("stroke-dasharray", "5,4");
        linie.after(zweite);
      }
    }
    for (const spitze of g.querySelectorAll("polygon")) {
      spitze.setAttribute("fill", farbe);
      spitze.setAttribute("stroke", farbe);
    }
    [...g.querySelectorAll("text")].forEach((t, i) => {
      const marke = i === k.zuletzt || i === k.naechste;
      t.setAttribute(
        "fill",
        i === k.zuletzt
          ? kZuletzt
          : i === k.naechste
            ? kNaechste
            : k.haltepunkt && /\*\s*$/.test(t.textContent)
              ? kHaltepunkt
              : "black",
      );
      t.setAttribute("font-weight", marke ? "bold" : "normal");
    });
  }
}

// The layout is made again only when the graph changed (its DOT text without the marks); a
// step only recolours, so that a run with the diagram open keeps its pace.
async function Zeichnen() {
  takt = undefined;
  letztesBild = performance.now();
  if (!form.open) return;
  const M = Maschine();
  // above the limit no DOT text is made either (the hint does not change with the marks)
  const anzahl = M.Roh().Anzahl();
  const zuGross = anzahl > kMaxDiagrammBefehle;
  const dot = zuGross ? "zu gross:" + anzahl : Dot(false); // with the states drawn and their places
  if (zuGross && dot === gezeigt) return;
  let marken = M.Diagramm();
  let stand = JSON.stringify(marken);
  if (dot === gezeigt && stand === gezeigteMarken) return;
  // a layout under way shows the marks of its end
  if (dot === gezeigt && arbeit !== null) return;
  try {
    if (dot !== gezeigt) {
      gezeigt = dot;
      if (zuGross) {
        LayoutAbbrechen();
        Inhalt().replaceChildren();
        gelegt = "";
        svgText = "";
        $("Label_Meldung").textContent =
          `Die Tafel hat ${anzahl} Befehle: zu viele fuer ein lesbares Diagramm (hoechstens ` +
          `${kMaxDiagrammBefehle}). "Als DOT speichern" gibt den Graphen fuer Graphviz.`;
        form.dataset.gezeichnet = String(Number(form.dataset.gezeichnet ?? 0) + 1);
        return;
      }
      if (dot !== gelegt) {
        if (arbeit === null) $("Label_Meldung").textContent = "Das Diagramm wird angeordnet ...";
        const svg = await Layout(dot);
        if (svg === null || dot !== gezeigt || !form.open) return; // a newer frame was asked for meanwhile
        const erstes = svgText === "";
        Inhalt().innerHTML = svg;
        Gelegt();
        gelegt = dot;
        if (einpassen || erstes) Ganz();
        marken = M.Diagramm(); // the run went on meanwhile
        stand = JSON.stringify(marken);
      }
      $("Label_Meldung").textContent = kLegende;
    }
    gezeigteMarken = stand;
    MarkenSetzen(marken);
    svgText = Inhalt().querySelector("svg") ? "bild" : "";
    form.dataset.gezeichnet = String(Number(form.dataset.gezeichnet ?? 0) + 1);
  } catch (e) {
    if (dot !== gezeigt) return;
    Inhalt().replaceChildren();
    gelegt = "";
    svgText = "";
    $("Label_Meldung").textContent = FehlerText(e);
  }
}

/** Follows the machine: at most one frame each kBildAbstandMs. */
export function Nachfuehren() {
  if (!form.open || takt !== undefined) return;
  const seit = performance.now() - letztesBild;
  takt = setTimeout(() => Geschuetzt(Zeichnen), Math.max(0, kBildAbstandMs - seit));
}

export function Oeffnen() {
  FensterZeigen(form);
  gezeigt = "";
  gezeigteMarken = "";
  einpassen = true;
  Geschuetzt(Zeichnen);
  $("View_Diagramm").focus();
}

function Name(endung) {
  return Dateiname().replace(/\.tm$/i, "") + endung;
}

/** "mit Markierung": the exports keep the run's colours; unchecked (the default, as on the
 * desktop) they show the plain diagram, the breakpoints still in their colour. */
function MitMarkierung() {
  return $("CheckBox_Markierung").checked;
}

/** The marks of the machine now (the window's may be a frame behind), or none of the run's. */
function ExportMarken() {
  const marken = Maschine().Diagramm();
  if (MitMarkierung()) return marken;
  return {
    knoten: marken.knoten.map((k) => ({ ...k, aktuell: false })),
    kanten: marken.kanten.map((k) => ({ ...k, zuletzt: -1, naechste: -1 })),
  };
}

/** The picture as an SVG file (written only when it is exported: a large one costs). */
function SvgText() {
  const svg = svgText ? Inhalt().querySelector("svg") : null;
  if (!svg) return "";
  const kopie = svg.cloneNode(true);
  MarkenSetzen(ExportMarken(), kopie);
  return (
    '<?xml version="1.0" encoding="UTF-8" standalone="no"?>\n' + new XMLSerializer().serializeToString(kopie) + "\n"
  );
}

function Png() {
  const text = SvgText();
  if (!text) return;
  const { b, h } = Groesse();
  const bild = new Image();
  const url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
  bild.onload = () => {
    const massstab = 2;
    const leinwand = document.createElement("canvas");
    leinwand.width = Math.ceil(b * massstab);
    leinwand.height = Math.ceil(h * massstab);
    const g = leinwand.getContext("2d");
    g.fillStyle = "#fff";
    g.fillRect(0, 0, leinwand.width, leinwand.height);
    g.drawImage(bild, 0, 0, leinwand.width, leinwand.height);
    URL.revokeObjectURL(url);
    leinwand.toBlob((png) => Herunterladen(Name(".png"), png, "image/png"), "image/png");
  };
  bild.src = url;
}

export function Verbinden() {
  // closing drops a layout under way; it is made again when the window opens
  form = Fenster("Form5", () => LayoutAbbrechen());
  $("Button_Ganz").addEventListener("click", () => Ganz());
  $("Button_Plus").addEventListener("click", () => Zoomen(1.25));
  $("Button_Minus").addEventListener("click", () => Zoomen(0.8));
  $("Button_Svg").addEventListener("click", () =>
    Geschuetzt(() => {
      const text = SvgText();
      if (text) Herunterladen(Name(".svg"), text, "image/svg+xml");
    }),
  );
  $("Button_Png").addEventListener("click", () => Geschuetzt(Png));
  $("Button_Dot").addEventListener("click", () =>
    Geschuetzt(() => Herunterladen(Name(".dot"), Dot(MitMarkierung()), "text/vnd.graphviz")),
  );
  ZeichnenVerbinden();
  const v = $("View_Diagramm");
  v.addEventListener("keydown", (e) => {
    const t = { "+": 1.25, "=": 1.25, "-": 0.8 }[e.key];
    if (t) Zoomen(t);
    else if (e.key === "0") Ganz();
    else return;
    e.preventDefault();
  });
  v.addEventListener(
    "wheel",
    (e) => {
      e.preventDefault();
      const r = v.getBoundingClientRect();
      Zoomen(Math.pow(1.0015, -e.deltaY), e.clientX - r.left, e.clientY - r.top);
    },
    { passive: false },
  );
  // Dragging pans; two fingers zoom.
  const finger = new Map();
  let abstand = 0;
  v.addEventListener("pointerdown", (e) => {
    v.setPointerCapture(e.pointerId);
    finger.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (finger.size === 2) {
      const [a, b] = [...finger.values()];
      abstand = Math.hypot(a.x - b.x, a.y - b.y);
    }
  });
  v.addEventListener("pointermove", (e) => {
    const vorher = finger.get(e.pointerId);
    if (!vorher) return;
    finger.set(e.pointerId, { x: e.clientX, y: e.clientY });
    if (finger.size === 1) {
      einpassen = false;
      sicht.x += e.clientX - vorher.x;
      sicht.y += e.clientY - vorher.y;
      SichtSetzen();
    } else if (finger.size === 2) {
      const [a, b] = [...finger.values()];
      const neu = Math.hypot(a.x - b.x, a.y - b.y);
      const r = v.getBoundingClientRect();
      if (abstand > 0) Zoomen(neu / abstand, (a.x + b.x) / 2 - r.left, (a.y + b.y) / 2 - r.top);
      abstand = neu;
    }
  });
  const los = (e) => finger.delete(e.pointerId);
  v.addEventListener("pointerup", los);
  v.addEventListener("pointercancel", los);
  new ResizeObserver(() => form.open && einpassen && Ganz()).observe(v);
}
