// The single file (build/web/zellomat.html) as a teacher hands it out: opened from a disk
// (file://) and from a platform's file area (served over http, nothing beside it). Everything
// a pupil does there works from the file alone: an example, Schritt, Lauf, Schnelllauf, the
// diagram laid out in its worker and its PNG, Speichern and Laden again, the help, a task of the
// collection with its tests, the task sheet's diagram, a class graded in its worker; under its
// strict policy, with no request but for the file itself and its data:/blob: parts.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { TBrowser, SEITE, Beispiel, Wert, Klick, Datei, Tippen, LaufEnde, Band_, Tafel, Download } from "./browser.mjs";
import { Starten } from "../../web/seite/werkzeug/server.mjs";

const wurzel = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const DATEI = process.env.ZELLOMAT_EINZELDATEI ?? join(SEITE, "..", "zellomat.html");
const ADRESSE = "file://" + DATEI;

let b, ordner;
before(async () => {
  b = await TBrowser.Starten();
  ordner = mkdtempSync(join(tmpdir(), "zellomat-einzeldatei-"));
});
after(async () => {
  rmSync(ordner, { recursive: true, force: true });
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
});

/** A page of the single file, its console's errors and warnings recorded. */
async function Oeffnen(adresse) {
  const s = await b.browser.newPage();
  b.Beobachten(s);
  s.meldungen = [];
  s.on("console", (m) => ["error", "warn"].includes(m.type()) && s.meldungen.push(m.text()));
  s.on("workercreated", (w) =>
    w.on("console", (m) => ["error", "warn"].includes(m.type()) && s.meldungen.push(m.text())),
  );
  await s.setViewport({ width: 1280, height: 900 });
  await s.goto(adresse);
  await s.waitForSelector('#Form1[data-bereit="ja"]', { timeout: 20000 });
  return s;
}

/** The requests since `ab` other than for the file itself and its own data: and blob: parts. */
const Andere = (ab, datei) =>
  b.anfragen.slice(ab).filter((u) => u !== datei && !u.startsWith("data:") && !u.startsWith("blob:"));

test("Die Einzeldatei vom Datentraeger: Beispiel, Schritt, Lauf, Schnelllauf, Diagramm, Speichern, Hilfe", async () => {
  const ab = b.anfragen.length;
  const s = await Oeffnen(ADRESSE);
  // Its policy admits only its own scripts, by their hashes: nothing inline from elsewhere.
  const politik = await s.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content);
  const skripte = /script-src ([^;]*)/.exec(politik)[1].split(" ");
  assert.ok(
    skripte.length > 1 && skripte.every((q) => /^'sha256-[A-Za-z0-9+/=]+'$/.test(q) || q === "'wasm-unsafe-eval'"),
  );
  assert.match(politik, /default-src 'none'/);
  // The explanation for the page of many files does not show here.
  assert.equal(await s.$("#Hinweis_OhneServer"), null);

  await Beispiel(s, "fleissiger-biber-3");
  await Klick(s, "Button_Schritt");
  assert.equal(await Wert(s, "Edit_Schritte"), "1");
  await Klick(s, "Button_Lauf");
  await LaufEnde(s);
  const schritte = await Wert(s, "Edit_Schritte");
  // the busy beaver of three states leaves six 1s
  const band = await Band_(s);
  assert.equal((band.links + band.kopf + band.rechts).replace(/[^1]/g, ""), "111111");
  await Klick(s, "Button_Reset");
  await Klick(s, "Button_Bd_zurueck");
  assert.equal(await Wert(s, "Edit_Schritte"), "0");
  await Klick(s, "Button_Schnelllauf");
  await LaufEnde(s);
  assert.equal(await Wert(s, "Edit_Schritte"), schritte);
  assert.ok(Number(schritte) > 10);

  // the diagram: Graphviz in its worker, from the file's own texts
  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg g.node", { timeout: 20000 });
  const knoten = await s.$$eval("#View_Diagramm svg g.node title", (l) => l.map((t) => t.textContent).sort());
  assert.deepEqual(knoten.slice(0, 3), ["Z0", "Z1", "Z2"]);
  // its PNG: the SVG drawn as an image from a blob: address
  const png = await Download(s, "Button_Png");
  assert.deepEqual([...png.bytes.subarray(1, 4)], [0x50, 0x4e, 0x47]);
  assert.ok(png.bytes.length > 1000);

  // Speichern (a download from a blob: address) and Laden of what was saved
  const vorher = (await Tafel(s)).zeilen;
  const gespeichert = await Download(s, "Speichern1");
  assert.equal(gespeichert.name, "fleissiger-biber-3.tm");
  writeFileSync(join(ordner, "zurueck.tm"), gespeichert.bytes);
  await Datei(s, "OpenDialog1", join(ordner, "zurueck.tm"));
  await s.waitForFunction(() => document.title.endsWith("zurueck.tm"));
  assert.deepEqual((await Tafel(s)).zeilen, vorher);

  await s.keyboard.press("F1");
  await s.waitForSelector("#Text_Hilfe h1");
  assert.equal(await s.$eval("#Text_Hilfe h1", (h) => h.textContent), "Kurzanleitung");

  assert.deepEqual(s.meldungen, []);
  assert.deepEqual(Andere(ab, ADRESSE), []);
  await s.close();
});

