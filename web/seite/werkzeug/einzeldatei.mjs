// Writes the page as one self-contained HTML file (zellomat.html) that works opened from a
// disk (file://) or from a learning platform's file area: the styles, the page's modules
// (combined by buendeln.mjs), the model with its WebAssembly bytes (base64), Graphviz, the
// workers' scripts, the examples, the task collection and the Kurzanleitung, all inside.
// Its Content-Security-Policy admits exactly its own scripts (by their hashes) and nothing
// from any host. Made from the assembled page (bauen.mjs's folder).
// node einzeldatei.mjs SEITE_ORDNER ZIEL.html

import { readFileSync, readdirSync, statSync, writeFileSync, existsSync } from "node:fs";
import { createHash } from "node:crypto";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";
import { Buendeln, Fabrik, Aufloesen } from "./buendeln.mjs";

const require = createRequire(import.meta.url);
let acorn;
try {
  acorn = require("acorn");
} catch {
  acorn = require("/usr/share/nodejs/acorn");
}

// a form the file cannot hold stops the build with its reason, not a stack
process.on("uncaughtException", (e) => {
  console.error(`Die Einzeldatei entsteht nicht: ${e.message}`);
  process.exit(1);
});

const hier = dirname(fileURLToPath(import.meta.url));
const [seite, ziel] = process.argv.slice(2);
if (!seite || !ziel) {
  console.error("Aufruf: node einzeldatei.mjs SEITE_ORDNER ZIEL.html");
  process.exit(2);
}
if (!existsSync(join(seite, "index.html"))) {
  console.error(`${join(seite, "index.html")} fehlt: erst die Seite bauen (scripts/web.sh)`);
  process.exit(1);
}

const verbraucht = new Set(["index.html", "sw.js", "manifest.webmanifest"]); // files put in otherwise
const Lesen = (pfad) => {
  verbraucht.add(pfad);
  return readFileSync(join(seite, pfad), "utf8");
};
const Fehler = (text) => {
  throw new Error(text);
};

// A script's text inside <script>: "</script" would end it early (in the page's code it stands
// only in strings, where "<\/" means the same), "<!--" would change how the browser reads it.
function AlsSkript(text, name) {
  if (/<!--/.test(text)) Fehler(`${name}: "<!--" im Text geht in einem Skript der Seite nicht`);
  return text.replace(/<\/(script)/gi, "<\\/$1");
}

const skripte = []; // the texts of the scripts the page runs, for their hashes
function Skript(text, { id, typ } = {}) {
  skripte.push(text);
  return `<script${id ? ` id="${id}"` : ""}${typ ? ` type="${typ}"` : ""}>${text}</script>`;
}
const Daten = (id, typ, text) => `<script id="${id}" type="${typ}">${text}</script>`;
const Hash = (text) => "'sha256-" + createHash("sha256").update(text, "utf8").digest("base64") + "'";

let html = readFileSync(join(seite, "index.html"), "utf8");

// ---- the libraries (modules outside js/): each a script of its own, shared with the workers
const bibliotheken = new Map(); // module -> id of its script
const Bibliothek = (pfad) => !pfad.startsWith("js/");
function BibliothekSkript(pfad) {
  if (bibliotheken.has(pfad)) return;
  const f = Fabrik(pfad, Lesen(pfad));
  if (f.importe.length || f.dynamisch.length) Fehler(`${pfad}: eine Bibliothek mit eigenen Importen`);
  const id = "Einzeldatei_" + pfad.replace(/\.js$/, "").replace(/[^A-Za-z0-9]+/g, "_");
  bibliotheken.set(pfad, { id, text: AlsSkript(f.text, pfad) });
}
function Gebuendelt(eintrag) {
  const b = Buendeln(eintrag, Lesen, { ausser: Bibliothek });
  b.draussen.forEach(BibliothekSkript);
  return { text: AlsSkript(b.text, eintrag), bibliotheken: b.draussen, module: b.module };
}

