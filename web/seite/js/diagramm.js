// The state diagram (Form5): the table's DOT text laid out by Graphviz (WebAssembly, shipped
// with the page), following the run with the desktop's colours at up to 25 frames a second;
// zoom with the wheel, + and - or two fingers, pan by dragging; export as SVG, PNG and DOT.

import { $, Geschuetzt, Fenster, FensterZeigen, Herunterladen, FehlerText } from "./gemeinsam.js";
import { Maschine, Dateiname } from "./haupt.js";

const kBildAbstandMs = 40;
const kLegende = "gelb: aktueller Zustand     rot: zuletzt ausgefuehrt     blau gestrichelt: als naechstes     *: Haltepunkt";

let form = null;
let graphviz = null; // the loaded layout engine
let gezeigt = ""; // the DOT text on screen
let svgText = "";
let letztesBild = 0;
let takt = undefined;
let einpassen = true;
const sicht = { x: 0, y: 0, s: 1 };

async function Graphviz() {
  if (!graphviz) {
    const { Graphviz } = await import("../graphviz/index.js");
    graphviz = await Graphviz.load();
  }
  return graphviz;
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

async function Zeichnen() {
  takt = undefined;
  letztesBild = performance.now();
  if (!form.open) return;
  const dot = Maschine().Dot(true);
  if (dot === gezeigt) return;
  gezeigt = dot;
  try {
    const gv = await Graphviz();
    if (dot !== gezeigt) return; // a newer frame was asked for meanwhile
    const erstes = svgText === "";
    svgText = gv.dot(dot);
    Inhalt().innerHTML = svgText;
    $("Label_Meldung").textContent = kLegende;
    if (einpassen || erstes) Ganz();
    form.dataset.gezeichnet = String(Number(form.dataset.gezeichnet ?? 0) + 1);
  } catch (e) {
    Inhalt().replaceChildren();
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
  einpassen = true;
  Geschuetzt(Zeichnen);
  $("View_Diagramm").focus();
}

function Name(endung) {
  return Dateiname().replace(/\.tm$/i, "") + endung;
}

function Png() {
  if (!svgText) return;
  const { b, h } = Groesse();
  const bild = new Image();
  const url = URL.createObjectURL(new Blob([svgText], { type: "image/svg+xml" }));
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
  form = Fenster("Form5");
  $("Button_Ganz").addEventListener("click", () => Ganz());
  $("Button_Plus").addEventListener("click", () => Zoomen(1.25));
  $("Button_Minus").addEventListener("click", () => Zoomen(0.8));
  $("Button_Svg").addEventListener("click", () => svgText && Herunterladen(Name(".svg"), svgText, "image/svg+xml"));
  $("Button_Png").addEventListener("click", () => Geschuetzt(Png));
  $("Button_Dot").addEventListener("click", () => Geschuetzt(() => Herunterladen(Name(".dot"), Maschine().Dot(true), "text/vnd.graphviz")));
  const v = $("View_Diagramm");
  v.addEventListener("keydown", (e) => {
    const t = { "+": 1.25, "=": 1.25, "-": 0.8 }[e.key];
    if (t) Zoomen(t);
    else if (e.key === "0") Ganz();
    else return;
    e.preventDefault();
  });
  v.addEventListener("wheel", (e) => {
    e.preventDefault();
    const r = v.getBoundingClientRect();
    Zoomen(Math.pow(1.0015, -e.deltaY), e.clientX - r.left, e.clientY - r.top);
  }, { passive: false });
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
