// Nothing of the learner's work is lost: the session's modified mark in the title; the
// desktop's question before Neu, Laden, Beispiele and a link opened in this tab; the
// browser's own question before the page is left with unsaved changes; the machine kept in
// the browser's storage after each change and each run's end and brought back after a
// reload; the address holding a "#tm=" only while that machine is shown (it is cleared at
// the first change); "Eingabe uebernehmen?" when an editor with an untaken input is closed,
// and Escape closing the window on top.

import { $, Herunterladen, Geschuetzt, FehlerText } from "./gemeinsam.js";
import { Maschine, Dateiname, Grund } from "./haupt.js";

export const kSchluessel = "zellomat-sitzung";
// An editor's input longer than this is not kept (the tape editor may hold a huge tape).
const kMaxEingabe = 100000;
// A machine with a tape of more cells is not kept: the browser's storage holds a few million
// characters, and writing the file after every change would cost more than the change.
const kMaxSichernZellen = 1000000;

// ---------------------------------------------------------------------------------------------
// The questions: modal boxes with three buttons, as the desktop's message boxes.

const kFragen = {
  Frage_Speichern: {
    text: "Die Maschine wurde geaendert. Die Aenderungen speichern?",
    knoepfe: ["Speichern", "Verwerfen", "Abbrechen"],
  },
  Frage_Eingabe: { text: "Eingabe uebernehmen?", knoepfe: ["Uebernehmen", "Verwerfen", "Abbrechen"] },
};

function Box(id) {
  let box = $(id);
  if (box) return box;
  const { text, knoepfe } = kFragen[id];
  box = document.createElement("dialog");
  box.id = id;
  box.className = "meldung frage";
  box.setAttribute("aria-labelledby", id + "_Text");
  const form = document.createElement("form");
  form.method = "dialog";
  const p = document.createElement("p");
  p.id = id + "_Text";
  p.textContent = text;
  const fuss = document.createElement("div");
  fuss.className = "fenster-fuss";
  for (const k of knoepfe) {
    const b = document.createElement("button");
    b.id = id + "_" + k;
    b.value = k;
    b.textContent = k;
    fuss.append(b);
  }
  form.append(p, fuss);
  box.append(form);
  document.body.append(box);
  return box;
}

/** Asks one of the questions; the answer is the button's text ("Abbrechen" for Escape). */
export function Fragen(id) {
  const box = Box(id);
  return new Promise((fertig) => {
    box.returnValue = "";
    box.addEventListener("close", () => fertig(box.returnValue || "Abbrechen"), { once: true });
    box.showModal();
    box.querySelector("button").focus(); // the first button is the default, as on the desktop
  });
}

// ---------------------------------------------------------------------------------------------
// The modified mark and saving

export function Geaendert() {
  return Maschine().Geaendert();
}

/** The title with the modified mark ("*" after the name, as the desktop's title shows it). */
export function TitelZeigen() {
  const t = "Zellomat V 0.nix  : " + Dateiname() + (Geaendert() ? "*" : "");
  if (document.title !== t) document.title = t;
  if ($("Titel").textContent !== t) $("Titel").textContent = t;
}

/** "Speichern": the .tm file as a download; the mark is cleared, as after saving on the desktop. */
export function Speichern() {
  const M = Maschine();
  Herunterladen(Dateiname(), M.Speichern(), "application/octet-stream");
  M.Roh().Gespeichert(Dateiname());
  TitelZeigen();
  Sichern();
}

