// Assembles the page into one folder that any static web server can serve: the page's own
// files, the model (zellomat_modell.js/.wasm from the web build), Graphviz from npm, the
// examples, the task collection and the Kurzanleitung; then writes the service worker's list of files.
// node bauen.mjs MODELL_ORDNER ZIEL_ORDNER

import { cpSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync, existsSync } from "node:fs";
import { createHash } from "node:crypto";
import { dirname, join, relative, sep } from "node:path";
import { fileURLToPath } from "node:url";

const seite = join(dirname(fileURLToPath(import.meta.url)), "..");
const wurzel = join(seite, "..", "..");
const [modellOrdner, ziel] = process.argv.slice(2);
if (!modellOrdner || !ziel) {
  console.error("Aufruf: node bauen.mjs MODELL_ORDNER ZIEL_ORDNER");
  process.exit(2);
}

rmSync(ziel, { recursive: true, force: true });
mkdirSync(ziel, { recursive: true });
for (const f of ["index.html", "stil.css", "sw.js", "bild.svg", "manifest.webmanifest", "js"])
  cpSync(join(seite, f), join(ziel, f), { recursive: true });
for (const f of ["zellomat_modell.js", "zellomat_modell.wasm"]) {
  const q = join(modellOrdner, f);
  if (!existsSync(q)) {
    console.error(`${q} fehlt: erst das Modell bauen (scripts/web.sh)`);
    process.exit(1);
  }
  cpSync(q, join(ziel, f));
}
const graphviz = join(seite, "node_modules", "@hpcc-js", "wasm-graphviz", "dist", "index.js");
if (!existsSync(graphviz)) {
  console.error(`${graphviz} fehlt: erst "npm ci" in web/seite`);
  process.exit(1);
}
mkdirSync(join(ziel, "graphviz"));
cpSync(graphviz, join(ziel, "graphviz", "index.js"));
cpSync(join(wurzel, "docs", "kurzanleitung.md"), join(ziel, "kurzanleitung.md"));
cpSync(join(wurzel, "docs", "kurzanleitung-browser.md"), join(ziel, "kurzanleitung-browser.md"));

// The examples with their line of examples/README.md as the title.
const beispiele = join(wurzel, "examples");
const readme = readFileSync(join(beispiele, "README.md"), "utf8");
const liste = [];
mkdirSync(join(ziel, "beispiele"));
for (const datei of readdirSync(beispiele)
  .filter((d) => /\.tm(test)?$/.test(d))
  .sort()) {
  cpSync(join(beispiele, datei), join(ziel, "beispiele", datei));
  if (!datei.endsWith(".tm")) continue;
  const zeile = readme.split("\n").find((z) => z.startsWith("| `" + datei + "`"));
  const was = zeile
    ? zeile
        .split("|")[2]
        .replace(/[`*]/g, "")
        .replace(/\s+—.*$/, "")
        .trim()
    : "";
  liste.push({ datei, titel: was ? `${datei.replace(/\.tm$/, "")}: ${was}` : datei });
}
writeFileSync(join(ziel, "beispiele", "liste.json"), JSON.stringify(liste, null, 1) + "\n");

// The task collection (aufgaben/): its list, each task's test file and start machine in one
// file that the page fetches when the chooser first opens. The files' bytes travel as strings
// of 8-bit symbols (one character a byte), as the model takes them. The solutions stay out.
const aufgaben = join(wurzel, "aufgaben");
const latin1 = (p) => readFileSync(p).toString("latin1");
const sammlung = { liste: latin1(join(aufgaben, "sammlung.txt")), dateien: {} };
for (const datei of readdirSync(aufgaben)
  .filter((d) => /\.tm(test)?$/.test(d))
  .sort())
  sammlung.dateien[datei] = latin1(join(aufgaben, datei));
mkdirSync(join(ziel, "aufgaben"));
writeFileSync(join(ziel, "aufgaben", "sammlung.json"), JSON.stringify(sammlung) + "\n");

// The service worker keeps every file; its version changes with any of them.
const dateien = [];
const hash = createHash("sha256");
const sammeln = (ordner) => {
  for (const d of readdirSync(ordner).sort()) {
    const p = join(ordner, d);
    if (statSync(p).isDirectory()) sammeln(p);
    else if (d !== "sw.js") {
      dateien.push(relative(ziel, p).split(sep).join("/"));
      hash.update(d).update(readFileSync(p));
    }
  }
};
sammeln(ziel);
const sw = readFileSync(join(ziel, "sw.js"), "utf8")
  .replace("@VERSION@", hash.digest("hex").slice(0, 12))
  .replace('["./" /*@DATEIEN@*/]', JSON.stringify(["./", ...dateien]));
writeFileSync(join(ziel, "sw.js"), sw);
let groesse = 0;
for (const d of [...dateien, "sw.js"]) groesse += statSync(join(ziel, d)).size;
console.log(`Seite in ${ziel}: ${dateien.length + 1} Dateien, ${(groesse / 1024).toFixed(0)} KiB`);
