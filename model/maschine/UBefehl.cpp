/*
 * Turns an instruction into its one-line notation, and writes or reads it as six values. They
 * carry no field names, so Speichern and Laden must keep the same order.
 */
#include "model/maschine/UBefehl.h"

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"

#include <string>

namespace {

char SymbolZeigen(char c) {
    return c == ' ' ? '_' : c;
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
    // Without a breakpoint the text ends in two blanks, which BefehlOhneEnde strips.
    t += b->Haltepunkt ? '*' : ' ';
    return t;
}

void TBefehl::Speichern(TSchreibDatei& datei) const {
    datei.SchreibeZahl(Zustand);
    datei.SchreibeZahl(FolgeZustand);
    datei.SchreibeZeichen(Zeichen);
    datei.SchreibeZeichen(NeuZeichen);
    datei.SchreibeZeichen(Bewegung);
    datei.SchreibeZeichen(Haltepunkt ? '1' : '0');
}

void TBefehl::Laden(TLeseDatei& datei) {
    Zustand = datei.LiesZahl();
    FolgeZustand = datei.LiesZahl();
    Zeichen = datei.LiesZeichen();
    NeuZeichen = datei.LiesZeichen();
    Bewegung = datei.LiesZeichen();
    // Any character other than '1' loads as no breakpoint, without an error.
    Haltepunkt = datei.LiesZeichen() == '1';
}
