// The task collection: the chooser (Form10) with the tasks by level and a preview of the
// text, the panel (Panel_Aufgabe) with the chosen task beside the main window, the link
// "#aufgabe=NAME" that opens a task directly, and the pupil's progress (which tasks passed
// all their cases) kept in the browser's storage. The collection (aufgaben/sammlung.json,
// written by the page's build) is fetched when it is first needed; the model reads it.

import { $, ZuAnzeige, Geschuetzt, Fenster, FensterZeigen, FehlerAnzeigen } from "./gemeinsam.js";
import { Maschine, Anzeigen, Grund, DateinameInTitel, Neu as ListeNeu } from "./haupt.js";
import { SammlungLesen, SammlungsAufgabe, IstAufgabenName } from "./modell.js";
import { AusBytes } from "./dateien.js";
import * as Testen from "./testen.js";
import { BlattZeigen } from "./papier.js";

const kSpeicher = "zellomat-aufgaben-bestanden";
// Marks of this page's life, also when the browser's storage refuses them.
const bestandenHier = new Set();

let form = null;
let tafel = null;
let MaschineErsetzt = () => {};
let sammlung = null; // {aufgaben: [{stufe, stufeName, name, titel, text, faelle, fehler, test, start}], fehler}
let laden = null; // the fetch under way
let gewaehlt = ""; // the task shown in the panel
let markiert = ""; // the task selected in the chooser

// ---------------------------------------------------------------------------------------------
// Progress

function BestandenListe() {
  try {
    const liste = JSON.parse(localStorage.getItem(kSpeicher) ?? "[]");
    return new Set(Array.isArray(liste) ? liste.filter((n) => typeof n === "string") : []);
  } catch {
    return new Set(); // storage refused or its text broken: no progress yet
  }
}

export function Bestanden(name) {
  return BestandenListe().has(name);
}

function BestandenMerken(name) {
  const liste = BestandenListe();
  liste.add(name);
  try {
    localStorage.setItem(kSpeicher, JSON.stringify([...liste].sort()));
  } catch {
    // without storage (private mode) the mark lasts as long as the page
  }
  bestandenHier.add(name);
}

function IstBestanden(name) {
  return bestandenHier.has(name) || Bestanden(name);
}

// ---------------------------------------------------------------------------------------------
// The collection

async function SammlungLaden() {
  if (sammlung) return sammlung;
  laden ??= (async () => {
    const antwort = await fetch("aufgaben/sammlung.json");
    if (!antwort.ok) throw new Error("Die Aufgabensammlung fehlt (aufgaben/sammlung.json)");
    const daten = await antwort.json();
    const liste = SammlungLesen(daten.liste);
    const aufgaben = liste.aufgaben.map((a) => {
      const test = daten.dateien[a.name + ".tmtest"];
      const gelesen =
        test === undefined
          ? { titel: a.name, text: "", faelle: 0, fehler: [`${a.name}.tmtest fehlt`] }
          : SammlungsAufgabe(test, a.name + ".tmtest");
      return { ...a, ...gelesen, test, start: daten.dateien[a.name + ".tm"] ?? null };
    });
    sammlung = { aufgaben, fehler: liste.fehler };
    return sammlung;
  })();
  try {
    return await laden;
  } finally {
    laden = null;
  }
}

function Suchen(name) {
  return sammlung?.aufgaben.find((a) => a.name === name) ?? null;
}

// ---------------------------------------------------------------------------------------------
// The chooser

function StandZeigen() {
  const n = sammlung.aufgaben.filter((a) => IstBestanden(a.name)).length;
  let text = `${n} von ${sammlung.aufgaben.length} Aufgaben bestanden`;
  for (const f of sammlung.fehler) text += "\nsammlung.txt, " + f;
  $("Label_AStand").textContent = text;
}

function Markieren(name) {
  markiert = name;
  for (const k of $("Baum_Aufgaben").querySelectorAll("[data-name]"))
    k.setAttribute("aria-selected", String(k.dataset.name === name));
  const a = Suchen(name);
  $("Button_AWaehlen").disabled = !a || a.fehler.length > 0;
  if (!a) {
    $("Memo_AVorschau").textContent = "";
    return;
  }
  $("Memo_AVorschau").textContent =
    a.fehler.length > 0
      ? "Diese Aufgabe kann nicht geladen werden:\n" + a.fehler.join("\n")
      : `${ZuAnzeige(a.titel)}\n\n${a.text}\n\n${a.faelle} ${a.faelle === 1 ? "Testfall" : "Testfaelle"}` +
        (a.start !== null ? ", mit Startmaschine" : "");
}

function BaumZeigen() {
  const baum = $("Baum_Aufgaben");
  const gruppen = [];
  for (const stufe of [...new Set(sammlung.aufgaben.map((a) => a.stufe))]) {
    const aufgaben = sammlung.aufgaben.filter((a) => a.stufe === stufe);
    const gruppe = document.createElement("li");
    gruppe.role = "treeitem";
    gruppe.setAttribute("aria-expanded", "true");
    const kopf = document.createElement("span");
    kopf.className = "stufe";
    kopf.textContent = aufgaben[0].stufeName;
    const liste = document.createElement("ul");
    liste.role = "group";
    for (const a of aufgaben) {
      const li = document.createElement("li");
      li.role = "none"; // the tree's items are the buttons
      const k = document.createElement("button");
      k.type = "button";
      k.role = "treeitem";
      k.id = "Aufgabe_" + a.name;
      k.dataset.name = a.name;
      k.textContent = ZuAnzeige(a.titel);
      const stand = document.createElement("span");
      stand.className = "stand";
      stand.id = "Stand_" + a.name;
      stand.textContent = IstBestanden(a.name) ? "bestanden" : "";
      li.append(k, stand);
      liste.append(li);
    }
    gruppe.append(kopf, liste);
    gruppen.push(gruppe);
  }
  baum.replaceChildren(...gruppen);
  StandZeigen();
  Markieren(markiert && Suchen(markiert) ? markiert : (sammlung.aufgaben[0]?.name ?? ""));
}

