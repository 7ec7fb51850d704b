// The page for every pupil: axe-core (from web/seite's lock file, put into the page by the
// test, nothing from the network) finds nothing serious in the main window and in each window
// with something in it, in light and in dark mode; the page has its landmark and heading, and
// the keyboard reaches everything that scrolls.

import { test } from "node:test";
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { DateiBrowser, Beispiel, Klick, Datei } from "./browser.mjs";

const require = createRequire(join(import.meta.dirname, "..", "..", "web", "seite", "package.json"));
const kAxe = readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-zugang-"));
DateiBrowser(
  (x) => (b = x),
  () => rmSync(ordner, { recursive: true, force: true }),
);

/** axe-core's serious and critical findings on the page as it stands, one line each. */
async function Befunde(s) {
  if (!(await s.evaluate(() => "axe" in window))) await s.evaluate(kAxe); // through DevTools: the page's policy stays
  return s.evaluate(async () => {
    const r = await axe.run(document, { resultTypes: ["violations"] });
    return r.violations
      .filter((v) => v.impact === "serious" || v.impact === "critical")
      .flatMap((v) => v.nodes.map((n) => `${v.id}: ${n.target.join(" ")}: ${n.failureSummary.replace(/\s+/g, " ")}`));
  });
}

// Each window with what a pupil has in it: the palindrome machine after a few steps, its
// cases checked (passed and failed rows), the table's checks, the diagram drawn; then the
// windows opened from others (the test window's sheet, a chosen task's panel).
const kFenster = [
  ["Button_Tafel", "Form4", async (s) => Klick(s, "Button_Pruefen")],
  ["Button_Band", "Form2"],
  ["Diagramm1", "Form5", (s) => s.waitForSelector("#View_Diagramm svg", { timeout: 20000 })],
  ["Testen1", "Form6", (s) => Klick(s, "Button_TPruefen")],
  ["Hilfe1", "FormHilfe", (s) => s.waitForSelector("#Text_Hilfe h1")],
  ["Zustandstafel1", "Form8", (s) => s.waitForSelector("#Gitter_Tafel td")],
  ["Konfigurationen1", "Form9"],
  ["Aufgaben1", "Form10", (s) => s.waitForSelector("#Baum_Aufgaben [data-name]", { timeout: 20000 })],
  ["KlassePruefen1", "Form_Klasse"],
  [["Testen1", "Button_TBlatt"], "FormAufgabenblatt", (s) => s.waitForSelector("#Blatt_Inhalt table")],
  [["Aufgaben1", "Aufgabe_palindrom", "Button_AWaehlen"], "Panel_Aufgabe"],
];

test("axe-core: nichts Ernstes im Hauptfenster und in jedem Fenster, hell und dunkel", async () => {
  const datei = join(ordner, "gemischt.tmtest");
  writeFileSync(datei, 'Ja: 6\nNein: 7\nFall "abba" -> ja\nFall "ab" -> ja\n');
  for (const schema of ["light", "dark"]) {
    const s = await b.Seite();
    await s.emulateMediaFeatures([{ name: "prefers-color-scheme", value: schema }]);
    await Beispiel(s, "palindrom");
    for (let i = 0; i < 3; ++i) await Klick(s, "Button_Schritt");
    await Klick(s, "Testen1");
    await Datei(s, "OpenDialog_Test", datei);
    await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 2);
    await s.keyboard.press("Escape");
    await s.waitForSelector("#Form6:not([open])");
    assert.deepEqual(await Befunde(s), [], `${schema}: Hauptfenster`);
    for (const [knoepfe, id, fuellen] of kFenster) {
      for (const knopf of [knoepfe].flat()) {
        await s.waitForSelector("#" + knopf, { visible: true, timeout: 20000 });
        await Klick(s, knopf);
      }
      await s.waitForSelector(`#${id}[open]`);
      await fuellen?.(s);
      if (id === "Form6") await s.waitForFunction(() => document.getElementById("Button_TStopp").disabled);
      assert.deepEqual(await Befunde(s), [], `${schema}: ${id}`);
      // Esc closes the window on top, until none is open
      while (await s.$("dialog.fenster[open]")) {
        const offen = await s.$$eval("dialog.fenster[open]", (l) => l.length);
        await s.keyboard.press("Escape");
        await s.waitForFunction((n) => document.querySelectorAll("dialog.fenster[open]").length < n, {}, offen);
      }
    }
    await s.close();
  }
});

test("Hauptteil, Ueberschrift und die Hilfe: ein <main>, ein <h1>, Tab erreicht, was rollt", async () => {
  const s = await b.Seite();
  const teile = await s.evaluate(() => ({
    main: [...document.querySelectorAll("main")].map((e) => e.id),
    h1: [...document.querySelectorAll("h1")].map((e) => e.id + ": " + e.textContent),
    rollen: document.querySelectorAll("[role=main], [role=heading]").length,
  }));
  assert.deepEqual(teile, { main: ["Form1"], h1: ["Titel: Zellomat V 0.nix  : neu.tm"], rollen: 0 });
  // the heading looks as the title did: the title bar's small text
  const schrift = await s.$eval("#Titel", (h) => [
    getComputedStyle(h).fontSize,
    getComputedStyle(h.parentElement).fontSize,
  ]);
  assert.equal(schrift[0], schrift[1]);
  // the help and its wide examples take the focus from Tab, so the arrow keys scroll them
  await s.keyboard.press("F1");
  await s.waitForSelector("#Text_Hilfe pre");
  const erreicht = new Set();
  for (let i = 0; i < 40; ++i) {
    await s.keyboard.press("Tab");
    erreicht.add(await s.evaluate(() => document.activeElement.id || document.activeElement.tagName));
  }
  assert.ok(erreicht.has("Text_Hilfe") && erreicht.has("PRE"), [...erreicht].join());
  await s.focus("#Text_Hilfe");
  const vorher = await s.$eval("#Text_Hilfe", (h) => h.scrollTop);
  await s.keyboard.press("PageDown");
  await s.waitForFunction((v) => document.getElementById("Text_Hilfe").scrollTop > v, {}, vorher);
  await s.close();
});

test("Die Zustandstafel: axe-core findet im Gitter nichts, auch nichts Leichtes; die Ecke hat einen Namen", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Zustandstafel1");
  await s.waitForSelector("#Gitter_Tafel td");
  await s.evaluate(kAxe);
  const befunde = await s.evaluate(async () => {
    const r = await axe.run("#Gitter_Tafel", { resultTypes: ["violations"] });
    return r.violations.flatMap((v) => v.nodes.map((n) => `${v.id} (${v.impact}): ${n.target.join(" ")}`));
  });
  assert.deepEqual(befunde, []);
  // the corner's name is read out, not shown
  assert.equal(await s.$eval("#Gitter_Tafel thead th", (th) => th.textContent), "Zustand \\ Zeichen");
  const name = await s.$eval("#Gitter_Tafel thead th span", (e) => e.getBoundingClientRect().width);
  assert.ok(name <= 1, `${name} px breit`);
  await s.close();
});
