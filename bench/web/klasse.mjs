// The page's view "Klasse pruefen" in the headless browser: the palindrome machine as the
// reference, every word over a and b up to length 10 (2,047 words, limit 10,000 steps), 30
// submissions (28 right, one wrong on the words that begin with b, one that never halts),
// from the click on "Pruefen" to the summary table; meanwhile a timer in the page every
// 10 ms notes the longest gap between two of its turns (the page answering throughout).
// Prints the median of three runs.
//
//   node bench/web/klasse.mjs      (after scripts/web.sh)

import { mkdtempSync, rmSync, writeFileSync, copyFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, BEISPIELE, Klick, Datei } from "../../tests/web-seite/browser.mjs";

const ordner = mkdtempSync(join(tmpdir(), "zellomat-klasse-"));
const maschine = (name, befehle) => {
  const zeilen = ["0", "0", "10", "", " ", "", "0"];
  for (const [z, l, s, r, f] of befehle) zeilen.push(String(z), String(f), l, s, r, "0");
  writeFileSync(join(ordner, name), Buffer.from(zeilen.map((z) => z + "\r\n").join(""), "latin1"));
  return join(ordner, name);
};
const muster = join(BEISPIELE, "palindrom.tm");
const abgaben = [];
for (let i = 0; i < 28; ++i) {
  abgaben.push(join(ordner, `schueler-${i}.tm`));
  copyFileSync(muster, abgaben.at(-1));
}
abgaben.push(maschine("falsch.tm", [[0, "a", "a", "S", 6], [0, "b", "b", "S", 7], [0, " ", " ", "S", 6]]));
abgaben.push(maschine("endlos.tm", [[0, "a", "a", "R", 0], [0, "b", "b", "R", 0], [0, " ", " ", "R", 0]]));

const b = await TBrowser.Starten({ eigenerProzess: true });
const zeiten = [], luecken = [];
try {
  for (let runde = 0; runde < 3; ++runde) {
    const s = await b.Seite();
    await Klick(s, "KlassePruefen1");
    await Datei(s, "OpenDialog_KTest", muster);
    await (await s.$("#OpenDialog_KAbgaben")).uploadFile(...abgaben);
    await s.waitForFunction(() => document.getElementById("Label_KAbgaben").textContent === "30 Abgaben");
    await s.$eval("#Edit_KAlphabet", (f) => (f.value = "ab"));
    await s.$eval("#Edit_KBis", (f) => (f.value = "10"));
    await s.$eval("#Edit_KJa", (f) => (f.value = "6"));
    await s.$eval("#Edit_KNein", (f) => (f.value = "7"));
    await s.evaluate(() => {
      window.luecke = 0;
      let zuletzt = performance.now();
      window.uhr = setInterval(() => {
        const jetzt = performance.now();
        window.luecke = Math.max(window.luecke, jetzt - zuletzt);
        zuletzt = jetzt;
      }, 10);
      window.beginn = performance.now();
    });
    await Klick(s, "Button_KPruefen");
    await s.waitForFunction(() => !document.body.dataset.klasse && document.querySelectorAll("#Tabelle_Klasse tbody tr").length === 30, { timeout: 120000 });
    const [zeit, luecke, stand] = await s.evaluate(() => [performance.now() - window.beginn, window.luecke,
      document.getElementById("Label_KStand").textContent]);
    if (!stand.includes("28 von 30")) throw new Error("unerwartet: " + stand);
    zeiten.push(zeit);
    luecken.push(luecke);
    await s.close();
  }
} finally {
  await b.Beenden();
  rmSync(ordner, { recursive: true, force: true });
}
const median = (l) => [...l].sort((x, y) => x - y)[1];
console.log(`Klasse pruefen, 30 Abgaben x 2047 Woerter: ${median(zeiten).toFixed(0)} ms ` +
  `(Lauf: ${zeiten.map((z) => z.toFixed(0)).join(", ")}), laengste Pause der Seite ${median(luecken).toFixed(0)} ms`);
