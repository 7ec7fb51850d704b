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
import { AufgabenLeser, MusterVorschlag, TestdateiErzeugen } from "./modell.js";

// One slice of the run lasts about this long; then the page handles its events.
const kPortionMs = 15;
const kSchritteJeHappen = 20000;

let form = null;
let aufgabe = null; // the loaded test file (the model's Aufgabe)
let faelle = new TFaelle(null);
let laeuft = false;
let OnBandGelegt = null;
let gegenbeispiel = null; // {zeile, text} of the model, or null
let dateiName = ""; // the loaded test file's name
let OnGeprueft = null; // (name, alleBestanden) once "Pruefen" has decided every case

/** The test file loaded last (the model's Aufgabe), null before any. */
export function GeladeneAufgabe() {
  return aufgabe;
}

function KnoepfeSetzen() {
  $("Button_TPruefen").disabled = !aufgabe || laeuft || ladung !== null;
  $("Button_TStopp").disabled = !laeuft;
  $("Button_Erzeugen").disabled = laeuft;
}

function Zelle(text, klasse) {
  const td = document.createElement("td");
  td.textContent = text;
  if (klasse) td.className = klasse;
  return td;
}

// The table follows the run: up to kGanz cases every row stands in it; beyond, only the rows
// around the visible part (a table of 100,000 rows takes the browser a second to lay out after
// every change), with room above and below for the others. After each slice only the rows of
// the cases decided since are filled, with just their results fetched from the model.
const kGanz = 500;
const kRand = 100; // rows made beyond the visible ones on either side
let von = 0; // the rows of the cases von .. bis - 1 stand in the table
let bis = 0;
let gezeigt = 0; // the decided cases whose results the rows show
let zeilenHoehe = 0;
let gewaehlt = -1; // the case put on the tape last
let auswahl = -1; // the selected case, whose reason stands under the table
let auswahlIn = null; // the test file the selection belongs to: another file has none selected

/** The loaded file's cases, fetched from the model a piece at a time as rows show them: a
 * file of 100,000 cases as JavaScript objects at once costs a long pause of the page. */
function TFaelle(a) {
  const kTeil = 1000;
  const teile = new Map();
  this.length = a ? a.Anzahl() : 0;
  this.Fall = (i) => {
    if (!(i >= 0 && i < this.length)) return undefined;
    const k = Math.floor(i / kTeil);
    if (!teile.has(k)) teile.set(k, a.FaelleVon(k * kTeil, Math.min(this.length, (k + 1) * kTeil)));
    return teile.get(k)[i - k * kTeil];
  };
}

function Rahmen() {
  return $("Tabelle_Faelle").parentElement;
}

function ZeileAnlegen(i) {
  const f = faelle.Fall(i);
  const tr = document.createElement("tr");
  tr.tabIndex = 0; // Return on a focused row puts its case on the tape
  tr.dataset.fall = String(i);
  if (i === gewaehlt) tr.classList.add("gewaehlt");
  if (i === auswahl && auswahlIn === aufgabe) tr.setAttribute("aria-current", "true");
  tr.append(
    Zelle(String(f.nummer)),
    Zelle(ZuAnzeige(f.eingabe)),
    Zelle(ZuAnzeige(f.erwartet)),
    Zelle(""),
    Zelle(""),
    Zelle(""),
  );
  return tr;
}

function ErgebnisSetzen(tr, r) {
  const [, , , ergebnis, schritte, bestanden] = tr.cells;
  const farbe = r.bestanden ? "gruen" : "rot";
  ergebnis.textContent = ZuAnzeige(r.ergebnis);
  ergebnis.className = farbe;
  if (r.meldung) ergebnis.title = r.meldung;
  schritte.textContent = String(r.schritte);
  bestanden.textContent = r.bestanden ? "ja" : "nein: " + r.ausgangText;
  bestanden.className = farbe;
}

// The results of the decided cases among the rows a .. b - 1.
function Fuellen(a, b) {
  if (!aufgabe) return;
  const ende = Math.min(b, aufgabe.Entschieden());
  if (ende <= a) return;
  const rows = $("Tabelle_Faelle").tBodies[0].rows;
  aufgabe.ErgebnisseVon(a, ende).forEach((r, k) => ErgebnisSetzen(rows[a + k - von], r));
}

