#include "model/formate/UYaml.h"

#include "model/formate/UAufbau.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <optional>

namespace {

std::string Ort(const YAML::Node& knoten) {
    const YAML::Mark m = knoten.Mark();
    return m.line >= 0 ? "Zeile " + std::to_string(m.line + 1) : std::string("In der Datei");
}

std::string Text(const YAML::Node& knoten, const std::string& was) {
    if (!knoten.IsScalar())
        throw EFormat(Ort(knoten) + ": " + was + " ist hier ein einfacher Wert");
    return knoten.Scalar();
}

class TLeser {
public:
    explicit TLeser(const YAML::Node& wurzel) : wurzel_(wurzel) {}

    TGeleseneMaschine Lesen() {
        if (!wurzel_.IsMap())
            throw EFormat("Die Datei ist keine Tabelle von turingmachine.io (\"blank\", \"start "
                          "state\", \"table\")");
        for (const auto& paar : wurzel_) {
            const std::string schluessel = Text(paar.first, "ein Schluessel");
            if (schluessel != "blank" && schluessel != "start state" && schluessel != "input" &&
                schluessel != "table")
                aufbau_.Import().Meldungen.push_back(Ort(paar.first) + ": \"" + schluessel +
                                                     "\" wird nicht gelesen");
        }
        const YAML::Node blank = Pflicht("blank");
        leer_ = aufbau_.Symbol(Text(blank, "\"blank\""), Ort(blank) + " (blank)");
        const YAML::Node start = Pflicht("start state");
        const std::string startName = Text(start, "\"start state\"");
        aufbau_.Zustand(startName);
        const YAML::Node tafel = Pflicht("table");
        if (!tafel.IsMap())
            throw EFormat(Ort(tafel) + ": \"table\" ordnet jedem Zustand seine Eintraege zu");
        std::set<std::string> definiert;
        for (const auto& zustand : tafel) {
            const std::string name = Text(zustand.first, "ein Zustand");
            if (!definiert.insert(name).second)
                throw EFormat(Ort(zustand.first) + ": der Zustand \"" + name +
                              "\" steht zweimal in \"table\"");
            const std::int32_t nummer = aufbau_.Zustand(name);
            Eintraege(nummer, zustand.second);
        }
        for (const auto& [name, ort] : ziele_)
            if (!definiert.count(name))
                throw EFormat(ort + ": der Zustand \"" + name + "\" fehlt in \"table\"");
        if (!definiert.count(startName))
            throw EFormat(Ort(start) + ": der Startzustand \"" + startName +
                          "\" fehlt in \"table\"");
        std::string band;
        if (const YAML::Node eingabe = wurzel_["input"]; eingabe && !eingabe.IsNull()) {
            const std::string text = Text(eingabe, "\"input\"");
            const TKodierung k = KodierungVon(text);
            // One symbol at a time: split the UTF-8 text into its characters.
            std::size_t i = 0;
            while (i < text.size()) {
                std::size_t n = 1;
                if (k == TKodierung::Utf8)
                    while (i + n < text.size() &&
                           (static_cast<unsigned char>(text[i + n]) & 0xC0u) == 0x80u)
                        ++n;
                band += Abbilden(
                    aufbau_.Symbol(std::string_view(text).substr(i, n), Ort(eingabe) + " (input)"),
                    Ort(eingabe));
                i += n;
            }
        }
        return aufbau_.Fertig(band);
    }

private:
    YAML::Node Pflicht(const char* schluessel) {
        YAML::Node k = wurzel_[schluessel];
        if (!k || k.IsNull())
            throw EFormat(std::string("Der Datei fehlt \"") + schluessel + "\"");
        return k;
    }

    // The file's blank becomes the program's blank; the program's blank must then not be
    // another symbol of the file.
    char Abbilden(char c, const std::string& ort) {
        if (c == leer_)
            return ' ';
        if (c == ' ')
            throw EFormat(ort + ": das Leerzeichen ist hier ein Zeichen neben dem Leerzeichen \"" +
                          ZeichenUtf8(leer_) + "\" der Datei; beide werden zum Leerzeichen");
        return c;
    }

    char Symbol(const YAML::Node& k) {
        const std::string ort = Ort(k);
        return Abbilden(aufbau_.Symbol(Text(k, "ein Zeichen"), ort), ort);
    }

    void Eintraege(std::int32_t zustand, const YAML::Node& eintraege) {
        if (!eintraege || eintraege.IsNull())
            return; // halts
        if (!eintraege.IsMap())
            throw EFormat(Ort(eintraege) + ": zu einem Zustand gehoert eine Zuordnung von "
                                           "Zeichen zu Befehlen");
        if (eintraege.size() == 0)
            return;
        for (const auto& eintrag : eintraege) {
            std::vector<char> zeichen;
            if (eintrag.first.IsSequence()) {
                for (const auto& z : eintrag.first)
                    zeichen.push_back(Symbol(z));
            } else {
                zeichen.push_back(Symbol(eintrag.first));
            }
            const std::string ort = Ort(eintrag.first);
            const YAML::Node& wert = eintrag.second;
            std::optional<char> neu;
            char bewegung = 0;
            std::int32_t folge = zustand;
            if (wert.IsScalar()) {
                bewegung = Richtung(wert.Scalar(), wert);
            } else if (wert.IsMap()) {
                for (const auto& teil : wert) {
                    const std::string s = Text(teil.first, "ein Schluessel");
                    if (s == "write") {
                        neu = Symbol(teil.second);
                        continue;
                    }
                    if (bewegung != 0)
                        throw EFormat(Ort(teil.first) + ": ein Befehl hat nur eine Richtung");
                    bewegung = Richtung(s, teil.first);
                    if (teil.second && !teil.second.IsNull()) {
                        const std::string ziel = Text(teil.second, "der Folgezustand");
                        ziele_.emplace_back(ziel, Ort(teil.second));
                        folge = aufbau_.Zustand(ziel);
                    }
                }
                if (bewegung == 0)
                    throw EFormat(ort + ": dem Befehl fehlt die Richtung L oder R");
            } else {
                throw EFormat(ort + ": zu einem Zeichen gehoert L, R oder {write: ..., L: ...}");
            }
            for (char c : zeichen)
                aufbau_.Befehl(zustand, c, neu.value_or(c), bewegung, folge, false, ort);
        }
    }

