// Fuzz target: the number conversion of the number fields and of the machine file's number
// lines, compared with a plain reference of the accepted forms.

#include "model/grundlagen/UZahl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

bool IstDezimal(char c) {
    return c >= '0' && c <= '9';
}

int HexWert(char c) {
    if (IstDezimal(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The digits without their leading zeros (at least one digit stays).
std::string_view OhneNullen(std::string_view ziffern) {
    while (ziffern.size() > 1 && ziffern.front() == '0')
        ziffern.remove_prefix(1);
    return ziffern;
}

// The accepted forms, written out directly: an optional sign and decimal digits within the
// signed 32-bit range, or without a sign one of the hexadecimal prefixes and hexadecimal
// digits that fit in 32 bits, taken as the bit pattern. Nothing else, no blank.
std::optional<std::int32_t> Referenz(std::string_view t) {
    if (t.empty())
        return std::nullopt;
    std::string_view hex;
    bool istHex = false;
    if (t.size() >= 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        istHex = true;
        hex = t.substr(2);
    } else if (t[0] == '$' || t[0] == 'x' || t[0] == 'X') {
        istHex = true;
        hex = t.substr(1);
    }
    if (istHex) {
        if (hex.empty())
            return std::nullopt;
        for (const char c : hex)
            if (HexWert(c) < 0)
                return std::nullopt;
        hex = OhneNullen(hex);
        if (hex.size() > 8)
            return std::nullopt;
        std::uint32_t muster = 0;
        for (const char c : hex)
            muster = muster * 16u + static_cast<std::uint32_t>(HexWert(c));
        return static_cast<std::int32_t>(muster);
    }
    bool negativ = false;
    if (t[0] == '+' || t[0] == '-') {
        negativ = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty())
        return std::nullopt;
    for (const char c : t)
        if (!IstDezimal(c))
            return std::nullopt;
    t = OhneNullen(t);
    if (t.size() > 10)
        return std::nullopt;
    std::int64_t wert = 0;
    for (const char c : t)
        wert = wert * 10 + (c - '0');
    if (negativ)
        wert = -wert;
    if (wert < INT32_MIN || wert > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(wert);
}

void Vergleichen(const char* was, std::string_view text, std::optional<std::int32_t> ist,
                 std::optional<std::int32_t> soll) {
    if (ist == soll)
        return;
    std::fprintf(stderr, "%s: %zu bytes, got %s%ld, expected %s%ld\n", was, text.size(),
                 ist ? "" : "no number ", ist ? static_cast<long>(*ist) : 0L,
                 soll ? "" : "no number ", soll ? static_cast<long>(*soll) : 0L);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);

    std::string_view ohneBlanks = text;
    while (!ohneBlanks.empty() && ohneBlanks.front() == ' ')
        ohneBlanks.remove_prefix(1);
    Vergleichen("ZahlAusEingabe", text, ZahlAusEingabe(text), Referenz(ohneBlanks));

    // The conversion itself skips nothing: a leading blank makes the text no number.
    const bool blankVorn = !text.empty() && text.front() == ' ';
    Vergleichen("ZahlAusText", text, ZahlAusText(text), blankVorn ? std::nullopt : Referenz(text));
    return 0;
}
