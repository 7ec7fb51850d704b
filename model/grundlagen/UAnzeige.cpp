#include "model/grundlagen/UAnzeige.h"

char16_t Ersatzzeichen(unsigned char code) {
    // All of them in Liberation Mono, so a stand-in is as wide as any other cell.
    static constexpr char16_t kSteuer[32] = {
        u'\u25E6', u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
        u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
        u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u25AB', u'\u25AA', u'\u25AC', u'\u21A8',
        u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};
    if (code < 32)
        return kSteuer[code];
    if (code == 0x7F)
        return u'\u2302'; // house, as in the PC character set
    if (code >= 0x80 && code <= 0x9F)
        return u'\u25A1'; // white square: C1 control codes (0x9C would split a label)
    if (code == 0xA0)
        return u'\u25CA'; // lozenge: the no-break space is no blank cell
    if (code == 0xAD)
        return u'\u2310'; // reversed not sign: the soft hyphen takes no width
    return static_cast<char16_t>(code);
}

std::string FehlerMeldung(const std::string& meldung) {
    std::string text = meldung;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}
