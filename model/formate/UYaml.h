#pragma once
// The table of turingmachine.io in YAML: "blank" (one character), "start state", an optional
// "input", and "table": state to (symbol, or list of symbols) to L or R, or to a map with an
// optional "write" and one of L and R, whose value is the next state (none: the same).
// A state without entries halts.

#include "model/formate/UFormat.h"

/// Throws EFormat naming the line (from 1).
TGeleseneMaschine YamlLesen(std::string_view inhalt);
TExport YamlSchreiben(const TMaschine& maschine, const TImport* import);
