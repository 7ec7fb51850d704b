#pragma once
// The results of a class as a table for German spreadsheet programs, opened by a double
// click: fields separated by ";", UTF-8 with a byte order mark, lines ended by CR LF.

#include "model/unterricht/UBericht.h"

#include <string>
#include <vector>

/// The table: a line with the task's title; after an empty line the summary (a row per
/// machine: name, passed, of how many, all passed, then "ja" or "nein" for each case; a last
/// row "Summe" with the totals and, per case, how many machines passed it); after another
/// empty line the cases (a row per machine and case, with the reason a case failed).
/// Numbers stand without quotes, so that the spreadsheet takes them as numbers.
std::string TabellenBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle);
