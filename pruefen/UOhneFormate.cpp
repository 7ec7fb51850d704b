// A build without the formats' library (the cross-build for Windows, which has neither XML nor
// YAML library): a submission in another tool's format is refused with the reason.

#include "pruefen/UAbgabe.h"

#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"

const std::vector<std::string>& MaschinenEndungen() {
    // The table of formats is in the formats' library; this build names the same endings,
    // so that a submission in another format is reported, not overlooked.
    static const std::vector<std::string> kEndungen = {".tm", ".jff", ".yaml", ".yml", ".bb"};
    return kEndungen;
}

TMaschinenLesung FremdesFormatLesen(const std::string& pfad) {
    return KeineMaschine(Ort(Plattform::OhneOrdner(pfad)) + ": Dateien im Format " + Endung(pfad) +
                         " kann dieses zellomat-pruefen nicht lesen");
}
