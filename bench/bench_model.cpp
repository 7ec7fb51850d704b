// Figures of the machine model: head moves on short and long words, a far GeheZu, and a run of
// the five-state busy beaver against a minimal table-driven loop.

#include "model/lauf/UBandverlauf.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UMaschine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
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
    // Symbols: blank 0, '1' 1. One entry per state and symbol.
    struct Eintrag {
        std::uint8_t schreibe = 0, folge = 0;
        std::int8_t richtung = 0;
        bool halt = false, da = false;
    };
    constexpr int kZustaende = 6;
    std::array<Eintrag, kZustaende * 2> tafel{};
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl& b = *m.Tafel->Befehl(i);
        Eintrag& e = tafel[static_cast<std::size_t>(b.Zustand * 2 + (b.Zeichen == '1'))];
        e.schreibe = b.NeuZeichen == '1';
        e.folge = static_cast<std::uint8_t>(b.FolgeZustand);
        e.richtung = b.Bewegung == 'R' ? 1 : b.Bewegung == 'L' ? -1 : 0;
        e.halt = b.Bewegung == 'S';
        e.da = true;
    }
    std::vector<std::uint8_t> band(1 << 16);
    for (auto _ : state) {
        std::fill(band.begin(), band.end(), 0);
        std::size_t kopf = band.size() / 2;
        unsigned zustand = 0;
        std::int64_t schritte = 0;
        for (;;) {
            const Eintrag& e = tafel[zustand * 2 + band[kopf]];
            if (!e.da)
                break;
            band[kopf] = e.schreibe;
            kopf += static_cast<std::size_t>(e.richtung);
            zustand = e.folge;
            ++schritte;
            if (e.halt || kopf == 0 || kopf == band.size() - 1)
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

void Zuruecksetzen(TMaschine& m) {
    m.Band->Setzen("", ' ', "");
    m.Zustand = 0;
    m.Schritte = 0;
    m.Gestoppt = false;
}

bool BiberFertig(const TMaschine& m, benchmark::State& state) {
    if (m.Gestoppt && m.Schritte == kBiberSchritte && Einsen(*m.Band) == kBiberEinsen)
        return true;
    state.SkipWithError(("wrong result: " + std::to_string(m.Schritte) + " steps").c_str());
    return false;
}

// The busy beaver loaded and run to its halt with the history recording every step; false
// (the benchmark skipped) when it cannot be loaded or ends wrong.
bool BiberMitVerlauf(TMaschine& m, TVerlauf& verlauf, benchmark::State& state) {
    if (!BiberLaden(m, state))
        return false;
    verlauf.Beginnen(m);
    TSchnelllauf lauf(m, &verlauf);
    lauf.Beginnen();
    lauf.BisZumEnde();
    return BiberFertig(m, state);
}

// The full-speed run as the window drives it: pieces of at most 20 ms, with the history
// recording every step (argument bit 1), both endless-run detections on (bit 2) and the
// tape over time taking its rows (bit 4, with the history).
void BM_SchnelllaufFleissigerBiber5(benchmark::State& state) {
    const bool mitVerlauf = (state.range(0) & 1) != 0;
    const bool mitErkennung = (state.range(0) & 2) != 0;
    const bool mitBild = (state.range(0) & 4) != 0;
    std::size_t bildSpeicher = 0;
    TMaschine m;
    if (!BiberLaden(m, state))
        return;
    std::size_t speicher = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Zuruecksetzen(m);
        auto verlauf = std::make_unique<TVerlauf>();
        verlauf->Beginnen(m);
        auto bild = std::make_unique<TBandverlauf>();
        bild->Nachfuehren(*verlauf, m);
        state.ResumeTiming();
        TSchnelllauf lauf(m, mitVerlauf ? verlauf.get() : nullptr);
        lauf.EndlosErkennen = mitErkennung;
        lauf.Bandverlauf = mitBild ? bild.get() : nullptr;
        lauf.Beginnen();
        TLaufende ende;
        do
            ende = lauf.Weiter(INT64_MAX, std::chrono::milliseconds(20));
        while (ende.Art == TEnde::Keins);
        state.PauseTiming();
        if (ende.Art != TEnde::StoppBefehl || !BiberFertig(m, state))
            break;
        speicher = verlauf->Speicher();
        bild->Nachfuehren(*verlauf, m);
        if (mitBild && bild->Spitze() != kBiberSchritte) {
            state.SkipWithError("the picture did not follow the run");
            break;
        }
        bildSpeicher = bild->Speicher();
        verlauf.reset();
        bild.reset();
        state.ResumeTiming();
    }
    SchritteZaehlen(state);
    state.counters["Verlauf_MB"] = static_cast<double>(speicher) / (1 << 20);
    if (mitBild)
        state.counters["Bandverlauf_MB"] = static_cast<double>(bildSpeicher) / (1 << 20);
}
BENCHMARK(BM_SchnelllaufFleissigerBiber5)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(7);

// The picture made afterwards from the history of the busy beaver's whole run, which it did not
// follow: in one call (argument 0) or in pieces of 2^18 steps as the windows make it (argument 1;
// counter "stueck_ms_max": the longest piece).
void BM_BandverlaufNachholenBiber5(benchmark::State& state) {
    const bool inStuecken = state.range(0) != 0;
    TMaschine m;
    TVerlauf verlauf;
    if (!BiberMitVerlauf(m, verlauf, state))
        return;
    double laengstes = 0;
    for (auto _ : state) {
        TBandverlauf bild;
        if (inStuecken) {
            for (;;) {
                const auto t0 = std::chrono::steady_clock::now();
                const bool fertig = bild.NachfuehrenHoechstens(verlauf, m, std::int64_t{1} << 18);
                laengstes = std::max(laengstes, std::chrono::duration<double, std::milli>(
                                                    std::chrono::steady_clock::now() - t0)
                                                    .count());
                if (fertig)
                    break;
            }
        } else {
            bild.Nachfuehren(verlauf, m);
        }
        if (bild.Spitze() != kBiberSchritte) {
            state.SkipWithError("the picture does not cover the run");
            break;
        }
    }
    if (inStuecken)
        state.counters["stueck_ms_max"] = laengstes;
}
BENCHMARK(BM_BandverlaufNachholenBiber5)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// One step back after the whole run of the busy beaver, and the figure of the history.
void BM_ZurueckNachFleissigerBiber5(benchmark::State& state) {
    TMaschine m;
    TVerlauf verlauf;
    if (!BiberMitVerlauf(m, verlauf, state))
        return;
    const std::size_t speicher = verlauf.Speicher();
    for (auto _ : state) {
        if (!verlauf.Zurueck(m) || m.Schritte != kBiberSchritte - 1) {
            state.SkipWithError("step back failed");
            break;
        }
        state.PauseTiming();
        m.Schritt(); // forward again, recorded
        verlauf.Schritt(m);
        state.ResumeTiming();
    }
    state.counters["Verlauf_MB"] = static_cast<double>(speicher) / (1 << 20);
}
BENCHMARK(BM_ZurueckNachFleissigerBiber5)->Unit(benchmark::kMicrosecond);

// Step back after a long full-speed run on a wide tape: a machine that sweeps to and fro
// over a block of `breite` ones, for 10 sweeps. Argument 0: the tape's width; argument 1:
// the steps undone at once (1: one press of "Schritt zurueck"; 1000000: the deepest step the
// record holds). Each undone step is made again, unmeasured, before the next iteration.
void BM_ZurueckNachLangemLauf(benchmark::State& state) {
    const auto breite = static_cast<std::size_t>(state.range(0));
    const std::int64_t zurueck = state.range(1);
    TMaschine m;
    for (const char* zeile : {"Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 1 L Z1", "Z1 _ : _ R Z0"})
        m.Tafel->Einfuegen(BefehlAusText(zeile, m.Band->Bewegungen()));
    m.Band->Setzen("", '1', std::string(breite - 1, '1'));
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    TSchnelllauf lauf(m, &verlauf);
    lauf.EndlosErkennen = false;
    lauf.Schrittgrenze = 10 * static_cast<std::int64_t>(breite);
    lauf.Beginnen();
    if (lauf.BisZumEnde().Art != TEnde::Grenze) {
        state.SkipWithError("the run did not reach its limit");
        return;
    }
    const std::int32_t schritte = m.Schritte;
    for (auto _ : state) {
        if (!verlauf.Zurueck(m, zurueck) || m.Schritte != schritte - zurueck) {
            state.SkipWithError("step back failed");
            break;
        }
        state.PauseTiming();
        TSchnelllauf vor(m, &verlauf); // forward again, recorded
        vor.EndlosErkennen = false;
        vor.Schrittgrenze = zurueck;
        vor.Beginnen();
        vor.BisZumEnde();
        m.Unterbrochen = false;
        state.ResumeTiming();
    }
    state.counters["Schritte"] = schritte;
    state.counters["Verlauf_MB"] = static_cast<double>(verlauf.Speicher()) / (1 << 20);
}
BENCHMARK(BM_ZurueckNachLangemLauf)
    ->Unit(benchmark::kMillisecond)
    ->Args({1 << 20, 1})
    ->Args({1 << 20, 1000000})
    ->Args({1 << 24, 1})
    ->Args({1 << 24, 1000000})
    ->Iterations(5);

} // namespace
