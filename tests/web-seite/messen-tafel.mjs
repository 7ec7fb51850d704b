// The state table's figures in the headless browser (no test: figures, printed): opening the
// grid of 1,000 instructions over 300 states and 40 symbols, taking one cell over on it, and
// Lauf at delay 0 with the grid closed and open (steps in two seconds).
// node tests/web-seite/messen-tafel.mjs

import { mkdtempSync, writeFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { createRequire } from "node:module";
import { TBrowser, Klick, Tippen, Wert, Datei } from "./browser.mjs";

const require = createRequire(import.meta.url);
const Z = await require(join(import.meta.dirname, "..", "..", "build", "web", "zellomat_modell.js"))();
const ordner = mkdtempSync(join(tmpdir(), "zellomat-tafel-"));
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];

// The machine files, made by the model itself.
function Datei_(name, befehle) {
  const m = new Z.Maschine();
  for (const b of befehle) if (!m.BefehlEinfuegen(b).eingefuegt) throw new Error(b);
  const pfad = join(ordner, name);
  writeFileSync(pfad, m.Speichern());
  m.delete();
  return pfad;
}
const zeichen = "abcdefghijklmnopqrstuvwxyz0123456789#$%&";
const gross = [];
for (let i = 0; i < 1000; ++i) {
  const folge = Math.floor(((i * 2654435761) >>> 8) % 300);
  gross.push(`Z${i % 300} ${zeichen[Math.floor(i / 300) * 10 + (i % 10)]} : x R Z${folge}`);
}
const hundert = [];
for (let z = 0; z < 50; ++z) {
  const rechts = z < 25,
    basis = rechts ? 0 : 25;
  const weiter = basis + ((z - basis + 1) % 25),
    wende = (rechts ? 25 : 0) + ((z - basis + 1) % 25);
  hundert.push(`Z${z} 1 : 1 ${rechts ? "R" : "L"} Z${weiter}`, `Z${z} _ : 1 ${rechts ? "L" : "R"} Z${wende}`);
}

const b = await TBrowser.Starten({ eigenerProzess: true });
const s = await b.Seite();
await Datei(s, "OpenDialog1", Datei_("gross.tm", gross));
await s.waitForFunction(() => document.title.endsWith("gross.tm"));

// Opening: from the click to the grid in the document and painted.
const oeffnen = [];
for (let i = 0; i < 5; ++i) {
  oeffnen.push(
    await s.evaluate(async () => {
      const t0 = performance.now();
      document.getElementById("Zustandstafel1").click();
      while (!document.querySelector("#Form8[open] #Gitter_Tafel table")) await new Promise((f) => setTimeout(f, 0));
      await new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
      const t = performance.now() - t0;
      document.getElementById("Form8").close();
      document.getElementById("Gitter_Tafel").replaceChildren();
      return t;
    }),
  );
}

// One cell taken over: from Enter to the grid rebuilt and painted. A large grid holds only
// the rows in view: the row is scrolled to first.
await Klick(s, "Zustandstafel1");
await s.$eval("#Gitter_Tafel", (g) => {
  const h = g.querySelector("tbody tr:not(.luecke)").getBoundingClientRect().height;
  g.scrollTop = 150 * h - 100;
});
await s.waitForSelector('#Gitter_Tafel td[data-z="150"][data-s="3"]');
// Each takeover also gives the part spent in the key's or click's own task (the page's work
// before the browser lays out and paints).
const uebernehmen = [],
  uebernehmenSynchron = [];
for (let i = 0; i < 10; ++i) {
  const zelle = '#Gitter_Tafel td[data-z="150"][data-s="3"]';
  await s.click(zelle);
  await s.click(zelle);
  await s.waitForSelector("#Edit_Zelle");
  await s.$eval("#Edit_Zelle", (e, t) => (e.value = t), i % 2 ? "y L Z3" : "y R Z3");
  const [ganz, synchron] = await s.evaluate(async () => {
    const t0 = performance.now();
    document.getElementById("Edit_Zelle").dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    const t1 = performance.now();
    await new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
    return [performance.now() - t0, t1 - t0];
  });
  uebernehmen.push(ganz);
  uebernehmenSynchron.push(synchron);
}
await s.evaluate(() => document.getElementById("Form8").close());

