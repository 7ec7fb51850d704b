// The view "Klasse pruefen": a test file (with its reference machine where it names one) or a
// reference machine alone, and many submissions (several files, a folder where the browser
// offers one, or files dropped on the view), graded in a worker with the grader's code; the
// progress, the summary table, and the grader's HTML report and spreadsheet table to
// download. The rules (which cases, which counterexample, points and marks) are the model's.

import { $, ZuAnzeige, Geschuetzt, Fenster, FensterZeigen, FehlerAnzeigen, Herunterladen } from "./gemeinsam.js";

let form = null;
let test = null; // {bytes, name} of a .tmtest, or null
let muster = null; // {bytes, name} of a .tm reference, or null
let abgaben = []; // [{bytes, name}]
let worker = null;
let bericht = null; // {html, tabelle, titel} of the last run

async function Lesen(datei) {
  // A file from a folder carries its path inside it: two "loesung.tm" stay apart.
  return { bytes: new Uint8Array(await datei.arrayBuffer()), name: datei.webkitRelativePath || datei.name };
}

function KnoepfeSetzen() {
  const laeuft = worker !== null;
  $("Button_KPruefen").disabled = laeuft || !(test || muster) || abgaben.length === 0;
  $("Button_KHtml").disabled = laeuft || !bericht;
  $("Button_KTabelle").disabled = laeuft || !bericht;
  // (a hidden attribute would lose against the row's display: flex)
  $("Gruppe_KMuster").style.display = test ? "none" : "";
}

function Anzeigen() {
  $("Label_KTest").textContent = test
    ? test.name + (muster ? " mit " + muster.name : "")
    : muster
      ? "Musterloesung " + muster.name + ": jedes Wort bis zur Laenge"
      : "keine gewaehlt";
  $("Label_KAbgaben").textContent =
    abgaben.length === 0
      ? "keine Abgaben (auch hierher ziehen)"
      : abgaben.length === 1
        ? "1 Abgabe"
        : `${abgaben.length} Abgaben`;
  KnoepfeSetzen();
}

async function TestWaehlen(dateien) {
  const gelesen = await Promise.all([...dateien].map(Lesen));
  const t = gelesen.filter((d) => /\.tmtest$/i.test(d.name));
  const m = gelesen.filter((d) => !/\.tmtest$/i.test(d.name));
  if (t.length > 1 || m.length > 1) {
    FehlerAnzeigen("Bitte eine Testdatei und hoechstens eine Musterloesung waehlen, oder nur eine Musterloesung");
    return;
  }
  test = t[0] ?? null;
  muster = m[0] ?? null;
  bericht = null;
  Anzeigen();
}

async function AbgabenDazu(dateien) {
  const neu = await Promise.all([...dateien].filter((d) => !d.name.startsWith(".")).map(Lesen));
  // A file chosen twice is taken once.
  const namen = new Set(abgaben.map((a) => a.name));
  for (const a of neu)
    if (!namen.has(a.name)) {
      abgaben.push(a);
      namen.add(a.name);
    }
  bericht = null;
  Anzeigen();
}

function Zustaende(id) {
  return $(id)
    .value.split(/[\s,;]+/)
    .filter((t) => t)
    .map((t) => Number(t.replace(/^z/i, "")));
}

function Zelle(text, klasse) {
  const td = document.createElement("td");
  td.textContent = text;
  if (klasse) td.className = klasse;
  return td;
}

function TabelleZeigen(zeilen) {
  $("Tabelle_Klasse").tBodies[0].replaceChildren(
    ...zeilen.map((z) => {
      const tr = document.createElement("tr");
      tr.append(
        Zelle(z.name),
        Zelle(String(z.bestanden), z.alle ? "gruen" : "rot"),
        Zelle(String(z.von)),
        Zelle("punkte" in z ? `${z.punkte} von ${z.moeglich}` : ""),
        Zelle(z.note ?? ""),
        Zelle(z.fehler || z.gegenbeispiel),
      );
      return tr;
    }),
  );
}

function Heute() {
  const d = new Date();
  const zwei = (n) => String(n).padStart(2, "0");
  return `${zwei(d.getDate())}.${zwei(d.getMonth() + 1)}.${d.getFullYear()}`;
}

