#pragma once
// JFLAP's files (XML): <structure><type>turing</type><automaton> with <state id name>
// (<initial/>, <final/>) and <transition> (<from>, <to>, <read>, <write>, <move> L, R or S).
// An empty <read/> or <write/> is the blank. The machine halts when no transition applies and
// accepts when it halts in a final state. What one tape cannot hold is refused: more than one
// tape, building blocks; the wildcards "~" and "!a" are written out over the file's symbols.

#include "model/formate/UFormat.h"

/// Throws EFormat naming the line (from 1).
TGeleseneMaschine JflapLesen(std::string_view inhalt);
TExport JflapSchreiben(const TMaschine& maschine, const TImport* import);
