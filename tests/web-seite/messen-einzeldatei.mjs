// The single file's figures (no test: figures, printed): its size (bytes and gzip) and how soon
// it is ready opened from a disk (file://), from the start of the navigation to the model
// loaded and the window shown: the first opening in a fresh browser context, and again by
// reloading it; beside it the page of many files over http in a fresh context, in the same run.
// node tests/web-seite/messen-einzeldatei.mjs

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { TBrowser, SEITE } from "./browser.mjs";

const DATEI = process.env.ZELLOMAT_EINZELDATEI ?? join(SEITE, "..", "zellomat.html");
const b = await TBrowser.Starten({ eigenerProzess: true });
const runden = 5;
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const Bereit = async (s) => {
  await s.waitForSelector('#Form1[data-bereit="ja"]', { timeout: 20000 });
  return s.evaluate(() => performance.getEntriesByName("zellomat-bereit")[0].startTime);
};

const kalt = [];
const warm = [];
const seite = [];
for (let i = 0; i < runden; ++i) {
  const kontext = await b.browser.createBrowserContext();
  const s = await kontext.newPage();
  await s.goto("file://" + DATEI);
  kalt.push(await Bereit(s));
  await s.reload();
  warm.push(await Bereit(s));
  await kontext.close();
  const k2 = await b.browser.createBrowserContext();
  const s2 = await k2.newPage();
  await s2.goto(b.adresse);
  seite.push(await Bereit(s2));
  await k2.close();
}
await b.Beenden();

const text = readFileSync(DATEI);
const Zeile = (was, l) =>
  console.log(`${was.padEnd(44)} bester ${Math.min(...l).toFixed(0)} ms, Median ${median(l).toFixed(0)} ms`);
console.log(`Einzeldatei ${DATEI}`);
console.log(`Groesse: ${text.length} Bytes, gzip ${gzipSync(text, { level: 9 }).length} Bytes`);
Zeile("bereit vom Datentraeger, kalt (neuer Kontext)", kalt);
Zeile("bereit vom Datentraeger, warm (neu geladen)", warm);
Zeile("zum Vergleich: die Seite ueber http, kalt", seite);
