// The task collection in a real browser: every task loaded through the chooser (cases in the
// test window, text in the panel, the start machine or an empty one), the link
// "#aufgabe=NAME", a progress mark set by passing and kept across a reload, and the
// collection offline.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { DateiBrowser, SEITE, Wert, Sichtbar, Klick, Datei, MeldungLesen } from "./browser.mjs";

const wurzel = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const LOESUNGEN = join(wurzel, "loesungen");
// What the page was built with: the list's names in order and each file's text.
const sammlung = JSON.parse(readFileSync(join(SEITE, "aufgaben", "sammlung.json"), "latin1"));
// How many cases a task's test file holds (hand-written and generated).
const Faelle = (name) => sammlung.dateien[name + ".tmtest"].split("\n").filter((z) => /^Fall /.test(z)).length;

let b;
DateiBrowser((x) => (b = x));

async function ChooserOeffnen(s) {
  await Klick(s, "Aufgaben1");
  await s.waitForSelector("#Baum_Aufgaben [data-name]", { visible: true });
}

async function Waehlen(s, name) {
  await Klick(s, "Aufgabe_" + name);
  await Klick(s, "Button_AWaehlen");
  await s.waitForFunction((n) => location.hash === "#aufgabe=" + n && document.title.endsWith(n + ".tm"), {}, name);
}

test("Jede Aufgabe laesst sich ueber die Auswahl laden", async () => {
  const s = await b.Seite();
  await ChooserOeffnen(s);
  const namen = await s.$$eval("#Baum_Aufgaben [data-name]", (l) => l.map((k) => k.dataset.name));
  const stufen = await s.$$eval("#Baum_Aufgaben .stufe", (l) => l.map((k) => k.textContent));
  assert.deepEqual(stufen, ["Einfach", "Mittel", "Anspruchsvoll"]);
  assert.ok(namen.length >= 24);
  assert.equal(new Set(namen).size, namen.length);
  assert.match(await Wert(s, "Label_AStand"), new RegExp(`^0 von ${namen.length} Aufgaben bestanden`));
  // The first task is previewed at once.
  assert.equal(await s.$eval("#Aufgabe_" + namen[0], (k) => k.getAttribute("aria-selected")), "true");
  assert.match(await Wert(s, "Memo_AVorschau"), /Tipp/);

  for (const name of namen) {
    const test = sammlung.dateien[name + ".tmtest"];
    const titel = /^Titel: (.*)$/m.exec(test)[1].trim();
    const faelle = Faelle(name);
    await Klick(s, "Aufgabe_" + name);
    assert.ok((await Wert(s, "Memo_AVorschau")).startsWith(titel), name);
    await Klick(s, "Button_AWaehlen");
    await s.waitForFunction((n) => location.hash === "#aufgabe=" + n, {}, name);
    assert.equal(await Sichtbar(s, "Form10"), false, name);
    assert.equal(await Sichtbar(s, "Panel_Aufgabe"), true, name);
    assert.equal(await Wert(s, "Label_ATitel"), titel, name);
    assert.match(await Wert(s, "Memo_Aufgabe"), /Z0/, name);
    assert.equal(await Wert(s, "Label_TTitel"), titel, name);
    // Every case is in the test window (a long table shows only the rows in view).
    const anzahl = faelle === 1 ? "1 Fall" : `${faelle} Faelle`;
    assert.equal(await Wert(s, "Label_TErgebnis"), `${anzahl}, noch nicht geprueft`, name);
    assert.ok(await s.evaluate(() => document.title.endsWith(".tm")));
    const start = sammlung.dateien[name + ".tm"] !== undefined;
    const befehle = Number(await Wert(s, "Label_Anzahl"));
    assert.ok(start ? befehle > 0 : befehle === 0, `${name}: ${befehle} Befehle`);
    await Klick(s, "Button_AListe");
    await s.waitForSelector("#Form10[open]");
  }
  // The keys: the arrows move through the tasks, Return chooses.
  await s.focus("#Aufgabe_" + namen[0]);
  await s.keyboard.press("ArrowDown");
  assert.equal(await s.$eval("#Aufgabe_" + namen[1], (k) => k.getAttribute("aria-selected")), "true");
  await s.keyboard.press("Enter");
  await s.waitForFunction((n) => location.hash === "#aufgabe=" + n, {}, namen[1]);
  await s.close();
});

