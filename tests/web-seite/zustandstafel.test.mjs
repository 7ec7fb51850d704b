// The state table as a grid in a real browser, driven as a pupil does: the grid of an example
// against its table, a cell typed and taken over or refused, a tap and a second tap, a long
// press that deletes, undo and redo by key and by button, the run's marks, the iPad's room,
// copy and export.

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  DateiBrowser,
  Beispiel,
  Download,
  Wert,
  Sichtbar,
  Klick,
  Befehle,
  Band,
  Band_,
  Tafel,
  Tippen,
  Datei,
  SEITE,
} from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

// The grid as the page shows it: headings and cell texts.
const Gitter = (s) =>
  s.$eval("#Gitter_Tafel table", (t) => ({
    spalten: [...t.tHead.rows[0].cells].slice(1).map((c) => c.textContent),
    zeilen: [...t.tBodies[0].rows].map((r) => r.cells[0].textContent),
    zellen: [...t.tBodies[0].rows].map((r) => [...r.cells].slice(1).map((c) => c.textContent)),
  }));
const Zelle = (s, z, sp) => `#Gitter_Tafel td[data-z="${z}"][data-s="${sp}"]`;
const Klassen = (s, z, sp) => s.$eval(Zelle(s, z, sp), (e) => [...e.classList].sort().join(" "));

test("Zustandstafel: das Gitter eines Beispiels Zelle fuer Zelle wie die Tafel", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Zustandstafel1");
  assert.equal(await Sichtbar(s, "Form8"), true);
  const g = await Gitter(s);
  assert.deepEqual(g.spalten, ["_", "a", "b", "+"]);
  assert.deepEqual(g.zeilen, ["Z0", "Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7", "Z8"]);
  const befehle = (await Tafel(s)).zeilen.map((z) => z.trimEnd());
  let voll = 0;
  for (const zeile of g.zellen) voll += zeile.filter((t) => t).length;
  assert.equal(voll, befehle.length);
  for (const b of befehle) {
    const [, z, c, rechts] = /^Z(\d+) (.) : (.*)$/.exec(b);
    assert.equal(g.zellen[Number(z)][g.spalten.indexOf(c)], rechts, b);
  }
  // Headings stay in view while the grid scrolls.
  assert.equal(await s.$eval("#Gitter_Tafel thead th", (e) => getComputedStyle(e).position), "sticky");
  assert.equal(await s.$eval("#Gitter_Tafel tbody th", (e) => getComputedStyle(e).position), "sticky");
  await s.close();
});

test("Zustandstafel: Tippen, strenge Uebernahme, Ablehnung, Loeschen, Rueckgaengig und Wiederholen", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  await Klick(s, "Zustandstafel1");
  // Z1 row, column a: a tap selects, a second tap edits with the keyboard's helpers off.
  await s.click(Zelle(s, 1, 1));
  await s.click(Zelle(s, 1, 1));
  await s.waitForSelector("#Edit_Zelle");
  assert.equal(await s.$eval("#Edit_Zelle", (e) => e.getAttribute("autocapitalize")), "off");
  assert.equal(await s.$eval("#Edit_Zelle", (e) => e.getAttribute("autocorrect")), "off");
  await s.type("#Edit_Zelle", "a Q Z0");
  await s.keyboard.press("Enter");
  assert.match(await Wert(s, "Form8_Label_Meldung"), /^Wird abgelehnt: Stelle 3: 'Q' ist kein Kopfbefehl/);
  assert.equal(await s.$eval("#Edit_Zelle", (e) => [e.value, e.selectionStart]).then((v) => v.join("|")), "a Q Z0|2");
  await s.$eval("#Edit_Zelle", (e) => (e.value = "a L Z0 *"));
  await s.keyboard.press("Enter");
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trimEnd()),
    ["Z0 a : b R Z1", "Z1 a : a L Z0 *"],
    "das Hauptfenster folgt",
  );
  assert.equal((await Gitter(s)).zellen[1][1], "a L Z0 *");

  // Typing a character into the selected cell starts its editor; Escape leaves it as it was.
  await s.click(Zelle(s, 0, 1));
  await s.keyboard.type("c");
  assert.equal(await Wert(s, "Edit_Zelle"), "c");
  await s.keyboard.press("Escape");
  assert.equal((await Gitter(s)).zellen[0][1], "b R Z1");

  // Ctrl+Z undoes the cell, the button redoes it.
  await s.focus("#Gitter_Tafel");
  await s.keyboard.down("Control");
  await s.keyboard.press("z");
  await s.keyboard.up("Control");
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trimEnd()),
    ["Z0 a : b R Z1"],
  );
  assert.equal(await s.$eval("#Wiederholen1", (e) => e.disabled), false);
  await Klick(s, "Form8_Wiederholen");
  assert.equal((await Tafel(s)).zeilen.length, 2);

  // A long press offers to delete.
  const r = await s.$eval(Zelle(s, 1, 1), (e) => {
    const b = e.getBoundingClientRect();
    return { x: b.x + 5, y: b.y + 5 };
  });
  await s.mouse.move(r.x, r.y);
  await s.mouse.down();
  await s.waitForSelector("#Button_ZelleLoeschen", { visible: true, timeout: 3000 });
  await s.mouse.up();
  await Klick(s, "Button_ZelleLoeschen");
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trimEnd()),
    ["Z0 a : b R Z1"],
  );
  await Klick(s, "Rueckgaengig1");
  assert.equal((await Tafel(s)).zeilen.length, 2);

  // A new column: its symbol typed into the heading, then a cell in it taken over.
  await s.click("#Gitter_NeueSpalte");
  await s.type("#Edit_Spalte", "q");
  await s.keyboard.press("Enter");
  assert.equal((await Gitter(s)).spalten.at(-1), "q");
  await s.keyboard.press("F2");
  await s.type("#Edit_Zelle", "x R Z0");
  await s.keyboard.press("Enter");
  assert.ok((await Tafel(s)).zeilen.some((z) => z.startsWith("Z0 q : x R Z0")));
  const spalten = (await Gitter(s)).spalten;
  assert.ok(spalten.includes("q") && spalten.at(-1) === "+", spalten.join(" "));
  await s.close();
});

