// The test window's reason line: the whole reason of the selected case under the table (the
// cells cut a long one off), reached by a click, the keyboard and a finger, and announced.

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { DateiBrowser, BEISPIELE, Beispiel, Wert, Klick, Datei } from "./browser.mjs";

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-testgrund-"));
// The palindrome machine: a passed case, a wrong state and a long wrong tape.
const kLang = "ab".repeat(30) + "ba".repeat(30);
const kErwartet = "x".repeat(80);
const testdatei = join(ordner, "gruende.tmtest");
writeFileSync(
  testdatei,
  `Titel: Gruende\nJa: 6\nNein: 7\nGrenze: 100000\n\nFall "abba" -> ja\nFall "ab" -> ja\nFall "${kLang}" -> Band "${kErwartet}"\n`,
);

DateiBrowser(
  (x) => (b = x),
  () => rmSync(ordner, { recursive: true, force: true }),
);

const Grund = (s) => Wert(s, "Label_TGrund");
const Fokus = (s) => s.evaluate(() => document.activeElement?.dataset?.fall ?? document.activeElement?.id);

async function Geprueft(s) {
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  await Datei(s, "OpenDialog_Test", testdatei);
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 3);
}

async function Pruefen(s) {
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => /^1 von 3 bestanden/.test(document.getElementById("Label_TErgebnis").textContent));
}

test("Grund des Falls: Klick und Pfeiltasten zeigen ihn ganz unter der Tabelle, angesagt", async () => {
  const s = await b.Seite();
  await Geprueft(s);
  const zeilen = await s.$$("#Tabelle_Faelle tbody tr");
  // a case not yet run has no reason; the line says so once the run has decided it
  await zeilen[1].click();
  assert.equal(await Grund(s), "");
  await Pruefen(s);
  assert.match(await Grund(s), /^Fall 2: nein: Falscher Zustand: erwartet ja, haelt aber in Z7 \(.+\)$/);
  assert.equal(await s.$eval("#Label_TGrund", (e) => e.getAttribute("aria-live")), "polite");
  assert.equal(
    await s.$$eval("#Tabelle_Faelle tr[aria-current=true]", (l) => l.map((r) => r.dataset.fall).join()),
    "1",
  );

  // the keyboard goes on from the row clicked
  await s.click("#Tabelle_Faelle tr[aria-current=true] td:nth-child(5)");
  await s.keyboard.press("ArrowUp");
  assert.equal(await Grund(s), "Fall 1: ja");
  assert.equal(await Fokus(s), "0");
  await s.keyboard.press("ArrowUp"); // the first row stays
  assert.equal(await Fokus(s), "0");
  await s.keyboard.press("End");
  assert.equal(await Fokus(s), "2");
  // the whole reason, with both tapes, though the row's cells cut them off
  const lang = await Grund(s);
  assert.ok(lang.startsWith(`Fall 3: nein: Falsches Band: erwartet "${kErwartet}", steht "`), lang);
  const zelle = await s.$eval("#Tabelle_Faelle tr[aria-current=true]", (r) => [
    r.cells[2].scrollWidth > r.cells[2].clientWidth,
    r.cells[5].textContent,
  ]);
  assert.deepEqual(zelle, [true, "nein: falsches Band"]);
  const lage = await s.evaluate(() => {
    const r = document.querySelector(".tabelle-rahmen").getBoundingClientRect();
    const g = document.getElementById("Label_TGrund").getBoundingClientRect();
    return {
      unter: g.top >= r.bottom - 1,
      breit: g.right <= document.getElementById("Form6").getBoundingClientRect().right,
    };
  });
  assert.deepEqual(lage, { unter: true, breit: true }, "under the table, wrapped within the window");
  await s.keyboard.press("Home");
  assert.equal(await Grund(s), "Fall 1: ja");
  await s.keyboard.press("ArrowDown");
  assert.match(await Grund(s), /^Fall 2: nein: Falscher Zustand/);
  // Pruefen again keeps the selection: open while its case runs, then its reason again
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => /^1 von 3 bestanden/.test(document.getElementById("Label_TErgebnis").textContent));
  assert.match(await Grund(s), /^Fall 2: nein: Falscher Zustand/);
  // Return still puts the selected case on the tape
  await s.focus("#Tabelle_Faelle tr[aria-current=true]");
  await s.keyboard.press("Enter");
  assert.equal(await Wert(s, "Edit_Zeichen"), "a");
  assert.equal((await Wert(s, "SText_RWort")).trim(), "b");
  // another test file has no case selected
  await Datei(s, "OpenDialog_Test", join(BEISPIELE, "palindrom.tmtest"));
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 9);
  assert.equal(await Grund(s), "");
  assert.equal(await s.$$eval("#Tabelle_Faelle tr[aria-current]", (l) => l.length), 0);
  await s.close();
});

test("Grund des Falls auf dem Tablet: ein Tipp auf die Zeile zeigt ihn", async () => {
  const s = await b.Seite("", { breite: 1024, hoehe: 768, beruehrung: true });
  await Geprueft(s);
  await Pruefen(s);
  await s.tap("#Tabelle_Faelle tbody tr:nth-child(3) td:nth-child(2)");
  assert.match(await Grund(s), /^Fall 3: nein: Falsches Band/);
  await s.tap("#Tabelle_Faelle tbody tr:nth-child(1) td:nth-child(4)");
  assert.equal(await Grund(s), "Fall 1: ja");
  await s.close();
});

test("Grund des Falls in einer langen Tabelle: die Pfeiltasten folgen ueber die gezeigten Zeilen hinaus", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  const lang = join(ordner, "lang.tmtest");
  writeFileSync(
    lang,
    "Ja: 6\nNein: 7\n" + Array.from({ length: 2000 }, (_, i) => `Fall "${i % 2 ? "ab" : "a"}" -> ja\n`).join(""),
  );
  await Datei(s, "OpenDialog_Test", lang);
  await s.waitForFunction(() => document.getElementById("Label_TErgebnis").textContent.startsWith("2000 Faelle"));
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() =>
    /^1000 von 2000 bestanden/.test(document.getElementById("Label_TErgebnis").textContent),
  );
  assert.ok((await s.$$("#Tabelle_Faelle tbody tr")).length < 2000, "only the rows around the visible part");
  await s.click("#Tabelle_Faelle tbody tr:first-child td:nth-child(2)");
  await s.keyboard.press("End");
  assert.equal(await Fokus(s), "1999");
  assert.match(await Grund(s), /^Fall 2000: nein: Falscher Zustand: erwartet ja, haelt aber in Z7/);
  // the rows made anew while the table scrolls keep the focus on the selected one
  for (let i = 0; i < 3; ++i) await s.keyboard.press("ArrowUp");
  assert.equal(await Fokus(s), "1996");
  assert.equal(await Grund(s), "Fall 1997: ja");
  await s.keyboard.press("Home");
  await s.waitForFunction(() => document.activeElement?.dataset?.fall === "0");
  assert.equal(await Grund(s), "Fall 1: ja");
  await s.close();
});
