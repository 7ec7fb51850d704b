/*
 * Brings machine files and other tools' files into a session, and writes the session's machine out
 * in a chosen format. Both loaders hand a name ending in the Tm format straight to the session;
 * anything else is read completely into a local result first and reaches the session through one
 * shared helper. For an export, the two question functions only build text: the caller asks,
 * passes the first answer on as vonZ0, and shows the second question once the export result
 * exists.
 */
#include "model/formate/USitzungDatei.h"

#include "model/lauf/UAnfang.h"
#include "model/unterricht/UArbeitsblatt.h"

#include <memory>
#include <utility>

namespace {
std::optional<std::string> Uebernehmen(TSitzung& sitzung, const std::string& name,
                                       TGeleseneMaschine gelesen) {
    // Content can turn out to be a machine file although its name did not say so; it then gets no
    // import and no report, like one loaded by name.
    if (gelesen.Import.Format == TFormat::Tm) {
        sitzung.Uebernehmen(*gelesen.Maschine, name, nullptr, {}, false);
        return std::nullopt;
    }
    // The import is moved out of gelesen here, so from now on names and report come from the
    // shared object, which the session is handed as well.
    auto import = std::make_shared<const TImport>(std::move(gelesen.Import));
    sitzung.Uebernehmen(*gelesen.Maschine, name, import, import->Namen, true);
    return import->Bericht();
}
} // namespace

std::optional<std::string> SitzungLaden(TSitzung& sitzung, const std::string& pfad) {
    TFormat format;
    // format counts only when FormatAusName returns true, so the order of the two tests matters.
    if (FormatAusName(pfad, format) && format == TFormat::Tm) {
        sitzung.LadenAusDatei(pfad);
        return std::nullopt;
    }
    // Another tool's file (or one recognised by its content): read whole, then taken over
    // into the same tape and table.
    TGeleseneMaschine gelesen;
    try {
        gelesen = MaschineAusDatei(pfad);
    } catch (...) {
        // The read failed before the takeover, so the session gets an empty change instead of a
        // machine, and the caller still receives the exception.
        sitzung.Aendern({.Markieren = false}, [](TMaschine&) {});
        throw;
    }
    return Uebernehmen(sitzung, pfad, std::move(gelesen));
}

std::optional<std::string> SitzungLadenAusText(TSitzung& sitzung, const std::string& name,
                                               std::string_view inhalt) {
    TFormat format;
    if (FormatAusName(name, format) && format == TFormat::Tm) {
        sitzung.Laden(name, inhalt);
        return std::nullopt;
    }
    TGeleseneMaschine gelesen;
    try {
        gelesen = MaschineLesen(name, inhalt);
    } catch (...) {
        sitzung.Aendern({.Markieren = false}, [](TMaschine&) {});
        throw;
    }
    return Uebernehmen(sitzung, name, std::move(gelesen));
}

std::string ExportStartFrage(const TSitzung& sitzung) {
    const TAnfang start = AnfangVon(sitzung.Verlauf(), sitzung.Maschine());
    // With 0 steps the start is known; with 12 steps and state 5 the text offers Z0, or Z5 for
    // "Nein".
    if (start.Schritte == 0)
        return {};
    return "Die Maschine wurde nach " + std::to_string(start.Schritte) +
           " Schritten gespeichert und kennt ihren Anfang nicht.\n\nMit dem Startzustand Z0 "
           "und dem Band, wie es gespeichert ist, exportieren? (Nein: mit dem Zustand Z" +
           std::to_string(start.Zustand) + ")";
}

TExport SitzungExportieren(const TSitzung& sitzung, TFormat format, bool vonZ0,
                           const std::map<std::int32_t, std::pair<double, double>>& orte) {
    // Written as the machine starts (what "Schritt zurueck" reaches back to); a machine file
    // saved after a run does not know its start: Z0 with the tape as stored, or the state as
    // stored.
    const TAnfang start = AnfangVon(sitzung.Verlauf(), sitzung.Maschine());
    const std::int32_t zustand = vonZ0 ? start.PruefZustand() : start.Zustand;
    if (orte.empty())
        return Exportieren(sitzung.Maschine(), format, sitzung.Import(), zustand, start.Band);
    // The states at the places of the drawing, where the format holds places.
    TImport mitOrten = sitzung.Import() ? *sitzung.Import() : TImport{};
    // Only the places in this local copy are replaced, as a whole; names and accepting states
    // stay, and the session's import is untouched.
    mitOrten.Orte = orte;
    return Exportieren(sitzung.Maschine(), format, &mitOrten, zustand, start.Band);
}

std::string ExportAusgelassenFrage(TFormat format, const TExport& ergebnis) {
    if (ergebnis.Ausgelassen.empty())
        return {};
    std::string frage = "Die Datei im Format " + FormatName(format) + " haelt nicht:";
    for (const std::string& was : ergebnis.Ausgelassen)
        frage += "\n- " + was;
    return frage + "\n\nTrotzdem exportieren?";
}

std::string ExportName(const TSitzung& sitzung, TFormat format) {
    return DateiVorschlag(sitzung.Datei(), FormatEndung(format));
}

std::string SpeicherName(const TSitzung& sitzung) {
    TFormat format;
    // An import alone is not enough: once the session's file name is a .tm, that name is kept.
    const bool fremd = sitzung.Import() != nullptr &&
                       (!FormatAusName(sitzung.Datei(), format) || format != TFormat::Tm);
    if (fremd)
        return DateiVorschlag(sitzung.Datei(), "tm");
    return sitzung.Datei().empty() ? std::string("neu.tm") : sitzung.Datei();
}
