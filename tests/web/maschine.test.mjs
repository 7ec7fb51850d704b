// The class Maschine through the JavaScript interface: the reader's account against what is
// inserted, the 8-bit symbols, the reasons a run ends, the step back, the errors, the heap.

import assert from "node:assert/strict";
import { test } from "node:test";

import { bytes, laufen, mitMaschine, stand, Z } from "./hilfe.mjs";

function mitTafel(befehle, koerper) {
  return mitMaschine((m) => {
    for (const b of befehle) assert.ok(m.BefehlEinfuegen(b).eingefuegt, b);
    return koerper(m);
  });
}

test("the table editor inserts exactly what its preview shows, or nothing", () => {
  const texte = [
    "Z0 a : b R Z1",
    "Z0 a : b R Z1 *",
    "Z0 _ : _ L Z0",
    "0 a : b R 1",
    "Z0 ab : c R Z1",
    "Z0 a : b X Z1",
    "Z0 a b R Z1",
    "",
    ":",
    "Z0 \u00e4 : \u00ff R Z2",
    "Z2 \u0000 : \u0001 N Z2",
    "Z3000000 a : b R Z1",
    "Z-1 a : b R Z1",
    "Z1 a : b R Z1 * x",
    "  Z 7 q : r L Z 8  ",
    "Z0 a : b R Z1", // again: replaces the first
  ];
  mitMaschine((m) => {
    let angenommen = 0,
      abgelehnt = 0;
    for (const text of texte) {
      const vorschau = m.BefehlLesen(text);
      const vorher = m.Befehle();
      const e = m.BefehlEinfuegen(text);
      assert.equal(e.vorschau, vorschau.vorschau, text);
      assert.deepEqual(e.hinweise, vorschau.hinweise, text);
      assert.equal(e.eingefuegt, vorschau.uebernehmbar, text);
      if (e.eingefuegt) {
        ++angenommen;
        assert.equal(m.Befehl(e.index).replace(/ +$/, ""), vorschau.vorschau, text);
        // the preview named what the takeover replaced
        assert.equal(vorschau.ersetzt, e.ersetzt, text);
      } else {
        ++abgelehnt;
        // Nothing typed is nothing refused.
        assert.match(vorschau.vorschau, text === "" ? /^$/ : /^Wird abgelehnt: /, text);
        assert.deepEqual(m.Befehle(), vorher, text);
      }
    }
    assert.ok(angenommen >= 5 && abgelehnt >= 3, `${angenommen} / ${abgelehnt}`);
    assert.equal(m.Befehle().filter((b) => b.startsWith("Z0 a : b R Z1")).length, 1);
    assert.ok(m.Befehle().includes("Z0 \u00e4 : \u00ff R Z2  "));
  });
});

test("a refused text gets the desktop's one sentence and its place marked", () => {
  mitMaschine((m) => {
    const l = m.BefehlLesen("Z0 1 : 0 links Z1");
    assert.equal(l.vorschau, "Wird abgelehnt: 'links' ist kein Kopfbefehl: L, R, N oder S");
    assert.deepEqual(l.zeilen, ["Stelle 10: Z0 1 : 0 [links] Z1"]);
    assert.equal(l.stelle, 9);
    assert.equal(l.laenge, 5);
    assert.equal(l.leer, false);
    const leer = m.BefehlLesen("  ");
    assert.equal(leer.leer, true);
    assert.equal(leer.vorschau, "");
    assert.deepEqual(leer.zeilen, []);
  });
});

test("a number of ten digits is an overflow: previewed, and refused with its error", () => {
  mitMaschine((m) => {
    const text = "Z12345678901 a : b R Z1";
    assert.equal(m.BefehlLesen(text).ergebnis, "Ueberlauf");
    assert.throws(() => m.BefehlEinfuegen(text), { message: "Integer overflow" });
    assert.equal(m.Anzahl(), 0);
  });
});

