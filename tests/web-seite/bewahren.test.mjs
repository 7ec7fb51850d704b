// Nothing a learner did is lost: the question before the machine is replaced, answered each
// way; the machine kept in the browser and back after a reload and after a closed tab; the
// address after each way of loading; the question when an editor with an untaken input is
// closed (Exit and Escape).

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";
import { TBrowser, BEISPIELE, Wert, Sichtbar, Klick, Tippen, Befehle, Tafel, Band_, Download } from "./browser.mjs";

let b;
before(async () => {
  b = await TBrowser.Starten();
  await b.browser
    .defaultBrowserContext()
    .overridePermissions(b.adresse.replace(/\/$/, ""), [
      "clipboard-read",
      "clipboard-write",
      "clipboard-sanitized-write",
    ]);
});
after(async () => {
  assert.deepEqual(b.Fremde(), [], "die Seite fragt keinen anderen Rechner");
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
});

const Zeilen = async (s) => (await Tafel(s)).zeilen.map((z) => z.trimEnd());
const Titel = (s) => Wert(s, "Titel");

/** Waits for the question box, checks its text and clicks the answer. */
async function Antworten(s, box, antwort) {
  await s.waitForSelector(`#${box}[open]`);
  const text = await Wert(s, box + "_Text");
  await Klick(s, `${box}_${antwort}`);
  await s.waitForSelector(`#${box}:not([open])`);
  // the answer is handled after the box's close event, a task of its own
  await s.evaluate(() => new Promise((weiter) => setTimeout(weiter, 0)));
  return text;
}

/** A new page at the address, the kept machine left as it is (a reopened tab). */
const Wieder = (anhang = "") => b.Seite(anhang, { behalten: true });

test("Vor Neu, Laden und Beispiele fragt die Seite wie der Desktop; jede Antwort tut das Ihre", async () => {
  const s = await b.Seite();
  // an unchanged machine is replaced without a question
  await Klick(s, "Neu1");
  assert.equal(await s.$("#Frage_Speichern[open]"), null);
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  assert.equal(await Titel(s), "Zellomat V 0.nix  : neu.tm*", "die Aenderungsmarke");

  // Abbrechen (and Escape) keep the machine
  await Klick(s, "Neu1");
  assert.equal(
    await Antworten(s, "Frage_Speichern", "Abbrechen"),
    "Die Maschine wurde geaendert. Die Aenderungen speichern?",
  );
  await Klick(s, "Neu1");
  await s.waitForSelector("#Frage_Speichern[open]");
  await s.keyboard.press("F10"); // the keys of the buttons wait for the answer
  await s.keyboard.press("Escape");
  await s.waitForSelector("#Frage_Speichern:not([open])");
  assert.deepEqual(await Zeilen(s), ["Z0 a : b R Z1"]);
  assert.equal(await Wert(s, "Edit_Schritte"), "0");

  // Laden: the question comes before the file is chosen; Abbrechen opens no file dialog
  let gewaehlt = false;
  const waehler = s.waitForFileChooser({ timeout: 400 }).then(
    () => (gewaehlt = true),
    () => {},
  );
  await Klick(s, "Laden1");
  await Antworten(s, "Frage_Speichern", "Abbrechen");
  await waehler;
  assert.equal(gewaehlt, false);

  // Speichern downloads the changed machine and goes on with the example
  const cdp = await s.createCDPSession();
  const { mkdtempSync, readdirSync, readFileSync, rmSync } = await import("node:fs");
  const ordner = mkdtempSync(join((await import("node:os")).tmpdir(), "zellomat-frage-"));
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: ordner, eventsEnabled: true });
  const fertig = new Promise((f) => cdp.on("Browser.downloadProgress", (e) => e.state === "completed" && f()));
  await Klick(s, "Beispiele1");
  await s.waitForSelector("#Beispiel_palindrom", { visible: true });
  await Klick(s, "Beispiel_palindrom");
  await Antworten(s, "Frage_Speichern", "Speichern");
  await fertig;
  // the file holds the instruction typed (state 0, a, b, R, state 1)
  assert.match(readFileSync(join(ordner, readdirSync(ordner)[0]), "latin1"), /\r\n0\r\n1\r\na\r\nb\r\nR\r\n/);
  rmSync(ordner, { recursive: true, force: true });
  await s.waitForFunction(() => document.title.endsWith("palindrom.tm"));

  // after Speichern the mark is gone: no question
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  await Klick(s, "Speichern1");
  await s.waitForFunction(() => !document.title.endsWith("*"));
  await Klick(s, "Neu1");
  await s.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "0");

  // Verwerfen: Laden opens the file dialog and the file is loaded
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  const wahl = s.waitForFileChooser();
  await Klick(s, "Laden1");
  await Antworten(s, "Frage_Speichern", "Verwerfen");
  await (await wahl).accept([join(BEISPIELE, "unaer-addition.tm")]);
  await s.waitForFunction(() => document.title.endsWith("unaer-addition.tm"));
  await s.close();
});

