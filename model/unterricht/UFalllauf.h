#pragma once
// Running the cases of a test file on a machine, and judging the results. The machine a
// case starts from is never touched: its table is copied once (without breakpoints) and the
// copy is shared read-only by all its cases; each case runs on a tape of its own holding the
// case's input, the head at position 0, the case's start state and no steps counted yet.
// Breakpoints do not stop a case. A case runs at full speed with the detection of runs that can
// never end: such a run ends at once as "haelt nicht" with its reason, long before the step limit.

#include "model/lauf/USchnelllauf.h"
#include "model/maschine/UGrund.h"
#include "model/maschine/UMaschine.h"
#include "model/unterricht/UAufgabe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// The outcome of one case.
enum class TFallAusgang {
    Bestanden,       ///< as expected
    FalschesBand,    ///< halted in the right state with another tape
    FalscherZustand, ///< halted in another state (ja/nein, or the state named)
    HaeltNicht,      ///< no halt: the step limit or a run that can never end
    HaeltUnerwartet, ///< halted where the case expects no halt
    Fehler,          ///< the run failed (integer overflow, out of memory, unreadable machine)
    Abgebrochen      ///< stopped from outside before it was decided
};

/// The outcome's word for tables: "bestanden", "falsches Band", "falscher Zustand",
/// "haelt nicht", "haelt", "Fehler", "abgebrochen".
std::string AusgangText(TFallAusgang ausgang);

/// "7 von 9 bestanden".
std::string Zusammenfassung(std::int32_t bestanden, std::int32_t von);

/// "1 Schritt", "7 Schritte"; dativ: ("1 Schritt", "7 Schritten").
std::string SchritteText(std::int32_t n, bool dativ = false);

/// What one case did.
struct TFallErgebnis {
    TFallAusgang Ausgang = TFallAusgang::Abgebrochen;
    TLaufende Ende;            ///< why the run ended
    std::int32_t Schritte = 0; ///< the steps executed
    std::int32_t Zustand = 0;  ///< the state at the end
    std::string Band;          ///< the tape at the end in the notation, blanks at both ends cut
    std::string Ergebnis;      ///< the result for tables: "ja (Z6)", "Z3, Band 1100", ...
    std::string Meldung;       ///< what was wrong, in German; empty when passed
    bool Bestanden() const { return Ausgang == TFallAusgang::Bestanden; }
};

/// The tape as a line of the notation: the cells from the first to the last non-blank one,
/// widened with blanks to reach the head, "^" before the head cell. "^ " for a blank tape.
std::string BandNotation(const TBand& band);

/// Whether the tape is the one expected in the notation: blanks at both ends do not count;
/// the head position counts only when the expected text marks it with "^".
bool BandPasst(const TBand& band, const std::string& erwartet);

/// Copies state, step count, delay, tape and table of a machine into another one (whose
/// OnSchritt is left alone).
void MaschineKopieren(const TMaschine& von, TMaschine& nach);

/// What the cases of one machine share: a copy of its table without breakpoints, made once
/// and never changed afterwards, with the full-speed run's copies of it. Cases on several
/// threads may share one. Throws std::bad_alloc when the copy does not fit in memory.
class TFallVorlage {
public:
    explicit TFallVorlage(const TMaschine& maschine);
    /// Takes the machine's table over instead of copying it when it has no breakpoints.
    explicit TFallVorlage(std::unique_ptr<TMaschine> maschine);
    const std::shared_ptr<TTafel>& Tafel() const { return tafel_; }
    const std::shared_ptr<const TLaufTafeln>& Tafeln() const { return tafeln_; }

private:
    std::shared_ptr<TTafel> tafel_;
    std::shared_ptr<const TLaufTafeln> tafeln_;
};

/// One case, run in portions, so that a window can keep responding between them and a
/// grader can stop at the step limit.
class TFallLauf {
public:
    /// Copies the machine's table at once; the template may change or go afterwards.
    TFallLauf(const TMaschine& vorlage, const TAufgabe& aufgabe, const TFall& fall);
    /// Runs on the shared table of the template (no copy of the table).
    TFallLauf(std::shared_ptr<const TFallVorlage> vorlage, const TAufgabe& aufgabe,
              const TFall& fall);
    /// Runs at most n further steps (fewer when the case is decided). True once it is.
    bool Weiter(std::int64_t n);
    bool Fertig() const { return fertig_; }
    /// Ends an undecided case as "abgebrochen".
    void Abbrechen();
    /// The steps executed so far.
    std::int32_t Schritte() const { return maschine_.Schritte; }
    /// The outcome; complete once Fertig.
    const TFallErgebnis& Ergebnis() const { return ergebnis_; }

private:
    void Beenden(const TLaufende& ende);

    std::shared_ptr<const TFallVorlage> vorlage_;
    const TAufgabe& aufgabe_;
    const TFall& fall_;
    TMaschine maschine_;
    TSchnelllauf lauf_{maschine_};
    TFallErgebnis ergebnis_;
    bool fertig_ = false;
};

/// Runs one case to its end.
TFallErgebnis FallPruefen(const TMaschine& maschine, const TAufgabe& aufgabe, const TFall& fall);
/// The same on a template shared with other cases. Never throws: running out of memory is
/// the case's "Fehler: nicht genug Speicher".
TFallErgebnis FallPruefen(const std::shared_ptr<const TFallVorlage>& vorlage,
                          const TAufgabe& aufgabe, const TFall& fall);

/// The outcome of every case of a machine file whose machine could not be read: each case
/// fails as "Fehler", its result "nicht geprueft", its message the reason given.
TFallErgebnis DateiFehlerErgebnis(const std::string& meldung);
