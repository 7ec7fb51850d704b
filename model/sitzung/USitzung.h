#pragma once
// The session: the one machine a front end works on, with everything the program keeps
// beside it (the history of steps, the endless-run detection, the saved tape, the modified
// mark, the file's name, a foreign file's state names), and every operation the windows and
// the page offer on it. The desktop's main window and the page's binding are thin callers of
// this class; neither keeps a copy of what it does.
//
// Changes by hand all go one way: Aendern applies a described change (TVonHand says what it
// does to the history, the modified mark and the saved tape), then tells the observers. A
// list of changes to undo hooks in there.

#include "model/eingabe/ULesung.h"
#include "model/lauf/UBandSicherung.h"
#include "model/lauf/UEndlos.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UGrund.h"
#include "model/maschine/UMaschine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBandverlauf;
struct TBandLesung;
struct TImport; // model/formate/UFormat.h: what a foreign file brought besides the machine

/// The limits of the main window's status fields: a typed state needs a table key, a delay a
/// pause that fits in 32 bits of milliseconds. Beyond them a field says "Eingabefehler".
inline constexpr std::int32_t kZustandGrenze = 2147483;
inline constexpr std::int32_t kWartenGrenze = 21474836;

/// What a status field reads: leading spaces, then a number as ZahlAusEingabe reads it,
/// within -grenze to grenze (no limit for grenze 0). With zustand, a state written as in
/// the notation ("Z3", "z3": the letter, then decimal digits) is read too. nullopt for a
/// text that is none of these ("Eingabefehler").
std::optional<std::int32_t> FeldLesen(std::string_view text, std::int32_t grenze = 0,
                                      bool zustand = false);

/// What a change by hand does besides itself.
struct TVonHand {
    /// The history and the endless-run detection start afresh at the machine afterwards
    /// (the machine's start moves there): every change of state, position, tape or table.
    bool Neubeginn = true;
    /// The machine now holds a change that Speichern would keep: the modified mark is set.
    bool Markieren = true;
    /// The tape afterwards is kept for "Band zurueck" (a tape taken over as input).
    bool Sichern = false;
};

/// A typed instruction taken over (strictly: only what the reader made without doubt).
struct TBefehlUebernahme {
    TLesung Lesung;
    bool Eingefuegt = false;
    /// The instruction's index in the table afterwards (-1 when not taken over).
    std::int32_t Index = -1;
    /// The notation of the instruction it replaced (empty for none).
    std::string Ersetzt;
};

/// How a step back ended.
enum class TZurueck {
    Zurueck,     ///< the steps were undone
    Keiner,      ///< nothing to undo (or the machine no longer matches the history)
    Abgebrochen, ///< the progress callback cancelled a replay; the machine is as it was
};

class TSitzung {
public:
    /// What changed, for the observers.
    enum class TArt {
        Schritt,      ///< steps were executed (one step, or a piece of a run)
        Zurueck,      ///< steps were taken back
        VonHand,      ///< a change by hand (Aendern)
        NeueMaschine, ///< Neu, Laden, Erzeugen: another machine (file, names, mark)
    };
    using TBeobachter = std::function<void(TArt)>;

    /// A new empty machine (as Neu leaves it).
    TSitzung();
    TSitzung(const TSitzung&) = delete;
    TSitzung& operator=(const TSitzung&) = delete;

    // ---- the machine and what is kept beside it -------------------------------------------

    TMaschine& Maschine() { return *m_; }
    const TMaschine& Maschine() const { return *m_; }
    /// The machine as the desktop's global Maschine holds it.
    const std::shared_ptr<TMaschine>& Geteilt() const { return m_; }
    /// Replaces the machine by a new object (a new empty machine; its OnSchritt is empty):
    /// an editor that still holds the former tape or table keeps it alive. Forgets the saved
    /// tape; the file, names and mark stay.
    void Erzeugen();

