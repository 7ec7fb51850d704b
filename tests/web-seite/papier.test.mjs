// On paper in a real browser: the configurations window follows steps and a step back with
// the lines the model gives, copies and saves as text or LaTeX; the task sheet of a loaded
// test file, empty and as answer key, and the print page that shows the sheet alone.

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
  Befehle,
  Band,
  Datei,
  LaufEnde,
} from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

// A button of the main window, which the window in front may cover.
const Druecken = (s, id) => s.$eval("#" + id, (k) => k.click());
const Zeilen = (s) => s.$eval("#Liste_Konfigurationen", (e) => e.textContent.split("\n").map((z) => z.trim()));

test("Konfigurationen: folgt Schritt und Schritt zurueck, kopiert und speichert", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z1", "Z1 _ : c N Z2");
  await Klick(s, "Button_Exit"); // the table editor
  await Band(s, "ab");
  await Klick(s, "Konfigurationen1");
  assert.equal(await Sichtbar(s, "Form9"), true);
  assert.deepEqual(await Zeilen(s), ["0    Z0 ab"]);
  for (let i = 0; i < 4; i++) await Druecken(s, "Button_Schritt");
  await s.waitForFunction(() => document.getElementById("Liste_Konfigurationen").textContent.includes("Z2"));
  assert.deepEqual(await Zeilen(s), [
    "0    Z0 ab",
    "1  \u22A2 a Z0 b",
    "2  \u22A2 ab Z0 \u25A1",
    "3  \u22A2 ab\u25A1 Z1 \u25A1",
    "4  \u22A2 ab\u25A1 Z2 c",
  ]);
  assert.equal(await Wert(s, "Label_KAnzahl"), "5 Konfigurationen, 4 Schritte");

  await Druecken(s, "Button_Zurueck");
  await s.waitForFunction(() => !document.getElementById("Liste_Konfigurationen").textContent.includes("Z2"));
  assert.equal((await Zeilen(s)).length, 4);

  const text = await Download(s, "Button_KSpeichern");
  assert.match(text.name, /\.txt$/);
  assert.equal(text.bytes.toString("utf8"), (await Zeilen(s)).join("\n") + "\n");
  await s.select("#Auswahl_KFormat", "latex");
  await Klick(s, "Check_GrossZ");
  const latex = await Download(s, "Button_KSpeichern");
  assert.match(latex.name, /\.tex$/);
  assert.match(latex.bytes.toString("utf8"), /^1 & \$\\vdash\$ \\texttt\{a\}\\,\$Z_\{0\}\$\\,\\texttt\{b\} \\\\$/m);

  // Closed, it takes nothing from further steps.
  await s.$eval("#Form9", (f) => f.close());
  await Druecken(s, "Button_Schritt");
  await new Promise((weiter) => setTimeout(weiter, 300)); // longer than the window's frame
  assert.equal((await Zeilen(s)).length, 4);
  await s.close();
});

test("Konfigurationen eines langen Laufs: beide Enden, die Auslassung, nur die sichtbaren Zeilen im Dokument", async () => {
  const s = await b.Seite();
  await Beispiel(s, "fleissiger-biber-5");
  await Klick(s, "Button_Schnelllauf");
  await LaufEnde(s, 60000);
  await Druecken(s, "Konfigurationen1");
  assert.equal(await Wert(s, "Label_KAnzahl"), "47.176.871 Konfigurationen, 47.176.870 Schritte");
  const zeilen = await Zeilen(s);
  assert.ok(zeilen.length < 100, `${zeilen.length} Zeilen im Dokument`);
  assert.ok(
    /^47176870 {2}\u22A2 (\S+ )?Z\d+ /.test(zeilen.at(-1)),
    "die letzte Konfiguration unten im Blick: " + zeilen.at(-1).slice(0, 40),
  );
  const hoehe = await s.$eval("#Liste_Konfigurationen .konf-hoehe", (e) => e.style.height);
  assert.equal(hoehe, 2001 * 18 + "px");
  // Scrolled to the top: the start, and further down the line of those left out.
  await s.$eval("#Liste_Konfigurationen", (l) => {
    l.scrollTop = 0;
    l.dispatchEvent(new Event("scroll"));
  });
  assert.equal((await Zeilen(s))[0].slice(0, 40), "0    Z0 \u25A1");
  await s.$eval("#Liste_Konfigurationen", (l) => {
    l.scrollTop = 995 * 18;
    l.dispatchEvent(new Event("scroll"));
  });
  assert.ok((await Zeilen(s)).includes("\u22EE 47174871 Konfigurationen ausgelassen"), "die Auslassung");
  await s.close();
});