// Makes the rows that are to stand in the table; `neu`: also when they already stand there.
function ZeilenMachen(neu) {
  const n = faelle.length;
  let a = 0;
  let b = n;
  if (n > kGanz) {
    const rahmen = Rahmen();
    const h = zeilenHoehe || 20;
    a = Math.max(0, Math.floor(rahmen.scrollTop / h) - kRand);
    b = Math.min(n, a + Math.ceil(rahmen.clientHeight / h) + 2 * kRand);
  }
  if (!neu && a === von && b === bis) return false;
  const tabelle = $("Tabelle_Faelle");
  von = a;
  bis = b;
  const teile = [];
  for (let i = a; i < b; ++i) teile.push(ZeileAnlegen(i));
  const fokus = tabelle.tBodies[0].contains(document.activeElement);
  tabelle.tBodies[0].replaceChildren(...teile);
  if (!zeilenHoehe && teile.length > 0) zeilenHoehe = teile[0].getBoundingClientRect().height;
  const h = zeilenHoehe || 20;
  tabelle.style.marginTop = n > kGanz ? `${a * h}px` : "";
  tabelle.style.marginBottom = n > kGanz ? `${(n - b) * h}px` : "";
  if (aufgabe) Fuellen(a, b);
  // the selected row takes the focus back, so that the arrow keys go on from it (with the room
  // above and below already in place: focus lays the table out)
  if (fokus) AuswahlZeile()?.focus({ preventScroll: true });
  return true;
}

/** Empties the table and makes its rows anew. */
function Zeilen() {
  gezeigt = 0;
  gewaehlt = -1;
  ZeilenMachen(true);
  Nachziehen();
}

/** Fills the rows of the cases decided since the last time, and the summary. */
function Nachziehen() {
  if (!aufgabe) return;
  const entschieden = aufgabe.Entschieden();
  if (entschieden > gezeigt) {
    Fuellen(Math.max(gezeigt, von), Math.min(entschieden, bis));
    gezeigt = entschieden;
  }
  Zaehlen(entschieden);
  GegenbeispielZeigen();
  GrundZeigen();
}

// The shortest failed case, as the model picks it.
function GegenbeispielZeigen() {
  gegenbeispiel = aufgabe.Gegenbeispiel();
  $("Label_Gegenbeispiel").textContent = gegenbeispiel ? ZuAnzeige(gegenbeispiel.text) : "";
  $("Label_Gegenbeispiel").hidden = !gegenbeispiel;
  $("Button_Gegenbeispiel").hidden = !gegenbeispiel;
}

function Zaehlen(fertig) {
  const n = faelle.length;
  let text = ZuAnzeige(aufgabe.Zusammenfassung());
  if (laeuft) text += ` (laeuft: Fall ${Math.min(fertig + 1, n)} von ${n})`;
  else if (fertig === 0) text = (n === 1 ? "1 Fall" : `${n} Faelle`) + ", noch nicht geprueft";
  else if (fertig < n) text += ` (${n - fertig} nicht geprueft)`;
  const punkte = aufgabe.Punkte();
  if (punkte && fertig > 0) text += "; " + ZuAnzeige(punkte);
  $("Label_TErgebnis").textContent = text;
}

// Loading a test file: the model reads it in slices of a few milliseconds (100,000 cases of
// 60 MB take it about a fifth of a second), and the window's status says how far it is. Closing the window or
// loading another file ends the reading; a file with faults replaces nothing.
const kLadeMs = 8;
const kLadeBytes = 65536; // one call of the reader: about this much of the file
let ladung = null; // the reading under way: {leser}

/** Whether a test file is being read. */
export function LadenLaeuft() {
  return ladung !== null;
}

function LeserFreigeben() {
  ladung?.leser.delete();
  ladung = null;
}

// Ends the reading under way; the status shows the loaded file again.
function LadenBeenden() {
  if (!ladung) return;
  LeserFreigeben();
  if (aufgabe) Zaehlen(aufgabe.Entschieden());
  else $("Label_TErgebnis").textContent = "";
  KnoepfeSetzen();
}

/** Reads the test file and shows its cases; small files at once, large ones in slices.
 * Resolves to whether it now stands in the window (false: faults, shown, or ended). */
export async function DateiLaden(bytes, name) {
  Stopp();
  LadenBeenden();
  const eigene = { leser: AufgabenLeser(bytes, name) };
  ladung = eigene;
  KnoepfeSetzen();
  const Pause = () => new Promise((weiter) => setTimeout(weiter, 0));
  let neu;
  try {
    let geteilt = false;
    for (;;) {
      const ende = performance.now() + kLadeMs;
      let fertig = false;
      while (!fertig && performance.now() < ende) fertig = eigene.leser.Weiter(kLadeBytes);
      if (fertig) break;
      $("Label_TErgebnis").textContent = `Lade Testfaelle: ${Math.floor(eigene.leser.Anteil() * 100)} %`;
      await Pause();
      if (ladung !== eigene) return false; // the window closed, or another file came
      geteilt = true;
    }
    // The table's first rows in a slice of their own.
    if (geteilt) await Pause();
    if (ladung !== eigene) return false;
    neu = eigene.leser.Aufgabe();
  } catch (e) {
    if (ladung !== eigene) return false;
    LadenBeenden();
    FehlerAnzeigen(FehlerText(e).replace(/\n+$/, ""));
    return false;
  }
  LeserFreigeben();
  aufgabe?.delete();
  aufgabe = neu;
  dateiName = name;
  faelle = new TFaelle(aufgabe);
  $("Label_TTitel").textContent = ZuAnzeige(aufgabe.Titel());
  Rahmen().scrollTop = 0; // a new test file shows its first cases
  Zeilen();
  KnoepfeSetzen();
  return true;
}

