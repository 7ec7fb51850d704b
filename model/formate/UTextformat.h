#pragma once
// The one-rule-a-line text: "state read write move next", "_" the blank, moves l, r and *
// (stay), ";" starts a comment, a "!" at the end of a line marks a breakpoint. "*" in read
// or state stands for any symbol or state, in write or next for "no change". A state whose
// name begins with "halt" halts; "halt-accept" and "halt-reject" accept and reject. The
// start state is "0".

#include "model/formate/UFormat.h"

/// Throws EFormat naming the line (from 1).
TGeleseneMaschine TextformatLesen(std::string_view inhalt);
TExport TextformatSchreiben(const TMaschine& maschine, const TImport* import);
