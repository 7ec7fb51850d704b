#pragma once
// Grading a whole class: every case of a test file on many machine files, on all cores, and
// the reports of the grader for the terminal, as CSV for scripts and as JUnit XML for a CI
// system (the spreadsheet table and the page to print: UTabelle, UBerichtHtml). Reports are
// UTF-8 for a person to read: the 8-bit symbols of tapes are taken as Latin-1, file names as
// the system gives them, control characters as visible stand-ins (see Lesbar, NameLesbar).

#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UFalllauf.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// One machine file with the outcome of every case.
struct TMaschinenErgebnis {
    /// The path as given.
    std::string Datei;
    /// The name to show (UTF-8 for a person to read): the file name without its folder, or
    /// the whole path where two files of the class share that name.
    std::string Name;
    /// Why the file holds no machine, in German (see TMaschinenLesung); every case then failed.
    std::string Fehler;
    std::vector<TFallErgebnis> Faelle;
    std::int32_t Bestanden() const;
    bool AlleBestanden() const { return Bestanden() == static_cast<std::int32_t>(Faelle.size()); }
    bool HatMaschine() const { return Fehler.empty(); }
};

/// Reads one submitted file: the machine, or why there is none.
using TAbgabeLader = std::function<TMaschinenLesung(const std::string& pfad)>;

/// Reads each file with the loader and runs every case of the test file on it, spread over
/// `threads` threads (0: one per core). The results are in the order of the files; a file
/// without a machine fails every case and never stops the others. The loader is called from
/// several threads at once.
std::vector<TMaschinenErgebnis> KlassePruefen(const TAufgabe& aufgabe,
                                              const std::vector<std::string>& dateien,
                                              const TAbgabeLader& lader, unsigned threads = 0);
/// The same with the machine files read as .tm files (MaschineLesen).
std::vector<TMaschinenErgebnis> KlassePruefen(const TAufgabe& aufgabe,
                                              const std::vector<std::string>& dateien,
                                              unsigned threads = 0);

/// Whole-class figures: machines, machines with every case passed, cases, cases passed.
struct TSumme {
    std::int32_t Maschinen = 0, AlleBestanden = 0, Faelle = 0, Bestanden = 0;
};
TSumme Summe(const std::vector<TMaschinenErgebnis>& alle);

/// The texts of one case of one machine for a person to read, UTF-8: the case as
/// "Fall 3 "abba"", the expectation, the result ("ja (Z6), 12 Schritte"; "nicht geprueft"
/// for a file without machine) and the reason it failed (empty when passed).
std::string FallName(const TFall& fall);
std::string ErwartungLesbar(const TFall& fall);
std::string ErgebnisLesbar(const TMaschinenErgebnis& m, std::size_t fall);
std::string GrundLesbar(const TMaschinenErgebnis& m, std::size_t fall);

/// The terminal report of one machine: its name, one line per case ("erwartet ...;
/// Ergebnis ...", the reason below a failed one) or the reason the file holds no machine,
/// and the summary line.
std::string MaschinenBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& ergebnis);
/// The closing table of all machines: name, passed, of how many, "alle bestanden" (ja or
/// nein) and why a file holds no machine; then the totals.
std::string Uebersicht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
/// CSV (";" between fields, text fields in quotes, a header line, CR LF): one row per
/// machine and case, after each machine's cases a row "gesamt" with its totals.
std::string CsvBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
/// JUnit XML: a testsuite per machine, a testcase per case, <failure> for a failed case,
/// <error> for a file without machine.
std::string JunitBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
