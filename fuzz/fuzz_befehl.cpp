// Fuzz target: the instruction notation. The input is read as a typed instruction and
// compared with a plain reference reader; every accepted instruction must come back
// unchanged when written and read again. The input's first bytes also make an arbitrary
// instruction, which must come back unchanged exactly when the notation can carry it.

#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UBefehl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

enum class Art { Abgelehnt, Ueberlauf, Gelesen };

struct Ergebnis {
    Art art = Art::Abgelehnt;
    TBefehl befehl;
};

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Number of digits at the right-hand end of the part.
std::size_t ZiffernHinten(std::string_view teil) {
    std::size_t n = 0;
    while (n < teil.size() && IstZiffer(teil[teil.size() - 1 - n]))
        ++n;
    return n;
}

std::int32_t Wert(std::string_view ziffern) {
    std::int32_t wert = 0;
    for (const char c : ziffern)
        wert = wert * 10 + (c - '0'); // at most nine digits
    return wert;
}

char Symbol(char c) {
    return c == '_' ? ' ' : c;
}

// The reader of the notation written out on positions: blanks out, split at the first
// colon, the pieces of each half taken from its right-hand end. Ten or more digits in a
// state number overflow before the part could run empty.
Ergebnis ReferenzLesen(std::string_view roh) {
    Ergebnis e;
    std::string t;
    for (const char c : roh)
        if (c != ' ')
            t += c;
    const std::size_t dp = t.find(':');
    if (dp == std::string::npos)
        return e;
    std::string_view links(t.data(), dp);
    std::string_view rechts = std::string_view(t).substr(dp + 1);

    if (links.empty())
        return e;
    const char zeichen = links.back();
    links.remove_suffix(1);
    std::size_t n = ZiffernHinten(links);
    if (n >= 10) {
        e.art = Art::Ueberlauf;
        return e;
    }
    if (n == links.size())
        return e;
    const std::int32_t zustand = Wert(links.substr(links.size() - n));

    if (rechts.empty())
        return e;
    const bool halt = rechts.back() == '*';
    if (halt)
        rechts.remove_suffix(1);
    n = ZiffernHinten(rechts);
    if (n >= 10) {
        e.art = Art::Ueberlauf;
        return e;
    }
    if (n == rechts.size())
        return e;
    const std::int32_t folge = Wert(rechts.substr(rechts.size() - n));
    rechts.remove_suffix(n + 1); // the digits and the letter in front of them
    if (rechts.empty())
        return e;
    char bewegung = rechts.back();
    rechts.remove_suffix(1);
    if (bewegung >= 'a' && bewegung <= 'z')
        bewegung = static_cast<char>(bewegung - 32);
    if (std::strchr("LNRS", bewegung) == nullptr || bewegung == '\0')
        bewegung = 'N';
    if (rechts.empty())
        return e;
    const char neu = rechts.back();

    e.art = Art::Gelesen;
    e.befehl.Setzen(zustand, Symbol(zeichen), Symbol(neu), bewegung, folge, halt);
    return e;
}

Ergebnis Lesen(std::string_view text, const std::bitset<256>& bewegungen) {
    Ergebnis e;
    try {
        const std::unique_ptr<TBefehl> b = BefehlAusText(text, bewegungen);
        if (b) {
            e.art = Art::Gelesen;
            e.befehl = *b;
        }
    } catch (const EIntOverflow&) {
        e.art = Art::Ueberlauf;
    }
    return e;
}

bool Gleich(const Ergebnis& a, const Ergebnis& b) {
    return a.art == b.art && (a.art != Art::Gelesen || a.befehl == b.befehl);
}

// What the notation carries back unchanged: states it can read (no sign, at most nine
// digits), a read symbol that neither is the colon (the first colon splits the text, so
// it would end the left half in front of the symbol) nor "_" (which reads as the blank), a
// written symbol other than "_", and one of the four head commands in capitals (any other
// command reads as N or as its capital). The blank itself is written "_" and comes back.
bool Tragbar(const TBefehl& b) {
    const auto lesbar = [](std::int32_t z) { return z >= 0 && z <= 999999999; };
    return lesbar(b.Zustand) && lesbar(b.FolgeZustand) && b.Zeichen != ':' && b.Zeichen != '_' &&
           b.NeuZeichen != '_' &&
           (b.Bewegung == 'L' || b.Bewegung == 'N' || b.Bewegung == 'R' || b.Bewegung == 'S');
}

[[noreturn]] void Fehler(const char* was, std::string_view text) {
    std::fprintf(stderr, "%s for the text \"", was);
    for (const char c : text)
        std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\"\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const TBand band;
    const std::bitset<256>& bewegungen = band.Bewegungen();
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);

    // 1. The input as typed text.
    const Ergebnis gelesen = Lesen(text, bewegungen);
    if (!Gleich(gelesen, ReferenzLesen(text)))
        Fehler("BefehlAusText differs from the reference", text);
    if (gelesen.art == Art::Gelesen) {
        // Whatever the reader makes, the notation can carry.
        if (!Tragbar(gelesen.befehl))
            Fehler("BefehlAusText made an instruction the notation cannot carry", text);
        const std::string zurueck = AlsText(&gelesen.befehl);
        const Ergebnis wieder = Lesen(zurueck, bewegungen);
        if (!Gleich(wieder, gelesen))
            Fehler("written and read again, the instruction changed", zurueck);
    }

    // 2. The first twelve bytes as the fields of an arbitrary instruction.
    if (groesse >= 12) {
        TBefehl b;
        std::int32_t zustand, folge;
        std::memcpy(&zustand, daten, 4);
        std::memcpy(&folge, daten + 4, 4);
        b.Setzen(zustand, static_cast<char>(daten[8]), static_cast<char>(daten[9]),
                 static_cast<char>(daten[10]), folge, (daten[11] & 1) != 0);
        const std::string geschrieben = AlsText(&b);
        const std::size_t laenge =
            13 + std::to_string(zustand).size() + std::to_string(folge).size();
        if (geschrieben.size() != laenge)
            Fehler("AlsText has the wrong length", geschrieben);
        const Ergebnis wieder = Lesen(geschrieben, bewegungen);
        if (!Gleich(wieder, ReferenzLesen(geschrieben)))
            Fehler("BefehlAusText differs from the reference", geschrieben);
        const bool zurueck = wieder.art == Art::Gelesen && wieder.befehl == b;
        if (zurueck != Tragbar(b))
            Fehler(zurueck ? "an instruction the notation cannot carry came back"
                           : "a carriable instruction did not come back",
                   geschrieben);
    }
    return 0;
}
