// The main window during runs: steps per second at delay 0 with the refresh after every
// step, the processor time of a slow run, how quickly "Stopp" ends a run and a Schnelllauf,
// the busy beaver's Schnelllauf against the model's own Lauf and the display rate during it, a step
// back after it, and the cost of the open state diagram. Each benchmark starts the program as main
// does and drives the real Form1.
#include "FensterBench.h"

#include "ui/UAufgabenblatt.h"
#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UKonfigurationen.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZeichnen.h"
#include "ui/UZoom.h"
#include "ui/haupt.h"

#include <benchmark/benchmark.h>

#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UMaschine.h"
#include "model/sitzung/UZeichnen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <string>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

using namespace FensterBench;

// A run through Button_Lauf at delay 0 that the step handler ends after n steps; with
// diagramm, the state diagram is open and follows the run.
void LaufVerzoegerungNull(benchmark::State& state, bool diagramm) {
    Starten();
    HundertBefehle();
    if (diagramm) {
        Form5->show();
        QApplication::processEvents();
    }
    Maschine->Warten = 0;
    const std::int64_t n = state.range(0);
    std::int64_t schritte = 0;
    SchritteBegrenzen(schritte, n);
    QPushButton* lauf = Knopf("Button_Lauf");
    for (auto _ : state) {
        schritte = 0;
        lauf->click();
    }
    state.SetItemsProcessed(state.iterations() * n);
    Beenden();
}

void BM_LaufVerzoegerungNull(benchmark::State& state) {
    LaufVerzoegerungNull(state, false);
}

void BM_LaufVerzoegerungNullMitDiagramm(benchmark::State& state) {
    LaufVerzoegerungNull(state, true);
}

// Ten pauses of the default delay 10 (one second each): the share of one core in use.
void BM_LaufVerzoegerungZehnProzessor(benchmark::State& state) {
    Starten();
    HundertBefehle();
    Maschine->Warten = 10;
    std::int64_t schritte = 0;
    SchritteBegrenzen(schritte, 10);
    QPushButton* lauf = Knopf("Button_Lauf");
    double anteil = 0;
    for (auto _ : state) {
        schritte = 0;
        const double cpu0 = Prozesszeit();
        const double wand0 = Jetzt();
        lauf->click();
        anteil = (Prozesszeit() - cpu0) / (Jetzt() - wand0);
    }
    state.counters["cpu_prozent"] = anteil * 100.0;
    Beenden();
}

// "Stopp" clicked from a timer during a run started by the button: the time until the run
// has ended, on average and at most.
void StoppDauerMessen(benchmark::State& state, const char* startknopf) {
    Starten();
    HundertBefehle();
    Maschine->Warten = 0;
    QPushButton* start = Knopf(startknopf);
    QPushButton* stopp = Knopf("Button_Stopp");
    double summe = 0;
    double hoechstens = 0;
    for (auto _ : state) {
        double geklickt = 0;
        QTimer::singleShot(20, stopp, [&] {
            geklickt = Jetzt();
            stopp->click();
        });
        start->click();
        const double dauer = (Jetzt() - geklickt) * 1000.0;
        summe += dauer;
        hoechstens = std::max(hoechstens, dauer);
    }
    state.counters["stopp_ms"] = summe / static_cast<double>(state.iterations());
    state.counters["stopp_ms_max"] = hoechstens;
    Beenden();
}

// During a run at delay 0.
void BM_StoppDauer(benchmark::State& state) {
    StoppDauerMessen(state, "Button_Lauf");
}

// The open state diagram after a change of a table of n instructions over n / 3 states with
// next states spread at random: the new layout and the scene drawn from it.
void BM_DiagrammNeuGelegt(benchmark::State& state) {
    Starten();
    const auto n = static_cast<std::int32_t>(state.range(0));
    const std::int32_t zustaende = n / 3;
    const char zeichen[] = {'a', 'b', ' '};
    for (std::int32_t i = 0; i < n; ++i) {
        const auto streu = static_cast<std::uint32_t>(i) * 2654435761u;
        auto b = std::make_unique<TBefehl>();
        b->Setzen(i % zustaende, zeichen[(i / zustaende) % 3], 'x', 'R',
                  static_cast<std::int32_t>((streu >> 8) % static_cast<std::uint32_t>(zustaende)),
                  false);
        Maschine->Tafel->Einfuegen(std::move(b));
    }
    Form5->show();
    QApplication::processEvents();
    bool mitHaltepunkt = false;
    for (auto _ : state) {
        // One instruction changes (its breakpoint), so every frame lays out anew.
        mitHaltepunkt = !mitHaltepunkt;
        auto b = std::make_unique<TBefehl>(*Maschine->Tafel->Befehl(0));
        b->Haltepunkt = mitHaltepunkt;
        Maschine->Tafel->Einfuegen(std::move(b));
        Form5->Zeichnen();
        QApplication::processEvents(); // the window painted
    }
    Form5->hide();
    Beenden();
}

