// Every example machine through the JavaScript interface against the native model: the same
// bytes when saved, the same end of its run, and its test cases all passed.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { beispiele, bytes, laufen, maschinen, mitMaschine, nativ, stand, Z } from "./hilfe.mjs";

const erwartet = nativ();

test("the examples are there", () => {
  assert.ok(maschinen.length >= 8, maschinen.join(" "));
});

for (const name of maschinen) {
  test(`${name}: saved as the native writer saves it, run to the same end`, () => {
    const n = erwartet[name];
    mitMaschine((m) => {
      m.Laden(bytes(name));
      const gespeichert = m.Speichern();
      assert.equal(Buffer.from(gespeichert).toString("latin1"), n.gespeichert);
      const ende = laufen(m);
      assert.equal(ende.grund, n.grund);
      assert.deepEqual(stand(m), {
        zustand: n.zustand,
        schritte: n.schritte,
        position: n.position,
        lwort: n.lwort,
        zeichen: n.zeichen,
        rwort: n.rwort,
      });
    });
  });

  const testDatei = name.replace(/\.tm$/, ".tmtest");
  if (fs.existsSync(path.join(beispiele, testDatei))) {
    test(`${testDatei}: every case passes`, () => {
      mitMaschine((m) => {
        m.Laden(bytes(name));
        const a = new Z.Aufgabe(bytes(testDatei), testDatei);
        try {
          a.Pruefen(m);
          while (!a.Weiter(1e6));
          const ergebnisse = a.Ergebnisse();
          assert.equal(ergebnisse.length, a.Faelle().length);
          assert.ok(ergebnisse.length > 0);
          for (const e of ergebnisse) assert.ok(e.bestanden, `${e.ausgangText}: ${e.meldung}`);
          const bericht = a.Bericht();
          assert.equal(bericht.length, ergebnisse.length + 2);
          assert.equal(bericht.at(-1).trim(), a.Zusammenfassung());
        } finally {
          a.delete();
        }
      });
    });
  }
}

test('cases on a machine that fails them say how, and a stopped case is "abgebrochen"', () => {
  mitMaschine((m) => {
    m.Laden(bytes("unaer-kopieren.tm"));
    const a = new Z.Aufgabe(bytes("binaer-plus-eins.tmtest"), "binaer-plus-eins.tmtest");
    try {
      a.Pruefen(m);
      while (!a.Weiter(1000));
      const ergebnisse = a.Ergebnisse();
      assert.ok(
        ergebnisse.every((e) => !e.bestanden && e.meldung !== ""),
        JSON.stringify(ergebnisse[0]),
      );
      assert.match(a.Zusammenfassung(), /^0 von \d+ bestanden$/);

      m.Laden(bytes("fleissiger-biber-5.tm"));
      const biber = new Z.Aufgabe(bytes("fleissiger-biber-5.tmtest"), "b.tmtest");
      biber.Pruefen(m);
      assert.equal(biber.Weiter(1000), false);
      assert.deepEqual(biber.Ergebnisse(), [null]);
      biber.Abbrechen();
      assert.ok(biber.Fertig());
      assert.equal(biber.Ergebnisse()[0].ausgang, "Abgebrochen");
      biber.delete();
    } finally {
      a.delete();
    }
  });
});

test("a test file's cases fetched a piece at a time are those of the whole list", () => {
  const a = new Z.Aufgabe(bytes("binaer-plus-eins.tmtest"), "binaer-plus-eins.tmtest");
  try {
    const alle = a.Faelle();
    assert.equal(a.Anzahl(), alle.length);
    assert.ok(alle.length >= 3);
    for (const [von, bis, erwartet] of [
      [1, 3, alle.slice(1, 3)],
      [0, alle.length, alle],
      [-5, 1, alle.slice(0, 1)], // bounded by the cases
      [alle.length - 1, 1e9, alle.slice(-1)],
      [2, 1, []],
      [NaN, NaN, alle],
    ])
      assert.deepEqual(a.FaelleVon(von, bis), erwartet, `${von} .. ${bis}`);
  } finally {
    a.delete();
  }
});

test("a test file read a piece at a time by AufgabenLeser gives the cases and the faults of Aufgabe", () => {
  const Lesen = (text, name, bytes) => {
    const l = new Z.AufgabenLeser(text, name);
    try {
      const anteile = [];
      while (!l.Weiter(bytes)) anteile.push(l.Anteil());
      assert.ok(
        anteile.every((x, i) => x >= 0 && x < 1 && (i === 0 || x >= anteile[i - 1])),
        String(anteile),
      );
      assert.equal(l.Anteil(), 1);
      return l.Aufgabe();
    } finally {
      l.delete();
    }
  };
  const text = bytes("binaer-plus-eins.tmtest");
  const ganz = new Z.Aufgabe(text, "b.tmtest");
  for (const n of [1, 100, 1e9, 0, NaN]) {
    const stueck = Lesen(text, "b.tmtest", n); // 0 and NaN: still a line a call
    assert.equal(stueck.Titel(), ganz.Titel());
    assert.deepEqual(stueck.Faelle(), ganz.Faelle());
    stueck.delete();
  }
  ganz.delete();
  // the faults as Aufgabe throws them, with their lines; and a reference machine is refused
  const kaputt = 'Ja: 6\nFall "a" -> ja\nFall "b" -> vielleicht\nFall "\xE4" -> ja\n';
  assert.throws(() => new Z.Aufgabe(kaputt, "k.tmtest"), /^Error: k\.tmtest:3: Unbekannte Erwartung "vielleicht"/);
  assert.throws(() => Lesen(kaputt, "k.tmtest", 5), /^Error: k\.tmtest:3: Unbekannte Erwartung "vielleicht"/);
  assert.throws(() => Lesen("Muster: m.tm\n", "m.tmtest", 5), /nennt die Musterloesung m\.tm/);
  const vorzeitig = new Z.AufgabenLeser(text, "b.tmtest");
  assert.throws(() => vorzeitig.Aufgabe(), /noch nicht zu Ende gelesen/);
  vorzeitig.delete();
  // bytes of several MB, copied into the model a piece per call before the reading
  const gross = new TextEncoder().encode(
    "Ja: 6\n" +
      Array.from({ length: 15000 }, (_, i) => `Fall "${"ab".repeat(300)}${i % 2 ? "a" : ""}" -> ja\n`).join(""),
  );
  const alle = new Z.Aufgabe(gross, "g.tmtest");
  const stuecke = Lesen(gross, "g.tmtest", 65536);
  assert.equal(stuecke.Anzahl(), 15000);
  assert.deepEqual(stuecke.FaelleVon(14990, 15000), alle.FaelleVon(14990, 15000));
  assert.deepEqual(stuecke.FaelleVon(0, 10), alle.FaelleVon(0, 10));
  stuecke.delete();
  alle.delete();
});
