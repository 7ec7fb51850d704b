#pragma once
// The busy beavers' standard text: "1RB1LC_1RC1RB_...", a row per state A, B, C, ... and a
// triple per symbol 0, 1, ... (digit to write, L or R, next state letter); "---" where the
// machine halts, a letter past the last row for a halting state. Blank 0, start state A.

#include "model/formate/UFormat.h"

/// Throws EFormat naming the position (from 1) of the offending character.
TGeleseneMaschine BiberLesen(std::string_view inhalt);
/// Is the content one busy-beaver text (what FormatAusInhalt looks for)?
bool SiehtAusWieBiber(std::string_view inhalt);
TExport BiberSchreiben(const TMaschine& maschine, const TImport* import);
