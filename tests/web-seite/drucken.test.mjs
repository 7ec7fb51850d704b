// "Drucken" in a real browser: the machine's worksheet with the desktop's content (title, the
// line with state and size, the tape at the history's beginning, the diagram, every
// instruction or the grid), Ctrl+P as the page's own, the question with a test file loaded,
// and the print page: the sheet alone, within A4's width, as many PDF pages as the sheet has.

import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { DateiBrowser, BEISPIELE, Beispiel, Wert, Sichtbar, Klick, Band, Datei } from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

/** window.print as a stub that notes what the body's classes were while it was called. */
const PrintStub = (s) =>
  s.evaluate(() => {
    window.gedruckt = [];
    window.print = () => window.gedruckt.push(document.body.className);
  });

const Fertig = (s) => s.waitForSelector('#Vorschau_Arbeitsblatt[open][data-bereit="ja"]');
const Strg = async (s, taste) => {
  await s.keyboard.down("Control");
  await s.keyboard.press(taste);
  await s.keyboard.up("Control");
};

/** The sheet as the test reads it: each page's parts by their class. */
const Blatt = (s) =>
  s.$$eval("#Arbeitsblatt_Inhalt .ab-seite", (seiten) =>
    seiten.map((seite) => {
      const texte = (k) => [...seite.querySelectorAll("." + k)].map((e) => e.textContent);
      return {
        titel: texte("ab-titel")[0],
        kopfzeile: texte("ab-kopfzeile")[0],
        ueberschriften: texte("ab-ueberschrift"),
        zellen: texte("ab-zelle").join(""),
        kopf: texte("ab-kopf")[0],
        zeilen: texte("ab-spalte").flatMap((t) => t.split("\n")),
        gitter: [...seite.querySelectorAll(".ab-gitter tr")].map((tr) => [...tr.cells].map((c) => c.textContent)),
        diagramm: seite.querySelectorAll(".ab-diagramm svg g.node").length,
        hinweis: seite.querySelector(".ab-diagramm:not(:has(svg))")?.textContent ?? "",
        fuss: texte("ab-fuss")[0],
      };
    }),
  );

/** The number of pages of the PDF the print page makes. */
async function PdfSeiten(s) {
  const pdf = Buffer.from(await s.pdf({ preferCSSPageSize: true })).toString("latin1");
  return (pdf.match(/\/Type\s*\/Page\b(?!s)/g) ?? []).length;
}

/** The print page: only the sheet, nothing of any part wider than its page of 180 mm. */
async function DruckseitePruefen(s) {
  await s.evaluate(() => document.body.classList.add("druckt-arbeitsblatt"));
  await s.emulateMediaType("print");
  assert.equal(await Sichtbar(s, "Form1"), false);
  assert.equal(await Sichtbar(s, "Auswahl_Tafel"), false);
  assert.equal(await Sichtbar(s, "Arbeitsblatt_Inhalt"), true);
  const breiten = await s.$$eval("#Arbeitsblatt_Inhalt .ab-seite", (seiten) => {
    const mm = 96 / 25.4;
    return seiten.map((seite) => {
      const r = seite.getBoundingClientRect();
      const ueber = [...seite.querySelectorAll("*")].filter((e) => {
        const t = e.getBoundingClientRect();
        return t.width > 0 && (t.left < r.left - 0.5 || t.right > r.right + 0.5);
      });
      return { breite: r.width / mm, ueber: ueber.map((e) => e.className.baseVal ?? e.className) };
    });
  });
  for (const { breite, ueber } of breiten) {
    assert.ok(Math.abs(breite - 180) < 0.5, `die Seite ist ${breite} mm breit`);
    assert.deepEqual(ueber, [], "nichts ragt ueber die Seite");
  }
  assert.ok(await s.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth));
}

async function DruckseiteEnde(s) {
  await s.emulateMediaType(null);
  await s.evaluate(() => document.body.classList.remove("druckt-arbeitsblatt"));
}

