// The task collection's functions through the JavaScript interface: the list with its
// faults, a task's title and text as 8-bit symbols (also from UTF-8 bytes), a faulty test
// file's faults, the names a link may give, and nothing left on the heap.

import assert from "node:assert/strict";
import { test } from "node:test";

import { Z } from "./hilfe.mjs";

test("the list: levels and names in order, faults by line", () => {
  const s = Z.Sammlung("# Kopf\neinfach wortende\nschwer klammern\nanspruchsvoll ../x\nmittel anbn # ok\n");
  assert.deepEqual(s.aufgaben, [
    { stufe: "einfach", stufeName: "Einfach", name: "wortende" },
    { stufe: "mittel", stufeName: "Mittel", name: "anbn" },
  ]);
  assert.equal(s.fehler.length, 2);
  assert.match(s.fehler[0], /^Zeile 3: unbekannte Stufe "schwer"/);
  assert.match(s.fehler[1], /^Zeile 4: der Name "\.\.\/x"/);
});

test("a task: title, text and cases, from a string of 8-bit symbols or from UTF-8 bytes", () => {
  const text =
    'Titel: T\nAufgabe:\nAus \u00bbab\u00ab wird # nichts.\n\nZ\u00e4hle.\nEnde\nFall "ab" -> Zustand 0\nFall "" -> Zustand 0\n';
  const erwartet = { titel: "T", text: "Aus \u00bbab\u00ab wird # nichts.\n\nZ\u00e4hle.", faelle: 2, fehler: [] };
  assert.deepEqual(Z.SammlungsAufgabe(text, "t.tmtest"), erwartet);
  assert.deepEqual(Z.SammlungsAufgabe(new TextEncoder().encode(text), "t.tmtest"), erwartet);
  const kaputt = Z.SammlungsAufgabe("Aufgabe:\nkein Ende\n", "k.tmtest");
  assert.ok(kaputt.fehler.length > 0);
  assert.match(kaputt.fehler[0], /^k\.tmtest, Zeile 1: Der Aufgabentext endet nicht/);
});

test("names a link may give", () => {
  for (const name of ["anbn", "biber-4", "a1"]) assert.equal(Z.IstAufgabenName(name), true, name);
  for (const name of ["", "../anbn", "Anbn", "a b", "-x", "x".repeat(65), "anbn.tmtest"])
    assert.equal(Z.IstAufgabenName(name), false, name);
});

test("reading the collection leaves nothing on the heap", () => {
  Z.Sammlung("einfach a\n"); // the first call may set up what stays
  const vorher = [Z.Speicherbelegung(), Z.count_emval_handles()];
  for (let i = 0; i < 50; ++i) {
    Z.Sammlung("einfach a\nmittel b\n");
    Z.SammlungsAufgabe('Titel: T\nFall "a" -> Zustand 0\n', "t.tmtest");
  }
  assert.deepEqual([Z.Speicherbelegung(), Z.count_emval_handles()], vorher);
});
