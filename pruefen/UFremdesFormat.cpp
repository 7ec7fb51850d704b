// A submission in another tool's format, read by the formats' library.

#include "pruefen/UAbgabe.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/formate/UFormat.h"

#include <new>

// The list is built once, on the first call, and later calls return the same static vector. The
// table's endings get their dot here, and formats without the Abgabe flag are left out.
const std::vector<std::string>& MaschinenEndungen() {
    static const std::vector<std::string> kEndungen = [] {
        std::vector<std::string> endungen;
        for (const TFormatArt& art : Formate())
            if (art.Abgabe)
                for (const std::string& e : art.Endungen)
                    endungen.push_back("." + e);
        return endungen;
    }();
    return kEndungen;
}

TMaschinenLesung FremdesFormatLesen(const std::string& pfad) {
    // Another tool's format, by its extension or, for an unusual one, by its content.
    const std::string ort = Ort(Plattform::OhneOrdner(pfad));
    try {
        const std::string inhalt = DateiLesen(pfad);
        // A file of nothing but blanks, tabs and line ends counts as empty, so a pupil's blank
        // file gets this short message and not a parser's complaint.
        if (inhalt.find_first_not_of(" \t\r\n") == std::string::npos)
            return {nullptr, "leere Datei"};
        TGeleseneMaschine gelesen = MaschineLesen(pfad, inhalt);
        return {std::move(gelesen.Maschine), {}};
    } catch (const EFormat& e) {
        return KeineMaschine(ort + ", " + e.what());
    } catch (const EInOutError& e) {
        return DateiFehlerLesung(e);
    } catch (const EOutOfMemory&) {
        // Reading or parsing a huge file can exhaust memory; this becomes a result for this one
        // submission, so the rest of the class is still graded.
        return KeineMaschine(ort + ": zu gross (nicht genug Speicher)");
    } catch (const std::bad_alloc&) {
        return KeineMaschine(ort + ": zu gross (nicht genug Speicher)");
    }
}
