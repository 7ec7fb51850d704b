/*
 * Reads a number digit by digit into a 64-bit value and gives up at the first character that does
 * not belong. ZahlAusEingabe only strips leading spaces and leaves the rest to ZahlAusText.
 */
#include "model/grundlagen/UZahl.h"

namespace {

int HexZiffer(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<std::int32_t> ZahlAusText(std::string_view text) {
    if (text.empty())
        return std::nullopt;

    std::size_t i = 0;
    bool hex = false;
    if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') {
        hex = true;
        i = 1;
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        hex = true;
        i = 2;
    }

    if (hex) {
        if (i == text.size())
            return std::nullopt;
        std::uint64_t wert = 0;
        for (; i < text.size(); ++i) {
            const int z = HexZiffer(text[i]);
            if (z < 0)
                return std::nullopt;
            wert = wert * 16 + static_cast<std::uint64_t>(z);
            // Checked after each digit, so wert stays below 2^36 and cannot wrap however long the
            // text is; leading zeros do no harm.
            if (wert > 0xFFFFFFFFu)
                return std::nullopt;
        }
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert));
    }

    bool negativ = false;
    if (text[0] == '+' || text[0] == '-') {
        negativ = text[0] == '-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
    const std::uint64_t grenze = negativ ? 2147483648u : 2147483647u;
    std::uint64_t wert = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        wert = wert * 10 + static_cast<std::uint64_t>(c - '0');
        if (wert > grenze)
            return std::nullopt;
    }
    // Negated in 64 bits, because 2147483648 has no positive counterpart in 32 bits.
    return negativ ? static_cast<std::int32_t>(-static_cast<std::int64_t>(wert))
                   : static_cast<std::int32_t>(wert);
}

std::optional<std::int32_t> ZahlAusEingabe(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return ZahlAusText(text.substr(i));
}
