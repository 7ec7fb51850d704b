// The loader of the single file (zellomat.html), its first script, in the page and in each of
// its workers: the page's modules as factories (registered by the combined scripts, run once
// when first asked for), and in the page what a server would otherwise give: the files the
// page fetches (examples, the task collection, the Kurzanleitung), the workers' scripts (as
// blob: addresses built from the file's own texts) and the model's WebAssembly bytes. Its one
// global, ZellomatEinzeldatei, also tells the page that it runs as the single file.
"use strict";
(() => {
  const fabriken = new Map();
  const module = new Map();
  const laufend = new Set();
  // what the page's relative addresses resolve against: the file's own address
  const basis = typeof document === "undefined" ? null : document.baseURI;

  const Einzeldatei = {
    Fabrik(name, fabrik) {
      fabriken.set(name, fabrik);
    },
    /** The namespace of a module of the page (its factory runs on the first call). */
    Laden(name) {
      if (module.has(name)) return module.get(name);
      const fabrik = fabriken.get(name);
      if (!fabrik) throw new Error(`Der Teil ${name} fehlt in dieser Datei`);
      if (laufend.has(name)) throw new Error(`Der Teil ${name} braucht sich selbst`);
      laufend.add(name);
      try {
        const raum = fabrik();
        module.set(name, raum);
        return raum;
      } finally {
        laufend.delete(name);
      }
    },
    /** The address a module of the page would have beside the file (its import.meta.url). */
    Adresse(name) {
      return new URL(name, basis).href;
    },
    /** The model's factory, given its WebAssembly bytes from this file instead of a file beside it. */
    Modell(fabrik) {
      return (optionen = {}) => {
        // the bytes are here: there is no file to locate (a worker's blob: address has no folder)
        const { locateFile: _, ...rest } = optionen;
        return fabrik({ ...rest, wasmBinary: Bytes(Einzeldatei.wasm ?? Text("Einzeldatei_Wasm"), true) });
      };
    },
  };
  globalThis.ZellomatEinzeldatei = Einzeldatei;

  function Text(id) {
    const e = document.getElementById(id);
    if (!e) throw new Error(`Der Teil ${id} fehlt in dieser Datei`);
    return e.textContent;
  }

  /** Bytes from base64 or from a string of 8-bit symbols (one character a byte). */
  function Bytes(text, base64 = false) {
    if (base64 && Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
    const roh = base64 ? atob(text) : text;
    const bytes = new Uint8Array(roh.length);
    for (let i = 0; i < roh.length; ++i) bytes[i] = roh.charCodeAt(i);
    return bytes;
  }

  if (typeof document === "undefined") return; // a worker: the modules are all it needs

  // ---- the files the page fetches, from the file's table of them
  let dateien = null;
  const Dateien = () => (dateien ??= JSON.parse(Text("Einzeldatei_Dateien")));
  const ordner = new URL("./", basis).href;
  const kTypen = { json: "application/json", md: "text/markdown; charset=utf-8" };
  const echtesFetch = globalThis.fetch;
  globalThis.fetch = function (eingabe, optionen) {
    const url = new URL(eingabe instanceof Request ? eingabe.url : String(eingabe), basis).href.replace(/[?#].*$/, "");
    if (!url.startsWith(ordner)) return echtesFetch.call(this, eingabe, optionen);
    const name = decodeURIComponent(url.slice(ordner.length));
    const inhalt = Dateien()[name];
    // Nothing beside the file is read: a file the page lacks answers as a server would.
    if (inhalt === undefined) return Promise.resolve(new Response(null, { status: 404, statusText: "Not Found" }));
    const typ = kTypen[name.replace(/^.*\./, "")] ?? "text/plain; charset=iso-8859-1";
    return Promise.resolve(new Response(Bytes(inhalt), { headers: { "Content-Type": typ } }));
  };

  // ---- the workers: their scripts put together from the file's texts, once each
  let arbeiter = null;
  const adressen = new Map();
  function WorkerAdresse(url) {
    arbeiter ??= JSON.parse(Text("Einzeldatei_Arbeiter"));
    const name = url.startsWith(ordner) ? url.slice(ordner.length) : null;
    const teile = name !== null ? arbeiter[name] : undefined;
    if (!teile) return null;
    if (!adressen.has(name)) {
      const text = teile.map((t) =>
        t === "#wasm" ? `ZellomatEinzeldatei.wasm = ${JSON.stringify(Text("Einzeldatei_Wasm"))};\n` : Text(t) + "\n",
      );
      adressen.set(name, URL.createObjectURL(new Blob(text, { type: "text/javascript" })));
    }
    return adressen.get(name);
  }
  // The combined scripts are classic ones (no import statement is left): a module worker
  // from a blob: address is refused by a page opened from a disk (an origin of its own).
  const EchterWorker = globalThis.Worker;
  globalThis.Worker = class Worker extends EchterWorker {
    constructor(url, optionen) {
      const adresse = WorkerAdresse(new URL(String(url), basis).href);
      if (adresse) super(adresse, { ...optionen, type: "classic" });
      else super(url, optionen);
    }
  };
})();
