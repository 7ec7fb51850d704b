// The tape over time (Form7): a row of pixels per step (or group of steps), a column per cell,
// a colour per symbol, the head marked in every row and the state as a band at the left edge.
// The sample of the run, the stretch shown, the colours, the legend and every line of text come
// from the model (its class Bandverlauf); this file draws the picture and wires the controls.
// It follows the machine at the main window's refreshes while it is open and costs nothing
// while it is closed.

import {
  $,
  Geschuetzt,
  Fenster,
  FensterZeigen,
  Doppelklick,
  ZuAnzeige,
  FehlerAnzeigen,
  Meldung,
  Herunterladen,
} from "./gemeinsam.js";
import { Maschine, Beobachten, Anzeigen, Grund, Dateiname } from "./haupt.js";
import { Modell } from "./modell.js";
import { Stopp } from "./lauf.js";

// At most 10 pictures a second, and never more than a twentieth of the time spent drawing them.
const kBildAbstandMs = 100;
const kZeichnenAnteil = 20;
const kBandbreite = 8; // the state band at the left edge
const kGroessteZelle = 32;
const kLesbareZelle = 14; // symbols are written into cells from this size on
const kWenigsteSchritte = 8;
const kWenigsteZellen = 8;
const kGroesstesPng = 4096; // rows and columns of the PNG before they are grouped
// The sample made from the history after a run the window did not follow: pieces of this many
// steps, as many as fit into this many milliseconds, then the page answers again.
const kAufbauStueck = 1 << 18;
const kAufbauZeit = 30;

let form = null;
let verlauf = null; // the model's Bandverlauf
let bild = null; // the stretch drawn: the model's picture with the cells' size
let takt = undefined;
let aufbau = undefined; // the timer of the next piece of the sample
let zeichenDauer = 0;
// The view: the whole run (following it) or a stretch of steps and cells.
let ganz = true;
const sicht = { von: 0, bis: 0, links: 0, rechts: 0 };

function Verlauf() {
  verlauf ??= new (Modell().Bandverlauf)(Maschine().Roh());
  return verlauf;
}

/** Whether the picture follows the machine (the window is open). */
export function Folgt() {
  return form?.open === true;
}

// ---- drawing

/** The picture of a stretch on a canvas, cells zx by zy pixels (as the desktop draws it). */
function Malen(ctx, b, zx, zy) {
  const zellen = document.createElement("canvas");
  zellen.width = b.spalten;
  zellen.height = b.zeilen;
  zellen.getContext("2d").putImageData(new ImageData(b.pixel, b.spalten, b.zeilen), 0, 0);
  const band = document.createElement("canvas");
  band.width = 1;
  band.height = b.zeilen;
  band.getContext("2d").putImageData(new ImageData(b.zustand, 1, b.zeilen), 0, 0);
  ctx.imageSmoothingEnabled = false;
  ctx.drawImage(band, 0, 0, kBandbreite - 1, b.zeilen * zy);
  ctx.fillStyle = "#ffffff";
  ctx.fillRect(kBandbreite - 1, 0, 1, b.zeilen * zy);
  ctx.drawImage(zellen, kBandbreite, 0, b.spalten * zx, b.zeilen * zy);
  // The head's cell: a dark frame where the cells are large, else a dark cell.
  const rahmen = zx >= 4 && zy >= 4;
  ctx.fillStyle = b.kopffarbe;
  for (let y = 0; y < b.zeilen; ++y) {
    const x = b.kopf[y];
    if (x < 0) continue;
    const px = kBandbreite + x * zx,
      py = y * zy;
    if (!rahmen) ctx.fillRect(px, py, zx, zy);
    else {
      ctx.fillRect(px, py, zx, 1);
      ctx.fillRect(px, py + zy - 1, zx, 1);
      ctx.fillRect(px, py, 1, zy);
      ctx.fillRect(px + zx - 1, py, 1, zy);
    }
  }
}

/** Each cell's symbol written into it where the cells are large enough to read. */
function SymboleMalen(ctx, b, zx, zy) {
  if (b.symbole === null || Math.min(zx, zy) < kLesbareZelle) return;
  ctx.font = `bold ${Math.max(8, Math.floor((Math.min(zx, zy) * 2) / 3))}px monospace`;
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  for (let y = 0; y < b.zeilen; ++y)
    for (let x = 0; x < b.spalten; ++x) {
      const c = b.symbole[y * b.spalten + x];
      if (c === " ") continue;
      const i = (y * b.spalten + x) * 4;
      const hell = (b.pixel[i] * 299 + b.pixel[i + 1] * 587 + b.pixel[i + 2] * 114) / 1000;
      ctx.fillStyle = hell < 128 ? "#ffffff" : "#000000";
      ctx.fillText(ZuAnzeige(c), kBandbreite + x * zx + zx / 2, y * zy + zy / 2);
    }
}

