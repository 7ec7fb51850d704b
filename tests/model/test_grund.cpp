/*
 * Checks the sentence GrundText builds for the end of a run, one expected text per ending. Ende
 * makes a record that carries just the kind of ending, and the test then fills in the fields the
 * sentence quotes, such as state, symbol, instruction or step numbers. Records left as Ende
 * returns them stand for endings whose sentence is fixed or, for Keins, empty.
 */
#include "model/maschine/UGrund.h"

#include <gtest/gtest.h>

namespace {

TLaufende Ende(TEnde art) {
    TLaufende e;
    e.Art = art;
    return e;
}

} // namespace

TEST(Grund, JedesEndeHatSeinenSatz) {
    // Zeichen keeps its default here, and the expected text shows it as _; kein2 covers a negative
    // state and a set symbol.
    TLaufende kein = Ende(TEnde::KeinBefehl);
    kein.Zustand = 1;
    TLaufende kein2 = Ende(TEnde::KeinBefehl);
    kein2.Zustand = -3;
    kein2.Zeichen = 'a';
    TLaufende halt = Ende(TEnde::Haltepunkt);
    halt.Befehl.Setzen(0, 'a', 'b', 'R', 1, true);
    TLaufende haltOhne = Ende(TEnde::Haltepunkt);
    haltOhne.Befehl.Setzen(2, ' ', ' ', 'L', 0, false);
    TLaufende stopp = Ende(TEnde::StoppBefehl);
    stopp.Zustand = 6;
    TLaufende fehler = Ende(TEnde::Fehler);
    fehler.Meldung = "Integer overflow.";
    TLaufende schleife = Ende(TEnde::Endlosschleife);
    schleife.Schritt = 1234;
    schleife.Frueher = 1200;
    // Erkannt = 17 lies after Schritt = 10, which selects the longer "Endlos erkannt bei Schritt
    // 17" wording; schleife leaves Erkannt at its default and gets the short one.
    TLaufende spaeter = schleife; // seen at a later step than the repetition
    spaeter.Schritt = 10;
    spaeter.Frueher = 8;
    spaeter.Erkannt = 17;
    TLaufende grenze = Ende(TEnde::Grenze);
    grenze.Schritt = 1000000;

    const std::pair<TLaufende, const char*> faelle[] = {
        {Ende(TEnde::Keins), ""},
        {kein, "Kein Befehl fuer Z1 und _"},
        {kein2, "Kein Befehl fuer Z-3 und a"},
        {halt, "Haltepunkt vor Z0 a : b R Z1 *"},
        {haltOhne, "Haltepunkt vor Z2 _ : _ L Z0"},
        {Ende(TEnde::Unterbrochen), "Durch Stopp unterbrochen"},
        {stopp, "Stopp-Befehl, Endzustand Z6"},
        {fehler, "Integer overflow."},
        {schleife, "Endlosschleife: Schritt 1234 wiederholt Schritt 1200"},
        {spaeter, "Endlos erkannt bei Schritt 17: Schritt 10 wiederholt Schritt 8"},
        {Ende(TEnde::EndlosRechts), "Endlos: der Kopf laeuft nach rechts ins Leere"},
        {Ende(TEnde::EndlosLinks), "Endlos: der Kopf laeuft nach links ins Leere"},
        {grenze, "Schrittgrenze von 1000000 Schritten erreicht"},
    };
    for (const auto& [ende, text] : faelle)
        EXPECT_EQ(GrundText(ende), text);
}
