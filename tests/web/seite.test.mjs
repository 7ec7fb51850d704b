// The factory as a page loads it: a classic <script> without Node's require, process or
// __dirname, which fetches the .wasm file from beside the script's address.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { test } from "node:test";
import vm from "node:vm";

import { wurzel } from "./hilfe.mjs";

test("a page loads the factory with <script> and fetches the .wasm beside it", async () => {
  const modulDatei = process.env.ZELLOMAT_WEB_MODUL ?? path.join(wurzel, "build", "web", "zellomat_modell.js");
  const geholt = [];
  const seite = {
    window: {},
    console,
    performance,
    TextDecoder,
    WebAssembly,
    URL,
    setTimeout,
    clearTimeout,
    document: { currentScript: { src: "https://schule.example/zellomat/zellomat_modell.js" } },
    fetch: async (adresse) => {
      geholt.push(String(adresse));
      return new Response(fs.readFileSync(modulDatei.replace(/\.js$/, ".wasm")), {
        headers: { "Content-Type": "application/wasm" },
      });
    },
  };
  vm.createContext(seite);
  vm.runInContext(fs.readFileSync(modulDatei, "utf8"), seite, { filename: modulDatei });
  assert.equal(typeof seite.ZellomatModell, "function");
  const Z = await seite.ZellomatModell();
  assert.deepEqual(geholt, ["https://schule.example/zellomat/zellomat_modell.wasm"]);
  const m = new Z.Maschine();
  m.BefehlEinfuegen("Z0 _ : \u00e4 R Z1");
  assert.equal(m.Schritt().art, "Keins");
  assert.equal(m.LWort(), "\u00e4");
  m.delete();
});
