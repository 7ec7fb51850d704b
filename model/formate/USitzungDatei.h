#pragma once
// The session's files in every format: Laden of a file of any format, Exportieren in one of
// the other tools' formats, with the session's foreign names and accepting states.

#include "model/formate/UFormat.h"
#include "model/sitzung/USitzung.h"

#include <optional>
#include <string>
#include <string_view>

/// Loads a machine file or another tool's file into the session (as TSitzung::Laden, all or
/// nothing): the format follows the name's extension, else the content. For another tool's
/// file the machine keeps its delay (the formats hold none) and the session keeps the
/// import's names and accepting states; the import's account is returned for the learner
/// (nullopt for a machine file).
std::optional<std::string> SitzungLaden(TSitzung& sitzung, const std::string& pfad);
/// The same for the bytes of a file named `name`.
std::optional<std::string> SitzungLadenAusText(TSitzung& sitzung, const std::string& name,
                                               std::string_view inhalt);
/// The session's machine in the format, with the names and accepting states of the foreign
/// file it was read from, and the states at the places of the drawing (orte; empty: as the
/// file read had them).
TExport SitzungExportieren(const TSitzung& sitzung, TFormat format,
                           const std::map<std::int32_t, std::pair<double, double>>& orte = {});
