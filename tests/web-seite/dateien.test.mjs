// Files in a real browser: Laden from the device, Speichern as a download with the desktop's
// bytes, Neu, the built-in examples, the machine shared by link and opened in a new page, and
// the page working offline once loaded.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { join } from "node:path";
import { inflateRawSync } from "node:zlib";
import {
  DateiBrowser,
  BEISPIELE,
  Beispiel,
  Download,
  Wert,
  Klick,
  Befehle,
  Band,
  Datei,
  MeldungLesen,
  Tafel,
  Band_,
} from "./browser.mjs";

let b;
DateiBrowser((x) => (b = x));

const Speichern = (s) => Download(s, "Speichern1");

async function Machine(s) {
  return {
    tafel: (await Tafel(s)).zeilen,
    band: await Band_(s),
    zustand: await Wert(s, "Edit_Zustand"),
    warten: await Wert(s, "Edit_Warten"),
  };
}

test("Laden vom Geraet und Speichern geben die Datei Byte fuer Byte wieder; ein Fehler wird gemeldet", async () => {
  const s = await b.Seite();
  const datei = join(BEISPIELE, "unaer-addition.tm");
  await Datei(s, "OpenDialog1", datei);
  await s.waitForFunction(() => document.title.endsWith("unaer-addition.tm"));
  assert.equal(await Wert(s, "Titel"), "Zellomat V 0.nix  : unaer-addition.tm");
  assert.equal(await Wert(s, "Edit_Warten"), "10");
  const gespeichert = await Speichern(s);
  assert.equal(gespeichert.name, "unaer-addition.tm");
  assert.ok(gespeichert.bytes.equals(readFileSync(datei)), "dieselben Bytes");

  // Neu: an empty machine, and its file is the empty machine's
  await Klick(s, "Neu1");
  assert.equal(await Wert(s, "Label_Anzahl"), "0");
  assert.equal(await Wert(s, "Titel"), "Zellomat V 0.nix  : neu.tm");
  assert.equal(await s.$eval("#Button_Bd_zurueck", (e) => e.disabled), true);

  // a file that is no machine
  await Datei(s, "OpenDialog1", join(BEISPIELE, "README.md"));
  const meldung = await MeldungLesen(s);
  assert.ok(meldung.length > 0 && meldung !== "Eingabefehler", meldung);
  await s.close();
});

test("Beispiele: jedes mitgelieferte Beispiel laedt", async () => {
  const s = await b.Seite();
  const beispiele = readdirSync(BEISPIELE).filter((d) => d.endsWith(".tm"));
  for (const d of beispiele) {
    await Beispiel(s, d.replace(/\.tm$/, ""));
    assert.ok(Number(await Wert(s, "Label_Anzahl")) > 0, d);
  }
  await s.close();
});

test("Link kopieren: die Maschine steht in der Adresse und laedt in einer neuen Seite", async () => {
  await b.browser
    .defaultBrowserContext()
    .overridePermissions(b.adresse.replace(/\/$/, ""), [
      "clipboard-read",
      "clipboard-write",
      "clipboard-sanitized-write",
    ]);
  const s = await b.Seite();
  await Befehle(s, "Z0 a : b R Z1 *", "Z1 _ : \u00e4 L Z0");
  await Klick(s, "Button_Exit");
  await Band(s, "xy^a \u00fc");
  await Klick(s, "Button_Schritt");
  await Klick(s, "LinkKopieren1");
  await s.waitForFunction(() => location.hash.startsWith("#tm="));
  const adresse = await s.evaluate(() => location.href);
  assert.equal(await s.evaluate(() => navigator.clipboard.readText()), adresse);
  const [code, name] = adresse.slice(adresse.indexOf("#tm=") + 4).split("&name=");
  assert.match(code, /^[A-Za-z0-9_-]+$/, "base64url ohne Auffuellung");
  assert.equal(name, "neu.tm", "der Name der Datei reist mit");
  const original = await Speichern(s);
  assert.ok(inflateRawSync(Buffer.from(code, "base64url")).equals(original.bytes), "deflate-raw der Datei");

  const neu = await b.Seite(adresse.slice(b.adresse.length));
  assert.deepEqual(await Machine(neu), await Machine(s));
  assert.equal(await Wert(neu, "Titel"), "Zellomat V 0.nix  : neu.tm");
  assert.equal(await Wert(neu, "Edit_Schritte"), "1");
  assert.ok((await Speichern(neu)).bytes.equals(original.bytes));

  // A damaged link says so and leaves the empty machine.
  const kaputt = await b.browser.newPage();
  b.Beobachten(kaputt);
  await kaputt.goto(b.adresse + "#tm=AAAA");
  assert.match(await MeldungLesen(kaputt), /^Der Link enthaelt keine lesbare Maschine/);
  assert.equal(await Wert(kaputt, "Label_Anzahl"), "0");
  for (const p of [s, neu, kaputt]) await p.close();
});

test("Offline: einmal geladen, kommt die Seite ohne Server wieder", async () => {
  const s = await b.Seite();
  await s.evaluate(() => navigator.serviceWorker.ready);
  await s.reload(); // now under the service worker's control
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  assert.equal(await s.evaluate(() => !!navigator.serviceWorker.controller), true);
  await s.setOfflineMode(true);
  await s.reload();
  await s.waitForSelector('#Form1[data-bereit="ja"]');
  await Beispiel(s, "fleissiger-biber-2");
  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 20000 });
  await s.setOfflineMode(false);
  await s.close();
});
