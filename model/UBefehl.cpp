/*
 * Converts a TBefehl to its one-line text and back, and to and from six lines of the machine file.
 * Reading the text first drops the blanks, splits at the first colon and then consumes each half
 * from its right-hand end. Because blanks vanish there, a blank symbol appears as an underscore in
 * the text, while the file lines hold the raw character.
 */
#include "model/UBefehl.h"

#include "model/UDatei.h"
#include "model/UFehler.h"

#include <string>

namespace {

char SymbolZeigen(char c) {
    return c == ' ' ? '_' : c;
}
char SymbolLesen(char c) {
    return c == '_' ? ' ' : c;
}
bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Reads the digits at the right-hand end of the part as a state number and removes them.
// Returns false (rejected) when the part is or becomes empty; ten or more digits overflow.
bool ZustandVonRechts(std::string& teil, std::int32_t& wert) {
    // The value grows from the units digit: Z12 gives 2, then 2 + 1 * 10 = 12, and leaves Z.
    // Without a digit the state is 0.
    wert = 0;
    std::int32_t stelle = 1;
    while (!teil.empty() && IstZiffer(teil.back())) {
        wert = Pruef::Plus(wert, Pruef::Mal(teil.back() - '0', stelle));
        // This runs after the last digit too, so a tenth digit overflows even when it is a leading
        // zero.
        stelle = Pruef::Mal(stelle, 10);
        teil.pop_back();
    }
    return !teil.empty();
}

} // namespace

std::string AlsText(const TBefehl* b) {
    if (b == nullptr)
        return {};
    std::string t = "Z";
    t += std::to_string(b->Zustand);
    t += ' ';
    t += SymbolZeigen(b->Zeichen);
    t += " : ";
    t += SymbolZeigen(b->NeuZeichen);
    t += ' ';
    t += b->Bewegung;
    t += " Z";
    t += std::to_string(b->FolgeZustand);
    t += ' ';
    t += b->Haltepunkt ? '*' : ' ';
    return t;
}

std::unique_ptr<TBefehl> BefehlAusText(std::string_view text, const std::bitset<256>& Bewegungen) {
    std::string ohne;
    ohne.reserve(text.size());
    for (const char c : text)
        if (c != ' ')
            ohne.push_back(c);

    const auto doppelpunkt = ohne.find(':');
    if (doppelpunkt == std::string::npos)
        return nullptr;
    std::string links = ohne.substr(0, doppelpunkt);
    std::string rechts = ohne.substr(doppelpunkt + 1);

    if (links.empty())
        return nullptr;
    const char zeichen = links.back();
    links.pop_back();
    std::int32_t zustand;
    if (!ZustandVonRechts(links, zustand))
        return nullptr;

    if (rechts.empty())
        return nullptr;
    bool haltepunkt = false;
    if (rechts.back() == '*') {
        haltepunkt = true;
        rechts.pop_back();
    }
    std::int32_t folgeZustand;
    if (!ZustandVonRechts(rechts, folgeZustand))
        return nullptr;
    // ZustandVonRechts returned true, so at least one character is left; it is dropped whatever it
    // is.
    rechts.pop_back(); // the letter in front of the next state

    if (rechts.empty())
        return nullptr;
    char bewegung = rechts.back();
    if (bewegung >= 'a' && bewegung <= 'z')
        bewegung = static_cast<char>(bewegung - 'a' + 'A');
    // An unknown head command becomes N instead of refusing the text.
    if (!Bewegungen.test(static_cast<unsigned char>(bewegung)))
        bewegung = 'N';
    rechts.pop_back();

    if (rechts.empty())
        return nullptr;
    // Anything further left is ignored: xbRZ3 writes b.
    const char neuZeichen = rechts.back();

    auto befehl = std::make_unique<TBefehl>();
    befehl->Setzen(zustand, SymbolLesen(zeichen), SymbolLesen(neuZeichen), bewegung, folgeZustand,
                   haltepunkt);
    return befehl;
}

void TBefehl::Speichern(TSchreibDatei& datei) const {
    datei.SchreibeZahl(Zustand);
    datei.SchreibeZahl(FolgeZustand);
    datei.SchreibeZeichen(Zeichen);
    datei.SchreibeZeichen(NeuZeichen);
    datei.SchreibeZeichen(Bewegung);
    datei.SchreibeZeichen(Haltepunkt ? '1' : '0');
}

// Must read in the order Speichern writes. Past the end of the file the numbers become 0 and the
// characters code 26, without an error.
void TBefehl::Laden(TLeseDatei& datei) {
    Zustand = datei.LiesZahl();
    FolgeZustand = datei.LiesZahl();
    Zeichen = datei.LiesZeichen();
    NeuZeichen = datei.LiesZeichen();
    Bewegung = datei.LiesZeichen();
    Haltepunkt = datei.LiesZeichen() == '1';
}
