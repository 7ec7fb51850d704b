/*
 * Chooses a reader, writer or recogniser from one table of file formats and calls it through a
 * function pointer. Reading goes from a path to the file's bytes, then to a format, found by
 * extension first and by content otherwise, and ends in that entry's reader; writing goes straight
 * to the entry's writer. Dialog filters and extension lists are built from the same table, so a
 * new entry appears in them without further code. Other functions turn an import's account into
 * German text. The table does not change once it is built, so no call here has to come before
 * another.
 */
#include "model/formate/UFormat.h"

#include "model/datei/UDatei.h"
#include "model/formate/UAufbau.h"
#include "model/formate/UBiber.h"
#include "model/formate/UJflap.h"
#include "model/formate/UTextformat.h"
#include "model/formate/UYaml.h"

#include <algorithm>
#include <cctype>

namespace {

// 4990 as "4.990".
std::string Tausender(std::size_t n) {
    std::string ziffern = std::to_string(n);
    // Works from right to left, so an inserted dot does not shift the places still to come. The
    // signed index may fall below zero: "4990" starts at 1, "999" at 0, where nothing is inserted.
    for (auto i = static_cast<std::ptrdiff_t>(ziffern.size()) - 3; i > 0; i -= 3)
        ziffern.insert(static_cast<std::size_t>(i), 1, '.');
    return ziffern;
}

} // namespace

std::string TImport::Zuordnung() const {
    // A long list is cut after the first states: nobody reads 5,000 of them on one line.
    constexpr std::size_t kGezeigt = 10;
    // The list is cut only if at least two states are left over, so the plural "weitere" fits: 11
    // names are all shown, 12 become 10 and "2 weitere".
    const std::size_t gezeigt = Namen.size() > kGezeigt + 1 ? kGezeigt : Namen.size();
    std::string s;
    // A state without a name is skipped but still uses up its number, so the list may go from Z0
    // to Z2.
    for (std::size_t i = 0; i < gezeigt; ++i)
        if (!Namen[i].empty())
            s += (s.empty() ? "Z" : ", Z") + std::to_string(i) + " = " + Namen[i];
    if (gezeigt < Namen.size())
        s += ", ..., und " + Tausender(Namen.size() - gezeigt) + " weitere";
    return s;
}

namespace {

std::string ZustandsListe(const std::vector<std::int32_t>& zustaende) {
    std::string s;
    for (std::int32_t z : zustaende)
        s += (s.empty() ? "Z" : ", Z") + std::to_string(z);
    return s;
}

} // namespace

std::string TImport::Bericht() const {
    std::string s = "Gelesen als " + FormatName(Format) + ".";
    if (!Namen.empty())
        s += "\nZustaende: " + Zuordnung() + ".";
    if (!Annehmend.empty())
        s += "\nAnnehmend (Ja): " + ZustandsListe(Annehmend) + ".";
    if (!Ablehnend.empty())
        s += "\nAblehnend (Nein): " + ZustandsListe(Ablehnend) + ".";
    // The full stop is added here, so an entry of Meldungen has to come without one.
    for (const std::string& m : Meldungen)
        s += "\n" + m + ".";
    return s;
}

