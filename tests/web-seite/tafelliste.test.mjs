// The main window's table list of a large machine: only the lines in view exist, each with
// its instruction's index; scrolling shows the right lines, and the mark of the current
// instruction follows the machine wherever the list is scrolled.

import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TBrowser, Wert, Tippen, Datei, Band, Befehle, Klick } from "./browser.mjs";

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

// Both lists against the model's table after a change: the main window's lines (those in
// the document of a large table, by their index), the table editor's every line, and the
// one mark at the current instruction.
const Abweichungen = (s) =>
  s.evaluate(async () => {
    const { Maschine } = await import(new URL("js/haupt.js", location.href));
    const { ZuAnzeige } = await import(new URL("js/gemeinsam.js", location.href));
    const roh = Maschine().Roh();
    const befehle = roh.Befehle().map(ZuAnzeige);
    const fehler = [];
    const haupt = document.getElementById("Memo_Tafel");
    const virtuell = !!haupt.querySelector("li.luecke");
    const zeilen = [...haupt.children].filter((li) => !li.classList.contains("luecke"));
    const Index = (li) => (virtuell ? Number(li.dataset.zeile) : zeilen.indexOf(li));
    if (!virtuell && zeilen.length !== befehle.length) fehler.push(`${zeilen.length} Zeilen statt ${befehle.length}`);
    for (const li of zeilen)
      if (li.textContent !== befehle[Index(li)]) fehler.push(`Zeile ${Index(li)}: "${li.textContent}"`);
    const aktuell = roh.AktuellerIndex();
    const marken = [...haupt.querySelectorAll(".aktuell")].map(Index);
    if (marken.join() !== (aktuell >= 0 ? String(aktuell) : "")) fehler.push(`Marke ${marken} statt ${aktuell}`);
    const editor = [...document.getElementById("Form4_Memo_Tafel").children].map((li) => li.textContent);
    if (editor.join("\n") !== befehle.join("\n")) fehler.push("Tafel-Editor: " + editor.length + " Zeilen, anders");
    if (document.getElementById("Form4_Label_Anzahl").textContent !== String(befehle.length)) fehler.push("Anzahl");
    return fehler;
  });

test("Nach jeder Aenderung im Tafel-Editor zeigen beide Listen genau die Tafel, klein und gross", async () => {
  for (const gross of [false, true]) {
    const s = await b.Seite();
    if (gross) {
      await Datei(s, "OpenDialog1", GrosseMaschine());
      await s.waitForFunction(() => document.getElementById("Label_Anzahl").textContent === "2007");
    } else {
      await Befehle(s, "Z0 x : b R Z1", "Z1 b : b L Z0", "Z3 c : c N Z3");
      await Klick(s, "Button_Exit"); // opened again below: the first instruction selected
    }
    await Band(s, "x"); // the mark at Z0 x
    await Klick(s, "Button_Tafel");
    const Nehmen = async (text) => {
      await Tippen(s, "Edit_Eingabe", text);
      await s.keyboard.press("Enter");
    };
    const wie = gross ? "gross" : "klein";
    assert.deepEqual(await Abweichungen(s), [], wie);
    // the marked instruction replaced, one put in front of all, one in the middle, one at the end
    await Nehmen("Z0 x : y L Z1");
    assert.deepEqual(await Abweichungen(s), [], wie + ": ersetzt");
    await Nehmen("Z0 _ : _ R Z0");
    assert.equal(await s.$eval("#Form4_Memo_Tafel li", (li) => li.textContent.trimEnd()), "Z0 _ : _ R Z0");
    assert.deepEqual(await Abweichungen(s), [], wie + ": vorn");
    await Nehmen("Z2 _ : _ R Z0");
    assert.deepEqual(await Abweichungen(s), [], wie + ": mitten");
    await Nehmen("Z9 a : a R Z9");
    assert.deepEqual(await Abweichungen(s), [], wie + ": hinten");
    // the first deleted (the selection after opening), then undone
    await Klick(s, "Button_Delete");
    assert.notEqual(await s.$eval("#Form4_Memo_Tafel li", (li) => li.textContent.trimEnd()), "Z0 _ : _ R Z0");
    assert.deepEqual(await Abweichungen(s), [], wie + ": geloescht");
    await Klick(s, "Rueckgaengig1");
    assert.deepEqual(await Abweichungen(s), [], wie + ": rueckgaengig");
    await s.close({ runBeforeUnload: false });
  }
});
