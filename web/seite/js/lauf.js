// The main window's runs: Schritt, Lauf, Schnelllauf, Stopp and Schritt zurueck. The page never
// blocks: Lauf waits its delay with a timer; at delay 0 it runs, like Schnelllauf, in slices of
// a few milliseconds between which the page handles its events and shows the machine at every
// frame, so that Stopp ends either at once.

import { $, Geschuetzt, FehlerText, FehlerMeldung, FehlerAnzeigen } from "./gemeinsam.js";
import { Maschine, Anzeigen, AnzeigenBald, Grund } from "./haupt.js";

// A slice of Schnelllauf, and of Lauf at delay 0, lasts about this long; then the page
// handles its events.
const kStueckMs = 5;
// The speed in the reason line is shown about this often.
const kAnzeigeAbstandMs = 100;

let lauf = null; // the run in progress: { art, stopp, timer }

// The slices follow each other through a message, which (unlike a timer) is not held back to
// 4 ms or more between slices; the page's events are handled in between.
// Only the message posted last counts: one left over from a stopped run calls nothing.
const kanal = new MessageChannel();
let naechstesStueck = null;
let nummer = 0;
kanal.port1.onmessage = (e) => {
  if (e.data !== nummer) return;
  const f = naechstesStueck;
  naechstesStueck = null;
  if (f) f();
};
function Naechstes(f) {
  naechstesStueck = f;
  kanal.port2.postMessage(++nummer);
}

export function Laeuft() {
  return lauf !== null;
}

/** Stopp: the run in progress ends after its current step or slice. */
export function Stopp() {
  if (!lauf) return;
  // A handler runs between two slices or steps: the run ends here and now.
  lauf.stopp = true;
  clearTimeout(lauf.timer);
  Maschine().Unterbrechen();
  LaufEnde({ Grund: "Durch Stopp unterbrochen" });
}

function Fehler(e) {
  const text = FehlerText(e);
  Grund(FehlerMeldung(text));
  Anzeigen();
  FehlerAnzeigen(text);
}

export function Schritt() {
  const M = Maschine();
  Grund("");
  try {
    const ende = M.Schritt();
    Grund(ende.Grund);
  } catch (e) {
    Fehler(e);
    return;
  }
  Anzeigen();
}

function LaufEnde(ende) {
  lauf = null;
  Anzeigen();
  Grund(ende.Grund);
  document.body.dataset.lauf = "";
}

function Beginnen(art) {
  lauf = { art, stopp: false, timer: undefined };
  document.body.dataset.lauf = art;
  Grund("");
}

export function Lauf() {
  if (lauf) return;
  const M = Maschine();
  Beginnen("Lauf");
  M.LaufBeginnen();
  const dieser = lauf;
  const weiter = () => {
    if (lauf !== dieser) return;
    dieser.timer = undefined;
    let ende;
    const warten = M.Warten();
    try {
      // at a delay a single step, then the pause; at delay 0 the steps of a part of a frame
      ende = warten > 0 ? M.LaufWeiter(1, 0) : M.LaufWeiter(Number.MAX_SAFE_INTEGER, kStueckMs);
    } catch (e) {
      lauf = null;
      document.body.dataset.lauf = "";
      return Fehler(e);
    }
    if (ende.Fertig) return LaufEnde(ende);
    if (warten > 0) {
      Anzeigen();
      dieser.timer = setTimeout(weiter, warten * 100);
    } else {
      // the next slice at once; the machine is shown at the next frame
      AnzeigenBald();
      Naechstes(weiter);
    }
  };
  weiter();
}

function Geschwindigkeit(jeSekunde) {
  if (jeSekunde >= 1e6)
    return `Schnelllauf: ${(jeSekunde / 1e6).toLocaleString("de-DE", { minimumFractionDigits: 1, maximumFractionDigits: 1 })} Mio. Schritte je Sekunde`;
  return `Schnelllauf: ${Math.trunc(jeSekunde)} Schritte je Sekunde`;
}

export function Schnelllauf() {
  if (lauf) return;
  const M = Maschine();
  Beginnen("Schnelllauf");
  const dieser = lauf;
  M.SchnelllaufBeginnen();
  const start = performance.now();
  let letzteAnzeige = start;
  let schritteBeiAnzeige = M.Schritte();
  const stueck = () => {
    if (lauf !== dieser) return;
    let ende;
    try {
      ende = M.SchnelllaufWeiter(kStueckMs);
    } catch (e) {
      lauf = null;
      document.body.dataset.lauf = "";
      return Fehler(e);
    }
    if (ende.Fertig) return LaufEnde(ende);
    const jetzt = performance.now();
    if (jetzt - letzteAnzeige >= kAnzeigeAbstandMs) {
      const schritte = M.Schritte();
      Grund(Geschwindigkeit(((schritte - schritteBeiAnzeige) * 1000) / (jetzt - letzteAnzeige)));
      letzteAnzeige = jetzt;
      schritteBeiAnzeige = schritte;
    }
    AnzeigenBald();
    Naechstes(stueck);
  };
  stueck();
}

export function Zurueck() {
  const M = Maschine();
  // A run in progress ends, as with "Stopp".
  Stopp();
  Grund("");
  if (!M.Zurueck()) Grund("Kein Schritt zum Zuruecknehmen");
  Anzeigen();
}

export function KnoepfeVerbinden() {
  const knoepfe = {
    Button_Schritt: Schritt,
    Button_Lauf: Lauf,
    Button_Stopp: Stopp,
    Button_Schnelllauf: Schnelllauf,
    Button_Zurueck: Zurueck,
  };
  for (const [id, f] of Object.entries(knoepfe)) $(id).addEventListener("click", () => Geschuetzt(f));
}
