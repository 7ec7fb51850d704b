// Writes the example machines of this folder from their tables in the instruction notation,
// through the program's own model, so that the files are exactly what the program writes.
// Each machine is then run once on a copy and its figures are printed.
//
// Build and run from the repository root (after the model library is built):
//   g++ -std=c++20 -I. examples/beispiele-erzeugen.cpp
//       build/paket/model/libzellomat_model.a -o /tmp/beispiele-erzeugen   (one line)
//   /tmp/beispiele-erzeugen examples
//
// The busy beaver for five states (fleissiger-biber-5.tm) is not made here.

#include "model/datei/UDatei.h"
#include "model/maschine/UMaschine.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Beispiel {
    const char* datei;
    /// The tape: the head stands on its first cell (a blank when empty).
    std::string band;
    std::vector<const char*> tafel;
};

// States count from Z0 (the start); the last state named in a table is the one in which
// the machine halts.
const std::vector<Beispiel> kBeispiele = {
    {"binaer-plus-eins.tm",
     "1011",
     {
         // Z0: to the right end of the number
         "Z0 0 : 0 R Z0",
         "Z0 1 : 1 R Z0",
         "Z0 _ : _ L Z1",
         // Z1: add one from the right; a 1 becomes 0 and carries on
         "Z1 0 : 1 L Z2",
         "Z1 1 : 0 L Z1",
         "Z1 _ : 1 S Z3",
         // Z2: back to the left end of the number
         "Z2 0 : 0 L Z2",
         "Z2 1 : 1 L Z2",
         "Z2 _ : _ R Z3",
         // Z3: halt on the first digit
         "Z3 0 : 0 S Z3",
         "Z3 1 : 1 S Z3",
     }},
    {"unaer-addition.tm",
     "111+11",
     {
         // Z0: over the first summand; the + becomes a 1
         "Z0 1 : 1 R Z0",
         "Z0 + : 1 R Z1",
         // Z1: over the second summand to its end
         "Z1 1 : 1 R Z1",
         "Z1 _ : _ L Z2",
         // Z2: one 1 too many: erase the last one
         "Z2 1 : _ L Z3",
         // Z3: back to the start
         "Z3 1 : 1 L Z3",
         "Z3 _ : _ R Z4",
         // Z4: halt on the first cell
         "Z4 1 : 1 S Z4",
         "Z4 _ : _ S Z4",
     }},
    {"unaer-kopieren.tm",
     "111",
     {
         // Z0: mark the next 1 of the word with X; at the gap the word is copied
         "Z0 1 : X R Z1",
         "Z0 _ : _ L Z4",
         // Z1: over the rest of the word and the gap
         "Z1 1 : 1 R Z1",
         "Z1 _ : _ R Z2",
         // Z2: over the copy, append a 1
         "Z2 1 : 1 R Z2",
         "Z2 _ : 1 L Z3",
         // Z3: back to the marked cell
         "Z3 1 : 1 L Z3",
         "Z3 _ : _ L Z3",
         "Z3 X : X R Z0",
         // Z4: turn the marks back into 1s
         "Z4 X : 1 L Z4",
         "Z4 _ : _ R Z5",
         // Z5: halt on the first cell
         "Z5 1 : 1 S Z5",
         "Z5 _ : _ S Z5",
     }},
    {"palindrom.tm",
     "abbabba",
     {
         // Z0: erase the first symbol and remember it in the state (a: Z1, b: Z2)
         "Z0 a : _ R Z1", "Z0 b : _ R Z2", "Z0 _ : _ S Z6",
         // Z1, Z2: to the right end of the word
         "Z1 a : a R Z1", "Z1 b : b R Z1", "Z1 _ : _ L Z3", "Z2 a : a R Z2", "Z2 b : b R Z2",
         "Z2 _ : _ L Z4",
         // Z3, Z4: the last symbol must be the remembered one: erase it
         "Z3 a : _ L Z5", "Z3 b : b S Z7", "Z3 _ : _ S Z6", "Z4 a : a S Z7", "Z4 b : _ L Z5",
         "Z4 _ : _ S Z6",
         // Z5: back to the left end of the word
         "Z5 a : a L Z5", "Z5 b : b L Z5", "Z5 _ : _ R Z0",
         // Z6: yes, a palindrome; Z7: no
     }},
    {"fleissiger-biber-2.tm",
     "",
     {
         "Z0 _ : 1 R Z1",
         "Z0 1 : 1 L Z1",
         "Z1 _ : 1 L Z0",
         "Z1 1 : 1 S Z2",
     }},
    {"fleissiger-biber-3.tm",
     "",
     {
         "Z0 _ : 1 R Z1",
         "Z0 1 : 1 S Z3",
         "Z1 _ : _ R Z2",
         "Z1 1 : 1 R Z1",
         "Z2 _ : 1 L Z2",
         "Z2 1 : 1 L Z0",
     }},
    {"fleissiger-biber-4.tm",
     "",
     {
         "Z0 _ : 1 R Z1",
         "Z0 1 : 1 L Z1",
         "Z1 _ : 1 L Z0",
         "Z1 1 : _ L Z2",
         "Z2 _ : 1 S Z4",
         "Z2 1 : 1 L Z3",
         "Z3 _ : 1 R Z3",
         "Z3 1 : _ R Z0",
     }},
};

// The non-blank stretch of the tape, blanks inside it shown as _.
std::string Inhalt(const TBand& band) {
    std::string alles = std::string(band.LWort()) + band.Zeichen() + band.RWort();
    const auto anfang = alles.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    alles = alles.substr(anfang, alles.find_last_not_of(' ') - anfang + 1);
    for (char& c : alles)
        if (c == ' ')
            c = '_';
    return alles;
}

void Erzeugen(const Beispiel& beispiel, const std::string& ordner) {
    TMaschine maschine;
    if (beispiel.band.empty())
        maschine.Band->Setzen({}, ' ', {});
    else
        maschine.Band->Setzen({}, beispiel.band[0], std::string_view(beispiel.band).substr(1));
    for (const char* zeile : beispiel.tafel) {
        auto befehl = BefehlAusText(zeile, maschine.Band->Bewegungen());
        if (!befehl)
            throw std::runtime_error(std::string("unreadable instruction: ") + zeile);
        maschine.Tafel->Einfuegen(befehl);
    }
    if (maschine.Tafel->Count() != static_cast<std::int32_t>(beispiel.tafel.size()))
        throw std::runtime_error(std::string(beispiel.datei) + ": two instructions share a key");
    maschine.SpeichernInDatei(ordner + "/" + beispiel.datei);

    TMaschine lauf;
    lauf.LadenAusDatei(ordner + "/" + beispiel.datei);
    lauf.Lauf();
    std::printf(
        "%-24s %3d instructions  halted %-3s state Z%-3d steps %-5d position %-3d tape %s\n",
        beispiel.datei, lauf.Tafel->Count(), lauf.Gestoppt ? "yes" : "no", lauf.Zustand,
        lauf.Schritte, lauf.Band->Position(), Inhalt(*lauf.Band).c_str());
}

} // namespace

int main(int argc, char** argv) {
    const std::string ordner = argc > 1 ? argv[1] : ".";
    try {
        for (const Beispiel& beispiel : kBeispiele)
            Erzeugen(beispiel, ordner);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "beispiele-erzeugen: %s\n", e.what());
        return 1;
    }
    return 0;
}
