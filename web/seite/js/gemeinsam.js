// Small helpers shared by the windows: elements by id, the display of symbols, the number
// fields' reading and the message boxes. The rules (the stand-ins for symbols, the number
// reader, the message's full stop) are the model's, through the binding.

import { Modell } from "./modell.js";
import { Deutsch } from "./meldungen.js";

export const $ = (id) => document.getElementById(id);

// The model's stand-ins for symbols without a visible glyph, as the desktop shows them: the
// character at n stands for symbol n (taken once the model is loaded).
let tabelle = null;

export function AnzeigeZeichen(code) {
  tabelle ??= Modell().Anzeigetabelle();
  return tabelle[code];
}

/** A text of 8-bit symbols (one character per byte) as the windows show it. */
export function ZuAnzeige(text) {
  let s = "";
  for (let i = 0; i < text.length; ++i) {
    const c = text.charCodeAt(i);
    s += c >= 32 && c < 0x7f ? text[i] : AnzeigeZeichen(c);
  }
  return s;
}

/** The position of the first character outside the 8-bit symbols, or -1. */
export function NichtLatin1(text) {
  for (let i = 0; i < text.length; ++i) if (text.charCodeAt(i) > 0xff) return i;
  return -1;
}

export function AbgelehntText(text, i) {
  return `Wird abgelehnt: Stelle ${i + 1}: das Zeichen ${String.fromCodePoint(text.codePointAt(i))} gibt es auf dem Band nicht (nur 8-Bit-Zeichen)`;
}

/** A message as the error box shows it (the model's rule; before the model is loaded, as it stands). */
export function FehlerMeldung(text) {
  const modell = Modell();
  return modell ? modell.FehlerMeldung(text) : text;
}

export function FehlerText(e) {
  return Deutsch(e instanceof Error ? e.message : String(e));
}

// ---------------------------------------------------------------------------------------------
// Message boxes: one modal box at a time; the promise is fulfilled when it is closed.

let offen = Promise.resolve();

export function Meldung(text, { fehler = false } = {}) {
  offen = offen.then(
    () =>
      new Promise((fertig) => {
        const box = $("Meldung");
        box.classList.toggle("fehler", fehler);
        $("Meldung_Text").textContent = text;
        box.addEventListener("close", () => fertig(), { once: true });
        box.showModal();
        $("Meldung_OK").focus();
      }),
  );
  return offen;
}

export function MeldungOffen() {
  // the message box or a question (bewahren.js)
  return document.querySelector("dialog.meldung[open]") !== null;
}

export const Eingabefehler = () => Meldung("Eingabefehler");
export const FehlerAnzeigen = (text) => Meldung(FehlerMeldung(text), { fehler: true });

/** Runs a handler; an exception becomes the error box, as on the desktop. */
export function Geschuetzt(handler) {
  try {
    const r = handler();
    if (r && typeof r.catch === "function") r.catch((e) => FehlerAnzeigen(FehlerText(e)));
  } catch (e) {
    console.error(e);
    FehlerAnzeigen(FehlerText(e));
  }
}

// ---------------------------------------------------------------------------------------------
// The number fields' reading, as the main window reads them (the model's reader): the number,
// or null for a text that is none.

export function ZahlAusEingabe(text) {
  return Modell().ZahlAusEingabe(text);
}

/** Offers bytes as a file to download. */
export function Herunterladen(name, daten, typ) {
  const url = URL.createObjectURL(new Blob([daten], { type: typ }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

/** A non-modal window: shown over the main window, closed by its buttons marked data-schliessen. */
export function Fenster(id, beimSchliessen) {
  const f = $(id);
  for (const k of f.querySelectorAll("[data-schliessen]")) k.addEventListener("click", () => f.close());
  f.addEventListener("cancel", (e) => {
    e.preventDefault();
    f.close();
  });
  if (beimSchliessen) f.addEventListener("close", beimSchliessen);
  // Dragging the title bar moves the window (mouse or finger).
  const titel = f.querySelector(".fenster-titel");
  let start = null;
  titel?.addEventListener("pointerdown", (e) => {
    if (e.target.closest("button")) return;
    const [x, y] = (f.dataset.versatz ?? "0,0").split(",").map(Number);
    start = { x: e.clientX - x, y: e.clientY - y };
    titel.setPointerCapture(e.pointerId);
  });
  titel?.addEventListener("pointermove", (e) => {
    if (!start) return;
    const x = e.clientX - start.x,
      y = e.clientY - start.y;
    f.dataset.versatz = `${x},${y}`;
    f.style.translate = `${x}px ${y}px`;
  });
  const los = () => (start = null);
  titel?.addEventListener("pointerup", los);
  titel?.addEventListener("pointercancel", los);
  return f;
}

export function FensterZeigen(f) {
  if (!f.open) f.show();
  // the last opened lies on top
  f.style.zIndex = String(++FensterZeigen.ebene);
}
FensterZeigen.ebene = 10;

/** A double click, also as two taps of a finger on the same element (touch screens give no dblclick everywhere). */
export function Doppelklick(element, handler) {
  element.addEventListener("dblclick", handler);
  let letzter = { ziel: null, zeit: 0 };
  element.addEventListener("pointerup", (e) => {
    if (e.pointerType !== "touch") return;
    const jetzt = performance.now();
    if (letzter.ziel === e.target && jetzt - letzter.zeit < 450) {
      letzter = { ziel: null, zeit: 0 };
      handler(e);
    } else letzter = { ziel: e.target, zeit: jetzt };
  });
}
