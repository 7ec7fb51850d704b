// Checks of a whole table: every kind of finding on a small table, and the example machines.

#include "model/maschine/UBand.h"
#include "model/maschine/UMaschine.h"
#include "model/unterricht/UPruefung.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

/// A table in the given order, as a machine file fills it (repeats kept).
std::unique_ptr<TTafel> Tafel(std::initializer_list<const char*> zeilen) {
    static const TBand band;
    auto tafel = std::make_unique<TTafel>();
    for (const char* z : zeilen) {
        auto b = BefehlAusText(z, band.Bewegungen());
        EXPECT_NE(b, nullptr) << z;
        if (b)
            tafel->Anhaengen(std::move(b));
    }
    return tafel;
}

/// Findings in a short form: "Fehlt 0 'a' @1", "Unerreichbar @2", "KeinHalt", ...
std::vector<std::string> Kurz(const std::vector<TBefund>& befunde) {
    std::vector<std::string> k;
    for (const TBefund& b : befunde) {
        const std::string index = b.Index >= 0 ? " @" + std::to_string(b.Index) : "";
        switch (b.Art) {
        case TBefundArt::Fehlt:
            k.push_back("Fehlt " + std::to_string(b.Zustand) + " '" + b.Zeichen + "'" + index);
            break;
        case TBefundArt::Unerreichbar:
            k.push_back("Unerreichbar" + index);
            break;
        case TBefundArt::KeinHalt:
            k.push_back("KeinHalt" + index);
            break;
        case TBefundArt::Doppelt:
            k.push_back("Doppelt" + index);
            break;
        case TBefundArt::Bereich:
            k.push_back("Bereich" + index);
            break;
        }
        EXPECT_FALSE(b.Text.empty());
    }
    return k;
}

using V = std::vector<std::string>;

TEST(Pruefung, EineVollstaendigeTafelHatKeineBefunde) {
    // The S instruction's next state Z1 has no instructions: the machine halts there.
    const auto t = Tafel({"Z0 1 : 1 R Z0", "Z0 _ : _ S Z1"});
    EXPECT_EQ(Kurz(TafelPruefen(*t, 0, "111")), V{});
}

TEST(Pruefung, FehlendePaareAusBandGeschriebenenZeichenUndLeerfeld) {
    const auto t = Tafel({"Z0 a : b R Z1", "Z1 _ : _ S Z1"});
    // Symbols met: the blank, 'a' from the tape, 'b' written. Z1 is entered by an R step.
    EXPECT_EQ(Kurz(TafelPruefen(*t, 0, "aa")),
              (V{"Fehlt 0 ' ' @0", "Fehlt 0 'b' @0", "Fehlt 1 'a' @1", "Fehlt 1 'b' @1"}));
    // A state without instructions points at the one that leads into it.
    const auto u = Tafel({"Z0 _ : _ R Z3", "Z0 a : a S Z0"});
    EXPECT_EQ(Kurz(TafelPruefen(*u, 0, "")), (V{"Fehlt 3 ' ' @0", "Fehlt 3 'a' @0"}));
    const auto leer = Tafel({});
    EXPECT_EQ(Kurz(TafelPruefen(*leer, 7, "x")), (V{"Fehlt 7 ' '", "Fehlt 7 'x'", "KeinHalt"}));
}

TEST(Pruefung, UnerreichbareBefehleHaengenVomStartzustandAb) {
    const auto t = Tafel({"Z0 _ : _ S Z1", "Z1 _ : x R Z2", "Z2 _ : _ S Z2"});
    // Z1 is entered by the halt: "Ruecksetzen" then "Schritt" runs its instruction, and Z2's.
    EXPECT_EQ(Kurz(TafelPruefen(*t, 0, "")),
              (V{"Fehlt 0 'x' @0", "Fehlt 1 'x' @1", "Fehlt 2 'x' @2"}));
    // From Z1 on, Z0's instruction is the unreachable one; 'x' is written, so it is met.
    EXPECT_EQ(Kurz(TafelPruefen(*t, 1, "")),
              (V{"Fehlt 1 'x' @1", "Fehlt 2 'x' @2", "Unerreichbar @0"}));
}

TEST(Pruefung, KeinErreichbarerStoppBefehl) {
    const auto t = Tafel({"Z0 _ : 1 R Z0", "Z0 1 : 1 R Z0", "Z9 _ : _ S Z9"});
    const std::vector<TBefund> b = TafelPruefen(*t, 0, "");
    EXPECT_EQ(Kurz(b), (V{"Unerreichbar @2", "KeinHalt"}));
    EXPECT_EQ(b[1].Text, "Kein S-Befehl erreichbar: ein Lauf endet nur an einem fehlenden "
                         "Befehl, an einem Haltepunkt, mit Stopp oder an einer erkannten "
                         "Endlosschleife");
}

