#pragma once
// The one text-to-integer conversion of the program, used by the number fields of the
// main window and by the number lines of the machine file.

#include <cstdint>
#include <optional>
#include <string_view>

/// Converts a whole text to a signed 32-bit integer. Accepted: an optional "+" or "-"
/// followed by decimal digits (value from -2147483648 to 2147483647), or, without a
/// sign, "$", "x", "X", "0x" or "0X" followed by hexadecimal digits in either case whose
/// value fits in 32 bits, taken as that bit pattern ("$FFFFFFFF" is -1). Nothing else may
/// stand in the text, no blank either; the empty text is no number. Returns nullopt when
/// the text is no number.
std::optional<std::int32_t> ZahlAusText(std::string_view text);

/// As the number fields read their text: leading spaces are skipped, then the rest must
/// be a number for ZahlAusText.
std::optional<std::int32_t> ZahlAusEingabe(std::string_view text);