// ---- the page's scripts, in their order; the loader first
const lader = readFileSync(join(hier, "einzeldatei-lader.js"), "utf8");
const klassisch = new Map(); // classic script -> id of its inlined copy
let seitenModule = [];
let ersterSkript = true;
html = html.replace(/<script\b([^>]*)>([\s\S]*?)<\/script>\n?/g, (ganz, attribute, inhalt) => {
  const src = /\bsrc="([^"]+)"/.exec(attribute)?.[1];
  const typ = /\btype="([^"]+)"/.exec(attribute)?.[1];
  // a block of data is no script: it stays as it is
  if (!src && typ && !["module", "text/javascript"].includes(typ)) return ganz;
  let aus = "";
  if (ersterSkript) aus += Skript(lader, { id: "Einzeldatei_Lader" }) + "\n";
  ersterSkript = false;
  if (!src) {
    if (typ === "module") Fehler("index.html: ein Modul im Text der Seite (bitte als Datei in js/)");
    return aus + Skript(inhalt) + "\n"; // a script in the page's text runs by its hash
  }
  // the explanation for the page of many files opened from a disk: this file works there
  if (src === "js/ohne-server.js") return aus;
  if (/\btype="module"/.test(attribute)) {
    const b = Gebuendelt(src);
    seitenModule = b.module;
    for (const p of b.bibliotheken) aus += Skript(bibliotheken.get(p).text, { id: bibliotheken.get(p).id }) + "\n";
    return aus + Skript(b.text, { typ: "module" }) + "\n";
  }
  let text = Lesen(src);
  const id = src === "zellomat_modell.js" ? "Einzeldatei_Modell" : "Einzeldatei_" + src.replace(/[^A-Za-z0-9]+/g, "_");
  // the model takes its WebAssembly bytes from this file
  if (src === "zellomat_modell.js") {
    text += "\nZellomatModell = ZellomatEinzeldatei.Modell(ZellomatModell);\n";
    verbraucht.add("zellomat_modell.wasm");
  }
  klassisch.set(src, id);
  return aus + Skript(AlsSkript(text, src), { id }) + "\n";
});

