// The page's figures, measured in the headless browser (no test: figures, printed):
// how soon the page is ready, the busy beaver 5 by "Schnelllauf" to its halt, how soon
// "Stopp" ends a Schnelllauf and a Lauf at delay 0, the task collection's chooser and a task
// loaded from it, the configurations window opened after the busy beaver, and the page's size.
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

// the configurations window opened after the busy beaver's run: from the click to the next
// frame with the first and last 1,000 configurations shown
const konfigurationen = [];
for (let i = 0; i < 3; ++i) {
  konfigurationen.push(
    await s.evaluate(
      () =>
        new Promise((fertig) => {
          document.getElementById("Form9").close();
          const t0 = performance.now();
          document.getElementById("Konfigurationen1").click();
          requestAnimationFrame(() => fertig(performance.now() - t0));
        }),
    ),
  );
  if (!(await Wert(s, "Label_KAnzahl")).startsWith("47.176.871 Konfigurationen"))
    throw new Error("Konfigurationen: " + (await Wert(s, "Label_KAnzahl")));
}
await s.evaluate(() => document.getElementById("Form9").close());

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

// the task collection: the chooser's first opening (the collection fetched and read) and a
// task chosen from it, each in a fresh page, from the click to the window shown
const auswahl = [];
const aufgabe = [];
for (let i = 0; i < runden; ++i) {
  const a = await b.Seite();
  const t0 = await a.evaluate(() => performance.now());
  await Klick(a, "Aufgaben1");
  await a.waitForFunction(() => performance.getEntriesByName("zellomat-aufgaben-offen").length > 0);
  auswahl.push((await a.evaluate(() => performance.getEntriesByName("zellomat-aufgaben-offen")[0].startTime)) - t0);
  await Klick(a, "Aufgabe_anbn");
  const t1 = await a.evaluate(() => performance.now());
  await Klick(a, "Button_AWaehlen");
  await a.waitForFunction(() => performance.getEntriesByName("zellomat-aufgabe-geladen").length > 0);
  aufgabe.push((await a.evaluate(() => performance.getEntriesByName("zellomat-aufgabe-geladen")[0].startTime)) - t1);
  await a.close();
}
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
console.log(`Konfigurationen nach dem Biber oeffnen: ${ms(konfigurationen)}`);
console.log(
  `Stopp im Schnelllauf:        hoechstens ${Math.max(...stoppSchnell).toFixed(1)} ms, Median ${median(stoppSchnell).toFixed(1)} ms`,
);
console.log(
  `Stopp im Lauf (Verz. 0):     hoechstens ${Math.max(...stoppLauf).toFixed(1)} ms, Median ${median(stoppLauf).toFixed(1)} ms`,
);
console.log(`Aufgaben: Auswahl zum ersten Mal offen ${ms(auswahl)}; Aufgabe geladen ${ms(aufgabe)}`);
const sammlung = readFileSync(join(SEITE, "aufgaben", "sammlung.json"));
console.log(
  `Aufgabensammlung (erst beim Oeffnen geladen): ${(sammlung.length / 1024).toFixed(0)} KiB, mit gzip ${(gzipSync(sammlung).length / 1024).toFixed(1)} KiB`,
);
console.log(
  `Seite: ${dateien} Dateien, ${(gesamt / 1024).toFixed(0)} KiB, mit gzip ${(gepackt / 1024).toFixed(0)} KiB`,
);
