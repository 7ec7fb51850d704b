// The state table as a grid: building it in the model, opening the window on a large table,
// taking one cell over, and Lauf at delay 0 with the window closed and open.
#include "FensterBench.h"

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

using namespace FensterBench;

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
    LaufZuUndOffen(state, [] { return Form8; });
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
