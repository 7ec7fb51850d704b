// The main window in a real browser: instructions typed into the table editor, a tape put on,
// the controls clicked and the keys pressed, the fields read as a learner reads them.

import { test } from "node:test";
import assert from "node:assert/strict";
import {
  DateiBrowser,
  Beispiel,
  Wert,
  Sichtbar,
  Klick,
  Tippen,
  Befehle,
  Band,
  MeldungLesen,
  Tafel,
  Band_,
  LaufEnde,
} from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

// Counts up in binary for ever: never repeats itself, never runs off into the blank tape.
const kZaehler = ["Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1", "Z1 0 : 1 R Z0", "Z1 _ : 1 R Z0"];

// Inverts a word of a and b, then halts on the blank in Z5.
const kUmkehren = ["Z0 a : b R Z0", "Z0 b : a R Z0", "Z0 _ : _ S Z5"];

test("Schritt, Lauf bis zum Stopp-Befehl, Ruecksetzen und Schritt zurueck", async () => {
  const s = await b.Seite();
  await Befehle(s, ...kUmkehren);
  await Klick(s, "Button_Exit");
  await Band(s, "abb");
  assert.deepEqual(await Band_(s), { links: "", kopf: "a", rechts: "bb" });
  assert.equal(await Wert(s, "Label_Anzahl"), "3");
  let t = await Tafel(s);
  assert.equal(t.zeilen.length, 3);
  assert.match(t.zeilen[t.markiert], /^Z0 a : b R Z0/);
  assert.match(await Wert(s, "Edit_Befehl"), /^Z0 a : b R Z0/);

  await Klick(s, "Button_Schritt");
  assert.deepEqual(await Band_(s), { links: "b", kopf: "b", rechts: "b" });
  assert.equal(await Wert(s, "Edit_Schritte"), "1");
  assert.equal(await Wert(s, "Edit_Position"), "1");
  t = await Tafel(s);
  assert.match(t.zeilen[t.markiert], /^Z0 b : a R Z0/);

  await Klick(s, "Button_Lauf");
  await LaufEnde(s);
  assert.equal(await Wert(s, "Edit_Zustand"), "5");
  assert.equal(await Wert(s, "Edit_Schritte"), "4");
  assert.deepEqual(await Band_(s), { links: "baa", kopf: " ", rechts: "" });
  assert.equal(await Sichtbar(s, "Label_Stop"), true);
  assert.equal(await Wert(s, "Label_Stop"), "Verarbeitung  durch Stopp-Befehl beendet");
  // red as on the desktop, dark enough to read on the page's grey (contrast 4.5 to 1)
  assert.equal(await s.$eval("#Label_Stop", (e) => getComputedStyle(e).color), "rgb(176, 0, 0)");
  assert.equal(await Sichtbar(s, "GBox_Bedienfeld"), false);
  assert.equal(await Wert(s, "Label_Grund"), "Stopp-Befehl, Endzustand Z5");

  await Klick(s, "Button_Reset");
  assert.equal(await Sichtbar(s, "Label_Stop"), false);
  assert.equal(await Sichtbar(s, "GBox_Bedienfeld"), true);
  await Klick(s, "Button_Zurueck"); // back before the S instruction, which moved nothing
  assert.equal(await Wert(s, "Edit_Schritte"), "3");
  assert.equal(await Wert(s, "Edit_Zustand"), "0");
  assert.deepEqual(await Band_(s), { links: "baa", kopf: " ", rechts: "" });
  await Klick(s, "Button_Zurueck");
  assert.deepEqual(await Band_(s), { links: "ba", kopf: "b", rechts: "" });
  await s.close();
});

test("Kein Befehl, Haltepunkt und Endlosschleife als Grund; Schritt zurueck ohne Schritt", async () => {
  const s = await b.Seite();
  await Klick(s, "Button_Schritt");
  assert.equal(await Wert(s, "Label_Grund"), "Kein Befehl fuer Z0 und _");
  assert.equal(await s.$eval("#Button_Zurueck", (e) => e.disabled), true);
  await s.keyboard.press("F10"); // the key reaches no disabled button and changes nothing
  assert.equal(await Wert(s, "Edit_Schritte"), "0");

  await Befehle(s, "Z0 _ : 1 R Z1", "Z1 _ : 1 L Z0 *", "Z0 1 : 1 N Z0");
  await Klick(s, "Button_Exit");
  await Klick(s, "Button_Lauf");
  await LaufEnde(s);
  assert.equal(await Wert(s, "Label_Grund"), "Haltepunkt vor Z1 _ : 1 L Z0 *");
  assert.equal(await Wert(s, "Edit_Schritte"), "1");
  await s.keyboard.press("F5");
  await LaufEnde(s);
  assert.match(await Wert(s, "Label_Grund"), /^Endlosschleife: /);
  const schritte = Number(await Wert(s, "Edit_Schritte"));
  await s.keyboard.down("Shift");
  await s.keyboard.press("F10");
  await s.keyboard.up("Shift");
  assert.equal(Number(await Wert(s, "Edit_Schritte")), schritte - 1);
  await s.close();
});

