// German messages for what goes wrong with files and links, a file dropped on the page
// loaded as by "Laden", and the help and keys of this edition.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { DateiBrowser, SEITE, BEISPIELE, Wert, Klick, Befehle, Datei, MeldungLesen, Tafel } from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

test("Eine Datei, die keine Maschine ist, und ein abgeschnittener Link: deutsche Saetze mit dem, was zu tun ist", async () => {
  const s = await b.Seite();
  await Datei(s, "OpenDialog1", join(BEISPIELE, "README.md"));
  assert.equal(
    await MeldungLesen(s),
    'README.md, Zeile 1: eine Zeile hat fuenf Teile, "Zustand Zeichen neuesZeichen Richtung Folgezustand", hier sind es 2. Die Datei ist keine Maschine, die Zellomat lesen kann; bitte eine Maschinendatei (.tm, .jff, .yaml, .txt, .bb) waehlen.',
  );
  assert.equal(await Wert(s, "Label_Anzahl"), "0");
  await s.close();
  const kaputt =
    "Der Link enthaelt keine lesbare Maschine: er ist beschaedigt oder unvollstaendig (beim Kopieren abgeschnitten?). Bitte den ganzen Link noch einmal kopieren und oeffnen.";
  // cut in the middle (the inflating fails), a character no link has (atob), an odd length
  for (const code of ["M-DlMuDlMgRiXi4FEG", "M-Dl!uDl", "M-DlM"]) {
    const p = await b.browser.newPage();
    b.Beobachten(p);
    await p.goto(b.adresse + "#tm=" + code);
    assert.equal(await MeldungLesen(p), kaputt, code);
    assert.equal(await p.evaluate(() => location.hash), "", "the address holds no machine that is not shown");
    await p.close();
  }
});

test("Eine abgelegte Datei wird wie mit Laden geladen, nach der Frage bei Aenderungen", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  const Ablegen = (name, bytes) =>
    s.evaluate(
      (name, bytes) => {
        const dt = new DataTransfer();
        dt.items.add(new File([new Uint8Array(bytes)], name));
        const ziel = document.getElementById("GBox_Tafel");
        for (const art of ["dragenter", "dragover", "drop"])
          ziel.dispatchEvent(new DragEvent(art, { dataTransfer: dt, bubbles: true, cancelable: true }));
      },
      name,
      [...bytes],
    );
  await Ablegen("palindrom.tm", readFileSync(join(BEISPIELE, "palindrom.tm")));
  await s.waitForSelector("#Frage_Speichern[open]");
  await Klick(s, "Frage_Speichern_Verwerfen");
  await s.waitForFunction(() => document.title.endsWith("palindrom.tm"));
  assert.ok((await Tafel(s)).zeilen.length > 10);
  await s.close();
});

test("Die Hilfe beschreibt diese Ausgabe; Strg+O und Strg+S sind die der Seite", async () => {
  const s = await b.Seite();
  await s.keyboard.press("F1");
  await s.waitForFunction(() => document.getElementById("Text_Hilfe").textContent.includes("Im Browser"));
  const hilfe = await Wert(s, "Text_Hilfe");
  // the desktop's menu paragraph is left out ("Exportieren" of the state grid is the page's too)
  for (const nurDesktop of ["Alt+A", "Strg+Umschalt+S", "zellomat --zoom", "/usr/share", "Dateimanager"])
    assert.ok(!hilfe.includes(nurDesktop), nurDesktop);
  if (hilfe.includes('"Exportieren"')) assert.ok(await s.$("#Button_Exportieren"), "Exportieren gibt es auf der Seite");
  for (const hier of ["Link kopieren", "Wiederhergestellt", "Return im Band-Editor", "Schritt zurueck"])
    assert.ok(hilfe.includes(hier), hier);
  await s.keyboard.press("Escape");
  await s.waitForSelector("#FormHilfe:not([open])");

  const wahl = s.waitForFileChooser();
  await s.keyboard.down("Control");
  await s.keyboard.press("o");
  await s.keyboard.up("Control");
  await (await wahl).accept([join(BEISPIELE, "palindrom.tm")]);
  await s.waitForFunction(() => document.title.endsWith("palindrom.tm"));

  const cdp = await s.createCDPSession();
  const { mkdtempSync, readdirSync, rmSync } = await import("node:fs");
  const ordner = mkdtempSync(join((await import("node:os")).tmpdir(), "zellomat-strg-s-"));
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: ordner, eventsEnabled: true });
  const fertig = new Promise((f) => cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && f()));
  await s.keyboard.down("Control");
  await s.keyboard.press("s");
  await s.keyboard.up("Control");
  await fertig;
  assert.deepEqual(readdirSync(ordner), ["palindrom.tm"]);
  rmSync(ordner, { recursive: true, force: true });
  await s.close();
});

test("Vom Datentraeger geoeffnet (file://) sagt die Seite auf Deutsch, was zu tun ist", async () => {
  const s = await b.browser.newPage();
  await s.goto("file://" + join(SEITE, "index.html"));
  await s.waitForSelector("#Hinweis_OhneServer");
  assert.match(
    await Wert(s, "Hinweis_OhneServer"),
    /^Zellomat laeuft so nicht: vom Datentraeger geoeffnet \(file:\/\/\)/,
  );
  assert.match(await Wert(s, "Label_Grund"), /ueber einen Webserver oeffnen/);
  // and names the single file that works from a disk
  assert.match(await Wert(s, "Label_Grund"), /Einzeldatei zellomat\.html/);
  await s.close();
});
