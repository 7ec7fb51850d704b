// The state table as a grid (Form8): a row per state, a column per symbol, in each cell the
// instruction's right-hand side, from the model's Zustandstafel. A tap selects a cell, a second
// tap (or a double tap, F2, typing) edits it, Enter takes it over with the table editor's
// strict reading, Escape leaves it, Delete or a long press removes the instruction. It follows
// the run with the desktop's colours; undo and redo by buttons and Ctrl+Z / Ctrl+Y.

import { $, Geschuetzt, Fenster, FensterZeigen, Herunterladen, ZuAnzeige } from "./gemeinsam.js";
import { Maschine, Anzeigen, Dateiname } from "./haupt.js";
import { ModellLaden } from "./modell.js";

const kBildAbstandMs = 40;
const kLangDruecken = 600;

let form = null;
let modul = null;
let tafel = null; // the model's Zustandstafel of the machine roh
let roh = null;
let gitter = null; // the grid shown
let gezeigterStand = -1;
let marken = { aktuell: -1, naechste: [-1, -1], letzte: [-1, -1] };
let wahl = [0, 0];
let editor = null; // { zeile, spalte, eingabe }
let letztesBild = 0;
let takt = undefined;

function Tafel() {
  const m = Maschine()?.Roh();
  if (!modul || !m) return null;
  if (roh !== m) {
    tafel?.delete();
    tafel = new modul.Zustandstafel(m);
    roh = m;
    gezeigterStand = -1;
  }
  return tafel;
}

// Above this many rows only the rows in view (and a margin) exist in the document; an empty
// row above and one below stand for the others, so the scroll bar is as for the whole grid. A
// document of thousands of cells costs a layout and paint of all of them at every change.
const kVirtuellAb = 80;
const kRand = 15; // rows made above and below the visible part
let von = 0; // the first row in the document (with an empty row above it when virtual)
let bis = 0; // the row after the last one in the document
let zeilenHoehe = 0;
let gerollt = false; // scrolled while a cell was being typed into

const Virtuell = () => !!gitter && gitter.zeilen.length + 1 > kVirtuellAb;

// By row and column index: a search by attribute would scan thousands of cells.
function Reihe(z) {
  if (z < von || z >= bis) return null;
  return $("Gitter_Tafel").firstElementChild?.tBodies[0]?.rows[z - von + (Virtuell() ? 1 : 0)] ?? null;
}
const Zelle = (z, s) => (z < 0 || s < 0 ? null : (Reihe(z)?.cells[s + 1] ?? null));
const Meldung = (text) => ($("Form8_Label_Meldung").textContent = ZuAnzeige(text ?? ""));

// Undo and redo reach every change by hand: the session's list, through the machine.
function KnoepfeSetzen() {
  const m = Maschine();
  const rueck = !!m && m.KannRueckgaengig();
  const wieder = !!m && m.KannWiederholen();
  // The title names the change, as the desktop's tooltip does.
  const rueckTitel = "Rueckgaengig" + (rueck ? ": " + ZuAnzeige(m.RueckgaengigText()) : "") + " (Strg+Z)";
  const wiederTitel = "Wiederholen" + (wieder ? ": " + ZuAnzeige(m.WiederholenText()) : "") + " (Strg+Y)";
  for (const id of ["Rueckgaengig1", "Form8_Rueckgaengig"]) {
    $(id).disabled = !rueck;
    $(id).title = rueckTitel;
  }
  for (const id of ["Wiederholen1", "Form8_Wiederholen"]) {
    $(id).disabled = !wieder;
    $(id).title = wiederTitel;
  }
}

function ZelleFuellen(td, text, befund, anzahl) {
  td.textContent = ZuAnzeige(text) + (anzahl > 1 ? ` (${anzahl}x)` : "");
  const doppelt = anzahl > 1 ? `Die Tafel haelt ${anzahl} Befehle fuer dieses Paar; es gilt der letzte` : "";
  const tip = [doppelt, befund].filter((x) => x).join("\n");
  td.classList.toggle("befund", !!tip);
  td.title = tip ? ZuAnzeige(tip) : text ? "" : "Kein Befehl: die Maschine haelt hier";
}

