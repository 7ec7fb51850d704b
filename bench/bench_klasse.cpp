// Figures of the grader: a class of 30 machine files, 20 cases each, every case running its
// full limit of 10,000 steps (a binary counter never halts), graded on all cores and on one.
// Loading the files is part of the figure, as it is for zellomat-pruefen.

#include "model/unterricht/UBericht.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Klasse {
    fs::path ordner;
    TAufgabe aufgabe;
    std::vector<std::string> dateien;

    Klasse() {
        ordner = fs::temp_directory_path() / ("zellomat-bench-" + std::to_string(::getpid()));
        fs::create_directories(ordner);
        // Z0 goes to the right end, Z1 adds one going left, for ever.
        TMaschine m;
        for (const char* text : {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1",
                                 "Z1 0 : 1 R Z0", "Z1 _ : 1 R Z0"})
            m.Tafel->Einfuegen(BefehlAusText(text, m.Band->Bewegungen()));
        for (int i = 0; i < 30; ++i) {
            dateien.push_back((ordner / ("schueler-" + std::to_string(i) + ".tm")).string());
            m.SpeichernInDatei(dateien.back());
        }
        std::string text = "Grenze: 10000\n";
        for (int k = 0; k < 20; ++k)
            text += "Fall \"" + std::string(static_cast<std::size_t>(k), '1') + "\" -> Zustand 9\n";
        aufgabe = AufgabeAusText(text, "bench.tmtest").Aufgabe;
    }
    ~Klasse() { fs::remove_all(ordner); }
};

void BM_KlassePruefen(benchmark::State& state) {
    static const Klasse klasse;
    const auto threads = static_cast<unsigned>(state.range(0));
    std::int64_t schritte = 0;
    for (auto _ : state) {
        const auto alle = KlassePruefen(klasse.aufgabe, klasse.dateien, threads);
        for (const auto& m : alle)
            for (const auto& f : m.Faelle)
                schritte += f.Schritte;
        benchmark::DoNotOptimize(alle.data());
    }
    state.counters["Schritte"] =
        benchmark::Counter(static_cast<double>(schritte), benchmark::Counter::kIsRate);
    state.counters["Threads"] = threads == 0 ? -1.0 : static_cast<double>(threads);
}
// 0: one thread per core, as the grader runs.
BENCHMARK(BM_KlassePruefen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
