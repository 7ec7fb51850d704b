#pragma once
// The task collection: the list of tasks in the order of a course (a text file
// "sammlung.txt" beside the test files), and the check that a task's text speaks only of
// what its test file uses.
//
// The list holds one task a line: its level and its name, "einfach wortende"; "#" starts a
// comment, blank lines do not count. The levels are einfach, mittel and anspruchsvoll. A
// task NAME is its test file NAME.tmtest (title, task text, cases), optionally its start
// machine NAME.tm with a gap to fill, and the teacher's solution in a folder of its own.

#include "model/unterricht/UAufgabe.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The levels, easiest first.
enum class TStufe { Einfach, Mittel, Anspruchsvoll };
inline constexpr TStufe kStufen[] = {TStufe::Einfach, TStufe::Mittel, TStufe::Anspruchsvoll};

/// "einfach", "mittel", "anspruchsvoll" (as written in the list).
std::string StufeWort(TStufe stufe);
/// "Einfach", "Mittel", "Anspruchsvoll" (for headings).
std::string StufeName(TStufe stufe);

struct TSammlungsEintrag {
    TStufe Stufe = TStufe::Einfach;
    /// The task's name: letters a-z, digits and "-", the file names' stem.
    std::string Name;
    std::int32_t Zeile = 0;
};

struct TSammlungGelesen {
    std::vector<TSammlungsEintrag> Eintraege;
    /// The faults, "Zeile 3: ..." in German, in line order; empty when the list is sound.
    std::vector<std::string> Fehler;
    bool Ok() const { return Fehler.empty(); }
};

/// Reads the list. A line with an unknown level, a name that is no file stem (other
/// characters than a-z, 0-9 and "-"), a third word or a name listed twice is a fault of
/// its line and left out.
TSammlungGelesen SammlungAusText(std::string_view text);

/// Whether the name is one the list allows (so that a link "#aufgabe=NAME" names no path).
bool IstAufgabenName(std::string_view name);

/// Checks that the task text names only states and symbols its test file uses: every
/// state written as "Z" and digits (Z3) is the start state, a Ja or Nein state or a state a
/// case expects; every text in guillemets (»abba«, the Latin-1 characters 0xBB and 0xAB)
/// consists of symbols found in the cases' inputs and tapes or blanks. »ja« and »nein« are
/// the answers, not tapes. Returns the findings in German, one a line; none when sound.
std::vector<std::string> AufgabentextPruefen(const TAufgabe& aufgabe);
