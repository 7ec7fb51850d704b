// The other windows in a real browser: the table editor (preview, hints, refusal, Pruefen,
// click and double click), the tape editor's preview, the state diagram following the run,
// the test cases, and the help.

import { test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import {
  DateiBrowser,
  BEISPIELE,
  Beispiel,
  Download,
  Wert,
  Sichtbar,
  Klick,
  Tippen,
  Befehle,
  Band,
  Datei,
  MeldungLesen,
  Tafel,
  Band_,
} from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

test("Tafel-Editor: Vorschau und Hinweise beim Tippen, strenge Uebernahme, Ersetzen, Auswahl", async () => {
  const s = await b.Seite();
  await Klick(s, "Button_Tafel");
  assert.equal(await Sichtbar(s, "Form4"), true);
  assert.equal(await Wert(s, "Edit_Eingabe"), "Z0 A : B R Z1 *");

  await Tippen(s, "Edit_Eingabe", "z0a:brz1");
  assert.equal(await Wert(s, "Label_GelesenTitel"), "Gelesen:");
  assert.match(await Wert(s, "Label_Gelesen"), /^Z0 a : b R Z1/);
  await s.keyboard.press("Enter");
  assert.equal(await Wert(s, "Label_GelesenTitel"), "Uebernommen:");
  assert.deepEqual(
    (await Tafel(s, "Form4_Memo_Tafel")).zeilen.map((z) => z.trimEnd()),
    ["Z0 a : b R Z1"],
  );
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trimEnd()),
    ["Z0 a : b R Z1"],
    "das Hauptfenster folgt",
  );

  // A text the reader had to guess at is refused, with the reason, as on the desktop.
  await Tippen(s, "Edit_Eingabe", "Z0 a : b Q Z1");
  assert.equal(await Wert(s, "Label_Gelesen"), "Wird abgelehnt: 'Q' ist kein Kopfbefehl: L, R, N oder S");
  assert.equal(await Wert(s, "Label_Hinweise"), "Stelle 10: Z0 a : b [Q] Z1");
  await Tippen(s, "Edit_Eingabe", "Z0 1 : 0 links Z1");
  assert.equal(await Wert(s, "Label_Gelesen"), "Wird abgelehnt: 'links' ist kein Kopfbefehl: L, R, N oder S");
  // The preview says it all: no box, the word is marked in the input, the table stays.
  await Klick(s, "BitBtn_nehmen");
  assert.equal(await s.$eval("#Meldung", (d) => d.open), false);
  assert.deepEqual(
    await s.$eval("#Edit_Eingabe", (e) => [e.selectionStart, e.selectionEnd, document.activeElement === e]),
    [9, 14, true],
  );
  assert.equal(await Wert(s, "Form4_Label_Anzahl"), "1");

  // The same state and symbol replace, announced in the hints before.
  await Tippen(s, "Edit_Eingabe", "Z0 a : c L Z2");
  assert.match(await Wert(s, "Label_Hinweise"), /Ersetzt beim Uebernehmen: Z0 a : b R Z1/);
  await Klick(s, "BitBtn_nehmen");
  assert.match(await Wert(s, "Label_Gelesen"), /ersetzt: Z0 a : b R Z1$/);
  await Befehle(s, "Z1 b : b S Z1");
  assert.equal(await Wert(s, "Form4_Label_Anzahl"), "2");

  // Click selects a line, double click copies it into the input; Auswahl goes round.
  const zeilen = await s.$$("#Form4_Memo_Tafel li");
  await zeilen[1].click();
  assert.match(await Wert(s, "Form4_Edit_Befehl"), /^Z1 b : b S Z1/);
  await Klick(s, "BitBtn_vor");
  assert.match(await Wert(s, "Form4_Edit_Befehl"), /^Z0 a : c L Z2/);
  await zeilen[1].click({ count: 2 });
  assert.match(await Wert(s, "Edit_Eingabe"), /^Z1 b : b S Z1/);
  await Klick(s, "Button_Delete");
  assert.equal(await Wert(s, "Form4_Label_Anzahl"), "1");
  assert.equal(await Wert(s, "Label_Anzahl"), "1");

  // Pruefen lists the findings; a click on one selects its instruction.
  await Klick(s, "Button_Pruefen");
  const befunde = await s.$$eval("#Liste_Befunde li", (l) => l.map((e) => e.textContent));
  assert.ok(befunde.length >= 1);
  assert.ok(
    befunde.some((t) => /Z2/.test(t)),
    befunde.join(" | "),
  );
  await s.close();
});

