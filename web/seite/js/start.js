// The page's start: the model, the main window and its windows, the keys as on the desktop,
// a machine from the address, and the service worker that keeps the page for offline use.

import { $, Geschuetzt, Meldung, FehlerAnzeigen, FehlerText, MeldungOffen } from "./gemeinsam.js";
import {
  MaschineSetzen,
  Maschine,
  Anzeigen,
  Grund,
  Beobachten,
  FelderVerbinden,
  TafelListeVerbinden,
} from "./haupt.js";
import { ModellLaden, TMaschine } from "./modell.js";
import * as Lauf from "./lauf.js";
import * as Band from "./bandeditor.js";
import * as Tafel from "./tafeleditor.js";
import * as Diagramm from "./diagramm.js";
import * as Zustandstafel from "./zustandstafel.js";
import * as Testen from "./testen.js";
import * as Klasse from "./klasse.js";
import * as Hilfe from "./hilfe.js";
import * as Dateien from "./dateien.js";
import * as Formate from "./formate.js";
import * as Aufgaben from "./aufgaben.js";
import * as Papier from "./papier.js";
import * as Bandverlauf from "./bandverlauf.js";
import * as Arbeitsblatt from "./arbeitsblatt.js";
import * as Bewahren from "./bewahren.js";
import * as Ablegen from "./ablegen.js";
import * as Platz from "./platz.js";
import * as Zugang from "./zugang.js";

/** A change from an editor or the test window: the main window shows it. */
function EditorGeaendert() {
  Anzeigen();
}

/** A new tape (the tape editor's "Uebernehmen", a test case), which the model kept for "Band zurueck". */
function BandUebernommen() {
  Anzeigen();
}

function MaschineErsetzt() {
  Band.MaschineErsetzt();
  Tafel.MaschineErsetzt();
}

function KnoepfeVerbinden() {
  Lauf.KnoepfeVerbinden();
  $("Button_Bd_sichern").addEventListener("click", () =>
    Geschuetzt(() => {
      Maschine().BandSichern();
      Anzeigen();
    }),
  );
  $("Button_Bd_zurueck").addEventListener("click", () =>
    Geschuetzt(() => {
      // A run in progress ends, as with "Stopp".
      Lauf.Stopp();
      if (!Maschine().BandZurueck()) return;
      Grund("");
      Anzeigen();
      Band.Folgen();
    }),
  );
  $("Button_Band").addEventListener("click", () =>
    Geschuetzt(() => {
      Band.Oeffnen(BandUebernommen);
      Anzeigen();
    }),
  );
  $("Button_Tafel").addEventListener("click", () => Geschuetzt(() => Tafel.Oeffnen(EditorGeaendert)));
  $("Diagramm1").addEventListener("click", () => Geschuetzt(Diagramm.Oeffnen));
  $("Testen1").addEventListener("click", () => Geschuetzt(Testen.Oeffnen));
  $("KlassePruefen1").addEventListener("click", () => Geschuetzt(Klasse.Oeffnen));
  $("Info1").addEventListener("click", () =>
    Meldung(
      "Arbeitsgruppe Zellomat:\nPraktikumsprojekt Turingmaschine, Fachbereich Informatik, Oktober 2003\n\n" +
        "Lizenz: GNU General Public License, Version 3 oder spaeter (GPL-3.0-or-later); ohne jede Gewaehrleistung\n" +
        "Quelltext: beim Zellomat-Projekt, zellomat@example.org",
    ),
  );
}

// The keys of the buttons click a button only while it is shown and enabled; like on the desktop
// they move no focus, so a value being typed into a field is not applied.
function TastenVerbinden() {
  const knopf = (id) => () => {
    const k = $(id);
    if (!k.disabled && k.checkVisibility()) k.click();
  };
  const tasten = {
    F10: knopf("Button_Schritt"),
    F5: knopf("Button_Lauf"),
    "Ctrl+F5": knopf("Button_Schnelllauf"),
    "Shift+F10": knopf("Button_Zurueck"),
    "Shift+F5": knopf("Button_Stopp"),
    F1: () => Geschuetzt(Hilfe.Oeffnen),
    // the page's own, not the browser's (opening a file, saving the web page)
    "Ctrl+o": knopf("Laden1"),
    "Ctrl+s": knopf("Speichern1"),
    "Ctrl+n": knopf("Neu1"),
  };
  document.addEventListener("keydown", (e) => {
    if (MeldungOffen()) return;
    const name = (e.ctrlKey ? "Ctrl+" : "") + (e.shiftKey ? "Shift+" : "") + (e.altKey ? "Alt+" : "") + e.key;
    if (e.key === "Escape" && Lauf.Laeuft()) {
      e.preventDefault();
      Lauf.Stopp();
      return;
    }
    const f = tasten[name];
    if (!f) return;
    e.preventDefault();
    f();
  });
  // Shift+F10 opens the browser's context menu in some browsers.
  document.addEventListener("contextmenu", (e) => {
    if (e.shiftKey && e.button === 0 && e.clientX === 0) e.preventDefault();
  });
}

async function Start() {
  try {
    await ModellLaden();
  } catch (e) {
    $("Label_Grund").textContent = "Das Modell kann nicht geladen werden: " + FehlerText(e);
    return;
  }
  MaschineSetzen(new TMaschine());
  FelderVerbinden();
  TafelListeVerbinden();
  KnoepfeVerbinden();
  Band.Verbinden();
  Tafel.Verbinden();
  Diagramm.Verbinden();
  Zustandstafel.Verbinden();
  // a case on the tape begins afresh: the last run's reason line goes
  Testen.Verbinden(() => {
    Grund("");
    BandUebernommen();
  });
  Klasse.Verbinden();
  Hilfe.Verbinden();
  Dateien.Verbinden(MaschineErsetzt);
  Formate.Verbinden();
  Aufgaben.Verbinden(MaschineErsetzt);
  await Papier.Verbinden();
  Bandverlauf.Verbinden();
  await Arbeitsblatt.Verbinden();
  TastenVerbinden();
  Ablegen.Verbinden(Dateien.AusBytes);
  Platz.Verbinden();
  Zugang.Verbinden();
  Beobachten(Diagramm.Nachfuehren);
  Beobachten(Zustandstafel.Nachfuehren);
  Beobachten(Band.Folgen);
  Beobachten(Tafel.Folgen);
  Bewahren.Editor(
    "Form2",
    Band.Bewahren(() => Band.Oeffnen(BandUebernommen)),
  );
  Bewahren.Editor(
    "Form4",
    Tafel.Bewahren(() => Tafel.Oeffnen(EditorGeaendert)),
  );
  Anzeigen();
  await Bewahren.Beginnen({ ausBytes: Dateien.AusBytes, ausAdresse: Dateien.AusAdresse, beobachten: Beobachten });
  // a task named in the address ("#aufgabe=NAME")
  await Aufgaben.AusAdresse();
  $("Form1").dataset.bereit = "ja";
  performance.mark("zellomat-bereit");
  // the single file (zellomat.html) has everything inside: no service worker to keep it
  if ("serviceWorker" in navigator && location.protocol !== "file:" && !globalThis.ZellomatEinzeldatei) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("Ohne Offline-Betrieb:", e));
  }
}

addEventListener("unhandledrejection", (e) => FehlerAnzeigen(FehlerText(e.reason)));
Start();