    /// The steps since the machine's start, for "Schritt zurueck" and the tape over time.
    const TVerlauf& Verlauf() const { return verlauf_; }
    /// The machine's start: its configuration after the last change that was no step, which
    /// the history reaches back to. Valid until the next change or step.
    struct TStart {
        const TBand& Band;
        std::int32_t Zustand;
        std::int32_t Schritte;
    };
    TStart Start() const {
        return {verlauf_.AnfangBand(), verlauf_.AnfangZustand(), verlauf_.AnfangSchritte()};
    }
    /// Counts the changes that were no step (each Aendern that starts afresh, Laden, Neu,
    /// Band zurueck, a step back): a reader sees by it that the machine changed.
    std::uint64_t Aenderungen() const { return aenderungen_; }

    bool BandGesichert() const { return sicherung_.Vorhanden(); }
    /// The modified mark: a change by hand since the last Laden, Speichern or Neu.
    bool Geaendert() const { return geaendert_; }
    /// The machine's file as the model names it; empty for a new machine.
    const std::string& Datei() const { return datei_; }
    /// The names of Z0, Z1, ... in the foreign file the machine was read from (else empty).
    const std::vector<std::string>& Zustandsnamen() const { return namen_; }
    /// The account of the foreign file the machine was read from (nullptr for a machine
    /// file or a new machine): its names and accepting states go into an export.
    const TImport* Import() const { return import_.get(); }

    // ---- observers ------------------------------------------------------------------------

    /// Registers an observer, told after every change; returns its key.
    int Beobachten(TBeobachter beobachter);
    void Abmelden(int schluessel);

    // ---- file -----------------------------------------------------------------------------

    /// An empty machine in the same tape and table objects; forgets file, names, saved tape.
    void Neu();
    /// Reads a machine file's content (name as the model names files, may be empty) into the
    /// same tape and table. All or nothing: on a failure the machine stays (the history
    /// starts afresh) and the failure passes on.
    void Laden(const std::string& name, std::string_view inhalt);
    /// The same from the named machine file.
    void LadenAusDatei(const std::string& pfad);
    /// Takes over a machine read elsewhere (a foreign format) in one operation: tape, state,
    /// steps, delay (the present delay when wartenBehalten) and table into the same objects
    /// (`gelesen` keeps the former table); the file name, the import and its state names
    /// become the session's, the tape is kept for "Band zurueck", the mark is cleared. Refuses,
    /// as Speichern would, a machine that a machine file cannot hold (ENichtSpeicherbar),
    /// changing nothing.
    void Uebernehmen(TMaschine& gelesen, const std::string& datei,
                     std::shared_ptr<const TImport> import, std::vector<std::string> namen,
                     bool wartenBehalten);
    /// Writes the machine file; the file becomes the machine's, the mark is cleared.
    void Speichern(const std::string& pfad);
    /// The machine file's content.
    std::string SpeichernText() const;
    /// The file becomes the machine's and the mark is cleared (after a save done elsewhere).
    void Gespeichert(const std::string& pfad);

    // ---- changes by hand ------------------------------------------------------------------