test("Zustandstafel: folgt dem Lauf, passt neben die Knoepfe auf ein iPad, Kopieren und Exportieren", async () => {
  const s = await b.Seite();
  await s.setViewport({ width: 1024, height: 768, hasTouch: true });
  await Befehle(s, "Z0 a : b R Z1", "Z1 _ : - S Z1");
  await Klick(s, "Button_Exit");
  await Band(s, "a");
  await Klick(s, "Zustandstafel1");
  const a = (await Gitter(s)).spalten.indexOf("a");
  assert.match(await Klassen(s, 0, a), /naechste/);
  assert.match(await s.$eval("#Gitter_Tafel tbody tr th", (e) => e.className), /zeile/);
  await s.keyboard.press("F10");
  await s.waitForFunction(() => document.querySelector("#Gitter_Tafel td.zuletzt"));
  const zuletzt = await s.$eval("#Gitter_Tafel td.zuletzt", (e) => [e.dataset.z, e.dataset.s].join(","));
  const spalten = (await Gitter(s)).spalten;
  assert.equal(zuletzt, `0,${spalten.indexOf("a")}`);
  assert.equal(
    await s.$eval("#Gitter_Tafel td.naechste", (e) => [e.dataset.z, e.dataset.s].join(",")),
    `1,${spalten.indexOf("_")}`,
  );

  // On the iPad the window and the run buttons share the screen.
  const fenster = await s.$eval("#Form8", (e) => e.getBoundingClientRect().toJSON());
  const knopf = await s.$eval("#Button_Lauf", (e) => e.getBoundingClientRect().toJSON());
  assert.ok(fenster.right <= 1024 && fenster.bottom <= 768, JSON.stringify(fenster));
  const frei = (k) =>
    k.right <= fenster.left || k.left >= fenster.right || k.bottom <= fenster.top || k.top >= fenster.bottom;
  assert.ok(frei(knopf), "Lauf liegt frei: " + JSON.stringify({ fenster, knopf }));
  assert.ok(frei(await s.$eval("#Button_Schritt", (e) => e.getBoundingClientRect().toJSON())), "Schritt liegt frei");
  assert.ok(fenster.width >= 400, "Platz fuer das Gitter");

  await Klick(s, "Button_Kopieren");
  assert.equal(
    await s.$eval("#Gitter_Tafel", (e) => e.dataset.kopiert),
    `\t_\t-\ta\tb\nZ0\t\t\tb R Z1\t\nZ1\t- S Z1\t\t\t\n`,
  );
  const csv = await Download(s, "Button_Exportieren");
  assert.equal(csv.name, "neu-tafel.csv");
  assert.match(csv.bytes.toString(), /"'- S Z1"/, "keine Formel im Tabellenprogramm");
  await s.select("#Auswahl_Export", "tex");
  const tex = await Download(s, "Button_Exportieren");
  assert.match(tex.bytes.toString(), /^\\begin\{tabular\}/);
  await s.close();
});

