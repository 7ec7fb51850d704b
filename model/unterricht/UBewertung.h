#pragma once
// Points, marks and the shortest counterexample of a machine's cases, and the statements of
// a test file's head that name them: "Punkte je Fall N", "Noten: 1 ab 90 %, ...", and the
// reference machine's "Muster:", "Woerter:" and "Laenge:" (whose cases UMuster makes).

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UFalllauf.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The statement of the head that this module reads, in its spelling ("Muster", "Woerter",
/// "Laenge", "Punkte je Fall", "Noten"), for the first word of a line; nullptr for another.
const char* BewertungsAngabe(std::string_view wort);

/// Reads the rest of such a line (after the word and its ":") into the task. Returns the
/// fault in German, empty when sound.
std::string BewertungsAngabeLesen(std::string_view name, std::string_view rest, TAufgabe& a);

/// The points of a case: a whole number from 0 to 1000.
std::optional<std::int32_t> PunkteAusText(std::string_view text);
inline constexpr const char* kPunkteFehler = "Punkte muessen eine ganze Zahl von 0 bis 1000 sein";

/// The points a machine reached, of how many, and the mark (empty without "Noten:").
struct TPunkte {
    std::int64_t Erreicht = 0;
    std::int64_t Moeglich = 0;
    std::string Note;
    /// The share in percent (100 when no points can be reached).
    double Prozent() const;
};
/// The points of the passed cases, the points of all cases, the mark from the share.
TPunkte PunkteZaehlen(const TAufgabe& aufgabe, const std::vector<TFallErgebnis>& ergebnisse);
/// "7 von 9 Punkten (78 %)", and ", Note 2" with marks.
std::string PunkteText(const TPunkte& punkte);

/// The length of a case's input in cells (the head mark "^" does not count).
std::size_t EingabeLaenge(const TFall& fall);

/// The failed cases, shortest input first, cases of equal length in their order.
std::vector<std::size_t> FehlschlaegeGeordnet(const TAufgabe& aufgabe,
                                              const std::vector<TFallErgebnis>& ergebnisse);

/// What was wrong with one case, for the learner: the input ("(leeres Wort)" for the empty
/// one), what it expects and what the machine did: "abba: erwartet ja, deine Maschine haelt
/// in Z7 (nein) nach 12 Schritten". Latin-1 as the texts of the files.
std::string GegenbeispielText(const TAufgabe& aufgabe, const TFall& fall,
                              const TFallErgebnis& ergebnis);
/// Why the run of the case stopped ("Kein Befehl fuer Z7 und _"), empty for a case not run.
std::string GegenbeispielGrund(const TFallErgebnis& ergebnis);

struct TMaschinenErgebnis;

/// Whether the reports show points and marks: a case carries other points than 1, or the
/// file gives marks.
bool MitPunkten(const TAufgabe& aufgabe);

/// The counterexample of a machine for the reports, UTF-8: the shortest failed case as
/// GegenbeispielText with the reason in brackets; empty when every case passed or the file
/// holds no machine.
std::string GegenbeispielLesbar(const TAufgabe& aufgabe, const TMaschinenErgebnis& m);

/// The terminal report of one machine compared with a reference on every word: its name,
/// "2040 von 2047 Woertern stimmen ueberein" and the counterexample (or why the file holds
/// no machine).
std::string VergleichsBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& m);