// The main window's display rate during a Schnelllauf: the machine of 100 instructions that
// runs for ever, for two seconds, then "Stopp". Each refresh shows a new step count, so the
// changes of Edit_Schritte count the pictures. Counter "anzeigen_je_s": refreshes per second.
void BM_AnzeigeRateSchnelllauf(benchmark::State& state) {
    Starten();
    HundertBefehle();
    QPushButton* schnell = Knopf("Button_Schnelllauf");
    QPushButton* stopp = Knopf("Button_Stopp");
    auto* schritte = Form1->findChild<QLineEdit*>(QStringLiteral("Edit_Schritte"));
    std::int64_t anzeigen = 0;
    QObject::connect(schritte, &QLineEdit::textChanged, schritte, [&anzeigen] { ++anzeigen; });
    double dauer = 0;
    std::int64_t gezaehlt = 0;
    for (auto _ : state) {
        double geklickt = 0;
        QTimer::singleShot(2000, stopp, [&] {
            geklickt = Jetzt();
            stopp->click();
        });
        anzeigen = 0;
        const double t0 = Jetzt();
        schnell->click();
        dauer += geklickt - t0;
        gezaehlt += anzeigen;
    }
    state.counters["anzeigen_je_s"] = dauer > 0 ? static_cast<double>(gezaehlt) / dauer : 0;
    QObject::disconnect(schritte, &QLineEdit::textChanged, schritte, nullptr);
    Beenden();
}

// The five-state busy beaver, loaded from its file, to its halt: through Button_Schnelllauf
// (history and endless-run check included), and, on a fresh copy in the same process, by
// the model's own Lauf without a handler. Counters "fach" and "fach_cpu": the window's wall
// and processor time over the model's.
void BM_BiberSchnelllauf(benchmark::State& state) {
    Starten();
    QPushButton* schnell = Knopf("Button_Schnelllauf");
    double fenster = 0;
    double modell = 0;
    double fensterCpu = 0;
    double modellCpu = 0;
    double schnellCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        Maschine->Gestoppt = false;      // the halt of the iteration before
        Form1->EditorGeaendert(nullptr); // a change that is no step: the history begins
        TMaschine kopie;
        kopie.LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        state.ResumeTiming();
        const double t0 = Jetzt();
        const double c0 = Prozesszeit();
        schnell->click();
        const double t1 = Jetzt();
        const double c1 = Prozesszeit();
        kopie.Lauf();
        const double t2 = Jetzt();
        const double c2 = Prozesszeit();
        // The model's own full-speed run with history and detection, without the window.
        TMaschine dritte;
        dritte.LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        TVerlauf verlauf;
        verlauf.Beginnen(dritte);
        const double c3 = Prozesszeit();
        TSchnelllauf lauf(dritte, &verlauf);
        lauf.Beginnen();
        lauf.BisZumEnde();
        schnellCpu += Prozesszeit() - c3;
        if (!Maschine->Gestoppt || Maschine->Schritte != kopie.Schritte ||
            Maschine->Zustand != kopie.Zustand) {
            state.SkipWithError("Schnelllauf and Lauf ended differently");
            break;
        }
        fenster += t1 - t0;
        modell += t2 - t1;
        fensterCpu += c1 - c0;
        modellCpu += c2 - c1;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fenster_ms"] = fenster / n * 1000.0;
    state.counters["modell_ms"] = modell / n * 1000.0;
    state.counters["fach"] = fenster / modell;
    // The same in processor time, which other programs on a busy machine do not inflate.
    state.counters["fach_cpu"] = fensterCpu / modellCpu;
    // The model's full-speed run alone (history and detection, no window) over its Lauf.
    state.counters["fach_cpu_ohne_fenster"] = schnellCpu / modellCpu;
    Beenden();
}