test("Statusfelder: ein Wert gilt beim Verlassen, Unsinn wird mit einer Meldung abgewiesen, die sagt, was erlaubt ist", async () => {
  const s = await b.Seite();
  await Tippen(s, "Edit_Position", "$10");
  await s.keyboard.press("Tab");
  assert.equal(await Wert(s, "Edit_Position"), "16");
  const faelle = [
    ["Edit_Zustand", "abc"],
    ["Edit_Zustand", "2147484"], // beyond a state's limit
    ["Edit_Warten", "1 0"],
    ["Edit_Position", ""],
  ];
  for (const [feld, text] of faelle) {
    await Tippen(s, feld, text);
    await s.keyboard.press("Tab");
    // The box says what the field takes, as on the desktop.
    const erlaubt = {
      Edit_Zustand: "Eine ganze Zahl, etwa 3 oder Z3 (von -2147483 bis 2147483)",
      Edit_Warten: "Eine ganze Zahl von Zehntelsekunden zwischen zwei Schritten, etwa 10 (von -21474836 bis 21474836)",
      Edit_Position: "Eine ganze Zahl, etwa 0 oder -2 (von -2147483648 bis 2147483647)",
    };
    assert.equal(await MeldungLesen(s), "Eingabefehler\n" + erlaubt[feld], `${feld} <- ${JSON.stringify(text)}`);
    assert.equal(await s.evaluate(() => document.activeElement.id), feld, "das Feld behaelt den Fokus");
    await Tippen(s, feld, "0");
    await s.keyboard.press("Tab");
  }
  await Tippen(s, "Edit_Zustand", "  -7");
  await Klick(s, "Edit_Warten"); // leaving by a click
  assert.equal(await Wert(s, "Edit_Zustand"), "-7");
  // The state as in the notation, as the desktop reads it.
  await Tippen(s, "Edit_Zustand", "Z3");
  await s.keyboard.press("Tab");
  assert.equal(await Wert(s, "Edit_Zustand"), "3");

  // A state typed in marks its instruction, scrolled into view at the end of a long table.
  await Beispiel(s, "palindrom");
  await Tippen(s, "Edit_Zustand", "5");
  await s.keyboard.press("Tab");
  const t = await Tafel(s);
  assert.match(t.zeilen[t.markiert], /^Z5 a : /);
  assert.ok(t.markiert > 12);
  assert.ok(
    await s.$eval("#Memo_Tafel", (l) => {
      const z = l.querySelector(".aktuell").getBoundingClientRect(),
        r = l.getBoundingClientRect();
      return z.top >= r.top && z.bottom <= r.bottom;
    }),
    "die markierte Zeile ist zu sehen",
  );
  await s.close();
});

test("Lauf wartet seine Verzoegerung ab, Stopp und Esc beenden ihn; Band sichern und zurueck", async () => {
  const s = await b.Seite();
  await Befehle(s, ...kZaehler);
  await Klick(s, "Button_Exit");
  await Klick(s, "Button_Bd_sichern");
  await Tippen(s, "Edit_Warten", "2"); // 0.2 s a step
  await s.keyboard.press("Tab");
  await Klick(s, "Button_Lauf");
  await s.waitForFunction(() => Number(document.getElementById("Edit_Schritte").value) >= 2);
  await Klick(s, "Button_Stopp");
  assert.equal(await s.evaluate(() => document.body.dataset.lauf), "");
  assert.equal(await Wert(s, "Label_Grund"), "Durch Stopp unterbrochen");
  const schritte = await Wert(s, "Edit_Schritte");
  await new Promise((f) => setTimeout(f, 500));
  assert.equal(await Wert(s, "Edit_Schritte"), schritte, "nach Stopp geht kein Schritt mehr");

  await s.keyboard.press("F5");
  await s.waitForFunction((n) => document.getElementById("Edit_Schritte").value !== n, {}, schritte);
  await s.keyboard.press("Escape");
  assert.equal(await s.evaluate(() => document.body.dataset.lauf), "");

  await Klick(s, "Button_Bd_zurueck");
  assert.deepEqual(await Band_(s), { links: "", kopf: " ", rechts: "" });
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await s.close();
});

test("Schnelllauf laeuft ohne die Seite anzuhalten und endet mit Stopp oder Umschalt+F5", async () => {
  const s = await b.Seite();
  await Befehle(s, ...kZaehler);
  await Klick(s, "Button_Exit");
  await s.keyboard.down("Control");
  await s.keyboard.press("F5");
  await s.keyboard.up("Control");
  await s.waitForFunction(() => Number(document.getElementById("Edit_Schritte").value) > 1000);
  // The page answers meanwhile: a timer of the page runs.
  assert.equal(
    await s.evaluate(() => new Promise((f) => setTimeout(() => f(document.body.dataset.lauf), 20))),
    "Schnelllauf",
  );
  await s.keyboard.down("Shift");
  await s.keyboard.press("F5");
  await s.keyboard.up("Shift");
  assert.equal(await s.evaluate(() => document.body.dataset.lauf), "");
  assert.equal(await Wert(s, "Label_Grund"), "Durch Stopp unterbrochen");
  await Klick(s, "Button_Zurueck");
  assert.equal(await s.$eval("#Label_Grund", (e) => e.textContent), "");
  await s.close();
});

test("Tablet hoch und quer: nichts ragt heraus, Finger bedienen die Knoepfe, die Schrift ist gross", async () => {
  for (const [breite, hoehe] of [
    [768, 1024],
    [1024, 768],
  ]) {
    const s = await b.Seite("", { breite, hoehe, beruehrung: true });
    assert.ok(
      await s.evaluate(() => document.documentElement.scrollWidth <= innerWidth),
      `${breite}x${hoehe}: keine Seite zum Querschieben`,
    );
    const klein = await s.$$eval("button, input, li, output", (l) =>
      l
        .filter((e) => e.checkVisibility() && parseFloat(getComputedStyle(e).fontSize) < 15)
        .map((e) => e.id || e.textContent),
    );
    assert.deepEqual(klein, []);
    await Befehle(s, "Z0 _ : 1 R Z0");
    await s.tap("#Button_Exit");
    await s.tap("#Button_Schritt");
    assert.equal(await Wert(s, "Edit_Schritte"), "1");
    assert.deepEqual(await Band_(s), { links: "1", kopf: " ", rechts: "" });
    await s.close();
  }
});