test("the 8-bit symbols 0 to 255 keep their codes on the tape, in the file and back", () => {
  let symbole = "";
  for (let c = 0; c < 256; ++c) if (!" ^\n\r\u001a".includes(String.fromCharCode(c))) symbole += String.fromCharCode(c);
  mitMaschine((m) => {
    m.BandSetzen("x^" + symbole);
    assert.deepEqual([m.LWort(), m.Zeichen(), m.RWort()], ["x", "\u0000", symbole.slice(1)]);
    assert.equal(m.RechtsText(), symbole.slice(1, 34) + ">");
    assert.equal(m.LinksText(), "<" + " ".repeat(32) + "x");
    const datei = m.Speichern();
    mitMaschine((n) => {
      n.Laden(datei);
      assert.deepEqual(stand(n), stand(m));
    });
  });
  assert.deepEqual(Z.Maschine.BandLesen("a^b^_"), {
    links: "a",
    zeichen: "b",
    rechts: "^_",
    hinweise: Z.Maschine.BandLesen("a^b^_").hinweise,
  });
  assert.ok(Z.Maschine.BandLesen("a^b^_").hinweise.length >= 2);
});

test("a run ends where the main window's runs end, with its sentence", () => {
  const faelle = [
    { tafel: [], art: "KeinBefehl", grund: "Kein Befehl fuer Z0 und _" },
    { tafel: ["Z0 _ : a R Z1", "Z1 _ : b R Z2 *"], art: "Haltepunkt", grund: "Haltepunkt vor Z1 _ : b R Z2 *" },
    { tafel: ["Z0 _ : 1 S Z7"], art: "StoppBefehl", grund: "Stopp-Befehl, Endzustand Z7" },
    {
      tafel: ["Z0 _ : _ N Z1", "Z1 _ : _ N Z0"],
      art: "Endlosschleife",
      grund: /^(Endlosschleife|Endlos erkannt bei Schritt \d+): Schritt \d+ wiederholt Schritt \d+$/,
    },
    { tafel: ["Z0 _ : a R Z0"], art: "EndlosRechts", grund: "Endlos: der Kopf laeuft nach rechts ins Leere" },
    { tafel: ["Z0 _ : a L Z0"], art: "EndlosLinks", grund: "Endlos: der Kopf laeuft nach links ins Leere" },
  ];
  for (const f of faelle) {
    mitTafel(f.tafel, (m) => {
      const ende = laufen(m, 7);
      assert.equal(ende.art, f.art, f.tafel.join("; "));
      if (typeof f.grund === "string") assert.equal(ende.grund, f.grund);
      else assert.match(ende.grund, f.grund);
      assert.equal(m.Laeuft(), false);
    });
  }
  // Past the breakpoint the next run goes on, to the end of the table.
  mitTafel(["Z0 _ : a R Z1", "Z1 _ : b R Z2 *"], (m) => {
    laufen(m);
    assert.equal(laufen(m).grund, "Kein Befehl fuer Z2 und _");
    assert.equal(m.LWort(), "ab");
  });
});

test("a run goes on in pieces until Stopp, which ends it at once", () => {
  mitMaschine((m) => {
    m.Laden(bytes("fleissiger-biber-5.tm"));
    const stueck = m.Lauf(1000, 0);
    assert.deepEqual([stueck.art, stueck.fertig, stueck.schritte, m.Schritte()], ["Keins", false, 1000, 1000]);
    assert.ok(m.Laeuft());
    m.Stopp();
    const ende = m.Lauf(1000, 0);
    assert.deepEqual(
      [ende.art, ende.grund, ende.schritte, m.Schritte()],
      ["Unterbrochen", "Durch Stopp unterbrochen", 0, 1000],
    );
  });
});

test("one step says why nothing could be done, and S halts until Reset", () => {
  mitTafel(["Z0 _ : 1 S Z7", "Z7 1 : 2 N Z8"], (m) => {
    assert.equal(m.Schritt().grund, "Stopp-Befehl, Endzustand Z7");
    assert.ok(m.Gestoppt());
    assert.equal(m.Schritt().schritte, 0);
    m.Zuruecksetzen();
    assert.deepEqual([m.Schritt().art, m.Zeichen(), m.Zustand()], ["Keins", "2", 8]);
    assert.equal(m.Schritt().grund, "Kein Befehl fuer Z8 und 2");
  });
});

