// The page against hostile input in a real browser: its Content-Security-Policy, a shared
// link that would unpack past the model's limit on a machine file, and the test window with
// 100,000 cases, whose rows follow the run and whose Stopp ends it.

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { deflateRawSync } from "node:zlib";
import { DateiBrowser, Beispiel, Wert, Klick, Datei, MeldungLesen, Band_ } from "./browser.mjs";

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-grenzen-"));
DateiBrowser(
  (x) => (b = x),
  () => rmSync(ordner, { recursive: true, force: true }),
);

test("Content-Security-Policy: nur eigene Skripte und WebAssembly, keine Objekte, kein eval", async () => {
  const s = await b.Seite();
  assert.equal(
    await s.$eval('meta[http-equiv="Content-Security-Policy"]', (m) => m.content),
    "script-src 'self' 'wasm-unsafe-eval'; object-src 'none'",
  );
  // An inline script, as an injected text would bring, does not run (its refusal is expected).
  const vorher = (b.seitenfehler ?? []).length;
  assert.equal(
    await s.evaluate(() => {
      const skript = document.createElement("script");
      skript.textContent = "window.__eingeschleust = true";
      document.head.append(skript);
      return window.__eingeschleust ?? "blockiert";
    }),
    "blockiert",
  );
  b.seitenfehler.splice(vorher);
  // Under it the page still runs the model and draws the diagram (Graphviz as WebAssembly).
  await Beispiel(s, "palindrom");
  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 20000 });
  await s.close();
});

test("Link: was ueber die Grenze einer Maschinendatei hinaus entpackt wuerde, wird abgelehnt", async () => {
  // 256 MiB and one byte of blanks: a few hundred KiB as a link.
  const code = deflateRawSync(Buffer.alloc(268435457, 32), { level: 9 }).toString("base64url");
  const s = await b.browser.newPage();
  b.Beobachten(s);
  await s.goto(b.adresse + "#tm=" + code);
  assert.equal(
    await MeldungLesen(s),
    "Der Link enthaelt keine lesbare Maschine: Der Link ergaebe mehr als 256 MiB; so gross ist keine Maschinendatei.",
  );
  assert.equal(await Wert(s, "Label_Anzahl"), "0");
  await s.close();
});

test("Testen mit 100.000 Faellen: die Zeilen folgen dem Lauf, Stopp beendet ihn", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  await Klick(s, "Testen1");
  const Zeilen = () =>
    s.$$eval("#Tabelle_Faelle tbody tr", (l) =>
      l.map((r) => [Number(r.dataset.fall), r.cells[3].textContent, r.cells[5].textContent]),
    );
  // Short cases first, so that all of them are decided soon.
  const kurz = join(ordner, "kurz.tmtest");
  writeFileSync(
    kurz,
    "Ja: 6\nNein: 7\n" +
      Array.from({ length: 100000 }, (_, i) => `Fall "${i % 2 ? "ab" : "aba"}" -> ${i % 2 ? "nein" : "ja"}\n`).join(""),
  );
  await Datei(s, "OpenDialog_Test", kurz);
  await s.waitForFunction(
    () => document.getElementById("Label_TErgebnis").textContent === "100000 Faelle, noch nicht geprueft",
  );
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => document.getElementById("Button_TStopp").disabled, { timeout: 120000 });
  assert.match(await Wert(s, "Label_TErgebnis"), /^100000 von 100000 bestanden/);
  let zeilen = await Zeilen();
  assert.ok(zeilen.length > 0 && zeilen.length < 1000, "nur die Zeilen um den sichtbaren Teil");
  assert.deepEqual(zeilen[0], [0, "ja (Z6)", "ja"]);
  // Scrolled to the end, the last cases stand there, with their results.
  await s.$eval("#Tabelle_Faelle", (t) => (t.parentElement.scrollTop = t.parentElement.scrollHeight));
  await s.waitForFunction(() =>
    [...document.querySelectorAll("#Tabelle_Faelle tbody tr")].some((r) => r.dataset.fall === "99999"),
  );
  zeilen = await Zeilen();
  assert.deepEqual(zeilen.at(-1), [99999, "nein (Z7)", "ja"]);
  assert.ok(zeilen.every(([i, , bestanden], k) => bestanden === "ja" && (k === 0 || i === zeilen[k - 1][0] + 1)));
  // A double click on a row far down puts its case on the tape.
  const letzte = (await s.$$("#Tabelle_Faelle tbody tr")).at(-1);
  await letzte.click({ count: 2 });
  assert.equal((await Band_(s)).kopf, "a");

  // Long cases: Stopp ends the run with the case under way, the rest stays open.
  const lang = join(ordner, "lang.tmtest");
  const wort = "ab".repeat(150) + "ba".repeat(150);
  writeFileSync(lang, "Ja: 6\nNein: 7\n" + `Fall "${wort}" -> ja\n`.repeat(100000));
  await Datei(s, "OpenDialog_Test", lang);
  await s.waitForFunction(
    () => document.getElementById("Label_TErgebnis").textContent === "100000 Faelle, noch nicht geprueft",
  );
  await Klick(s, "Button_TPruefen");
  await s.waitForFunction(() => document.querySelector("#Tabelle_Faelle tbody tr").cells[5].textContent === "ja", {
    timeout: 60000,
  });
  await Klick(s, "Button_TStopp");
  await s.waitForFunction(() => document.getElementById("Button_TStopp").disabled);
  const m = /^(\d+) von 100000 bestanden \((\d+) nicht geprueft\)$/.exec(await Wert(s, "Label_TErgebnis"));
  assert.ok(m, await Wert(s, "Label_TErgebnis"));
  assert.ok(Number(m[2]) > 0 && Number(m[1]) + Number(m[2]) <= 100000);
  await s.close();
});
