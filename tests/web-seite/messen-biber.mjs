// The busy beaver 5 by "Schnelllauf" in the page against the native model, in one run (no
// test: figures, printed). Five rounds, each of them: the native model's full-speed run as
// the window drives it (bench_model's BM_SchnelllaufFleissigerBiber5/3: the history and the
// detection of endless runs on, as in the page), the WebAssembly module alone under Node.js
// (bench/web/biber5.mjs's loop), and the page's Schnelllauf in headless chromium, from the
// click to the run's end. Then how soon "Stopp" ends a Schnelllauf. Prints best and median of
// each and the page's factor against the native model.
//
//   node tests/web-seite/messen-biber.mjs [build/default/bench/bench_model]
// (after scripts/web.sh and a build of the default preset; ZELLOMAT_SEITE and ZELLOMAT_MODUL
// name another assembled page and another module's zellomat_modell.js)

import { spawnSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { TBrowser, BEISPIELE, Beispiel, Befehle, Klick, Tippen, Wert } from "./browser.mjs";

const wurzel = join(BEISPIELE, "..");
const bench = process.argv[2] ?? join(wurzel, "build", "default", "bench", "bench_model");
if (!existsSync(bench)) throw new Error(`${bench} fehlt: erst cmake --build --preset default`);
const runden = 5;
const kSchritte = 47176870;

function Nativ() {
  const r = spawnSync(
    bench,
    ["--benchmark_filter=^BM_SchnelllaufFleissigerBiber5/3$", "--benchmark_format=json", "--benchmark_min_time=0.5"],
    { encoding: "utf8" },
  );
  if (r.status !== 0) throw new Error("bench_model: " + r.stderr);
  const b = JSON.parse(r.stdout).benchmarks[0];
  if (b.error_occurred) throw new Error("bench_model: " + b.error_message);
  return b.real_time; // ms per run
}

const { default: fabrik } = await import(
  process.env.ZELLOMAT_MODUL ?? join(wurzel, "build", "web", "zellomat_modell.js")
);
const Z = await fabrik();
// the module's own handlers would print its whole script with a failure of this one
process.removeAllListeners("uncaughtException");
process.removeAllListeners("unhandledRejection");
const biberDatei = new Uint8Array(readFileSync(join(BEISPIELE, "fleissiger-biber-5.tm")));
function Modul() {
  const m = new Z.Maschine();
  m.Laden(biberDatei);
  const t0 = performance.now();
  let ende;
  do ende = m.Lauf(0, 5);
  while (!ende.fertig);
  const t = performance.now() - t0;
  if (m.Schritte() !== kSchritte || ende.art !== "StoppBefehl") throw new Error("Modul: " + ende.grund);
  m.delete();
  return t;
}

const b = await TBrowser.Starten({ eigenerProzess: true });
const s = await b.Seite();
await Beispiel(s, "fleissiger-biber-5");
// From the click's event to the run's end (the body's data-lauf cleared), inside the page.
async function Seite() {
  await s.evaluate(() => {
    document.getElementById("Button_Reset").click();
    document.getElementById("Button_Bd_zurueck").click();
  });
  const t = await s.evaluate(
    () =>
      new Promise((fertig) => {
        let t0;
        addEventListener("click", (e) => (t0 = e.timeStamp), { capture: true, once: true });
        const beobachter = new MutationObserver(() => {
          if (document.body.dataset.lauf) return;
          beobachter.disconnect();
          fertig(performance.now() - t0);
        });
        beobachter.observe(document.body, { attributes: true, attributeFilter: ["data-lauf"] });
        document.getElementById("Button_Schnelllauf").click();
      }),
  );
  if ((await Wert(s, "Edit_Schritte")) !== String(kSchritte))
    throw new Error("Seite: " + (await Wert(s, "Edit_Schritte")));
  return t;
}

const nativ = [],
  modul = [],
  seite = [];
await Seite(); // a first run warms the page's code up
for (let i = 0; i < runden; ++i) {
  nativ.push(Nativ());
  modul.push(Modul());
  seite.push(await Seite());
  console.error(`Runde ${i + 1}: ${nativ[i].toFixed(0)} / ${modul[i].toFixed(0)} / ${seite[i].toFixed(0)} ms`);
}

// Stopp: from the click's event to the run ended, on a machine that never halts
await Klick(s, "Neu1");
await Befehle(s, "Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1", "Z1 0 : 1 R Z0", "Z1 _ : 1 R Z0");
await Klick(s, "Button_Exit");
const stopp = [];
for (let i = 0; i < 10; ++i) {
  await Klick(s, "Button_Schnelllauf");
  await new Promise((f) => setTimeout(f, 300));
  stopp.push(
    await s.evaluate(
      () =>
        new Promise((fertig) => {
          addEventListener(
            "click",
            (e) => {
              if (!document.body.dataset.lauf) fertig(performance.now() - e.timeStamp);
            },
            { once: true },
          );
          document.getElementById("Button_Stopp").click();
        }),
    ),
  );
}
await b.Beenden();

const best = (l) => Math.min(...l);
const median = (l) => [...l].sort((x, y) => x - y)[Math.floor(l.length / 2)];
const zeile = (name, l) =>
  `${name}: bester ${best(l).toFixed(0)} ms, Median ${median(l).toFixed(0)} ms (${l.map((x) => x.toFixed(0)).join(", ")})`;
console.log(zeile("Nativ (BM_SchnelllaufFleissigerBiber5/3)", nativ));
console.log(zeile("Modul unter Node.js (Stuecke von 5 ms)  ", modul));
console.log(zeile("Seite, Schnelllauf                      ", seite));
console.log(
  `Seite / nativ: bester ${(best(seite) / best(nativ)).toFixed(2)}, Median ${(median(seite) / median(nativ)).toFixed(2)}; ` +
    `Modul / nativ: bester ${(best(modul) / best(nativ)).toFixed(2)}, Median ${(median(modul) / median(nativ)).toFixed(2)}`,
);
console.log(
  `Stopp im Schnelllauf: hoechstens ${Math.max(...stopp).toFixed(1)} ms, Median ${median(stopp).toFixed(1)} ms`,
);