export async function Oeffnen() {
  FensterZeigen(form);
  if (!sammlung) {
    $("Label_AStand").textContent = "Die Aufgabensammlung wird geladen ...";
    await SammlungLaden();
  }
  BaumZeigen();
  performance.mark("zellomat-aufgaben-offen");
}

// ---------------------------------------------------------------------------------------------
// Choosing a task

/** Starts the task: an empty machine or its start machine, its cases in the test window, its text in the panel. */
export async function Waehlen(name) {
  await SammlungLaden();
  const a = Suchen(name);
  if (!a) throw new Error(`Die Aufgabe "${name}" gibt es in der Sammlung nicht`);
  if (a.fehler.length > 0) throw new Error(a.fehler.join("\n"));
  if (a.start !== null) {
    AusBytes(a.start, a.name + ".tm");
  } else {
    Maschine().Neu();
    ListeNeu();
    Grund("");
    DateinameInTitel(a.name + ".tm");
    Anzeigen();
    MaschineErsetzt();
  }
  await Testen.DateiLaden(a.test, a.name + ".tmtest");
  gewaehlt = a.name;
  $("Label_ATitel").textContent = ZuAnzeige(a.titel);
  // The text's 8-bit symbols are Latin-1, the first 256 code points: shown as they are, with
  // its line breaks (ZuAnzeige would show them as tape symbols).
  $("Memo_Aufgabe").textContent = a.text;
  FensterZeigen(tafel);
  if (form.open) form.close();
  // The address names the task, so that it can be passed on as a link.
  history.replaceState(null, "", location.pathname + location.search + "#aufgabe=" + a.name);
  performance.mark("zellomat-aufgabe-geladen");
}

/** Opens the task of a "#aufgabe=NAME" address; false when the address names none. */
export async function AusAdresse() {
  const m = /^#aufgabe=(.*)$/.exec(location.hash);
  if (!m) return false;
  const name = decodeURIComponent(m[1]);
  if (!IstAufgabenName(name)) {
    FehlerAnzeigen(`Der Link nennt keine Aufgabe der Sammlung: "${name.slice(0, 64)}"`);
    return true;
  }
  if (name === gewaehlt && tafel.open) return true;
  try {
    await Waehlen(name);
  } catch (e) {
    FehlerAnzeigen(e instanceof Error ? e.message : String(e));
  }
  return true;
}

function Geprueft(datei, alle) {
  if (!alle || !sammlung) return;
  const a = sammlung.aufgaben.find((x) => x.name + ".tmtest" === datei && x.name === gewaehlt);
  if (!a) return;
  BestandenMerken(a.name);
  const stand = $("Stand_" + a.name);
  if (stand) stand.textContent = "bestanden";
  StandZeigen();
}

export function Verbinden(ersetzt) {
  MaschineErsetzt = ersetzt;
  form = Fenster("Form10");
  tafel = Fenster("Panel_Aufgabe");
  $("Aufgaben1").addEventListener("click", () => Geschuetzt(Oeffnen));
  const baum = $("Baum_Aufgaben");
  baum.addEventListener("click", (e) => {
    const k = e.target instanceof Element ? e.target.closest("[data-name]") : null;
    if (k) Markieren(k.dataset.name);
  });
  baum.addEventListener("dblclick", (e) => {
    const k = e.target instanceof Element ? e.target.closest("[data-name]") : null;
    if (k) Geschuetzt(() => Waehlen(k.dataset.name));
  });
  // Keys as in the desktop's tree: the arrows move through the tasks, Return chooses one.
  baum.addEventListener("keydown", (e) => {
    const k = e.target instanceof Element ? e.target.closest("[data-name]") : null;
    if (!k) return;
    const alle = [...baum.querySelectorAll("[data-name]")];
    const i = alle.indexOf(k);
    if (e.key === "Enter") Geschuetzt(() => Waehlen(k.dataset.name));
    else if (e.key === "ArrowDown" || e.key === "ArrowUp") {
      const ziel = alle[Math.min(alle.length - 1, Math.max(0, i + (e.key === "ArrowDown" ? 1 : -1)))];
      ziel.focus();
      Markieren(ziel.dataset.name);
    } else return;
    e.preventDefault();
  });
  $("Button_AWaehlen").addEventListener("click", () => Geschuetzt(() => Waehlen(markiert)));
  $("Button_APruefen").addEventListener("click", () =>
    Geschuetzt(async () => {
      const a = Suchen(gewaehlt);
      if (!a) return;
      // The test window may hold another file by now: the task's cases again.
      Testen.Oeffnen();
      if (await Testen.DateiLaden(a.test, a.name + ".tmtest")) Testen.PruefenStarten();
    }),
  );
  $("Button_AArbeitsblatt").addEventListener("click", () =>
    Geschuetzt(async () => {
      const a = Suchen(gewaehlt);
      if (!a) return;
      // The sheet of the task's test file, which the test window may have changed since.
      if (await Testen.DateiLaden(a.test, a.name + ".tmtest")) await BlattZeigen();
    }),
  );
  $("Button_AListe").addEventListener("click", () => Geschuetzt(Oeffnen));
  Testen.BeimPruefen(Geprueft);
  addEventListener("hashchange", () => Geschuetzt(AusAdresse));
}