test("Strg+P: das Arbeitsblatt des Beispiels vom Anfang des Verlaufs, gedruckt auf einer A4-Seite", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Band(s, "abba");
  for (let i = 0; i < 3; i++) await s.keyboard.press("F10");
  assert.equal(await Wert(s, "Edit_Schritte"), "3");
  await PrintStub(s);
  await Strg(s, "p");
  await Fertig(s);
  assert.deepEqual(await s.evaluate(() => window.gedruckt), [], "Strg+P oeffnet erst das Blatt");

  const [seite, ...weitere] = await Blatt(s);
  assert.equal(weitere.length, 0);
  assert.equal(seite.titel, "palindrom.tm");
  const befehle = (await s.$$eval("#Memo_Tafel li", (l) => l.map((z) => z.textContent.trimEnd()))).filter(Boolean);
  assert.ok(befehle.length > 10);
  assert.equal(seite.kopfzeile, `Zustand Z0     Tafel: ${befehle.length} Befehle`);
  assert.deepEqual(seite.ueberschriften, ["Band (Kopf auf Position 0)", "Zustandsdiagramm", "Tafel"]);
  assert.equal(seite.zellen.length, 25);
  assert.equal(seite.kopf, "a");
  assert.equal(seite.zellen.trim(), "abba", "das Startband, nicht das nach drei Schritten");
  assert.deepEqual(seite.zeilen, befehle, "jeder Befehl in der Schreibweise, in der Reihenfolge der Tafel");
  assert.equal(seite.diagramm, 8, "das Diagramm mit seinen acht Zustaenden");
  assert.equal(seite.fuss, "palindrom.tm     Seite 1 von 1");
  assert.equal(await Wert(s, "Vorschau_Arbeitsblatt_Titel"), "Arbeitsblatt: palindrom.tm");

  // Strg+P in front of the sheet prints it, the sheet alone on the print page.
  await Strg(s, "p");
  await s.waitForFunction(() => window.gedruckt.length > 0);
  assert.deepEqual(await s.evaluate(() => window.gedruckt), ["druckt-arbeitsblatt"]);
  assert.equal(await s.evaluate(() => document.body.className), "");
  await DruckseitePruefen(s);
  assert.equal(await PdfSeiten(s), 1);
  await DruckseiteEnde(s);

  // The preview is no modal window: a tape put on meanwhile is on the sheet that is printed.
  await s.$eval("#Button_Band", (k) => k.click());
  await s.$eval("#Form2_Edit_Eingabe", (e) => (e.value = "bb"));
  await s.$eval("#Form2_BitBtn_nehmen", (k) => k.click());
  await s.$eval("#Form2_Button_Exit", (k) => k.click());
  await Strg(s, "p");
  await s.waitForFunction(() => window.gedruckt.length > 1);
  assert.equal((await Blatt(s))[0].zellen.trim(), "bb");
  await s.close();
});

test("Auf dem Telefon (390 px) passt das Blatt verkleinert ins Fenster, nichts ragt ueber den Bildschirm", async () => {
  const s = await b.Seite("", { breite: 390, hoehe: 844 });
  await Beispiel(s, "palindrom");
  await s.$eval("#Drucken1", (k) => k.click());
  await Fertig(s);
  const m = await s.evaluate(() => {
    const seite = document.querySelector(".ab-seite").getBoundingClientRect();
    const inhalt = document.getElementById("Arbeitsblatt_Inhalt");
    return {
      seite: seite.right,
      breite: innerWidth,
      dokument: document.documentElement.scrollWidth,
      quer: inhalt.scrollWidth - inhalt.clientWidth,
    };
  });
  assert.ok(m.seite <= m.breite, `die Seite endet bei ${m.seite} px`);
  assert.ok(m.dokument <= m.breite, `das Dokument ist ${m.dokument} px breit`);
  assert.ok(m.quer <= 1, "kein Rollen zur Seite");
  await s.close();
});

