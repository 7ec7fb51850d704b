#pragma once
// Helpers for the tests of runs, the history and the endless-run detector: machines from
// the notation, the whole machine as a comparable value, and small random machines.

#include "model/maschine/UBefehl.h"
#include "model/maschine/UMaschine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>

namespace hilfe {

/// Appends instructions in the notation ("Z0 _ : 1 R Z1"), in the given order.
inline void Tafel(TMaschine& m, std::initializer_list<std::string_view> zeilen) {
    for (const auto z : zeilen) {
        auto b = BefehlAusText(z, m.Band->Bewegungen());
        ASSERT_NE(b, nullptr) << z;
        m.Tafel->Anhaengen(std::move(b));
    }
}

/// Everything a step or a run can change, as one value.
struct TStand {
    std::string links, rechts;
    char zeichen = 0;
    std::int32_t position = 0, zustand = 0, schritte = 0, letzterZustand = 0;
    char letztesZeichen = 0;
    bool letzterGueltig = false, gestoppt = false, unterbrochen = false;

    static TStand Von(const TMaschine& m) {
        TStand s;
        s.links = std::string(m.Band->LWort());
        s.rechts = m.Band->RWort();
        s.zeichen = m.Band->Zeichen();
        s.position = m.Band->Position();
        s.zustand = m.Zustand;
        s.schritte = m.Schritte;
        s.letzterGueltig = m.LetzterGueltig;
        if (m.LetzterGueltig) {
            s.letzterZustand = m.LetzterZustand;
            s.letztesZeichen = m.LetztesZeichen;
        }
        s.gestoppt = m.Gestoppt;
        s.unterbrochen = m.Unterbrochen;
        return s;
    }
    bool operator==(const TStand&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const TStand& s) {
    return o << '"' << s.links << '[' << s.zeichen << ']' << s.rechts << "\" pos " << s.position
             << " Z" << s.zustand << " n=" << s.schritte << " letzter "
             << (s.letzterGueltig ? std::to_string(s.letzterZustand) + "/" + s.letztesZeichen
                                  : std::string("-"))
             << (s.gestoppt ? " gestoppt" : "") << (s.unterbrochen ? " unterbrochen" : "");
}

/// A random machine over the states 0..zustaende-1 and the symbols blank and '1': each pair
/// has an instruction with probability `dichte`, moving L or R (rarely N or S), sometimes
/// with a breakpoint when `haltepunkte`.
inline void Zufallstafel(TMaschine& m, std::mt19937& zufall, int zustaende, double dichte,
                         bool haltepunkte = false, bool stopp = false) {
    std::uniform_real_distribution<double> wahl(0, 1);
    for (int z = 0; z < zustaende; ++z) {
        for (const char c : {' ', '1'}) {
            if (wahl(zufall) >= dichte)
                continue;
            auto b = std::make_unique<TBefehl>();
            const double r = wahl(zufall);
            const char bewegung = r < 0.45 ? 'L' : r < 0.9 ? 'R' : (stopp && r < 0.95) ? 'S' : 'N';
            b->Setzen(z, c, wahl(zufall) < 0.5 ? ' ' : '1', bewegung,
                      static_cast<std::int32_t>(zufall() % static_cast<unsigned>(zustaende)),
                      haltepunkte && wahl(zufall) < 0.1);
            m.Tafel->Einfuegen(std::move(b));
        }
    }
}

} // namespace hilfe
