// The windows that draw: the tape over time following a slow run and the busy beaver's
// Schnelllauf, opened after it and drawn; the state diagram while states and arrows are drawn
// and dragged; a change of the zoom level. Each benchmark starts the program as main does and
// drives the real windows.
#include "FensterBench.h"

#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UZeichnen.h"
#include "ui/UZoom.h"
#include "ui/haupt.h"

#include <benchmark/benchmark.h>

#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UMaschine.h"
#include "model/sitzung/UZeichnen.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace FensterBench;

// Lauf at delay 0 without and with the tape over time open, by turns in the same process,
// best of each: counter "fach" is the open window's time over the closed one's ("fach_cpu"
// in processor time).
void BM_LaufVerzoegerungNullMitBandverlauf(benchmark::State& state) {
    LaufZuUndOffen(state, [] { return Form7; });
}

// The five-state busy beaver to its halt through Button_Schnelllauf with the tape over time
// closed and open, and the model's bare Lauf, by turns in the same process; best of each, in
// wall and processor time. "fach_offen": open over closed; "fach_zu": closed over the model.
void BM_BiberSchnelllaufBandverlauf(benchmark::State& state) {
    Starten();
    QPushButton* schnell = Knopf("Button_Schnelllauf");
    double zu = 1e9, offen = 1e9, modell = 1e9;
    double zuCpu = 1e9, offenCpu = 1e9, modellCpu = 1e9;
    for (auto _ : state) {
        for (const bool mitFenster : {false, true}) {
            Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
            Maschine->Gestoppt = false;
            Form1->EditorGeaendert(nullptr);
            if (mitFenster) {
                Form7->show();
                QApplication::processEvents();
            }
            const double t0 = Jetzt();
            const double c0 = Prozesszeit();
            schnell->click();
            const double t = Jetzt() - t0;
            const double c = Prozesszeit() - c0;
            if (Maschine->Schritte != 47176870) {
                state.SkipWithError("the busy beaver did not halt after 47176870 steps");
                return;
            }
            if (mitFenster && Form7->Aufzeichnung().Spitze() != 47176870) {
                state.SkipWithError("the picture did not follow the run");
                return;
            }
            Form7->hide();
            (mitFenster ? offen : zu) = std::min(mitFenster ? offen : zu, t);
            (mitFenster ? offenCpu : zuCpu) = std::min(mitFenster ? offenCpu : zuCpu, c);
        }
        TMaschine kopie;
        kopie.LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        const double t0 = Jetzt();
        const double c0 = Prozesszeit();
        kopie.Lauf();
        modell = std::min(modell, Jetzt() - t0);
        modellCpu = std::min(modellCpu, Prozesszeit() - c0);
    }
    state.counters["zu_ms"] = zu * 1000.0;
    state.counters["offen_ms"] = offen * 1000.0;
    state.counters["modell_ms"] = modell * 1000.0;
    state.counters["fach_offen"] = offen / zu;
    state.counters["fach_zu"] = zu / modell;
    state.counters["fach_offen_cpu"] = offenCpu / zuCpu;
    state.counters["fach_zu_cpu"] = zuCpu / modellCpu;
    Beenden();
}

// Form7 opened after the busy beaver 5 ran through Button_Schnelllauf with it closed: the
// sample is made from the history in pieces from the event loop. "pause_ms_max": the longest
// time the event loop did not answer (the opening itself or one turn), "bis_bild_ms": until the
// picture is drawn; best over the iterations.
void BM_BandverlaufOeffnenNachBiber(benchmark::State& state) {
    Starten();
    QPushButton* schnell = Knopf("Button_Schnelllauf");
    double pause = 1e9, gesamt = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        Form7->hide();
        Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
        Maschine->Gestoppt = false;
        Form1->EditorGeaendert(nullptr);
        schnell->click();
        if (Maschine->Schritte != 47176870) {
            state.SkipWithError("the busy beaver did not halt after 47176870 steps");
            return;
        }
        state.ResumeTiming();
        const double t0 = Jetzt();
        Form7->show();
        double laengste = Jetzt() - t0;
        while (Form7->BautAuf()) {
            const double t = Jetzt();
            QApplication::processEvents();
            laengste = std::max(laengste, Jetzt() - t);
        }
        const double t = Jetzt() - t0;
        if (Form7->Aufzeichnung().Spitze() != 47176870) {
            state.SkipWithError("the picture does not cover the run");
            return;
        }
        pause = std::min(pause, laengste);
        gesamt = std::min(gesamt, t);
    }
    state.counters["pause_ms_max"] = pause * 1000.0;
    state.counters["bis_bild_ms"] = gesamt * 1000.0;
    Form7->hide();
    Beenden();
}