const ZelleZeigen = (td, z, s) => ZelleFuellen(td, gitter.zellen[z][s], gitter.befunde[z][s], gitter.anzahl[z][s]);

/** Shows the table's changes: with the same rows and columns only the cells the model names as changed. */
function Bauen() {
  const t = Tafel();
  if (!t) return;
  editor = null;
  const d = gitter && $("Gitter_Tafel").querySelector("table") ? t.Aenderungen() : { neu: true };
  if (d.neu) return Aufbauen(t.Gitter());
  gezeigterStand = d.stand;
  for (const [z, s, text, befund, anzahl] of d.zellen) {
    gitter.zellen[z][s] = text;
    gitter.befunde[z][s] = befund;
    gitter.anzahl[z][s] = anzahl;
    const td = Zelle(z, s); // a row out of view is made from gitter when it comes into view
    if (td) ZelleZeigen(td, z, s);
    if (Laenge(text, anzahl) > breiten[s]) {
      breiten[s] = Laenge(text, anzahl);
      BreiteSetzen($("Gitter_Tafel").firstElementChild.tHead.rows[0].cells[s + 1], breiten[s]);
    }
  }
  if (d.allgemein) gitter.allgemein = d.allgemein;
  // a cell that held the editor gets its text back
  const offen = $("Gitter_Tafel").querySelector("td input#Edit_Zelle")?.closest("td");
  if (offen) ZelleZeigen(offen, Number(offen.dataset.z), Number(offen.dataset.s));
  // rows come into view now when the grid was scrolled while a cell was typed into (reading
  // the scroll position at every change would lay the page out before its time)
  if (gerollt) Rendern();
  gerollt = false;
  WahlZeigen(false); // no scrolling: that would lay the whole grid out again
  Meldung(gitter.allgemein.join("\n"));
  MarkenSetzen();
  KnoepfeSetzen();
}

/** Builds the grid anew from the model's whole grid g. */
function Aufbauen(g) {
  gitter = g;
  gezeigterStand = gitter.stand;
  const tabelle = document.createElement("table");
  const kopf = tabelle.createTHead().insertRow();
  // the corner heads the row headings and the column headings: a name for a screen reader
  const ecke = document.createElement("th");
  const name = document.createElement("span");
  name.className = "vorlesen";
  name.textContent = "Zustand \\ Zeichen";
  ecke.append(name);
  kopf.append(ecke);
  const spalten = [...gitter.spalten, gitter.neueSpalte];
  spalten.forEach((name, s) => {
    const th = document.createElement("th");
    th.textContent = ZuAnzeige(name);
    th.dataset.s = String(s);
    if (s === gitter.spalten.length) {
      th.className = "neu";
      th.id = "Gitter_NeueSpalte";
      th.title = "Tippen: das Zeichen einer neuen Spalte eingeben";
    }
    kopf.append(th);
  });
  tabelle.createTBody();
  const zeilen = gitter.zeilen.length + 1;
  // A column as wide as its longest text from the start: the rows in view change as the grid
  // scrolls, the columns' widths do not.
  breiten = spalten.map((_, s) =>
    s < gitter.spalten.length ? Math.max(0, ...gitter.zellen.map((z, i) => Laenge(z[s], gitter.anzahl[i][s]))) : 0,
  );
  [...kopf.cells].slice(1).forEach((th, s) => BreiteSetzen(th, breiten[s]));
  $("Gitter_Tafel").replaceChildren(tabelle);
  marken = { aktuell: -1, naechste: [-1, -1], letzte: [-1, -1] };
  wahl = [Math.min(wahl[0], zeilen - 1), Math.min(wahl[1], spalten.length - 1)];
  von = bis = 0;
  zeilenHoehe = 0; // measured anew: the zoom may have changed
  Rendern(true);
  WahlZeigen();
  Meldung(gitter.allgemein.join("\n"));
  MarkenSetzen();
  KnoepfeSetzen();
}

let breiten = []; // the longest text of each column, in characters
const Laenge = (text, anzahl) => text.length + (anzahl > 1 ? ` (${anzahl}x)`.length : 0);
// bold monospace: a cell of the usual width holds nine characters
const BreiteSetzen = (th, n) => (th.style.minWidth = n > 9 ? `${n + 1}ch` : "");

