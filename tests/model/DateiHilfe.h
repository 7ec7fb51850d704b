#pragma once
// Helpers of the machine file's tests: lines, a one-line description of everything a file
// carries, the worked example, and machines that a file cannot carry.

#include "model/datei/UDatei.h"
#include "model/maschine/UBefehl.h"
#include "model/maschine/UMaschine.h"

#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace DateiHilfe {

inline std::string Zeilen(std::initializer_list<std::string> zeilen) {
    std::string text;
    for (const auto& z : zeilen)
        text += z + "\r\n";
    return text;
}

// A symbol as the expectations write it: printable ones as they are, others as #code.
inline std::string Sym(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 32 && code < 127 ? std::string(1, c) : "#" + std::to_string(code);
}

inline std::string Wort(std::string_view w) {
    std::string t;
    for (const char c : w)
        t += Sym(c);
    return t;
}

// Everything a file carries, in one line: "state steps delay|left|head|right|position|" and
// "state next read written command breakpoint;" per instruction.
inline std::string Beschreibung(const TMaschine& m) {
    std::ostringstream s;
    s << m.Zustand << ' ' << m.Schritte << ' ' << m.Warten << '|' << Wort(m.Band->LWort()) << '|'
      << Sym(m.Band->Zeichen()) << '|' << Wort(m.Band->RWort()) << '|' << m.Band->Position() << '|';
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl& b = *m.Tafel->Befehl(i);
        s << b.Zustand << ' ' << b.FolgeZustand << ' ' << Sym(b.Zeichen) << ' ' << Sym(b.NeuZeichen)
          << ' ' << Sym(b.Bewegung) << ' ' << b.Haltepunkt << ';';
    }
    return s.str();
}

inline std::string Gespeichert(const TMaschine& m) {
    TSchreibDatei datei;
    m.Speichern(datei);
    return datei.Text();
}

inline void LadeText(TMaschine& m, std::string text) {
    auto datei = TLeseDatei::AusText(std::move(text));
    m.Laden(datei);
}

inline std::string Lesen(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream f(name, std::ios::binary | std::ios::trunc);
    f << inhalt;
}

inline const std::string kBeispiel = "0\r\n2\r\n10\r\nXX\r\n1\r\n\r\n2\r\n"
                                     "0\r\n1\r\n \r\n \r\nS\r\n1\r\n"
                                     "0\r\n0\r\n1\r\nX\r\nR\r\n0\r\n";
inline const std::string kBeispielBeschreibung = "0 2 10|XX|1||2|0 1 #32 #32 S 1;0 0 1 X R 0;";

// The worked example: state 0 after 2 steps, head on 1 at position 2 behind XX, two
// instructions.
inline void Beispiel(TMaschine& m) {
    m.Create();
    m.Schritte = 2;
    m.Band->Setzen("", 'X', "X1");
    m.Band->GeheZu(2);
    for (const char* text : {"Z0 1 : X R Z0", "Z0 _ : _ S Z1 *"})
        m.Tafel->Einfuegen(BefehlAusText(text, m.Band->Bewegungen()));
}

// Machines holding what a file cannot carry (only a crafted or cut-off file puts it there),
// with the refusal that names the leftmost such cell, else the first such instruction.
struct Unspeicherbar {
    const char* Name;
    std::function<void(TMaschine&)> Einrichten;
    std::string Stelle; // the message between its fixed beginning and end
};

inline const std::vector<Unspeicherbar>& UnspeicherbareMaschinen() {
    static const std::vector<Unspeicherbar> faelle = {
        {"ZeilenvorschubLinks", [](TMaschine& m) { m.Band->Setzen("ab\ncd", 'k', "\x1a"); },
         "Die Bandzelle an Position -3 enthaelt das Zeichen mit dem Code 10 (Zeilenvorschub)"},
        {"WagenruecklaufRechtsDieNaechsteZelle",
         [](TMaschine& m) {
             m.Band->Setzen("", 'k', "ab\rc\n");
             m.Band->GeheZu(-2);
         },
         "Die Bandzelle an Position 3 enthaelt das Zeichen mit dem Code 13 (Wagenruecklauf)"},
        {"DieLinksteZelleZaehlt",
         [](TMaschine& m) {
             m.Band->Setzen("a\n", 'k', "\r");
             m.Band->GeheZu(1);
             m.Band->Ausfuehren('N', '\x1a');
         },
         "Die Bandzelle an Position -1 enthaelt das Zeichen mit dem Code 10 (Zeilenvorschub)"},
        {"NurUnterDemKopf", [](TMaschine& m) { m.Band->Setzen("a", '\x1a', "b"); },
         "Die Bandzelle unter dem Kopf (Position 0) enthaelt das Zeichen mit dem Code 26 "
         "(Dateiende)"},
        {"BefehlSchreibt",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{0, 1, 'a', 'b', 'R', false}));
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{1, 2, 'a', '\x1a', 'R', false}));
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{3, 2, '\x1a', 'b', 'R', false}));
         },
         "Befehl 2 (Z1 a : \x1a R Z2) schreibt das Zeichen mit dem Code 26 (Dateiende)"},
        {"BefehlLiest",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{5, 6, '\x1a', 'b', 'L', true}));
         },
         "Befehl 1 (Z5 \x1a : b L Z6 *) liest das Zeichen mit dem Code 26 (Dateiende)"},
        {"BefehlKopfbefehl",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(
                 std::make_unique<TBefehl>(TBefehl{0, 0, '\n', '\r', '\x1a', false}));
         },
         "Befehl 1 (Z0 \n : \r \x1a Z0) hat als Kopfbefehl das Zeichen mit dem Code 26 "
         "(Dateiende)"},
    };
    return faelle;
}

inline std::string Ablehnung(const std::string& stelle) {
    return "Die Maschine kann nicht gespeichert werden: " + stelle +
           ", das eine Maschinendatei nicht aufnehmen kann";
}

} // namespace DateiHilfe