// The states behind a halt are reached; a state entered only by a halt and without
// instructions is an end state, not a gap of the table.
TEST(Pruefung, ZustaendeNachEinemHaltSindErreichbar) {
    const auto t = Tafel({"Z0 _ : 1 S Z1", "Z1 1 : 2 R Z2", "Z2 _ : _ S Z3"});
    const std::vector<TBefund> b = TafelPruefen(*t, 0, "");
    EXPECT_EQ(Kurz(b), (V{"Fehlt 0 '1' @0", "Fehlt 0 '2' @0", "Fehlt 1 ' ' @1", "Fehlt 1 '2' @1",
                          "Fehlt 2 '1' @2", "Fehlt 2 '2' @2"}));
    EXPECT_EQ(b[2].Text, "Kein Befehl fuer Z1 und '_': dort haelt ein Lauf an mit \"Kein "
                         "Befehl fuer Z1 und _\"");
    // Entered by a step that goes on, the same state without instructions is a gap.
    const auto u = Tafel({"Z0 _ : 1 R Z3"});
    EXPECT_EQ(Kurz(TafelPruefen(*u, 0, "")),
              (V{"Fehlt 0 '1' @0", "Fehlt 3 ' ' @0", "Fehlt 3 '1' @0", "KeinHalt"}));
}

TEST(Pruefung, DoppelteBefehleDerSpaeteteGilt) {
    // The later one counts, for the run too: it halts, so Z1 is never entered.
    const auto t = Tafel({"Z0 _ : _ R Z1", "Z1 _ : _ S Z1", "Z0 _ : _ S Z0"});
    const std::vector<TBefund> b = TafelPruefen(*t, 0, "");
    EXPECT_EQ(Kurz(b), (V{"Unerreichbar @1", "Doppelt @0"}));
    EXPECT_EQ(b[1].Text, "Zeile 1 (Z0 _ : _ R Z1): gleicher Zustand und gleiches Zeichen wie "
                         "Zeile 3, die gilt");
}

TEST(Pruefung, ZustaendeOhneSchluesselAusDatei) {
    auto t = Tafel({"Z0 _ : _ R Z5000000", "Z0 a : a S Z0", "Z2147483 _ : _ S Z0"});
    auto negativ = std::make_unique<TBefehl>();
    negativ->Setzen(-2147484, 'a', 'a', 'S', 0, false);
    t->Anhaengen(std::move(negativ));
    const std::vector<TBefund> b = TafelPruefen(*t, 0, "");
    EXPECT_EQ(Kurz(b), (V{"Fehlt 5000000 ' ' @0", "Fehlt 5000000 'a' @0", "Unerreichbar @2",
                          "Unerreichbar @3", "Bereich @0", "Bereich @3"}));
    EXPECT_EQ(
        b[5].Text,
        "Zeile 4 (Z-2147484 a : a S Z0): Z-2147484 liegt ausserhalb von -2147483 bis 2147483");
}

// The example machines, checked from their start state Z0 with their own tape. None has an
// unreachable instruction, a repeat, a state without a key, or no reachable S instruction;
// the pairs reported as missing are ones a run on some other input can meet.
TEST(Pruefung, Beispielmaschinen) {
    struct Fall {
        const char* Datei;
        V Befunde;
    };
    const Fall faelle[] = {
        // Z3 is entered by a step right from the blank in front of the number, so on a
        // number it reads a digit; on the empty tape it is never entered. The check cannot
        // know that: the blank is a symbol every state can meet.
        {"binaer-plus-eins.tm", {"Fehlt 3 ' ' @9"}},
        // The tape holds "+", which only Z0 handles; Z1 meets a second "+" on "1+1+1", Z0 the
        // blank on the empty input; the rest no input reaches, but the check reads the table,
        // not the runs.
        {"unaer-addition.tm",
         {"Fehlt 0 ' ' @0", "Fehlt 1 '+' @2", "Fehlt 2 ' ' @4", "Fehlt 2 '+' @4", "Fehlt 3 '+' @5",
          "Fehlt 4 '+' @7"}},
        // The mark X is written, so every state could meet it; on a word of 1s only Z3 and
        // Z4 do. Z4 on 1: an input with a 1 left of the head.
        {"unaer-kopieren.tm",
         {"Fehlt 0 'X' @0", "Fehlt 1 'X' @2", "Fehlt 2 'X' @4", "Fehlt 4 '1' @9",
          "Fehlt 5 'X' @11"}},
        {"palindrom.tm", {}},
        {"fleissiger-biber-2.tm", {}},
        {"fleissiger-biber-3.tm", {}},
        {"fleissiger-biber-4.tm", {}},
        {"fleissiger-biber-5.tm", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Datei);
        TMaschine m;
        m.LadenAusDatei((std::filesystem::path(ZELLOMAT_BEISPIELE) / f.Datei).string());
        const std::string band =
            std::string(m.Band->LWort()) + m.Band->Zeichen() + std::string(m.Band->RWort());
        EXPECT_EQ(Kurz(TafelPruefen(*m.Tafel, m.Zustand, band)), f.Befunde);
    }
}

} // namespace
