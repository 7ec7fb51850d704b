#pragma once
// The shared body of the fuzz targets of the formats: the input is read as a file of one
// format. It is refused with EFormat, or it gives a machine whose instructions name only
// mapped states; written in the same format and read again, that machine keeps its table
// (up to state numbers) and names; and a few steps of it run.

#include "model/formate/UFormat.h"
#include "model/grundlagen/UFehler.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace formatfuzz {

[[noreturn]] inline void Fehler(const char* was, const std::string& mehr = {}) {
    std::fprintf(stderr, "fuzz: %s %s\n", was, mehr.c_str());
    std::abort();
}

// The reachable table with states renumbered in the order a walk meets them, with names.
// Without names (nullptr) the table alone.
inline std::string Gestalt(const TMaschine& m, const std::vector<std::string>* namen) {
    std::map<std::int32_t, std::int32_t> neu{{m.Zustand, 0}};
    std::vector<std::int32_t> reihe{m.Zustand};
    std::ostringstream s;
    for (std::size_t i = 0; i < reihe.size(); ++i) {
        if (namen)
            s << i << "=" << namen->at(static_cast<std::size_t>(reihe[i])) << "\n";
        std::map<unsigned char, const TBefehl*> befehle;
        for (std::int32_t k = 0; k < m.Tafel->Count(); ++k)
            if (m.Tafel->Befehl(k)->Zustand == reihe[i])
                befehle[static_cast<unsigned char>(m.Tafel->Befehl(k)->Zeichen)] =
                    m.Tafel->Befehl(k);
        for (const auto& [c, b] : befehle) {
            if (neu.emplace(b->FolgeZustand, static_cast<std::int32_t>(neu.size())).second)
                reihe.push_back(b->FolgeZustand);
            s << i << " " << int(c) << ":" << int(static_cast<unsigned char>(b->NeuZeichen))
              << b->Bewegung << neu[b->FolgeZustand] << b->Haltepunkt << "\n";
        }
    }
    return s.str();
}

inline void Pruefen(const TGeleseneMaschine& g) {
    const auto anzahl = static_cast<std::int32_t>(g.Import.Namen.size());
    const TMaschine& m = *g.Maschine;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl* b = m.Tafel->Befehl(i);
        if (b->Zustand < 0 || b->Zustand >= anzahl || b->FolgeZustand < 0 ||
            b->FolgeZustand >= anzahl)
            Fehler("an instruction names an unmapped state");
        if (m.Tafel->IndexVon(b->Zustand, b->Zeichen) != i)
            Fehler("two instructions for one state and symbol");
    }
    for (const auto* liste : {&g.Import.Annehmend, &g.Import.Ablehnend})
        for (std::int32_t z : *liste)
            if (z < 0 || z >= anzahl)
                Fehler("an accepting or rejecting state is not mapped");
}

inline int Lauf(const char* name, const std::uint8_t* daten, std::size_t groesse) {
    const std::string inhalt(reinterpret_cast<const char*>(daten), groesse);
    TGeleseneMaschine g;
    try {
        g = MaschineLesen(name, inhalt);
    } catch (const EFormat&) {
        return 0;
    }
    Pruefen(g);
    TFormat format;
    FormatAusName(name, format);
    if (g.Import.Format != format)
        return 0; // a .txt holding a busy-beaver text
    try {
        const TExport ex = Exportieren(*g.Maschine, format, &g.Import);
        TGeleseneMaschine zurueck;
        try {
            zurueck = MaschineLesen(name, ex.Text);
        } catch (const EFormat& e) {
            Fehler("what was written does not read back:", e.what() + ("\n" + ex.Text));
        }
        Pruefen(zurueck);
        // The text format names its start state "0", the busy beavers' text its states by
        // letters: there the table alone must stay.
        const bool namen = format == TFormat::Jflap || format == TFormat::Yaml;
        if (Gestalt(*zurueck.Maschine, namen ? &zurueck.Import.Namen : nullptr) !=
            Gestalt(*g.Maschine, namen ? &g.Import.Namen : nullptr))
            Fehler("the machine changed on the way:", ex.Text);
    } catch (const EFormat&) {
        // Not every machine can be written in every format.
    }
    for (int i = 0; i < 200 && !g.Maschine->Gestoppt && g.Maschine->AktuellerBefehl(); ++i)
        g.Maschine->Schritt();
    return 0;
}

} // namespace formatfuzz