    static char Richtung(const std::string& s, const YAML::Node& k) {
        if (s == "L" || s == "R")
            return s[0];
        throw EFormat(Ort(k) + ": \"" + s + "\" ist weder L noch R noch write");
    }

    const YAML::Node& wurzel_;
    TAufbau aufbau_{TFormat::Yaml};
    char leer_ = ' ';
    std::vector<std::pair<std::string, std::string>> ziele_;
};

// A YAML text in double quotes: every character readable, escapes for the rest.
std::string Zitiert(std::string_view utf8) {
    std::string s = "\"";
    for (char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += c;
        } else if (u < 0x20 || u == 0x7F) {
            static const char* ziffern = "0123456789abcdef";
            s += "\\x";
            s += ziffern[u >> 4];
            s += ziffern[u & 15];
        } else {
            s += c;
        }
    }
    return s + "\"";
}

// A symbol: Latin-1 codes 0x80 to 0x9F are control characters that YAML writes escaped.
std::string ZeichenZitiert(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 && u < 0xA0) {
        static const char* ziffern = "0123456789abcdef";
        return std::string("\"\\x") + ziffern[u >> 4] + ziffern[u & 15] + "\"";
    }
    return Zitiert(ZeichenUtf8(c));
}

} // namespace

TGeleseneMaschine YamlLesen(std::string_view inhalt) {
    YAML::Node wurzel;
    try {
        wurzel = YAML::Load(std::string(inhalt));
    } catch (const YAML::Exception& e) {
        const std::string ort =
            e.mark.line >= 0 ? "Zeile " + std::to_string(e.mark.line + 1) : "In der Datei";
        throw EFormat(ort + ": kein gueltiges YAML (" + e.msg + ")");
    }
    try {
        return TLeser(wurzel).Lesen();
    } catch (const YAML::Exception& e) {
        throw EFormat("Die Datei ist keine Tabelle von turingmachine.io (" + e.msg + ")");
    }
}

TExport YamlSchreiben(const TMaschine& maschine, const TImport* import) {
    const TSicht sicht(maschine, import);
    TExport ergebnis;
    std::map<std::int32_t, std::string> namen = sicht.Namen;
    NamenEindeutig(namen, sicht.Zustaende);
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
        const char b = sicht.Befehle[i]->Bewegung;
        if (b != 'L' && b != 'R')
            throw EFormat(sicht.Ort(i) +
                          ": turingmachine.io kennt nur die Richtungen L und R, "
                          "nicht " +
                          std::string(1, b) +
                          (b == 'S'   ? " (Stopp: hier haelt die Maschine an)"
                           : b == 'N' ? " (Stehenbleiben)"
                                      : ""));
    }
    // The input: the tape from the head to its last written cell.
    const TBand& band = *maschine.Band;
    std::string eingabe = std::string(1, band.Zeichen()) + band.RWort();
    while (!eingabe.empty() && eingabe.back() == ' ')
        eingabe.pop_back();
    const std::string_view links = band.LWort();
    const bool linksBeschrieben =
        std::any_of(links.begin(), links.end(), [](char c) { return c != ' '; });

    std::string t;
    if (!eingabe.empty()) {
        std::string utf8;
        for (char c : eingabe)
            utf8 += ZeichenUtf8(c);
        bool steuer = std::any_of(eingabe.begin(), eingabe.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u >= 0x80 && u < 0xA0;
        });
        if (steuer) {
            t += "input: \"";
            for (char c : eingabe) {
                const std::string z = ZeichenZitiert(c);
                t += z.substr(1, z.size() - 2);
            }
            t += "\"\n";
        } else {
            t += "input: " + Zitiert(utf8) + "\n";
        }
    }
    t += "blank: \" \"\n";
    t += "start state: " + Zitiert(namen.at(sicht.Start)) + "\n";
    t += "table:\n";
    for (std::int32_t z : sicht.Zustaende) {
        t += "  " + Zitiert(namen.at(z)) + ":";
        bool erster = true;
        for (const TBefehl* b : sicht.Befehle) {
            if (b->Zustand != z)
                continue;
            if (erster)
                t += "\n";
            erster = false;
            t += "    " + ZeichenZitiert(b->Zeichen) + ": {";
            if (b->NeuZeichen != b->Zeichen)
                t += "write: " + ZeichenZitiert(b->NeuZeichen) + ", ";
            t += std::string(1, b->Bewegung) + ": " + Zitiert(namen.at(b->FolgeZustand)) + "}\n";
        }
        if (erster)
            t += "\n";
    }
    ergebnis.Text = t;
    if (const std::string h = sicht.Haltepunkte(); !h.empty())
        ergebnis.Ausgelassen.push_back(h);
    if (linksBeschrieben)
        ergebnis.Ausgelassen.push_back("das Band links vom Kopf (\"input\" beginnt am Kopf)");
    if (!sicht.Annehmend.empty() || !sicht.Ablehnend.empty())
        ergebnis.Ausgelassen.push_back("welche Zustaende annehmen oder ablehnen");
    return ergebnis;
}
