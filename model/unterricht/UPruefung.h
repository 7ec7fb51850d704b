#pragma once
// Checks of a whole table: what a run from a start state can meet and not handle, what it can
// never reach, and what a machine file put into the table that the table editor would not.

#include "model/maschine/UTafel.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class TBefundArt {
    Fehlt,        ///< a pair of state and symbol the machine can meet, with no instruction
    Unerreichbar, ///< an instruction whose state a run from the start state never enters
    KeinHalt,     ///< no S instruction can be reached
    Doppelt,      ///< an instruction hidden by a later one with the same state and symbol
    Bereich,      ///< an instruction with a state or next state that has no table key
};

/// One finding, in German for the learner.
struct TBefund {
    TBefundArt Art;
    /// The instruction the finding is about (for Fehlt: the first instruction of the state,
    /// else the first that leads into it); -1 when there is none (KeinHalt).
    std::int32_t Index = -1;
    /// For Fehlt: the pair that has no instruction.
    std::int32_t Zustand = 0;
    char Zeichen = ' ';
    std::string Text;
};

/// Checks the table for a run that starts in the state start, on a tape holding the symbols
/// bandSymbole (any order, repeats allowed). A run enters the start state and every next
/// state of an instruction it can execute; after an S instruction it halts in that state, and
/// "Ruecksetzen" then "Schritt" goes on from there (a state entered only so and without
/// instructions of its own is an end state, whose pairs are not missing). It can
/// meet the symbols on the tape, the blank and every symbol an instruction writes. Reads the
/// table alone (Count and Befehl; never a lookup, so entries without a key do no harm).
/// Findings come grouped by kind in the order of TBefundArt, within a kind in table order
/// (Fehlt by state, then symbol code). Cost grows as entries times symbols, not faster.
std::vector<TBefund> TafelPruefen(const TTafel& tafel, std::int32_t start,
                                  std::string_view bandSymbole);