function Pruefen() {
  if (worker || !(test || muster) || abgaben.length === 0) return;
  const optionen = {
    alphabet: $("Edit_KAlphabet").value,
    bis: Number($("Edit_KBis").value || 8),
    grenze: Number($("Edit_KGrenze").value || 10000),
    ja: Zustaende("Edit_KJa"),
    nein: Zustaende("Edit_KNein"),
  };
  if (![optionen.bis, optionen.grenze, ...optionen.ja, ...optionen.nein].every(Number.isInteger)) {
    FehlerAnzeigen("Laenge, Grenze und Zustaende als ganze Zahlen, etwa: Ja 6, Nein 7");
    return;
  }
  bericht = null;
  worker = new Worker("js/klasse-worker.js");
  $("Fortschritt_Klasse").max = abgaben.length;
  $("Fortschritt_Klasse").value = 0;
  $("Label_KStand").textContent = `0 von ${abgaben.length} geprueft`;
  $("Tabelle_Klasse").tBodies[0].replaceChildren();
  document.body.dataset.klasse = "laeuft";
  KnoepfeSetzen();
  const ende = () => {
    worker.terminate();
    worker = null;
    delete document.body.dataset.klasse;
    KnoepfeSetzen();
  };
  worker.onmessage = (e) =>
    Geschuetzt(() => {
      const d = e.data;
      if (d.art === "fortschritt") {
        $("Fortschritt_Klasse").value = d.fertig;
        $("Label_KStand").textContent = `${d.fertig} von ${d.von} geprueft`;
      } else if (d.art === "fertig") {
        bericht = { html: d.html, tabelle: d.tabelle, titel: d.titel };
        TabelleZeigen(d.zeilen);
        const alle = d.zeilen.filter((z) => z.alle).length;
        $("Label_KStand").textContent =
          `${ZuAnzeige(d.titel)}: ${alle} von ${d.zeilen.length} bestehen alle ${d.faelle} Faelle`;
        ende();
      } else {
        $("Label_KStand").textContent = "";
        ende();
        FehlerAnzeigen(d.text);
      }
    });
  worker.onerror = (e) => {
    e.preventDefault();
    ende();
    FehlerAnzeigen("Die Pruefung im Hintergrund ist abgebrochen: " + (e.message || "unbekannter Fehler"));
  };
  worker.postMessage({ test, muster, optionen, abgaben, datum: Heute() });
}

function Abbrechen() {
  if (!worker) return;
  worker.terminate();
  worker = null;
  delete document.body.dataset.klasse;
  $("Label_KStand").textContent = "abgebrochen";
  KnoepfeSetzen();
}

export function Oeffnen() {
  FensterZeigen(form);
}

export function Verbinden() {
  form = Fenster("Form_Klasse", () => Abbrechen()); // closing the view ends the run
  const waehlen = (knopf, eingabe, handler) => {
    $(knopf).addEventListener("click", () => $(eingabe).click());
    $(eingabe).addEventListener("change", () => {
      const dateien = [...$(eingabe).files];
      $(eingabe).value = "";
      if (dateien.length) Geschuetzt(() => handler(dateien));
    });
  };
  waehlen("Button_KTest", "OpenDialog_KTest", TestWaehlen);
  waehlen("Button_KAbgaben", "OpenDialog_KAbgaben", AbgabenDazu);
  waehlen("Button_KOrdner", "OpenDialog_KOrdner", (dateien) =>
    AbgabenDazu(dateien.filter((d) => /\.tm$/i.test(d.name) && !d.webkitRelativePath.split("/").slice(1, -1).length)),
  );
  // The browser offers a folder of its own only where it can.
  $("Button_KOrdner").hidden = !("webkitdirectory" in document.createElement("input"));
  // Dropped files: a test file is the test, every other file a submission.
  const ablage = $("Form_Klasse");
  ablage.addEventListener("dragover", (e) => {
    e.preventDefault();
    $("Ablage_Klasse").classList.add("ziehen");
  });
  ablage.addEventListener("dragleave", () => $("Ablage_Klasse").classList.remove("ziehen"));
  ablage.addEventListener("drop", (e) => {
    e.preventDefault();
    $("Ablage_Klasse").classList.remove("ziehen");
    const dateien = [...(e.dataTransfer?.files ?? [])];
    const tests = dateien.filter((d) => /\.tmtest$/i.test(d.name));
    Geschuetzt(async () => {
      if (tests.length) await TestWaehlen(tests);
      await AbgabenDazu(dateien.filter((d) => !/\.tmtest$/i.test(d.name)));
    });
  });
  $("Button_KPruefen").addEventListener("click", () => Geschuetzt(Pruefen));
  $("Button_KHtml").addEventListener("click", () =>
    Geschuetzt(() => bericht && Herunterladen("bericht.html", new TextEncoder().encode(bericht.html), "text/html")),
  );
  $("Button_KTabelle").addEventListener("click", () =>
    Geschuetzt(() => bericht && Herunterladen("tabelle.csv", bericht.tabelle, "text/csv")),
  );
  Anzeigen();
}