test("step back retraces the steps of Schritt and of a run exactly", () => {
  for (const name of ["binaer-plus-eins.tm", "fleissiger-biber-4.tm"]) {
    mitMaschine((m) => {
      m.Laden(bytes(name));
      const staende = [stand(m)];
      while (m.Schritt().art === "Keins") staende.push(stand(m));
      staende.push(stand(m));
      assert.ok(staende.length > 10);

      m.Laden(bytes(name));
      m.Zuruecksetzen(); // loading leaves the halt of the S instruction, as on the desktop
      laufen(m, 3);
      assert.deepEqual(stand(m), staende.at(-1), name);
      for (let i = staende.length - 2; i >= 0; --i) {
        assert.ok(m.Zurueck(), `${name}: step ${i}`);
        assert.deepEqual(stand(m), staende[i], `${name}: step ${i}`);
      }
      assert.equal(m.KannZurueck(), false);
      assert.equal(m.Zurueck(), false);
    });
  }
});

test("the saved tape comes back with its state and step count", () => {
  mitMaschine((m) => {
    m.Laden(bytes("binaer-plus-eins.tm"));
    const geladen = stand(m);
    laufen(m);
    assert.ok(m.BandGesichert());
    assert.ok(m.BandZurueck());
    assert.deepEqual(stand(m), geladen);
    m.Neu();
    assert.equal(m.BandGesichert(), false);
    assert.equal(m.BandZurueck(), false);
  });
});

test("failures reach JavaScript as Errors with the program's message", () => {
  mitMaschine((m) => {
    m.Laden(bytes("binaer-plus-eins.tm"));
    const vorher = [stand(m), m.Befehle()];
    assert.throws(() => m.Laden(new TextEncoder().encode("1\r\nx\r\n")), { message: "Invalid numeric input" });
    assert.throws(() => m.Laden(5), /Uint8Array/);
    assert.deepEqual([stand(m), m.Befehle()], vorher);
    assert.throws(() => m.ZustandSetzen(3000000), { message: "Eingabefehler" });
    assert.throws(() => m.BandSetzen("a\u20acb"), /Stelle 2: .*nur 8-Bit-Zeichen/);
    m.BandSetzen("a\nb");
    assert.throws(() => m.Speichern(), /^Error: Die Maschine kann nicht gespeichert werden: .*Zeilenvorschub/);
    assert.throws(() => new Z.Aufgabe('Fall "a" -> vielleicht\n', "x.tmtest"), /^Error: x\.tmtest:1: /);
  });
  // The message names the instruction with its 8-bit symbols.
  mitTafel(["Z0 \u00e4 : \u001a R Z1"], (m) => {
    assert.throws(() => m.Speichern(), /\(Z0 \u00e4 : \u001a R Z1\) schreibt das Zeichen mit dem Code 26/);
  });
  // A step that cannot be counted fails with nothing changed, in Schritt and in a run.
  mitTafel(["Z0 _ : 1 R Z0"], (m) => {
    const text = Buffer.from(m.Speichern())
      .toString("latin1")
      .replace(/^0\r\n0\r\n/, "0\r\n2147483647\r\n");
    m.Laden(Buffer.from(text, "latin1"));
    const vorher = stand(m);
    assert.throws(() => m.Schritt(), { message: "Integer overflow" });
    assert.throws(() => m.Lauf(10, 0), { message: "Integer overflow" });
    assert.deepEqual(stand(m), vorher);
    assert.equal(m.Laeuft(), false);
  });
});

test("the table check and the diagram follow the machine", () => {
  mitTafel(["Z0 _ : 1 R Z1", "Z1 1 : 1 S Z2"], (m) => {
    const befunde = m.Pruefen();
    assert.ok(
      befunde.some((b) => b.art === "Fehlt" && b.zustand === 1 && b.zeichen === " "),
      JSON.stringify(befunde),
    );
    m.Schritt();
    // Still checked from where the machine starts: Z0's instruction is reached.
    assert.ok(!m.Pruefen().some((b) => b.art === "Unerreichbar"), JSON.stringify(m.Pruefen()));
    const d = m.Diagramm();
    assert.deepEqual(
      d.knoten.map((k) => [k.name, k.aktuell, k.endzustand]),
      [
        ["Z0", false, false],
        ["Z1", true, false],
        ["Z2", false, true],
      ],
    );
    const kante = d.kanten.find((k) => k.von === 0 && k.nach === 1);
    assert.deepEqual([kante.zeilen, kante.zuletzt], [["_ : 1 R"], 0]);
    assert.match(m.DiagrammDot(true), /"Z0" -> "Z1"/);
    assert.notEqual(m.DiagrammDot(true), m.DiagrammDot(false));
  });
});

