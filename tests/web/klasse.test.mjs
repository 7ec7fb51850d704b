// Grading a class through the JavaScript interface (class Klasse), as the page's view
// "Klasse pruefen" does in its worker: from a test file with its reference and points, and
// from a reference machine compared on every word; and the test window's counterexample and
// points (class Aufgabe).

import assert from "node:assert/strict";
import { test } from "node:test";

import { Z } from "./hilfe.mjs";

// The bytes of a machine file with these instructions.
function tm(befehle) {
  const m = new Z.Maschine();
  try {
    for (const b of befehle) assert.ok(m.BefehlEinfuegen(b).eingefuegt, b);
    return m.Speichern();
  } finally {
    m.delete();
  }
}

// Ja (Z6) for the words that begin with a; right in another way; wrong on "ba" (of the words
// up to length 2); never halting.
const muster = tm(["Z0 a : a S Z6", "Z0 b : b S Z7", "Z0 _ : _ S Z7"]);
const abgaben = {
  "richtig.tm": tm(["Z0 a : a R Z6", "Z0 b : b S Z7", "Z0 _ : _ S Z7"]),
  "falsch.tm": tm([
    "Z0 a : a S Z6",
    "Z0 b : b R Z2",
    "Z0 _ : _ S Z7",
    "Z2 a : a S Z6",
    "Z2 b : b S Z7",
    "Z2 _ : _ S Z7",
  ]),
  "endlos.tm": tm(["Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z0"]),
  "notiz.tm": new TextEncoder().encode("kein Maschinentext\n"),
};
const gegen = "ba: erwartet nein, deine Maschine haelt in Z6 (ja) nach 2 Schritten " + "(Stopp-Befehl, Endzustand Z6)";

test("a class from a test file with its reference, points and marks", () => {
  const text =
    "Titel: Anfang a\nJa: 6\nNein: 7\nMuster: m.tm\nWoerter: ab\nLaenge: 0 bis 2\n" +
    "Punkte je Fall 2\nNoten: 1 ab 90 %, 4 ab 50 %, 6 ab 0 %\n";
  assert.throws(() => new Z.Klasse(text, "k.tmtest", null), /nennt die Musterloesung m\.tm/);
  const k = new Z.Klasse(text, "k.tmtest", muster);
  try {
    assert.equal(k.Titel(), "Anfang a");
    assert.equal(k.Faelle(), 7);
    const zeile = k.Hinzufuegen(abgaben["falsch.tm"], "falsch.tm");
    assert.deepEqual(zeile, {
      name: "falsch.tm",
      bestanden: 6,
      von: 7,
      alle: false,
      punkte: 12,
      moeglich: 14,
      note: "4",
      gegenbeispiel: gegen,
      fehler: "",
    });
    for (const name of ["richtig.tm", "endlos.tm", "notiz.tm"]) k.Hinzufuegen(abgaben[name], name);
    const zeilen = k.Zeilen();
    // In the order a person sorts names.
    assert.deepEqual(
      zeilen.map((z) => z.name),
      ["endlos.tm", "falsch.tm", "notiz.tm", "richtig.tm"],
    );
    assert.deepEqual(
      zeilen.map((z) => [z.punkte, z.note]),
      [
        [0, "6"],
        [12, "4"],
        [0, "6"],
        [14, "1"],
      ],
    );
    assert.match(zeilen[0].gegenbeispiel, /^\(leeres Wort\): erwartet nein, deine Maschine haelt nicht/);
    assert.match(zeilen[2].fehler, /^keine Maschinendatei: notiz\.tm, Zeile 1/);
    assert.equal(zeilen[3].gegenbeispiel, "");
    // The grader's reports.
    assert.match(k.Uebersicht(), /falsch\.tm +6 +7 +nein +12\/14 +4\n/);
    const html = k.Html("04.01.2027");
    assert.match(html, /^<!DOCTYPE html>/);
    assert.ok(html.includes("<td>" + gegen + "</td>"), html);
    const tabelle = k.Tabelle();
    assert.deepEqual([...tabelle.slice(0, 3)], [0xef, 0xbb, 0xbf]);
    assert.ok(new TextDecoder().decode(tabelle).includes('"falsch.tm";6;7;"nein";12;14;"4";"' + gegen + '"'));
  } finally {
    k.delete();
  }
});

