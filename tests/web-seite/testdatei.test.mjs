// The test window loading a file of 100,000 cases in a real browser: the model reads it in
// slices while the page goes on answering, the status says how far it is, closing the window
// or loading another file ends the reading, and a file with a fault replaces nothing.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Beispiel, Wert, Klick, Datei, MeldungLesen } from "./browser.mjs";

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-testdatei-"));
before(async () => (b = await TBrowser.Starten()));
after(async () => {
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
  rmSync(ordner, { recursive: true, force: true });
});

// A file of 100,000 cases with the title; `schluss` is its last line.
function Gross(name, titel, schluss = "") {
  const pfad = join(ordner, name);
  const wort = "ab".repeat(20) + "ba".repeat(20);
  writeFileSync(pfad, `Titel: ${titel}\nJa: 6\nNein: 7\n` + `Fall "${wort}" -> ja\n`.repeat(100000) + schluss);
  return pfad;
}

const Fertig = (s, text) =>
  s.waitForFunction((t) => document.getElementById("Label_TErgebnis").textContent === t, { timeout: 60000 }, text);

// From now on: every text of the status line, and how often a timer of 10 ms came through
// while the status said "Lade ..." (a reading in one piece lets none through).
const Beobachten = (s) =>
  s.evaluate(() => {
    const status = document.getElementById("Label_TErgebnis");
    const w = (window.__laden = { texte: [], takte: 0 });
    clearInterval(window.__takt);
    window.__takt = setInterval(() => {
      if (status.textContent.startsWith("Lade")) ++w.takte;
    }, 10);
    window.__beobachter?.disconnect();
    window.__beobachter = new MutationObserver(() => {
      w.texte.push(status.textContent);
      if (w.beiFortschritt && status.textContent.startsWith("Lade")) {
        const f = w.beiFortschritt;
        w.beiFortschritt = null;
        f();
      }
    });
    window.__beobachter.observe(status, { childList: true, characterData: true, subtree: true });
  });
const Gesehen = (s) => s.evaluate(() => window.__laden);

