#pragma once
// Grading a whole class: every case of a test file on many machine files, on all cores, and
// the reports of the grader (text for the terminal, CSV for a spreadsheet, JUnit XML for a
// CI system). Reports are UTF-8; the 8-bit symbols of tapes are taken as Latin-1, and codes
// without a printable character (0 to 31, 127 to 159) are written as \xNN.

#include "model/unterricht/UFalllauf.h"

#include <string>
#include <string_view>
#include <vector>

/// One machine file with the outcome of every case.
struct TMaschinenErgebnis {
    std::string Datei;
    /// The file error when the machine could not be read (every case then failed with it).
    std::string DateiFehler;
    std::vector<TFallErgebnis> Faelle;
    std::int32_t Bestanden() const;
    bool AlleBestanden() const { return Bestanden() == static_cast<std::int32_t>(Faelle.size()); }
};

/// Loads each machine file and runs every case of the test file on it, spread over
/// `threads` threads (0: one per core). The results are in the order of the files.
std::vector<TMaschinenErgebnis> KlassePruefen(const TAufgabe& aufgabe,
                                              const std::vector<std::string>& dateien,
                                              unsigned threads = 0);

/// Latin-1 text as UTF-8, codes without a printable character as \xNN.
std::string Lesbar(std::string_view text);

/// The terminal report of one machine: its name, one line per case, the summary line.
std::string MaschinenBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& ergebnis);
/// The closing table of all machines: name, passed, cases, and the file error if any.
std::string Uebersicht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
/// CSV (";" between fields, fields in quotes, a header line): one row per machine and case.
std::string CsvBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
/// JUnit XML: a testsuite per machine, a testcase per case, <failure> for a failed case,
/// <error> for a machine file that cannot be read.
std::string JunitBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
