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
    for (auto i = static_cast<std::ptrdiff_t>(ziffern.size()) - 3; i > 0; i -= 3)
        ziffern.insert(static_cast<std::size_t>(i), 1, '.');
    return ziffern;
}

} // namespace

std::string TImport::Zuordnung() const {
    // A long list is cut after the first states: nobody reads 5,000 of them on one line.
    constexpr std::size_t kGezeigt = 10;
    const std::size_t gezeigt = Namen.size() > kGezeigt + 1 ? kGezeigt : Namen.size();
    std::string s;
    for (std::size_t i = 0; i < gezeigt; ++i)
        s += (i ? ", Z" : "Z") + std::to_string(i) + " = " + Namen[i];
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
    for (const std::string& m : Meldungen)
        s += "\n" + m + ".";
    return s;
}

std::string FormatName(TFormat format) {
    switch (format) {
    case TFormat::Jflap:
        return "JFLAP-Datei";
    case TFormat::Yaml:
        return "turingmachine.io";
    case TFormat::Text:
        return "Textformat";
    case TFormat::Biber:
        return "Busy-Beaver-Text";
    case TFormat::Tm:
        break;
    }
    return "Turingmaschine";
}

std::string FormatEndung(TFormat format) {
    switch (format) {
    case TFormat::Jflap:
        return "jff";
    case TFormat::Yaml:
        return "yaml";
    case TFormat::Text:
        return "txt";
    case TFormat::Biber:
        return "bb";
    case TFormat::Tm:
        break;
    }
    return "tm";
}

bool FormatAusName(const std::string& name, TFormat& format) {
    const std::string datei = Plattform::OhneOrdner(name);
    const auto punkt = datei.rfind('.');
    if (punkt == std::string::npos)
        return false;
    std::string endung = datei.substr(punkt + 1);
    std::transform(endung.begin(), endung.end(), endung.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (endung == "yml")
        endung = "yaml";
    for (TFormat f : {TFormat::Tm, TFormat::Jflap, TFormat::Yaml, TFormat::Text, TFormat::Biber}) {
        if (endung == FormatEndung(f)) {
            format = f;
            return true;
        }
    }
    return false;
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
        const std::size_t ziffern = i;
        while (i < inhalt.size() && std::isdigit(static_cast<unsigned char>(inhalt[i])))
            ++i;
        if (i == ziffern)
            return false;
        if (i < inhalt.size() && inhalt[i] == '\r')
            ++i;
        if (i >= inhalt.size() || inhalt[i] != '\n')
            return false;
        ++i;
    }
    return true;
}

bool SiehtAusWieYaml(std::string_view inhalt) {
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

} // namespace

TFormat FormatAusInhalt(std::string_view inhalt) {
    std::string_view t = inhalt;
    if (t.substr(0, 3) == "\xEF\xBB\xBF")
        t.remove_prefix(3);
    const auto erstes = t.find_first_not_of(" \t\r\n");
    if (erstes != std::string_view::npos && t[erstes] == '<')
        return TFormat::Jflap;
    if (SiehtAusWieBiber(t))
        return TFormat::Biber;
    if (SiehtAusWieTm(t))
        return TFormat::Tm;
    if (SiehtAusWieYaml(t))
        return TFormat::Yaml;
    return TFormat::Text;
}

TGeleseneMaschine MaschineLesen(const std::string& name, std::string_view inhalt) {
    TFormat format;
    if (!FormatAusName(name, format))
        format = FormatAusInhalt(inhalt);
    else if (format == TFormat::Text && SiehtAusWieBiber(inhalt))
        format = TFormat::Biber;
    switch (format) {
    case TFormat::Jflap:
        return JflapLesen(inhalt);
    case TFormat::Yaml:
        return YamlLesen(inhalt);
    case TFormat::Text:
        return TextformatLesen(inhalt);
    case TFormat::Biber:
        return BiberLesen(inhalt);
    case TFormat::Tm:
        break;
    }
    TGeleseneMaschine ergebnis;
    ergebnis.Maschine = std::make_unique<TMaschine>();
    TLeseDatei datei = TLeseDatei::AusText(std::string(inhalt));
    ergebnis.Maschine->Laden(datei);
    return ergebnis;
}

TGeleseneMaschine MaschineAusDatei(const std::string& pfad) {
    return MaschineLesen(pfad, DateiLesen(pfad));
}

TExport Exportieren(const TMaschine& maschine, TFormat format, const TImport* import) {
    switch (format) {
    case TFormat::Jflap:
        return JflapSchreiben(maschine, import);
    case TFormat::Yaml:
        return YamlSchreiben(maschine, import);
    case TFormat::Text:
        return TextformatSchreiben(maschine, import);
    case TFormat::Biber:
        return BiberSchreiben(maschine, import);
    case TFormat::Tm:
        break;
    }
    maschine.SpeicherbarPruefen();
    TSchreibDatei datei;
    maschine.Speichern(datei);
    return {datei.Text(), {}};
}

void TextInDatei(const std::string& pfad, const std::string& text) {
    Plattform::SicherSchreiben(
        pfad, [&](Plattform::TDatei& datei) { datei.Schreiben(text.data(), text.size()); });
}
