// The main window's table list of a large machine: only the lines in view exist, each with
// its instruction's index; scrolling shows the right lines, and the mark of the current
// instruction follows the machine wherever the list is scrolled.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Wert, Tippen, Datei, Band } from "./browser.mjs";

let b;
const ordner = mkdtempSync(join(tmpdir(), "zellomat-tafelliste-"));
before(async () => (b = await TBrowser.Starten()));
after(async () => {
  assert.deepEqual(b.seitenfehler ?? [], []);
  await b.Beenden();
  rmSync(ordner, { recursive: true, force: true });
});

// States 0 to 8, each with an instruction for every character from "!" to "ÿ": 2,007 lines.
function GrosseMaschine() {
  const zeilen = ["0", "0", "0", "", " ", "", "0"];
  for (let z = 0; z <= 8; ++z)
    for (let c = 33; c < 256; ++c) zeilen.push(String(z), String(z), String.fromCharCode(c), "1", "R", "0");
  const pfad = join(ordner, "gross.tm");
  writeFileSync(pfad, Buffer.from(zeilen.map((z) => z + "\r\n").join(""), "latin1"));
  return pfad;
}

// The lines that exist, with their indices, and which are marked and in view.
const Liste = (s) =>
  s.$eval("#Memo_Tafel", (l) => {
    const r = l.getBoundingClientRect();
    const zeilen = [...l.querySelectorAll("li[data-zeile]")].map((z) => {
      const k = z.getBoundingClientRect();
      return {
        i: Number(z.dataset.zeile),
        text: z.textContent,
        aktuell: z.classList.contains("aktuell"),
        zuSehen: k.top >= r.top && k.bottom <= r.bottom,
      };
    });
    return { zeilen, alle: l.children.length, hoch: l.scrollHeight, sicht: l.clientHeight };
  });

const Rollen = (s, wohin) =>
  s.$eval(
    "#Memo_Tafel",
    (l, w) =>
      new Promise((fertig) => {
        l.addEventListener("scroll", () => requestAnimationFrame(fertig), { once: true });
        l.scrollTop = w === "ende" ? l.scrollHeight : w;
      }),
    wohin,
  );

test("Die Tafelliste einer grossen Maschine: nur die sichtbaren Zeilen, Rollen und Marke", async () => {
  const s = await b.Seite();
  await Datei(s, "OpenDialog1", GrosseMaschine());
  await s.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "2007");

  // Only a window of lines exists, yet the list scrolls as far as all of them.
  let l = await Liste(s);
  assert.ok(l.alle < 200, `${l.alle} Zeilen im DOM`);
  assert.equal(l.zeilen[0].i, 0);
  assert.match(l.zeilen[0].text, /^Z0 ! : /);
  const h = (await s.$eval("#Memo_Tafel li[data-zeile]", (z) => z.getBoundingClientRect().height)) || 1;
  assert.ok(l.hoch >= 2007 * h - 1, `Hoehe ${l.hoch} fuer 2007 Zeilen zu ${h}`);
  assert.deepEqual(
    l.zeilen.map((z) => z.i),
    l.zeilen.map((_, k) => k),
    "die Zeilen lueckenlos ab 0",
  );

  // Scrolled to the end: the last instructions, in view, in order.
  await Rollen(s, "ende");
  l = await Liste(s);
  const letzte = l.zeilen.at(-1);
  assert.equal(letzte.i, 2006);
  assert.match(letzte.text, /^Z8 ÿ : /);
  assert.ok(letzte.zuSehen);
  for (let k = 1; k < l.zeilen.length; ++k) assert.equal(l.zeilen[k].i, l.zeilen[k - 1].i + 1);
  // the line at each index is that instruction: state by state, characters in order
  for (const z of l.zeilen) assert.match(z.text, new RegExp(`^Z${Math.floor(z.i / 223)} `), `Zeile ${z.i}`);

  // Back at the top, a state typed in marks its instruction far down, scrolled into view.
  await Rollen(s, 0);
  await Band(s, "x");
  await Tippen(s, "Edit_Zustand", "8");
  await s.keyboard.press("Tab");
  await s.waitForFunction(() => document.querySelector("#Memo_Tafel .aktuell"));
  l = await Liste(s);
  const markiert = l.zeilen.filter((z) => z.aktuell);
  assert.equal(markiert.length, 1);
  assert.equal(markiert[0].i, 8 * 223 + ("x".charCodeAt(0) - 33));
  assert.equal(markiert[0].text, await Wert(s, "Edit_Befehl"));
  assert.ok(markiert[0].zuSehen, "die markierte Zeile ist zu sehen");

  // Scrolled away the mark's line is gone; scrolled back it is marked again, and only it.
  await Rollen(s, 0);
  l = await Liste(s);
  assert.ok(l.zeilen.every((z) => !z.aktuell && z.i < 200));
  await Rollen(s, "ende");
  await Rollen(s, markiert[0].i * h);
  l = await Liste(s);
  assert.deepEqual(
    l.zeilen.filter((z) => z.aktuell).map((z) => z.i),
    [markiert[0].i],
  );

  // Another state moves the mark by index; the old line loses it.
  await Tippen(s, "Edit_Zustand", "7");
  await s.keyboard.press("Tab");
  await s.waitForFunction(
    (i) => document.querySelector("#Memo_Tafel .aktuell")?.dataset.zeile === String(i),
    {},
    7 * 223 + ("x".charCodeAt(0) - 33),
  );
  assert.equal((await Liste(s)).zeilen.filter((z) => z.aktuell).length, 1);
  await s.close();
});
