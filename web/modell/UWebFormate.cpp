/*
 * Connects the page with the model's import and export of machine formats. A format is known to
 * the page by its first extension: FormatTabelle hands that out as Endung, and FormatExportieren
 * turns it back into the format through FormatVon. Loading and exporting work on the session of
 * the given machine, and failures leave as exceptions whose text is meant for the user.
 */
#include "web/modell/UWebFormate.h"

#include "model/datei/UDateiMeldung.h"
#include "model/formate/USitzungDatei.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <stdexcept>

using emscripten::val;

namespace {

// A format named by its usual extension, as the page's choices name it.
TFormat FormatVon(const val& endung) {
    // Only the first extension of a format matches; a further one listed in Endungen is refused as
    // unknown.
    const std::string e = AusJs(endung);
    for (const TFormatArt& art : Formate())
        if (!art.Endungen.empty() && art.Endungen.front() == e)
            return art.Format;
    throw std::invalid_argument("Unbekanntes Format: \"" + e + "\"");
}

val Liste(const std::vector<std::string>& texte) {
    val liste = val::array();
    for (const std::string& t : texte)
        liste.call<void>("push", AlsJsUtf8(t));
    return liste;
}

} // namespace

// What a pupil can do about a file that is no machine.
constexpr const char* kKeineMaschine = ". Die Datei ist keine Maschine, die Zellomat lesen kann; "
                                       "bitte eine Maschinendatei (.tm, .jff, .yaml, .txt, .bb) "
                                       "waehlen";

val FormatLaden(TWebMaschine& maschine, const val& name, const val& bytes) {
    const std::string datei = name.as<std::string>();
    try {
        const std::optional<std::string> bericht =
            SitzungLadenAusText(maschine.Sitzung(), datei, AusBytes(bytes));
        // null means that loading succeeded and there is nothing to report.
        return bericht ? AlsJsUtf8(*bericht) : val::null();
    } catch (const EInOutError& e) {
        // what is wrong and where, in German, as the teaching tools say it
        throw std::runtime_error(DateiFehlerMitOrt(datei, e) + kKeineMaschine);
    } catch (const EFormat& e) {
        // Rethrown with the file's name in front and the advice behind. Exceptions of other types
        // pass through unchanged.
        throw std::runtime_error(datei + ", " + e.what() + kKeineMaschine);
    }
}

val ExportStartFrage(const TWebMaschine& maschine) {
    return AlsJsUtf8(ExportStartFrage(maschine.Sitzung()));
}

val FormatExportieren(const TWebMaschine& maschine, const val& endung, bool vonZ0) {
    const TFormat format = FormatVon(endung);
    // Refused before anything is exported, because saving is a separate path.
    if (format == TFormat::Tm)
        throw std::invalid_argument("Eine Maschinendatei schreibt \"Speichern\"");
    const TExport ergebnis = SitzungExportieren(maschine.Sitzung(), format, vonZ0);
    val r = val::object();
    // The file's content goes out as bytes, the name and the question as text.
    r.set("Bytes", AlsBytes(ergebnis.Text));
    r.set("Name", AlsJsUtf8(ExportName(maschine.Sitzung(), format)));
    r.set("Frage", AlsJsUtf8(ExportAusgelassenFrage(format, ergebnis)));
    r.set("Ausgelassen", Liste(ergebnis.Ausgelassen));
    return r;
}

val SpeicherName(const TWebMaschine& maschine) {
    return AlsJsUtf8(SpeicherName(maschine.Sitzung()));
}

val FormatTabelle() {
    val liste = val::array();
    for (const TFormatArt& art : Formate()) {
        val o = val::object();
        o.set("Endung", AlsJsUtf8(art.Endungen.front()));
        o.set("Name", AlsJsUtf8(art.Name));
        o.set("Endungen", Liste(art.Endungen));
        o.set("Filter", AlsJsUtf8(Filtertext(art)));
        liste.call<void>("push", o);
    }
    return liste;
}
