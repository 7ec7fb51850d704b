// The test window (Form6): a .tmtest file opened from the device, its cases run on a copy of
// the machine in slices (the page stays usable, "Stopp" ends the case under way), the
// results in the table; a double click puts a case's tape on the machine.

import {
  $,
  ZuAnzeige,
  Geschuetzt,
  Fenster,
  FensterZeigen,
  FehlerAnzeigen,
  FehlerText,
  Doppelklick,
} from "./gemeinsam.js";
import { Maschine } from "./haupt.js";
import { AufgabeLesen } from "./modell.js";

// One slice of the run lasts about this long; then the page handles its events.
const kPortionMs = 15;
const kSchritteJeHappen = 20000;

let form = null;
let aufgabe = null; // the loaded test file (the model's Aufgabe)
let faelle = [];
let laeuft = false;
let OnBandGelegt = null;

function KnoepfeSetzen() {
  $("Button_TPruefen").disabled = !aufgabe || laeuft;
  $("Button_TStopp").disabled = !laeuft;
}

function Zelle(text, klasse) {
  const td = document.createElement("td");
  td.textContent = text;
  if (klasse) td.className = klasse;
  return td;
}

function Zeilen() {
  const ergebnisse = aufgabe.Ergebnisse();
  const zeilen = faelle.map((f, i) => {
    const tr = document.createElement("tr");
    tr.tabIndex = 0; // Return on a focused row puts its case on the tape
    tr.append(Zelle(String(f.nummer)), Zelle(ZuAnzeige(f.eingabe)), Zelle(ZuAnzeige(f.erwartet)));
    const r = ergebnisse[i];
    if (r) {
      const farbe = r.bestanden ? "gruen" : "rot";
      const ergebnis = Zelle(ZuAnzeige(r.ergebnis), farbe);
      if (r.meldung) ergebnis.title = r.meldung;
      tr.append(ergebnis, Zelle(String(r.schritte)), Zelle(r.bestanden ? "ja" : "nein: " + r.ausgangText, farbe));
    } else {
      tr.append(Zelle(""), Zelle(""), Zelle(""));
    }
    return tr;
  });
  $("Tabelle_Faelle").tBodies[0].replaceChildren(...zeilen);
  Zaehlen(ergebnisse);
}

function Zaehlen(ergebnisse) {
  const n = faelle.length;
  const fertig = ergebnisse.filter((r) => r).length;
  let text = ZuAnzeige(aufgabe.Zusammenfassung());
  if (laeuft) text += ` (laeuft: Fall ${Math.min(fertig + 1, n)} von ${n})`;
  else if (fertig === 0) text = (n === 1 ? "1 Fall" : `${n} Faelle`) + ", noch nicht geprueft";
  else if (fertig < n) text += ` (${n - fertig} nicht geprueft)`;
  $("Label_TErgebnis").textContent = text;
}

export function DateiLaden(bytes, name) {
  Stopp();
  let neu;
  try {
    neu = AufgabeLesen(bytes, name);
  } catch (e) {
    FehlerAnzeigen(FehlerText(e).replace(/\n+$/, ""));
    return false;
  }
  aufgabe?.delete();
  aufgabe = neu;
  faelle = aufgabe.Faelle();
  $("Label_TTitel").textContent = ZuAnzeige(aufgabe.Titel());
  Zeilen();
  KnoepfeSetzen();
  return true;
}

function Pruefen() {
  if (!aufgabe || laeuft) return;
  aufgabe.Pruefen(Maschine().Roh());
  laeuft = !aufgabe.Fertig();
  KnoepfeSetzen();
  Zeilen();
  const weiter = () => {
    if (!laeuft) return;
    const ende = performance.now() + kPortionMs;
    let fertig = false;
    try {
      while (!fertig && performance.now() < ende) fertig = aufgabe.Weiter(kSchritteJeHappen);
    } catch (e) {
      laeuft = false;
      KnoepfeSetzen();
      FehlerAnzeigen(FehlerText(e));
      return;
    }
    if (fertig) laeuft = false;
    Zeilen();
    KnoepfeSetzen();
    if (laeuft) setTimeout(weiter, 0);
  };
  setTimeout(weiter, 0);
}

function Stopp() {
  if (!laeuft) return;
  laeuft = false;
  aufgabe.Abbrechen();
  Zeilen();
  KnoepfeSetzen();
}

function FallAufsBand(zeile) {
  const f = faelle[zeile];
  if (!f) return;
  // As the tape editor takes a tape over, here also with the case's start state.
  const M = Maschine();
  M.FallAufsBand(f.eingabe, f.start);
  for (const tr of $("Tabelle_Faelle").tBodies[0].rows) tr.classList.toggle("gewaehlt", tr.sectionRowIndex === zeile);
  if (OnBandGelegt) OnBandGelegt();
}

export function Oeffnen() {
  FensterZeigen(form);
}

export function Verbinden(bandGelegt) {
  OnBandGelegt = bandGelegt;
  form = Fenster("Form6", () => Stopp()); // closing the window ends the run
  const datei = $("OpenDialog_Test");
  $("Button_TLaden").addEventListener("click", () => datei.click());
  datei.addEventListener("change", async () => {
    const f = datei.files[0];
    datei.value = "";
    if (f) Geschuetzt(async () => DateiLaden(new Uint8Array(await f.arrayBuffer()), f.name));
  });
  $("Button_TPruefen").addEventListener("click", () => Geschuetzt(Pruefen));
  $("Button_TStopp").addEventListener("click", () => Geschuetzt(Stopp));
  $("Tabelle_Faelle").tBodies[0].addEventListener("keydown", (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr && e.key === "Enter") Geschuetzt(() => FallAufsBand(tr.sectionRowIndex));
  });
  Doppelklick($("Tabelle_Faelle").tBodies[0], (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr) Geschuetzt(() => FallAufsBand(tr.sectionRowIndex));
  });
}
