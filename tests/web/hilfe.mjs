// What the tests of the WebAssembly module share: the module (build/web, or the file named by
// ZELLOMAT_WEB_MODUL), the example files, and the native model's answers for them from the
// helper program zellomat-web-vergleich (built by scripts/web.sh --test; its path in
// ZELLOMAT_WEB_VERGLEICH).

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const wurzel = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const beispiele = path.join(wurzel, "examples");

const modulDatei = process.env.ZELLOMAT_WEB_MODUL ?? path.join(wurzel, "build", "web", "zellomat_modell.js");
const { default: fabrik } = await import(modulDatei);

/// The module, ready.
export const Z = await fabrik();

/// The machine files of the examples, by name.
export const maschinen = fs
  .readdirSync(beispiele)
  .filter((n) => n.endsWith(".tm"))
  .sort();

export function bytes(name) {
  return new Uint8Array(fs.readFileSync(path.join(beispiele, name)));
}

/// The native model's answers for the examples: {name: {gespeichert, zustand, ...}}.
export function nativ() {
  const programm =
    process.env.ZELLOMAT_WEB_VERGLEICH ??
    path.join(wurzel, "build", "web-nativ", "tests", "web", "zellomat-web-vergleich");
  const dateien = maschinen.map((n) => path.join(beispiele, n));
  const liste = JSON.parse(execFileSync(programm, dateien, { maxBuffer: 1 << 28 }).toString());
  return Object.fromEntries(liste.map((e) => [path.basename(e.datei), e]));
}

/// A machine that is freed after the body, also when it fails.
export function mitMaschine(koerper) {
  const m = new Z.Maschine();
  try {
    return koerper(m);
  } finally {
    m.delete();
  }
}

/// A run to its end in pieces, as a page runs it.
export function laufen(m, schritte = 1e6) {
  let ende;
  do {
    ende = m.Lauf(schritte, 0);
  } while (!ende.fertig);
  return ende;
}

/// The machine as the main window shows it, for comparisons.
export function stand(m) {
  return {
    zustand: m.Zustand(),
    schritte: m.Schritte(),
    position: m.Position(),
    lwort: m.LWort(),
    zeichen: m.Zeichen(),
    rwort: m.RWort(),
  };
}
