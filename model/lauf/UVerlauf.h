#pragma once
// The history of steps: unlimited steps back to where the history begins. The last steps
// are undone from a record of what each step read and how it moved; deeper ones are replayed
// from checkpoints of the whole machine.

#include "model/maschine/UBand.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMaschine;
class TTafel;

/// What undoes one step: the state before it, the symbol it read (the cell's content before
/// it wrote), how the head moved and whether the step made the stored stretch longer.
struct TRueckschritt {
    std::int32_t Zustand;
    char Zeichen;
    std::int8_t Richtung; // -1, 0, 1
    bool Gewachsen;
};

/// The steps executed since the last change that was no step. The last steps (up to the
/// record's size, at least a million) go back from a record of each step, in time that grows
/// with the steps undone and not with the tape. For the steps before them the history keeps
/// the machine as it was at its beginning and at checkpoints spread over the run (their
/// spacing grows with the tape and doubles whenever they would take more memory than the
/// limit), and a step back that deep replays the steps from the nearest checkpoint with the
/// current table, in pieces that report their progress and can be cancelled.
///
/// The history checks by itself that the machine is still the one it recorded: before every
/// recorded step and every step back it compares state, step count, head position and symbol,
/// the tape's and the table's objects and their change counts (TBand::Stand, TTafel::Stand),
/// and a replay carried on past its target must arrive exactly at the next checkpoint (or at
/// the machine now). Where anything differs it refuses to go back and starts afresh at the
/// machine as it is, rather than produce a wrong machine.
class TVerlauf {
public:
    /// Memory the checkpoints may take together (the beginning is always kept).
    static constexpr std::size_t kStandardGrenze = std::size_t{24} << 20;
    /// Steps kept in the record: 2^20, 8 MiB.
    static constexpr std::size_t kStandardRueckschritte = std::size_t{1} << 20;

    /// Checkpoints come at least `kleinsterAbstand` steps apart (more on a long tape); the
    /// record keeps the last `rueckschritte` steps (rounded up to a power of two).
    explicit TVerlauf(std::size_t speicherGrenze = kStandardGrenze,
                      std::int64_t kleinsterAbstand = 4096,
                      std::size_t rueckschritte = kStandardRueckschritte);

    /// Starts an empty history at the machine as it is now; call it after every change that
    /// was no step (an editor's takeover, a typed state or position, Laden, Neu, Band
    /// zurueck). Clears the machine's LetzterGueltig, since its last instruction is no longer
    /// the one that led to this machine.
    void Beginnen(TMaschine& maschine);

    /// Records the step the machine has just executed (call it from the handler of
    /// OnSchritt, after a single Schritt and after each step of Lauf). A machine that does
    /// not follow from the recorded one by one step starts a new history instead.
    void Schritt(const TMaschine& maschine);

    /// The machine where the history begins (its start: after the last change that was no
    /// step): tape, state and step count. Only after Beginnen.
    const TBand& AnfangBand() const { return punkte_.front().band; }
    std::int32_t AnfangZustand() const { return punkte_.front().zustand; }
    std::int32_t AnfangSchritte() const { return punkte_.front().schritte; }

    /// The number of steps that can be undone (0 for an empty history).
    std::int64_t Anzahl() const { return spitze_.n; }

    /// True when a step back is possible: there are recorded steps and the machine still
    /// matches what the history recorded (the cheap checks only).
    bool KannZurueck(const TMaschine& maschine) const;

    /// True when undoing the last `anzahl` steps needs no replay (they are in the record).
    bool OhneWiederholung(std::int64_t anzahl = 1) const;

    /// Reports a replay's progress: steps replayed and steps to replay in all. Returning
    /// false cancels the step back.
    using TFortschritt = std::function<bool(std::int64_t getan, std::int64_t gesamt)>;

    /// Undoes the last `anzahl` steps (at most Anzahl()): state, tape, position and step
    /// count become exactly those before them, Gestoppt is cleared and the last instruction
    /// is that of the step before (none at the beginning, as when the history began).
    /// Returns false and leaves the machine untouched when nothing can be undone or the
    /// machine is not the one the history recorded (the history then starts afresh at it),
    /// or when `fortschritt` cancelled a replay (the history stays as it was). `fortschritt`
    /// is called about every million replayed steps; it may process events that change the
    /// machine or the history, and the step back is then refused. Throws what a replayed
    /// step throws (EIntOverflow from the table), changing nothing.
    bool Zurueck(TMaschine& maschine, std::int64_t anzahl = 1,
                 const TFortschritt& fortschritt = {});

