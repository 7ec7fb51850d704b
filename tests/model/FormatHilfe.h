#pragma once
// Helpers for the tests of the formats: the sample files, a run to the halt, the table as
// lines of the notation, and a machine's table in a form independent of its state numbers.

#include "model/formate/UFormat.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace formate {

inline std::string Pfad(const std::string& name) {
    return std::string(ZELLOMAT_TESTDATEN) + "/formate/" + name;
}

inline std::string Inhalt(const std::string& name) {
    std::ifstream f(Pfad(name), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

/// The table in the notation, one instruction a line, trailing blanks removed.
inline std::vector<std::string> Zeilen(const TMaschine& m) {
    std::vector<std::string> z;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        std::string t = AlsText(m.Tafel->Befehl(i));
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        z.push_back(t);
    }
    return z;
}

/// Where a run to the halt ends.
struct TEnde {
    std::int32_t zustand = 0;
    std::int32_t schritte = 0;
    std::int32_t position = 0;
    /// The tape, blanks at both ends removed, the head's cell in brackets.
    std::string band;
    bool operator==(const TEnde&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const TEnde& e) {
    return o << "Z" << e.zustand << " nach " << e.schritte << " Schritten bei " << e.position
             << ": \"" << e.band << "\"";
}

/// Puts the input on the tape (head on its first cell), then steps until no instruction
/// applies or an S instruction halted, ignoring breakpoints.
inline TEnde Laufen(TMaschine& m, const std::string& eingabe, std::int32_t grenze = 100000) {
    if (!eingabe.empty())
        m.Band->Setzen("", eingabe[0], eingabe.substr(1));
    while (!m.Gestoppt && m.AktuellerBefehl() && m.Schritte < grenze)
        m.Schritt();
    TEnde e{m.Zustand, m.Schritte, m.Band->Position(),
            std::string(m.Band->LWort()) + "[" + m.Band->Zeichen() + "]" + m.Band->RWort()};
    e.band.erase(0, e.band.find_first_not_of(' '));
    e.band.erase(e.band.find_last_not_of(' ') + 1);
    return e;
}

/// The table of the states reachable from the machine's state, numbered in the order in which
/// a walk from there meets them (symbols in code order): equal for machines that differ only
/// in their state numbers. With namen each state's name follows its number; without
/// haltepunkte breakpoints are left out.
inline std::string Gestalt(const TMaschine& m, const std::vector<std::string>* namen = nullptr,
                           bool haltepunkte = true) {
    std::map<std::int32_t, std::int32_t> neu;
    std::vector<std::int32_t> reihe{m.Zustand};
    neu[m.Zustand] = 0;
    std::ostringstream s;
    for (std::size_t i = 0; i < reihe.size(); ++i) {
        if (namen && reihe[i] >= 0 && static_cast<std::size_t>(reihe[i]) < namen->size())
            s << i << " = " << (*namen)[static_cast<std::size_t>(reihe[i])] << "\n";
        std::map<unsigned char, const TBefehl*> befehle;
        for (std::int32_t k = 0; k < m.Tafel->Count(); ++k) {
            const TBefehl* b = m.Tafel->Befehl(k);
            if (b->Zustand == reihe[i])
                befehle[static_cast<unsigned char>(b->Zeichen)] = b;
        }
        for (const auto& [c, b] : befehle) {
            if (neu.emplace(b->FolgeZustand, static_cast<std::int32_t>(neu.size())).second)
                reihe.push_back(b->FolgeZustand);
            s << i << " " << b->Zeichen << ":" << b->NeuZeichen << b->Bewegung
              << neu[b->FolgeZustand] << (b->Haltepunkt && haltepunkte ? "*" : "") << "\n";
        }
    }
    return s.str();
}

} // namespace formate
