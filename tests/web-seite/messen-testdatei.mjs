// The page's figures for loading a test file of 100,000 cases (61 MB), measured in the
// headless browser (no test: figures, printed, best and median of 5): the longest time the
// page did not answer while it loaded (a timer every 10 ms and requestAnimationFrame record
// their longest gap), the time to the loaded table, the reader's construction in the model's
// memory, the time from the last progress shown to the table (the end of the reading, the
// first rows), and for comparison the whole file read by the model in one call. Then the
// first load on a fresh page, five pages: the same figures, and the timer's gaps over 25 ms
// with where they ended (up to the first progress, during the reading, after it).
// node tests/web-seite/messen-testdatei.mjs

import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Beispiel, Klick, Datei } from "./browser.mjs";

const runden = 5;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-messen-"));
const b = await TBrowser.Starten({ eigenerProzess: true });
const s = await b.Seite();
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (was, l) =>
  console.log(
    `${was}: bester ${Math.min(...l).toFixed(1)} ms, Median ${median(l).toFixed(1)} ms (${l.map((x) => x.toFixed(1)).join(", ")})`,
  );

await Beispiel(s, "palindrom");
await Klick(s, "Testen1");
const wort = "ab".repeat(150) + "ba".repeat(150);
const text = "Ja: 6\nNein: 7\n" + `Fall "${wort}" -> ja\n`.repeat(100000);
const datei = join(ordner, "lang.tmtest");
writeFileSync(datei, text);

// One load of the large file on page s, timed in the page: the longest gaps of a 10 ms timer
// and of the frames, the time to the loaded table and from the last progress to it, how often
// the progress showed, and the timer's gaps over 25 ms with where they ended.
async function Laden(s) {
  await s.evaluate(() => {
    const w = (window.__messen = { pause: 0, bild: 0, texte: [], lang: [] });
    let zuletzt = performance.now();
    w.takt = setInterval(() => {
      const jetzt = performance.now();
      w.pause = Math.max(w.pause, jetzt - zuletzt - 10);
      // the timer's long gaps, where they ended
      if (jetzt - zuletzt - 10 > 25) w.lang.push([jetzt, jetzt - zuletzt - 10]);
      zuletzt = jetzt;
    }, 10);
    let frame = performance.now();
    const rahmen = (t) => {
      w.bild = Math.max(w.bild, t - frame);
      frame = t;
      if (!w.ende) requestAnimationFrame(rahmen);
    };
    requestAnimationFrame(rahmen);
    new MutationObserver(() =>
      w.texte.push([performance.now(), document.getElementById("Label_TErgebnis").textContent]),
    ).observe(document.getElementById("Label_TErgebnis"), { childList: true, characterData: true, subtree: true });
    w.t0 = performance.now();
  });
  await Datei(s, "OpenDialog_Test", datei);
  await s.waitForFunction(
    () => document.getElementById("Label_TErgebnis").textContent === "100000 Faelle, noch nicht geprueft",
    { timeout: 120000, polling: 50 },
  );
  return s.evaluate(() => {
    const w = window.__messen;
    clearInterval(w.takt);
    w.ende = true;
    const fortschritt = w.texte.filter(([, t]) => t.startsWith("Lade Testfaelle"));
    const fertig = w.texte.find(([, t]) => t.startsWith("100000"));
    const erster = fortschritt.length ? fortschritt[0][0] : fertig[0];
    const letzter = fortschritt.length ? fortschritt.at(-1)[0] : fertig[0];
    const lang = w.lang
      .filter(([t]) => t >= w.t0)
      .map(
        ([t, d]) =>
          `${d.toFixed(0)} ms ${t <= erster ? "bis zum ersten Fortschritt" : t <= letzter ? "beim Lesen" : "danach"}` +
          ` (zu Ende ${(t - w.t0).toFixed(0)} ms nach der Wahl)`,
      );
    return {
      pause: w.pause,
      bild: w.bild,
      dauer: fertig[0] - w.t0,
      letzte: fertig[0] - letzter,
      schritte: fortschritt.length,
      lang,
    };
  });
}

const pause = [];
const bild = [];
const dauer = [];
const letzte = [];
for (let i = 0; i < runden; ++i) {
  // An empty file first, so that each round loads the large one anew.
  const leer = join(ordner, `klein${i}.tmtest`);
  writeFileSync(leer, 'Ja: 6\nFall "a" -> ja\n');
  await Datei(s, "OpenDialog_Test", leer);
  await s.waitForFunction(
    () => document.getElementById("Label_TErgebnis").textContent === "1 Fall, noch nicht geprueft",
  );
  const r = await Laden(s);
  pause.push(r.pause);
  bild.push(r.bild);
  dauer.push(r.dauer);
  letzte.push(r.letzte);
  if (i === 0) console.log(`${r.schritte} Fortschrittsanzeigen je Laden`);
}

// The reader's construction alone (the bytes are copied into the model by its first calls).
const kopie = await s.evaluate(async (runden) => {
  const { AufgabenLeser, Modell } = await import("./js/modell.js");
  const wort = "ab".repeat(150) + "ba".repeat(150);
  const bytes = new TextEncoder().encode("Ja: 6\nNein: 7\n" + `Fall "${wort}" -> ja\n`.repeat(100000));
  const zeiten = [];
  const ganz = [];
  for (let i = 0; i < runden; ++i) {
    const t0 = performance.now();
    const l = AufgabenLeser(bytes, "lang.tmtest");
    zeiten.push(performance.now() - t0);
    l.delete();
    // for comparison: the whole file in one call, as the page read it before
    const t1 = performance.now();
    new (Modell().Aufgabe)(bytes, "lang.tmtest").delete();
    ganz.push(performance.now() - t1);
  }
  return { zeiten, ganz };
}, runden);
// The first load on a fresh page.
const frisch = { pause: [], bild: [], dauer: [], lang: [] };
for (let i = 0; i < runden; ++i) {
  const f = await b.Seite();
  await Beispiel(f, "palindrom");
  await Klick(f, "Testen1");
  const r = await Laden(f);
  frisch.pause.push(r.pause);
  frisch.bild.push(r.bild);
  frisch.dauer.push(r.dauer);
  frisch.lang.push(r.lang.join(", ") || "keine");
  await f.close();
}
await b.Beenden();
rmSync(ordner, { recursive: true, force: true });

console.log(`Testdatei mit 100.000 Faellen, ${(text.length / 1e6).toFixed(1)} MB:`);
zeile("  laengste Pause des Takts (alle 10 ms)", pause);
zeile("  laengster Abstand zweier Bilder (requestAnimationFrame)", bild);
zeile("  bis zur geladenen Tabelle", dauer);
zeile("  vom letzten Fortschritt bis zur Tabelle (Ende des Lesens, erste Zeilen)", letzte);
zeile("  new AufgabenLeser (die Bytes kopieren die ersten Aufrufe von Weiter)", kopie.zeiten);
zeile("  zum Vergleich: die ganze Datei in einem Aufruf (new Aufgabe)", kopie.ganz);
console.log("Erstes Laden auf einer frischen Seite:");
zeile("  laengste Pause des Takts (alle 10 ms)", frisch.pause);
zeile("  laengster Abstand zweier Bilder (requestAnimationFrame)", frisch.bild);
zeile("  bis zur geladenen Tabelle", frisch.dauer);
frisch.lang.forEach((l, i) => console.log(`  Pausen ueber 25 ms, Seite ${i + 1}: ${l}`));