/** Before the machine is replaced: true when it may be (nothing to lose, saved or discarded). */
export async function Vorher() {
  if (!Geaendert()) return true;
  const antwort = await Fragen("Frage_Speichern");
  if (antwort === "Verwerfen") return true;
  if (antwort === "Speichern") {
    Speichern();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// The address: a "#tm=" stands there only while it is the machine shown.

let linkStand = null; // the count of changes when the address's machine was shown

/** The address now holds the machine shown (a link loaded or copied). */
export function AdresseGesetzt() {
  linkStand = Maschine().Roh().Aenderungen();
}

/** The address's machine is being loaded: the address stays meanwhile. */
export function AdresseLaedt() {
  linkStand = "laedt";
}

export function AdresseLeeren() {
  linkStand = null;
  if (location.hash) history.replaceState(null, "", location.pathname + location.search);
}

function AdressePruefen() {
  if (!/^#tm=/.test(location.hash) || linkStand === "laedt") return;
  if (linkStand === null || Maschine().Roh().Aenderungen() !== linkStand) AdresseLeeren();
}

// ---------------------------------------------------------------------------------------------
// The editors: each tells whether its input holds a text not taken over, takes it over or
// throws it away (bandeditor.js, tafeleditor.js).

const editoren = new Map(); // form id -> { offen, uebernehmen, verwerfen, eingabe, oeffnen }

export function Editor(id, e) {
  editoren.set(id, e);
}

/** Closes a window, asking first when it is an editor with an untaken input. */
export async function Schliessen(form) {
  const e = editoren.get(form.id);
  if (e && form.open && e.offen()) {
    const antwort = await Fragen("Frage_Eingabe");
    if (antwort === "Abbrechen") return;
    if (antwort === "Uebernehmen") {
      e.uebernehmen();
      // a refused text keeps the window open with it
      if (e.offen()) return;
    } else e.verwerfen();
  }
  form.close();
}

function FensterFragen() {
  // The close buttons of an editor ask first: this listener runs before the button's own.
  for (const id of editoren.keys()) {
    const form = $(id);
    form.addEventListener(
      "click",
      (ev) => {
        const k = ev.target instanceof Element ? ev.target.closest("[data-schliessen]") : null;
        if (!k || !editoren.get(id).offen()) return;
        ev.stopPropagation();
        Geschuetzt(() => Schliessen(form));
      },
      { capture: true },
    );
  }
  // Escape closes the window on top (a run in progress is stopped first, by the main window).
  document.addEventListener("keydown", (ev) => {
    if (ev.key !== "Escape" || ev.defaultPrevented || document.querySelector("dialog.meldung[open]")) return;
    const offen = [...document.querySelectorAll("dialog.fenster[open]")];
    if (offen.length === 0) return;
    const oben = offen.reduce((a, b) => (Number(b.style.zIndex) > Number(a.style.zIndex) ? b : a));
    ev.preventDefault();
    Geschuetzt(() => Schliessen(oben));
  });
}

// ---------------------------------------------------------------------------------------------
// Kept in the browser: the .tm bytes, the file name and the editors' untaken input.

const AlsText = (bytes) => {
  let s = "";
  for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return s;
};

let zuletzt = ""; // the text kept last
let zuGross = false;

function Eingaben() {
  const r = {};
  for (const [id, e] of editoren) {
    if (!$(id).open || !e.offen()) continue;
    const text = e.eingabe();
    if (text.length <= kMaxEingabe) r[id] = text;
  }
  return r;
}

/** Keeps the machine now; false when the browser's storage refused it (too large). */
export function Sichern() {
  const M = Maschine();
  const zellen = M.Roh().LWortLaenge() + M.Roh().RWortLaenge();
  if (zellen > kMaxSichernZellen) return ZuGross(null);
  let text;
  try {
    text = JSON.stringify({
      name: Dateiname(),
      tm: AlsText(M.Speichern()),
      geaendert: M.Geaendert(),
      eingaben: Eingaben(),
    });
  } catch {
    return false; // a machine that cannot be written is kept as it was last
  }
  if (text === zuletzt) return true;
  try {
    localStorage.setItem(kSchluessel, text);
    zuletzt = text;
    zuGross = false;
    return true;
  } catch (e) {
    return ZuGross(e);
  }
}

function ZuGross(e) {
  if (!zuGross)
    Grund(
      "Nicht im Browser gesichert: die Maschine ist zu gross fuer den Speicher des Browsers. Bitte mit Speichern sichern.",
    );
  zuGross = true;
  zuletzt = "";
  if (e) console.warn(FehlerText(e));
  return false;
}

function Gelesen() {
  try {
    const d = JSON.parse(localStorage.getItem(kSchluessel) ?? "null");
    if (!d || typeof d.tm !== "string" || typeof d.name !== "string") return null;
    return d;
  } catch {
    return null;
  }
}

// Kept after every change by hand, every run's end, every step by hand; not during a run.
// Written when the page is next idle, after the change is shown (writing the whole machine
// costs about as much as showing a change in a large table), and at once when the page is
// hidden or left, so that nothing is lost by closing it.
let stand = null;
let bald = null; // the idle callback that keeps the machine, while one is pending
function Nachfuehren() {
  AdressePruefen();
  TitelZeigen();
  if (bald !== null || document.body.dataset.lauf) return;
  bald = (globalThis.requestIdleCallback ?? ((f) => setTimeout(f, 0)))(() => Geschuetzt(Jetzt), { timeout: 500 });
}

/** Keeps the machine now when it changed since it was kept last (not during a run). */
function Jetzt() {
  if (bald !== null) (globalThis.cancelIdleCallback ?? clearTimeout)(bald);
  bald = null;
  if (document.body.dataset.lauf) return;
  const M = Maschine();
  const jetzt = `${M.Roh().Aenderungen()},${M.Schritte()},${Dateiname()}`;
  if (jetzt === stand) return;
  stand = jetzt;
  Sichern();
}

let eingabeTakt;
function EingabeGetippt() {
  clearTimeout(eingabeTakt);
  eingabeTakt = setTimeout(Sichern, 300);
}

/**
 * The page's start: the kept machine comes back (ausBytes loads it as Laden does); a "#tm="
 * in the address wins (ausAdresse), after the question when the kept machine has changes.
 */
export async function Beginnen({ ausBytes, ausAdresse, beobachten }) {
  FensterFragen();
  const d = Gelesen();
  const link = /^#tm=/.test(location.hash);
  if (link) AdresseLaedt(); // the address stays until its machine is shown or refused
  if (d && (!link || d.geaendert)) {
    try {
      ausBytes(
        Uint8Array.from(d.tm, (c) => c.charCodeAt(0)),
        d.name,
      );
      if (d.geaendert) Maschine().Roh().Markieren();
      for (const [id, text] of Object.entries(d.eingaben ?? {})) {
        const e = editoren.get(id);
        if (!e || typeof text !== "string") continue;
        e.oeffnen();
        e.eingabeSetzen(text);
      }
      Grund("Wiederhergestellt: " + d.name + (d.geaendert ? " (mit ungespeicherten Aenderungen)" : ""));
    } catch (e) {
      Grund("Die im Browser gesicherte Maschine ist nicht lesbar: " + FehlerText(e));
    }
  }
  stand = null;
  beobachten(Nachfuehren);
  addEventListener("beforeunload", (e) => {
    Sichern();
    if (Geaendert()) {
      e.preventDefault();
      e.returnValue = "";
    }
  });
  addEventListener("pagehide", () => Sichern());
  // a tab put in the background may be discarded without a further event
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") Sichern();
  });
  for (const e of editoren.keys()) $(e).addEventListener("input", EingabeGetippt);
  Nachfuehren();
  if (!link) return;
  if (!Geaendert()) {
    await ausAdresse();
    Nachfuehren();
    return;
  }
  // The question comes after the page is ready (the start does not wait for the answer).
  Geschuetzt(async () => {
    if (await Vorher()) await ausAdresse();
    else AdresseLeeren();
    Nachfuehren();
  });
}

/** A link opened in this tab (the address's "#tm=" changed). */
export async function LinkGeoeffnet(ausAdresse) {
  if (!/^#tm=/.test(location.hash)) return;
  if (await Vorher()) await ausAdresse();
  else AdresseLeeren();
}