test("Band-Editor: Vorschau der Zellen mit Hinweisen, Uebernehmen setzt das Band und sichert es", async () => {
  const s = await b.Seite();
  // Opening the editor only to look keeps the step count; taking a tape over sets it to 0.
  await Befehle(s, "Z0 _ : 1 R Z0");
  await Klick(s, "Button_Exit");
  await Klick(s, "Button_Schritt");
  await Klick(s, "Button_Schritt");
  assert.equal(await Wert(s, "Edit_Schritte"), "2");
  await Klick(s, "Button_Band");
  assert.equal(await Wert(s, "Edit_Schritte"), "2");
  await Tippen(s, "Form2_Edit_Eingabe", "ab^cd");
  const zellen = await s.$$eval("#Label_BandGelesen .zelle", (l) => l.map((z) => z.firstChild.textContent));
  assert.deepEqual(zellen, ["a", "b", "c", "d"]);
  assert.equal(await s.$eval("#Label_BandGelesen .kopf-zelle", (z) => z.firstChild.textContent), "c");
  await Tippen(s, "Form2_Edit_Eingabe", "a^b^c");
  assert.notEqual(await Wert(s, "Label_BandHinweise"), "", "ein zweites ^ wird erklaert");
  await Tippen(s, "Form2_Edit_Eingabe", "ab^cd");
  await Klick(s, "Form2_BitBtn_nehmen");
  assert.deepEqual(await Band_(s), { links: "ab", kopf: "c", rechts: "d" });
  assert.equal(await Wert(s, "Edit_Position"), "0");
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  assert.equal(await s.$eval("#Button_Bd_zurueck", (e) => e.disabled), false);
  await Klick(s, "Form2_Button_Exit");
  assert.equal(await Sichtbar(s, "Form2"), false);
  await s.close();
});

