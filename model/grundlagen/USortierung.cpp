#include "model/grundlagen/USortierung.h"

#include "model/grundlagen/UText.h"

#include <cstdint>

namespace {

// The letters of Latin-1 from 0xC0 on as the German dictionary reads them, lower case;
// empty for the two signs (multiplication and division) that are no letters.
constexpr const char* kGrundform[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

char32_t Klein(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    return c;
}

// Appends the three levels of one character: the base letters, the letter with its accent
// in lower case, the character itself.
struct TStufen {
    std::string Grund, Akzent, Roh;
};

void Zahl(std::string_view ziffern, TStufen& s) {
    std::size_t i = 0;
    while (i + 1 < ziffern.size() && ziffern[i] == '0')
        ++i;
    const std::string_view wert = ziffern.substr(i);
    // The marker sorts a number before every letter; its length decides before its digits.
    const auto laenge = static_cast<std::uint32_t>(std::min<std::size_t>(wert.size(), 0xFFFFFF));
    s.Grund += '0';
    s.Grund += static_cast<char>((laenge >> 16) & 0xFF);
    s.Grund += static_cast<char>((laenge >> 8) & 0xFF);
    s.Grund += static_cast<char>(laenge & 0xFF);
    s.Grund.append(wert);
    s.Akzent.append(ziffern);
}

TStufen Stufen(std::string_view text) {
    TStufen s;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            const std::size_t anfang = i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                ++i;
            Zahl(text.substr(anfang, i - anfang), s);
            continue;
        }
        const std::size_t anfang = i;
        const auto c = Utf8Zeichen(text, i);
        if (!c) {
            s.Grund += text[anfang];
            s.Akzent += text[anfang];
            continue;
        }
        const char32_t klein = Klein(*c);
        if (klein >= 0xC0 && klein <= 0xFF && *kGrundform[klein - 0xC0] != '\0')
            s.Grund += kGrundform[klein - 0xC0];
        else
            s.Grund += AlsUtf8(klein);
        s.Akzent += AlsUtf8(klein);
    }
    // Lower case first: the raw level with the case of the ASCII letters turned round.
    s.Roh = text;
    for (char& c : s.Roh)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            c = static_cast<char>(c ^ 0x20);
    return s;
}

} // namespace

std::string Sortierschluessel(std::string_view utf8) {
    const TStufen s = Stufen(utf8);
    // The levels one after the other, each ended by a byte that sorts before all others.
    std::string schluessel = s.Grund;
    schluessel += '\0';
    schluessel += s.Akzent;
    schluessel += '\0';
    schluessel += s.Roh;
    return schluessel;
}

bool NatuerlichVor(std::string_view a, std::string_view b) {
    return Sortierschluessel(a) < Sortierschluessel(b);
}