// ---- styles, icon; what only a server's page uses goes
html = html.replace(/<link rel="stylesheet" href="([^"]+)"( media="[^"]*")?>/g, (_, href, media) => {
  const css = Lesen(href);
  if (/<\/style/i.test(css)) Fehler(`${href}: "</style" im Stil`);
  // what a style sheet fetches from beside it would be missing here
  if (/@import|url\((?!\s*["']?(data:|#))/i.test(css)) Fehler(`${href}: der Stil holt eine andere Datei`);
  return `<style${media ?? ""}>${css}</style>`;
});
html = html.replace(/<link rel="icon" href="([^"]+)" type="([^"]+)">/, (_, href, typ) => {
  verbraucht.add(href);
  return `<link rel="icon" href="data:${typ};base64,${readFileSync(join(seite, href)).toString("base64")}" type="${typ}">`;
});
html = html.replace(/<link rel="(manifest|preload|modulepreload)"[^>]*>\n?/g, "");
const rest = /<(?:link|script|img|iframe)\b[^>]*\b(?:src|href)="(?!data:|#)[^"]*"/.exec(html);
if (rest) Fehler(`index.html: ${rest[0]} fuehrt aus der Datei hinaus`);

// ---- the workers the page's modules start, each put together from the file's scripts
const arbeiter = {};
const arbeitBloecke = [];
for (const m of seitenModule) {
  const quelle = readFileSync(join(seite, m), "utf8");
  for (const aufruf of quelle.matchAll(/new Worker\(([^;]*)/g)) {
    const a =
      /^new URL\("([^"]+)", import\.meta\.url\)(, \{ type: "module" \})?\)/.exec(aufruf[1]) ??
      /^"([^"]+)"(, \{ type: "module" \})?\)/.exec(aufruf[1]) ??
      Fehler(`${m}: new Worker(${aufruf[1]}: nur ein fester Pfad`);
    const pfad = aufruf[1].startsWith("new URL") ? Aufloesen(m, a[1]) : a[1];
    if (arbeiter[pfad]) continue;
    const id =
      "Einzeldatei_Arbeit_" +
      pfad
        .replace(/^js\//, "")
        .replace(/\.js$/, "")
        .replace(/[^A-Za-z0-9]+/g, "_");
    if (a[2]) {
      const b = Gebuendelt(pfad);
      arbeiter[pfad] = ["Einzeldatei_Lader", ...b.bibliotheken.map((p) => bibliotheken.get(p).id), id];
      arbeitBloecke.push(Daten(id, "text/plain", b.text));
    } else {
      // a classic worker: its importScripts() of the page's scripts become those scripts' texts
      let text = Lesen(pfad);
      const teile = ["Einzeldatei_Lader"];
      const baum = acorn.parse(text, { ecmaVersion: "latest", sourceType: "script" });
      for (const satz of [...baum.body].reverse()) {
        const e = satz.type === "ExpressionStatement" ? satz.expression : null;
        if (e?.type !== "CallExpression" || e.callee.name !== "importScripts") continue;
        const namen = e.arguments.map((x) =>
          x.type === "Literal" ? Aufloesen(pfad, x.value) : Fehler(`${pfad}: importScripts nur mit festen Pfaden`),
        );
        for (const n of namen) {
          if (!klassisch.has(n)) Fehler(`${pfad}: ${n} ist kein Skript der Seite`);
          if (n === "zellomat_modell.js") teile.push("#wasm");
          teile.push(klassisch.get(n));
        }
        text = text.slice(0, satz.start) + text.slice(satz.end);
      }
      if (/\bimportScripts\b/.test(text.replace(/\/\*[\s\S]*?\*\/|\/\/.*$/gm, "")))
        Fehler(`${pfad}: importScripts an einer Stelle, die die Einzeldatei nicht kennt`);
      arbeiter[pfad] = [...teile, id];
      arbeitBloecke.push(Daten(id, "text/plain", AlsSkript(text, pfad)));
    }
  }
}

// ---- the files the page fetches: everything of the page not put in otherwise
const dateien = {};
const sammeln = (ordner) => {
  for (const d of readdirSync(ordner).sort()) {
    const p = join(ordner, d);
    const name = relative(seite, p).split(sep).join("/");
    if (statSync(p).isDirectory()) sammeln(p);
    else if (!verbraucht.has(name) && !/^js\//.test(name) && !bibliotheken.has(name))
      dateien[name] = readFileSync(p).toString("latin1");
  }
};
sammeln(seite);
// "<" as \u003c: the table cannot end its script early
const tabelle = (wert) => JSON.stringify(wert).replace(/</g, "\\u003c");
const wasm = readFileSync(join(seite, "zellomat_modell.wasm")).toString("base64");
const bloecke = [
  Daten("Einzeldatei_Wasm", "application/octet-stream", wasm),
  Daten("Einzeldatei_Dateien", "application/json", tabelle(dateien)),
  Daten("Einzeldatei_Arbeiter", "application/json", tabelle(arbeiter)),
  ...arbeitBloecke,
  ...[...bibliotheken.values()].filter((b) => !html.includes(`id="${b.id}"`)).map((b) => Skript(b.text, { id: b.id })),
];
// before the page's own </body> (the last: a script's text may hold one in a string)
const ende = html.lastIndexOf("</body>");
if (ende < 0) Fehler("index.html ohne </body>");
html = html.slice(0, ende) + bloecke.join("\n") + "\n" + html.slice(ende);

// ---- the policy: this file's own scripts and styles, WebAssembly, workers from its blob: texts
const politik = [
  "default-src 'none'",
  `script-src ${skripte.map(Hash).join(" ")} 'wasm-unsafe-eval'`,
  // styles inline: the model's worksheet and tables carry style attributes, which no hash admits
  "style-src 'unsafe-inline'",
  "img-src data: blob:",
  "worker-src blob:",
  "base-uri 'none'",
  "form-action 'none'",
  "object-src 'none'",
].join("; ");
const meta = /<meta http-equiv="Content-Security-Policy" content="[^"]*">/;
if (!meta.test(html)) Fehler("index.html ohne Content-Security-Policy");
html = html.replace(meta, () => `<meta http-equiv="Content-Security-Policy" content="${politik}">`);

writeFileSync(ziel, html);
const bytes = Buffer.byteLength(html);
console.log(
  `Einzeldatei ${ziel}: ${(bytes / 1024).toFixed(0)} KiB (gzip ${(gzipSync(html).length / 1024).toFixed(0)} KiB)`,
);