test("Testdatei mit 100.000 Faellen: stueckweise geladen, mit Fortschritt; Schliessen bricht ab, Fehler ersetzen nichts", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  const klein = join(ordner, "klein.tmtest");
  writeFileSync(klein, 'Titel: Klein\nJa: 6\nNein: 7\nFall "aba" -> ja\nFall "ab" -> nein\n');
  await Datei(s, "OpenDialog_Test", klein);
  await Fertig(s, "2 Faelle, noch nicht geprueft");

  // The large file: the status counts up, the page answers meanwhile, then the cases stand.
  await Beobachten(s);
  await Datei(s, "OpenDialog_Test", Gross("gross.tmtest", "Gross"));
  await Fertig(s, "100000 Faelle, noch nicht geprueft");
  let w = await Gesehen(s);
  const fortschritt = w.texte.filter((t) => t.startsWith("Lade"));
  assert.ok(fortschritt.length > 0, "der Fortschritt stand da");
  assert.ok(
    fortschritt.every((t) => /^Lade Testfaelle: \d+ %$/.test(t)),
    fortschritt.find((t) => !/^Lade Testfaelle: \d+ %$/.test(t)),
  );
  const prozent = fortschritt.map((t) => Number(/\d+/.exec(t)[0]));
  assert.ok(
    prozent.every((p, i) => p <= 100 && (i === 0 || p >= prozent[i - 1])),
    String(prozent),
  );
  assert.equal(w.texte.at(-1), "100000 Faelle, noch nicht geprueft");
  assert.ok(w.takte > 0, "die Seite antwortete waehrend des Ladens");
  assert.equal(await Wert(s, "Label_TTitel"), "Gross");
  const ersteZeile = () => s.$eval("#Tabelle_Faelle tbody tr", (r) => [r.cells[0].textContent, r.cells[2].textContent]);
  assert.deepEqual(await ersteZeile(), ["1", "ja"]);
  assert.equal(await s.$eval("#Button_TPruefen", (k) => k.disabled), false);

  // Closed at its first progress, the window ends the reading: nothing of the new file arrives.
  await Beobachten(s);
  await s.evaluate(async () => {
    const t = await import("./js/testen.js");
    const form = document.getElementById("Form6");
    window.__laden.beiFortschritt = () => {
      // after the window's own handler: what stands when it has closed
      const nachher = () =>
        (window.__laden.geschlossen = { texte: window.__laden.texte.length, laeuft: t.LadenLaeuft() });
      form.addEventListener("close", nachher, { once: true });
      form.close();
    };
  });
  await Datei(s, "OpenDialog_Test", Gross("anders.tmtest", "Anders"));
  await s.waitForFunction(() => window.__laden.geschlossen);
  // Many turns of the event loop later, long enough for the reading's next slices.
  await s.evaluate(async () => {
    for (let i = 0; i < 50; ++i) await new Promise((f) => setTimeout(f, 5));
  });
  w = await Gesehen(s);
  assert.equal(w.geschlossen.laeuft, false);
  assert.ok(w.texte[0].startsWith("Lade"), w.texte[0]);
  assert.deepEqual(w.texte.slice(w.geschlossen.texte), [], "nach dem Schliessen nichts mehr");
  assert.equal(w.texte.at(-1), "100000 Faelle, noch nicht geprueft", "der Stand der geladenen Datei");
  await Klick(s, "Testen1");
  assert.equal(await Wert(s, "Label_TTitel"), "Gross");

  // Another file while one is read: the other one stands, the first never arrives.
  await Beobachten(s);
  await s.evaluate(() => {
    window.__laden.beiFortschritt = async () => {
      const t = await import("./js/testen.js");
      window.__klein = await t.DateiLaden(new TextEncoder().encode('Ja: 6\nFall "a" -> ja\n'), "dazwischen.tmtest");
    };
  });
  await Datei(s, "OpenDialog_Test", join(ordner, "anders.tmtest"));
  await Fertig(s, "1 Fall, noch nicht geprueft");
  await s.evaluate(async () => {
    for (let i = 0; i < 50; ++i) await new Promise((f) => setTimeout(f, 5));
  });
  assert.equal(await s.evaluate(() => window.__klein), true);
  assert.equal(await Wert(s, "Label_TTitel"), "dazwischen.tmtest");
  assert.equal(await Wert(s, "Label_TErgebnis"), "1 Fall, noch nicht geprueft");

  // A fault in the last line, after 100,000 good cases: the message with its line, and the
  // cases before stay as they were.
  await Datei(s, "OpenDialog_Test", Gross("gross.tmtest", "Gross"));
  await Fertig(s, "100000 Faelle, noch nicht geprueft");
  await Beobachten(s);
  await Datei(s, "OpenDialog_Test", Gross("kaputt.tmtest", "Kaputt", 'Fall "a" -> vielleicht\n'));
  assert.equal(
    await MeldungLesen(s),
    'kaputt.tmtest:100004: Unbekannte Erwartung "vielleicht" (erlaubt: ja, nein, Zustand N, Band "...", haelt nicht)',
  );
  w = await Gesehen(s);
  assert.ok(
    w.texte.some((t) => t.startsWith("Lade")),
    "auch eine fehlerhafte Datei zeigt den Fortschritt",
  );
  assert.equal(await Wert(s, "Label_TTitel"), "Gross");
  assert.equal(await Wert(s, "Label_TErgebnis"), "100000 Faelle, noch nicht geprueft");
  assert.deepEqual(await ersteZeile(), ["1", "ja"]);
  assert.equal(await s.$eval("#Button_TPruefen", (k) => k.disabled), false);
  assert.equal(await s.evaluate(async () => (await import("./js/testen.js")).LadenLaeuft()), false);
  await s.close();
});