// The same change through the table editor, the grid closed: the editor's list, the main
// window's table list and the hints (the machine is kept in the browser when the page is next
// idle).
await Klick(s, "Button_Tafel");
const editor = [],
  editorSynchron = [];
for (let i = 0; i < 10; ++i) {
  await s.$eval(
    "#Edit_Eingabe",
    (e, t) => {
      e.value = t;
      e.dispatchEvent(new Event("input", { bubbles: true }));
    },
    i % 2 ? "Z150 d : y L Z3" : "Z150 d : y R Z3",
  );
  const [ganz, synchron] = await s.evaluate(async () => {
    const t0 = performance.now();
    document.getElementById("BitBtn_nehmen").click();
    const t1 = performance.now();
    await new Promise((f) => requestAnimationFrame(() => setTimeout(f, 0)));
    return [performance.now() - t0, t1 - t0];
  });
  editor.push(ganz);
  editorSynchron.push(synchron);
}
await Klick(s, "Button_Exit");

// Lauf at delay 0 for two seconds, the grid closed and open, by turns. The edits above made
// the machine changed: Neu asks first (the question left open kept every later click from
// the page, and the run counted 0 steps).
await Klick(s, "Neu1");
if (await s.waitForSelector("#Frage_Speichern[open]", { timeout: 2000 }).catch(() => null))
  await Klick(s, "Frage_Speichern_Verwerfen");
await s.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "0");
await Datei(s, "OpenDialog1", Datei_("hundert.tm", hundert));
await s.waitForFunction(() => document.title.endsWith("hundert.tm"));
await Tippen(s, "Edit_Warten", "0");
await s.keyboard.press("Tab");
if ((await Wert(s, "Edit_Warten")) !== "0") throw new Error("Verzoegerung nicht 0");
const zu = [],
  offen = [];
for (let i = 0; i < 5; ++i) {
  for (const auf of [false, true]) {
    if (auf) {
      await Klick(s, "Zustandstafel1");
      await s.waitForSelector("#Form8[open] #Gitter_Tafel table");
    }
    const vorher = Number(await Wert(s, "Edit_Schritte"));
    await Klick(s, "Button_Lauf");
    await s
      .waitForFunction(() => document.body.dataset.lauf, { timeout: 5000 })
      .catch(async () => {
        throw new Error(`Der Lauf beginnt nicht: ${await Wert(s, "Label_Grund")}`);
      });
    await new Promise((f) => setTimeout(f, 2000));
    await Klick(s, "Button_Stopp");
    await s.waitForFunction(() => !document.body.dataset.lauf, { timeout: 5000 });
    const schritte = Number(await Wert(s, "Edit_Schritte")) - vorher;
    // a run that did not go is a fault of the measuring, not a figure
    if (!(schritte > 0)) throw new Error(`Lauf ohne Schritte (Gitter ${auf ? "offen" : "zu"})`);
    (auf ? offen : zu).push(schritte);
    if (auf) await s.evaluate(() => document.getElementById("Form8").close());
    // every run from the same tape (Band zurueck: tape, head, state and steps as before it)
    await Klick(s, "Button_Bd_zurueck");
    await s.waitForFunction((n) => Number(document.getElementById("Edit_Schritte").value) === n, {}, vorher);
  }
}
await b.Beenden();
rmSync(ordner, { recursive: true, force: true });

const ms = (l) => `${median(l).toFixed(1)} ms (Median; ${l.map((x) => x.toFixed(1)).join(", ")})`;
console.log(`Zustandstafel oeffnen (1.000 Befehle, 300 Zustaende, 40 Zeichen): ${ms(oeffnen)}`);
console.log(`Eine Zelle uebernehmen: ${ms(uebernehmen)}; davon in der Taste selbst ${ms(uebernehmenSynchron)}`);
console.log(`Derselbe Befehl im Tafel-Editor (Gitter zu): ${ms(editor)}; davon im Klick selbst ${ms(editorSynchron)}`);
console.log(
  `Lauf bei Verzoegerung 0, Schritte in 2 s: zu ${median(zu)}, offen ${median(offen)} (offen/zu ${(median(offen) / median(zu)).toFixed(3)}; zu ${zu.join(", ")}; offen ${offen.join(", ")})`,
);
