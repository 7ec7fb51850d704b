#pragma once
// How the windows show what the model holds: the stand-ins for symbols without a visible
// glyph, and a failure's message as the error box shows it. The desktop and the page both
// take these from here.

#include <string>

/// The character a window shows for the 8-bit symbol `code` (a Unicode code point below
/// 0x10000): 1 to 31 (and 0) as the pictures of the PC character set, 0x14 and 0x15 as small
/// squares (their pictures are Latin-1 symbols of their own), 127 as a house, the C1 codes as
/// a white square, the no-break space as a lozenge and the soft hyphen as a reversed not
/// sign; every other symbol as itself.
char16_t Ersatzzeichen(unsigned char code);

/// The message as the error box shows it: a full stop appended when its last character
/// sorts after the full stop.
std::string FehlerMeldung(const std::string& meldung);