// After the busy beaver's Schnelllauf (and Ruecksetzen): one click on "Schritt zurueck".
void BM_BiberSchrittZurueck(benchmark::State& state) {
    Starten();
    for (auto _ : state) {
        state.PauseTiming();
        Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        Maschine->Gestoppt = false;
        Form1->EditorGeaendert(nullptr);
        Knopf("Button_Schnelllauf")->click();
        Knopf("Button_Reset")->click();
        state.ResumeTiming();
        Knopf("Button_Zurueck")->click();
        if (Maschine->Schritte != 47176869) {
            state.SkipWithError("the step back did not arrive at step 47176869");
            break;
        }
    }
    Beenden();
}

// The task sheet of the palindrome task with its answer key (state table, diagram laid out by
// Graphviz, configurations), written as PDF (0) or OpenDocument text (1).
void BM_AufgabenblattMitLoesung(benchmark::State& state) {
    Starten();
    const bool odt = state.range(0) == 1;
    const std::string ausgabe =
        QDir::temp()
            .filePath(odt ? "zellomat-bench-blatt.odt" : "zellomat-bench-blatt.pdf")
            .toStdString();
    TMaschine lehrer;
    lehrer.LadenAusDatei(Pfad("palindrom.tm"));
    for (auto _ : state) {
        const TAufgabeGelesen aufgabe = AufgabeLaden(Pfad("palindrom.tmtest"));
        TBlattWahl wahl;
        wahl.Loesung = true;
        AufgabenblattSchreiben(AufgabenblattMachen(aufgabe.Aufgabe, &lehrer, wahl),
                               lehrer.Tafel.get(), ausgabe);
    }
    state.counters["befehle"] = lehrer.Tafel->Count();
    QFile::remove(QString::fromStdString(ausgabe));
    Beenden();
}

// After the busy beaver's Schnelllauf (with the window closed): opening the configurations,
// which replays the first and the last 1,000 from the history, until they are drawn.
void BM_KonfigurationenBiberOeffnen(benchmark::State& state) {
    Starten();
    for (auto _ : state) {
        state.PauseTiming();
        Form9->hide();
        Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        Maschine->Gestoppt = false;
        Form1->EditorGeaendert(nullptr);
        Knopf("Button_Schnelllauf")->click();
        QApplication::processEvents();
        state.ResumeTiming();
        Form9->show();
        Form9->repaint();
        QApplication::processEvents();
        state.PauseTiming();
        if (Form9->Folge().Ausgelassen != 47176871 - 2000) {
            state.SkipWithError("the window does not show the busy beaver's whole run");
            break;
        }
        state.ResumeTiming();
    }
    Form9->hide();
    Beenden();
}

// During a Schnelllauf.
void BM_StoppDauerSchnelllauf(benchmark::State& state) {
    StoppDauerMessen(state, "Button_Schnelllauf");
}

// The tape editor opened on a tape of 20 million cells: from the click on "Band-Editor" to
// the window shown with the tape copied into its fields and its input.
void BM_BandEditorGrossesBand(benchmark::State& state) {
    Starten();
    const std::size_t zellen = static_cast<std::size_t>(state.range(0));
    Maschine->Band->ZellenSetzen(std::string(zellen, '1'), 0, 0);
    Form1->Anzeigen();
    for (auto _ : state) {
        const double t0 = Jetzt();
        Form1->Button_BandClick(Form1);
        QApplication::processEvents();
        Form2->repaint();
        state.SetIterationTime(Jetzt() - t0);
        Form2->hide();
        QApplication::processEvents();
    }
    if (Maschine->Band->LWortLaenge() + Maschine->Band->RWortLaenge() + 1 != zellen)
        state.SkipWithError("the tape does not hold the cells");
    Beenden();
}

} // namespace

BENCHMARK(BM_DiagrammNeuGelegt)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaufVerzoegerungNull)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaufVerzoegerungNullMitDiagramm)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LaufVerzoegerungZehnProzessor)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_StoppDauer)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AnzeigeRateSchnelllauf)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BiberSchnelllauf)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AufgabenblattMitLoesung)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_KonfigurationenBiberOeffnen)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BiberSchrittZurueck)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BandEditorGrossesBand)
    ->Arg(20'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_StoppDauerSchnelllauf)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // A screen of 1920 x 1080, as a projector's: the zoom's levels then have room.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ZELLOMAT_BILDSCHIRM);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