test("Rueckgaengig und Wiederholen erreichen jede Aenderung von Hand, nicht nur die des Gitters", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  assert.equal(await s.$eval("#Rueckgaengig1", (e) => e.disabled), true, "Laden leert die Liste");
  const vorher = await Band_(s);

  // A tape taken over in the tape editor, a state typed into the main window.
  await Band(s, "ab^ba");
  assert.deepEqual(await Band_(s), { links: "ab", kopf: "b", rechts: "a" });
  await Tippen(s, "Edit_Zustand", "Z4");
  await s.keyboard.press("Tab");
  assert.equal(await Wert(s, "Edit_Zustand"), "4");
  assert.match(await s.$eval("#Rueckgaengig1", (e) => e.title), /Zustand/);

  // Ctrl+Z outside a text field takes the state back, the menu's button the tape.
  await s.evaluate(() => document.activeElement?.blur());
  await s.keyboard.down("Control");
  await s.keyboard.press("z");
  await s.keyboard.up("Control");
  assert.equal(await Wert(s, "Edit_Zustand"), "0");
  await Klick(s, "Rueckgaengig1");
  assert.deepEqual(await Band_(s), vorher);
  assert.equal(await s.$eval("#Rueckgaengig1", (e) => e.disabled), true);

  // The grid's own button brings both back, in their order.
  await Klick(s, "Zustandstafel1");
  await Klick(s, "Form8_Wiederholen");
  assert.deepEqual(await Band_(s), { links: "ab", kopf: "b", rechts: "a" });
  assert.equal(await Wert(s, "Edit_Zustand"), "0");
  await Klick(s, "Form8_Wiederholen");
  assert.equal(await Wert(s, "Edit_Zustand"), "4");
  assert.equal(await s.$eval("#Form8_Wiederholen", (e) => e.disabled), true);
  await s.close();
});

// The page's grid against the model's whole grid, fetched afresh through a Zustandstafel of
// its own: headings, every cell's text, the mark "more than one" and the findings' tooltips.
// A large grid holds only the rows in view (with empty rows for the others): those rows.
const Abweichungen = (s) =>
  s.evaluate(async () => {
    const { Maschine } = await import(new URL("js/haupt.js", location.href));
    const { ModellLaden } = await import(new URL("js/modell.js", location.href));
    const modul = await ModellLaden();
    const t = new modul.Zustandstafel(Maschine().Roh());
    const g = t.Gitter();
    t.delete();
    const tabelle = document.querySelector("#Gitter_Tafel table");
    const fehler = [];
    const kopf = [...tabelle.tHead.rows[0].cells].slice(1).map((c) => c.textContent);
    if (kopf.join(" ") !== [...g.spalten, g.neueSpalte].join(" ")) fehler.push("Spalten " + kopf.join(" "));
    const reihen = [...tabelle.tBodies[0].rows].filter((r) => !r.classList.contains("luecke"));
    const alle = [...g.zeilen, g.neueZeile];
    if (!tabelle.querySelector("tr.luecke") && reihen.length !== alle.length) fehler.push(`${reihen.length} Zeilen`);
    for (const r of reihen) {
      const z = Number(r.dataset.z);
      const zeile = alle[z];
      if (r.cells[0].textContent !== zeile) fehler.push(`Zeile ${z}: ${r.cells[0].textContent} statt ${zeile}`);
      if (z === g.zeilen.length) continue;
      g.spalten.forEach((spalte, s) => {
        const td = r.cells[s + 1];
        const n = g.anzahl[z][s];
        const text = g.zellen[z][s] + (n > 1 ? ` (${n}x)` : "");
        const befund = g.befunde[z][s];
        if (!td) return fehler.push(`${zeile}/${spalte} fehlt`);
        if (td.textContent !== text) fehler.push(`${zeile}/${spalte}: "${td.textContent}" statt "${text}"`);
        if (befund && !td.title.includes(befund)) fehler.push(`${zeile}/${spalte}: ohne Befund "${befund}"`);
        if (!befund && n <= 1 && td.classList.contains("befund")) fehler.push(`${zeile}/${spalte}: Befund zu viel`);
        if (n > 1 && !td.title.includes(`${n} Befehle`)) fehler.push(`${zeile}/${spalte}: ohne Marke ${n}x`);
      });
    }
    return fehler;
  });

