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

/** The test cases of a .tmtest file (the model's Aufgabe; delete() frees it). */
export function AufgabeLesen(bytes, name) {
  return new modul.Aufgabe(bytes, name);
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
  Neu() { this.m.Neu(); }
  Laden(bytes) { this.m.Laden(bytes); }
  Speichern() { return this.m.Speichern(); }

  // ---- fields
  Zustand() { return this.m.Zustand(); }
  ZustandSetzen(z) { this.m.ZustandSetzen(z); }
  Schritte() { return this.m.Schritte(); }
  SchritteNullen() { this.m.SchritteNullen(); }
  Warten() { return this.m.Warten(); }
  WartenSetzen(w) { this.m.WartenSetzen(w); }
  Position() { return this.m.Position(); }
  GeheZu(p) { this.m.PositionSetzen(p); }
  Gestoppt() { return this.m.Gestoppt(); }
  GestopptSetzen(an) { if (!an) this.m.Zuruecksetzen(); }

  // ---- tape
  /** At most n cells on either side of the head. */
  Band(n) {
    const l = this.m.LWort();
    const r = this.m.RWort();
    return { Links: n < l.length ? l.slice(l.length - n) : l, Zeichen: this.m.Zeichen(), Rechts: n < r.length ? r.slice(0, n) : r };
  }
  BandLesen(text) {
    const l = modul.Maschine.BandLesen(text);
    return { Links: l.links, Zeichen: l.zeichen, Rechts: l.rechts, Hinweise: l.hinweise.map((h) => (typeof h === "string" ? h : h.zeile ?? h.text)) };
  }
  BandSetzen(text) { this.m.BandSetzen(text); }
  BandSichern() { this.m.BandSichern(); }
  BandZurueck() { return this.m.BandZurueck(); }
  Gesichert() { return this.m.BandGesichert(); }

  // ---- table
  Befehle() { return this.m.Befehle(); }
  AktuellerIndex() { return this.m.AktuellerIndex(); }
  BefehlLesen(text) {
    const l = this.m.BefehlLesen(text);
    return {
      Vorschau: l.vorschau,
      Hinweise: l.hinweise.map((h) => h.zeile),
      Uebernehmbar: l.uebernehmbar,
      Ueberlauf: l.ergebnis === "Ueberlauf",
      Ersetzt: l.ersetzt ?? "",
    };
  }
  BefehlEinfuegen(text) {
    const r = this.m.BefehlEinfuegen(text);
    if (!r.eingefuegt) throw new Error("Eingabefehler");
    return { Text: r.text ?? r.befehl ?? text, Ersetzt: r.ersetzt ?? "" };
  }
  BefehlEntfernen(i) { this.m.BefehlEntfernen(i); }

  // ---- runs
  Schritt() { return Ende(this.m.Schritt()); }
  LaufBeginnen() {}
  LaufWeiter(schritte, ms) { return Ende(this.m.Lauf(schritte, ms)); }
  SchnelllaufBeginnen() {}
  SchnelllaufWeiter(ms) { return Ende(this.m.Lauf(Number.MAX_SAFE_INTEGER, ms)); }
  Unterbrechen() {
    this.m.Stopp();
    if (this.m.Laeuft()) this.m.Lauf(0, 0);
  }
  KannZurueck() { return this.m.KannZurueck(); }
  Zurueck() { return this.m.Zurueck(); }

  // ---- teaching tools
  Pruefen() { return this.m.Pruefen().map((b) => ({ Text: b.text, Index: b.index })); }
  Dot(mitMarken) { return this.m.DiagrammDot(mitMarken); }
}

function Ende(e) {
  return { Grund: e.grund, Fertig: e.fertig };
}
