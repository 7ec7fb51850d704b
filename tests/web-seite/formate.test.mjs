// The other tools' files in a real browser, as a pupil uses them: a JFLAP file picked in
// "Laden" with the import's account, its state names in the diagram and saved as .tm; a
// machine exported as a download through the format list, with the desktop's questions when
// the format leaves something out and when a machine file does not know its start.

import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { DateiBrowser, Beispiel, Download, Wert, Klick, Datei, MeldungLesen } from "./browser.mjs";
import { mitMaschine } from "../web/hilfe.mjs";

const PROBEN = fileURLToPath(new URL("../model/daten/formate", import.meta.url));

let b;
DateiBrowser((x) => (b = x));

// Opens the format list and returns the download of the format's entry (its questions, if
// any, answered by `antworten`: the ids of the buttons to press, in order).
async function Exportieren(s, endung, ...antworten) {
  await Klick(s, "Exportieren1");
  await s.waitForSelector("#Export_" + endung, { visible: true });
  if (antworten.length === 0) return Download(s, "Export_" + endung);
  await Klick(s, "Export_" + endung);
  for (const knopf of antworten.slice(0, -1)) {
    await s.waitForSelector("#" + knopf, { visible: true });
    await Klick(s, knopf);
  }
  await s.waitForSelector("#" + antworten.at(-1), { visible: true });
  return Download(s, antworten.at(-1));
}

test("Laden: eine JFLAP-Datei mit dem Bericht, ihren Namen im Diagramm, gespeichert als .tm", async () => {
  const s = await b.Seite();
  const accept = await s.$eval("#OpenDialog1", (e) => e.accept);
  assert.deepEqual(accept.split(","), [".tm", ".jff", ".yaml", ".yml", ".txt", ".bb"]);
  await Datei(s, "OpenDialog1", join(PROBEN, "gerade-einsen.jff"));
  const bericht = await MeldungLesen(s);
  assert.match(bericht, /^Gelesen als JFLAP-Datei\.\nZustaende: Z0 = gerade, Z1 = nein, Z2 = ja, Z3 = ungerade\./);
  assert.equal(await Wert(s, "Titel"), "Zellomat V 0.nix  : gerade-einsen.jff (Speichern als .tm)");
  assert.equal(await Wert(s, "Label_Anzahl"), "6");

  await Klick(s, "Diagramm1");
  await s.waitForSelector("#View_Diagramm svg", { timeout: 20000 });
  const texte = await s.$$eval("#View_Diagramm g.node text", (l) => l.map((t) => t.textContent));
  for (const name of ["gerade", "nein", "ja", "ungerade"]) assert.ok(texte.includes(name), texte.join(" "));
  await s.click("#Form5 [data-schliessen]");

  const gespeichert = await Download(s, "Speichern1");
  assert.equal(gespeichert.name, "gerade-einsen.tm");
  mitMaschine((m) => {
    m.Laden(new Uint8Array(gespeichert.bytes));
    assert.deepEqual(
      m.Befehle().map((z) => z.trimEnd()),
      ["Z0 0 : 0 R Z0", "Z0 1 : 1 R Z3", "Z0 _ : _ N Z2", "Z3 1 : 1 R Z0", "Z3 _ : _ L Z1", "Z3 0 : 0 L Z1"],
    );
  });

  // exported as turingmachine.io with the file's names (after the question: it holds no N)
  const yaml = await Exportieren(s, "yaml", "ExportFrage_Ja");
  assert.equal(yaml.name, "gerade-einsen.yaml");
  assert.match(yaml.bytes.toString("utf8"), /start state: "gerade"/);
  await s.close();
});

test("Exportieren fragt wie der Desktop: was das Format nicht haelt, und wo eine nach dem Lauf gespeicherte Maschine anfaengt", async () => {
  const s = await b.Seite();
  await Beispiel(s, "palindrom");
  for (let i = 0; i < 3; ++i) await Klick(s, "Button_Schritt");
  assert.equal(await Wert(s, "Edit_Schritte"), "3");
  const zustand = await Wert(s, "Edit_Zustand");
  assert.notEqual(zustand, "0");

  // JFLAP holds no S: the question, Ja writes the file
  await Klick(s, "Exportieren1");
  await Klick(s, "Export_jff");
  await s.waitForSelector("#ExportFrage[open]");
  assert.match(await Wert(s, "ExportFrage_Text"), /^Die Datei im Format JFLAP-Datei haelt nicht:\n- /);
  await Klick(s, "ExportFrage_Nein");
  await s.waitForFunction(() => !document.getElementById("ExportFrage"));
  const jff = await Exportieren(s, "jff", "ExportFrage_Ja");
  assert.equal(jff.name, "palindrom.jff");
  assert.match(jff.bytes.toString("utf8"), /<state id="0" name="Z0">[^<]*<x>[^]*?<initial \/>/, "from its start, Z0");

  // saved after the three steps, loaded again: the start is unknown, Nein keeps the state
  const ordner = mkdtempSync(join(tmpdir(), "zellomat-formate-"));
  try {
    const datei = join(ordner, "nach-dem-lauf.tm");
    writeFileSync(datei, (await Download(s, "Speichern1")).bytes);
    await Datei(s, "OpenDialog1", datei);
    await s.waitForFunction(() => document.title.endsWith("nach-dem-lauf.tm"));
    const yaml = await Exportieren(s, "yaml", "ExportStartFrage_Nein", "ExportFrage_Ja");
    assert.equal(yaml.name, "nach-dem-lauf.yaml");
    assert.match(yaml.bytes.toString("utf8"), new RegExp(`start state: "Z${zustand}"`));
    await Klick(s, "Exportieren1");
    await Klick(s, "Export_yaml");
    await s.waitForSelector("#ExportStartFrage[open]");
    assert.match(await Wert(s, "ExportStartFrage_Text"), /^Die Maschine wurde nach 3 Schritten gespeichert/);
    assert.equal(await s.evaluate(() => document.activeElement.id), "ExportStartFrage_Ja");
    await Klick(s, "ExportStartFrage_Abbrechen");
    await s.waitForFunction(() => !document.getElementById("ExportStartFrage"));
    assert.equal(await s.$("#ExportFrage"), null, "abgebrochen: keine weitere Frage");
  } finally {
    rmSync(ordner, { recursive: true, force: true });
  }
  await s.close();
});
