// Drawing in the page's state diagram: new states by double click, arrows by dragging a
// state onto another with the label typed at the arrow (the table editor's refusals), the
// arrow tool by touch, moving, the context menu and Delete.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { TBrowser, Klick, Tafel, Wert } from "./browser.mjs";

let b;
before(async () => (b = await TBrowser.Starten()));
after(async () => {
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
});

// The centre of the state on the screen; null while it is not drawn.
const Mitte = (s, z) =>
  s.$$eval(
    "#View_Diagramm g.node",
    (l, name) => {
      const g = l.find((g) => g.querySelector("title")?.textContent === name);
      if (!g) return null;
      const r = g.querySelector("ellipse").getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    },
    `Z${z}`,
  );

const Gezeichnet = (s, z) =>
  s.waitForFunction(
    (name) => [...document.querySelectorAll("#View_Diagramm g.node title")].some((t) => t.textContent === name),
    { timeout: 10000 },
    `Z${z}`,
  );

// A point of an arrow's curve on the screen (0: its start, 1: its end).
const KantenPunkt = (s, name, anteil) =>
  s.$$eval(
    "#View_Diagramm g.edge",
    (l, name, anteil) => {
      const p = l.find((g) => g.querySelector("title")?.textContent === name)?.querySelector("path");
      if (!p) return null;
      const a = p.getPointAtLength(p.getTotalLength() * anteil);
      const q = new DOMPoint(a.x, a.y).matrixTransform(p.getScreenCTM());
      return { x: q.x, y: q.y };
    },
    name,
    anteil,
  );

async function Ziehen(s, von, ...weg) {
  await s.mouse.move(von.x, von.y);
  await s.mouse.down();
  for (const p of weg) await s.mouse.move(p.x, p.y, { steps: 4 });
  await s.mouse.up();
}

async function Beschriften(s, text) {
  await s.waitForFunction(() => !document.getElementById("Edit_Beschriftung").hidden, { timeout: 5000 });
  await s.$eval("#Edit_Beschriftung", (e) => (e.value = ""));
  await s.type("#Edit_Beschriftung", text);
  await s.keyboard.press("Enter");
}

test("Zeichnen: Zustaende per Doppelklick, Pfeile per Ziehen mit strenger Beschriftung, Verschieben", async () => {
  const s = await b.Seite();
  await Klick(s, "Diagramm1");
  await Gezeichnet(s, 0);
  const z0 = await Mitte(s, 0);
  await s.mouse.click(z0.x + 160, z0.y, { clickCount: 2 });
  await Gezeichnet(s, 1);
  assert.deepEqual((await Tafel(s)).zeilen, [], "a state only in the drawing");

  // Each change lays out and fits anew: the places are read after it.
  const [a0, z1] = [await Mitte(s, 0), await Mitte(s, 1)];
  await Ziehen(s, a0, { x: a0.x + 30, y: a0.y }, z1);
  await Beschriften(s, "_ : 1 X");
  assert.match(await Wert(s, "Label_Meldung"), /^Wird abgelehnt: /);
  assert.equal(await s.$eval("#Edit_Beschriftung", (e) => e.hidden), false);
  await s.$eval("#Edit_Beschriftung", (e) => (e.value = ""));
  await s.type("#Edit_Beschriftung", "_ : 1 R");
  await s.keyboard.press("Enter");
  await s.waitForFunction(() => document.getElementById("Edit_Beschriftung").hidden);
  await s.waitForFunction(() => document.querySelectorAll("#View_Diagramm g.edge").length === 1);
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trim()),
    ["Z0 _ : 1 R Z1"],
  );

  // A loop: out of Z1 and back; Escape drops it.
  const m1 = await Mitte(s, 1);
  await Ziehen(s, m1, { x: m1.x + 80, y: m1.y }, { x: m1.x + 2, y: m1.y + 2 });
  await s.waitForFunction(() => !document.getElementById("Edit_Beschriftung").hidden);
  await s.keyboard.press("Escape");
  assert.equal(await s.$eval("#Edit_Beschriftung", (e) => e.hidden), true);
  await Ziehen(s, m1, { x: m1.x + 80, y: m1.y }, { x: m1.x + 2, y: m1.y + 2 });
  const bild = await s.$eval("#Form5", (f) => f.dataset.gezeichnet);
  await Beschriften(s, "1 : 1 L *");
  await s.waitForFunction(() => document.querySelectorAll("#Memo_Tafel > *").length === 2);
  // The diagram drawn anew before its places are read.
  await s.waitForFunction((v) => document.getElementById("Form5").dataset.gezeichnet !== v, {}, bild);
  assert.deepEqual((await Tafel(s)).zeilen.map((z) => z.trim()).sort(), ["Z0 _ : 1 R Z1", "Z1 1 : 1 L Z1 *"]);

  // Dragging a state to an empty place moves it there, in the drawing's units.
  const Orte = () => s.$eval("#Form5", (f) => JSON.parse(f.dataset.orte));
  const massstab = await s.$eval("#View_Diagramm svg g.graph", (g) => g.getScreenCTM().a);
  const vorher = (await Orte())[1];
  // Away from Z0, so that it is not dropped onto it.
  const [z, z0n] = [await Mitte(s, 1), await Mitte(s, 0)];
  const laenge = Math.hypot(z.x - z0n.x, z.y - z0n.y) || 1;
  const weg = { x: ((z.x - z0n.x) / laenge) * 100, y: ((z.y - z0n.y) / laenge) * 100 };
  // While it is held, the arrow into it ends where it is now and still starts at Z0.
  const [anfang, ende] = [await KantenPunkt(s, "Z0->Z1", 0), await KantenPunkt(s, "Z0->Z1", 1)];
  await s.mouse.move(z.x, z.y);
  await s.mouse.down();
  await s.mouse.move(z.x + weg.x / 10, z.y + weg.y / 10, { steps: 4 });
  await s.mouse.move(z.x + weg.x, z.y + weg.y, { steps: 4 });
  const [anfangJetzt, endeJetzt] = [await KantenPunkt(s, "Z0->Z1", 0), await KantenPunkt(s, "Z0->Z1", 1)];
  assert.ok(
    Math.hypot(anfangJetzt.x - anfang.x, anfangJetzt.y - anfang.y) < 1.5,
    JSON.stringify([anfang, anfangJetzt]),
  );
  assert.ok(
    Math.hypot(endeJetzt.x - ende.x - weg.x, endeJetzt.y - ende.y - weg.y) < 1.5,
    JSON.stringify([ende, endeJetzt, weg]),
  );
  await s.mouse.up();
  await s.waitForFunction(
    (x, y) => {
      const o = JSON.parse(document.getElementById("Form5").dataset.orte)[1];
      return Math.abs(o[0] - x) < 1 && Math.abs(o[1] - y) < 1;
    },
    { timeout: 5000 },
    vorher[0] + weg.x / massstab,
    vorher[1] + weg.y / massstab,
  );

  // Context menu on Z1: "Hier starten".
  const m = await Mitte(s, 1);
  await s.mouse.click(m.x, m.y, { button: "right" });
  await s.waitForSelector("#Menu_Diagramm button");
  assert.deepEqual(await s.$$eval("#Menu_Diagramm button", (l) => l.map((b) => b.textContent)), ["Hier starten"]);
  await s.click("#Menu_Diagramm button");
  assert.equal(await Wert(s, "Edit_Zustand"), "1");

  // Delete on Z1 with its two instructions asks first.
  await s.mouse.click(m.x, m.y);
  s.once("dialog", (d) => d.accept());
  await s.focus("#View_Diagramm");
  await s.keyboard.press("Delete");
  await s.waitForFunction(() => document.querySelectorAll("#Memo_Tafel > *").length === 0);
});