test("Die Maschine bleibt im Browser: nach Neuladen und nach geschlossenem Tab ist sie wieder da", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 _ : 1 R Z0");
  await Klick(s, "Button_Exit");
  await Klick(s, "Button_Schritt");
  await Klick(s, "Button_Schritt");
  // an untaken instruction in the open table editor is kept too
  await Klick(s, "Button_Tafel");
  await Tippen(s, "Edit_Eingabe", "Z1 a : a L Z");
  await s.evaluate(() => new Promise((f) => setTimeout(f, 400)));

  // Reload: the browser asks first (changes not saved), then the machine comes back.
  const frage = new Promise((f) =>
    s.once("dialog", async (d) => {
      f(d.type());
      await d.accept();
    }),
  );
  await s.reload();
  assert.equal(await frage, "beforeunload");
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  assert.deepEqual(await Zeilen(s), ["Z0 _ : 1 R Z0"]);
  assert.equal(await Wert(s, "Edit_Schritte"), "2");
  assert.deepEqual(await Band_(s), { links: "11", kopf: " ", rechts: "" });
  assert.match(await Wert(s, "Label_Grund"), /^Wiederhergestellt: neu\.tm/);
  assert.equal(await Titel(s), "Zellomat V 0.nix  : neu.tm*", "still changed");
  assert.equal(await Sichtbar(s, "Form4"), true);
  assert.equal(await Wert(s, "Edit_Eingabe"), "Z1 a : a L Z");

  // A tab closed without a word (a crash): the last change is there in a new one.
  await Tippen(s, "Edit_Eingabe", "Z0 a : a S Z0");
  await s.keyboard.press("Enter");
  await s.close({ runBeforeUnload: false });
  const neu = await Wieder();
  assert.deepEqual(await Zeilen(neu), ["Z0 _ : 1 R Z0", "Z0 a : a S Z0"]);
  assert.equal(await Sichtbar(neu, "Form4"), false, "nothing untaken: the editor stays closed");
  await neu.close({ runBeforeUnload: false });
});

test("Gesichert wird, sobald die Seite ruht, und spaetestens beim Verlassen: eine Aenderung und sofort Neuladen", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 _ : 1 R Z0");
  // kept once the page is idle, without leaving it
  await s.waitForFunction(() => {
    const d = JSON.parse(localStorage.getItem("zellomat-sitzung") ?? "{}");
    return d.geaendert && /\r\n0\r\n0\r\n \r\n1\r\nR\r\n/.test(d.tm);
  });

  // A change taken over and the page reloaded on a page that has no idle moment left (its
  // idle callbacks never come): kept as the page is left.
  await Tippen(s, "Edit_Eingabe", "Z0 a : b L Z3");
  const frage = new Promise((f) =>
    s.once("dialog", async (d) => {
      f(d.type());
      await d.accept();
    }),
  );
  await s.evaluate(() => {
    globalThis.requestIdleCallback = () => 0;
    document.getElementById("BitBtn_nehmen").click();
    location.reload();
  });
  assert.equal(await frage, "beforeunload");
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  assert.deepEqual(await Zeilen(s), ["Z0 _ : 1 R Z0", "Z0 a : b L Z3"]);
  assert.match(await Wert(s, "Label_Grund"), /^Wiederhergestellt: neu\.tm/);

  // A change and the tab hidden in the same task (a phone switching apps): kept at once.
  const gesichert = await s.evaluate(() => {
    const e = document.getElementById("Edit_Eingabe");
    e.value = "Z0 b : b N Z4";
    e.dispatchEvent(new Event("input", { bubbles: true }));
    document.getElementById("BitBtn_nehmen").click();
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    return JSON.parse(localStorage.getItem("zellomat-sitzung") ?? "{}").tm ?? "";
  });
  assert.match(gesichert, /\r\n0\r\n4\r\nb\r\nb\r\nN\r\n/);
  await s.close({ runBeforeUnload: false });
});