function LegendeZeigen(b) {
  const teile = [];
  const eintrag = (e, klasse) => {
    const s = document.createElement("span");
    s.className = "legende-eintrag";
    const feld = document.createElement("span");
    feld.className = klasse;
    feld.style.background = e.farbe;
    s.append(feld, ZuAnzeige(e.name));
    return s;
  };
  for (const e of b?.legendeZeichen ?? []) teile.push(eintrag(e, "legende-feld"));
  if (b && b.legendeZustaende.length > 0) {
    const t = document.createElement("span");
    t.className = "legende-titel";
    t.textContent = "Zustand:";
    teile.push(t);
  }
  for (const e of b?.legendeZustaende ?? []) teile.push(eintrag(e, "legende-feld zustand"));
  $("Label_Legende").replaceChildren(...teile);
}

/**
 * Takes the rows due, replaying the history for at most kAufbauZeit ms: {fertig, neu (the history
 * began afresh), text (the progress line while not fertig)}.
 */
function Aufnehmen() {
  const V = Verlauf();
  const t0 = performance.now();
  let neu = false;
  for (;;) {
    const r = V.Aufbauen(kAufbauStueck);
    neu ||= r.neu;
    if (r.fertig || performance.now() - t0 >= kAufbauZeit) return { fertig: r.fertig, neu, text: r.text };
  }
}

/** While the sample is made: the progress instead of the picture, and the next piece soon. */
function AufbauZeigen(text) {
  bild = null;
  const flaeche = $("Bild_Verlauf");
  flaeche.getContext("2d").clearRect(0, 0, flaeche.width, flaeche.height);
  $("Label_Massstab").textContent = text;
  $("Label_Massstab").title = "";
  $("Form7_Stichprobe").hidden = true;
  LegendeZeigen(null);
  form.dataset.spitze = String(Verlauf().Spitze());
  form.dataset.aufbau = text;
  aufbau = setTimeout(() => {
    aufbau = undefined;
    Geschuetzt(Zeichnen);
  }, 0);
}

/** Takes the rows due and draws the picture now (after a long run: the progress, in pieces). */
export function Zeichnen() {
  clearTimeout(takt);
  takt = undefined;
  clearTimeout(aufbau);
  aufbau = undefined;
  if (!Folgt()) return;
  const beginn = performance.now();
  const V = Verlauf();
  const a = Aufnehmen();
  if (a.neu) Neu();
  if (!a.fertig) return AufbauZeigen(a.text);
  delete form.dataset.aufbau;
  const flaeche = $("Bild_Verlauf");
  // the size the window gives the picture (the canvas takes it, whatever its own pixels)
  const hoehe = Math.max(1, Math.floor(flaeche.parentElement.clientHeight));
  const breite = Math.max(1, Math.floor(flaeche.parentElement.clientWidth));
  if (ganz) {
    const r = V.Bereich();
    Object.assign(sicht, { von: 0, bis: V.Spitze(), links: r.links, rechts: r.rechts });
  }
  bild = V.Bild(sicht.von, sicht.bis, sicht.links, sicht.rechts, hoehe, breite - kBandbreite);
  const dpr = devicePixelRatio || 1;
  flaeche.width = Math.round(breite * dpr);
  flaeche.height = Math.round(hoehe * dpr);
  const ctx = flaeche.getContext("2d");
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.clearRect(0, 0, breite, hoehe);
  if (bild) {
    let zy = Math.min(Math.max(Math.floor(hoehe / bild.zeilen), 1), kGroessteZelle);
    let zx = Math.min(Math.max(Math.floor((breite - kBandbreite) / bild.spalten), 1), kGroessteZelle);
    if (zx > 1 && zy > 1) zx = zy = Math.min(zx, zy); // square cells where there is room
    bild.zx = zx;
    bild.zy = zy;
    Malen(ctx, bild, zx, zy);
    SymboleMalen(ctx, bild, zx, zy);
  }
  const massstab = $("Label_Massstab");
  massstab.textContent = bild ? bild.massstab : "";
  massstab.title = bild ? bild.hinweis : "";
  // "Stichprobe": the explanation as the tooltip, and behind a button for a finger or the keyboard
  const stichprobe = $("Form7_Stichprobe");
  stichprobe.title = bild ? bild.hinweis : "";
  stichprobe.hidden = !bild || bild.hinweis === "";
  LegendeZeigen(bild);
  form.dataset.spitze = String(V.Spitze());
  // the rows' height in the page, for the page's tests
  flaeche.dataset.zeilenhoehe = bild ? String(bild.zy) : "";
  zeichenDauer = performance.now() - beginn;
}

