// The time from "Drucken" to the worksheet ready in its preview (every page laid out, the
// diagram in), measured in the headless browser (no test: figures, printed, best and median
// of 5): the example palindrom (18 instructions, the diagram laid out by Graphviz), a machine
// of 300 instructions in 150 states (a large diagram), one of 1,000 instructions (ten pages, the
// note in place of the diagram), the same with the list
// and the grid, and the PDF of the print page made by the browser for the 1,000.
// node tests/web-seite/messen-drucken.mjs

import { TBrowser, Beispiel } from "./browser.mjs";

const b = await TBrowser.Starten({ eigenerProzess: true });
const runden = 5;
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (was, l) =>
  console.log(
    `${was}: bester ${Math.min(...l).toFixed(1)} ms, Median ${median(l).toFixed(1)} ms (${l.map((x) => x.toFixed(1)).join(", ")})`,
  );

const s = await b.Seite();

// Drucken1 clicked with the preview closed; the time until it says it is ready.
const Messen = (tafel) =>
  s.evaluate(
    async (runden, tafel) => {
      const zeiten = [];
      const vorschau = document.getElementById("Vorschau_Arbeitsblatt");
      for (let i = 0; i < runden; ++i) {
        vorschau.close();
        document.getElementById("Auswahl_Tafel").value = tafel;
        const t0 = performance.now();
        document.getElementById("Drucken1").click();
        await new Promise((fertig) => {
          const pruefen = () => (vorschau.dataset.bereit === "ja" ? fertig() : setTimeout(pruefen, 0));
          pruefen();
        });
        // one frame more: the pages drawn
        await new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
        zeiten.push(performance.now() - t0);
      }
      return zeiten;
    },
    runden,
    tafel,
  );

await Beispiel(s, "palindrom");
zeile("Drucken bis zum Blatt, palindrom (18 Befehle)", await Messen("liste"));

// a diagram of 150 states (300 instructions) laid out by the diagram's worker
await s.evaluate(async () => {
  const h = await import("./js/haupt.js");
  const M = h.Maschine();
  M.Neu();
  for (let i = 0; i < 300; ++i) M.BefehlEinfuegen(`Z${i >> 1} ${"_a"[i & 1]} : a R Z${(i * 7 + 3) % 150}`);
  h.Anzeigen();
});
zeile("Drucken bis zum Blatt, 300 Befehle in 150 Zustaenden (Diagramm)", await Messen("liste"));
const knoten = await s.$$eval("#Arbeitsblatt_Inhalt .ab-diagramm svg g.node", (l) => l.length);
if (knoten !== 150) throw new Error(`das Diagramm hat ${knoten} Zustaende, nicht 150`);

await s.evaluate(async () => {
  const h = await import("./js/haupt.js");
  const M = h.Maschine();
  M.Neu();
  for (let i = 0; i < 1000; ++i) M.BefehlEinfuegen(`Z${i >> 1} ${"_a"[i & 1]} : a R Z${(i * 7 + 3) % 500}`);
  h.Anzeigen();
});
zeile("Drucken bis zum Blatt, 1.000 Befehle (10 Seiten)", await Messen("liste"));
zeile("Drucken bis zum Blatt, 1.000 Befehle, Liste und Gitter", await Messen("beides"));

await s.evaluate(() => document.body.classList.add("druckt-arbeitsblatt"));
await s.emulateMediaType("print");
const pdf = [];
for (let i = 0; i < runden; ++i) {
  const t0 = performance.now();
  await s.pdf({ preferCSSPageSize: true });
  pdf.push(performance.now() - t0);
}
zeile("PDF der Druckseite, 1.000 Befehle", pdf);
await b.Beenden();
