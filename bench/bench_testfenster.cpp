// The test window with a file of 100,000 cases (61 MB, inputs of 600 symbols): loading it
// until the table shows its rows (in one call, and in slices as "Laden" reads), and running
// every case. A 5 ms timer runs beside it, and
// the counter "stau_ms" is the longest time the event loop did not answer it; "gesamt_ms" is
// the time to the shown table (or to the end of the run).
#include "ui/UTesten.h"
#include "ui/haupt.h"

#include <benchmark/benchmark.h>

#include "model/maschine/UMaschine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// A file of 100,000 cases over the machine below: "ab" repeated, expected "ja" (it walks
// over the input and halts in Z1 at the blank after it).
std::string Testdatei(const QTemporaryDir& ordner) {
    std::string wort;
    for (int i = 0; i < 300; ++i)
        wort += "ab";
    const std::string pfad = ordner.filePath(QStringLiteral("gross.tmtest")).toStdString();
    std::ofstream datei(pfad, std::ios::binary);
    datei << "Titel: Gross\nJa: 1\nGrenze: 100000\n";
    for (int i = 0; i < 100000; ++i)
        datei << "Fall \"" << wort << "\" -> ja\n";
    return pfad;
}

void Starten() {
    Programmstart();
    const struct {
        char zeichen, bewegung;
        std::int32_t folge;
    } befehle[] = {{'a', 'R', 0}, {'b', 'R', 0}, {' ', 'S', 1}};
    for (const auto& b : befehle) {
        auto befehl = std::make_unique<TBefehl>();
        befehl->Setzen(0, b.zeichen, b.zeichen, b.bewegung, b.folge, false);
        Maschine->Tafel->Einfuegen(std::move(befehl));
    }
    Form1->Anzeigen();
    Form6->Oeffnen();
    QApplication::processEvents();
}

void Beenden() {
    Form6->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

// Runs tun, then the event loop until fertig says so; the longest gap of a 5 ms timer meanwhile.
struct TMessung {
    double GesamtMs = 0;
    double StauMs = 0;
};
TMessung Messen(const std::function<void()>& tun, const std::function<bool()>& fertig) {
    QElapsedTimer uhr, gesamt;
    qint64 stau = 0;
    QTimer takt;
    takt.setInterval(5);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        stau = std::max(stau, uhr.nsecsElapsed());
        uhr.restart();
    });
    takt.start();
    QApplication::processEvents();
    uhr.start();
    gesamt.start();
    tun();
    while (!fertig())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // The table's rows painted.
    Form6->Tabelle_Faelle->viewport()->repaint();
    const qint64 ende = gesamt.nsecsElapsed();
    stau = std::max(stau, uhr.nsecsElapsed());
    return {static_cast<double>(ende) / 1e6, static_cast<double>(stau) / 1e6};
}

bool Geladen() {
    return Form6->Tabelle_Faelle->model()->rowCount() == 100000 && !Form6->LadenLaeuft();
}

void BM_TestfensterLaden(benchmark::State& state) {
    QTemporaryDir ordner;
    const std::string pfad = Testdatei(ordner);
    Starten();
    TMessung m;
    for (auto _ : state) {
        // Another (small) file first, so that every round loads the large one anew.
        state.PauseTiming();
        {
            std::ofstream(ordner.filePath(QStringLiteral("klein.tmtest")).toStdString())
                << "Ja: 1\nFall \"a\" -> ja\n";
        }
        Form6->DateiLaden(ordner.filePath(QStringLiteral("klein.tmtest")).toStdString());
        while (Form6->Tabelle_Faelle->model()->rowCount() != 1)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        state.ResumeTiming();
        if (state.range(0) == 0)
            m = Messen([&] { Form6->DateiLaden(pfad); }, Geladen);
        else
            m = Messen([&] { Form6->DateiLesen(pfad); }, Geladen);
        state.SetIterationTime(m.GesamtMs / 1000);
    }
    state.counters["gesamt_ms"] = m.GesamtMs;
    state.counters["stau_ms"] = m.StauMs;
    Beenden();
}
// Argument 0: DateiLaden, in one call; 1: DateiLesen, in slices (the button "Laden").
BENCHMARK(BM_TestfensterLaden)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_TestfensterPruefen(benchmark::State& state) {
    QTemporaryDir ordner;
    const std::string pfad = Testdatei(ordner);
    Starten();
    Form6->DateiLaden(pfad);
    while (!Geladen())
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    TMessung m;
    for (auto _ : state) {
        m = Messen([] { Form6->Button_TPruefenClick(nullptr); }, [] { return !Form6->Laeuft(); });
        state.SetIterationTime(m.GesamtMs / 1000);
        if (Form6->Label_TErgebnis->text() != QStringLiteral("100000 von 100000 bestanden"))
            state.SkipWithError(Form6->Label_TErgebnis->text().toStdString().c_str());
    }
    state.counters["gesamt_ms"] = m.GesamtMs;
    state.counters["stau_ms"] = m.StauMs;
    Beenden();
}
BENCHMARK(BM_TestfensterPruefen)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
