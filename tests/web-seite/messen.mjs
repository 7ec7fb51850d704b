// The page's figures, measured in the headless browser (no test: figures, printed):
// how soon the page is ready, the busy beaver 5 by "Schnelllauf" to its halt, how soon
// "Stopp" ends a Schnelllauf and a Lauf at delay 0, and the page's size.
// node tests/web-seite/messen.mjs

import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { TBrowser, SEITE, Beispiel, Tippen, Klick, Befehle, Wert, LaufEnde } from "./browser.mjs";

const b = await TBrowser.Starten({ eigenerProzess: true });
const runden = 5;
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];

// page ready: from the start of the navigation to the model loaded and the window shown; the
// first visit in a fresh browser profile, and again under the service worker (from its cache)
const bereit = [];
const wieder = [];
const Bereit = (s) => s.evaluate(() => performance.getEntriesByName("zellomat-bereit")[0].startTime);
for (let i = 0; i < runden; ++i) {
  const kontext = await b.browser.createBrowserContext();
  const s = await kontext.newPage();
  await s.goto(b.adresse);
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  bereit.push(await Bereit(s));
  await s.evaluate(() => navigator.serviceWorker.ready);
  await s.reload();
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  wieder.push(await Bereit(s));
  await kontext.close();
}

// busy beaver 5 by Schnelllauf
const s = await b.Seite();
await Beispiel(s, "fleissiger-biber-5");
const biber = [];
for (let i = 0; i < 3; ++i) {
  if (i > 0) {
    await Klick(s, "Button_Reset");
    await Klick(s, "Button_Bd_zurueck");
  }
  const t0 = await s.evaluate(() => performance.now());
  await Klick(s, "Button_Schnelllauf");
  await LaufEnde(s, 60000);
  biber.push((await s.evaluate(() => performance.now())) - t0);
  if ((await Wert(s, "Edit_Schritte")) !== "47176870") throw new Error("Biber: " + (await Wert(s, "Edit_Schritte")));
}

// Stopp: from the click's event to the run ended, measured by a listener after the button's
async function Stopp(knopf) {
  const zeiten = [];
  for (let i = 0; i < 10; ++i) {
    await Klick(s, knopf);
    await new Promise((f) => setTimeout(f, 300));
    await s.evaluate(() => {
      window.__stopp = null;
      addEventListener(
        "click",
        (e) => {
          if (!document.body.dataset.lauf) window.__stopp = performance.now() - e.timeStamp;
        },
        { once: true },
      );
    });
    await Klick(s, "Button_Stopp");
    zeiten.push(await s.evaluate(() => window.__stopp));
  }
  return zeiten;
}
await Klick(s, "Neu1");
await Befehle(s, "Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1", "Z1 0 : 1 R Z0", "Z1 _ : 1 R Z0");
await Klick(s, "Button_Exit");
await Tippen(s, "Edit_Warten", "0");
await s.keyboard.press("Tab");
const stoppSchnell = await Stopp("Button_Schnelllauf");
const stoppLauf = await Stopp("Button_Lauf");
await b.Beenden();

let gesamt = 0,
  gepackt = 0,
  dateien = 0;
const sammeln = (o) => {
  for (const d of readdirSync(o)) {
    const p = join(o, d);
    if (statSync(p).isDirectory()) sammeln(p);
    else {
      ++dateien;
      const x = readFileSync(p);
      gesamt += x.length;
      gepackt += gzipSync(x).length;
    }
  }
};
sammeln(SEITE);
const ms = (l) => `${median(l).toFixed(0)} ms (Median; ${l.map((x) => x.toFixed(0)).join(", ")})`;
console.log(`Seite bereit, erster Besuch: ${ms(bereit)}`);
console.log(`Seite bereit, wieder (Service Worker): ${ms(wieder)}`);
console.log(`Fleissiger Biber 5, Schnelllauf: ${ms(biber)}`);
console.log(
  `Stopp im Schnelllauf:        hoechstens ${Math.max(...stoppSchnell).toFixed(1)} ms, Median ${median(stoppSchnell).toFixed(1)} ms`,
);
console.log(
  `Stopp im Lauf (Verz. 0):     hoechstens ${Math.max(...stoppLauf).toFixed(1)} ms, Median ${median(stoppLauf).toFixed(1)} ms`,
);
console.log(
  `Seite: ${dateien} Dateien, ${(gesamt / 1024).toFixed(0)} KiB, mit gzip ${(gepackt / 1024).toFixed(0)} KiB`,
);