function Pruefen() {
  if (!aufgabe || laeuft || ladung) return; // not while another file is read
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
    Nachziehen();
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
  Nachziehen();
  KnoepfeSetzen();
}

// The selected case (click, tap, Tab or the arrow keys on the table): its whole reason stands
// under the table, as the desktop shows it (a tooltip reaches neither a finger nor the
// keyboard); the line is announced to a screen reader when it changes.
function AuswahlZeile() {
  return auswahlIn === aufgabe ? ($("Tabelle_Faelle").tBodies[0].rows[auswahl - von] ?? null) : null;
}

/** "Fall 6: nein: Falscher Zustand: ...": the selected case's result, empty while it is open. */
function GrundZeigen() {
  let text = "";
  if (aufgabe && auswahlIn === aufgabe && auswahl >= 0 && auswahl < aufgabe.Entschieden()) {
    const r = aufgabe.ErgebnisseVon(auswahl, auswahl + 1)[0];
    const f = faelle.Fall(auswahl);
    if (r && f) text = `Fall ${f.nummer}: ` + (r.bestanden ? "ja" : "nein: " + ZuAnzeige(r.meldung || r.ausgangText));
  }
  const label = $("Label_TGrund");
  if (label.textContent !== text) label.textContent = text;
}

/** Selects the case in row `zeile`; `fokus`: the row takes the focus (scrolled into view). */
function Auswaehlen(zeile, fokus) {
  if (!(zeile >= 0 && zeile < faelle.length)) return;
  for (const tr of $("Tabelle_Faelle").tBodies[0].querySelectorAll("[aria-current]"))
    tr.removeAttribute("aria-current");
  auswahl = zeile;
  auswahlIn = aufgabe;
  let tr = AuswahlZeile();
  if (!tr && fokus) {
    // a row of a long table that does not stand yet: the table scrolls to it first
    Rahmen().scrollTop = zeile * (zeilenHoehe || 20) - Rahmen().clientHeight / 2;
    ZeilenMachen(false);
    tr = AuswahlZeile();
  }
  tr?.setAttribute("aria-current", "true");
  if (fokus && tr && document.activeElement !== tr) tr.focus();
  GrundZeigen();
}

function FallAufsBand(zeile) {
  const f = faelle.Fall(zeile);
  if (!f) return;
  gewaehlt = zeile;
  // As the tape editor takes a tape over, here also with the case's start state.
  const M = Maschine();
  M.FallAufsBand(f.eingabe, f.start);
  for (const tr of $("Tabelle_Faelle").tBodies[0].querySelectorAll(".gewaehlt")) tr.classList.remove("gewaehlt");
  $("Tabelle_Faelle").tBodies[0].rows[zeile - von]?.classList.add("gewaehlt");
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
    band: $("Radio_MBand").checked || $("Radio_MNurBand").checked,
    ohneZustand: $("Radio_MNurBand").checked,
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
  FensterZeigen(form);
  return DateiLaden(bytes, datei);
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
  // closing the window ends the run and the reading of a file
  form = Fenster("Form6", () => {
    Stopp();
    LadenBeenden();
  });
  const datei = $("OpenDialog_Test");
  $("Button_TLaden").addEventListener("click", () => datei.click());
  datei.addEventListener("change", async () => {
    const f = datei.files[0];
    datei.value = "";
    if (f)
      Geschuetzt(async () => {
        const bytes = new Uint8Array(await f.arrayBuffer());
        if (form.open) await DateiLaden(bytes, f.name); // not when closed meanwhile
      });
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
    if (tr && e.key === "Enter") Geschuetzt(() => FallAufsBand(Number(tr.dataset.fall)));
    const ziel = tr && { ArrowDown: 1, ArrowUp: -1, Home: -Infinity, End: Infinity }[e.key];
    if (!ziel) return;
    e.preventDefault(); // the row moves, not the page
    const i = Math.min(faelle.length - 1, Math.max(0, Number(tr.dataset.fall) + ziel));
    Geschuetzt(() => Auswaehlen(i, true));
  });
  // A click, a tap or Tab on a row selects it.
  $("Tabelle_Faelle").tBodies[0].addEventListener("focusin", (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr && !(Number(tr.dataset.fall) === auswahl && auswahlIn === aufgabe))
      Geschuetzt(() => Auswaehlen(Number(tr.dataset.fall), false));
  });
  // A long table makes the rows that come into view.
  let geplant = false;
  Rahmen().addEventListener("scroll", () => {
    if (geplant || faelle.length <= kGanz) return;
    geplant = true;
    requestAnimationFrame(() => {
      geplant = false;
      Geschuetzt(() => ZeilenMachen(false));
    });
  });
  Doppelklick($("Tabelle_Faelle").tBodies[0], (e) => {
    const tr = e.target instanceof Element ? e.target.closest("tr") : null;
    if (tr) Geschuetzt(() => FallAufsBand(Number(tr.dataset.fall)));
  });
}