    /// The bytes the history holds (its checkpoints, its record and bookkeeping).
    std::size_t Speicher() const;

    /// For the fast run, which records its steps itself: the record's ring, its mask (its
    /// size minus 1) and the index of the next step's entry. The ring holds room for any
    /// number of steps; entry i holds step i + 1 of the history, modulo its size.
    struct TSchreiber {
        TRueckschritt* ring;
        std::uint64_t maske;
        std::uint64_t index;
    };
    TSchreiber Schreiber();
    /// For the fast run: after `anzahl` more steps of it, whose records it wrote through
    /// Schreiber, at the machine as they left it; takes a checkpoint when one is due.
    void Vorruecken(const TMaschine& maschine, std::int64_t anzahl) {
        spitze_.n += anzahl;
        ++eigenerStand_;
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
    /// the recorded end of the history; starts afresh when the tape was changed in a way
    /// that is no step (a move that failed at the end of the position range).
    void SpitzeSetzen(const TMaschine& maschine);

    /// After a step that failed (Schritt, Lauf): when the failure changed the tape in a way
    /// that is no step (a move that failed at the end of the position range after the cells
    /// moved), the history starts afresh at the machine, as after the full-speed run's
    /// failure (SpitzeSetzen), so every way of running leaves the same history behind.
    void NachFehler(const TMaschine& maschine);

    /// Counts the beginnings of the history (Beginnen, and every start afresh): a reader of
    /// the history sees by it that the steps it knew are gone.
    std::uint64_t Beginn() const { return beginn_; }
    /// Sets `ziel` to the machine as it was `n` steps after the history began (0 to
    /// Anzahl()), replayed with the table of `maschine` from the nearest checkpoint; `ziel`
    /// gets its own tape and shares the table. False, with `ziel` undefined, when the table
    /// is not the one recorded or the replay fails. Throws what a replayed step throws.
    bool MaschineBei(const TMaschine& maschine, std::int64_t n, TMaschine& ziel) const;
    /// Sets `ziel` to the machine at the nearest checkpoint at or before step n (0 to Anzahl())
    /// and `bei` to its step, without replaying: where a replay to n in pieces begins. False
    /// when the table is not the one recorded.
    bool PunktVor(const TMaschine& maschine, std::int64_t n, TMaschine& ziel,
                  std::int64_t& bei) const;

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
        std::uint64_t bandStand = 0;
        std::uint64_t tafelStand = 0;
    };

    bool PasstZu(const TMaschine& maschine) const;
    // The machine at a checkpoint, with its own tape and the table of `maschine`: the one
    // copy of a recorded machine, for the replays of a step back and of MaschineBei.
    static void AusPunkt(const TPunkt& punkt, const TMaschine& maschine, TMaschine& ziel);
    void Neu(const TMaschine& maschine);
    void Checkpunkt(const TMaschine& maschine);
    void Ausduennen();
    void SpitzeVon(const TMaschine& maschine);
    static std::size_t Groesse(const TPunkt& p);
    std::int64_t Abstand(const TBand& band) const;
    // The first step whose record is kept: records exist for the steps after it.
    std::int64_t RecordAb() const;
    void RingAnlegen();
    void Abschneiden(const TMaschine& m, std::int64_t ziel);
    bool Wiederholen(TMaschine& m, std::int64_t ziel, const TFortschritt& fortschritt,
                     bool& abgebrochen);

    std::size_t grenze_;
    std::int64_t kleinsterAbstand_;
    std::vector<TPunkt> punkte_; // ascending n; the first is the beginning
    std::size_t punkteBytes_ = 0;
    std::int64_t abstand_ = 0;
    std::int64_t naechsterPunkt_ = 0;
    TSpitze spitze_;
    const void* band_ = nullptr;
    const void* tafel_ = nullptr;
    // The record of the last steps: a ring of ringGroesse_ entries, made at the first step.
    std::unique_ptr<TRueckschritt[]> ring_;
    std::size_t ringGroesse_;
    std::int64_t recordAb_ = 0; // no records for the steps up to this one
    // Grows with every change of the history, so that a step back that processed events
    // sees whether a nested call changed it.
    std::uint64_t eigenerStand_ = 0;
    std::uint64_t beginn_ = 0;
};