test("10,000 machines loaded, run, failed and freed leave the heap as it was", () => {
  const biber = bytes("fleissiger-biber-5.tm");
  const kaputt = new TextEncoder().encode("x");
  const runde = () => {
    const m = new Z.Maschine();
    m.Laden(biber);
    m.Lauf(50, 0);
    assert.throws(() => m.Laden(kaputt));
    assert.throws(() => m.BefehlEinfuegen("Z99999999999 a : b R Z1"));
    m.delete();
    assert.throws(() => new Z.Aufgabe("Start: x", "a.tmtest"));
  };
  for (let i = 0; i < 100; ++i) runde();
  const vorher = [Z.Speicherbelegung(), Z.count_emval_handles()];
  for (let i = 0; i < 10000; ++i) runde();
  assert.deepEqual([Z.Speicherbelegung(), Z.count_emval_handles()], vorher);
});

test("the status fields read their text as the main window does, Z3 in the state field too", () => {
  mitMaschine((m) => {
    const faelle = [
      ["Edit_Zustand", "Z3", 3],
      ["Edit_Zustand", " z12", 12],
      ["Edit_Zustand", "$10", 16],
      ["Edit_Zustand", "Z", null],
      ["Edit_Zustand", "Z-3", null],
      ["Edit_Zustand", "2147484", null],
      ["Edit_Position", "-5", -5],
      ["Edit_Position", "Z3", null],
      ["Edit_Warten", "21474836", 21474836],
      ["Edit_Warten", "21474837", null],
    ];
    for (const [feld, text, wert] of faelle) {
      const lesen = {
        Edit_Zustand: () => m.Zustand(),
        Edit_Position: () => m.Position(),
        Edit_Warten: () => m.Warten(),
      }[feld];
      const vorher = lesen();
      assert.equal(m.Eingeben(feld, text), wert !== null, `${feld} ${text}`);
      assert.equal(lesen(), wert ?? vorher, `${feld} ${text}`);
    }
    // A typed change by hand sets the modified mark; Neu clears it.
    assert.ok(m.Geaendert());
    m.Neu();
    assert.equal(m.Geaendert(), false);
  });
});

test("the page takes the stand-ins, the number reader and the full stop from the model", () => {
  const tabelle = Z.Anzeigetabelle();
  assert.equal(tabelle.length, 256);
  assert.equal(tabelle[1], "\u263A");
  assert.equal(tabelle[0x7f], "\u2302");
  assert.equal(tabelle[0x85], "\u25A1");
  assert.equal(tabelle[0xa0], "\u25CA");
  assert.equal(tabelle[0xad], "\u2310");
  assert.equal(tabelle[65], "A");
  assert.equal(tabelle[0xe4], "\u00e4");
  assert.equal(Z.ZahlAusEingabe("  0x1F"), 31);
  assert.equal(Z.ZahlAusEingabe("2147483648"), null);
  assert.equal(Z.ZahlAusEingabe("drei"), null);
  assert.equal(Z.FehlerMeldung("Integer overflow"), "Integer overflow.");
  assert.equal(Z.FehlerMeldung("Fertig."), "Fertig.");
  assert.equal(Z.FehlerMeldung("Zeile (7)"), "Zeile (7)");
});

test("undo and redo reach every change by hand through the machine, and Neu empties the list", () => {
  mitMaschine((m) => {
    assert.equal(m.KannRueckgaengig(), false);
    const warten = m.Warten();
    assert.ok(m.BefehlEinfuegen("Z0 a : b R Z1").eingefuegt);
    m.BandSetzen("x^\u00e4");
    assert.ok(m.Eingeben("Edit_Warten", "70"));
    assert.equal(m.RueckgaengigText(), "Verzoegerung 70 eingegeben");
    const erwartet = [
      () => assert.equal(m.Warten(), warten),
      () => assert.equal(m.Zeichen(), " "),
      () => assert.equal(m.Anzahl(), 0),
    ];
    for (const pruefen of erwartet) {
      assert.ok(m.Rueckgaengig());
      pruefen();
    }
    assert.equal(m.Rueckgaengig(), false);
    assert.ok(m.Wiederholen() && m.Wiederholen());
    assert.equal(m.Zeichen(), "\u00e4");
    assert.equal(m.WiederholenText(), "Verzoegerung 70 eingegeben");
    m.Neu();
    assert.equal(m.KannRueckgaengig() || m.KannWiederholen(), false);
  });
});
