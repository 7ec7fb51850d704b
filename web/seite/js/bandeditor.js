// The tape editor (Form2): the tape as one line, "^" right before the cell under the head; the
// live preview of the cells "Uebernehmen" would set, with the reader's hints.

import {
  $,
  ZuAnzeige,
  NichtLatin1,
  AbgelehntText,
  Eingabefehler,
  Geschuetzt,
  Fenster,
  FensterZeigen,
} from "./gemeinsam.js";
import { Maschine } from "./haupt.js";

let form = null;
let OnAenderung = null;
let zuLang = ""; // the message for a tape too long to edit as text
let stand = ""; // the input's text after "Kopieren" or "Uebernehmen": nothing to lose

function Anzeigen() {
  // A tape too long to edit as text (the model's limit) shows the cells around the head.
  const m = Maschine().Roh();
  const n = m.constructor.BandTextFenster();
  const lang = m.BandZuLang() !== "";
  const links = !lang ? m.LWort() : (m.LWortLaenge() > n ? "..." : "") + m.LWortEnde(n);
  const rechts = !lang ? m.RWort() : m.RWortAnfang(n) + (m.RWortLaenge() > n ? "..." : "");
  $("Edit_LWort").textContent = ZuAnzeige(links.padStart(34, " "));
  $("Form2_Edit_Zeichen").textContent = ZuAnzeige(m.Zeichen());
  $("Edit_RWort").textContent = ZuAnzeige(rechts);
}

function Kopieren() {
  zuLang = Maschine().Roh().BandZuLang();
  if (zuLang) {
    // the input stays empty: the message says why
    $("Form2_Edit_Eingabe").value = "";
    stand = "";
    Vorschau();
    return;
  }
  const b = Maschine().Band(Infinity);
  $("Form2_Edit_Eingabe").value = b.Links + "^" + b.Zeichen + b.Rechts;
  stand = $("Form2_Edit_Eingabe").value;
  Vorschau();
}

function Uebernehmen() {
  const feld = $("Form2_Edit_Eingabe");
  if (NichtLatin1(feld.value) >= 0) {
    Eingabefehler().then(() => feld.focus());
    return;
  }
  Maschine().BandSetzen(feld.value);
  stand = feld.value;
  if (OnAenderung) OnAenderung();
  Anzeigen();
}

function Zelle(zeichen, kopf) {
  const z = document.createElement("span");
  z.className = kopf ? "zelle kopf-zelle" : "zelle";
  const inhalt = document.createElement("span");
  inhalt.textContent = ZuAnzeige(zeichen);
  z.append(inhalt);
  if (kopf) {
    const null_ = document.createElement("span");
    null_.textContent = "0"; // the head's position after "Uebernehmen"
    z.append(null_);
  }
  return z;
}

function Punkte() {
  const p = document.createElement("span");
  p.className = "zelle";
  p.textContent = "...";
  return p;
}

function Vorschau() {
  const text = $("Form2_Edit_Eingabe").value;
  const ziel = $("Label_BandGelesen");
  const fehler = NichtLatin1(text);
  if (fehler >= 0) {
    ziel.replaceChildren();
    $("Label_BandHinweise").textContent = AbgelehntText(text, fehler);
    return;
  }
  const l = Maschine().BandLesen(text);
  $("Label_BandHinweise").textContent = text === "" && zuLang ? zuLang : l.Hinweise.join("\n");
  const titel = document.createElement("span");
  titel.className = "vorschau-titel";
  titel.textContent = "Nach Uebernehmen:";
  // As many cells as fit, the head in the middle or further left when the left word is short.
  const zellBreite = parseFloat(getComputedStyle(document.documentElement).fontSize) * 1.7;
  const n = Math.max(3, Math.floor((ziel.clientWidth || 800) / zellBreite) - 8);
  let vorne = Math.min(l.Links.length, Math.floor((n - 1) / 2));
  const hinten = Math.min(l.Rechts.length, n - 1 - vorne);
  vorne = Math.min(l.Links.length, n - 1 - hinten);
  const teile = [titel];
  if (vorne < l.Links.length) teile.push(Punkte());
  for (const c of l.Links.slice(l.Links.length - vorne)) teile.push(Zelle(c, false));
  teile.push(Zelle(l.Zeichen, true));
  for (const c of l.Rechts.slice(0, hinten)) teile.push(Zelle(c, false));
  if (hinten < l.Rechts.length) teile.push(Punkte());
  ziel.replaceChildren(...teile);
}

/** Opens the editor with the machine's tape; each "Uebernehmen" calls aenderung. */
export function Oeffnen(aenderung) {
  OnAenderung = aenderung;
  FensterZeigen(form);
  Anzeigen();
  Kopieren();
  $("Form2_Edit_Eingabe").focus();
}

/** The machine was replaced (Neu, Laden): the editor shows the new one's tape. */
export function MaschineErsetzt() {
  if (form.open) Anzeigen();
}

export function Folgen() {
  if (form.open) Anzeigen();
}

export function Verbinden() {
  form = Fenster("Form2");
  $("Form2_BitBtn_kopieren").addEventListener("click", () => Geschuetzt(Kopieren));
  $("Form2_BitBtn_nehmen").addEventListener("click", () => Geschuetzt(Uebernehmen));
  $("Button_loeschen").addEventListener("click", () => {
    $("Form2_Edit_Eingabe").value = "";
    Geschuetzt(Vorschau);
  });
  const feld = $("Form2_Edit_Eingabe");
  feld.addEventListener("input", () => Geschuetzt(Vorschau));
  // Return takes the tape over, as "Uebernehmen"
  feld.addEventListener("keydown", (e) => {
    if (e.key !== "Enter") return;
    e.preventDefault();
    Geschuetzt(Uebernehmen);
  });
}

/** The input holds a text neither taken over nor copied from the tape (an empty one holds nothing). */
export function EingabeOffen() {
  const text = $("Form2_Edit_Eingabe").value;
  return text !== "" && text !== stand;
}

/** What closing and the kept machine need of the editor (bewahren.js). */
export function Bewahren(oeffnen) {
  const feld = () => $("Form2_Edit_Eingabe");
  return {
    offen: EingabeOffen,
    uebernehmen: Uebernehmen,
    verwerfen: () => {
      feld().value = stand;
      Vorschau();
    },
    eingabe: () => feld().value,
    eingabeSetzen: (text) => {
      feld().value = text;
      Vorschau();
    },
    oeffnen,
  };
}
