#pragma once
// The Turing machine: tape, table, state, step count and delay.

#include "model/maschine/UBand.h"
#include "model/maschine/UTafel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

/// An event that names its handler; an empty one is skipped. The argument is the sender.
using TNotifyEvent = std::function<void(void* Sender)>;

/// The machine. Steps and runs look up their instruction afresh after every step, and read
/// nothing of an executed instruction after OnSchritt has fired, because the handler may
/// change anything (the table, the tape, Create, Laden, nested steps and runs).
class TMaschine {
public:
    TMaschine() { Create(); }

    /// Fired after every executed step, with the machine as sender.
    TNotifyEvent OnSchritt;
    /// Owned by the machine; shared so that an editor window can keep a table or tape that
    /// Create has replaced alive until it binds again.
    std::shared_ptr<TTafel> Tafel;
    std::shared_ptr<TBand> Band;
    std::int32_t Zustand = 0;
    std::int32_t Schritte = 0;
    /// Delay between the steps of a run, in tenths of a second (read by OnSchritt's handler).
    std::int32_t Warten = 10;
    /// Set by an executed S instruction; Schritt and Lauf do nothing while it is set.
    bool Gestoppt = false;
    /// The run is to end after the step under way; cleared at the start of every Lauf.
    bool Unterbrochen = false;
    /// State and symbol read of the instruction that executed last; LetzterGueltig is false
    /// on a new machine, after Create and after a change that was no step.
    std::int32_t LetzterZustand = 0;
    char LetztesZeichen = 0;
    bool LetzterGueltig = false;

    /// (Re-)initialises: a new empty table, a new blank tape, state 0, 0 steps, delay 10,
    /// both flags cleared, no last instruction. OnSchritt keeps its value.
    void Create();
    /// The instruction for the current state and the symbol under the head, read-only (it
    /// stays the table's), or nullptr. Throws EIntOverflow as TTafel::Suchen does.
    const TBefehl* AktuellerBefehl() const { return Tafel->Suchen(Zustand, Band->Zeichen()); }
    /// Executes the current instruction, unless there is none or the machine is halted.
    /// A step that cannot be made changes nothing and fires no event: EIntOverflow when the
    /// step count would pass 2147483647, EOutOfMemory when the tape cannot grow (see TBand).
    /// Passes on whatever OnSchritt throws.
    void Schritt();
    /// Executes steps until an S instruction has halted the machine, the next instruction
    /// carries a breakpoint, Unterbrochen was set, or no instruction matches. A step that
    /// cannot be made ends the run with its error, as Schritt does, the steps before it done.
    /// Without a handler of OnSchritt nothing can change the machine between two steps, and
    /// the run goes through a fast loop over a copy of the table with the same behaviour.
    void Lauf();

    /// Throws ENichtSpeicherbar when the machine holds what a machine file cannot carry, so
    /// that its file would not read back: a line feed or carriage return in a tape word, or
    /// code 26 anywhere on the tape or in the table. The message names the leftmost such cell
    /// with its position, else the first such instruction by its number (from 1) and notation.
    void SpeicherbarPruefen() const;
    /// Writes the whole machine to a machine file; refuses with ENichtSpeicherbar before the
    /// first line when the machine cannot be stored (SpeicherbarPruefen).
    void Speichern(TSchreibDatei& datei) const;
    /// Reads a whole machine into the same tape and table objects. The machine changes only
    /// when everything was read: on EInOutError, or EOutOfMemory for a tape longer than
    /// TBand::MaxZellen, it keeps state, step count, delay, tape and table exactly.
    /// Gestoppt, Unterbrochen and OnSchritt are never touched.
    void Laden(TLeseDatei& datei);
    /// Takes over another machine in one operation: state, step count, delay, the tape into
    /// this machine's tape object and the table into its table object (`andere` keeps the
    /// former table). The flags, OnSchritt and the last instruction stay.
    void Uebernehmen(TMaschine& andere);
    /// Opens, reads and closes the named file; throws EInOutError with the file error table's
    /// messages (or EOutOfMemory as Laden does), and changes nothing then.
    void LadenAusDatei(const std::string& name);
    /// Writes the named file so that a failure never destroys the file that was there: a
    /// regular file is written as a temporary file in the same folder and renamed over the
    /// target at the end. A symbolic link is followed, also to a target that does not exist
    /// yet (it is created), and stays a link. Throws ENichtSpeicherbar before anything is
    /// opened when the machine cannot be stored, and EInOutError with the file error table's
    /// messages.
    void SpeichernInDatei(const std::string& name) const;

private:
    void Ausfuehren(const TBefehl& befehl);
    void Schreiben(TSchreibDatei& datei) const; // Speichern without the check
    // Lauf when no handler is assigned; false when the table cannot be copied for it.
    bool LaufOhneHandler();
};
