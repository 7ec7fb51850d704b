// "Drucken" (Ctrl+P): the machine's worksheet as the desktop prints it, as A4 pages for the
// browser's print dialog (which also saves a PDF), in the preview Vorschau_Arbeitsblatt with
// the table's form chosen in Auswahl_Tafel; with a test file loaded, the desktop's question
// Frage_Drucken first (the task sheet or the machine's worksheet). What stands where on which
// page comes from the model (Arbeitsblatt); this file only places it, in the sheet's units
// (1000 across 180 mm). The diagram is the diagram window's picture: the same DOT text (the
// drawn states at their places) laid out by the same worker, so the page never waits for it.

import { $, Geschuetzt, Fenster, FensterZeigen, FehlerText, MeldungOffen, ZuAnzeige } from "./gemeinsam.js";
import { Maschine, Dateiname } from "./haupt.js";
import { Dot } from "./zeichnen.js";
import { GeladeneAufgabe } from "./testen.js";
import { ModellLaden } from "./modell.js";
import { BlattZeigen } from "./papier.js";
import { Platzieren } from "./platz.js";

let modul = null;
let vorschau = null;
let titel = null; // the test file's title, or null for the file name
let bauen = Promise.resolve(); // the sheet being built
let bauNr = 0;
let worker = null; // the diagram's worker, kept for the next sheet
let arbeit = null; // the layout under way: { fertig }
let arbeitNr = 0;

// An element at a place of the sheet: x, y, width, height in the sheet's units.
function Teil(eltern, klasse, x, y, b, h, text) {
  const e = document.createElement("div");
  e.className = klasse;
  e.style.cssText = `left:calc(${x} * var(--u));top:calc(${y} * var(--u));width:calc(${b} * var(--u));height:calc(${h} * var(--u))`;
  if (text !== undefined) e.textContent = text;
  eltern.append(e);
  return e;
}

function BandSetzen(seite, blatt) {
  const { mass, band } = blatt;
  const y = mass.bandOben;
  Teil(seite, "ab-ueberschrift", 0, y, mass.breite, 26, blatt.bandTitel);
  const n = band.zellen.length;
  const zelle = mass.breite / (n + 2);
  const oben = y + 34;
  for (let i = 0; i < n; ++i) {
    const z = Teil(seite, "ab-zelle", zelle * (i + 1), oben, zelle, 44, ZuAnzeige(band.zellen[i]));
    if (i === band.kopf) z.classList.add("ab-kopf");
  }
  if (band.mehrLinks) Teil(seite, "ab-weiter", 0, oben, zelle, 44, "...");
  if (band.mehrRechts) Teil(seite, "ab-weiter", zelle * (n + 1), oben, zelle, 44, "...");
  Teil(seite, "ab-pfeil", zelle * (band.kopf + 1), oben - 14, zelle, 11);
  Teil(seite, "ab-kopftext", zelle * (band.kopf + 1) - 40, oben + 46, zelle + 80, 22, "Kopf");
}

// The diagram's box: the note, or the page's layout of the diagram fitted in, never larger
// than its natural size.
async function DiagrammSetzen(seite, blatt) {
  const { mass } = blatt;
  Teil(seite, "ab-ueberschrift", 0, mass.diagrammOben, mass.breite, 26, "Zustandsdiagramm");
  const kasten = Teil(seite, "ab-diagramm", 0, mass.diagrammOben + 34, mass.breite, mass.diagrammHoehe - 34);
  if (blatt.hinweis) {
    kasten.textContent = blatt.hinweis;
    return;
  }
  try {
    const svg = await Layout(Dot(false));
    if (svg !== null) kasten.innerHTML = svg;
  } catch (e) {
    kasten.textContent = FehlerText(e);
  }
}