test("Die Einzeldatei vom Datentraeger: eine Aufgabe pruefen, ihr Blatt, eine Klasse pruefen", async () => {
  const ab = b.anfragen.length;
  const s = await Oeffnen(ADRESSE);
  await Klick(s, "Aufgaben1");
  await s.waitForSelector("#Aufgabe_paritaet", { visible: true });
  await Klick(s, "Aufgabe_paritaet");
  await Klick(s, "Button_AWaehlen");
  await s.waitForFunction(() => location.hash === "#aufgabe=paritaet");
  await Datei(s, "OpenDialog1", join(wurzel, "loesungen", "paritaet.tm"));
  await s.waitForFunction(() => document.title.endsWith("paritaet.tm"));
  await Klick(s, "Button_APruefen");
  await s.waitForFunction(() =>
    /^(\d+) von \1 bestanden$/.test(document.getElementById("Label_TErgebnis").textContent),
  );

  // the task sheet draws the machine with Graphviz in the page itself
  await Klick(s, "Button_TBlatt");
  await s.waitForSelector("#FormAufgabenblatt[open]");
  await Klick(s, "Check_Loesung");
  await s.waitForSelector("#Blatt_Inhalt .blatt-diagramm svg", { timeout: 20000 });

  // a class: the model in the grader's worker
  await s.evaluate(() => document.querySelectorAll("dialog[open]").forEach((d) => d.close()));
  const Maschine = (name, befehle) => {
    const zeilen = ["0", "0", "10", "", " ", "", "0"];
    for (const [z, l, w, r, f] of befehle) zeilen.push(String(z), String(f), l, w, r, "0");
    writeFileSync(join(ordner, name), Buffer.from(zeilen.map((z) => z + "\r\n").join(""), "latin1"));
    return join(ordner, name);
  };
  await Klick(s, "KlassePruefen1");
  await Datei(
    s,
    "OpenDialog_KTest",
    Maschine("muster.tm", [
      [0, "a", "a", "S", 6],
      [0, "b", "b", "S", 7],
      [0, " ", " ", "S", 7],
    ]),
  );
  await (
    await s.$("#OpenDialog_KAbgaben")
  ).uploadFile(
    Maschine("richtig.tm", [
      [0, "a", "a", "R", 6],
      [0, "b", "b", "S", 7],
      [0, " ", " ", "S", 7],
    ]),
  );
  await s.waitForFunction(() => document.getElementById("Label_KAbgaben").textContent === "1 Abgabe");
  await Tippen(s, "Edit_KBis", "2");
  await Tippen(s, "Edit_KJa", "6");
  await Tippen(s, "Edit_KNein", "7");
  await Klick(s, "Button_KPruefen");
  await s.waitForFunction(() => !document.body.dataset.klasse && document.querySelector("#Tabelle_Klasse tbody tr"), {
    timeout: 30000,
  });
  assert.equal(await Wert(s, "Label_KStand"), "Vergleich mit muster.tm: 1 von 1 bestehen alle 7 Faelle");

  assert.deepEqual(s.meldungen, []);
  assert.deepEqual(Andere(ab, ADRESSE), []);
  await s.close();
});

test("Die Einzeldatei von einer Lernplattform (ueber http): nichts ausser der Datei, kein Service Worker", async () => {
  const server = await Starten(dirname(DATEI), 0);
  try {
    const adresse = `http://127.0.0.1:${server.address().port}/zellomat.html`;
    const ab = b.anfragen.length;
    const s = await Oeffnen(adresse);
    await Beispiel(s, "palindrom");
    await Klick(s, "Diagramm1");
    await s.waitForSelector("#View_Diagramm svg g.node", { timeout: 20000 });
    await Klick(s, "Hilfe1");
    await s.waitForSelector("#Text_Hilfe h1");
    assert.deepEqual(await s.evaluate(async () => (await navigator.serviceWorker.getRegistrations()).length), 0);
    assert.deepEqual(s.meldungen, []);
    assert.deepEqual(Andere(ab, adresse), []);
    await s.close();
  } finally {
    server.closeAllConnections();
    await new Promise((f) => server.close(f));
  }
});
