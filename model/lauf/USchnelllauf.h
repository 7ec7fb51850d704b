#pragma once
// The full-speed run: the machine runs as Lauf runs it, but without firing OnSchritt, in
// pieces of bounded length, so that the window can show it and process events in between.

#include "model/lauf/UEndlos.h"
#include "model/maschine/UGrund.h"

#include <chrono>
#include <cstdint>
#include <memory>

class TBandverlauf;
class TMaschine;
class TTafel;
class TVerlauf;

/// The copies of a table the run looks its instructions up in (ULaufTafeln).
class TLaufTafeln;

/// One full-speed run of a machine. Beginnen starts it; Weiter runs the next piece and says
/// why the run ended, or TEnde::Keins when the piece ran out and the run goes on. Between
/// two pieces anything may change the machine (an editor, the Stopp button): each piece
/// looks the instruction up afresh, as Lauf does after its handler.
///
/// The run ends as Lauf's does, and leaves the machine exactly as Lauf would (fields, flags,
/// tape, last instruction): after an S instruction (StoppBefehl), before an instruction with
/// a breakpoint other than the first of the run (Haltepunkt, Unterbrochen set), when
/// Unterbrochen was set from outside between two pieces (Unterbrochen), when no instruction
/// matches (KeinBefehl). A failure passes out as an exception (EIntOverflow, EOutOfMemory),
/// with the machine as the failing step left it. Beyond Lauf it ends, with Unterbrochen set
/// as a Stopp would leave it, when the step limit is reached (Grenze) and, with detection on,
/// when the machine can never halt (Endlosschleife, EndlosRechts, EndlosLinks; see TEndlos).
/// OnSchritt is not fired; a history, when given, records every step.
class TSchnelllauf {
public:
    /// The machine must outlive the run; the history may be nullptr (no recording).
    explicit TSchnelllauf(TMaschine& maschine, TVerlauf* verlauf = nullptr);

    /// At most this many steps in the run (Grenze when reached); 0 or less: no limit.
    std::int64_t Schrittgrenze = 0;
    /// Whether the run looks for the two kinds of endless runs.
    bool EndlosErkennen = true;
    /// The picture of the run, when one is shown (nullptr: none): while it follows the
    /// history, the fast loop takes its due rows as it goes. May change between pieces.
    TBandverlauf* Bandverlauf = nullptr;

    /// Copies of the machine's table made beforehand (LaufTafelnBauen). A run makes its own
    /// copies only when it has none for the table as it stands: at its first piece, and again
    /// after the table has changed or the machine holds another one.
    void TafelnVorgeben(std::shared_ptr<const TLaufTafeln> tafeln) { tafeln_ = std::move(tafeln); }

    /// Starts a run at the machine as it is: clears Unterbrochen, as Lauf does.
    void Beginnen();
    /// Runs the next piece: at most `schritte` steps, and no longer than about `zeit`.
    /// Returns the end of the run, or Art Keins when the piece ran out.
    TLaufende Weiter(std::int64_t schritte, std::chrono::nanoseconds zeit);
    /// Runs to the end in one piece (for callers without a window).
    TLaufende BisZumEnde();
    /// The steps executed since Beginnen.
    std::int64_t Ausgefuehrt() const { return ausgefuehrt_; }

private:
    TMaschine& maschine_;
    TVerlauf* verlauf_;
    TEndlos endlos_;
    std::shared_ptr<const TLaufTafeln> tafeln_;
    std::int64_t ausgefuehrt_ = 0;
    bool erster_ = true;
    bool beendet_ = false;
    bool endlosGefunden_ = false;
    TLaufende ende_;

    TLaufende Ende(TLaufende ende);
};
