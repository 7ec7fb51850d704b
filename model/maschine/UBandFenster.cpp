/*
 * Clips each side's text at the end far from the head, then pads it there to one fixed width.
 */
#include "model/maschine/UBandFenster.h"

std::string LinksText(std::string_view s) {
    if (s.size() > kBandFenster)
        s = s.substr(s.size() - kBandFenster);
    std::string r;
    r.reserve(kBandFenster + 1);
    r.push_back('<');
    // The clipping above keeps this unsigned difference from wrapping; 30 cells get 3 blanks.
    r.append(kBandFenster - s.size(), ' ');
    r.append(s);
    return r;
}

std::string RechtsText(std::string_view s) {
    if (s.size() > kBandFenster)
        s = s.substr(0, kBandFenster);
    std::string r;
    r.reserve(kBandFenster + 1);
    r.append(s);
    r.append(kBandFenster - s.size(), ' ');
    r.push_back('>');
    return r;
}