test("Aufgabenblatt: zum Ausfuellen und als Loesung, die Druckseite zeigt nur das Blatt", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  await Datei(s, "OpenDialog_Test", join(BEISPIELE, "palindrom.tmtest"));
  await s.waitForFunction(() => document.querySelectorAll("#Tabelle_Faelle tbody tr").length > 0);
  await Klick(s, "Button_TBlatt");
  await s.waitForSelector("#FormAufgabenblatt[open]");
  const Text = async () => (await Wert(s, "Blatt_Inhalt")).replace(/\s+/g, " ").trim();
  const leer = await Text();
  assert.match(leer, /^Palindrome ueber a und b/);
  assert.match(leer, /Name: _+/);
  assert.match(
    leer,
    /Startband 1 Eingabe "abbabba", Startzustand Z0, der Kopf steht auf der markierten Zelle\. abbabba Kopf/,
  );
  assert.match(leer, /Zustandstafel Zustandab\u25A1 Z0 Z1 Z2 Z3 Z4 Z5 Z6 Z7 Zustandsdiagramm/);
  assert.doesNotMatch(leer, /R Z1/);
  assert.equal(await s.$$eval("#Blatt_Inhalt .blatt-kasten", (l) => l.length), 1);

  await Klick(s, "Check_Loesung");
  await s.waitForSelector("#Blatt_Inhalt .blatt-diagramm svg");
  const loesung = await Text();
  assert.match(loesung, /\(Loesung\)/);
  assert.match(loesung, /\u25A1 R Z1/);
  assert.match(loesung, /Z0 abbabba/);

  // Another input for the configurations, an empty table of a chosen size.
  await s.type("#Edit_BlattEingabe", "bab");
  await s.$eval("#Edit_BlattEingabe", (e) => e.dispatchEvent(new Event("change")));
  await s.waitForFunction(() => document.getElementById("Blatt_Inhalt").textContent.includes("Z0 bab"));
  await Klick(s, "Check_Loesung");
  await s.$eval("#Spin_BlattZeilen", (e) => {
    e.value = "3";
    e.dispatchEvent(new Event("change"));
  });
  await s.waitForFunction(() => !/Z0Z1/.test(document.getElementById("Blatt_Inhalt").textContent.replace(/\s+/g, "")));
  assert.match(await Text(), /Zustandstafel Zustand Zustandsdiagramm/);
  assert.doesNotMatch(await Text(), /\(Loesung\)/);

  // The print page: the sheet alone.
  await s.evaluate(() => document.body.classList.add("druckt-blatt"));
  await s.emulateMediaType("print");
  assert.equal(await Sichtbar(s, "Form1"), false);
  assert.equal(await Sichtbar(s, "Blatt_Inhalt"), true);
  assert.equal(await Sichtbar(s, "Check_Loesung"), false);
  await s.emulateMediaType(null);
  await s.close();
});

test("Diagramm als TikZ: jeder Zustand an seiner Stelle, jede Kante", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Diagramm1");
  const tikz = (await Download(s, "Button_Tikz")).bytes.toString("utf8");
  assert.match(tikz, /^% braucht .*\n\\begin\{tikzpicture\}/);
  assert.equal((tikz.match(/\\node\[state/g) ?? []).length, 8);
  assert.match(tikz, /\\node\[state, accepting\] \(z6\) at \(-?\d+\.\d\d,-?\d+\.\d\d\)/);
  assert.equal(new Set(tikz.match(/ at \([^)]*\)/g)).size, 8, "acht verschiedene Stellen");
  assert.match(tikz, /\(z0\) edge .*\(z1\)/);
  await s.close();
});
