// The class Bandverlauf through the JavaScript interface: the full-speed run feeds the sample
// only while the window follows, and a sample caught up from the history afterwards is the same
// picture; a click's and a double click's rows, outside rows, a new beginning, no machine.

import assert from "node:assert/strict";
import { test } from "node:test";

import { bytes, laufen, mitMaschine, Z } from "./hilfe.mjs";

function mitVerlauf(name, koerper) {
  return mitMaschine((m) => {
    m.Laden(bytes(name));
    const v = new Z.Bandverlauf(m);
    try {
      return koerper(m, v);
    } finally {
      v.delete();
    }
  });
}

// The whole run, as the window draws it after taking the rows due.
const Ganz = (v) => {
  v.Nachfuehren();
  const r = v.Bereich();
  return v.Bild(0, v.Spitze(), r.links, r.rechts, 1000, 1000);
};

test("the run feeds the sample while it follows; caught up afterwards it is the same picture", () => {
  const gefolgt = mitVerlauf("fleissiger-biber-4.tm", (m, v) => {
    v.Folgen(true);
    assert.equal(v.Nachfuehren(), true, "the first call sees a new beginning");
    laufen(m);
    // the rows taken inside the run (its last step, the halt, is taken at the next refresh)
    assert.ok(v.Spitze() >= m.Schritte() - 1, `${v.Spitze()} of ${m.Schritte()}`);
    return Ganz(v);
  });
  const nachgeholt = mitVerlauf("fleissiger-biber-4.tm", (m, v) => {
    v.Nachfuehren();
    laufen(m);
    assert.equal(v.Spitze(), 0, "not following: the run takes no row");
    assert.equal(v.Nachfuehren(), false);
    assert.equal(v.Spitze(), m.Schritte());
    return Ganz(v);
  });
  assert.equal(gefolgt.zeilen, 108);
  assert.equal(gefolgt.genau, true);
  assert.equal(gefolgt.massstab, "1 Zeile = 1 Schritt   (Schritt 0 bis 107 von 107)");
  for (const feld of ["zeilen", "spalten", "links", "massstab"]) assert.equal(nachgeholt[feld], gefolgt[feld], feld);
  for (const feld of ["pixel", "zustand", "kopf"]) assert.deepEqual(nachgeholt[feld], gefolgt[feld], feld);
  // the head starts on cell 0; the blank is white, the 1 another colour
  assert.equal(gefolgt.kopf[0], -gefolgt.links);
  const farbe = (i) => [...gefolgt.pixel.subarray(i * 4, i * 4 + 4)];
  assert.deepEqual(farbe(0), [255, 255, 255, 255]);
  assert.deepEqual(
    gefolgt.legendeZeichen.map((e) => e.name),
    ["leer", "1"],
  );
});

test("click and double click name and reach a row; outside rows and no machine", () => {
  mitVerlauf("fleissiger-biber-3.tm", (m, v) => {
    v.Folgen(true);
    v.Nachfuehren();
    laufen(m);
    const n = m.Schritte();
    Ganz(v);
    for (const y of [-1, n + 1, NaN]) {
      assert.equal(v.Klick(y), "");
      assert.deepEqual(v.Doppelklick(y), { text: "", versucht: false, zurueck: false });
    }
    // the last row is the machine now: nothing to go back to
    assert.equal(v.Doppelklick(n).versucht, false);
    const r = v.Doppelklick(2);
    assert.equal(r.zurueck, true);
    assert.equal(r.text, `Schritt 2:  Zustand ${m.Zustand()},  Kopf auf Position ${m.Position()}`);
    assert.equal(m.Schritte(), 2);
    assert.equal(v.Nachfuehren(), false, "a step back is no new beginning");
    assert.equal(v.Spitze(), 2);
    m.Laden(bytes("fleissiger-biber-2.tm"));
    assert.equal(v.Nachfuehren(), true, "another machine begins afresh");
  });
  assert.throws(() => new Z.Bandverlauf(null), /Keine Maschine/);
});

test("after a long run it did not follow, Aufbauen makes the sample in pieces with its progress: the same picture", () => {
  const Bild = (v) => {
    const r = v.Bereich();
    return v.Bild(0, v.Spitze(), r.links, r.rechts, 500, 700);
  };
  const gefolgt = mitVerlauf("fleissiger-biber-5.tm", (m, v) => {
    v.Folgen(true);
    v.Nachfuehren();
    laufen(m, 1e8);
    assert.equal(v.Aufbauen(1).fertig, true, "only the halting step was left");
    return Bild(v);
  });
  const stuecke = mitVerlauf("fleissiger-biber-5.tm", (m, v) => {
    assert.equal(v.Aufbauen(1 << 20).neu, true);
    laufen(m, 1e8);
    const texte = [];
    for (let r = v.Aufbauen(1 << 22); !r.fertig; r = v.Aufbauen(1 << 22)) {
      assert.equal(r.neu, false);
      assert.match(r.text, /^Bandverlauf wird aufgebaut: \d+ %$/);
      texte.push(Number(r.text.match(/(\d+) %/)[1]));
      assert.ok(texte.length < 100, "each piece gets on");
    }
    assert.ok(texte.length >= 10, `${texte.length} pieces`);
    assert.deepEqual(
      texte,
      [...texte].sort((a, b) => a - b),
      "the progress grows",
    );
    assert.equal(v.Spitze(), m.Schritte());
    return Bild(v);
  });
  assert.equal(stuecke.massstab, gefolgt.massstab);
  assert.match(stuecke.massstab, /von 47\.176\.870\)$/);
  for (const feld of ["pixel", "zustand", "kopf"]) assert.deepEqual(stuecke[feld], gefolgt[feld], feld);
});
