#pragma once
// The history of steps: unlimited steps back to where the history begins, kept as
// checkpoints of the whole machine from which the steps in between are replayed.

#include "model/maschine/UBand.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TMaschine;
class TTafel;

/// The steps executed since the last change that was no step. A copy of every step would not
/// fit: the history keeps the machine as it was at its beginning and at checkpoints spread
/// over the run (their spacing grows with the tape and doubles whenever they would take more
/// memory than the limit), and a step back replays the steps from the nearest checkpoint
/// with the current table.
///
/// The history checks by itself that the machine is still the one it recorded: before every
/// recorded step and every step back it compares state, step count, head position and symbol,
/// the tape's length and objects and a fingerprint of the table, and a step back also checks
/// that the replay, carried on past its target, arrives exactly at the next checkpoint (or
/// at the machine now). Where anything differs it refuses to go back and starts afresh at
/// the machine as it is, rather than produce a wrong machine.
class TVerlauf {
public:
    /// Memory the checkpoints may take together (the beginning is always kept).
    static constexpr std::size_t kStandardGrenze = std::size_t{24} << 20;

    /// Checkpoints come at least `kleinsterAbstand` steps apart (more on a long tape).
    explicit TVerlauf(std::size_t speicherGrenze = kStandardGrenze,
                      std::int64_t kleinsterAbstand = 4096);

    /// Starts an empty history at the machine as it is now; call it after every change that
    /// was no step (an editor's takeover, a typed state or position, Laden, Neu, Band
    /// zurueck). Clears the machine's LetzterGueltig, since its last instruction is no longer
    /// the one that led to this machine.
    void Beginnen(TMaschine& maschine);

    /// Records the step the machine has just executed (call it from the handler of
    /// OnSchritt, after a single Schritt and after each step of Lauf). A machine that does
    /// not follow from the recorded one by one step starts a new history instead.
    void Schritt(const TMaschine& maschine);

    /// The number of steps that can be undone (0 for an empty history).
    std::int64_t Anzahl() const { return spitze_.n; }

    /// True when a step back is possible: there are recorded steps and the machine still
    /// matches what the history recorded (the cheap checks only).
    bool KannZurueck(const TMaschine& maschine) const;

    /// Undoes the last `anzahl` steps (at most Anzahl()): state, tape, position and step
    /// count become exactly those before them, Gestoppt is cleared and the last instruction
    /// is that of the step before (none at the beginning, as when the history began).
    /// Returns false and leaves the machine untouched when nothing can be undone or the
    /// machine is not the one the history recorded; the history then starts afresh at it.
    /// Throws what a replayed step throws (EIntOverflow from the table), changing nothing.
    bool Zurueck(TMaschine& maschine, std::int64_t anzahl = 1);

    /// The bytes the history holds (its checkpoints and bookkeeping).
    std::size_t Speicher() const;

    /// For the fast run, which records itself: after `anzahl` more steps of it, at the
    /// machine as they left it; takes a checkpoint when one is due.
    void Vorruecken(const TMaschine& maschine, std::int64_t anzahl) {
        spitze_.n += anzahl;
        if (spitze_.n >= naechsterPunkt_)
            Checkpunkt(maschine);
    }
    /// For the fast run: the steps until the next checkpoint is due (at least 1).
    std::int64_t SchritteBisPunkt() const {
        return naechsterPunkt_ > spitze_.n ? naechsterPunkt_ - spitze_.n : 1;
    }
    /// For the fast run, before its steps: starts afresh at the machine when it is not the
    /// recorded end of the history (or the table has changed).
    void Anschliessen(const TMaschine& maschine);
    /// For the fast run, after a series of its steps (Vorruecken): takes the machine as
    /// the recorded end of the history.
    void SpitzeSetzen(const TMaschine& maschine) { SpitzeVon(maschine); }

    /// Counts the beginnings of the history (Beginnen, and every start afresh): a reader of
    /// the history sees by it that the steps it knew are gone.
    std::uint64_t Beginn() const { return beginn_; }
    /// Sets `ziel` to the machine as it was `n` steps after the history began (0 to
    /// Anzahl()), replayed with the table of `maschine` from the nearest checkpoint; `ziel`
    /// gets its own tape and shares the table. False, with `ziel` undefined, when the table
    /// is not the one recorded or the replay fails. Throws what a replayed step throws.
    bool MaschineBei(const TMaschine& maschine, std::int64_t n, TMaschine& ziel) const;

private:
    // The machine at one step of the history.
    struct TPunkt {
        std::int64_t n = 0; // steps since the history began
        TBand band;
        std::int32_t zustand = 0;
        std::int32_t schritte = 0;
        std::int32_t letzterZustand = 0;
        char letztesZeichen = 0;
        bool letzterGueltig = false;
    };
    // What the history expects the machine to be at its end.
    struct TSpitze {
        std::int64_t n = 0;
        std::int32_t zustand = 0;
        std::int32_t schritte = 0;
        std::int32_t position = 0;
        char zeichen = 0;
        std::size_t lLaenge = 0;
        std::size_t rLaenge = 0;
    };

    bool PasstZu(const TMaschine& maschine) const;
    void Neu(const TMaschine& maschine);
    void Checkpunkt(const TMaschine& maschine);
    void Ausduennen();
    void SpitzeVon(const TMaschine& maschine);
    static std::uint64_t Fingerabdruck(const TTafel& tafel);
    static std::size_t Groesse(const TPunkt& p);
    std::int64_t Abstand(const TBand& band) const;

    std::size_t grenze_;
    std::int64_t kleinsterAbstand_;
    std::vector<TPunkt> punkte_; // ascending n; the first is the beginning
    std::size_t punkteBytes_ = 0;
    std::int64_t abstand_ = 0;
    std::int64_t naechsterPunkt_ = 0;
    TSpitze spitze_;
    const void* band_ = nullptr;
    const void* tafel_ = nullptr;
    std::uint64_t tafelAbdruck_ = 0;
    std::uint64_t beginn_ = 0;
};
