// Figures of the checks of a whole table ("Pruefen"): tables of 1,000 instructions, one with
// every pair handled and the S instruction at the far end, one that reports for every state
// the symbols it lacks, one in file order full of repeats. Each must take well under a
// second (the learner waits for the list).

#include "model/unterricht/UPruefung.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::unique_ptr<TBefehl> Befehl(std::int32_t zustand, char zeichen, char neu, char bewegung,
                                std::int32_t folge) {
    auto b = std::make_unique<TBefehl>();
    b->Setzen(zustand, zeichen, neu, bewegung, folge, false);
    return b;
}

// 100 states, 10 symbols each: a chain of states over the symbols '0' to '8' and the blank,
// every pair handled; the last state halts.
void Vollstaendig(TTafel& t) {
    for (std::int32_t z = 0; z < 100; ++z)
        for (int s = 0; s < 10; ++s) {
            const char c = s == 9 ? ' ' : static_cast<char>('0' + s);
            t.Einfuegen(Befehl(z, c, c, z == 99 ? 'S' : 'R', z + 1 < 100 ? z + 1 : z));
        }
}

// 1,000 states in a chain, one instruction each, each writing a symbol of its own: every
// state lacks most of the 200 symbols that can be met (about 200,000 findings).
void Luecken(TTafel& t) {
    for (std::int32_t z = 0; z < 1000; ++z)
        t.Einfuegen(Befehl(z, ' ', static_cast<char>(32 + z % 200), 'R', z + 1));
}

// A machine file's order: 500 pairs, each twice, the later one winning.
void Wiederholt(TTafel& t) {
    for (int runde = 0; runde < 2; ++runde)
        for (std::int32_t z = 0; z < 500; ++z)
            t.Anhaengen(Befehl(z, ' ', '1', runde == 0 ? 'L' : 'R', (z + 1) % 500));
}

void Pruefen(benchmark::State& state, void (*fuellen)(TTafel&)) {
    TTafel tafel;
    fuellen(tafel);
    const std::string band = "012345678";
    std::size_t befunde = 0;
    for (auto _ : state) {
        const auto b = TafelPruefen(tafel, 0, band);
        befunde = b.size();
        benchmark::DoNotOptimize(b.data());
    }
    state.counters["Befehle"] = tafel.Count();
    state.counters["Befunde"] = static_cast<double>(befunde);
}

void BM_PruefenVollstaendig(benchmark::State& s) {
    Pruefen(s, Vollstaendig);
}
void BM_PruefenLuecken(benchmark::State& s) {
    Pruefen(s, Luecken);
}
void BM_PruefenWiederholt(benchmark::State& s) {
    Pruefen(s, Wiederholt);
}
BENCHMARK(BM_PruefenVollstaendig)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefenLuecken)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PruefenWiederholt)->Unit(benchmark::kMillisecond);

} // namespace
