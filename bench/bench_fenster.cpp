// The main window during runs: steps per second at delay 0 with the refresh after every
// step, the processor time of a slow run, how quickly "Stopp" ends a run and a Schnelllauf,
// the busy beaver's Schnelllauf against the model's own Lauf and the display rate during it, a step
// back after it, and the cost of the open state diagram. Each benchmark starts the program as main
// does and drives the real Form1.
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

void Starten() {
    Programmstart();
    Form1->show();
    QApplication::processEvents();
}

void Beenden() {
    Form5->hide();
    Form7->hide();
    Form1->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

// 100 instructions over 50 states that run for ever: states 0 to 24 walk right over the
// 1s, 25 to 49 walk left, each turning at the blank after the word, which they make a 1.
// The word grows with every turn, so the run never repeats itself and the endless-run
// check (which would end a machine running off into the blank cells) never ends it.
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

std::string Pfad(const char* datei) {
    return std::string(ZELLOMAT_BEISPIELE "/") + datei;
}

// Keeps the main window's step handler and ends a run after n steps; schritte counts them and
// is set to 0 before each run.
void SchritteBegrenzen(std::int64_t& schritte, std::int64_t n) {
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [nachSchritt, &schritte, n](void* sender) {
        nachSchritt(sender);
        if (++schritte >= n)
            Maschine->Unterbrochen = true;
    };
}

QPushButton* Knopf(const char* name) {
    return Form1->findChild<QPushButton*>(QString::fromLatin1(name));
}

double Prozesszeit() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Jetzt() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

// Lauf at delay 0 without and with the tape over time open, by turns in the same process,
// best of each: counter "fach" is the open window's time over the closed one's ("fach_cpu"
// in processor time).
void BM_LaufVerzoegerungNullMitBandverlauf(benchmark::State& state) {
    Starten();
    HundertBefehle();
    Maschine->Warten = 0;
    const std::int64_t n = state.range(0);
    std::int64_t schritte = 0;
    SchritteBegrenzen(schritte, n);
    QPushButton* lauf = Knopf("Button_Lauf");
    double besteZu = 1e9, besteOffen = 1e9, zuCpu = 1e9, offenCpu = 1e9;
    for (auto _ : state) {
        for (const bool offen : {false, true}) {
            if (offen) {
                Form7->show();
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
            Form7->hide();
        }
    }
    state.counters["zu_ms"] = besteZu * 1000.0;
    state.counters["offen_ms"] = besteOffen * 1000.0;
    state.counters["fach"] = besteOffen / besteZu;
    // The same in processor time, which other programs on a busy machine do not inflate.
    state.counters["fach_cpu"] = offenCpu / zuCpu;
    Beenden();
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

// During a Schnelllauf.
void BM_StoppDauerSchnelllauf(benchmark::State& state) {
    StoppDauerMessen(state, "Button_Schnelllauf");
}

// One change of the zoom level (by turns 100 % and 150 %, as Ctrl+Plus and Ctrl+0 give it)
// with a table of 1,000 instructions over 200 states in the main window and the open state
// diagram: every window scaled, its scene drawn anew, and the windows painted.
// state placed by hand (argument 1) or none (0): one new state, or one new instruction, made
// as the drawing tools make it, until the open diagram shows it.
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
BENCHMARK(BM_DiagrammNeuGelegt)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaufVerzoegerungNull)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaufVerzoegerungNullMitDiagramm)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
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
