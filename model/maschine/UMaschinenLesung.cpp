/*
 * Turns machine file text into a machine or a German reason for having none. The entry points for
 * a path and for text in memory both hand an open file to Lesen. It parses the text and maps
 * exceptions to messages, so callers look at the result instead of catching file errors.
 */
#include "model/maschine/UMaschinenLesung.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"

#include <new>

namespace {

TMaschinenLesung Lesen(TLeseDatei& datei, const std::string& name) {
    const std::string ort = Plattform::OhneOrdner(name);
    try {
        // Skipped ahead of the end test, so that a file of nothing but blanks counts as empty.
        datei.LeerraumUeberspringen();
        if (datei.AmEnde()) {
            datei.Schliessen();
            return {nullptr, "leere Datei"};
        }
        auto m = std::make_unique<TMaschine>();
        m->Laden(datei);
        datei.Schliessen();
        return {std::move(m), {}};
    } catch (const EDateiInhalt& e) {
        // Handlers are tried in order: this one must precede the EInOutError handler, which is not
        // given the place.
        return KeineMaschine(DateiFehlerMitOrt(ort, e));
    } catch (const EInOutError& e) {
        return DateiFehlerLesung(e);
    } catch (const EOutOfMemory&) {
        return KeineMaschine(Ort(ort) + ": zu gross (nicht genug Speicher)");
    } catch (const std::bad_alloc&) {
        return KeineMaschine(Ort(ort) + ": zu gross (nicht genug Speicher)");
    }
}

} // namespace

TMaschinenLesung KeineMaschine(const std::string& grund) {
    return {nullptr, "keine Maschinendatei: " + grund};
}

TMaschinenLesung DateiFehlerLesung(const EInOutError& fehler) {
    if (fehler.Ursache == TDateiUrsache::KeineDatei || fehler.Ursache == TDateiUrsache::ZuGross)
        return KeineMaschine(DateiFehlerText(fehler));
    return {nullptr, DateiFehlerText(fehler)};
}

TMaschinenLesung MaschineLesen(const std::string& pfad) {
    try {
        TLeseDatei datei = TLeseDatei::Oeffnen(pfad);
        return Lesen(datei, pfad);
    } catch (const EInOutError& e) {
        return DateiFehlerLesung(e);
    } catch (const std::bad_alloc&) {
        // Covers opening the file, since Lesen handles running out of memory while parsing itself.
        return {nullptr, "nicht genug Speicher"};
    }
}

TMaschinenLesung MaschineAusText(std::string text, const std::string& name) {
    TLeseDatei datei = TLeseDatei::AusText(std::move(text));
    return Lesen(datei, name);
}
