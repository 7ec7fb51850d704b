// What the window benchmarks share: the program started and ended as main does, a machine of
// 100 instructions that runs for ever, a run ended after n steps, and the clocks.
#pragma once

#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/haupt.h"

#include "model/maschine/UMaschine.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

namespace FensterBench {

inline void Starten() {
    Programmstart();
    Form1->show();
    QApplication::processEvents();
}

inline void Beenden() {
    for (QWidget* fenster : QApplication::topLevelWidgets())
        fenster->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

// 100 instructions over 50 states that run for ever: states 0 to 24 walk right over the
// 1s, 25 to 49 walk left, each turning at the blank after the word, which they make a 1.
// The word grows with every turn, so the run never repeats itself and the endless-run
// check (which would end a machine running off into the blank cells) never ends it.
inline void HundertBefehle() {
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

inline std::string Pfad(const char* datei) {
    return std::string(ZELLOMAT_BEISPIELE "/") + datei;
}

// Keeps the main window's step handler and ends a run after n steps; schritte counts them and
// is set to 0 before each run.
inline void SchritteBegrenzen(std::int64_t& schritte, std::int64_t n) {
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [nachSchritt, &schritte, n](void* sender) {
        nachSchritt(sender);
        if (++schritte >= n)
            Maschine->Unterbrochen = true;
    };
}

inline QPushButton* Knopf(const char* name) {
    return Form1->findChild<QPushButton*>(QString::fromLatin1(name));
}

inline double Prozesszeit() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

inline double Jetzt() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Lauf at delay 0 on the machine of 100 instructions, state.range(0) steps through
// Button_Lauf, with the window that fenster() gives (once the program runs) closed and open by
// turns in the same process, best of each:
// counters "zu_ms", "offen_ms", "fach" (open over closed) and "fach_cpu" (the same in
// processor time, which other programs on a busy machine do not inflate).
template <class F> void LaufZuUndOffen(benchmark::State& state, F fenster) {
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
                fenster()->show();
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
            fenster()->hide();
        }
    }
    state.counters["zu_ms"] = besteZu * 1000.0;
    state.counters["offen_ms"] = besteOffen * 1000.0;
    state.counters["fach"] = besteOffen / besteZu;
    state.counters["fach_cpu"] = offenCpu / zuCpu;
    Beenden();
}

} // namespace FensterBench