namespace {

// Does the content begin like a machine file: three number lines (state, steps, delay)?
bool SiehtAusWieTm(std::string_view inhalt) {
    std::size_t i = 0;
    for (int zeile = 0; zeile < 3; ++zeile) {
        while (i < inhalt.size() && (inhalt[i] == ' ' || inhalt[i] == '\t'))
            ++i;
        if (i < inhalt.size() && (inhalt[i] == '-' || inhalt[i] == '+'))
            ++i;
        // Remembers where the digits begin: if i has not moved after the loop, the line is empty
        // or holds only a sign, and the content is no machine file.
        const std::size_t ziffern = i;
        while (i < inhalt.size() && std::isdigit(static_cast<unsigned char>(inhalt[i])))
            ++i;
        if (i == ziffern)
            return false;
        if (i < inhalt.size() && inhalt[i] == '\r')
            ++i;
        // The third number needs its line break as well, so a content that ends right after it is
        // not recognised.
        if (i >= inhalt.size() || inhalt[i] != '\n')
            return false;
        ++i;
    }
    return true;
}

bool SiehtAusWieYaml(std::string_view inhalt) {
    // Compares only at the start of each line, so an indented "table:" does not count. substr
    // shortens itself at the end of the content, so a short last line simply compares unequal.
    auto zeileBeginntMit = [&](std::string_view wort) {
        for (std::size_t i = 0; i < inhalt.size();) {
            if (inhalt.substr(i, wort.size()) == wort)
                return true;
            const auto n = inhalt.find('\n', i);
            if (n == std::string_view::npos)
                break;
            i = n + 1;
        }
        return false;
    };
    return zeileBeginntMit("table:") || zeileBeginntMit("start state:");
}

TGeleseneMaschine TmLesen(std::string_view inhalt) {
    // The import part keeps its defaults, format Tm and no names, which is already the right
    // account for a machine file.
    TGeleseneMaschine ergebnis;
    ergebnis.Maschine = std::make_unique<TMaschine>();
    TLeseDatei datei = TLeseDatei::AusText(std::string(inhalt));
    ergebnis.Maschine->Laden(datei);
    return ergebnis;
}

// The import is not used; the parameter is there because the table's writer pointer has this
// signature.
TExport TmSchreiben(const TMaschine& maschine, const TImport*) {
    maschine.SpeicherbarPruefen();
    TSchreibDatei datei;
    maschine.Speichern(datei);
    return {datei.Text(), {}};
}

// Accepts anything that starts like XML; JflapLesen then refuses a document without <structure>.
bool SiehtAusWieJflap(std::string_view inhalt) {
    const auto erstes = inhalt.find_first_not_of(" \t\r\n");
    return erstes != std::string_view::npos && inhalt[erstes] == '<';
}

} // namespace

// The table is a local static, built at the first call and kept until the program ends, so the
// references and pointers into it that the functions below hand out or collect stay valid.
const std::vector<TFormatArt>& Formate() {
    // Recognised by content in the order of Rang: XML first, then the busy beavers' text
    // (which a line of numbers would not make), the machine file, YAML, else the text format.
    static const std::vector<TFormatArt> kFormate = {
        {TFormat::Tm,
         "Turingmaschine",
         " (Zellomat)",
         {"tm"},
         true,
         TmLesen,
         TmSchreiben,
         SiehtAusWieTm,
         2},
        {TFormat::Jflap,
         "JFLAP-Datei",
         "",
         {"jff"},
         true,
         JflapLesen,
         JflapSchreiben,
         SiehtAusWieJflap,
         0},
        {TFormat::Yaml,
         "turingmachine.io",
         "",
         {"yaml", "yml"},
         true,
         YamlLesen,
         YamlSchreiben,
         SiehtAusWieYaml,
         3},
        {TFormat::Text,
         "Textformat",
         " (eine Regel je Zeile)",
         {"txt"},
         false,
         TextformatLesen,
         TextformatSchreiben,
         nullptr,
         4},
        {TFormat::Biber,
         "Busy-Beaver-Text",
         "",
         {"bb"},
         true,
         BiberLesen,
         BiberSchreiben,
         SiehtAusWieBiber,
         1},
    };
    return kFormate;
}

// A value without an entry gets the first one, the machine file, so the returned reference always
// points into the table.
const TFormatArt& FormatArt(TFormat format) {
    for (const TFormatArt& art : Formate())
        if (art.Format == format)
            return art;
    return Formate().front();
}

std::string Filtertext(const TFormatArt& art) {
    std::string muster;
    for (const std::string& e : art.Endungen)
        muster += (muster.empty() ? "*." : " *.") + e;
    return std::string(art.Name) + " (" + muster + ")";
}

std::string AlleFormateFilter() {
    std::string muster;
    for (const TFormatArt& art : Formate())
        for (const std::string& e : art.Endungen)
            muster += (muster.empty() ? "*." : " *.") + e;
    return "Maschinendateien (" + muster + ")";
}

