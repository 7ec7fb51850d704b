// The page on a touch screen: every button and field large enough for a finger, a tapped
// button not left highlighted, and no text field that capitalises what a pupil types.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { TBrowser, Leeren, Wert } from "./browser.mjs";

let b;
before(async () => (b = await TBrowser.Starten()));
after(async () => {
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
});

test("Tablet: Knoepfe und Felder mindestens 44 px, ein angetippter Knopf bleibt nicht hervorgehoben", async () => {
  const s = await b.browser.newPage();
  b.Beobachten(s);
  await s.emulate({ viewport: { width: 1024, height: 768, hasTouch: true, isMobile: true }, userAgent: "" });
  await Leeren(s, b.adresse);
  await s.goto(b.adresse);
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  await s.tap("#Button_Tafel");
  const klein = await s.$$eval("button, input", (l) =>
    l
      .filter((e) => e.checkVisibility() && e.type !== "file")
      .map((e) => [e.id || e.textContent, Math.round(e.getBoundingClientRect().height)])
      .filter(([, h]) => h < 44),
  );
  assert.deepEqual(klein, []);
  assert.deepEqual(
    await s.$$eval("input:not([type=file])", (l) =>
      l.filter((e) => e.getAttribute("autocapitalize") !== "off").map((e) => e.id),
    ),
    [],
  );
  await s.tap("#Button_Exit");
  const farbe = () => s.$eval("#Button_Stopp", (k) => getComputedStyle(k).backgroundImage);
  const vorher = await farbe();
  await s.tap("#Button_Stopp");
  assert.equal(await farbe(), vorher, "no hover style left after the tap");
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await s.close();
});