function ZeileBauen(z) {
  const tr = document.createElement("tr");
  tr.dataset.z = String(z);
  const th = document.createElement("th");
  const neu = z === gitter.zeilen.length;
  th.textContent = ZuAnzeige(neu ? gitter.neueZeile : gitter.zeilen[z]);
  if (neu) {
    th.className = "neu";
    th.title = "Ein neuer Zustand: er entsteht, sobald eine Zelle dieser Zeile uebernommen wird";
  }
  tr.append(th);
  for (let s = 0; s <= gitter.spalten.length; ++s) {
    const td = tr.insertCell();
    td.dataset.z = String(z);
    td.dataset.s = String(s);
    if (neu || s === gitter.spalten.length) td.className = "neu";
    else ZelleZeigen(td, z, s);
  }
  return tr;
}

function Luecke(hoehe) {
  const tr = document.createElement("tr");
  tr.className = "luecke";
  tr.ariaHidden = "true";
  const td = tr.insertCell();
  td.colSpan = gitter.spalten.length + 2;
  td.style.height = `${hoehe}px`;
  tr.hidden = hoehe === 0;
  return tr;
}

/** The rows in view into the document (all of them for a small grid); true: also when they are the same. */
function Rendern(neu = false) {
  const rumpf = $("Gitter_Tafel").firstElementChild?.tBodies[0];
  if (!rumpf) return;
  const n = gitter.zeilen.length + 1;
  let a = 0,
    e = n;
  if (Virtuell()) {
    const g = $("Gitter_Tafel");
    if (!zeilenHoehe) {
      // measured on a row of the grid in view; a grid not yet shown takes a guess
      rumpf.replaceChildren(ZeileBauen(0));
      zeilenHoehe = rumpf.rows[0].getBoundingClientRect().height;
    }
    const kopf = g.firstElementChild.tHead.getBoundingClientRect().height;
    const h = zeilenHoehe || 36;
    const oben = Math.floor(Math.max(0, g.scrollTop - kopf) / h);
    a = Math.max(0, oben - kRand);
    e = Math.min(n, oben + Math.ceil((g.clientHeight || 600) / h) + kRand);
  }
  if (!neu && a === von && e === bis) return;
  const reihen = [];
  for (let z = a; z < e; ++z) reihen.push(ZeileBauen(z));
  const h = zeilenHoehe || 36;
  if (Virtuell()) rumpf.replaceChildren(Luecke(a * h), ...reihen, Luecke((n - e) * h));
  else rumpf.replaceChildren(...reihen);
  von = a;
  bis = e;
  // the marks and the selection on the rows made anew
  const m = marken;
  marken = { aktuell: -1, naechste: [-1, -1], letzte: [-1, -1] };
  Markieren(m);
  gewaehlt = null;
  WahlZeigen(false);
}

function MarkenSetzen() {
  const t = Tafel();
  if (!t) return;
  const neu = t.Marken();
  if (neu.stand !== gezeigterStand) return Bauen();
  Markieren(neu);
}

function Markieren(neu) {
  const wurzel = $("Gitter_Tafel");
  const weg = (klasse) => wurzel.querySelectorAll("." + klasse).forEach((e) => e.classList.remove(klasse));
  const gleich = (a, b) => a[0] === b[0] && a[1] === b[1];
  if (neu.aktuell !== marken.aktuell) {
    weg("zeile");
    const tr = Reihe(neu.aktuell);
    if (tr) for (const c of tr.children) c.classList.add("zeile");
  }
  if (!gleich(neu.naechste, marken.naechste)) {
    weg("naechste");
    Zelle(...neu.naechste)?.classList.add("naechste");
  }
  if (!gleich(neu.letzte, marken.letzte)) {
    weg("zuletzt");
    Zelle(...neu.letzte)?.classList.add("zuletzt");
  }
  marken = neu;
}

