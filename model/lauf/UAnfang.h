#pragma once
// Where a machine starts: the state and tape after the last change that was no step, what
// "Schritt zurueck" reaches back to. Exports and the table's checks start there, not at the
// configuration a run has left.

#include "model/maschine/UBand.h"

#include <cstdint>
#include <memory>

class TMaschine;
class TVerlauf;

struct TAnfang {
    std::int32_t Zustand = 0;
    TBand Band;
    /// The step count at the start; not 0 for a machine file saved after a run, which does
    /// not know where it started.
    std::int32_t Schritte = 0;
    /// The state the checks start from: Zustand, or Z0 when the start is not known.
    std::int32_t PruefZustand() const { return Schritte == 0 ? Zustand : 0; }
};

/// The beginning of the history, or the machine as it is when the history holds no steps
/// (or no longer matches the machine).
TAnfang AnfangVon(const TVerlauf& verlauf, const TMaschine& maschine);

/// A machine at the start: the table shared with `maschine`, its own copy of the start tape,
/// the state the checks start from (PruefZustand), 0 steps, the same delay.
std::unique_ptr<TMaschine> MaschineAmAnfang(const TAnfang& anfang, const TMaschine& maschine);
