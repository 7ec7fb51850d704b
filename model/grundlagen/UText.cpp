/*
 * Decodes and encodes UTF-8 and builds on that pair the texts shown to people and the escaped
 * fields for HTML and CSV. Utf8Zeichen is the decoder: the loops over UTF-8 hand it their index
 * and rely on it to move at least one byte forward even on broken input, otherwise they would not
 * end. Lesbar takes each byte as one Latin-1 character, while NameLesbar and NameAlsLatin1 decode
 * sequences. MeldungLesbar works on the output of NameLesbar, and CsvText hands on to CsvFeld what
 * does not look like a number.
 */
#include "model/grundlagen/UText.h"

namespace {

constexpr std::string_view kErsatz = "\xEF\xBF\xBD"; // U+FFFD

// The stand-in of a control character, or empty for a character that shows itself.
std::string Stellvertreter(char32_t c) {
    if (c < 32)
        return AlsUtf8(0x2400 + c);
    if (c == 127)
        return AlsUtf8(0x2421);
    if (c >= 128 && c < 160)
        return std::string(kErsatz);
    return {};
}

} // namespace

// The caller must keep i below text.size(), because the first byte is read without a check.
std::optional<char32_t> Utf8Zeichen(std::string_view text, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    std::size_t laenge;
    char32_t wert;
    char32_t kleinster;
    // The lead bytes 0xC0 and 0xC1 are left out because they could only begin overlong forms of
    // ASCII characters.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        laenge = 2;
        wert = b0 & 0x1F;
        kleinster = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        laenge = 3;
        wert = b0 & 0x0F;
        kleinster = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        laenge = 4;
        wert = b0 & 0x07;
        kleinster = 0x10000;
    } else {
        ++i;
        return std::nullopt;
    }
    if (i + laenge > text.size()) {
        ++i;
        return std::nullopt;
    }
    for (std::size_t k = 1; k < laenge; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        // Only the lead byte is skipped, so a character that interrupts a sequence is still read:
        // E2 41 42 gives nullopt once, then "A" and "B".
        if ((b & 0xC0) != 0x80) {
            ++i;
            return std::nullopt;
        }
        wert = (wert << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800; ED A0 80 to
    // the surrogate 0xD800; F4 90 80 80 to 0x110000.
    if (wert < kleinster || wert > 0x10FFFF || (wert >= 0xD800 && wert <= 0xDFFF)) {
        ++i;
        return std::nullopt;
    }
    i += laenge;
    return wert;
}

bool IstUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();)
        if (!Utf8Zeichen(text, i))
            return false;
    return true;
}

std::string AlsUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // Example: 0xE4 gives 0xC3 (0xC0 with the upper bits, 3) and 0xA4 (0x80 with the lower
        // six, 0x24).
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

std::string Lesbar(std::string_view latin1) {
    std::string s;
    s.reserve(latin1.size());
    for (const char c : latin1) {
        const auto code = static_cast<unsigned char>(c);
        const std::string statt = Stellvertreter(code);
        s += statt.empty() ? AlsUtf8(code) : statt;
    }
    return s;
}

std::string NameLesbar(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t anfang = i;
        const auto c = Utf8Zeichen(utf8, i);
        if (!c) {
            s += kErsatz;
            continue;
        }
        const std::string statt = Stellvertreter(*c);
        if (statt.empty())
            s.append(utf8.substr(anfang, i - anfang));
        else
            s += statt;
    }
    return s;
}

std::string NameAlsLatin1(std::string_view utf8) {
    std::string s;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = Utf8Zeichen(utf8, i);
        s += c && *c < 256 ? static_cast<char>(*c) : '?';
    }
    return s;
}

std::string HtmlText(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        case '\'':
            s += "&#39;";
            break;
        default:
            s += c;
        }
    }
    return s;
}

std::string MeldungLesbar(std::string_view utf8) {
    constexpr std::size_t kZitatGrenze = 32;
    // Cleaning comes first: the counting below relies on valid UTF-8, where each byte that is no
    // continuation byte begins one character.
    const std::string lesbar = NameLesbar(utf8);
    std::string s;
    s.reserve(lesbar.size());
    bool imZitat = false;
    std::size_t zeichen = 0; // characters of the quoted text so far
    for (std::size_t i = 0; i < lesbar.size(); ++i) {
        const char c = lesbar[i];
        if (c == '"') {
            // The dots appear only if something was dropped; a quotation of exactly 32 characters
            // stays whole.
            if (imZitat && zeichen > kZitatGrenze)
                s += "...";
            imZitat = !imZitat;
            zeichen = 0;
            s += c;
            continue;
        }
        // Continuation bytes leave the count alone, so a character of several bytes is kept or
        // dropped as a whole.
        if (imZitat && (static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++zeichen;
        if (!imZitat || zeichen <= kZitatGrenze)
            s += c;
    }
    // A quotation that is never closed is cut at the end of the text as well.
    if (imZitat && zeichen > kZitatGrenze)
        s += "...";
    return s;
}

std::string CsvFeld(std::string_view text) {
    std::string s = "\"";
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        s += '\'';
    for (const char c : text) {
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + "\"";
}

std::string CsvText(std::string_view text) {
    const bool zahlartig =
        !text.empty() && text.find_first_not_of("0123456789.,:/+-%eE ") == std::string_view::npos;
    if (!zahlartig)
        return CsvFeld(text);
    // 0011 becomes "=""0011""", which a CSV reader unquotes to ="0011". The text needs no doubling
    // of its own, since the test above admits no quotes.
    return "\"=\"\"" + std::string(text) + "\"\"\"";
}
