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
  Herunterladen,
} from "./gemeinsam.js";
import { Maschine, Dateiname } from "./haupt.js";
import { AufgabeLesen, MusterVorschlag, TestdateiErzeugen } from "./modell.js";

// One slice of the run lasts about this long; then the page handles its events.
const kPortionMs = 15;
const kSchritteJeHappen = 20000;

let form = null;
let aufgabe = null; // the loaded test file (the model's Aufgabe)
let faelle = [];
let laeuft = false;
let OnBandGelegt = null;
let gegenbeispiel = null; // {zeile, text} of the model, or null
let dateiName = ""; // the loaded test file's name
let OnGeprueft = null; // (name, alleBestanden) once "Pruefen" has decided every case

function KnoepfeSetzen() {
  $("Button_TPruefen").disabled = !aufgabe || laeuft;
  $("Button_TStopp").disabled = !laeuft;
  $("Button_Erzeugen").disabled = laeuft;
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
  // The shortest failed case, as the model picks it.
  gegenbeispiel = aufgabe.Gegenbeispiel();
  $("Label_Gegenbeispiel").textContent = gegenbeispiel ? ZuAnzeige(gegenbeispiel.text) : "";
  $("Label_Gegenbeispiel").hidden = !gegenbeispiel;
  $("Button_Gegenbeispiel").hidden = !gegenbeispiel;
}

function Zaehlen(ergebnisse) {
  const n = faelle.length;
  const fertig = ergebnisse.filter((r) => r).length;
  let text = ZuAnzeige(aufgabe.Zusammenfassung());
  if (laeuft) text += ` (laeuft: Fall ${Math.min(fertig + 1, n)} von ${n})`;
  else if (fertig === 0) text = (n === 1 ? "1 Fall" : `${n} Faelle`) + ", noch nicht geprueft";
  else if (fertig < n) text += ` (${n - fertig} nicht geprueft)`;
  const punkte = aufgabe.Punkte();
  if (punkte && fertig > 0) text += "; " + ZuAnzeige(punkte);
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
  dateiName = name;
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
    if (fertig && OnGeprueft)
      OnGeprueft(
        dateiName,
        aufgabe.Ergebnisse().every((r) => r && r.bestanden),
      );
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

// "Aus Musterloesung erzeugen...": the dialog with the model's proposals for the machine,
// then the test file made by the model, offered as a download and loaded here.
function Erzeugen() {
  if (laeuft) return;
  const M = Maschine().Roh();
  const v = MusterVorschlag(M);
  $("Edit_MAlphabet").value = v.alphabet;
  $("Spin_MBis").value = String(v.bis);
  $("Spin_MGrenze").value = String(v.grenze);
  const halt = v.haltezustaende;
  $("Label_MHalt").textContent = halt.length
    ? "Die Maschine haelt in: " + halt.join(", ")
    : "Die Maschine haelt auf keinem dieser Woerter.";
  $("Edit_MJa").value = halt.length ? String(halt[0]) : "";
  $("Edit_MNein").value = halt.slice(1).join(", ");
  $(halt.length ? "Radio_MJaNein" : "Radio_MBand").checked = true;
  const dialog = $("Dialog_Muster");
  dialog.returnValue = "";
  dialog.showModal();
}

function ErzeugenFertig() {
  if ($("Dialog_Muster").returnValue !== "ok") return;
  const zustaende = (id) =>
    $(id)
      .value.split(/[\s,;]+/)
      .filter((t) => t)
      .map((t) => Number(t.replace(/^z/i, "")));
  const optionen = {
    alphabet: $("Edit_MAlphabet").value,
    bis: Number($("Spin_MBis").value),
    grenze: Number($("Spin_MGrenze").value),
    ja: zustaende("Edit_MJa"),
    nein: zustaende("Edit_MNein"),
    band: $("Radio_MBand").checked,
  };
  if (![optionen.bis, optionen.grenze, ...optionen.ja, ...optionen.nein].every(Number.isInteger)) {
    FehlerAnzeigen("Laenge, Grenze und Zustaende als ganze Zahlen, etwa: 6 oder 6, 8");
    return;
  }
  const name = Dateiname();
  const quelle = {
    name,
    bytes: Maschine().Speichern().length,
    datum: new Date().toLocaleDateString("de-DE", { day: "2-digit", month: "2-digit", year: "numeric" }),
  };
  const bytes = TestdateiErzeugen(Maschine().Roh(), optionen, quelle, null);
  const datei = name.replace(/\.[^.]*$/, "") + ".tmtest";
  Herunterladen(datei, bytes, "text/plain");
  DateiLaden(bytes, datei);
  FensterZeigen(form);
}

export function Oeffnen() {
  FensterZeigen(form);
}

/** Runs the loaded cases, as the button "Pruefen" does. */
export function PruefenStarten() {
  Pruefen();
}

/** Calls f(name, alleBestanden) whenever "Pruefen" has decided every case of the file name. */
export function BeimPruefen(f) {
  OnGeprueft = f;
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
  $("Button_Erzeugen").addEventListener("click", () => Geschuetzt(Erzeugen));
  $("Dialog_Muster").addEventListener("close", () => Geschuetzt(ErzeugenFertig));
  $("Button_Gegenbeispiel").addEventListener("click", () =>
    Geschuetzt(() => gegenbeispiel && FallAufsBand(gegenbeispiel.zeile)),
  );
  $("Tabelle_Faelle").tBodies[0].addEventListener("keydown", (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr && e.key === "Enter") Geschuetzt(() => FallAufsBand(tr.sectionRowIndex));
  });
  Doppelklick($("Tabelle_Faelle").tBodies[0], (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr) Geschuetzt(() => FallAufsBand(tr.sectionRowIndex));
  });
}
