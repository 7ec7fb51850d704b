// The page's figures with large machines, measured in the headless browser (no test:
// figures, printed, best and median of 5): the cost of keeping the machine in the browser
// per change on a table of 1,000 instructions; the diagram of 1,000 and 10,000 instructions
// (time to the picture, and the longest time the page did not answer meanwhile); the tape
// editor opened on a tape of 200 million cells.
// node tests/web-seite/messen-gross.mjs

import { TBrowser, Klick } from "./browser.mjs";

const b = await TBrowser.Starten({ eigenerProzess: true });
const runden = 5;
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (was, l, einheit = "ms") =>
  console.log(
    `${was}: bester ${Math.min(...l).toFixed(2)} ${einheit}, Median ${median(l).toFixed(2)} ${einheit} (${l.map((x) => x.toFixed(2)).join(", ")})`,
  );

const s = await b.Seite();
async function Tafel(n) {
  await s.evaluate(async (n) => {
    const h = await import("./js/haupt.js");
    const M = h.Maschine();
    M.Neu();
    for (let i = 0; i < n; ++i) M.BefehlEinfuegen(`Z${i >> 1} ${"_a"[i & 1]} : a R Z${(i * 7 + 3) % (n >> 1)}`);
    h.Anzeigen();
  }, n);
}

// keeping the machine: one change by hand, then what the page does after it to keep it
await Tafel(1000);
const sichern = await s.evaluate(async (runden) => {
  const h = await import("./js/haupt.js");
  const w = await import("./js/bewahren.js");
  const M = h.Maschine();
  const zeiten = [];
  for (let i = 0; i < runden; ++i) {
    M.BefehlEinfuegen(`Z${9000 + i} b : b R Z0`);
    const t0 = performance.now();
    if (!w.Sichern()) throw new Error("nicht gesichert");
    zeiten.push(performance.now() - t0);
  }
  return { zeiten, bytes: localStorage.getItem(w.kSchluessel).length };
}, runden);
zeile(`Im Browser sichern je Aenderung, 1.000 Befehle (${sichern.bytes} Zeichen)`, sichern.zeiten);

// the diagram: from the click to the picture; meanwhile a timer every 10 ms records the
// longest gap (the page not answering)
for (const n of [1000, 10000]) {
  await Tafel(n);
  const dauer = [];
  const luecke = [];
  for (let i = 0; i < runden; ++i) {
    // one instruction more each time: a new layout
    await s.evaluate(async (i) => {
      const h = await import("./js/haupt.js");
      h.Maschine().BefehlEinfuegen(`Z${9000 + i} b : b R Z0`);
      h.Anzeigen();
    }, i);
    await s.evaluate(() => {
      window.__luecke = 0;
      let zuletzt = performance.now();
      window.__takt = setInterval(() => {
        const jetzt = performance.now();
        window.__luecke = Math.max(window.__luecke, jetzt - zuletzt - 10);
        zuletzt = jetzt;
      }, 10);
      window.__t0 = performance.now();
    });
    await Klick(s, "Diagramm1");
    await s.waitForFunction(() => /^(gelb|Die Tafel hat)/.test(document.getElementById("Label_Meldung").textContent), {
      timeout: 300000,
      polling: 20,
    });
    const r = await s.evaluate(() => {
      clearInterval(window.__takt);
      return { t: performance.now() - window.__t0, l: window.__luecke };
    });
    dauer.push(r.t);
    luecke.push(r.l);
    await s.evaluate(() => document.getElementById("Form5").close());
  }
  const was = await s.$eval("#Label_Meldung", (e) => e.textContent.slice(0, 30));
  zeile(`Diagramm ${n} Befehle bis zum Bild (${was})`, dauer);
  zeile(`Diagramm ${n} Befehle, laengste Zeit ohne Antwort`, luecke);
}

// the tape editor on a tape of 200 million cells: from the click to the next frame shown
await s.evaluate(async () => {
  const h = await import("./js/haupt.js");
  h.Maschine().BandSetzen("ab^c" + "1".repeat(200_000_000));
  h.Anzeigen();
});
const band = [];
for (let i = 0; i < runden; ++i) {
  band.push(
    await s.evaluate(async () => {
      const t0 = performance.now();
      document.getElementById("Button_Band").click();
      await new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
      const t = performance.now() - t0;
      document.getElementById("Form2").close();
      return t;
    }),
  );
}
zeile("Band-Editor oeffnen, 200.000.003 Zellen", band);
await b.Beenden();
