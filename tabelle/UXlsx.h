#pragma once
// The teacher's table of a class as a real spreadsheet file (.xlsx), written through
// libxlsxwriter: typed cells (inputs, tapes and names as text, counts as numbers), passed and
// failed in colour with a mark, a sheet "Uebersicht" and a sheet "Faelle".

#include "model/unterricht/UBericht.h"

#include <string>
#include <vector>

/// Whether this build can write .xlsx files (libxlsxwriter was found).
bool XlsxMoeglich();

/// The table as the bytes of an .xlsx file, which the caller writes where it belongs (so that
/// a file that cannot be written is reported as every other file of the program). Sheet
/// "Uebersicht": the task's title, then a row per machine (name, passed, of how many, all
/// passed, a mark per case, why the file holds no machine) and a row "Summe"; sheet "Faelle":
/// a row per machine and case (name, case, line, input, expected, result, steps, how the run
/// ended, passed, reason). No cell is a formula. On failure the bytes are empty and fehler
/// says why, in German.
std::string XlsxBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle,
                        std::string& fehler);
