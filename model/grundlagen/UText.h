#pragma once
// Texts for a person to read, and texts in the forms other programs read: the program's 8-bit
// symbols (Latin-1) and the system's names (UTF-8) turned into UTF-8 that shows every
// character, and the escaping of HTML, XML and CSV.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// One character of a UTF-8 text from position i: its code point, with i moved past it. A
/// byte that starts no valid sequence (a stray continuation byte, an overlong form, a
/// surrogate, a value past U+10FFFF, a cut-off sequence) gives nullopt, with i moved past
/// that one byte.
std::optional<char32_t> Utf8Zeichen(std::string_view text, std::size_t& i);

/// Whether the whole text is valid UTF-8.
bool IstUtf8(std::string_view text);

/// The code point as UTF-8.
std::string AlsUtf8(char32_t zeichen);

/// Latin-1 text (tape symbols, texts of test and machine files) as UTF-8 for a person to
/// read. A control character has no picture of its own and is shown by a visible stand-in:
/// codes 0 to 31 and 127 by the Unicode control pictures ("\x01" as U+2401, the line feed
/// as U+240A), codes 128 to 159 by U+FFFD. Every other code is the character it names.
std::string Lesbar(std::string_view latin1);

/// A UTF-8 text from the system (a file name) for a person to read: every valid character as
/// it is, control characters by the stand-ins of Lesbar, and each byte that is no valid
/// UTF-8 by U+FFFD. The result is always valid UTF-8 without control characters.
std::string NameLesbar(std::string_view utf8);

/// A message for a person to read that may quote a file's text (a reader's message, a file
/// error): as NameLesbar, and every text in double quotes longer than 32 characters cut to
/// its first 32 with "..." (as the machine file's reader cuts what it quotes), so that no
/// file can put control codes, broken UTF-8 or a flood of text into a report.
std::string MeldungLesbar(std::string_view utf8);

/// A UTF-8 text from the system as Latin-1 where that holds it; every other character
/// becomes "?".
std::string NameAlsLatin1(std::string_view utf8);

/// The text for HTML or XML, between tags or inside an attribute in double or single quotes:
/// & < > " ' as their references.
std::string HtmlText(std::string_view text);

/// A CSV field in double quotes, quotes inside doubled (line ends inside are kept: a
/// spreadsheet reads them as part of the field). A text that begins with "=", "+", "-",
/// "@", a tab or a carriage return gets an apostrophe before it, so that no spreadsheet
/// takes it for a formula.
std::string CsvFeld(std::string_view text);

/// A CSV field that a spreadsheet keeps as text (an input or a tape such as "0011" or "1.2",
/// which it would read as a number or a date). A text made only of digits and the signs of a
/// number or date (. , : / + - % e E and blanks) is written as the text formula ="0011": the
/// formula is the program's own and its string holds none of " ; = ( ), so it computes
/// nothing. Every other text goes through CsvFeld.
std::string CsvText(std::string_view text);