test("Zustandstafel: nach jeder Aenderung gleicht das Gitter Zelle fuer Zelle dem des Modells", async () => {
  const s = await b.Seite();
  // From Z0 the machine meets b without an instruction; Z1 and Z2 are never reached.
  await Befehle(s, "Z0 a : a R Z0", "Z0 _ : _ S Z0", "Z1 b : b L Z2", "Z2 a : a S Z2");
  await Klick(s, "Button_Exit");
  await Band(s, "ab");
  await Klick(s, "Zustandstafel1");
  assert.deepEqual(await Abweichungen(s), []);
  const Eintippen = async (z, sp, text) => {
    await s.click(Zelle(s, z, sp));
    await s.keyboard.press("F2");
    await s.$eval("#Edit_Zelle", (e) => (e.value = ""));
    await s.type("#Edit_Zelle", text);
    await s.keyboard.press("Enter");
  };
  const spalten = (await Gitter(s)).spalten; // _ a b +
  const a = spalten.indexOf("a");
  const befundeVorher = await s.$$eval("#Gitter_Tafel td.befund", (l) => l.length);

  // A cell's text; then Z0 a leads to Z1: Z1 and Z2 are reached, their findings change in
  // rows that no cell of which was typed into.
  await Eintippen(0, a, "a L Z0");
  assert.deepEqual(await Abweichungen(s), [], "Text einer Zelle");
  await Eintippen(0, a, "a R Z1");
  assert.equal((await Gitter(s)).zellen[0][a], "a R Z1");
  assert.notEqual(await s.$$eval("#Gitter_Tafel td.befund", (l) => l.length), befundeVorher, "Befunde anderswo");
  assert.deepEqual(await Abweichungen(s), [], "Befunde anderswo");

  // Undo by key, redo by button, a deletion.
  await s.focus("#Gitter_Tafel");
  await s.keyboard.down("Control");
  await s.keyboard.press("z");
  await s.keyboard.up("Control");
  assert.equal((await Gitter(s)).zellen[0][a], "a L Z0");
  assert.deepEqual(await Abweichungen(s), [], "Rueckgaengig");
  await Klick(s, "Form8_Wiederholen");
  assert.deepEqual(await Abweichungen(s), [], "Wiederholen");
  await s.click(Zelle(s, 2, a));
  await s.keyboard.press("Delete");
  assert.deepEqual(await Abweichungen(s), [], "geloescht");

  // A new row (the extra one at the bottom) and a new column.
  await Eintippen(3, a, "a R Z0");
  assert.deepEqual((await Gitter(s)).zeilen, ["Z0", "Z1", "Z2", "Z3", "Z4"]);
  assert.deepEqual(await Abweichungen(s), [], "neue Zeile");
  await s.click("#Gitter_NeueSpalte");
  await s.type("#Edit_Spalte", "c");
  await s.keyboard.press("Enter");
  await s.keyboard.press("F2");
  await s.type("#Edit_Zelle", "c N Z0");
  await s.keyboard.press("Enter");
  assert.ok((await Gitter(s)).spalten.includes("c"));
  assert.deepEqual(await Abweichungen(s), [], "neue Spalte");

  // Neu and Laden with the grid open.
  await Klick(s, "Neu1");
  if (await s.waitForSelector("#Frage_Speichern[open]", { timeout: 2000 }).catch(() => null))
    await Klick(s, "Frage_Speichern_Verwerfen");
  await s.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "0");
  assert.deepEqual((await Gitter(s)).zeilen, ["Z0", "Z1"]);
  assert.deepEqual(await Abweichungen(s), [], "Neu");
  await Beispiel(s, "palindrom");
  assert.deepEqual(await Abweichungen(s), [], "Laden");
  await s.close();
});