test("Zeichnen: das Pfeil-Werkzeug mit dem Finger", async () => {
  const s = await b.Seite();
  await Klick(s, "Diagramm1");
  await Gezeichnet(s, 0);
  const z0 = await Mitte(s, 0);
  await s.mouse.click(z0.x, z0.y + 120, { clickCount: 2 });
  await Gezeichnet(s, 1);
  await Klick(s, "Button_Pfeil");
  const [a0, z1] = [await Mitte(s, 0), await Mitte(s, 1)];
  await s.touchscreen.tap(a0.x, a0.y);
  await s.touchscreen.tap(z1.x, z1.y);
  await Beschriften(s, "a : b L");
  await s.waitForFunction(() => document.querySelectorAll("#Memo_Tafel > *").length === 1);
  assert.deepEqual(
    (await Tafel(s)).zeilen.map((z) => z.trim()),
    ["Z0 a : b L Z1"],
  );

  // A double click on the label edits it, one on a state its number (a number in use refused).
  await s.waitForSelector("#View_Diagramm g.edge text");
  const zeile = await s.$eval("#View_Diagramm g.edge text", (t) => {
    const r = t.getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  });
  await s.mouse.click(zeile.x, zeile.y, { clickCount: 2 });
  await s.waitForFunction(() => !document.getElementById("Edit_Beschriftung").hidden);
  assert.equal(await Wert(s, "Edit_Beschriftung"), "a : b L");
  const bild = await s.$eval("#Form5", (f) => f.dataset.gezeichnet);
  await Beschriften(s, "a : c R *");
  await s.waitForFunction(() => document.querySelector("#Memo_Tafel > *")?.textContent.includes("c R"));
  // The diagram drawn anew before its places are read.
  await s.waitForFunction((v) => document.getElementById("Form5").dataset.gezeichnet !== v, {}, bild);
  const m0 = await Mitte(s, 0);
  await s.mouse.click(m0.x, m0.y, { clickCount: 2 });
  await Beschriften(s, "Z1");
  assert.match(await Wert(s, "Label_Meldung"), /Z1 gibt es schon/);
  const bild2 = await s.$eval("#Form5", (f) => f.dataset.gezeichnet);
  await Beschriften(s, "Z7");
  await s.waitForFunction(() => document.querySelector("#Memo_Tafel > *")?.textContent.trim() === "Z7 a : c R Z1 *");
  await s.waitForFunction((v) => document.getElementById("Form5").dataset.gezeichnet !== v, {}, bild2);

  // A long press opens the context menu.
  await Klick(s, "Button_Pfeil");
  const m1 = await Mitte(s, 1);
  await s.touchscreen.touchStart(m1.x, m1.y);
  await s.waitForSelector("#Menu_Diagramm button", { timeout: 5000 });
  await s.touchscreen.touchEnd();
  assert.deepEqual(await s.$$eval("#Menu_Diagramm button", (l) => l.map((b) => b.textContent)), ["Hier starten"]);
});