    /// The one way of a change by hand: applies `aenderung` to the machine, then does what
    /// `art` says and tells the observers (VonHand). A failure of `aenderung` passes on; the
    /// history starts afresh then too when art.Neubeginn. An empty `aenderung` reports a
    /// change already made (an editor bound to the machine's tape or table).
    void Aendern(const TVonHand& art, const std::function<void(TMaschine&)>& aenderung);
    /// The status fields: false, changing nothing, for a text the field does not read
    /// ("Eingabefehler"). An unchanged value changes nothing (the history stays).
    bool ZustandSetzen(std::string_view text);
    bool PositionSetzen(std::string_view text);
    /// The delay is part of the machine file: it sets the mark, not the history.
    bool WartenSetzen(std::string_view text);
    /// The tape editor's "Uebernehmen": the text read as the preview reads it, kept for
    /// "Band zurueck". Returns the reading.
    TBandLesung BandUebernehmen(std::string_view text);
    /// A test case put on the tape (the test window's double click): its input read as the
    /// tape editor reads it, its start state, step count 0, the halt cleared; kept for "Band
    /// zurueck".
    void FallAufsBand(std::string_view eingabe, std::int32_t start);
    /// The table editor's reading of a typed instruction (its preview), with the moves the
    /// tape knows; BefehlUebernehmen reads the same.
    TLesung BefehlLesen(std::string_view text) const;
    /// The table editor's "Uebernehmen": taken over only when Lesung.Uebernehmbar().
    /// Throws EIntOverflow for a number too large, and what TTafel::Einfuegen throws.
    TBefehlUebernahme BefehlUebernehmen(std::string_view text);
    /// Deletes the instruction at index; false (nothing changed) for an index outside.
    bool BefehlEntfernen(std::int32_t index);
    /// The step count set to 0 (the tape editor opened): no mark.
    void SchritteNullen();
    /// "Band sichern": keeps tape, position, state, step count.
    void BandSichern();
    /// "Band zurueck": ends a run in progress (as Stopp), puts the kept copy back; false
    /// when nothing is kept.
    bool BandZurueck();
    /// Clears the halt of an S instruction.
    void Ruecksetzen();

    // ---- runs -----------------------------------------------------------------------------

    /// One step, recorded in the history (by NachSchritt when the machine's OnSchritt calls
    /// it, else here).
    TLaufende Schritt();
    /// For the machine's OnSchritt during Schritt and Lauf: records the step and, in Lauf,
    /// watches for an endless run (which sets Unterbrochen); tells the observers.
    void NachSchritt();
    /// Lauf with the endless-run detection: an interrupted run that was found endless
    /// reports the finding. The machine's OnSchritt must call NachSchritt.
    TLaufende Lauf();
    /// The run is to end after the step under way (Stopp).
    void Stopp() { m_->Unterbrochen = true; }

    /// Starts a full-speed run at the machine as it is.
    void SchnelllaufBeginnen();
    /// Runs its next piece (at most `schritte` steps, about `zeit` long), starting the run
    /// afresh first when the machine was changed since the last piece (a Stopp given
    /// meanwhile still ends it). The tape over time, when given, takes its rows inside.
    /// Returns the end, Art Keins while it goes on. On the end or a failure the run is over.
    TLaufende SchnelllaufWeiter(std::int64_t schritte, std::chrono::nanoseconds zeit,
                                TBandverlauf* bandverlauf = nullptr);
    bool Schnelllaeuft() const { return schnell_ != nullptr; }
    /// The steps of the full-speed run so far (or of the last one), over its restarts.
    std::int64_t SchnelllaufSchritte() const;
    /// Ends the full-speed run without a further piece.
    void SchnelllaufBeenden() { schnell_.reset(); }

    bool KannZurueck() const { return verlauf_.KannZurueck(*m_); }
    /// Takes `anzahl` steps back (a run in progress ends after its step, as with Stopp);
    /// a deep one replays and reports through `fortschritt`, which may cancel it.
    TZurueck Zurueck(std::int64_t anzahl = 1, const TVerlauf::TFortschritt& fortschritt = {});

private:
    void Melden(TArt art);
    // After a change that was no step: the history and the detector start afresh.
    void Neubeginn();
    void NeueMaschine(const std::string& datei);

    std::shared_ptr<TMaschine> m_;
    TVerlauf verlauf_;
    TEndlos endlos_;
    TLaufende endlosEnde_;
    int laufTiefe_ = 0;
    std::uint64_t aenderungen_ = 0;
    std::uint64_t aufgezeichnet_ = 0;
    TBandSicherung sicherung_;
    bool geaendert_ = false;
    std::string datei_;
    std::vector<std::string> namen_;
    std::shared_ptr<const TImport> import_;
    std::unique_ptr<TSchnelllauf> schnell_;
    std::uint64_t schnellStand_ = 0;
    std::int64_t schnellFrueher_ = 0;
    std::vector<std::pair<int, TBeobachter>> beobachter_;
    int naechsterSchluessel_ = 1;
};
