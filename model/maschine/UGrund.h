#pragma once
// Why a step or a run ended, and the sentence that tells the learner (the main window's
// reason line, the test cases' results and the grader all use the same words).

#include "model/maschine/UBefehl.h"

#include <cstdint>
#include <string>

/// The ways a run or a single step can end.
enum class TEnde {
    Keins,          ///< nothing ended (a step that went on, or a run under way)
    KeinBefehl,     ///< no instruction for the state and the symbol under the head
    Haltepunkt,     ///< the next instruction carries a breakpoint
    Unterbrochen,   ///< the learner pressed "Stopp"
    StoppBefehl,    ///< an S instruction halted the machine
    Fehler,         ///< a failure (its message in Meldung)
    Endlosschleife, ///< the whole configuration repeated an earlier one
    EndlosRechts,   ///< the head runs off to the right for ever (a translated cycle)
    EndlosLinks,    ///< the same to the left
    Grenze,         ///< a step limit was reached
};

/// One end with what its sentence names.
struct TLaufende {
    TEnde Art = TEnde::Keins;
    std::int32_t Zustand = 0; ///< KeinBefehl: the state; StoppBefehl: the final state
    char Zeichen = ' ';       ///< KeinBefehl: the symbol under the head
    TBefehl Befehl;           ///< Haltepunkt: the instruction that carries it
    std::int64_t Schritt = 0; ///< Endlosschleife: the step that repeats; Grenze: the limit
    std::int64_t Frueher = 0; ///< Endlosschleife: the earlier step it repeats
    /// Endlosschleife: the step the run had reached when the check saw the loop (0 = Schritt);
    /// later than Schritt when the pair was moved back to the first repetition.
    std::int64_t Erkannt = 0;
    std::string Meldung; ///< Fehler: the message as the error box shows it
};

/// The sentence for an end, in the window's spelling (ae, oe, ue); states and instructions
/// in the notation, the blank as "_". Empty for TEnde::Keins.
///   KeinBefehl      "Kein Befehl fuer Z1 und _"
///   Haltepunkt      "Haltepunkt vor Z0 a : b R Z1 *" (no trailing blanks)
///   Unterbrochen    "Durch Stopp unterbrochen"
///   StoppBefehl     "Stopp-Befehl, Endzustand Z6"
///   Fehler          the message itself
///   Endlosschleife  "Endlosschleife: Schritt 1234 wiederholt Schritt 1200"; seen later than
///                   the repetition: "Endlos erkannt bei Schritt 17: Schritt 10 wiederholt
///                   Schritt 8" (the machine stands at step 17)
///   EndlosRechts    "Endlos: der Kopf laeuft nach rechts ins Leere" (EndlosLinks: "links")
///   Grenze          "Schrittgrenze von 1000000 Schritten erreicht"
std::string GrundText(const TLaufende& ende);

/// AlsText without its trailing blanks.
std::string BefehlOhneEnde(const TBefehl* befehl);
