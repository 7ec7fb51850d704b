// Small helpers shared by the windows: elements by id, the display of symbols, the number
// fields' reading and the message boxes.

export const $ = (id) => document.getElementById(id);

// Symbols without a visible glyph are shown as the desktop shows them: 1 to 31 as the pictures
// of the PC character set, 127 as a house, the C1 codes as a white square, the no-break space
// as a lozenge and the soft hyphen as a reversed not sign.
const kSteuer =
  "\u25E6\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B\u263C" +
  "\u25BA\u25C4\u2195\u203C\u25AB\u25AA\u25AC\u21A8\u2191\u2193\u2192\u2190\u221F\u2194\u25B2\u25BC";

export function AnzeigeZeichen(code) {
  if (code < 32) return kSteuer[code];
  if (code === 0x7f) return "\u2302";
  if (code >= 0x80 && code <= 0x9f) return "\u25A1";
  if (code === 0xa0) return "\u25CA";
  if (code === 0xad) return "\u2310";
  return String.fromCharCode(code);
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

/** A message as the error box shows it: a full stop appended after a last character that sorts after it. */
export function FehlerMeldung(text) {
  return text.length > 0 && text.charCodeAt(text.length - 1) > 0x2e ? text + "." : text;
}

export function FehlerText(e) {
  if (e instanceof Error) return e.message;
  return String(e);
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
  return $("Meldung").open;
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
// The number fields' reading: leading spaces, then an optional sign and decimal digits, or
// "$", "x", "X", "0x", "0X" and hexadecimal digits taken as a 32-bit pattern.

export function ZahlAusEingabe(text) {
  let t = text.replace(/^ +/, "");
  let m = /^(?:\$|[xX]|0[xX])([0-9a-fA-F]+)$/.exec(t);
  if (m) {
    if (m[1].replace(/^0+/, "").length > 8) return null;
    return parseInt(m[1], 16) | 0;
  }
  m = /^([+-]?)([0-9]+)$/.exec(t);
  if (!m) return null;
  const wert = Number(m[2].replace(/^0+(?=.)/, "").length > 11 ? Infinity : m[2]);
  const zahl = m[1] === "-" ? -wert : wert;
  return zahl >= -2147483648 && zahl <= 2147483647 ? zahl : null;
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