std::string EndungenListe() {
    std::string liste;
    // front() needs at least one extension in each entry of the table, as it does in FormatEndung.
    for (const TFormatArt& art : Formate())
        liste += (liste.empty() ? "." : ", .") + art.Endungen.front();
    return liste;
}

std::string FormatName(TFormat format) {
    return FormatArt(format).Name;
}

std::string FormatEndung(TFormat format) {
    return FormatArt(format).Endungen.front();
}

bool FormatAusName(const std::string& name, TFormat& format) {
    // The folder goes first, so that a dot in a folder's name is not taken for the start of an
    // extension.
    const std::string datei = Plattform::OhneOrdner(name);
    const auto punkt = datei.rfind('.');
    if (punkt == std::string::npos)
        return false;
    // "a.JFF" gives "jff"; a name ending in a dot gives an empty extension, which no entry has.
    // Without a match, format is left as it was.
    std::string endung = datei.substr(punkt + 1);
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const TFormatArt& art : Formate()) {
        if (std::find(art.Endungen.begin(), art.Endungen.end(), endung) != art.Endungen.end()) {
            format = art.Format;
            return true;
        }
    }
    return false;
}

TFormat FormatAusInhalt(std::string_view inhalt) {
    std::string_view t = inhalt;
    // A UTF-8 byte order mark would hide the first character from the recognisers. It is removed
    // only for them: the reader gets the content unchanged.
    if (t.substr(0, 3) == "\xEF\xBB\xBF")
        t.remove_prefix(3);
    std::vector<const TFormatArt*> reihe;
    for (const TFormatArt& art : Formate())
        reihe.push_back(&art);
    // Sorts pointers and not the table, whose own order is the one the dialogs show. The text
    // format has the highest Rang and no recogniser, so it ends the search below.
    std::sort(reihe.begin(), reihe.end(),
              [](const TFormatArt* a, const TFormatArt* b) { return a->Rang < b->Rang; });
    for (const TFormatArt* art : reihe)
        if (art->Erkennen == nullptr || art->Erkennen(t))
            return art->Format;
    return TFormat::Text;
}

TGeleseneMaschine MaschineLesen(const std::string& name, std::string_view inhalt) {
    TFormat format;
    // Either FormatAusName sets format or the next line does, so it is never read unset. A known
    // extension wins over the content: XML in a .tm file still goes to the machine file's reader.
    if (!FormatAusName(name, format))
        format = FormatAusInhalt(inhalt);
    else if (format == TFormat::Text && SiehtAusWieBiber(inhalt))
        format = TFormat::Biber; // a .txt holding a busy-beaver text counts as one
    return FormatArt(format).Lesen(inhalt);
}
TGeleseneMaschine MaschineAusDatei(const std::string& pfad) {
    return MaschineLesen(pfad, DateiLesen(pfad));
}

TExport Exportieren(const TMaschine& maschine, TFormat format, const TImport* import) {
    return FormatArt(format).Schreiben(maschine, import);
}

TExport Exportieren(const TMaschine& maschine, TFormat format, const TImport* import,
                    std::int32_t startZustand, const TBand& startBand) {
    // Builds a second machine around a copy of the start tape, so the caller's machine stays as it
    // is. The step count is not taken over, as the file describes a machine that has not run yet.
    TMaschine start;
    start.Tafel = maschine.Tafel;
    start.Band = std::make_shared<TBand>(startBand);
    start.Zustand = startZustand;
    start.Warten = maschine.Warten;
    return Exportieren(start, format, import);
}

std::string StartUnbekannt(const TMaschine& maschine) {
    if (maschine.Schritte == 0)
        return {};
    return "Die Maschine wurde nach " + std::to_string(maschine.Schritte) +
           " Schritten gespeichert und kennt ihren Anfang nicht: geschrieben ist sie mit dem "
           "Startzustand Z0 und dem Band, wie es gespeichert ist";
}

void TextInDatei(const std::string& pfad, const std::string& text) {
    Plattform::SicherSchreiben(
        pfad, [&](Plattform::TDatei& datei) { datei.Schreiben(text.data(), text.size()); });
}
