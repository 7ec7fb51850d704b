#include "model/formate/USitzungDatei.h"

#include "model/lauf/UAnfang.h"

#include <memory>
#include <utility>

namespace {
std::optional<std::string> Uebernehmen(TSitzung& sitzung, const std::string& name,
                                       TGeleseneMaschine gelesen) {
    if (gelesen.Import.Format == TFormat::Tm) {
        sitzung.Uebernehmen(*gelesen.Maschine, name, nullptr, {}, false);
        return std::nullopt;
    }
    auto import = std::make_shared<const TImport>(std::move(gelesen.Import));
    sitzung.Uebernehmen(*gelesen.Maschine, name, import, import->Namen, true);
    return import->Bericht();
}
} // namespace

std::optional<std::string> SitzungLaden(TSitzung& sitzung, const std::string& pfad) {
    TFormat format;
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

TExport SitzungExportieren(const TSitzung& sitzung, TFormat format,
                           const std::map<std::int32_t, std::pair<double, double>>& orte) {
    // Written as the machine starts (what "Schritt zurueck" reaches back to); a machine file
    // saved after a run does not know its start: Z0 with the tape as stored.
    const TAnfang start = AnfangVon(sitzung.Verlauf(), sitzung.Maschine());
    if (orte.empty())
        return Exportieren(sitzung.Maschine(), format, sitzung.Import(), start.PruefZustand(),
                           start.Band);
    TImport mitOrten = sitzung.Import() ? *sitzung.Import() : TImport{};
    mitOrten.Orte = orte;
    return Exportieren(sitzung.Maschine(), format, &mitOrten, start.PruefZustand(), start.Band);
}