/** The history began afresh (another machine, a tape, a value typed): the view the whole run again. */
function Neu() {
  $("Label_Zeile").textContent = Modell().Bandverlauf.Hinweis();
  ganz = true;
}

/**
 * After every refresh of the main window: nothing while closed; a change that is no step is
 * drawn at once, the steps of a run at most 10 times a second and with at most a twentieth of
 * the time spent drawing.
 */
export function Nachfuehren() {
  if (!Folgt()) return;
  // While the sample is being made, its pieces take the steps too; another machine ends it.
  if (aufbau !== undefined) {
    if (Verlauf().Aufbauen(0).neu) {
      Neu();
      Zeichnen();
    }
    return;
  }
  const a = Aufnehmen();
  if (a.neu) Neu();
  if (!a.fertig) return AufbauZeigen(a.text);
  if (a.neu) return Zeichnen();
  if (takt !== undefined) return;
  takt = setTimeout(() => Geschuetzt(Zeichnen), Math.max(kBildAbstandMs, zeichenDauer * kZeichnenAnteil));
}

// ---- zoom, pan and clicks

/** The row under a point of the canvas (-1: none). */
function ZeileBei(x, y) {
  if (!bild || x < 0 || y < 0 || x >= kBandbreite + bild.spalten * bild.zx) return -1;
  const zeile = Math.floor(y / bild.zy);
  return zeile < bild.zeilen ? zeile : -1;
}

function Punkt(e) {
  const r = $("Bild_Verlauf").getBoundingClientRect();
  return [e.clientX - r.left, e.clientY - r.top];
}

function Klick(x, y) {
  const zeile = ZeileBei(x, y);
  if (zeile < 0) return;
  $("Label_Zeile").textContent = Verlauf().Klick(zeile);
}

function DoppelKlick(x, y) {
  const zeile = ZeileBei(x, y);
  if (zeile < 0) return;
  // A run in progress ends first, as with "Schritt zurueck".
  Stopp();
  Grund("");
  const r = Verlauf().Doppelklick(zeile);
  $("Label_Zeile").textContent = r.text;
  if (r.versucht && !r.zurueck) Grund("Kein Schritt zum Zuruecknehmen");
  Anzeigen();
}

export function Ganz() {
  ganz = true;
  Zeichnen();
}

/** Enlarges (faktor > 1) or shrinks the view around a point of the picture. */
export function Zoomen(faktor, [x, y]) {
  if (!bild) return;
  const flaeche = $("Bild_Verlauf");
  const r = Verlauf().Bereich();
  const ende = Verlauf().Spitze();
  const fy = Math.min(Math.max(y / Math.max(1, flaeche.clientHeight), 0), 1);
  const fx = Math.min(Math.max((x - kBandbreite) / Math.max(1, flaeche.clientWidth), 0), 1);
  const schritte = Math.max(kWenigsteSchritte, (sicht.bis - sicht.von) / faktor);
  const zellen = Math.max(kWenigsteZellen, (sicht.rechts - sicht.links) / faktor);
  const ankerN = sicht.von + fy * (sicht.bis - sicht.von);
  const ankerP = sicht.links + fx * (sicht.rechts - sicht.links);
  sicht.von = ankerN - fy * schritte;
  sicht.bis = sicht.von + schritte;
  sicht.links = ankerP - fx * zellen;
  sicht.rechts = sicht.links + zellen;
  ganz = schritte >= ende && zellen >= r.rechts - r.links; // shrunk back to the whole run: follow it again
  if (!ganz) return Verschieben(0, 0); // keeps the view inside the run
  Zeichnen();
}

/** Moves the view by a distance in pixels. */
function Verschieben(dx, dy) {
  if (!bild) return;
  ganz = false;
  const r = Verlauf().Bereich();
  const ende = Verlauf().Spitze();
  const schritte = sicht.bis - sicht.von;
  const zellen = sicht.rechts - sicht.links;
  sicht.von -= (dy * schritte) / Math.max(1, bild.zeilen * bild.zy);
  sicht.links -= (dx * zellen) / Math.max(1, bild.spalten * bild.zx);
  sicht.von = Math.min(Math.max(sicht.von, 0), Math.max(0, ende - schritte));
  sicht.links = Math.min(Math.max(sicht.links, r.links), Math.max(r.links, r.rechts - zellen));
  sicht.bis = sicht.von + schritte;
  sicht.rechts = sicht.links + zellen;
  Zeichnen();
}

