// Reading a test file of 100,000 cases (61 MB, the size the page must load without holding):
// in one call, and a piece at a time as the page reads it (the argument: bytes per call).
#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UAufgabeLeser.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string Testdatei(bool utf8) {
    std::string wort;
    for (int i = 0; i < 150; ++i)
        wort += "ab";
    for (int i = 0; i < 150; ++i)
        wort += "ba";
    std::string text = utf8 ? "Titel: \xC3\x9C"
                              "bung\nJa: 6\nNein: 7\n"
                            : "Ja: 6\nNein: 7\n";
    for (int i = 0; i < 100000; ++i)
        text += "Fall \"" + wort + "\" -> ja\n";
    return text;
}

// range(0): 0 in one call, else the bytes per call; range(1): 1 a UTF-8 file.
void BM_TestdateiLesen(benchmark::State& state) {
    const std::string text = Testdatei(state.range(1) != 0);
    const auto bytes = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        TAufgabeGelesen g;
        if (bytes == 0) {
            g = AufgabeAusText(text, "lang.tmtest");
        } else {
            TAufgabenLeser leser(text, "lang.tmtest");
            while (!leser.Weiter(bytes)) {
            }
            g = leser.Ergebnis();
        }
        if (!g.Ok() || g.Aufgabe.Faelle.size() != 100000)
            state.SkipWithError("the file was not read");
        benchmark::DoNotOptimize(g);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TestdateiLesen)
    ->Args({0, 0})
    ->Args({65536, 0})
    ->Args({0, 1})
    ->Args({65536, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
