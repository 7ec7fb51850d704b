// The class view and the test window's counterexample in a real browser: a reference machine
// and submissions chosen as files, graded in the worker with its progress; the summary table,
// the grader's HTML report and spreadsheet downloaded; a test file with its reference; the
// shortest failed case in the test window put on the tape.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Beispiel, Download, Wert, Sichtbar, Klick, Datei, Band_ } from "./browser.mjs";

let b, ordner;
before(async () => {
  b = await TBrowser.Starten();
  ordner = mkdtempSync(join(tmpdir(), "zellomat-klasse-"));
});
after(async () => {
  rmSync(ordner, { recursive: true, force: true });
  assert.deepEqual(b.Fremde(), [], "die Seite fragt keinen anderen Rechner");
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
});

// A machine file: blank tape, state 0; befehle as [state, read, written, move, next].
function Maschine(name, befehle) {
  const zeilen = ["0", "0", "10", "", " ", "", "0"];
  for (const [z, l, s, r, f] of befehle) zeilen.push(String(z), String(f), l, s, r, "0");
  const pfad = join(ordner, name);
  writeFileSync(pfad, Buffer.from(zeilen.map((z) => z + "\r\n").join(""), "latin1"));
  return pfad;
}

// Ja (Z6) for the words that begin with a; right in another way; wrong on "ba" alone of the
// words up to length 2; never halting.
const Muster = () =>
  Maschine("muster.tm", [
    [0, "a", "a", "S", 6],
    [0, "b", "b", "S", 7],
    [0, " ", " ", "S", 7],
  ]);
const Abgaben = () => [
  Maschine("richtig.tm", [
    [0, "a", "a", "R", 6],
    [0, "b", "b", "S", 7],
    [0, " ", " ", "S", 7],
  ]),
  Maschine("falsch.tm", [
    [0, "a", "a", "S", 6],
    [0, "b", "b", "R", 2],
    [0, " ", " ", "S", 7],
    [2, "a", "a", "S", 6],
    [2, "b", "b", "S", 7],
    [2, " ", " ", "S", 7],
  ]),
  Maschine("endlos.tm", [
    [0, "a", "a", "R", 0],
    [0, "b", "b", "R", 0],
    [0, " ", " ", "R", 0],
  ]),
];
const gegen = "ba: erwartet nein, deine Maschine haelt in Z6 (ja) nach 2 Schritten (Stopp-Befehl, Endzustand Z6)";

async function Fertig(s) {
  await s.waitForFunction(
    () => !document.body.dataset.klasse && document.querySelectorAll("#Tabelle_Klasse tbody tr").length > 0,
    { timeout: 30000 },
  );
}

const Zeilen = (s) => s.$$eval("#Tabelle_Klasse tbody tr", (l) => l.map((r) => [...r.cells].map((c) => c.textContent)));

