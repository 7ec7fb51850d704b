/*
 * Cuts the text from front to back with a shrinking view, then searches the finished cells and the
 * untouched text for hints, so that the positions named count from 1 in what was typed.
 */
#include "model/eingabe/UBandLesung.h"

TBandLesung BandLesen(std::string_view text) {
    TBandLesung l;
    std::string_view rest = text;
    const std::size_t kopf = rest.find('^');
    // "ab^cd" has kopf 2 and gives Links "ab", Zeichen 'c' and Rechts "d"; "ab^" leaves rest
    // empty, so Zeichen keeps its default blank.
    if (kopf != std::string_view::npos) {
        l.Links = rest.substr(0, kopf);
        rest.remove_prefix(kopf + 1);
    }
    if (!rest.empty()) {
        l.Zeichen = rest.front();
        rest.remove_prefix(1);
    }
    l.Rechts = rest;

    // A blank head with nothing but blanks to its right gets no hint, since no word follows.
    const std::size_t wort = l.Rechts.find_first_not_of(' ');
    if (l.Zeichen == ' ' && wort != std::string::npos)
        l.Hinweise.push_back("Der Kopf steht auf einem Leerfeld vor dem Wort: fuer den Kopf "
                             "auf dem ersten Zeichen das ^ direkt davor setzen");
    if (kopf != std::string_view::npos) {
        const std::size_t weiteres = text.find('^', kopf + 1);
        if (weiteres != std::string_view::npos)
            l.Hinweise.push_back("Stelle " + std::to_string(weiteres + 1) +
                                 ": nur das erste ^ markiert den Kopf, jedes weitere ist ein "
                                 "Zeichen auf dem Band");
    }
    if (const std::size_t strich = text.find('_'); strich != std::string_view::npos)
        l.Hinweise.push_back("Stelle " + std::to_string(strich + 1) +
                             ": _ ist hier ein gewoehnliches Zeichen, das Leerfeld ist das "
                             "Leerzeichen");
    return l;
}
