// The task collection in the program: how long the chooser takes to open the first time
// (the window made, the list and every task's test file read, the tree filled and shown), and
// how long choosing a task takes (the start machine read, the main window refreshed, the
// cases in the test window, the panel shown). Each benchmark starts the program as main does.
#include "ui/UAufgaben.h"
#include "ui/UTesten.h"
#include "ui/haupt.h"

#include <benchmark/benchmark.h>

#include "model/maschine/UMaschine.h"
#include "ui/UProgramm.h"

#include <QApplication>

namespace {

void Starten() {
    Programmstart();
    Form1->show();
    QApplication::processEvents();
}

void Beenden() {
    Form1->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

void BM_AuswahlOeffnen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Starten();
        state.ResumeTiming();
        Form1->Aufgaben1Click(nullptr);
        QApplication::processEvents();
        state.PauseTiming();
        if (Form10 == nullptr || Form10->Aufgaben().size() < 24)
            state.SkipWithError("the collection was not read");
        Beenden();
        state.ResumeTiming();
    }
}

// range(0): 0 a task with an empty machine (paritaet), 1 one with a start machine (anbn).
void BM_AufgabeLaden(benchmark::State& state) {
    const std::string name = state.range(0) == 0 ? "paritaet" : "anbn";
    Starten();
    Form1->Aufgaben1Click(nullptr);
    QApplication::processEvents();
    for (auto _ : state) {
        if (!Form10->AufgabeWaehlen(name))
            state.SkipWithError("the task was not loaded");
        QApplication::processEvents();
    }
    Beenden();
}

} // namespace

BENCHMARK(BM_AuswahlOeffnen)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AufgabeLaden)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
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