test("Klasse pruefen: Musterloesung und Abgaben, Fortschritt, Tabelle, Bericht und Tabelle herunterladen", async () => {
  const s = await b.Seite();
  await Klick(s, "KlassePruefen1");
  assert.equal(await Sichtbar(s, "Form_Klasse"), true);
  assert.equal(await s.$eval("#Button_KPruefen", (k) => k.disabled), true);
  await Datei(s, "OpenDialog_KTest", Muster());
  await s.waitForFunction(() =>
    document.getElementById("Label_KTest").textContent.startsWith("Musterloesung muster.tm"),
  );
  await s.$eval("#OpenDialog_KAbgaben", (e) => e.multiple); // several at once
  const e = await s.$("#OpenDialog_KAbgaben");
  await e.uploadFile(...Abgaben());
  await s.waitForFunction(() => document.getElementById("Label_KAbgaben").textContent === "3 Abgaben");
  await s.$eval("#Edit_KBis", (f) => (f.value = "2"));
  await s.$eval("#Edit_KJa", (f) => (f.value = "6"));
  await s.$eval("#Edit_KNein", (f) => (f.value = "7"));
  await Klick(s, "Button_KPruefen");
  await Fertig(s);
  assert.equal(await s.$eval("#Fortschritt_Klasse", (p) => p.value), 3);
  assert.equal(await Wert(s, "Label_KStand"), "Vergleich mit muster.tm: 1 von 3 bestehen alle 7 Faelle");
  const zeilen = await Zeilen(s);
  assert.deepEqual(
    zeilen.map((z) => z.slice(0, 3)),
    [
      ["endlos.tm", "0", "7"],
      ["falsch.tm", "6", "7"],
      ["richtig.tm", "7", "7"],
    ],
  );
  assert.equal(zeilen[1][5], gegen);
  assert.match(zeilen[0][5], /^\(leeres Wort\): erwartet nein, deine Maschine haelt nicht/);

  const html = await Download(s, "Button_KHtml");
  assert.equal(html.name, "bericht.html");
  assert.ok(html.bytes.toString("utf8").includes("<td>" + gegen + "</td>"));
  const tabelle = await Download(s, "Button_KTabelle");
  assert.deepEqual([...tabelle.bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  assert.ok(tabelle.bytes.toString("utf8").includes('"falsch.tm";6;7;"nein";"' + gegen + '"'));
  await s.close();
});

test("Klasse pruefen: eine Testdatei mit ihrer Musterloesung, Punkte und Noten", async () => {
  const s = await b.Seite();
  await Klick(s, "KlassePruefen1");
  const testdatei = join(ordner, "klasse.tmtest");
  writeFileSync(
    testdatei,
    "Ja: 6\nNein: 7\nMuster: muster.tm\nWoerter: ab\nLaenge: 0 bis 2\n" +
      "Punkte je Fall 2\nNoten: 1 ab 90 %, 4 ab 50 %, 6 ab 0 %\n",
  );
  // Without its reference the test file cannot make its cases.
  await Datei(s, "OpenDialog_KTest", testdatei);
  await (await s.$("#OpenDialog_KAbgaben")).uploadFile(...Abgaben());
  await s.waitForFunction(() => !document.getElementById("Button_KPruefen").disabled);
  await Klick(s, "Button_KPruefen");
  await s.waitForSelector("#Meldung[open]");
  assert.match(await Wert(s, "Meldung_Text"), /nennt die Musterloesung muster\.tm: bitte sie mit auswaehlen/);
  await s.click("#Meldung_OK");

  await (await s.$("#OpenDialog_KTest")).uploadFile(testdatei, Muster());
  await s.waitForFunction(() => document.getElementById("Label_KTest").textContent === "klasse.tmtest mit muster.tm");
  assert.equal(await Sichtbar(s, "Gruppe_KMuster"), false);
  await Klick(s, "Button_KPruefen");
  await Fertig(s);
  const zeilen = await Zeilen(s);
  assert.deepEqual(
    zeilen.map((z) => [z[0], z[3], z[4]]),
    [
      ["endlos.tm", "0 von 14", "6"],
      ["falsch.tm", "12 von 14", "4"],
      ["richtig.tm", "14 von 14", "1"],
    ],
  );
  await s.close();
});

test("Klasse pruefen: auf das Fenster gezogene Dateien, eine Testdatei darunter", async () => {
  const s = await b.Seite();
  await Klick(s, "KlassePruefen1");
  const testdatei = join(ordner, "gezogen.tmtest");
  writeFileSync(testdatei, 'Ja: 6\nNein: 7\nFall "ba" -> nein\nFall "a" -> ja\n');
  const dateien = [testdatei, ...Abgaben()].map((p) => ({ name: p.split("/").at(-1), bytes: [...readFileSync(p)] }));
  await s.evaluate((dateien) => {
    const dt = new DataTransfer();
    for (const d of dateien) dt.items.add(new File([new Uint8Array(d.bytes)], d.name));
    document
      .getElementById("Form_Klasse")
      .dispatchEvent(new DragEvent("drop", { dataTransfer: dt, bubbles: true, cancelable: true }));
  }, dateien);
  await s.waitForFunction(
    () =>
      document.getElementById("Label_KAbgaben").textContent === "3 Abgaben" &&
      document.getElementById("Label_KTest").textContent === "gezogen.tmtest",
  );
  // the files are the view's: the page does not also load one of them as its machine
  await s.evaluate(() => new Promise((weiter) => setTimeout(weiter, 0)));
  assert.equal(await s.$("dialog.meldung[open]"), null);
  assert.equal(await Wert(s, "Label_Anzahl"), "0");
  await Klick(s, "Button_KPruefen");
  await Fertig(s);
  assert.deepEqual(
    (await Zeilen(s)).map((z) => z.slice(0, 3)),
    [
      ["endlos.tm", "0", "2"],
      ["falsch.tm", "1", "2"],
      ["richtig.tm", "2", "2"],
    ],
  );
  await s.close();
});

test("Testen: das Gegenbeispiel ueber der Liste, Aufs Band, Punkte und Note", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  const datei = join(ordner, "p.tmtest");
  writeFileSync(
    datei,
    'Ja: 6\nNein: 7\nNoten: 1 ab 90 %, 5 ab 0 %\nFall "abba" -> nein Punkte 2\n' +
      'Fall "ab" -> nein\nFall "bab" -> nein\nFall "b" -> nein\n',
  );
  await Datei(s, "OpenDialog_Test", datei);
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 4);
  assert.equal(await Sichtbar(s, "Label_Gegenbeispiel"), false);
  assert.equal(await Sichtbar(s, "Button_Gegenbeispiel"), false);
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(
    () => document.getElementById("Button_TStopp").disabled && !document.getElementById("Button_TPruefen").disabled,
  );
  assert.equal(await Wert(s, "Label_TErgebnis"), "1 von 4 bestanden; 1 von 5 Punkten (20 %), Note 5");
  // "b" is the shortest of the failed "abba", "bab", "b".
  assert.match(
    await Wert(s, "Label_Gegenbeispiel"),
    /^Gegenbeispiel: b: erwartet nein, deine Maschine haelt in Z6 \(ja\) nach \d+ Schritten \(/,
  );
  assert.equal(await Wert(s, "Button_Gegenbeispiel"), "Aufs Band");
  await Klick(s, "Button_Gegenbeispiel");
  assert.deepEqual(await Band_(s), { links: "", kopf: "b", rechts: "" });
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await s.close();
});

test("Testen: Aus Musterloesung erzeugen macht, laedt und bietet die Testdatei an", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  await Klick(s, "Button_Erzeugen");
  await s.waitForSelector("#Dialog_Muster[open]");
  assert.equal(await Wert(s, "Edit_MAlphabet"), "ab");
  assert.equal(await Wert(s, "Spin_MBis"), "6");
  assert.equal(await Wert(s, "Spin_MGrenze"), "10000");
  assert.equal(await Wert(s, "Label_MHalt"), "Die Maschine haelt in: 6, 7");
  assert.equal(await Wert(s, "Edit_MJa"), "6");
  assert.equal(await Wert(s, "Edit_MNein"), "7");
  await s.$eval("#Spin_MBis", (f) => (f.value = "3"));
  const datei = await Download(s, "Button_MOk");
  assert.equal(datei.name, "palindrom.tmtest");
  const text = datei.bytes.toString("latin1");
  assert.match(text, /^# Testfaelle aus der Musterloesung palindrom\.tm \(\d+ Bytes, \d\d\.\d\d\.\d{4}\)\n/);
  assert.ok(text.includes('Fall "aba" -> ja\nFall "abb" -> nein\n'), text);
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length === 15);
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => /^15 von 15 bestanden/.test(document.getElementById("Label_TErgebnis").textContent));
  assert.equal(await Sichtbar(s, "Label_Gegenbeispiel"), false);

  // "Nur das Band": the tape after the halt, the halting state free.
  await Klick(s, "Button_Erzeugen");
  await s.waitForSelector("#Dialog_Muster[open]");
  await s.$eval("#Spin_MBis", (f) => (f.value = "1"));
  await Klick(s, "Radio_MNurBand");
  const nurBand = (await Download(s, "Button_MOk")).bytes.toString("latin1");
  const block = nurBand.slice(nurBand.indexOf("# Erzeugt aus "));
  assert.match(block, /Laenge 0 bis 1, Band ohne Zustand\nFall "" -> Band "[^"]*"\nFall "a" -> Band "[^"]*"\n/);
  assert.ok(!/^Fall .*Zustand/m.test(block), block);
  await s.close();
});