test("a class compared with a reference on every word", () => {
  assert.throws(
    () => Z.Klasse.AusMuster(new TextEncoder().encode("x"), "m.tm", {}),
    /^Error: Musterloesung m\.tm: keine Maschinendatei/,
  );
  assert.throws(() => Z.Klasse.AusMuster(muster, "m.tm", { bis: 40 }), /Zu viele Woerter/);
  const k = Z.Klasse.AusMuster(muster, "m.tm", { alphabet: "ab", bis: 2, ja: [6], nein: [7] });
  try {
    assert.equal(k.Titel(), "Vergleich mit m.tm");
    assert.equal(k.Faelle(), 7);
    for (const [name, bytes] of Object.entries(abgaben)) k.Hinzufuegen(bytes, name);
    const z = Object.fromEntries(k.Zeilen().map((r) => [r.name, r]));
    assert.equal(z["richtig.tm"].bestanden, 7);
    assert.equal(z["falsch.tm"].bestanden, 6);
    assert.equal(z["falsch.tm"].gegenbeispiel, gegen);
    assert.equal(z["endlos.tm"].bestanden, 0);
    assert.equal("punkte" in z["falsch.tm"], false);
  } finally {
    k.delete();
  }
  // Without states: tape and state, the symbols from the table, words up to 8.
  const b = Z.Klasse.AusMuster(muster, "m.tm", null);
  try {
    assert.equal(b.Faelle(), 511);
  } finally {
    b.delete();
  }
});

test("the test window's counterexample and points", () => {
  const a = new Z.Aufgabe(
    'Ja: 6\nNein: 7\nNoten: 1 ab 90 %, 2 ab 0 %\nFall "ab" -> nein Punkte 3\n' +
      'Fall "b" -> nein\nFall "ba" -> nein\n',
    "p.tmtest",
  );
  const m = new Z.Maschine();
  try {
    assert.equal(a.Gegenbeispiel(), null);
    assert.equal(a.Punkte(), "");
    m.Laden(abgaben["falsch.tm"]);
    a.Pruefen(m);
    a.Weiter(0);
    // "ab" and "ba" fail; both are two long, "ab" stands first.
    assert.deepEqual(a.Gegenbeispiel(), {
      zeile: 0,
      text:
        "Gegenbeispiel: ab: erwartet nein, deine Maschine haelt in Z6 (ja) nach 1 Schritt " +
        "(Stopp-Befehl, Endzustand Z6)",
    });
    assert.equal(a.Punkte(), "1 von 5 Punkten (20 %), Note 2");
  } finally {
    m.delete();
    a.delete();
  }
  assert.throws(() => new Z.Aufgabe("Muster: m.tm\n", "m.tmtest"), /nennt die Musterloesung m\.tm/);
});

test("a test file made from the page's machine, as the test window makes it", () => {
  const m = new Z.Maschine();
  try {
    m.Laden(abgaben["falsch.tm"]);
    assert.deepEqual(Z.MusterVorschlag(m), { alphabet: "ab", bis: 6, grenze: 10000, haltezustaende: [6, 7] });
    const quelle = { name: "falsch.tm", bytes: 99, datum: "04.01.2027" };
    assert.throws(
      () => Z.TestdateiErzeugen(m, { alphabet: "ab", bis: 1, grenze: 100 }, quelle, null),
      /^Error: Fuer ja\/nein fehlen die Ja- und Nein-Zustaende$/,
    );
    const bytes = Z.TestdateiErzeugen(m, { alphabet: "ba", bis: 2, grenze: 100, ja: [6], nein: [7] }, quelle, null);
    const text = new TextDecoder().decode(bytes);
    assert.match(text, /^# Testfaelle aus der Musterloesung falsch\.tm \(99 Bytes, 04\.01\.2027\)\n/);
    assert.ok(text.includes('Fall "ba" -> ja\n'), text);
    // Read back, the machine it was made from passes every case.
    const a = new Z.Aufgabe(bytes, "erzeugt.tmtest");
    try {
      assert.equal(a.Faelle().length, 7);
      a.Pruefen(m);
      a.Weiter(0);
      assert.equal(a.Zusammenfassung(), "7 von 7 bestanden");
    } finally {
      a.delete();
    }
    const band = new TextDecoder().decode(
      Z.TestdateiErzeugen(m, { alphabet: "a", bis: 1, grenze: 100, band: true }, quelle, null),
    );
    assert.ok(band.includes('Fall "a" -> Band "a" Zustand 6\n'), band);
    const nurBand = new TextDecoder().decode(
      Z.TestdateiErzeugen(m, { alphabet: "a", bis: 1, grenze: 100, band: true, ohneZustand: true }, quelle, null),
    );
    assert.ok(nurBand.includes('Fall "a" -> Band "a"\n'), nurBand);
    assert.ok(nurBand.includes("Band ohne Zustand\n"), nurBand);
  } finally {
    m.delete();
  }
});