test("Ein Link #aufgabe=NAME oeffnet die Aufgabe, ein falscher Name meldet sich", async () => {
  const s = await b.Seite("#aufgabe=anbn");
  await s.waitForSelector("#Panel_Aufgabe[open]");
  assert.equal(await Wert(s, "Label_ATitel"), "Erst a, dann gleich viele b");
  assert.equal(await Wert(s, "Label_Anzahl"), "9", "die Startmaschine mit ihrer Luecke");
  const n = Faelle("anbn");
  assert.equal(await Wert(s, "Label_TErgebnis"), `${n} Faelle, noch nicht geprueft`);
  // Pruefen in the panel runs the cases at once: the gap fails some.
  await Klick(s, "Button_APruefen");
  await s.waitForFunction(
    (n) => new RegExp(`^\\d+ von ${n} bestanden$`).test(document.getElementById("Label_TErgebnis").textContent),
    {},
    n,
  );
  assert.equal(await Sichtbar(s, "Form6"), true);
  assert.notEqual(await Wert(s, "Label_TErgebnis"), `${n} von ${n} bestanden`);
  // The task's sheet is one click away.
  await Klick(s, "Button_AArbeitsblatt");
  await s.waitForSelector("#FormAufgabenblatt[open]");
  assert.match(await Wert(s, "Blatt_Inhalt"), /Erst a, dann gleich viele b/);

  for (const [link, meldung] of [
    ["#aufgabe=gibt-es-nicht", /^Die Aufgabe "gibt-es-nicht" gibt es in der Sammlung nicht/],
    ["#aufgabe=..%2Floesungen%2Fanbn", /^Der Link nennt keine Aufgabe der Sammlung: "\.\.\/loesungen\/anbn"/],
  ]) {
    const f = await b.browser.newPage();
    b.Beobachten(f);
    await f.goto(b.adresse + link);
    assert.match(await MeldungLesen(f), meldung);
    await f.waitForSelector('#Form1[data-bereit="ja"]');
    assert.equal(await Sichtbar(f, "Panel_Aufgabe"), false);
    await f.close();
  }
  // The solutions are not part of the page.
  assert.ok(!b.anfragen.some((u) => new URL(u).pathname.includes("loesungen")));
  await s.close();
});

test("Bestanden: die Marke kommt mit dem Pruefen und bleibt ueber ein Neuladen", async () => {
  const s = await b.Seite("#aufgabe=paritaet");
  await s.waitForSelector("#Panel_Aufgabe[open]");
  // An empty machine passes nothing: no mark.
  await Klick(s, "Button_APruefen");
  const n = Faelle("paritaet");
  await s.waitForFunction(
    (n) => document.getElementById("Label_TErgebnis").textContent === `0 von ${n} bestanden`,
    {},
    n,
  );
  await ChooserOeffnen(s);
  assert.equal(await Wert(s, "Stand_paritaet"), "");
  await Klick(s, "Button_ASchliessen");

  // The teacher's solution passes all cases.
  await Datei(s, "OpenDialog1", join(LOESUNGEN, "paritaet.tm"));
  await s.waitForFunction(
    () => document.title.endsWith("paritaet.tm") && document.getElementById("Label_Anzahl").textContent === "6",
  );
  await Klick(s, "Button_APruefen");
  await s.waitForFunction(
    (n) => document.getElementById("Label_TErgebnis").textContent === `${n} von ${n} bestanden`,
    {},
    n,
  );
  await ChooserOeffnen(s);
  assert.equal(await Wert(s, "Stand_paritaet"), "bestanden");
  assert.match(await Wert(s, "Label_AStand"), /^1 von \d+ Aufgaben bestanden/);

  await s.reload();
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  await ChooserOeffnen(s);
  assert.equal(await Wert(s, "Stand_paritaet"), "bestanden");
  assert.equal(await Wert(s, "Stand_anbn"), "");
  assert.match(await Wert(s, "Label_AStand"), /^1 von \d+ Aufgaben bestanden/);
  // Broken storage counts as no progress, not as a failure of the page.
  await s.evaluate(() => localStorage.setItem("zellomat-aufgaben-bestanden", "{kaputt"));
  await s.reload();
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  await ChooserOeffnen(s);
  assert.equal(await Wert(s, "Stand_paritaet"), "");
  await s.close();
});

test("Offline: die Aufgabensammlung kommt ohne Server", async () => {
  const s = await b.Seite();
  await s.evaluate(() => navigator.serviceWorker.ready);
  await s.reload();
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  await s.setOfflineMode(true);
  await s.goto(b.adresse + "#aufgabe=klammern");
  await s.reload();
  await s.waitForSelector("#Panel_Aufgabe[open]");
  assert.equal(await Wert(s, "Label_ATitel"), "Klammern, die zusammenpassen");
  await s.setOfflineMode(false);
  await s.close();
});