// The SVG of a DOT text from the diagram's worker; null when a newer sheet asked meanwhile or
// the window was closed.
function Layout(dot) {
  LayoutAbbrechen();
  worker ??= new Worker(new URL("./diagramm-arbeit.js", import.meta.url), { type: "module" });
  const nr = ++arbeitNr;
  return new Promise((fertig, fehler) => {
    arbeit = { fertig };
    worker.onmessage = (e) => {
      if (e.data.nr !== nr) return;
      arbeit = null;
      if (e.data.fehler !== undefined) fehler(new Error(e.data.fehler));
      else fertig(e.data.svg);
    };
    worker.onerror = (e) => {
      arbeit = null;
      worker.terminate();
      worker = null;
      fehler(new Error("Graphviz kann das Diagramm nicht anordnen: " + (e.message || "Fehler im Worker")));
    };
    worker.postMessage({ nr, dot });
  });
}

/** A layout under way is no longer needed: its worker ends (a large one may take minutes). */
function LayoutAbbrechen() {
  if (!arbeit) return;
  worker.terminate();
  worker = null;
  const { fertig } = arbeit;
  arbeit = null;
  fertig(null);
}

function ListeSetzen(seite, blatt, s, oben) {
  const { mass, zeilen } = blatt;
  const spalten = blatt.seiten[s] ?? [];
  spalten.forEach(([anfang, ende], sp) => {
    const spalte = Teil(
      seite,
      "ab-spalte",
      sp * (mass.breite / 2),
      oben,
      mass.spalteBreite,
      (ende - anfang) * mass.zeile,
    );
    spalte.textContent = zeilen
      .slice(anfang, ende)
      .map((z) => ZuAnzeige(z))
      .join("\n");
  });
  if (spalten.length === 2) Teil(seite, "ab-trenner", mass.breite / 2 - 8, oben, 0, mass.unten - 10 - oben);
}

function GitterSetzen(seite, blatt, s, oben) {
  const { mass, gitter } = blatt;
  if (!gitter) return;
  for (const stueck of gitter.stuecke) {
    if (blatt.gitterAb + stueck.seite !== s) continue;
    const tabelle = document.createElement("table");
    tabelle.className = "ab-gitter";
    tabelle.style.cssText = `top:calc(${oben} * var(--u))`;
    const [zv, zb] = stueck.zeilen;
    const [sv, sb] = stueck.spalten;
    const reihen = [0];
    for (let z = zv; z < zb; ++z) reihen.push(z + 1);
    for (const z of reihen) {
      const tr = tabelle.insertRow();
      const zellen = [0];
      for (let c = sv; c < sb; ++c) zellen.push(c + 1);
      for (const c of zellen) {
        const td = document.createElement(z === 0 || c === 0 ? "th" : "td");
        td.textContent = ZuAnzeige(gitter.texte[z][c]);
        td.style.width = `calc(${c === 0 ? mass.gitterKopf : mass.gitterZelle} * var(--u))`;
        tr.append(td);
      }
    }
    seite.append(tabelle);
  }
}

/** Builds the sheet of the machine (at the history's beginning) in the preview; ready when fulfilled. */
export function Bauen() {
  const nr = ++bauNr;
  bauen = (async () => {
    vorschau.dataset.bereit = "nein";
    const blatt = modul.Arbeitsblatt(Maschine().Roh(), Dateiname(), titel ?? "", $("Auswahl_Tafel").value);
    const { mass } = blatt;
    const inhalt = $("Arbeitsblatt_Inhalt");
    inhalt.style.setProperty("--hoehe", String(mass.hoehe));
    const seiten = [];
    let diagramm = null;
    for (let s = 0; s < blatt.gesamt; ++s) {
      const seite = document.createElement("section");
      seite.className = "ab-seite";
      seite.setAttribute("aria-label", blatt.seitenTexte[s]);
      const oben = s === 0 ? mass.tafelOben : mass.folgeOben;
      if (s === 0) {
        Teil(seite, "ab-titel", 0, 0, mass.breite, 48, blatt.titel);
        Teil(seite, "ab-kopfzeile", 0, 50, mass.breite, 26, blatt.kopfzeile);
        BandSetzen(seite, blatt);
        diagramm = DiagrammSetzen(seite, blatt);
        Teil(seite, "ab-ueberschrift", 0, oben - 34, mass.breite, 26, "Tafel");
      } else {
        Teil(seite, "ab-fortsetzung", 0, 0, mass.breite, 30, blatt.titel + ": Tafel (Fortsetzung)");
      }
      GitterSetzen(seite, blatt, s, oben);
      ListeSetzen(seite, blatt, s, oben);
      Teil(seite, "ab-fuss", 0, mass.unten, mass.breite, 40, blatt.titel + "     " + blatt.seitenTexte[s]);
      seiten.push(seite);
    }
    inhalt.replaceChildren(...seiten);
    $("Vorschau_Arbeitsblatt_Titel").textContent = "Arbeitsblatt: " + blatt.titel;
    await diagramm;
    if (nr === bauNr) vorschau.dataset.bereit = "ja";
  })();
  return bauen;
}