test("Diagramm: Graphviz zeichnet die Tafel, folgt dem Lauf in den Farben, Zoom, SVG, PNG und DOT", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 a : b R Z1", "Z1 _ : _ S Z2");
  await Klick(s, "Button_Exit");
  await Band(s, "a");
  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 20000 });
  const knoten = await s.$$eval("#View_Diagramm g.node title", (l) => l.map((t) => t.textContent).sort());
  assert.deepEqual(knoten, ["Z0", "Z1", "Z2"]);
  const gelb = () =>
    s.$$eval("#View_Diagramm g.node", (l) =>
      l
        .filter((g) => [...g.querySelectorAll("ellipse")].some((e) => /^#ffd54f$/i.test(e.getAttribute("fill") ?? "")))
        .map((g) => g.querySelector("title").textContent),
    );
  assert.deepEqual(await gelb(), ["Z0"]);
  const vorher = await s.$eval("#Form5", (f) => f.dataset.gezeichnet);
  await s.keyboard.press("F10");
  await s.waitForFunction((v) => document.getElementById("Form5").dataset.gezeichnet !== v, {}, vorher);
  assert.deepEqual(await gelb(), ["Z1"]);
  const kanten = await s.$$eval("#View_Diagramm g.edge", (l) =>
    l.map((g) => ({
      titel: g.querySelector("title").textContent,
      farbe: g.querySelector("path").getAttribute("stroke"),
      strich: g.querySelector("path").getAttribute("stroke-dasharray"),
    })),
  );
  const kante = (t) => kanten.find((k) => k.titel.replace(/&#45;|-/g, "-").replace(/&gt;|>/g, ">") === t);
  assert.match(kante("Z0->Z1").farbe, /^#d32f2f$/i, "zuletzt ausgefuehrt: rot");
  assert.match(kante("Z1->Z2").farbe, /^#1565c0$/i, "als naechstes: blau");
  assert.ok(kante("Z1->Z2").strich, "blau gestrichelt");

  // zoom and the whole diagram again
  const massstab = () => s.$eval("#View_Diagramm > div", (d) => new DOMMatrix(getComputedStyle(d).transform).a);
  const ganz = await massstab();
  await s.focus("#View_Diagramm");
  await s.keyboard.press("+");
  assert.ok((await massstab()) > ganz * 1.2);
  await Klick(s, "Button_Ganz");
  assert.ok(Math.abs((await massstab()) - ganz) < 1e-6);

  // exports: the plain diagram, as on the desktop; "mit Markierung" in the run's colours
  const Farben = (text) =>
    [...new Set(text.match(/#(ffd54f|d32f2f|1565c0)/gi) ?? [])].map((f) => f.toLowerCase()).sort();
  // the yellow of the current state among the PNG's pixels
  const Gelb = (png) =>
    s.evaluate(async (daten) => {
      const bild = new Image();
      bild.src = "data:image/png;base64," + daten;
      await bild.decode();
      const g = Object.assign(document.createElement("canvas"), { width: bild.width, height: bild.height }).getContext(
        "2d",
      );
      g.drawImage(bild, 0, 0);
      const p = g.getImageData(0, 0, bild.width, bild.height).data;
      let n = 0;
      for (let i = 0; i < p.length; i += 4) if (p[i] > 240 && Math.abs(p[i + 1] - 213) < 12 && p[i + 2] < 110) ++n;
      return n;
    }, png.bytes.toString("base64"));
  assert.equal(await s.$eval("#CheckBox_Markierung", (c) => c.checked), false);
  const svg = await Download(s, "Button_Svg");
  assert.equal(svg.name, "neu.svg");
  assert.match(svg.bytes.toString(), /^<\?xml[\s\S]*<svg[\s\S]*Z1/);
  assert.deepEqual(Farben(svg.bytes.toString()), []);
  const png = await Download(s, "Button_Png");
  assert.equal(png.name, "neu.png");
  assert.deepEqual([...png.bytes.subarray(1, 4)], [0x50, 0x4e, 0x47]);
  assert.ok(png.bytes.length > 1000);
  assert.equal(await Gelb(png), 0);
  const dot = await Download(s, "Button_Dot");
  assert.match(dot.bytes.toString(), /^digraph /);
  assert.deepEqual(Farben(dot.bytes.toString()), []);
  assert.deepEqual(await gelb(), ["Z1"], "the window keeps its marks");

  await s.click("#L_Markierung");
  assert.equal(await s.$eval("#CheckBox_Markierung", (c) => c.checked), true);
  const alle = ["#1565c0", "#d32f2f", "#ffd54f"];
  assert.deepEqual(Farben((await Download(s, "Button_Svg")).bytes.toString()), alle);
  assert.deepEqual(Farben((await Download(s, "Button_Dot")).bytes.toString()), alle);
  assert.ok((await Gelb(await Download(s, "Button_Png"))) > 100);
  // the marks of the machine now, though the window may not have drawn its step yet
  await s.keyboard.press("F10");
  const markiert = (await Download(s, "Button_Svg")).bytes.toString();
  const z2 = /<g id="node\d+" class="node">\s*<title>Z2<\/title>[\s\S]*?<\/g>/.exec(markiert)?.[0] ?? "";
  assert.match(z2, /fill="#ffd54f"/i, "Z2 is current after the step");
  await s.close();
});

test("Testen: Testdatei laden, pruefen, Ergebnisse; Doppelklick legt einen Fall aufs Band", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  await Datei(s, "OpenDialog_Test", join(BEISPIELE, "palindrom.tmtest"));
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length > 0);
  assert.equal(await Wert(s, "Label_TTitel"), "Palindrome ueber a und b");
  assert.match(await Wert(s, "Label_TErgebnis"), /^9 Faelle, noch nicht geprueft$/);
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => document.getElementById("Button_TStopp").disabled);
  assert.match(await Wert(s, "Label_TErgebnis"), /^9 von 9 bestanden/);
  const spalte = await s.$$eval("#Tabelle_Faelle tbody tr", (l) => l.map((r) => r.cells[5].textContent));
  assert.deepEqual(spalte, Array(9).fill("ja"));

  // a run to its halt leaves its reason line
  await s.keyboard.down("Control");
  await s.keyboard.press("F5");
  await s.keyboard.up("Control");
  await s.waitForFunction(
    () => document.getElementById("Label_Grund").textContent !== "" && !document.body.dataset.lauf,
  );
  const zeile = (await s.$$("#Tabelle_Faelle tbody tr"))[3]; // "bab"
  await zeile.click({ count: 2 });
  assert.equal(await Wert(s, "Label_Grund"), "", "the last run's reason goes with a case on the tape");
  assert.deepEqual(await Band_(s), { links: "", kopf: "b", rechts: "ab" });
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await s.close();
});

test("Hilfe: F1 zeigt die Kurzanleitung", async () => {
  const s = await b.Seite();
  await s.keyboard.press("F1");
  await s.waitForSelector("#Text_Hilfe h1");
  assert.equal(await Wert(s, "FormHilfe_Titel"), "Zellomat  -  Hilfe");
  assert.equal(await s.$eval("#Text_Hilfe h1", (h) => h.textContent), "Kurzanleitung");
  const tabelle = await s.$$eval("#Text_Hilfe table tr", (l) => l.map((r) => r.cells[0].textContent));
  assert.ok(tabelle.includes("Schnelllauf"));
  assert.match(await s.$eval("#Text_Hilfe pre", (p) => p.textContent), /Z0 a : b R Z1 \*/);
  await s.close();
});