test("Die Adresse haelt ein #tm= nur, solange es die gezeigte Maschine ist; ein Link gewinnt nach der Frage", async () => {
  const s = await b.Seite();
  await Befehle(s, "Z0 a : b R Z1");
  await Klick(s, "Button_Exit");
  await Klick(s, "LinkKopieren1");
  await s.waitForFunction(() => location.hash.startsWith("#tm="));
  const link = (await s.evaluate(() => location.hash)).slice(0);
  // a step is no change of the machine: the address stays
  await Klick(s, "Button_Schritt");
  assert.equal(await s.evaluate(() => location.hash), link);
  // the first change clears it
  await Befehle(s, "Z1 b : b R Z1");
  await Klick(s, "Button_Exit");
  assert.equal(await s.evaluate(() => location.hash), "");
  await s.close({ runBeforeUnload: false });

  // The kept machine has changes: a link opened asks first. Abbrechen keeps it and clears the address.
  let p = await Wieder(link);
  assert.equal(
    await Antworten(p, "Frage_Speichern", "Abbrechen"),
    "Die Maschine wurde geaendert. Die Aenderungen speichern?",
  );
  await p.waitForFunction(() => location.hash === ""); // the answer is handled after the box's close event
  assert.deepEqual(await Zeilen(p), ["Z0 a : b R Z1", "Z1 b : b R Z1"]);
  // the same link opened in this tab (hashchange): Verwerfen shows the link's machine
  await p.evaluate((h) => (location.hash = h), link);
  await Antworten(p, "Frage_Speichern", "Verwerfen");
  await p.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "1");
  assert.equal(await Titel(p), "Zellomat V 0.nix  : neu.tm", "the link's name, unchanged");
  assert.deepEqual(await Zeilen(p), ["Z0 a : b R Z1"]);
  assert.equal(await p.evaluate(() => location.hash), link);
  // Laden of another machine clears the address
  await (await p.$("#OpenDialog1")).uploadFile(join(BEISPIELE, "unaer-addition.tm"));
  await p.waitForFunction(() => document.title.endsWith("unaer-addition.tm"));
  assert.equal(await p.evaluate(() => location.hash), "");
  await p.close({ runBeforeUnload: false });

  // An unchanged kept machine: the link wins without a question.
  p = await Wieder(link);
  assert.deepEqual(await Zeilen(p), ["Z0 a : b R Z1"]);
  assert.equal(await p.$("#Frage_Speichern[open]"), null);
  await p.close();
});

test("Eingabe uebernehmen? beim Schliessen eines Editors mit nicht uebernommener Eingabe", async () => {
  const s = await b.Seite();
  // The tape editor: Return takes over; a typed text then asks on Exit.
  await Klick(s, "Button_Band");
  await Tippen(s, "Form2_Edit_Eingabe", "ab^c");
  await s.keyboard.press("Enter");
  assert.deepEqual(await Band_(s), { links: "ab", kopf: "c", rechts: "" });
  await Klick(s, "Form2_Button_Exit");
  assert.equal(await Sichtbar(s, "Form2"), false, "taken over: no question");
  await Klick(s, "Button_Band");
  await Tippen(s, "Form2_Edit_Eingabe", "x^y");
  await Klick(s, "Form2_Button_Exit");
  assert.equal(await Antworten(s, "Frage_Eingabe", "Abbrechen"), "Eingabe uebernehmen?");
  assert.equal(await Sichtbar(s, "Form2"), true);
  await Klick(s, "Form2_Button_Exit");
  await Antworten(s, "Frage_Eingabe", "Uebernehmen");
  assert.equal(await Sichtbar(s, "Form2"), false);
  assert.deepEqual(await Band_(s), { links: "x", kopf: "y", rechts: "" });

  // The table editor: Escape closes the window on top and asks the same.
  await Klick(s, "Button_Tafel");
  await Tippen(s, "Edit_Eingabe", "Z0 y : z R Z1");
  await s.keyboard.press("Escape");
  await Antworten(s, "Frage_Eingabe", "Verwerfen");
  assert.equal(await Sichtbar(s, "Form4"), false);
  assert.deepEqual(await Zeilen(s), []);
  // a refused text keeps the window open after "Uebernehmen"
  await Klick(s, "Button_Tafel");
  await Tippen(s, "Edit_Eingabe", "Z0 y : z Q");
  await Klick(s, "Button_Exit");
  await Antworten(s, "Frage_Eingabe", "Uebernehmen");
  // the preview says why (no box, as in the table editor), the text stays to be mended
  assert.equal(await Sichtbar(s, "Form4"), true);
  assert.equal(await s.$("#Meldung[open]"), null);
  assert.match(await Wert(s, "Label_Gelesen"), /^Wird abgelehnt: 'Q' ist kein Kopfbefehl/);
  assert.equal(await Wert(s, "Edit_Eingabe"), "Z0 y : z Q");
  assert.deepEqual(await Zeilen(s), []);
  // an instruction the table holds as typed is nothing to lose
  await Tippen(s, "Edit_Eingabe", "Z0 y : z R Z1");
  await s.keyboard.press("Enter");
  await s.keyboard.press("Escape");
  await s.waitForFunction(() => !document.getElementById("Form4").open);
  // Escape without an editor's text closes the other windows too
  await Klick(s, "Hilfe1");
  await s.waitForSelector("#FormHilfe[open]");
  await s.keyboard.press("Escape");
  await s.waitForSelector("#FormHilfe:not([open])");
  await s.close({ runBeforeUnload: false });
});
