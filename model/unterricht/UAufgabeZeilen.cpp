#include "model/unterricht/UAufgabeZeilen.h"

#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"

#include <algorithm>

namespace Testdatei {

char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Gleich(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Klein(x) == Klein(y); });
}

bool Leer(char c) {
    return c == ' ' || c == '\t';
}

std::string Zitat(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A line cut into pieces. A word ends at a blank, a quote, a comma or an arrow; "#" outside
// quotes ends the line. Returns false with a message when a quote is not closed.
bool Zerlegen(std::string_view zeile, std::vector<TStueck>& stuecke, std::string& fehler) {
    std::size_t i = 0;
    while (i < zeile.size()) {
        const char c = zeile[i];
        if (Leer(c) || c == ',') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // "" inside a quoted text stands for one quote.
            std::string inhalt;
            ++i;
            for (;;) {
                const std::size_t zitat = zeile.find('"', i);
                if (zitat == std::string_view::npos) {
                    fehler = "Anfuehrungszeichen nicht geschlossen";
                    return false;
                }
                inhalt.append(zeile.substr(i, zitat - i));
                i = zitat + 1;
                if (i < zeile.size() && zeile[i] == '"') {
                    inhalt += '"';
                    ++i;
                    continue;
                }
                break;
            }
            stuecke.push_back({TStueck::TArt::Text, std::move(inhalt)});
        } else if (zeile.substr(i, 2) == "->") {
            stuecke.push_back({TStueck::TArt::Pfeil, "->"});
            i += 2;
        } else {
            const std::size_t anfang = i;
            while (i < zeile.size() && !Leer(zeile[i]) && zeile[i] != '"' && zeile[i] != ',' &&
                   zeile[i] != '#' && zeile.substr(i, 2) != "->")
                ++i;
            stuecke.push_back({TStueck::TArt::Wort, std::string(zeile.substr(anfang, i - anfang))});
        }
    }
    return true;
}

// A state: a number as the program reads numbers, with an optional "Z" in front ("Z6").
std::optional<std::int32_t> ZustandAus(const TStueck& s) {
    if (s.Art != TStueck::TArt::Wort)
        return std::nullopt;
    std::string_view t = s.Inhalt;
    if (!t.empty() && (t.front() == 'Z' || t.front() == 'z'))
        t.remove_prefix(1);
    return ZahlAusText(t);
}

std::optional<std::int32_t> GrenzeAus(const TStueck& s) {
    if (s.Art != TStueck::TArt::Wort)
        return std::nullopt;
    const auto zahl = ZahlAusText(s.Inhalt);
    if (!zahl || *zahl < 1)
        return std::nullopt;
    return zahl;
}

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && (Leer(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (Leer(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The lines that open and close the task text: "Aufgabe:" and "Ende", each alone.
bool IstAufgabeAnfang(std::string_view zeile) {
    zeile = Getrimmt(zeile);
    if (!zeile.empty() && zeile.back() == ':')
        zeile.remove_suffix(1);
    return Gleich(Getrimmt(zeile), "Aufgabe");
}

bool IstAufgabeEnde(std::string_view zeile) {
    return Gleich(Getrimmt(zeile), "Ende");
}

// One line of a UTF-8 file as Latin-1. A character outside Latin-1 is refused, except in a
// comment (after "#" outside quotes), where it does no harm.
std::string ZeileAlsLatin1(std::string_view zeile, std::string& fehler, bool text) {
    if (std::all_of(zeile.begin(), zeile.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(zeile); // ASCII is Latin-1 as it stands
    std::string latin1;
    bool zitat = false;
    bool kommentar = false;
    for (std::size_t i = 0; i < zeile.size();) {
        const auto c = Utf8Zeichen(zeile, i);
        if (!c) {
            if (!kommentar && fehler.empty())
                fehler = "Kein gueltiges UTF-8 (die Datei beginnt mit der Kennung fuer UTF-8)";
            latin1 += '?';
            continue;
        }
        if (*c == '"' && !kommentar)
            zitat = !zitat;
        else if (*c == '#' && !zitat && !text)
            kommentar = true;
        if (*c < 256) {
            latin1 += static_cast<char>(*c);
            continue;
        }
        latin1 += '?';
        if (!kommentar && fehler.empty()) {
            // The message is Latin-1 as every text of the file: the character by its code.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
            fehler = "Das Zeichen " + std::string(code) + " (Spalte " +
                     std::to_string(latin1.size()) +
                     ") gibt es in Latin-1 nicht: keine Bandzelle kann es tragen";
        }
    }
    return latin1;
}

} // namespace Testdatei
