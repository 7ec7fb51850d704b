#pragma once
// Recognises runs that can never end, exactly: a configuration that repeats, and a machine
// that repeats itself shifted along the tape into the blank cells.

#include "model/UBand.h"
#include "model/UGrund.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>

class TMaschine;

/// Watches the steps of one run and says when the machine can never halt. It never raises
/// a false alarm: each finding is a proof from the steps seen.
///
/// - Endlosschleife: the whole configuration (state, head position, every cell) equals one
///   seen earlier in the run. Found by comparing with a copy of the machine taken at steps
///   1, 2, 4, 8, ... of the run (Brent's method), so the repeat is reported within a few
///   periods of the cycle: Schritt is the step count now, Frueher the step count of the
///   same configuration one cycle earlier.
/// - EndlosRechts (EndlosLinks): the head stands on a cell beyond every stored cell on the
///   right (left), in the same state as at such a farthest cell earlier, and the cells it
///   read in between, taken relative to the head, are the same again: from here the machine
///   repeats that stretch of steps shifted along the tape for ever.
///
/// The run is what the machine does between Beginnen and the finding; any change that is no
/// step must be followed by Beginnen (the detector also starts afresh by itself when the
/// machine does not follow from the last step it saw).
class TEndlos {
public:
    /// Starts watching a run at the machine as it is now; forgets everything seen before.
    void Beginnen(const TMaschine& maschine);

    /// Call after every executed step of the run (from the handler of OnSchritt during Lauf).
    /// Returns the finding, TEnde::Keins while there is none. After a finding the detector
    /// stays quiet until Beginnen.
    TLaufende Schritt(const TMaschine& maschine);

    /// For the fast run: after a step that left the machine in `zustand` with the tape
    /// `band` and the step count `schritte`. True when the run can never end; the finding is
    /// then in Ergebnis(). Cheap for most steps.
    bool NachSchritt(std::int32_t zustand, const TBand& band, std::int32_t schritte) {
        ++n_;
        const std::int32_t pos = band.Position();
        segMin_ = std::min(segMin_, pos);
        segMax_ = std::max(segMax_, pos);
        if ((zustand == kopieZustand_ && pos == kopiePosition_) || n_ - kopieN_ >= potenz_ ||
            band.RWortLaenge() == 0 || band.LWortLaenge() == 0)
            return Genauer(zustand, band, schritte);
        letztePosition_ = pos;
        return false;
    }
    /// True when the machine is where the detector last saw it (cheap checks); the fast run
    /// starts afresh otherwise.
    bool Passt(const TMaschine& maschine) const;
    /// Takes the machine as the last one seen, after a series of NachSchritt calls.
    void Nachziehen(const TMaschine& maschine);
    /// The finding (Art Keins while there is none).
    const TLaufende& Ergebnis() const { return ergebnis_; }

private:
    // The farthest cell on one side at one step, with the cells next to it that a later
    // check may need (nearest to the head first).
    struct TRand {
        std::int64_t n = 0;
        std::int32_t position = 0;
        std::int32_t schritte = 0;
        std::int32_t weitester = 0; // the least (right) or greatest (left) position since
        std::string zellen;         // head cell first, then away from the side
        bool ganz = false;          // zellen holds every stored cell up to the far end
    };

    bool Genauer(std::int32_t zustand, const TBand& band, std::int32_t schritte);
    bool Rand(bool rechts, std::int32_t zustand, const TBand& band, std::int32_t schritte);
    void Kopieren(std::int32_t zustand, const TBand& band, std::int32_t schritte);

    TLaufende ergebnis_;
    bool fertig_ = false;
    std::int64_t n_ = 0;
    std::int32_t letztePosition_ = 0;
    std::int32_t segMin_ = 0;
    std::int32_t segMax_ = 0;
    // The machine last seen: state, step count and tape.
    std::int32_t zustand_ = 0;
    std::int32_t schritte_ = 0;
    const void* band_ = nullptr;
    // Brent: the copy taken at step kopieN_ of the run, replaced when potenz_ steps passed.
    std::int64_t kopieN_ = 0;
    std::int64_t potenz_ = 1;
    std::int32_t kopieZustand_ = 0;
    std::int32_t kopiePosition_ = 0;
    std::int32_t kopieSchritte_ = 0;
    TBand kopie_;
    // The last farthest cell per state, on each side.
    std::unordered_map<std::int32_t, TRand> rechts_;
    std::unordered_map<std::int32_t, TRand> links_;
};
