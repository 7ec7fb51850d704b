// The page's access to the machine: the WebAssembly model (zellomat_modell.js, its class
// Maschine and Aufgabe) behind the few calls the windows make, in the windows' words.

let modul = null;

/** Loads the model; the page calls it once before anything else. */
export async function ModellLaden() {
  if (modul) return modul;
  if (typeof globalThis.ZellomatModell !== "function") {
    await new Promise((fertig, fehler) => {
      const s = document.createElement("script");
      s.src = "zellomat_modell.js";
      s.onload = fertig;
      s.onerror = () => fehler(new Error("Das Modell (zellomat_modell.js) fehlt"));
      document.head.append(s);
    });
  }
  modul = await globalThis.ZellomatModell();
  return modul;
}

/** The loaded model (null before ModellLaden), for the helpers that take its rules. */
export function Modell() {
  return modul;
}

/** The most bytes a machine file may have: what a shared link may unpack to. */
export function Dateigrenze() {
  return modul.Dateigrenze();
}

/** The reader of a .tmtest file a piece at a time (the model's AufgabenLeser; delete() frees
 * it): Weiter(bytes) until true, Anteil() how far, Aufgabe() the test cases (the model's
 * Aufgabe; delete() frees it). */
export function AufgabenLeser(bytes, name) {
  return new modul.AufgabenLeser(bytes, name);
}

/** The dialog's proposals for a test file made from the machine (model's Maschine). */
export function MusterVorschlag(maschine) {
  return modul.MusterVorschlag(maschine);
}

/** The bytes of a test file made from the machine (the model's Maschine) as the reference. */
export function TestdateiErzeugen(maschine, optionen, quelle, alt) {
  return modul.TestdateiErzeugen(maschine, optionen, quelle, alt);
}

/** The task collection's list (sammlung.txt): {aufgaben: [{stufe, stufeName, name}], fehler}. */
export function SammlungLesen(text) {
  return modul.Sammlung(text);
}

/** A task's title, text and number of cases from its .tmtest: {titel, text, faelle, fehler}. */
export function SammlungsAufgabe(text, name) {
  return modul.SammlungsAufgabe(text, name);
}

/** Whether a link's "#aufgabe=NAME" names a task the collection can hold. */
export function IstAufgabenName(name) {
  return modul.IstAufgabenName(name);
}

export class TMaschine {
  constructor() {
    this.m = new modul.Maschine();
  }

  /** The model's own object, for the test cases. */
  Roh() {
    return this.m;
  }

  // ---- files
  Neu() {
    this.m.Neu();
  }
  /** With the file's name a file that is no machine fails with the German message and its place. */
  Laden(bytes, name) {
    if (name === undefined) this.m.Laden(bytes);
    else this.m.LadenDatei(bytes, name);
  }
  Speichern() {
    return this.m.Speichern();
  }

  // ---- fields
  Zustand() {
    return this.m.Zustand();
  }
  ZustandSetzen(z) {
    this.m.ZustandSetzen(z);
  }
  /** A status field's typed text, read as the main window reads it; false: "Eingabefehler". */
  Eingeben(feld, text) {
    return this.m.Eingeben(feld, text);
  }
  /** Changes by hand since Laden, Speichern or Neu. */
  Geaendert() {
    return this.m.Geaendert();
  }

  // ---- undo and redo of every change by hand (the session's list)
  Rueckgaengig() {
    return this.m.Rueckgaengig();
  }
  Wiederholen() {
    return this.m.Wiederholen();
  }
  KannRueckgaengig() {
    return this.m.KannRueckgaengig();
  }
  KannWiederholen() {
    return this.m.KannWiederholen();
  }
  RueckgaengigText() {
    return this.m.RueckgaengigText();
  }
  WiederholenText() {
    return this.m.WiederholenText();
  }
  Schritte() {
    return this.m.Schritte();
  }
  SchritteNullen() {
    this.m.SchritteNullen();
  }
  Warten() {
    return this.m.Warten();
  }
  WartenSetzen(w) {
    this.m.WartenSetzen(w);
  }
  Position() {
    return this.m.Position();
  }
  GeheZu(p) {
    this.m.PositionSetzen(p);
  }
  Gestoppt() {
    return this.m.Gestoppt();
  }
  GestopptSetzen(an) {
    if (!an) this.m.Zuruecksetzen();
  }

