// The table editor (Form4): an instruction typed into Edit_Eingabe with the reader's live
// preview and hints, taken over by "Uebernehmen" or Return only where the reader accepts it;
// the table with its selection (click selects, double click also copies into the input);
// "Pruefen" lists the findings of the table check.

import {
  $,
  ZuAnzeige,
  NichtLatin1,
  AbgelehntText,
  Geschuetzt,
  Fenster,
  FensterZeigen,
  Doppelklick,
} from "./gemeinsam.js";
import { Maschine, TafelListe } from "./haupt.js";

// The list shows this many findings at most; a larger table gets a last line with the rest.
const kMaxBefunde = 1000;

let form = null;
let OnAenderung = null;
let Auswahl = -1;
let uebernommen = "";
let geprueft = false;
let gezeigterStand = -1; // the table's change count when the list was last compared
let stand = ""; // the input's text at the start and after "Kopieren": nothing to lose

const OhneBlanks = (t) => t.replace(/ +$/, "");

function Befehl(i) {
  const befehle = Maschine().Befehle();
  return i >= 0 && i < befehle.length ? befehle[i] : null;
}

function AuswahlZeigen() {
  const b = Befehl(Auswahl);
  $("Form4_Edit_Befehl").textContent = b === null ? "" : ZuAnzeige(b);
  const liste = $("Form4_Memo_Tafel");
  for (const li of liste.querySelectorAll(".auswahl")) li.classList.remove("auswahl");
  liste.children[Auswahl]?.classList.add("auswahl");
}

let gezeigt = null; // the instructions the list shows

/** With lesung, the input's reading just made (it is not read again). */
function Anzeigen(lesung) {
  gezeigterStand = Maschine().TafelStand();
  const befehle = Maschine().Befehle();
  // only the lines that changed are made anew
  TafelListe($("Form4_Memo_Tafel"), befehle, gezeigt);
  gezeigt = befehle;
  $("Form4_Label_Anzahl").textContent = String(befehle.length);
  AuswahlZeigen();
  Vorschau(lesung); // what "Uebernehmen" would replace may have changed
  if (geprueft) BefundeZeigen();
}

function Vorschau(lesung) {
  const eingabe = $("Edit_Eingabe").value;
  const fehler = NichtLatin1(eingabe);
  if (fehler >= 0) {
    GelesenZeigen(AbgelehntText(eingabe, fehler), false);
    $("Label_Hinweise").textContent = "";
    return;
  }
  const l = lesung ?? Maschine().BefehlLesen(eingabe);
  GelesenZeigen(ZuAnzeige(uebernommen === "" ? l.Vorschau : uebernommen), l.Uebernehmbar);
  const zeilen = l.Hinweise.map(ZuAnzeige);
  if (l.Uebernehmbar && uebernommen === "" && l.Ersetzt)
    zeilen.push(ZuAnzeige("Ersetzt beim Uebernehmen: " + OhneBlanks(l.Ersetzt)));
  $("Label_Hinweise").textContent = zeilen.join("\n");
}

function GelesenZeigen(text, befehl) {
  $("Label_GelesenTitel").textContent = uebernommen === "" ? "Gelesen:" : "Uebernommen:";
  const l = $("Label_Gelesen");
  l.classList.toggle("befehlstext", befehl);
  l.textContent = text;
}

function Uebernehmen() {
  const feld = $("Edit_Eingabe");
  const M = Maschine();
  const lesung = NichtLatin1(feld.value) < 0 ? M.BefehlLesen(feld.value) : null;
  if (lesung && lesung.Ueberlauf) throw new Error("Integer overflow");
  if (!lesung || !lesung.Uebernehmbar) {
    // The preview says why in one sentence: no box, the place is marked in the input.
    feld.focus();
    if (lesung && !lesung.Leer) feld.setSelectionRange(lesung.Stelle, lesung.Stelle + lesung.Laenge);
    return;
  }
  const r = M.BefehlEinfuegen(feld.value);
  uebernommen = OhneBlanks(r.Text);
  if (r.Ersetzt) uebernommen += ", ersetzt: " + OhneBlanks(r.Ersetzt);
  // The reading's lines stay those of the same text; what it would replace is not shown once
  // the text is taken over.
  Anzeigen(lesung);
  if (OnAenderung) OnAenderung();
}

function Kopieren() {
  const b = Befehl(Auswahl);
  if (b !== null) {
    $("Edit_Eingabe").value = b;
    stand = b;
    uebernommen = "";
    Vorschau();
  }
}

function Vor() {
  const n = Maschine().Befehle().length;
  if (n === 0) return;
  // ">=": a selection left beyond the end by a change elsewhere starts again at the first.
  Auswahl = Auswahl + 1 >= n ? 0 : Auswahl + 1;
  AuswahlZeigen();
}

function Loeschen() {
  if (Befehl(Auswahl) === null) return;
  const M = Maschine();
  M.BefehlEntfernen(Auswahl);
  uebernommen = "";
  const n = M.Befehle().length;
  if (n === 0) Auswahl = -1;
  else if (Auswahl >= n) Auswahl = 0;
  Anzeigen();
  if (OnAenderung) OnAenderung();
}

function Waehlen(index) {
  if (Befehl(index) === null) return;
  Auswahl = index;
  AuswahlZeigen();
}

