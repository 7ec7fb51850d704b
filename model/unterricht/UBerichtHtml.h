#pragma once
// The results of a class as one page to print: a self-contained HTML file (no scripts, no
// files beside it) that any browser shows and prints.

#include "model/unterricht/UBericht.h"

#include <string>
#include <vector>

/// The page: the task's title, the date given (as it is to be shown, e.g. "16.12.2026"),
/// a table of machines by cases (passed and failed in colours and with a mark that prints in
/// black and white, then passed, of how many, all passed), a row of totals, the cases with
/// their inputs and expectations, and each failed case with its reason. Every text from the
/// files is escaped; the page is valid HTML with every element closed.
std::string HtmlBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle,
                        const std::string& datum);