test("Zustandstafel: ein getippter Zustand, ein Band, eine Position zeigen sich sofort mit den Befunden des Modells", async () => {
  const s = await b.Seite();
  // From Z0 the row of Z2 is unreachable; from Z2 it is not.
  await Befehle(s, "Z0 a : b R Z1", "Z1 b : b S Z1", "Z2 a : a R Z0");
  await Klick(s, "Button_Exit");
  await Klick(s, "Zustandstafel1");
  // the current state's row is the one marked, every cell as in the model's grid
  const Markiert = () => s.$$eval("#Gitter_Tafel tbody tr th.zeile", (l) => l.map((e) => e.textContent));
  const WieModell = async (schritt) => {
    assert.deepEqual(await Abweichungen(s), [], schritt);
    assert.deepEqual(await Markiert(), ["Z" + (await Wert(s, "Edit_Zustand"))], schritt);
  };
  const Feld = async (id, text) => {
    await Tippen(s, id, text);
    await s.keyboard.press("Tab"); // leaving the field applies it
  };
  await WieModell("geoeffnet");
  const a = (await Gitter(s)).spalten.indexOf("a");
  const z2a = Zelle(s, 2, a);
  assert.match(await Klassen(s, 2, a), /befund/, "Z2 a ist von Z0 aus unerreichbar");

  await Feld("Edit_Zustand", "Z2");
  assert.doesNotMatch(await Klassen(s, 2, a), /befund/, "von Z2 aus erreicht");
  assert.equal(await s.$eval(z2a, (e) => e.title), "");
  await WieModell("Z2");

  // A state the table does not name: a new row, marked.
  await Feld("Edit_Zustand", "7");
  assert.deepEqual((await Gitter(s)).zeilen, ["Z0", "Z1", "Z2", "Z7", "Z8"]);
  await WieModell("Z7");

  // Undone by the grid's button: the row goes again.
  await Klick(s, "Form8_Rueckgaengig");
  assert.deepEqual((await Gitter(s)).zeilen, ["Z0", "Z1", "Z2", "Z3"]);
  await WieModell("rueckgaengig");

  // New symbols on the tape: new columns; then a position typed.
  await Band(s, "acd");
  assert.deepEqual((await Gitter(s)).spalten, ["_", "a", "b", "c", "d", "+"]);
  await WieModell("Band");
  await Feld("Edit_Position", "2");
  assert.equal(await Wert(s, "Edit_Position"), "2");
  await WieModell("Position");
  await s.close();
});

test("Zustandstafel: ein grosses Gitter zeigt beim Rollen die Zeilen, auch mit Aenderungen ausserhalb der Sicht", async () => {
  // 120 states in a chain: Z0 a -> Z1 ... -> Z119, which halts.
  const ordner = mkdtempSync(join(tmpdir(), "zellomat-gitter-"));
  const Z = await createRequire(import.meta.url)(join(SEITE, "..", "zellomat_modell.js"))();
  const m = new Z.Maschine();
  for (let i = 0; i < 119; ++i) m.BefehlEinfuegen(`Z${i} a : a R Z${i + 1}`);
  m.BefehlEinfuegen("Z119 a : a S Z119");
  const pfad = join(ordner, "kette.tm");
  writeFileSync(pfad, m.Speichern());
  m.delete();
  const s = await b.Seite();
  await Datei(s, "OpenDialog1", pfad);
  await s.waitForFunction(() => document.title.endsWith("kette.tm"));
  rmSync(ordner, { recursive: true, force: true });
  await Klick(s, "Zustandstafel1");
  const gezeigt = () => s.$$eval("#Gitter_Tafel tbody tr:not(.luecke)", (l) => l.map((r) => Number(r.dataset.z)));
  assert.ok((await gezeigt()).length < 121, "nur die Zeilen in Sicht");
  assert.deepEqual(await Abweichungen(s), []);

  // Z0 a leads to Z0 now: Z1 to Z119 are never reached, findings in rows out of view.
  const a = (await Gitter(s)).spalten.indexOf("a");
  await s.click(Zelle(s, 0, a));
  await s.keyboard.press("F2");
  await s.$eval("#Edit_Zelle", (e) => (e.value = "a R Z0"));
  await s.keyboard.press("Enter");
  assert.deepEqual(await Abweichungen(s), [], "oben");
  // Rolled to the end by key: the rows there, made from the changed grid.
  await s.focus("#Gitter_Tafel");
  for (let i = 0; i < 119; ++i) await s.keyboard.press("ArrowDown");
  assert.ok((await gezeigt()).includes(119), (await gezeigt()).join(" "));
  assert.equal(await s.$eval("#Gitter_Tafel .gewaehlt", (e) => e.dataset.z), "119");
  assert.match(await s.$eval(Zelle(s, 119, a), (e) => e.title), /Z119/, "der Befund unten");
  assert.deepEqual(await Abweichungen(s), [], "unten");
  // Undo while the top is out of view, then back up by scrolling.
  await s.keyboard.down("Control");
  await s.keyboard.press("z");
  await s.keyboard.up("Control");
  assert.deepEqual(await Abweichungen(s), [], "rueckgaengig unten");
  await s.$eval("#Gitter_Tafel", (g) => (g.scrollTop = 0));
  await s.waitForFunction(() => document.querySelector('#Gitter_Tafel tbody tr[data-z="0"]'));
  assert.equal(await s.$eval(Zelle(s, 0, a), (e) => e.textContent), "a R Z1");
  assert.deepEqual(await Abweichungen(s), [], "oben wieder");
  await s.close();
});
