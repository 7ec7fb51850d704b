// Figures of the machine model: head moves on short and long words, a far GeheZu, and a run of
// the five-state busy beaver against a minimal table-driven loop.

#include "model/UMaschine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// One head move per iteration, sweeping from one end of a word of n cells to the other and
// back, never leaving the word. The cost must not depend on n.
void BM_KopfBewegung(benchmark::State& state) {
    const auto n = static_cast<std::int32_t>(state.range(0));
    TBand band;
    band.Setzen("", 'a', std::string(static_cast<std::size_t>(n - 1), 'a'));
    bool rechts = true;
    for (auto _ : state) {
        if (rechts) {
            band.Rechts();
            rechts = band.Position() < n - 1;
        } else {
            band.Links();
            rechts = band.Position() == 0;
        }
    }
    benchmark::DoNotOptimize(band.Zeichen());
    state.SetItemsProcessed(state.iterations());
    state.counters["Wortlaenge"] = static_cast<double>(n);
}
BENCHMARK(BM_KopfBewegung)->Arg(10)->Arg(10000000);

// The bytes the allocator has handed out, large blocks (taken straight from the system) included.
std::size_t GehalteneBytes() {
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// GeheZu(100000000) from position 0 on a fresh tape: one bulk fill of blanks, about one byte
// held per cell passed.
void BM_GeheZuWeit(benchmark::State& state) {
    constexpr std::int32_t kZiel = 100000000;
    double bytesJeZelle = 0;
    std::size_t wortlaenge = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto band = std::make_unique<TBand>();
        const std::size_t vorher = GehalteneBytes();
        state.ResumeTiming();
        band->GeheZu(kZiel);
        state.PauseTiming();
        bytesJeZelle = static_cast<double>(GehalteneBytes() - vorher) / kZiel;
        wortlaenge = band->LWortLaenge();
        if (band->Position() != kZiel || wortlaenge != static_cast<std::size_t>(kZiel))
            state.SkipWithError("GeheZu did not reach the target");
        band.reset();
        state.ResumeTiming();
    }
    state.counters["LWortLaenge"] = static_cast<double>(wortlaenge);
    state.counters["BytesJeZelle"] = bytesJeZelle;
}
BENCHMARK(BM_GeheZuWeit)->Unit(benchmark::kMillisecond)->Iterations(5);

// The five-state busy-beaver champion, as shipped in the examples.
constexpr std::int32_t kBiberSchritte = 47176870;
constexpr long kBiberEinsen = 4098;

const char* const kBiberDatei = ZELLOMAT_BEISPIELE "/fleissiger-biber-5.tm";

long Einsen(const TBand& band) {
    long n = band.Zeichen() == '1';
    for (const char c : band.LWort())
        n += c == '1';
    for (const char c : band.RWort())
        n += c == '1';
    return n;
}

void SchritteZaehlen(benchmark::State& state) {
    state.counters["Schritte"] = kBiberSchritte;
    state.counters["s_je_Schritt"] =
        benchmark::Counter(kBiberSchritte, benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// Loads the shipped busy beaver; a failure skips the benchmark with its message.
bool BiberLaden(TMaschine& m, benchmark::State& state) {
    try {
        m.LadenAusDatei(kBiberDatei);
        return true;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return false;
    }
}

void BM_LaufFleissigerBiber5(benchmark::State& state) {
    TMaschine m;
    if (!BiberLaden(m, state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        m.Band->Setzen("", ' ', "");
        m.Zustand = 0;
        m.Schritte = 0;
        m.Gestoppt = false;
        state.ResumeTiming();
        m.Lauf();
        state.PauseTiming();
        if (!m.Gestoppt || m.Schritte != kBiberSchritte || Einsen(*m.Band) != kBiberEinsen) {
            state.SkipWithError(("wrong result: " + std::to_string(m.Schritte) + " steps, " +
                                 std::to_string(Einsen(*m.Band)) + " ones")
                                    .c_str());
            break;
        }
        state.ResumeTiming();
    }
    SchritteZaehlen(state);
}
BENCHMARK(BM_LaufFleissigerBiber5)->Unit(benchmark::kMillisecond);

// The same machine as a minimal loop: arrays indexed by state and symbol over a byte tape.
void BM_ReferenzFleissigerBiber5(benchmark::State& state) {
    TMaschine m;
    if (!BiberLaden(m, state))
        return;
    // Symbols: blank 0, '1' 1. State 5 is the halting state.
    constexpr int kZustaende = 6;
    std::array<std::uint8_t, kZustaende * 2> schreibe{}, folge{};
    std::array<std::int8_t, kZustaende * 2> richtung{};
    std::array<bool, kZustaende * 2> halt{}, da{};
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl& b = *m.Tafel->Befehl(i);
        const int k = b.Zustand * 2 + (b.Zeichen == '1');
        schreibe[k] = b.NeuZeichen == '1';
        folge[k] = static_cast<std::uint8_t>(b.FolgeZustand);
        richtung[k] = b.Bewegung == 'R' ? 1 : b.Bewegung == 'L' ? -1 : 0;
        halt[k] = b.Bewegung == 'S';
        da[k] = true;
    }
    std::vector<std::uint8_t> band(1 << 16);
    for (auto _ : state) {
        std::fill(band.begin(), band.end(), 0);
        std::size_t kopf = band.size() / 2;
        int zustand = 0;
        std::int64_t schritte = 0;
        for (;;) {
            const int k = zustand * 2 + band[kopf];
            if (!da[k])
                break;
            band[kopf] = schreibe[k];
            kopf += static_cast<std::size_t>(richtung[k]);
            zustand = folge[k];
            ++schritte;
            if (halt[k] || kopf == 0 || kopf == band.size() - 1)
                break;
        }
        long einsen = 0;
        for (const auto c : band)
            einsen += c;
        if (schritte != kBiberSchritte || einsen != kBiberEinsen) {
            state.SkipWithError("wrong result of the reference loop");
            break;
        }
    }
    SchritteZaehlen(state);
}
BENCHMARK(BM_ReferenzFleissigerBiber5)->Unit(benchmark::kMillisecond);

} // namespace