  // ---- tape
  /** At most n cells on either side of the head (the main window's 33 from the model's window). */
  Band(n) {
    if (n === 33)
      return {
        Links: this.m.LinksText().slice(1),
        Zeichen: this.m.Zeichen(),
        Rechts: this.m.RechtsText().slice(0, -1),
      };
    const l = this.m.LWort();
    const r = this.m.RWort();
    return {
      Links: n < l.length ? l.slice(l.length - n) : l,
      Zeichen: this.m.Zeichen(),
      Rechts: n < r.length ? r.slice(0, n) : r,
    };
  }
  BandLesen(text) {
    const l = modul.Maschine.BandLesen(text);
    return { Links: l.links, Zeichen: l.zeichen, Rechts: l.rechts, Hinweise: l.hinweise };
  }
  BandSetzen(text) {
    this.m.BandSetzen(text);
  }
  /** A test case put on the tape with its start state, as one change. */
  FallAufsBand(eingabe, start) {
    this.m.FallAufsBand(eingabe, start);
  }

  /** The box's text for a value the status field ("Zustand", "Position", "Warten") refuses. */
  StatusFehlerText(feld) {
    return modul.Maschine.StatusFehlerText(feld);
  }
  BandSichern() {
    this.m.BandSichern();
  }
  BandZurueck() {
    return this.m.BandZurueck();
  }
  Gesichert() {
    return this.m.BandGesichert();
  }

  // ---- table
  /** All instructions; fetched once per change of the table (the array is shared: not to be changed). */
  Befehle() {
    const stand = this.m.TafelStand();
    if (this.befehle === undefined || this.befehleStand !== stand) {
      this.befehle = this.m.Befehle();
      this.befehleStand = stand;
    }
    return this.befehle;
  }
  /** Changes with every change of the table, never with a step: fetch Befehle() only then. */
  TafelStand() {
    return this.m.TafelStand();
  }
  AktuellerIndex() {
    return this.m.AktuellerIndex();
  }
  AktuellerBefehl() {
    return this.m.AktuellerBefehl();
  }
  BefehlLesen(text) {
    const l = this.m.BefehlLesen(text);
    return {
      Vorschau: l.vorschau,
      Hinweise: l.zeilen,
      Uebernehmbar: l.uebernehmbar,
      Leer: l.leer,
      Stelle: l.stelle,
      Laenge: l.laenge,
      Ueberlauf: l.ergebnis === "Ueberlauf",
      Ersetzt: l.ersetzt,
    };
  }
  BefehlEinfuegen(text) {
    const r = this.m.BefehlEinfuegen(text);
    if (!r.eingefuegt) throw new Error("Eingabefehler");
    return { Text: r.befehl, Ersetzt: r.ersetzt };
  }
  BefehlEntfernen(i) {
    this.m.BefehlEntfernen(i);
  }
  // ---- runs
  Schritt() {
    return Ende(this.m.Schritt());
  }
  LaufBeginnen() {}
  LaufWeiter(schritte, ms) {
    return Ende(this.m.Lauf(schritte, ms));
  }
  SchnelllaufBeginnen() {}
  SchnelllaufWeiter(ms) {
    return Ende(this.m.Lauf(Number.MAX_SAFE_INTEGER, ms));
  }
  Unterbrechen() {
    // the run ends at its next call, before any further step
    this.m.Stopp();
    if (this.m.Laeuft()) this.m.Lauf(1, 0);
  }
  KannZurueck() {
    return this.m.KannZurueck();
  }
  Zurueck() {
    return this.m.Zurueck();
  }

  // ---- teaching tools
  Pruefen() {
    return this.m.Pruefen().map((b) => ({ Text: b.text, Index: b.index }));
  }
  Dot(mitMarken) {
    return this.m.DiagrammDot(mitMarken);
  }
  /** The diagram's graph with the marks of the run. */
  Diagramm() {
    return this.m.Diagramm();
  }
}

function Ende(e) {
  return { Grund: e.grund, Fertig: e.fertig };
}
