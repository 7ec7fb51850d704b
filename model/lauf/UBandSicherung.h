#pragma once
// The kept copy of the tape ("Band sichern" / "Band zurueck") and why a step or a run of the
// main window ended.

#include "model/maschine/UGrund.h"
#include "model/maschine/UMaschine.h"

#include <cstdint>
#include <optional>

/// A copy of the machine's tape (both words, the symbol under the head, the position)
/// together with its state and step count, to be put back later. The table is not kept.
class TBandSicherung {
public:
    /// Keeps a copy of the machine's tape, state and step count, replacing one kept before.
    /// Strong guarantee: when the copy does not fit in memory (std::bad_alloc), the copy
    /// kept before stays.
    void Sichern(const TMaschine& maschine);
    /// Puts the kept copy back into the machine's own tape object (so that a window bound
    /// to the tape stays bound): tape, position, state and step count. The table, the
    /// delay and the two flags stay as they are. Returns false and changes nothing when
    /// nothing is kept. Strong guarantee on std::bad_alloc.
    bool Zurueck(TMaschine& maschine) const;
    /// Forgets the kept copy.
    void Vergessen() { stand_.reset(); }
    bool Vorhanden() const { return stand_.has_value(); }

private:
    struct Stand {
        TBand Band;
        std::int32_t Zustand = 0;
        std::int32_t Schritte = 0;
    };
    std::optional<Stand> stand_;
};

/// Executes one step as TMaschine::Schritt does and says why it ended: StoppBefehl with the
/// final state when the machine is halted afterwards, KeinBefehl with the state and symbol
/// looked up when no instruction matched (nothing was executed), otherwise Keins.
/// Passes on whatever Schritt throws.
TLaufende SchrittMitGrund(TMaschine& maschine);
/// Runs as TMaschine::Lauf does and says why the run ended, as the machine shows it then:
/// the halt of an S instruction, then no matching instruction, then a breakpoint on the
/// next instruction, then the stop request; Keins when none of them holds any more (a
/// handler nested in the last pause changed the machine). Passes on whatever Lauf throws.
TLaufende LaufMitGrund(TMaschine& maschine);
