// Figures of the grader: a class of 30 machine files, 20 cases each, every case running its
// full limit of 10,000 steps (a binary counter never halts), graded on all cores and on one;
// and a large class of 1,000 files with 50 cases of up to 100 steps each.
// Loading the files is part of the figure, as it is for zellomat-pruefen; the last figure is
// the whole of what the grader does for a folder: collecting and sorting the files, grading,
// the terminal report and the four report files written.

#include "model/datei/UPlattform.h"
#include "model/unterricht/UBericht.h"
#include "model/unterricht/UBerichtHtml.h"
#include "model/unterricht/UTabelle.h"
#include "pruefen/UAbgabe.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Klasse {
    fs::path ordner;
    fs::path berichte;
    TAufgabe aufgabe;
    std::vector<std::string> dateien;

    Klasse(int schueler, int faelle, int grenze, const std::string& name) {
        const fs::path basis = fs::temp_directory_path() /
                               ("zellomat-bench-" + name + "-" + std::to_string(::getpid()));
        ordner = basis / "abgaben";
        berichte = basis / "berichte";
        fs::create_directories(ordner);
        fs::create_directories(berichte);
        // Z0 goes to the right end, Z1 adds one going left, for ever.
        TMaschine m;
        for (const char* text : {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1",
                                 "Z1 0 : 1 R Z0", "Z1 _ : 1 R Z0"})
            m.Tafel->Einfuegen(BefehlAusText(text, m.Band->Bewegungen()));
        for (int i = 0; i < schueler; ++i) {
            dateien.push_back((ordner / ("schueler-" + std::to_string(i) + ".tm")).string());
            m.SpeichernInDatei(dateien.back());
        }
        std::string text = "Grenze: " + std::to_string(grenze) + "\n";
        for (int k = 0; k < faelle; ++k)
            text += "Fall \"" + std::string(static_cast<std::size_t>(k), '1') + "\" -> Zustand 9\n";
        aufgabe = AufgabeAusText(text, "bench.tmtest").Aufgabe;
    }
    ~Klasse() { fs::remove_all(ordner.parent_path()); }
};

const Klasse& DieKlasse() {
    static const Klasse klasse(30, 20, 10000, "klein");
    return klasse;
}

const Klasse& GrosseKlasse() {
    static const Klasse klasse(1000, 50, 100, "gross");
    return klasse;
}

void BM_KlassePruefen(benchmark::State& state) {
    const Klasse& klasse = DieKlasse();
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

void Schreiben(const fs::path& pfad, const std::string& inhalt) {
    Plattform::SicherSchreiben(pfad.string(), [&inhalt](Plattform::TDatei& datei) {
        datei.Schreiben(inhalt.data(), inhalt.size());
    });
}

// What "zellomat-pruefen --csv --tabelle --html --junit AUFGABE ORDNER/" does after reading
// the test file.
void BM_OrdnerMitAllenBerichten(benchmark::State& state) {
    const Klasse& klasse = state.range(0) == 0 ? DieKlasse() : GrosseKlasse();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TAbgaben abgaben = AbgabenSammeln({klasse.ordner.string()});
        const auto alle = KlassePruefen(klasse.aufgabe, abgaben.Dateien, AbgabeLesen);
        std::string text;
        for (const TMaschinenErgebnis& m : alle)
            text += MaschinenBericht(klasse.aufgabe, m);
        text += Uebersicht(klasse.aufgabe, alle);
        const std::string berichte[] = {
            CsvBericht(klasse.aufgabe, alle), TabellenBericht(klasse.aufgabe, alle),
            HtmlBericht(klasse.aufgabe, alle, "16.12.2026"), JunitBericht(klasse.aufgabe, alle)};
        const char* namen[] = {"b.csv", "t.csv", "r.html", "j.xml"};
        bytes = text.size();
        for (int i = 0; i < 4; ++i) {
            Schreiben(klasse.berichte / namen[i], berichte[i]);
            bytes += berichte[i].size();
        }
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["Maschinen"] = static_cast<double>(klasse.dateien.size());
    state.counters["Bytes"] = static_cast<double>(bytes);
}
// 0: 30 files x 20 cases of 10,000 steps; 1: 1,000 files x 50 cases of up to 100 steps.
BENCHMARK(BM_OrdnerMitAllenBerichten)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
