// A small static web server for the page, only on this computer (127.0.0.1):
// node server.mjs ORDNER [PORT]. Also used by the browser tests (Starten).

import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const arten = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".md": "text/markdown; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".tm": "application/octet-stream",
  ".tmtest": "text/plain; charset=iso-8859-1",
};

/** Serves the folder on 127.0.0.1; port 0 picks a free one. Resolves to the server. */
export function Starten(ordner, port = 0) {
  const wurzel = resolve(ordner);
  const server = createServer(async (anfrage, antwort) => {
    try {
      let pfad = decodeURIComponent(new URL(anfrage.url, "http://localhost").pathname);
      if (pfad.endsWith("/")) pfad += "index.html";
      const datei = normalize(join(wurzel, pfad));
      if (datei !== wurzel && !datei.startsWith(wurzel + sep)) throw new Error("ausserhalb");
      if (!(await stat(datei)).isFile()) throw new Error("kein File");
      const inhalt = await readFile(datei);
      antwort.writeHead(200, {
        "Content-Type": arten[extname(datei)] ?? "application/octet-stream",
        "Cache-Control": "no-cache",
      });
      antwort.end(anfrage.method === "HEAD" ? undefined : inhalt);
    } catch {
      antwort.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" });
      antwort.end("Nicht gefunden");
    }
  });
  return new Promise((fertig, fehler) => {
    server.once("error", fehler);
    server.listen(port, "127.0.0.1", () => fertig(server));
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [ordner, port] = process.argv.slice(2);
  const server = await Starten(ordner ?? ".", Number(port ?? 8080));
  console.log(`Zellomat im Browser: http://localhost:${server.address().port}/  (Ende mit Strg+C)`);
}