// ---- export

function PngName() {
  return Dateiname().replace(/\.[^.]*$/, "") + ".png";
}

/** The shown stretch at full resolution as a PNG download. */
export async function PngSpeichern() {
  const b = bild ? Verlauf().VollesBild(kGroesstesPng) : null;
  if (!b) {
    FehlerAnzeigen("Es gibt noch keinen Bandverlauf zum Speichern");
    return;
  }
  const z = Math.min(Math.max(Math.floor(2048 / Math.max(b.zeilen, b.spalten)), 1), 8);
  const c = document.createElement("canvas");
  c.width = kBandbreite + b.spalten * z;
  c.height = b.zeilen * z;
  Malen(c.getContext("2d"), b, z, z);
  const blob = await new Promise((fertig) => c.toBlob(fertig, "image/png"));
  if (!blob) {
    FehlerAnzeigen("Der Bandverlauf kann nicht als PNG-Bild erzeugt werden");
    return;
  }
  Herunterladen(PngName(), blob, "image/png");
}

// ---- the window

export function Oeffnen() {
  const neu = !form.open;
  FensterZeigen(form);
  if (neu) {
    Verlauf().Folgen(true);
    ganz = true;
  }
  Zeichnen();
}

export function Verbinden() {
  form = Fenster("Form7", () => {
    // closed: the run no longer feeds the sample, nothing is drawn
    clearTimeout(takt);
    takt = undefined;
    clearTimeout(aufbau); // a sample being made goes on when the window is opened again
    aufbau = undefined;
    verlauf?.Folgen(false);
  });
  $("Bandverlauf1").addEventListener("click", () => Geschuetzt(Oeffnen));
  $("Form7_Button_Ganz").addEventListener("click", () => Geschuetzt(Ganz));
  $("Form7_Button_Png").addEventListener("click", () => Geschuetzt(PngSpeichern));
  $("Form7_Stichprobe").addEventListener("click", () => Meldung($("Form7_Stichprobe").title));
  $("Label_Zeile").textContent = Modell().Bandverlauf.Hinweis();
  const flaeche = $("Bild_Verlauf");
  // A tap or click shows its row; a drag moves the view (mouse or finger).
  let druck = null;
  flaeche.addEventListener("pointerdown", (e) => {
    druck = { start: Punkt(e), letzter: Punkt(e), gezogen: false };
    flaeche.setPointerCapture(e.pointerId);
  });
  flaeche.addEventListener("pointermove", (e) => {
    if (!druck) return;
    const p = Punkt(e);
    if (Math.abs(p[0] - druck.start[0]) + Math.abs(p[1] - druck.start[1]) > 3) druck.gezogen = true;
    if (druck.gezogen) Geschuetzt(() => Verschieben(p[0] - druck.letzter[0], p[1] - druck.letzter[1]));
    druck.letzter = p;
  });
  flaeche.addEventListener("pointerup", (e) => {
    if (druck && !druck.gezogen) Geschuetzt(() => Klick(...Punkt(e)));
    druck = null;
  });
  flaeche.addEventListener("pointercancel", () => (druck = null));
  Doppelklick(flaeche, (e) => Geschuetzt(() => DoppelKlick(...Punkt(e))));
  flaeche.addEventListener(
    "wheel",
    (e) => {
      e.preventDefault();
      if (e.deltaY !== 0) Geschuetzt(() => Zoomen(Math.pow(1.0015, -e.deltaY), Punkt(e)));
    },
    { passive: false },
  );
  flaeche.addEventListener("keydown", (e) => {
    const mitte = [flaeche.clientWidth / 2, flaeche.clientHeight / 2];
    const f = { "+": () => Zoomen(2, mitte), "=": () => Zoomen(2, mitte), "-": () => Zoomen(0.5, mitte), 0: Ganz }[
      e.key
    ];
    if (!f || e.ctrlKey || e.altKey || e.metaKey) return;
    e.preventDefault();
    Geschuetzt(f);
  });
  // A window made larger or smaller: the picture fills it.
  new ResizeObserver(() => Folgt() && Geschuetzt(Zeichnen)).observe(flaeche.parentElement);
  Beobachten(Nachfuehren);
}