/** Follows each refresh of the main window: a changed table at once, the marks at up to 25 frames a second. */
export function Nachfuehren() {
  KnoepfeSetzen();
  if (!form?.open || editor) return;
  const t = Tafel();
  if (!t) return;
  if (t.Stand() !== gezeigterStand) return Bauen();
  if (takt !== undefined) return;
  const warten = Math.max(0, kBildAbstandMs - (performance.now() - letztesBild));
  takt = setTimeout(() => {
    takt = undefined;
    letztesBild = performance.now();
    if (form.open && !editor) Geschuetzt(MarkenSetzen);
  }, warten);
}

let gewaehlt = null;
function WahlZeigen(rollen = true) {
  if (rollen && Virtuell() && (wahl[0] < von || wahl[0] >= bis) && !editor) {
    const g = $("Gitter_Tafel");
    g.scrollTop = Math.max(0, wahl[0] * (zeilenHoehe || 36) - g.clientHeight / 2);
    Rendern();
  }
  const td = Zelle(...wahl);
  if (gewaehlt !== td) gewaehlt?.classList.remove("gewaehlt");
  gewaehlt = td;
  td?.classList.add("gewaehlt");
  if (rollen) td?.scrollIntoView({ block: "nearest", inline: "nearest" });
}

function Waehlen(z, s) {
  wahl = [z, s];
  WahlZeigen();
}

function Geaendert() {
  Anzeigen(); // the main window and every window that follows it, this one included
  if (Tafel().Stand() !== gezeigterStand) Bauen();
  KnoepfeSetzen();
}

function Bearbeiten(anfang) {
  const [z, s] = wahl;
  const td = Zelle(z, s);
  if (!td || editor) return;
  const eingabe = document.createElement("input");
  eingabe.id = "Edit_Zelle";
  eingabe.setAttribute("autocapitalize", "off");
  eingabe.setAttribute("autocorrect", "off");
  eingabe.setAttribute("autocomplete", "off");
  eingabe.spellcheck = false;
  const innen = z < gitter.zeilen.length && s < gitter.spalten.length;
  eingabe.value = anfang ?? (innen ? gitter.zellen[z][s] : "");
  td.replaceChildren(eingabe);
  editor = { zeile: z, spalte: s, eingabe };
  eingabe.focus();
  if (anfang === undefined) eingabe.select();
  eingabe.addEventListener("keydown", (e) => {
    if (e.key === "Enter" || e.key === "Tab") {
      e.preventDefault();
      e.stopPropagation();
      Geschuetzt(() => Uebernehmen(e.key === "Tab"));
    } else if (e.key === "Escape") {
      e.preventDefault();
      e.stopPropagation();
      Verlassen();
    }
  });
  eingabe.addEventListener("blur", () => setTimeout(() => editor?.eingabe === eingabe && Verlassen(), 0));
}

function Verlassen() {
  editor = null;
  Bauen();
  $("Gitter_Tafel").focus();
}

function Uebernehmen(weiter) {
  const { zeile, spalte, eingabe } = editor;
  const r = Tafel().Uebernehmen(zeile, spalte, eingabe.value);
  if (!r.angenommen) {
    Meldung(r.grund);
    eingabe.setSelectionRange(r.stelle, r.stelle);
    eingabe.focus();
    return;
  }
  editor = null;
  Geaendert();
  if (weiter) Waehlen(zeile, spalte + 1);
  $("Gitter_Tafel").focus();
}

function Loeschen() {
  Tafel().Loeschen(wahl[0], wahl[1]);
  Geaendert();
}

function SpalteEingeben() {
  const th = $("Gitter_NeueSpalte");
  if (!th || th.querySelector("input")) return;
  const eingabe = document.createElement("input");
  eingabe.id = "Edit_Spalte";
  eingabe.maxLength = 1;
  eingabe.setAttribute("autocapitalize", "off");
  eingabe.setAttribute("autocorrect", "off");
  eingabe.spellcheck = false;
  th.replaceChildren(eingabe);
  eingabe.focus();
  eingabe.addEventListener("keydown", (e) => {
    if (e.key !== "Enter" && e.key !== "Escape") return;
    e.preventDefault();
    e.stopPropagation();
    Geschuetzt(() => {
      const fehler = e.key === "Enter" ? Tafel().SpalteBenennen(eingabe.value) : "";
      Bauen();
      $("Gitter_Tafel").focus();
      if (fehler) Meldung(fehler);
      else if (e.key === "Enter") Waehlen(0, gitter.spalten.length);
    });
  });
}