/** The sheet on the print page alone, then the browser's print dialog; made again first, since
 * the machine may have changed while the preview was open (it is no modal window). */
export async function Drucken() {
  await Bauen();
  document.body.classList.add("druckt-arbeitsblatt");
  try {
    print();
  } finally {
    document.body.classList.remove("druckt-arbeitsblatt");
  }
}

async function ArbeitsblattZeigen(mitTitel) {
  titel = mitTitel;
  const neu = !vorschau.open;
  FensterZeigen(vorschau);
  if (neu) Platzieren(vorschau);
  await Bauen();
}

// Frage_Drucken: the answer's button id, or "" for Abbrechen and Escape.
function Fragen() {
  const box = $("Frage_Drucken");
  return new Promise((fertig) => {
    box.returnValue = "";
    box.addEventListener("close", () => fertig(box.returnValue), { once: true });
    box.showModal();
    $("Button_Aufgabenblatt").focus(); // the default, as on the desktop
  });
}

/** "Drucken": with a test file loaded the question first, as on the desktop. */
export async function DruckenGewaehlt() {
  const aufgabe = GeladeneAufgabe();
  if (!aufgabe) return ArbeitsblattZeigen(null);
  const antwort = await Fragen();
  if (antwort === "Button_Aufgabenblatt") return BlattZeigen();
  if (antwort === "Button_Arbeitsblatt") return ArbeitsblattZeigen(aufgabe.Titel());
}

/** Ctrl+P: opens the worksheet; in front of the open worksheet, prints it. */
export function Taste() {
  if ($("Frage_Drucken").open) return;
  const oben = [...document.querySelectorAll("dialog.fenster[open]")].reduce(
    (a, b) => (a && Number(a.style.zIndex) > Number(b.style.zIndex) ? a : b),
    null,
  );
  if (oben === vorschau) return Drucken();
  return DruckenGewaehlt();
}

export async function Verbinden() {
  modul = await ModellLaden();
  vorschau = Fenster("Vorschau_Arbeitsblatt", LayoutAbbrechen);
  const auswahl = $("Auswahl_Tafel");
  for (const { wort, name } of modul.ArbeitsblattTafeln()) auswahl.add(new Option(name, wort));
  auswahl.addEventListener("change", () => Geschuetzt(Bauen));
  $("Drucken1").addEventListener("click", () => Geschuetzt(DruckenGewaehlt));
  $("Button_ADrucken").addEventListener("click", () => Geschuetzt(Drucken));
  // The browser's own print (its menu) while the worksheet is open prints the sheet too.
  addEventListener("beforeprint", () => {
    if (vorschau.open && !document.body.classList.contains("druckt-blatt"))
      document.body.classList.add("druckt-arbeitsblatt");
  });
  addEventListener("afterprint", () => document.body.classList.remove("druckt-arbeitsblatt"));
  // Ctrl+P is the page's own (the browser's would print the whole page), also under a box.
  document.addEventListener("keydown", (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.altKey || e.shiftKey || e.key.toLowerCase() !== "p") return;
    e.preventDefault();
    if (!MeldungOffen()) Geschuetzt(Taste);
  });
}
