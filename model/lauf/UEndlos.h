#pragma once
// Recognises runs that can never end, exactly: a configuration that repeats, and a machine
// that repeats itself shifted along the tape into the blank cells.

#include "model/maschine/UBand.h"
#include "model/maschine/UGrund.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TMaschine;
class TTafel;

/// The stored cells of a tape as one plain array in tape order (the fast run's copy of the
/// tape), read through the same calls as TBand.
struct TBandSicht {
    std::string_view zellen;
    std::size_t kopf = 0; // the head's cell in zellen
    std::int32_t position = 0;

    std::int32_t Position() const { return position; }
    char Zeichen() const { return zellen[kopf]; }
    std::string_view LWort() const { return zellen.substr(0, kopf); }
    std::string_view RWort() const { return zellen.substr(kopf + 1); }
    std::size_t LWortLaenge() const { return kopf; }
    std::size_t RWortLaenge() const { return zellen.size() - kopf - 1; }
    std::string_view LWortEnde(std::size_t n) const {
        return n >= kopf ? LWort() : zellen.substr(kopf - n, n);
    }
    std::string_view RWortAnfang(std::size_t n) const { return RWort().substr(0, n); }
};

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
/// The run is what the machine does between Beginnen and the finding. The detector starts
/// afresh by itself when the machine does not follow from the last step it saw: another
/// state, step count or position, other tape or table objects, or a change of the tape or the
/// table that was no step (their change counts, TBand::Stand and TTafel::Stand).
class TEndlos {
public:
    /// Starts watching a run at the machine as it is now; forgets everything seen before.
    void Beginnen(const TMaschine& maschine);

    /// Call after every executed step of the run (from the handler of OnSchritt during Lauf).
    /// Returns the finding, TEnde::Keins while there is none. After a finding the detector
    /// stays quiet until Beginnen.
    TLaufende Schritt(const TMaschine& maschine);

    /// True when the machine is where the detector last saw it (cheap checks); the fast run
    /// starts afresh otherwise.
    bool Passt(const TMaschine& maschine) const;
    /// Takes the machine as the last one seen, after a series of fast steps.
    void Nachziehen(const TMaschine& maschine);

    /// What the fast run checks in every step, kept apart so that it can hold it in
    /// registers: Holen before its steps, Ablegen before Genauer and after its steps. A step
    /// needs Genauer when its state and head position form kopieSchluessel or when the head
    /// stands beyond the farthest cells; segMin and segMax follow the head position in every
    /// step, and KopieWennFaellig is called when the step count reaches naechsteKopie.
    struct TSchnell {
        std::int64_t start = 0;         // the step count at Beginnen
        std::int64_t naechsteKopie = 1; // the step count at which the next copy is due
        std::uint64_t kopieSchluessel = 0;
        std::int32_t segMin = 0; // least and greatest position since the last record on
        std::int32_t segMax = 0; // the right and on the left
        // The farthest cells stored on each side (beyond them every cell is blank), as the
        // left one and the distance to the right one.
        std::int64_t linksAussen = 0;
        std::uint64_t spanne = 0;
        /// True when the head stands beyond the farthest cells.
        bool Draussen(std::int32_t position) const {
            return static_cast<std::uint64_t>(position - linksAussen) > spanne;
        }
    };
    TSchnell Holen() const { return s_; }
    void Ablegen(const TSchnell& s) { s_ = s; }
    static std::uint64_t Schluessel(std::int32_t zustand, std::int32_t position) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(zustand)) << 32 |
               static_cast<std::uint32_t>(position);
    }
    /// The checks of a rare step (see TSchnell) that left the machine in `zustand` with the
    /// tape `band` and the step count `schritte`, after moving the head by `richtung` (-1, 0,
    /// 1). True when the run can never end; the finding is then in Ergebnis().
    bool Genauer(std::int32_t zustand, const TBand& band, std::int64_t schritte, int richtung);
    /// The same on the fast run's copy of the cells.
    bool Genauer(std::int32_t zustand, const TBandSicht& band, std::int64_t schritte, int richtung);

    /// Takes the copy of the configuration when it is due (the fast run, at the end of a
    /// piece, since it leaves this out of its steps).
    void KopieWennFaellig(std::int32_t zustand, const TBand& band, std::int64_t schritte) {
        if (schritte >= s_.naechsteKopie) {
            potenz_ *= 2;
            Kopieren(zustand, band, schritte);
        }
    }

    /// The finding (Art Keins while there is none).
    const TLaufende& Ergebnis() const { return ergebnis_; }

    /// After a finding Endlosschleife: replays the run from its beginning with the table
    /// and names the first repetition instead (Frueher the first step whose configuration
    /// recurs, Schritt that step plus the cycle's length). The run's steps must have been
    /// those of this table. A run too long to replay cheaply keeps the pair found.
    void ErsteWiederholung(const TTafel& tafel);

private:
    // The farthest cell on one side at one step, with the cells next to it that a later
    // check may need (nearest to the head first).
    struct TRand {
        std::int64_t schritte = 0;
        std::int32_t position = 0;
        std::int32_t weitester = 0; // the least (right) or greatest (left) position since
        std::string zellen;         // head cell first, then away from the side
        bool ganz = false;          // zellen holds every stored cell up to the far end
    };
    // The last few farthest cells reached in one state (newest last): a cycle may reach new
    // cells in the same state at several points of its period.
    struct TRaender {
        std::vector<TRand> liste;
        std::size_t bedarf = 0; // cells to keep at the next record in this state
    };

    template <class Band>
    bool GenauerAuf(std::int32_t zustand, const Band& band, std::int64_t schritte, int richtung);
    template <class Band>
    bool Rand(bool rechts, std::int32_t zustand, const Band& band, std::int64_t schritte);
    template <class Band>
    void Kopieren(std::int32_t zustand, const Band& band, std::int64_t schritte);

    TSchnell s_;
    TLaufende ergebnis_;
    bool fertig_ = false;
    // The machine last seen: state, step count, position and tape.
    std::int32_t zustand_ = 0;
    std::int32_t schritte_ = 0;
    std::int32_t position_ = 0;
    const void* band_ = nullptr;
    const void* tafel_ = nullptr;
    std::uint64_t bandStand_ = 0;
    std::uint64_t tafelStand_ = 0;
    // Brent: the copy taken at step count kopieSchritte_, replaced after potenz_ steps.
    std::int64_t potenz_ = 1;
    std::int64_t kopieSchritte_ = 0;
    TBand kopie_;
    // The machine at Beginnen, for ErsteWiederholung: its tape is Brent's first copy until
    // the second is taken.
    TBand anfang_;
    std::int32_t anfangZustand_ = 0;
    bool anfangGesichert_ = false;
    // The last farthest cell per state, on each side.
    std::unordered_map<std::int32_t, TRaender> rechts_;
    std::unordered_map<std::int32_t, TRaender> links_;
    // What the checks of farthest cells may still spend, in cells read or copied: it grows
    // by one cell per step, so that they cost a run at most about that much.
    std::int64_t guthaben_ = 0;
    std::int64_t guthabenBis_ = 0;
};