export function Rueckgaengig() {
  // The main window and every window that follows it (the editors, this grid) show it.
  if (Maschine()?.Rueckgaengig()) Anzeigen();
  KnoepfeSetzen();
}

export function Wiederholen() {
  if (Maschine()?.Wiederholen()) Anzeigen();
  KnoepfeSetzen();
}

function Kopieren(ganz) {
  const t = Tafel();
  const [z, s] = ganz ? [-1, -1] : wahl;
  const bereich = z < 0 || z >= gitter.zeilen.length || s >= gitter.spalten.length ? [0, -1, 0, -1] : [z, z, s, s];
  const text = t.Tsv(...bereich);
  const html = t.Html(...bereich);
  $("Gitter_Tafel").dataset.kopiert = text;
  if (navigator.clipboard?.write && globalThis.ClipboardItem) {
    navigator.clipboard
      .write([
        new ClipboardItem({
          "text/plain": new Blob([text], { type: "text/plain" }),
          "text/html": new Blob([html], { type: "text/html" }),
        }),
      ])
      .catch(() => navigator.clipboard.writeText?.(text).catch(() => {}));
  } else navigator.clipboard?.writeText?.(text).catch(() => {});
  Meldung(ganz ? "Die ganze Tafel ist kopiert" : "Die Zelle ist kopiert");
}

function Exportieren() {
  const t = Tafel();
  const art = $("Auswahl_Export").value;
  const name = Dateiname().replace(/\.[^.]*$/, "") + "-tafel." + art;
  if (art === "csv") Herunterladen(name, t.Csv(), "text/csv");
  else if (art === "html")
    Herunterladen(
      name,
      `<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>Zustandstafel</title></head><body>\n${t.Html(0, -1, 0, -1)}</body></html>\n`,
      "text/html",
    );
  else Herunterladen(name, t.Latex(), "application/x-tex");
}

// Beside the run buttons where the screen has room for the grid: right of them, else left of
// them under the tape (over the table list, as on a 1024 x 768 tablet), else below them;
// otherwise the window's usual place.
function Platzieren() {
  const r = $("GBox_Bedienfeld").getBoundingClientRect();
  const band = $("GBox_Band").getBoundingClientRect();
  const rechts = innerWidth - r.right - 8;
  const unten = innerHeight - r.bottom - 6;
  const setzen = (links, oben, breite, hoehe) =>
    Object.assign(form.style, {
      inset: "auto",
      left: `${links}px`,
      top: `${oben}px`,
      width: `${breite}px`,
      height: `${hoehe}px`,
    });
  if (rechts >= 420) setzen(r.right + 8, 0, rechts, innerHeight);
  else if (r.left - 8 >= 420)
    setzen(0, Math.max(0, band.bottom + 4), r.left - 8, innerHeight - Math.max(0, band.bottom + 4));
  else if (unten >= 200) setzen(0, r.bottom + 6, innerWidth, unten);
}

export async function Oeffnen() {
  modul = await ModellLaden();
  if (!form.open) Platzieren();
  FensterZeigen(form);
  Bauen();
  $("Gitter_Tafel").focus();
}

