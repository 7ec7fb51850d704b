// The tape over time's figures in the headless browser (no test: figures, printed): opening the
// window after the busy beaver 5 ran to its end with the window closed (the sample made from the
// history in pieces: the longest pause of the page, and the time until the picture is drawn), the drawing of one refresh while Schnelllauf goes on with the window
// open, and the busy beaver 5 by Schnelllauf with the window closed and open. Best and median
// of 5, each in a fresh page.
// node tests/web-seite/messen-bandverlauf.mjs

import { TBrowser, Beispiel, LaufEnde } from "./browser.mjs";

const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (name, l, einheit = "ms") =>
  console.log(`${name}: best ${Math.min(...l).toFixed(1)} ${einheit}, median ${median(l).toFixed(1)} ${einheit}`);

const b = await TBrowser.Starten({ eigenerProzess: true });

// The whole run by Schnelllauf, from the click to its end (ms), with the window open or closed.
async function Lauf(s) {
  return s.evaluate(async () => {
    const t0 = performance.now();
    document.getElementById("Button_Schnelllauf").click();
    while (document.body.dataset.lauf) await new Promise((f) => setTimeout(f, 1));
    return performance.now() - t0;
  });
}

const oeffnen = [],
  bisBild = [],
  zeichnen = [],
  laufZu = [],
  laufOffen = [];
for (let i = 0; i < 5; ++i) {
  const s = await b.Seite("", { breite: 1366, hoehe: 768 });
  await Beispiel(s, "fleissiger-biber-5");
  laufZu.push(await Lauf(s));
  // Opening: the click shows the progress, the sample is made from the history in pieces from
  // the event loop; the longest time the page did not answer (the click itself, or the gap
  // between two turns of a timer that asks all the time) until the picture is drawn.
  const o = await s.evaluate(async () => {
    const t0 = performance.now();
    document.getElementById("Bandverlauf1").click();
    let letzte = performance.now();
    let laengste = letzte - t0;
    const fertig = () => document.getElementById("Label_Massstab").textContent.includes("von 47.176.870)");
    while (!fertig()) {
      await new Promise((f) => setTimeout(f, 0));
      const jetzt = performance.now();
      laengste = Math.max(laengste, jetzt - letzte);
      letzte = jetzt;
      if (jetzt - t0 > 60000) throw new Error("nicht gezeichnet");
    }
    return { laengste, gesamt: performance.now() - t0 };
  });
  oeffnen.push(o.laengste);
  bisBild.push(o.gesamt);
  await s.close();

  // Open during the run: the run's own time, and the drawing of single refreshes along it.
  const t = await b.Seite("", { breite: 1366, hoehe: 768 });
  await Beispiel(t, "fleissiger-biber-5");
  await t.click("#Bandverlauf1");
  laufOffen.push(await Lauf(t));
  await t.close();
  const u = await b.Seite("", { breite: 1366, hoehe: 768 });
  await Beispiel(u, "fleissiger-biber-5");
  await u.click("#Bandverlauf1");
  const dauern = await u.evaluate(async () => {
    const m = await import("./js/bandverlauf.js");
    const d = [];
    document.getElementById("Button_Schnelllauf").click();
    while (document.body.dataset.lauf) {
      await new Promise((f) => setTimeout(f, 50));
      const t0 = performance.now();
      m.Zeichnen();
      d.push(performance.now() - t0);
    }
    return d;
  });
  zeichnen.push(median(dauern));
  await LaufEnde(u, 60000);
  await u.close();
}
zeile("Oeffnen nach dem Lauf des Bibers 5 (Fenster zu): laengste Pause", oeffnen);
zeile("  bis das Bild gezeichnet ist", bisBild);
zeile("Zeichnen je Auffrischung im Schnelllauf (Median je Lauf)", zeichnen);
zeile("Schnelllauf Biber 5, Fenster zu", laufZu);
zeile("Schnelllauf Biber 5, Fenster offen", laufOffen);
await b.Beenden();
