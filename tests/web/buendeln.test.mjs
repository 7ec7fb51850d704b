// The single file's combiner (web/seite/werkzeug/buendeln.mjs) against Node's own ES modules:
// a small set of modules with every import and export form the page uses gives the same
// order of running, the same values and the same namespaces, combined and run by the single
// file's loader as imported by Node; and the forms it cannot combine stop the build with a
// message naming the module.

import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import vm from "node:vm";
import { test } from "node:test";

import { Buendeln } from "../../web/seite/werkzeug/buendeln.mjs";

const lader = readFileSync(new URL("../../web/seite/werkzeug/einzeldatei-lader.js", import.meta.url), "utf8");

const module = {
  "js/haupt.js": `import { a, b as bee } from "./b.js";
import * as C from "./c.js";
import "./d.js";
spur.push("haupt:" + typeof C.K);
export const ergebnis = () => [a(), bee, C.zaehler(), C.zaehler(), C.c];
export async function Spaeter() {
  const m = await import("../lib/spaet.js");
  return [m.wert, m.hier];
}
export { a as auchA, bee as "b-wert" };`,
  "js/b.js": `import { c } from "./c.js";
spur.push("b");
export function a() {
  return "a" + c;
}
export const b = 2,
  { x: [eins] } = { x: [1] };`,
  "js/c.js": `spur.push("c");
let n = 0;
export const c = "C";
export function zaehler() {
  return ++n;
}
export class K {}`,
  "js/d.js": `spur.push("d");`,
  "lib/spaet.js": `spur.push("spaet");
const w = 7;
export { w as wert };
export const hier = import.meta.url.endsWith("/lib/spaet.js");`,
};

test("combined modules run as Node runs them: order, values, namespaces, import(), import.meta.url", async () => {
  const ordner = mkdtempSync(join(tmpdir(), "zellomat-buendeln-"));
  try {
    for (const [name, text] of Object.entries(module)) {
      mkdirSync(join(ordner, name, ".."), { recursive: true });
      writeFileSync(join(ordner, name), text);
    }
    globalThis.spur = [];
    const echt = await import(pathToFileURL(join(ordner, "js/haupt.js")).href);
    const erwartet = { spur: [...spur], ergebnis: echt.ergebnis(), schluessel: Object.keys(echt).sort() };
    erwartet.spaeter = await echt.Spaeter();
    erwartet.spurDanach = [...spur];

    const { text, module: namen } = Buendeln("js/haupt.js", (p) => module[p]);
    assert.deepEqual(namen, Object.keys(module).sort());
    const kontext = vm.createContext({
      spur: [],
      document: { baseURI: "file:///schule/zellomat.html" },
      Worker: class {},
      fetch: () => {},
      Request: class {},
      URL,
    });
    vm.runInContext(lader, kontext);
    vm.runInContext(text, kontext);
    const raum = vm.runInContext('ZellomatEinzeldatei.Laden("js/haupt.js")', kontext);
    assert.deepEqual([...kontext.spur], erwartet.spur);
    assert.deepEqual([...raum.ergebnis()], erwartet.ergebnis);
    assert.deepEqual([...Object.keys(raum).sort()], erwartet.schluessel);
    assert.equal(raum["b-wert"], 2);
    assert.deepEqual([...(await raum.Spaeter())], erwartet.spaeter);
    assert.deepEqual([...kontext.spur], erwartet.spurDanach);
  } finally {
    rmSync(ordner, { recursive: true, force: true });
    delete globalThis.spur;
  }
});

test("forms the combiner cannot keep stop the build, naming the module", () => {
  const faelle = [
    [
      { "js/a.js": 'import { x } from "./b.js";', "js/b.js": 'import "./c.js";', "js/c.js": 'import "./a.js";' },
      /Module im Kreis: js\/a.js -> js\/b.js -> js\/c.js -> js\/a.js/,
    ],
    [{ "js/a.js": 'import x from "lodash";' }, /js\/a.js: "lodash" ist kein relativer Pfad/],
    [{ "js/a.js": 'import "../../weg.js";' }, /ausserhalb der Seite/],
    [{ "js/a.js": "export default 1;" }, /js\/a.js: export default/],
    [{ "js/a.js": 'export * from "./b.js";' }, /js\/a.js: export \*/],
    [{ "js/a.js": 'export { x } from "./b.js";' }, /export \.\.\. from/],
    [{ "js/a.js": "export let x = 1;" }, /js\/a.js: export let/],
    [{ "js/a.js": "const m = await Promise.resolve(1);" }, /js\/a.js: await ausserhalb/],
    [{ "js/a.js": "for await (const x of []) {}" }, /await ausserhalb/],
    [{ "js/a.js": "const n = './b.js'; import(n);" }, /import\(\) nur mit einem festen Pfad/],
    [{ "js/a.js": "import.meta.resolve('./b.js');" }, /nur import.meta.url/],
    [{ "js/a.js": "const = ;" }, /js\/a.js: Unexpected token/],
  ];
  for (const [dateien, meldung] of faelle)
    assert.throws(() => Buendeln("js/a.js", (p) => dateien[p] ?? ""), meldung, JSON.stringify(dateien));
  // awaits inside functions are no top-level await
  assert.doesNotThrow(() =>
    Buendeln("js/a.js", () => "export async function f() { await 1; for await (const x of []) {} }"),
  );
});
