// The state diagram's layout by Graphviz: a table of 100 states and 300 instructions must
// lay out in under a second, one of 1,000 instructions must stay usable. Also the graph and
// its DOT text alone, which the window builds at every frame of a run.
#include "layout/ULayout.h"
#include "model/unterricht/UDiagramm.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

// n instructions over z states: from every state three read symbols lead to states spread
// over the table at random (a tangle, the hard case for a layout); every seventh one halts.
void Tafel(TTafel& t, std::int32_t zustaende, std::int32_t befehle) {
    const char zeichen[] = {'a', 'b', ' ', '1', '0', 'x', 'y', 'z', 'c', 'd'};
    for (std::int32_t i = 0; i < befehle; ++i) {
        const std::int32_t z = i % zustaende;
        const char c = zeichen[(i / zustaende) % 10];
        const auto streu = static_cast<std::uint32_t>(i) * 2654435761u; // Knuth's hash
        const auto folge =
            static_cast<std::int32_t>((streu >> 8) % static_cast<std::uint32_t>(zustaende));
        auto b = std::make_unique<TBefehl>();
        b->Setzen(z, c, c == 'a' ? 'b' : 'a', i % 7 == 0 ? 'S' : (i % 2 ? 'L' : 'R'), folge,
                  i % 11 == 0);
        t.Einfuegen(std::move(b));
    }
}

void BM_Layout(benchmark::State& state) {
    TTafel t;
    Tafel(t, static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    const std::string dot = AlsDot(TDiagramm::AusTafel(t), false);
    for (auto _ : state) {
        TLayout l = Layouten(dot);
        benchmark::DoNotOptimize(l);
    }
}

void BM_Svg(benchmark::State& state) {
    TTafel t;
    Tafel(t, static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    const std::string dot = AlsDot(TDiagramm::AusTafel(t), true);
    for (auto _ : state) {
        std::string svg = Rendern(dot, "svg");
        benchmark::DoNotOptimize(svg);
    }
}

// What a frame of a run costs before drawing: the graph of the machine with its marks.
void BM_GraphMitMarken(benchmark::State& state) {
    TMaschine m;
    Tafel(*m.Tafel, static_cast<std::int32_t>(state.range(0)),
          static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        TDiagramm d = TDiagramm::AusMaschine(m);
        benchmark::DoNotOptimize(d);
    }
}

} // namespace

// Each way of laying out: dot in full, dot with fewer rounds, neato for large tables.
BENCHMARK(BM_Layout)
    ->Args({10, 30})
    ->Args({25, 60})
    ->Args({35, 100})
    ->Args({100, 300})
    ->Args({300, 1000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Args({100, 300})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphMitMarken)->Args({100, 300})->Args({300, 1000})->Unit(benchmark::kMicrosecond);
