// The tape over time through the JavaScript interface of the WebAssembly module, without a page:
// the busy beaver with 5 states by Lauf (pieces of 15 ms, as the page runs it) with the picture
// not following and following (its rows taken inside the full-speed run), and the picture made
// afterwards from the history of a run it did not follow: in one call (Nachfuehren) and in pieces
// (Aufbauen, the longest piece). Best and median of 5; compare with bench_model's
// BM_SchnelllaufFleissigerBiber5/3 and /7 and BM_BandverlaufNachholenBiber5.
//
//   node bench/web/bandverlauf.mjs [build/web/zellomat_modell.js]

import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const wurzel = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const modulDatei = path.resolve(process.argv[2] ?? path.join(wurzel, "build", "web", "zellomat_modell.js"));
const { default: fabrik } = await import(modulDatei);
const Z = await fabrik();
const datei = new Uint8Array(fs.readFileSync(path.join(wurzel, "examples", "fleissiger-biber-5.tm")));
const kSchritte = 47176870;

const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (name, l) =>
  console.log(`${name}: best ${Math.min(...l).toFixed(1)} ms, median ${median(l).toFixed(1)} ms`);

function Lauf(folgen) {
  const m = new Z.Maschine();
  m.Laden(datei);
  const v = new Z.Bandverlauf(m);
  v.Folgen(folgen);
  v.Nachfuehren();
  const anfang = performance.now();
  let ende;
  do ende = m.Lauf(0, 15);
  while (!ende.fertig);
  const dauer = performance.now() - anfang;
  if (m.Schritte() !== kSchritte) throw new Error(`falsches Ende: ${m.Schritte()} Schritte`);
  return { m, v, dauer };
}

const zu = [],
  offen = [],
  eins = [],
  stuecke = [],
  stueckGesamt = [];
for (let i = 0; i < 5; ++i) {
  for (const folgen of [false, true]) {
    const { m, v, dauer } = Lauf(folgen);
    (folgen ? offen : zu).push(dauer);
    if (folgen) {
      v.Nachfuehren();
      if (v.Spitze() !== kSchritte) throw new Error("das Bild ist dem Lauf nicht gefolgt");
    } else {
      const t0 = performance.now();
      v.Nachfuehren();
      eins.push(performance.now() - t0);
      if (v.Spitze() !== kSchritte) throw new Error("nicht nachgeholt");
    }
    v.delete();
    m.delete();
  }
  // In pieces, as the window makes it: the longest piece and all of them.
  const { m, v } = Lauf(false);
  let laengstes = 0;
  const t0 = performance.now();
  for (;;) {
    const s = performance.now();
    const r = v.Aufbauen(1 << 20);
    laengstes = Math.max(laengstes, performance.now() - s);
    if (r.fertig) break;
  }
  stueckGesamt.push(performance.now() - t0);
  stuecke.push(laengstes);
  if (v.Spitze() !== kSchritte) throw new Error("in Stuecken nicht fertig");
  v.delete();
  m.delete();
}
zeile("Biber 5, Bild folgt nicht", zu);
zeile("Biber 5, Bild folgt", offen);
console.log(`  folgt / folgt nicht (Mediane): ${(median(offen) / median(zu)).toFixed(3)}`);
zeile("Bild nachgeholt in einem Aufruf", eins);
zeile("Bild nachgeholt in Stuecken von 2^20 Schritten: laengstes Stueck", stuecke);
zeile("  alle Stuecke", stueckGesamt);