export function Verbinden() {
  form = Fenster("Form8");
  ModellLaden().then((m) => {
    modul = m;
  });
  $("Zustandstafel1").addEventListener("click", () => Geschuetzt(Oeffnen));
  for (const id of ["Rueckgaengig1", "Form8_Rueckgaengig"])
    $(id).addEventListener("click", () => Geschuetzt(Rueckgaengig));
  for (const id of ["Wiederholen1", "Form8_Wiederholen"])
    $(id).addEventListener("click", () => Geschuetzt(Wiederholen));
  $("Button_Kopieren").addEventListener("click", () => Geschuetzt(() => Kopieren(true)));
  $("Button_Exportieren").addEventListener("click", () => Geschuetzt(Exportieren));

  const g = $("Gitter_Tafel");
  // A large grid shows the rows now in view; not while a cell is being typed into.
  g.addEventListener("scroll", () => {
    if (!gitter || !Virtuell()) return;
    if (editor) gerollt = true;
    else Geschuetzt(() => Rendern());
  });
  // A tap selects; a tap on the selected cell edits it; a long press offers to delete.
  let druck = null;
  const knopf = $("Button_ZelleLoeschen");
  g.addEventListener("pointerdown", (e) => {
    const td = e.target.closest("td");
    knopf.hidden = true;
    if (!td || e.target.closest("input")) return;
    druck = {
      td,
      zeit: setTimeout(() => {
        druck = null;
        Waehlen(Number(td.dataset.z), Number(td.dataset.s));
        const r = td.getBoundingClientRect();
        knopf.style.left = `${r.left}px`;
        knopf.style.top = `${r.bottom}px`;
        knopf.hidden = false;
      }, kLangDruecken),
    };
  });
  const los = () => {
    if (druck) clearTimeout(druck.zeit);
  };
  g.addEventListener("pointermove", (e) => {
    if (druck && e.pointerType !== "mouse") {
      los();
      druck = null;
    }
  });
  g.addEventListener("pointercancel", () => {
    los();
    druck = null;
  });
  g.addEventListener("pointerup", (e) => {
    if (!druck) return;
    los();
    const { td } = druck;
    druck = null;
    if (e.target.closest("input")) return;
    const z = Number(td.dataset.z),
      s = Number(td.dataset.s);
    if (wahl[0] === z && wahl[1] === s && !editor) Geschuetzt(() => Bearbeiten());
    else {
      if (editor) Verlassen();
      Waehlen(z, s);
    }
  });
  g.addEventListener("dblclick", (e) => {
    const td = e.target.closest("td");
    if (!td || editor) return;
    Waehlen(Number(td.dataset.z), Number(td.dataset.s));
    Geschuetzt(() => Bearbeiten());
  });
  g.addEventListener("click", (e) => {
    if (e.target.closest("th")?.id === "Gitter_NeueSpalte") Geschuetzt(SpalteEingeben);
  });
  knopf.addEventListener("click", () =>
    Geschuetzt(() => {
      knopf.hidden = true;
      Loeschen();
    }),
  );

  // Keys on the grid: arrows, Tab, Home/End move; F2 or a typed character edits; Delete removes.
  g.addEventListener("keydown", (e) => {
    if (editor || e.target !== g || !gitter) return;
    const zeilen = gitter.zeilen.length + 1,
      spalten = gitter.spalten.length + 1;
    const [z, s] = wahl;
    const ziel = {
      ArrowUp: [z - 1, s],
      ArrowDown: [z + 1, s],
      ArrowLeft: [z, s - 1],
      ArrowRight: [z, s + 1],
      Home: [z, 0],
      End: [z, spalten - 1],
      Tab: e.shiftKey ? [z, s - 1] : [z, s + 1],
    }[e.key];
    if (ziel) {
      e.preventDefault();
      Waehlen(Math.max(0, Math.min(zeilen - 1, ziel[0])), Math.max(0, Math.min(spalten - 1, ziel[1])));
    } else if (e.key === "F2" || e.key === "Enter") {
      e.preventDefault();
      Geschuetzt(() => Bearbeiten());
    } else if (e.key === "Delete" || e.key === "Backspace") {
      e.preventDefault();
      Geschuetzt(Loeschen);
    } else if ((e.ctrlKey || e.metaKey) && e.key.toLowerCase() === "c") {
      e.preventDefault();
      Geschuetzt(() => Kopieren(false));
    } else if (e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      e.preventDefault();
      Geschuetzt(() => Bearbeiten(e.key));
    }
  });

  // Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in every window; a text field keeps its own undo.
  document.addEventListener("keydown", (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey) return;
    const taste = e.key.toLowerCase();
    const rueck = taste === "z" && !e.shiftKey;
    const wieder = taste === "y" || (taste === "z" && e.shiftKey);
    if (!rueck && !wieder) return;
    if (e.target.closest?.("input, textarea, select")) return;
    e.preventDefault();
    Geschuetzt(rueck ? Rueckgaengig : Wiederholen);
  });
}