test("Die Tafel als Gitter, beides oder leeres Gitter; mit Testdatei die Frage, welches Blatt", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  await Datei(s, "OpenDialog_Test", join(BEISPIELE, "palindrom.tmtest"));
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length > 0);
  await PrintStub(s);

  // Abbrechen (Escape) opens nothing; the task sheet; the machine's sheet titled by the test file.
  await s.$eval("#Drucken1", (k) => k.click());
  await s.waitForSelector("#Frage_Drucken[open]");
  assert.equal(await Wert(s, "Frage_Drucken_Text"), "Welches Blatt soll gedruckt werden?");
  await s.keyboard.press("Escape");
  await s.waitForSelector("#Frage_Drucken:not([open])");
  assert.equal(await Sichtbar(s, "Vorschau_Arbeitsblatt"), false);
  assert.equal(await Sichtbar(s, "FormAufgabenblatt"), false);
  await s.$eval("#Drucken1", (k) => k.click());
  await s.waitForSelector("#Frage_Drucken[open]");
  await Klick(s, "Button_Aufgabenblatt");
  await s.waitForSelector("#FormAufgabenblatt[open]");
  assert.match(await Wert(s, "Blatt_Inhalt"), /^\s*Palindrome ueber a und b/);
  assert.equal(await Sichtbar(s, "Vorschau_Arbeitsblatt"), false);
  await Strg(s, "p");
  await s.waitForSelector("#Frage_Drucken[open]");
  await Klick(s, "Button_Arbeitsblatt");
  await Fertig(s);
  const befehle = (await s.$$eval("#Memo_Tafel li", (l) => l.map((z) => z.textContent.trimEnd()))).filter(Boolean);
  let [seite] = await Blatt(s);
  assert.equal(seite.titel, "Palindrome ueber a und b");
  assert.equal(seite.zeilen.length, befehle.length);

  const Waehlen = async (wort) => {
    await s.select("#Auswahl_Tafel", wort);
    await Fertig(s);
    return Blatt(s);
  };
  assert.deepEqual(await s.$$eval("#Auswahl_Tafel option", (o) => o.map((e) => e.textContent)), [
    "Tafel als Liste",
    "Tafel als Gitter",
    "Liste und Gitter",
    "Leeres Gitter",
  ]);
  // the grid in place of the list: a row for each state, each instruction in its cell
  const gitter = await Waehlen("gitter");
  assert.equal(gitter.length, 1);
  [seite] = gitter;
  assert.deepEqual(seite.zeilen, []);
  assert.deepEqual(
    seite.gitter.slice(1).map((z) => z[0]),
    ["Z0", "Z1", "Z2", "Z3", "Z4", "Z5", "Z6", "Z7"],
  );
  const zellen = seite.gitter.slice(1).flatMap((z) => z.slice(1));
  assert.equal(zellen.filter((z) => z.trim() !== "").length, befehle.length);
  assert.ok(
    zellen.some((z) => /R Z1$/.test(z)),
    zellen.join("|"),
  );

  // the list, then the grid on a page of its own: two pages printed
  const beides = await Waehlen("beides");
  assert.equal(beides.length, 2);
  assert.equal(beides[0].zeilen.length, befehle.length);
  assert.deepEqual(beides[0].gitter, []);
  assert.deepEqual(beides[1].gitter, seite.gitter);
  assert.equal(beides[1].fuss, "Palindrome ueber a und b     Seite 2 von 2");
  await DruckseitePruefen(s);
  assert.equal(await PdfSeiten(s), 2);
  await DruckseiteEnde(s);

  // the empty grid: its headings only
  const [leer] = await Waehlen("leer");
  assert.deepEqual(leer.gitter[0], seite.gitter[0]);
  assert.deepEqual(
    leer.gitter.slice(1).map((z) => z[0]),
    seite.gitter.slice(1).map((z) => z[0]),
  );
  assert.ok(leer.gitter.slice(1).every((z) => z.slice(1).every((c) => c === "")));
  await Klick(s, "Button_ADrucken");
  await s.waitForFunction(() => window.gedruckt.length > 0);
  assert.deepEqual(await s.evaluate(() => window.gedruckt), ["druckt-arbeitsblatt"]);
  await s.close();
});

test("1.000 Befehle: jeder auf dem Blatt, in zwei Spalten auf zehn Seiten, der Hinweis statt des Diagramms", async () => {
  const s = await b.Seite();
  const befehle = await s.evaluate(async () => {
    const h = await import("./js/haupt.js");
    const M = h.Maschine();
    M.Neu();
    for (let i = 0; i < 1000; ++i) M.BefehlEinfuegen(`Z${i >> 1} ${"_a"[i & 1]} : a R Z${(i * 7 + 3) % 500}`);
    h.Anzeigen();
    return M.Befehle().map((t) => t.trimEnd());
  });
  assert.equal(befehle.length, 1000);
  await Klick(s, "Drucken1");
  await Fertig(s);
  const seiten = await Blatt(s);
  assert.equal(seiten.length, 10);
  assert.deepEqual(
    seiten.flatMap((p) => p.zeilen),
    befehle,
  );
  assert.equal(seiten[0].zeilen.length, 48, "zwei Spalten unter Band und Diagramm");
  assert.equal(seiten[1].zeilen.length, 114);
  assert.equal(
    seiten[0].hinweis,
    '500 Zustaende sind zu viele fuer ein Blatt: das Diagramm im Fenster "Diagramm" als SVG speichern.',
  );
  assert.equal(seiten[9].fuss, "neu.tm     Seite 10 von 10");
  await DruckseitePruefen(s);
  assert.equal(await PdfSeiten(s), 10);
  await DruckseiteEnde(s);
  await s.close();
});
