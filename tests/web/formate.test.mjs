// The other tools' files through the JavaScript interface, as the page's "Laden" and
// "Exportieren" use it: the samples of the model's tests read with the import's account and
// the state names in the diagram, every example written in every format and read back, and
// the desktop's questions before an export.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { bytes, laufen, maschinen, mitMaschine, wurzel, Z } from "./hilfe.mjs";

const proben = path.join(wurzel, "tests", "model", "daten", "formate");
const probe = (name) => new Uint8Array(fs.readFileSync(path.join(proben, name)));
const band = (m) => (m.LWort() + m.Zeichen() + m.RWort()).replace(/^ +| +$/g, "");

test("the format table lists the machine file first and every extension", () => {
  const formate = Z.Formate();
  assert.equal(formate[0].Endung, "tm");
  assert.deepEqual(
    formate.map((f) => f.Endung),
    ["tm", "jff", "yaml", "txt", "bb"],
  );
  assert.deepEqual(formate[2].Endungen, ["yaml", "yml"]);
  assert.equal(formate[2].Filter, "turingmachine.io (*.yaml *.yml)");
});

// Each sample: its format's name in the account, the file's state names in the diagram, the
// number of instructions the model's reader makes of it, and where a run from its own tape
// ends (the format's conventions: JFLAP's final states halt, Morphett's * and $INITIAL_TAPE,
// the busy beaver's "---" as a halting step).
const faelle = [
  { datei: "gerade-einsen.jff", format: "JFLAP-Datei", namen: ["gerade", "ungerade", "ja"], anzahl: 6, gelegt: true },
  { datei: "leerzeichen-bausteine.jff", format: "JFLAP-Datei", namen: ["rechts", "zurueck"], anzahl: 10, gelegt: true },
  { datei: "binaer-plus-eins.yaml", format: "turingmachine.io", namen: ["uebertrag"], anzahl: 6 },
  {
    datei: "dokument-mit-ankern.yaml",
    format: "turingmachine.io",
    namen: ["lesen", "fertig"],
    anzahl: 4,
    gelegt: true,
  },
  { datei: "endet-auf-b.txt", format: "Textformat", namen: ["pruefen", "halt-accept"], anzahl: 94 },
  { datei: "klammern.txt", format: "Textformat", namen: ["1!", "HALT-Reject"], anzahl: 270, ende: [5, 48] },
  { datei: "halt-ohne-befehl.bb", format: "Busy-Beaver-Text", namen: ["Halt"], anzahl: 4 },
  { datei: "fleissiger-biber-5.bb", format: "Busy-Beaver-Text", namen: ["E"], anzahl: 10, ende: [5, 47176870] },
];

for (const f of faelle) {
  test(`${f.datei}: read with the import's account and its state names`, () => {
    mitMaschine((m) => {
      const bericht = m.FormatLaden(f.datei, probe(f.datei));
      assert.match(bericht, new RegExp("^Gelesen als " + f.format + "\\."));
      assert.equal(m.Anzahl(), f.anzahl);
      const dot = m.DiagrammDot(false);
      for (const n of f.namen) assert.ok(dot.includes(`\\n${n}"`), `${n} fehlt im Diagramm:\n${dot}`);
      assert.equal(/pos="[-0-9.]+,[-0-9.]+!"/.test(dot), f.gelegt === true, dot);
      assert.equal(m.SpeicherName(), f.datei.replace(/\.[a-z]+$/, ".tm"));
      assert.equal(m.Geaendert(), false);
      if (f.ende) {
        laufen(m);
        assert.deepEqual([m.Zustand(), m.Schritte()], f.ende);
      }
    });
  });
}