// After the busy beaver's Schnelllauf with the tape over time open: the whole run's picture
// drawn ("Ganzer Lauf"), then stretches of 10,000 steps at ten places of the run.
void BM_BandverlaufBiberZeichnen(benchmark::State& state) {
    Starten();
    Form7->resize(1000, 700);
    Form7->show();
    QApplication::processEvents();
    Maschine->LadenAusDatei(Pfad("fleissiger-biber-5.tm"));
    Maschine->Gestoppt = false;
    Form1->EditorGeaendert(nullptr);
    Knopf("Button_Schnelllauf")->click();
    const bool ganz = state.range(0) == 0;
    double hoechstens = 0;
    int stelle = 0;
    for (auto _ : state) {
        const double t0 = Jetzt();
        if (ganz) {
            Form7->Button_GanzClick(nullptr);
        } else {
            const std::int64_t von = 47176870LL / 10 * (stelle++ % 10) + 1234;
            Form7->StreckeZeigen(von, von + 10000);
        }
        hoechstens = std::max(hoechstens, (Jetzt() - t0) * 1000.0);
        if (Form7->Ausschnitt().zeilen.empty() || (!ganz && !Form7->Ausschnitt().genau)) {
            state.SkipWithError("no exact picture");
            break;
        }
    }
    state.counters["ms_max"] = hoechstens;
    Beenden();
}

// The open diagram of 100 states and 200 instructions, each state placed by hand (argument 1)
// or none (0); the benchmarks after it make one new state, or one new instruction, as the
// drawing tools make it, until the open diagram shows it.
void ZeichnenHundert(bool placiert) {
    for (std::int32_t z = 0; z < 100; ++z) {
        auto a = std::make_unique<TBefehl>();
        a->Setzen(z, '1', '1', 'R', (z + 1) % 100, false);
        Maschine->Tafel->Einfuegen(std::move(a));
        auto b = std::make_unique<TBefehl>();
        b->Setzen(z, ' ', '1', 'L', (z * 7 + 3) % 100, false);
        Maschine->Tafel->Einfuegen(std::move(b));
        if (placiert)
            DiagrammZeichnung().Setzen(z, {120.0 * (z % 10), 120.0 * (z / 10)});
    }
    Form5->show();
    QApplication::processEvents();
    Form5->Zeichnen();
}

void BM_ZeichnenNeuerZustand(benchmark::State& state) {
    Starten();
    ZeichnenHundert(state.range(0) != 0);
    double hoechstens = 0;
    std::int32_t n = 0;
    for (auto _ : state) {
        const double t0 = Jetzt();
        ZustandZeichnen(*Sitzung, DiagrammZeichnung(), {1300.0, 60.0 * n++});
        Form5->Zeichnen();
        QApplication::processEvents(); // the window painted
        hoechstens = std::max(hoechstens, (Jetzt() - t0) * 1000.0);
    }
    state.counters["ms_max"] = hoechstens;
    Form5->hide();
    Beenden();
}

