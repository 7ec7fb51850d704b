// Figures of the reference machine: the cases for every word up to length 10 over two letters
// (2,047 words) made from the palindrome machine with a limit of 10,000 steps, and a class of
// 30 submissions compared with it on all those words as "zellomat-pruefen --muster" does
// (reading the files included): 28 right, one wrong on the words that end in "ab", one that
// never halts (it runs off to the right).

#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UBericht.h"
#include "model/unterricht/UMuster.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TMusterVorgabe Vorgabe() {
    TMusterVorgabe v;
    v.Alphabet = "ab";
    v.Bis = 10;
    v.Grenze = 10000;
    v.Ja = {6};
    v.Nein = {7};
    return v;
}

struct Klasse {
    fs::path ordner;
    std::unique_ptr<TMaschine> muster;
    std::vector<std::string> dateien;

    Klasse() {
        ordner =
            fs::temp_directory_path() / ("zellomat-bench-muster-" + std::to_string(::getpid()));
        fs::create_directories(ordner);
        const std::string quelle = std::string(ZELLOMAT_BEISPIELE) + "/palindrom.tm";
        muster = MaschineLesen(quelle).Maschine;
        for (int i = 0; i < 28; ++i) {
            dateien.push_back((ordner / ("schueler-" + std::to_string(i) + ".tm")).string());
            fs::copy_file(quelle, dateien.back());
        }
        TMaschine falsch;
        MaschineKopieren(*muster, falsch);
        falsch.Tafel->Einfuegen(BefehlAusText("Z0 b : b S Z7", falsch.Band->Bewegungen()));
        dateien.push_back((ordner / "falsch.tm").string());
        falsch.SpeichernInDatei(dateien.back());
        TMaschine endlos;
        for (const char* text : {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z0"})
            endlos.Tafel->Einfuegen(BefehlAusText(text, endlos.Band->Bewegungen()));
        dateien.push_back((ordner / "endlos.tm").string());
        endlos.SpeichernInDatei(dateien.back());
    }
    ~Klasse() { fs::remove_all(ordner); }
};

const Klasse& DieKlasse() {
    static const Klasse klasse;
    return klasse;
}

void BM_FaelleErzeugen(benchmark::State& state) {
    const Klasse& k = DieKlasse();
    for (auto _ : state) {
        TErzeugung e = FaelleErzeugen(*k.muster, Vorgabe());
        if (e.Faelle.size() != 2047)
            state.SkipWithError("not 2047 cases");
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_FaelleErzeugen)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MusterKlasse(benchmark::State& state) {
    const Klasse& k = DieKlasse();
    for (auto _ : state) {
        TAufgabe aufgabe;
        aufgabe.JaZustaende = {6};
        aufgabe.NeinZustaende = {7};
        aufgabe.Faelle =
            FaelleErzeugen(*MaschineLesen(k.dateien.front()).Maschine, Vorgabe()).Faelle;
        const auto alle = KlassePruefen(aufgabe, k.dateien);
        if (Summe(alle).AlleBestanden != 28)
            state.SkipWithError("not 28 right");
        benchmark::DoNotOptimize(alle);
    }
}
BENCHMARK(BM_MusterKlasse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
