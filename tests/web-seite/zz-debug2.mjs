import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Beispiel, Klick, Datei } from "./browser.mjs";
const ordner = mkdtempSync(join(tmpdir(), "zz-"));
const b = await TBrowser.Starten({ eigenerProzess: true });
const s = await b.Seite();
await Beispiel(s, "palindrom");
await Klick(s, "Testen1");
const wort = "ab".repeat(150) + "ba".repeat(150);
const datei = join(ordner, "lang.tmtest");
writeFileSync(datei, "Ja: 6\nNein: 7\n" + `Fall "${wort}" -> ja\n`.repeat(100000));
for (let i = 0; i < 4; ++i) {
  const leer = join(ordner, `k${i}.tmtest`);
  writeFileSync(leer, 'Ja: 6\nFall "a" -> ja\n');
  await Datei(s, "OpenDialog_Test", leer);
  await s.waitForFunction(
    () => document.getElementById("Label_TErgebnis").textContent === "1 Fall, noch nicht geprueft",
  );
  await Datei(s, "OpenDialog_Test", datei);
  await s.waitForFunction(() => document.getElementById("Label_TErgebnis").textContent.startsWith("100000"), {
    timeout: 60000,
  });
  await new Promise((f) => setTimeout(f, 300));
}
console.log(JSON.stringify(await s.evaluate(() => window.__zeiten.map((l) => l.map((x) => Math.round(x * 10) / 10)))));
await b.Beenden();
