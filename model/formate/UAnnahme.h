#pragma once
// The end of a run of a machine read from another tool's file: where that tool accepts or
// rejects, the reason line says so, since "Kein Befehl" alone reads like an error.

#include "model/formate/UFormat.h"
#include "model/maschine/UGrund.h"

#include <string>

/// GrundText, and for a halt in a state the import marked as accepting or rejecting the
/// verdict after it: "Kein Befehl fuer Z4 und _: Z4 (q4) nimmt an", "...: Z5 (q5) lehnt ab"
/// (without the name in brackets when the state has none). Without an import, or for any
/// other end, GrundText itself.
std::string GrundMitAnnahme(const TLaufende& ende, const TImport* import);