function BefundeZeigen() {
  const liste = $("Liste_Befunde");
  const M = Maschine();
  const befunde = M.Pruefen();
  const eintraege = [];
  const eintrag = (text, index) => {
    const li = document.createElement("li");
    li.textContent = text;
    li.dataset.index = String(index);
    eintraege.push(li);
  };
  if (befunde.length === 0) eintrag(`Keine Befunde fuer den Start in Z${M.Zustand()}`, -1);
  for (const b of befunde.slice(0, kMaxBefunde)) eintrag(ZuAnzeige(b.Text), b.Index);
  if (befunde.length > kMaxBefunde) eintrag(`... und ${befunde.length - kMaxBefunde} weitere Befunde`, -1);
  liste.replaceChildren(...eintraege);
}

/** Opens the editor on the machine's table; each change calls aenderung. */
export function Oeffnen(aenderung) {
  OnAenderung = aenderung;
  const neu = !form.open;
  FensterZeigen(form);
  if (neu) FormShow();
  $("Edit_Eingabe").focus();
}

function FormShow() {
  Auswahl = Maschine().Befehle().length > 0 ? 0 : -1;
  uebernommen = "";
  Anzeigen();
}

export function MaschineErsetzt() {
  // The typed text belonged to the former machine.
  $("Edit_Eingabe").value = "";
  uebernommen = "";
  if (form.open) FormShow();
  else Vorschau();
}

/** A change elsewhere (a loaded machine, the main window's table): shown when the editor is open. */
export function Folgen() {
  // Only a change of the table is followed: during a run nothing is fetched.
  if (form.open && Maschine().TafelStand() !== gezeigterStand) {
    const befehle = Maschine().Befehle();
    const liste = $("Form4_Memo_Tafel");
    gezeigterStand = Maschine().TafelStand();
    if (
      liste.children.length !== befehle.length ||
      [...liste.children].some((li, i) => li.textContent !== ZuAnzeige(befehle[i]))
    )
      Anzeigen();
  }
}

export function Verbinden() {
  form = Fenster("Form4");
  $("BitBtn_nehmen").addEventListener("click", () => Geschuetzt(Uebernehmen));
  $("BitBtn_kopieren").addEventListener("click", () => Geschuetzt(Kopieren));
  $("BitBtn_vor").addEventListener("click", () => Geschuetzt(Vor));
  $("Button_Delete").addEventListener("click", () => Geschuetzt(Loeschen));
  $("Button_Pruefen").addEventListener("click", () =>
    Geschuetzt(() => {
      geprueft = true;
      BefundeZeigen();
    }),
  );
  const feld = $("Edit_Eingabe");
  stand = feld.value;
  feld.addEventListener("input", () => {
    uebernommen = "";
    Geschuetzt(Vorschau);
  });
  feld.addEventListener("keydown", (e) => {
    if (e.key === "Enter") {
      e.preventDefault();
      Geschuetzt(Uebernehmen);
    }
  });
  // A click on a line of the table selects that instruction; a double click also copies it.
  const liste = $("Form4_Memo_Tafel");
  const zeile = (e) => (e.target instanceof Element ? e.target.closest("li") : null);
  liste.addEventListener("click", (e) => {
    const li = zeile(e);
    if (li) Geschuetzt(() => Waehlen([...liste.children].indexOf(li)));
  });
  Doppelklick(liste, (e) => {
    const li = zeile(e);
    if (li)
      Geschuetzt(() => {
        Waehlen([...liste.children].indexOf(li));
        Kopieren();
      });
  });
  // From the keyboard: the arrows move the selection, Return copies it into the input.
  liste.addEventListener("keydown", (e) => {
    const n = Maschine().Befehle().length;
    if (n === 0) return;
    if (e.key === "ArrowDown") Waehlen(Math.min(n - 1, Auswahl + 1));
    else if (e.key === "ArrowUp") Waehlen(Math.max(0, Auswahl - 1));
    else if (e.key === "Enter") Geschuetzt(Kopieren);
    else return;
    e.preventDefault();
    liste.children[Auswahl]?.scrollIntoView({ block: "nearest" });
  });
  const befunde = $("Liste_Befunde");
  befunde.addEventListener("click", (e) => {
    const li = e.target instanceof Element ? e.target.closest("li") : null;
    if (li) Geschuetzt(() => Waehlen(Number(li.dataset.index)));
  });
  Vorschau();
}

/**
 * The input holds a text that was typed and not taken over: neither its text at the start or
 * after "Kopieren" nor an instruction the table holds exactly as the text reads.
 */
export function EingabeOffen() {
  const text = $("Edit_Eingabe").value;
  if (text === "" || text === stand) return false;
  if (NichtLatin1(text) >= 0) return true;
  const l = Maschine().BefehlLesen(text);
  return !l.Uebernehmbar || OhneBlanks(l.Ersetzt) !== OhneBlanks(l.Vorschau);
}

/** What closing and the kept machine need of the editor (bewahren.js). */
export function Bewahren(oeffnen) {
  const feld = () => $("Edit_Eingabe");
  return {
    offen: EingabeOffen,
    uebernehmen: Uebernehmen,
    verwerfen: () => {
      feld().value = stand;
      uebernommen = "";
      Vorschau();
    },
    eingabe: () => feld().value,
    eingabeSetzen: (text) => {
      feld().value = text;
      uebernommen = "";
      Vorschau();
    },
    oeffnen,
  };
}
