#pragma once
// The session's files in every format: Laden of a file of any format, Exportieren in one of
// the other tools' formats, with the session's foreign names and accepting states.

#include "model/formate/UFormat.h"
#include "model/sitzung/USitzung.h"

#include <map>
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
/// The question every front end asks before an export when the machine file was saved after
/// a run and so does not know its start ("" when there is nothing to ask): yes exports from
/// Z0 with the tape as stored (the answer to propose), no from the state as stored.
std::string ExportStartFrage(const TSitzung& sitzung);
/// The session's machine in the format, as it starts (what "Schritt zurueck" reaches back
/// to), with the names and accepting states of the foreign file it was read from. vonZ0 is
/// the answer to ExportStartFrage (without a question it changes nothing); the states at the
/// places of the drawing (orte; empty: as the file read had them).
TExport SitzungExportieren(const TSitzung& sitzung, TFormat format, bool vonZ0 = true,
                           const std::map<std::int32_t, std::pair<double, double>>& orte = {});
/// The question before the file is written when the format does not hold all of the machine
/// ("" when it holds all): yes writes it anyway, no (the answer to propose) writes nothing.
std::string ExportAusgelassenFrage(TFormat format, const TExport& ergebnis);
/// The name proposed for the export: the machine file's name with the format's extension
/// ("neu.jff" for a new machine).
std::string ExportName(const TSitzung& sitzung, TFormat format);
/// The name proposed for saving as a machine file: a machine read from another tool's file is
/// saved as a .tm of the same name.
std::string SpeicherName(const TSitzung& sitzung);