void BM_ZeichnenNeuerBefehl(benchmark::State& state) {
    Starten();
    ZeichnenHundert(state.range(0) != 0);
    double hoechstens = 0;
    const char zeichen[] = "abcdefghijklmnopqrstuvwxyz";
    std::int32_t n = 0;
    for (auto _ : state) {
        const std::string text = std::string(1, zeichen[n % 26]) + " : x R";
        const double t0 = Jetzt();
        if (!PfeilZeichnen(*Sitzung, n / 26 % 100, (n * 13) % 100, text).Angenommen)
            state.SkipWithError("the arrow was refused");
        ++n;
        Form5->Zeichnen();
        QApplication::processEvents();
        hoechstens = std::max(hoechstens, (Jetzt() - t0) * 1000.0);
    }
    state.counters["ms_max"] = hoechstens;
    Form5->hide();
    Beenden();
}

// Dragging a state of the 100-state diagram: one move of the pointer, until painted.
void BM_ZeichnenZiehen(benchmark::State& state) {
    Starten();
    ZeichnenHundert(true);
    QWidget* flaeche = Form5->View_Diagramm->viewport();
    const auto& k = Form5->Layout().Knoten.at(0);
    const QPoint start = Form5->View_Diagramm->mapFromScene(QPointF(k.Mitte.X, k.Mitte.Y));
    QMouseEvent druck(QEvent::MouseButtonPress, start, flaeche->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(flaeche, &druck);
    double hoechstens = 0;
    int i = 0;
    for (auto _ : state) {
        const QPoint p = start + QPoint(10 + i % 200, 10 + (i / 200) % 50);
        ++i;
        const double t0 = Jetzt();
        QMouseEvent zug(QEvent::MouseMove, p, flaeche->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                        {});
        QApplication::sendEvent(flaeche, &zug);
        flaeche->repaint();
        hoechstens = std::max(hoechstens, (Jetzt() - t0) * 1000.0);
    }
    QMouseEvent los(QEvent::MouseButtonRelease, start, flaeche->mapToGlobal(start), Qt::LeftButton,
                    Qt::NoButton, {});
    QApplication::sendEvent(flaeche, &los);
    state.counters["ms_max"] = hoechstens;
    Form5->hide();
    Beenden();
}

// One change of the zoom level (by turns 100 % and 150 %, as Ctrl+Plus and Ctrl+0 give it)
// with a table of 1,000 instructions over 200 states in the main window and the open state
// diagram: every window scaled, its scene drawn anew, and the windows painted.
void BM_ZoomWechsel(benchmark::State& state) {
    Starten();
    const char zeichen[] = {'a', 'b', 'c', 'd', ' '};
    for (std::int32_t i = 0; i < 1000; ++i) {
        auto b = std::make_unique<TBefehl>();
        b->Setzen(i % 200, zeichen[i / 200], 'x', 'R', (i * 37 + 11) % 200, false);
        Maschine->Tafel->Einfuegen(std::move(b));
    }
    Form1->Anzeigen();
    Form5->show();
    QApplication::processEvents();
    const int breite = Form1->width();
    double hoechstens = 0;
    bool gross = false;
    for (auto _ : state) {
        gross = !gross;
        const double t0 = Jetzt();
        Zoom::Setzen(gross ? 150 : 100);
        QApplication::processEvents();
        for (QWidget* fenster : QApplication::topLevelWidgets())
            if (fenster->isVisible())
                fenster->repaint(); // every window painted at its new size, now
        hoechstens = std::max(hoechstens, (Jetzt() - t0) * 1000.0);
        if (std::abs(Form1->width() - (gross ? breite * 1.5 : breite)) > 1) {
            state.SkipWithError("the main window was not scaled (a screen too small?)");
            break;
        }
    }
    if (Maschine->Tafel->Count() != 1000)
        state.SkipWithError("the table does not hold 1,000 instructions");
    state.counters["ms_max"] = hoechstens;
    Zoom::Setzen(100);
    Form5->hide();
    Beenden();
}

} // namespace

BENCHMARK(BM_LaufVerzoegerungNullMitBandverlauf)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BiberSchnelllaufBandverlauf)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BandverlaufOeffnenNachBiber)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BandverlaufBiberZeichnen)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ZeichnenNeuerZustand)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ZeichnenNeuerBefehl)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ZeichnenZiehen)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomWechsel)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
