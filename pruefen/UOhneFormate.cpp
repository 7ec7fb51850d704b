// A build without the formats' library (the cross-build for Windows, which has neither XML nor
// YAML library): a submission in another tool's format is refused with the reason.

#include "pruefen/UAbgabe.h"

#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"

TMaschinenLesung FremdesFormatLesen(const std::string& pfad) {
    return KeineMaschine(Ort(Plattform::OhneOrdner(pfad)) + ": Dateien im Format " + Endung(pfad) +
                         " kann dieses zellomat-pruefen nicht lesen");
}
