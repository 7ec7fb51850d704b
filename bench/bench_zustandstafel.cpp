// The state table as a grid: building it in the model, opening the window on a large table,
// taking one cell over, and Lauf at delay 0 with the window closed and open.
#include "model/unterricht/UZustandstafel.h"
#include "ui/UZustandstafel.h"
#include "ui/haupt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

void Starten() {
    Programmstart();
    Form1->show();
    QApplication::processEvents();
}

void Beenden() {
    Form8->hide();
    Form1->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

double Jetzt() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Prozesszeit() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// 1,000 instructions over 300 states and 40 symbols, each pair once, next states scattered.
void GrosseTafel(TTafel& tafel) {
    const std::string zeichen = "abcdefghijklmnopqrstuvwxyz0123456789#$%&";
    for (std::int32_t i = 0; i < 1000; ++i) {
        const auto streu = static_cast<std::uint32_t>(i) * 2654435761u;
        auto b = std::make_unique<TBefehl>();
        b->Setzen(i % 300, zeichen[static_cast<std::size_t>((i / 300) * 10 + i % 10)], 'x', 'R',
                  static_cast<std::int32_t>((streu >> 8) % 300u), false);
        tafel.Einfuegen(std::move(b));
    }
}

// The same machine that runs for ever as in the main window's figures: 100 instructions over
// 50 states, the word growing at every turn.
void HundertBefehle() {
    for (std::int32_t z = 0; z < 50; ++z) {
        const bool rechts = z < 25;
        const std::int32_t basis = rechts ? 0 : 25;
        const std::int32_t weiter = basis + (z - basis + 1) % 25;
        const std::int32_t wende = (rechts ? 25 : 0) + (z - basis + 1) % 25;
        auto a = std::make_unique<TBefehl>();
        a->Setzen(z, '1', '1', rechts ? 'R' : 'L', weiter, false);
        Maschine->Tafel->Einfuegen(std::move(a));
        auto b = std::make_unique<TBefehl>();
        b->Setzen(z, ' ', '1', rechts ? 'L' : 'R', wende, false);
        Maschine->Tafel->Einfuegen(std::move(b));
    }
    Form1->Anzeigen();
}

// The model's grid with the table check's findings.
void BM_GitterBauen(benchmark::State& state) {
    TTafel tafel;
    GrosseTafel(tafel);
    for (auto _ : state) {
        TZustandsgitter g(tafel, 0, "ab", true);
        benchmark::DoNotOptimize(g.Zeilen());
    }
}

// Opening the window on the large table, until it is painted.
void BM_TafelOeffnen(benchmark::State& state) {
    Starten();
    GrosseTafel(*Maschine->Tafel);
    Form1->Anzeigen();
    for (auto _ : state) {
        Form8->show();
        Form8->Gitter_Tafel->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        Form8->hide();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    Beenden();
}

// One cell taken over on the large table (the grid rebuilt, the main window refreshed).
void BM_TafelZelleUebernehmen(benchmark::State& state) {
    Starten();
    GrosseTafel(*Maschine->Tafel);
    Form1->Anzeigen();
    Form8->show();
    QApplication::processEvents();
    bool links = false;
    for (auto _ : state) {
        links = !links;
        const int z = Form8->Gitter().Zeile(150), s = Form8->Gitter().Spalte('c');
        Form8->Uebernehmen(z, s, links ? QStringLiteral("y L Z3") : QStringLiteral("y R Z3"));
        Form8->Gitter_Tafel->repaint();
        QApplication::processEvents();
    }
    Beenden();
}

// Lauf at delay 0 without and with the grid open, by turns in the same process, best of each:
// counter "fach" is the open window's time over the closed one's.
void BM_LaufMitZustandstafel(benchmark::State& state) {
    Starten();
    HundertBefehle();
    Maschine->Warten = 0;
    const std::int64_t n = state.range(0);
    std::int64_t schritte = 0;
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [nachSchritt, &schritte, n](void* sender) {
        nachSchritt(sender);
        if (++schritte >= n)
            Maschine->Unterbrochen = true;
    };
    auto* lauf = Form1->findChild<QPushButton*>(QStringLiteral("Button_Lauf"));
    double besteZu = 1e9, besteOffen = 1e9, zuCpu = 1e9, offenCpu = 1e9;
    for (auto _ : state) {
        for (const bool offen : {false, true}) {
            if (offen) {
                Form8->show();
                QApplication::processEvents();
            }
            schritte = 0;
            const double t0 = Jetzt();
            const double c0 = Prozesszeit();
            lauf->click();
            const double t = Jetzt() - t0;
            const double c = Prozesszeit() - c0;
            (offen ? besteOffen : besteZu) = std::min(offen ? besteOffen : besteZu, t);
            (offen ? offenCpu : zuCpu) = std::min(offen ? offenCpu : zuCpu, c);
            Form8->hide();
        }
    }
    state.counters["zu_ms"] = besteZu * 1000.0;
    state.counters["offen_ms"] = besteOffen * 1000.0;
    state.counters["fach"] = besteOffen / besteZu;
    state.counters["fach_cpu"] = offenCpu / zuCpu;
    Beenden();
}

} // namespace

BENCHMARK(BM_GitterBauen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TafelOeffnen)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TafelZelleUebernehmen)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaufMitZustandstafel)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