test("a file that is no machine of its format leaves the machine as it was", () => {
  mitMaschine((m) => {
    m.FormatLaden("palindrom.tm", bytes("palindrom.tm"));
    const vorher = m.Befehle();
    for (const [name, text] of [
      ["kaputt.jff", "<structure><automaton><state id='0'>"],
      ["doppelt.yaml", "blank: ' '\nblank: '0'\nstart state: a\ntable:\n  a: {}\n"],
      ["zeilen.bb", "1RB1LB_1LA\n1RZ"],
    ]) {
      assert.throws(
        () => m.FormatLaden(name, new TextEncoder().encode(text)),
        // the file's name, then the reader's German sentence and what to do
        (e) =>
          e.message.startsWith(name + ", ") && /keine Maschine/.test(e.message) && !/Error|undefined/.test(e.message),
      );
      assert.deepEqual(m.Befehle(), vorher, name);
      assert.equal(m.SpeicherName(), "palindrom.tm");
    }
  });
});

// Every example in every other format and read back: either the format cannot hold the machine
// at all (a German sentence naming the instruction), or the file reads back in that format;
// when it leaves nothing out, the run from its start ends on the same tape after the same
// steps; what it leaves out is listed in the question asked before writing.
for (const name of maschinen) {
  test(`${name}: exported to every format and read back`, () => {
    for (const { Endung: endung, Name: formatName } of Z.Formate().slice(1)) {
      mitMaschine((m) => {
        m.FormatLaden(name, bytes(name));
        let ex;
        try {
          ex = m.Exportieren(endung, true);
        } catch (e) {
          assert.match(e.message, /^Befehl \d+ \(/, `${name} als ${endung}`);
          return;
        }
        assert.equal(ex.Name, name.replace(/\.tm$/, "." + endung));
        assert.equal(ex.Frage === "", ex.Ausgelassen.length === 0);
        for (const was of ex.Ausgelassen) assert.ok(ex.Frage.includes("\n- " + was), ex.Frage);
        if (ex.Frage) assert.match(ex.Frage, new RegExp(`^Die Datei im Format ${formatName} haelt nicht:`));
        mitMaschine((zurueck) => {
          assert.match(zurueck.FormatLaden(ex.Name, ex.Bytes), new RegExp("^Gelesen als " + formatName));
          if (ex.Ausgelassen.length === 0) {
            // an S becomes a state without instructions: the run ends there the same
            laufen(m);
            laufen(zurueck);
            assert.deepEqual([band(zurueck), zurueck.Schritte()], [band(m), m.Schritte()], `${name} als ${endung}`);
          }
        });
      });
    }
  });
}

// A machine file saved after a run does not know its start: the desktop's question, and the
// answer decides the start state; after a run in the page the start is known and nothing is
// asked.
test("the export asks where a machine saved after a run starts", () => {
  mitMaschine((m) => {
    m.FormatLaden("palindrom.tm", bytes("palindrom.tm"));
    assert.equal(m.ExportStartFrage(), "");
    for (let i = 0; i < 5; ++i) m.Schritt();
    const zustand = m.Zustand();
    assert.notEqual(zustand, 0);
    assert.equal(m.ExportStartFrage(), "", "the page's own run knows its start");
    assert.match(new TextDecoder().decode(m.Exportieren("yaml", true).Bytes), /start state: "Z0"/);
    const gespeichert = m.Speichern();
    m.FormatLaden("nachlauf.tm", gespeichert);
    assert.equal(
      m.ExportStartFrage(),
      "Die Maschine wurde nach 5 Schritten gespeichert und kennt ihren Anfang nicht.\n\n" +
        `Mit dem Startzustand Z0 und dem Band, wie es gespeichert ist, exportieren? (Nein: mit dem Zustand Z${zustand})`,
    );
    assert.match(new TextDecoder().decode(m.Exportieren("yaml", true).Bytes), /start state: "Z0"/);
    assert.match(
      new TextDecoder().decode(m.Exportieren("yaml", false).Bytes),
      new RegExp(`start state: "Z${zustand}"`),
    );
    assert.throws(() => m.Exportieren("tm", true), /Speichern/);
    assert.throws(() => m.Exportieren("pdf", true), /Unbekanntes Format/);
  });
});
