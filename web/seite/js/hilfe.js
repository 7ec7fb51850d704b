// The help (F1): the Kurzanleitung, the same Markdown text as the desktop program's, rendered
// here by a small reader of the forms it uses (headings, paragraphs, lists, code, tables).

import { $, Fenster, FensterZeigen, Geschuetzt } from "./gemeinsam.js";

let form = null;
let geladen = false;

function Zeilenweise(text, eltern) {
  // inline: `code`, **bold**, *italic*
  const muster = /`([^`]+)`|\*\*([^*]+)\*\*|\*([^*]+)\*/g;
  let rest = 0;
  for (const m of text.matchAll(muster)) {
    eltern.append(text.slice(rest, m.index));
    const e = document.createElement(m[1] !== undefined ? "code" : m[2] !== undefined ? "strong" : "em");
    e.textContent = m[1] ?? m[2] ?? m[3];
    eltern.append(e);
    rest = m.index + m[0].length;
  }
  eltern.append(text.slice(rest));
  return eltern;
}

const Element = (name, text) => Zeilenweise(text, document.createElement(name));

function Zellen(zeile) {
  return zeile
    .trim()
    .replace(/^\|/, "")
    .replace(/\|$/, "")
    .split("|")
    .map((z) => z.trim());
}

export function Markdown(text) {
  const teile = [];
  const zeilen = text.replace(/\r\n?/g, "\n").split("\n");
  let i = 0;
  while (i < zeilen.length) {
    const z = zeilen[i];
    let m;
    if (z.trim() === "") {
      ++i;
      continue;
    }
    if ((m = /^(#{1,6})\s+(.*)$/.exec(z))) {
      teile.push(Element("h" + m[1].length, m[2]));
      ++i;
    } else if (/^ {4}/.test(z)) {
      const code = [];
      while (
        i < zeilen.length &&
        (/^ {4}/.test(zeilen[i]) || (zeilen[i].trim() === "" && /^ {4}/.test(zeilen[i + 1] ?? "")))
      )
        code.push(zeilen[i++].slice(4));
      const pre = document.createElement("pre");
      pre.textContent = code.join("\n");
      pre.tabIndex = 0; // a wide example scrolls sideways: the keyboard reaches it too
      teile.push(pre);
    } else if (/^\|/.test(z)) {
      const tabelle = document.createElement("table");
      const kopf = tabelle.createTHead().insertRow();
      for (const c of Zellen(zeilen[i++])) kopf.append(Element("th", c));
      if (/^\|?\s*:?-/.test(zeilen[i] ?? "")) ++i;
      const rumpf = tabelle.createTBody();
      while (i < zeilen.length && /^\|/.test(zeilen[i])) {
        const r = rumpf.insertRow();
        for (const c of Zellen(zeilen[i++])) r.append(Element("td", c));
      }
      teile.push(tabelle);
    } else if ((m = /^(\s*)(-|\d+\.)\s+/.exec(z))) {
      const liste = document.createElement(m[2] === "-" ? "ul" : "ol");
      while (i < zeilen.length && /^(-|\d+\.)\s+/.test(zeilen[i])) {
        let punkt = zeilen[i++].replace(/^(-|\d+\.)\s+/, "");
        while (i < zeilen.length && /^ {2,3}\S/.test(zeilen[i])) punkt += " " + zeilen[i++].trim();
        liste.append(Element("li", punkt));
      }
      teile.push(liste);
    } else {
      const absatz = [];
      while (i < zeilen.length && zeilen[i].trim() !== "" && !/^(#|\||-\s|\d+\.\s| {4})/.test(zeilen[i]))
        absatz.push(zeilen[i++].trim());
      if (absatz.length === 0) absatz.push(zeilen[i++].trim());
      teile.push(Element("p", absatz.join(" ")));
    }
  }
  return teile;
}

// The paragraphs of the Kurzanleitung about the desktop's menu, keys and start, which this
// edition does not have; its own section (kurzanleitung-browser.md) stands in their place.
const kNurDesktop = [/^Im Menue: /, /^Fuer den Beamer /, /^`zellomat /, /^Wer die Maschine von Hand aendert/];

function FuerDenBrowser(text, browser) {
  const absaetze = text.split(/\n\s*\n/);
  const ohne = absaetze.filter((a) => !kNurDesktop.some((m) => m.test(a.trim())));
  // the last sentences of "Speichern und Laden" name the desktop's folders and start
  const teile = ohne.map((a) => a.replace(/ Beispielmaschinen liegen im Ordner [^.]*\./, ""));
  return teile.join("\n\n") + "\n\n" + browser;
}

export async function Oeffnen() {
  FensterZeigen(form);
  if (!geladen) {
    const [antwort, browser] = await Promise.all([fetch("kurzanleitung.md"), fetch("kurzanleitung-browser.md")]);
    const text =
      antwort.ok && browser.ok
        ? FuerDenBrowser(await antwort.text(), await browser.text())
        : "Die Kurzanleitung fehlt in dieser Seite.";
    $("Text_Hilfe").replaceChildren(...Markdown(text));
    geladen = antwort.ok && browser.ok;
  }
  $("Text_Hilfe").focus();
}

export function Verbinden() {
  form = Fenster("FormHilfe");
  $("Hilfe1").addEventListener("click", () => Geschuetzt(Oeffnen));
}
