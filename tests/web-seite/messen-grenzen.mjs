// The page's figures for large input, measured in the headless browser (no test: figures,
// printed): the test window running 100,000 cases (the longest task while it runs, how soon
// "Stopp" ends the run), the Schnelllauf of a machine with 100,000 instructions with the
// table editor closed and open, and how long a link past the limit takes to be refused.
// node tests/web-seite/messen-grenzen.mjs

import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateRawSync } from "node:zlib";
import { TBrowser, Beispiel, Klick, Datei, MeldungLesen, LaufEnde } from "./browser.mjs";

const ordner = mkdtempSync(join(tmpdir(), "zellomat-messen-"));
const b = await TBrowser.Starten({ eigenerProzess: true });
const s = await b.Seite();
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];

// The longest task of the page from now on (PerformanceObserver "longtask": tasks over 50 ms).
const Beobachten = () =>
  s.evaluate(() => {
    window.__laengste = 0;
    window.__beobachter?.disconnect();
    window.__beobachter = new PerformanceObserver((l) => {
      for (const e of l.getEntries()) window.__laengste = Math.max(window.__laengste, e.duration);
    });
    window.__beobachter.observe({ entryTypes: ["longtask"] });
  });
const Laengste = () => s.evaluate(() => window.__laengste);
const Warten = (ms) => new Promise((f) => setTimeout(f, ms));

// ---- the test window with 100,000 long cases (about 180,000 steps each)
await Beispiel(s, "palindrom");
await Klick(s, "Testen1");
const wort = "ab".repeat(150) + "ba".repeat(150);
const lang = join(ordner, "lang.tmtest");
writeFileSync(lang, "Ja: 6\nNein: 7\n" + `Fall "${wort}" -> ja\n`.repeat(100000));
await Beobachten();
await Datei(s, "OpenDialog_Test", lang);
await s.waitForFunction(
  () => document.getElementById("Label_TErgebnis").textContent === "100000 Faelle, noch nicht geprueft",
  { timeout: 60000 },
);
const laden = await Laengste();
const stopp = [];
let laufen = 0;
for (let i = 0; i < 5; ++i) {
  await Beobachten();
  await Klick(s, "Button_TPruefen");
  await Warten(2000);
  laufen = Math.max(laufen, await Laengste());
  await s.evaluate(() => {
    window.__stopp = null;
    addEventListener("click", (e) => (window.__stopp = performance.now() - e.timeStamp), { once: true });
  });
  await Klick(s, "Button_TStopp");
  stopp.push(await s.evaluate(() => window.__stopp));
}

// ---- Schnelllauf with 100,000 instructions: a binary counter in Z0 and Z1, and 390 further
// states with 256 instructions each that the run never reaches
const zeilen = ["0", "0", "0", "", " ", "", "0"];
const befehl = (z, c, n, r, f) => zeilen.push(String(z), String(f), c, n, r, "0");
for (const [z, c, n, r, f] of [
  [0, "0", "0", "R", 0],
  [0, "1", "1", "R", 0],
  [0, " ", " ", "L", 1],
  [1, "1", "0", "L", 1],
  [1, "0", "1", "R", 0],
  [1, " ", "1", "R", 0],
])
  befehl(z, c, n, r, f);
// ZELLOMAT_BEFEHLE=6 measures the counter alone, for comparison.
const befehle = Number(process.env.ZELLOMAT_BEFEHLE ?? 100000);
let anzahl = 6;
for (let z = 2; anzahl < befehle; ++z)
  for (let c = 33; c < 256 && anzahl < befehle; ++c, ++anzahl)
    befehl(z, String.fromCharCode(c), String.fromCharCode(c), "R", z);
const gross = join(ordner, "gross.tm");
writeFileSync(gross, Buffer.from(zeilen.map((z) => z + "\r\n").join(""), "latin1"));
await Klick(s, "Button_TExit");
await Datei(s, "OpenDialog1", gross);
await s.waitForFunction(
  (n) => document.getElementById("Label_Anzahl").textContent === String(n),
  { timeout: 60000 },
  befehle,
);
async function Schnelllauf() {
  const werte = [];
  for (let i = 0; i < 3; ++i) {
    const vorher = Number(await s.$eval("#Edit_Schritte", (e) => e.value));
    const t0 = await s.evaluate(() => performance.now());
    // by the elements themselves: the table editor may lie over the main window's buttons
    await s.$eval("#Button_Schnelllauf", (k) => k.click());
    await Warten(3000);
    await s.$eval("#Button_Stopp", (k) => k.click());
    await LaufEnde(s);
    const t1 = await s.evaluate(() => performance.now());
    werte.push((Number(await s.$eval("#Edit_Schritte", (e) => e.value)) - vorher) / ((t1 - t0) / 1000));
  }
  return werte;
}
const ohne = await Schnelllauf();
await Klick(s, "Button_Tafel");
const mit = await Schnelllauf();
await Klick(s, "BitBtn_exit").catch(() => {});

// ---- a link past the limit
const code = deflateRawSync(Buffer.alloc(268435457, 32), { level: 9 }).toString("base64url");
const l = await b.browser.newPage();
const t0 = Date.now();
await l.goto(b.adresse + "#tm=" + code);
await MeldungLesen(l);
const link = Date.now() - t0;
await b.Beenden();
rmSync(ordner, { recursive: true, force: true });

const mio = (l) =>
  `${(median(l) / 1e6).toFixed(1)} Mio. Schritte/s (Median; ${l.map((x) => (x / 1e6).toFixed(1)).join(", ")})`;
console.log(`Testfenster, 100.000 Faelle laden: laengste Aufgabe ${laden.toFixed(0)} ms (0: keine ueber 50 ms)`);
console.log(`Testfenster, 100.000 Faelle pruefen: laengste Aufgabe ${laufen.toFixed(0)} ms (0: keine ueber 50 ms)`);
console.log(
  `Testfenster, Stopp: hoechstens ${Math.max(...stopp).toFixed(1)} ms, Median ${median(stopp).toFixed(1)} ms`,
);
console.log(`Schnelllauf, ${befehle} Befehle: ${mio(ohne)}`);
console.log(`Schnelllauf, ${befehle} Befehle, Tafel-Editor offen: ${mio(mit)}`);
console.log(`Link von ${(code.length / 1024).toFixed(0)} KiB, der 256 MiB ergaebe: abgelehnt nach ${link} ms`);
