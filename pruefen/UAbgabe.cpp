/*
 * Collects the submissions named on a command line and reads them as machines. AbgabenSammeln
 * expands folders into their machine files, drops repeated paths and sorts the rest; TAbgaben
 * carries the list together with errors, hints and the links that must not be read. Reading
 * happens later, per path, through TAbgaben::Lesen, which consults those links before it opens a
 * file and otherwise picks the reader by the file's ending.
 */
#include "pruefen/UAbgabe.h"

#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/grundlagen/USortierung.h"
#include "model/grundlagen/UText.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Names are UTF-8 on every system; the path's own narrow form is so only on POSIX systems.
fs::path Pfad(const std::string& utf8) {
#ifdef _WIN32
    // On Windows a path built from a plain narrow string would be taken in the system's code page;
    // the char8_t string marks it as UTF-8.
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
#else
    return fs::path(utf8);
#endif
}

std::string Utf8(const fs::path& pfad) {
#ifdef _WIN32
    const std::u8string s = pfad.u8string();
    return std::string(s.begin(), s.end());
#else
    return pfad.string();
#endif
}

// Changes ASCII letters alone, so the result does not depend on the locale and the bytes of UTF-8
// characters stay intact.
char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string OrdnerFehler(const std::error_code& ec) {
    switch (static_cast<std::errc>(ec.value())) {
    case std::errc::permission_denied:
    case std::errc::operation_not_permitted:
        return "Keine Berechtigung";
    case std::errc::no_such_file_or_directory:
        return "Ordner nicht gefunden";
    default:
        return "Ordner nicht lesbar (Fehler " + std::to_string(ec.value()) + ")";
    }
}

// Whether the path lies in the folder or below it (both already made canonical).
bool Innerhalb(const fs::path& pfad, const fs::path& ordner) {
    // Compares whole path components, not characters: /abgaben/ab does not lie in /abgaben/a,
    // although the text begins alike. The folder itself counts as inside.
    auto p = pfad.begin();
    for (auto o = ordner.begin(); o != ordner.end(); ++o, ++p) {
        if (o->empty() && std::next(o) == ordner.end())
            break; // a trailing separator
        if (p == pfad.end() || *p != *o)
            return false;
    }
    return true;
}

// Where a link of the folder leads when that is outside the folder; empty when it stays in.
std::string Hinaus(const fs::path& link, const fs::path& ordner) {
    std::error_code ec;
    const fs::path ziel = fs::weakly_canonical(link, ec);
    // A target that cannot be resolved gives a text that is not empty, so the caller treats the
    // link as leading outside.
    if (ec)
        return "?";
    return Innerhalb(ziel, ordner) ? std::string() : Utf8(ziel);
}

// The machine files of one folder, or a message when it cannot be read.
void OrdnerLesen(const std::string& ordner, TAbgaben& abgaben) {
    std::error_code ec;
    // Links are compared by their resolved targets, so the folder must be resolved too; otherwise
    // a folder reached through a link would seem to lie elsewhere.
    const fs::path selbst = fs::weakly_canonical(Pfad(ordner), ec);
    ec.clear();
    fs::directory_iterator it(Pfad(ordner), ec);
    std::size_t gefunden = 0;
    // The overload with ec reports a failure without throwing and ends the loop. Files found
    // before it stay in the list.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = Utf8(it->path().filename());
        if (name.empty() || name.front() == '.' || !IstMaschinenDatei(name))
            continue;
        std::error_code art;
        // A subfolder is no submission; a link that leads nowhere is one (it is reported).
        if (it->is_directory(art))
            continue;
        if (it->is_symlink(art)) {
            const std::string ziel = Hinaus(it->path(), selbst);
            // The link stays in the list, so it shows up among the submissions with this message.
            // The key must be the same string as the entry in Dateien, because Lesen looks it up
            // exactly.
            if (!ziel.empty())
                abgaben.NichtGelesen[Utf8(it->path())] =
                    "Verweis aus dem Ordner hinaus (auf " + NameLesbar(ziel) + "): nicht gelesen";
        }
        abgaben.Dateien.push_back(Utf8(it->path()));
        ++gefunden;
    }
    if (ec)
        abgaben.Fehler.push_back(Ort(ordner) + ": " + OrdnerFehler(ec));
    else if (gefunden == 0)
        abgaben.Hinweise.push_back(Ort(ordner) + ": keine Maschinendatei (" + EndungenText() +
                                   ") im Ordner");
}

} // namespace

std::string Endung(const std::string& pfad) {
    const std::string name = Plattform::OhneOrdner(pfad);
    const auto punkt = name.find_last_of('.');
    // A leading dot alone marks a hidden file, not an ending: ".tm" has none, while "a.b.TM" gives
    // ".tm".
    if (punkt == std::string::npos || punkt == 0)
        return {};
    std::string endung = name.substr(punkt);
    std::transform(endung.begin(), endung.end(), endung.begin(), Klein);
    return endung;
}

bool IstMaschinenDatei(const std::string& name) {
    const std::string endung = Endung(name);
    const std::vector<std::string>& endungen = MaschinenEndungen();
    return std::find(endungen.begin(), endungen.end(), endung) != endungen.end();
}

std::string EndungenText() {
    std::string text;
    for (const std::string& e : MaschinenEndungen()) {
        if (!text.empty())
            text += ", ";
        text += e;
    }
    return text;
}

// The ending alone decides; whatever is not ".tm" goes to the reader for other formats, even when
// IstMaschinenDatei would not accept it.
TMaschinenLesung AbgabeLesen(const std::string& pfad) {
    if (Endung(pfad) == ".tm")
        return MaschineLesen(pfad);
    return FremdesFormatLesen(pfad);
}

TMaschinenLesung TAbgaben::Lesen(const std::string& pfad) const {
    const auto it = NichtGelesen.find(pfad);
    if (it != NichtGelesen.end())
        return KeineMaschine(it->second);
    return AbgabeLesen(pfad);
}

TAbgaben AbgabenSammeln(const std::vector<std::string>& argumente) {
    TAbgaben abgaben;
    for (const std::string& a : argumente) {
        std::error_code ec;
        if (fs::is_directory(Pfad(a), ec))
            OrdnerLesen(a, abgaben);
        else
            abgaben.Dateien.push_back(a);
    }
    // By name as a person sorts, then by the whole path; each path once.
    std::vector<std::pair<std::string, std::string>> sortiert;
    // Normalizing works on the text without asking the disk: "x/./a.tm" and "x/a.tm" count as one,
    // and the first spelling is kept.
    std::set<std::string> gesehen;
    for (const std::string& d : abgaben.Dateien)
        if (gesehen.insert(Utf8(Pfad(d).lexically_normal())).second)
            sortiert.emplace_back(
                Sortierschluessel(Plattform::OhneOrdner(d)) + '\0' + Sortierschluessel(d), d);
    // The zero byte between name and path sorts before other bytes, so a name comes before a
    // longer one that begins with it. Equal keys keep the order of the arguments.
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    abgaben.Dateien.clear();
    for (auto& [schluessel, d] : sortiert)
        abgaben.Dateien.push_back(std::move(d));
    return abgaben;
}
