// The busy beaver with 5 states through the JavaScript interface of the WebAssembly module,
// to its halt, as a page runs it (Lauf in pieces of 15 ms, with the history and the
// detection of endless runs of the full-speed run). Prints the best of three runs and the
// size of the .wasm file; compare with bench_model's BM_LaufFleissigerBiber5 (the native
// model's Lauf on the same machine).
//
//   node bench/web/biber5.mjs [build/web/zellomat_modell.js]

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const wurzel = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const modulDatei = path.resolve(process.argv[2] ?? path.join(wurzel, 'build', 'web', 'zellomat_modell.js'));
const { default: fabrik } = await import(modulDatei);
const Z = await fabrik();
const datei = new Uint8Array(fs.readFileSync(path.join(wurzel, 'examples', 'fleissiger-biber-5.tm')));

let beste = Infinity, besteCpu = Infinity;
for (let runde = 0; runde < 3; ++runde) {
    const m = new Z.Maschine();
    m.Laden(datei);
    const anfang = performance.now();
    const cpuAnfang = process.cpuUsage();
    let ende;
    do {
        ende = m.Lauf(0, 15);
    } while (!ende.fertig);
    const dauer = performance.now() - anfang;
    const cpu = process.cpuUsage(cpuAnfang);
    const cpuMs = (cpu.user + cpu.system) / 1000;
    if (m.Schritte() !== 47176870 || ende.art !== 'StoppBefehl')
        throw new Error(`falsches Ende: ${m.Schritte()} Schritte, ${ende.grund}`);
    m.delete();
    beste = Math.min(beste, dauer);
    besteCpu = Math.min(besteCpu, cpuMs);
    console.log(`Lauf ${runde + 1}: ${dauer.toFixed(0)} ms, Prozessorzeit ${cpuMs.toFixed(0)} ms`);
}
const wasm = fs.statSync(modulDatei.replace(/\.js$/, '.wasm')).size;
console.log(`bester Lauf: ${beste.toFixed(0)} ms, Prozessorzeit ${besteCpu.toFixed(0)} ms; ${path.basename(modulDatei, '.js')}.wasm: ${wasm} Bytes`);
