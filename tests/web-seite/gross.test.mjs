// Large machines never hold the page up: the diagram is laid out in a worker while the buttons
// and closing go on working, a table too large for a readable diagram gets the hint instead,
// and the tape editor opens on a tape of millions of cells with a German message in place of
// the text.

import { test } from "node:test";
import assert from "node:assert/strict";
import { DateiBrowser, Wert, Sichtbar, Klick, Tippen, Band_, LaufEnde } from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

/** A table of n instructions in n/2 states, each state reached from several others (a tangle for the layout). */
async function GrosseTafel(s, n, band = "") {
  await s.evaluate(
    async (n, band) => {
      const h = await import("./js/haupt.js");
      const M = h.Maschine();
      M.Neu();
      for (let i = 0; i < n; ++i) M.BefehlEinfuegen(`Z${i >> 1} ${"_a"[i & 1]} : a R Z${(i * 7 + 3) % (n >> 1)}`);
      if (band) M.BandSetzen(band);
      h.Anzeigen();
    },
    n,
    band,
  );
  assert.equal(await Wert(s, "Label_Anzahl"), String(n));
}

const Layout = (s) => s.$eval("#Form5", (f) => f.dataset.layout ?? "");

test("Diagramm: die Anordnung laeuft im Worker; Schritt, Lauf, Stopp und Schliessen gehen waehrenddessen", async () => {
  const s = await b.Seite();
  await GrosseTafel(s, 2000);
  await Tippen(s, "Edit_Warten", "1");
  await s.keyboard.press("Tab");
  await Klick(s, "Diagramm1");
  assert.equal(await Layout(s), "laeuft");
  // the page answers while Graphviz works: a step, a run with its delay stopped (by the keys:
  // the window lies over the buttons)
  await s.keyboard.press("F10");
  assert.equal(await Wert(s, "Edit_Schritte"), "1");
  await s.keyboard.press("F5");
  await s.waitForFunction(() => Number(document.getElementById("Edit_Schritte").value) >= 2);
  await s.keyboard.down("Shift");
  await s.keyboard.press("F5");
  await s.keyboard.up("Shift");
  await LaufEnde(s);
  assert.equal(await Wert(s, "Label_Grund"), "Durch Stopp unterbrochen");
  assert.equal(await Layout(s), "laeuft", "all this while the layout was made");
  // closing ends the layout at once; opened again, the diagram comes with the current marks
  await s.click("#Form5 .schliessen");
  assert.equal(await Sichtbar(s, "Form5"), false);
  await s.waitForFunction(() => document.getElementById("Form5").dataset.layout === ""); // after the close event
  const schritte = await Wert(s, "Edit_Schritte");
  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 120000 });
  assert.equal(await Layout(s), "");
  assert.match(await Wert(s, "Label_Meldung"), /^gelb: aktueller Zustand/);
  const aktuell = await s.$$eval("#View_Diagramm g.node", (l) =>
    l
      .filter((g) => g.querySelector("ellipse")?.getAttribute("fill") === "#ffd54f")
      .map((g) => g.querySelector("title").textContent),
  );
  assert.deepEqual(aktuell, ["Z" + (await Wert(s, "Edit_Zustand"))], `nach ${schritte} Schritten`);
  await s.close();
});

test("Diagramm: ueber der Grenze ein Hinweis statt einer unlesbaren Anordnung; DOT gibt es weiter", async () => {
  const s = await b.Seite();
  await GrosseTafel(s, 2001);
  await Klick(s, "Diagramm1");
  await s.waitForFunction(() =>
    /^Die Tafel hat 2001 Befehle: zu viele/.test(document.getElementById("Label_Meldung").textContent),
  );
  assert.equal(await Layout(s), "");
  assert.equal(await s.$("#View_Diagramm svg"), null);
  // one instruction fewer: laid out
  await s.evaluate(async () => {
    const h = await import("./js/haupt.js");
    h.Maschine().BefehlEntfernen(0);
    h.Anzeigen();
  });
  await s.waitForFunction(() => document.getElementById("Form5").dataset.layout === "laeuft");
  await s.close();
});

test("Band-Editor: ein Band von 20 Millionen Zellen oeffnet ohne Text, mit Hinweis und dem Fenster um den Kopf", async () => {
  const s = await b.Seite();
  await GrosseTafel(s, 2, "xy^z" + "1".repeat(20_000_000));
  await Klick(s, "Button_Band");
  assert.equal(await Sichtbar(s, "Form2"), true);
  assert.equal(await Wert(s, "Form2_Edit_Eingabe"), "");
  assert.match(
    await Wert(s, "Label_BandHinweise"),
    /^Das Band hat 20\.000\.003 Zellen: zu lang, um es hier als Text zu bearbeiten \(hoechstens 100\.000 Zellen\)/,
  );
  assert.equal((await Wert(s, "Edit_LWort")).trim(), "xy");
  assert.equal(await Wert(s, "Form2_Edit_Zeichen"), "z");
  const rechts = await Wert(s, "Edit_RWort");
  assert.ok(rechts.startsWith("1111") && rechts.endsWith("...") && rechts.length < 5000, rechts.length);
  // closing asks nothing (no text typed); a new tape typed in replaces the long one
  await Tippen(s, "Form2_Edit_Eingabe", "a^b");
  assert.equal(await Wert(s, "Label_BandHinweise"), "");
  await s.keyboard.press("Enter");
  assert.deepEqual(await Band_(s), { links: "a", kopf: "b", rechts: "" });
  await Klick(s, "Form2_BitBtn_kopieren");
  assert.equal(await Wert(s, "Form2_Edit_Eingabe"), "a^b");
  await s.close();
});
