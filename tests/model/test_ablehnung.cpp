// A refused instruction gets one sentence, at the place where the text departs from the
// notation, naming what belongs there; the preview and the line under it say the same.

#include "model/eingabe/UAblehnung.h"
#include "model/eingabe/ULesung.h"
#include "model/maschine/UBand.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The band is static so that the returned reference still points to a living object after the
// call; the tests below all read with this one set of head commands.
const std::bitset<256>& Bewegungen() {
    static const TBand band;
    return band.Bewegungen();
}

// Satz is the bare sentence, without the preview's "Wird abgelehnt: ". In Zeile the place counts
// from 1: nine characters precede links in "Z0 1 : 0 links Z1", hence Stelle 10. Brackets around
// text mark what is wrong or too much; empty ones mark the spot where something is missing, as in
// "Z0 A[]", where Stelle 5 lies just behind the four typed characters.
struct Fall {
    const char* Text;
    const char* Satz;
    const char* Zeile; // the typed text with the place marked
};

// Sentences are compared letter by letter, so a new wording in the model needs the same change
// here. The rows on large numbers sit at two limits: 2147484 is one above the highest state, and
// nine digits are still called too large, while ten get a sentence of their own.
const Fall kFaelle[] = {
    {"Z0 1 : 0 links Z1", "'links' ist kein Kopfbefehl: L, R, N oder S",
     "Stelle 10: Z0 1 : 0 [links] Z1"},
    {"Z0 a : b Rechts Z1", "'Rechts' ist kein Kopfbefehl: L, R, N oder S",
     "Stelle 10: Z0 a : b [Rechts] Z1"},
    {"Z0 a : a X Z1", "'X' ist kein Kopfbefehl: L, R, N oder S", "Stelle 10: Z0 a : a [X] Z1"},
    {"Z0 1 : 0 R Z1 Z2",
     "Nach dem Folgezustand steht nichts mehr, nur ein * fuer den Haltepunkt: 'Z2' ist zu viel",
     "Stelle 15: Z0 1 : 0 R Z1 [Z2]"},
    {"Z0 1 : 0 L Z1 2",
     "Nach dem Folgezustand steht nichts mehr, nur ein * fuer den Haltepunkt: '2' ist zu viel",
     "Stelle 15: Z0 1 : 0 L Z1 [2]"},
    {"Z0 A : B R Z1 *x", "Hinter dem Stern des Haltepunkts steht nichts mehr: 'x' ist zu viel",
     "Stelle 16: Z0 A : B R Z1 *[x]"},
    {"Z0 a : ab R Z1",
     "Zwischen Doppelpunkt und Kopfbefehl steht genau ein geschriebenes Zeichen, nicht 'ab'",
     "Stelle 8: Z0 a : [ab] R Z1"},
    {"Z0 ab : a R Z1",
     "Zwischen Z0 und dem Doppelpunkt steht genau ein gelesenes Zeichen, "
     "nicht 'ab'",
     "Stelle 4: Z0 [ab] : a R Z1"},
    {"Z0 11 : 0 L Z1",
     "Zwischen Z0 und dem Doppelpunkt steht genau ein gelesenes Zeichen, "
     "nicht '11'",
     "Stelle 4: Z0 [11] : 0 L Z1"},
    {"xyz Z0 A : B R Z1 *",
     "'xyz' gehoert zu keinem Teil des Befehls: er beginnt mit Z und der "
     "Zustandsnummer, etwa Z0",
     "Stelle 1: [xyz] Z0 A : B R Z1 *"},
    {"Z A : B R Z1", "Zwischen Z und dem gelesenen Zeichen 'A' fehlt die Zustandsnummer, etwa Z0 A",
     "Stelle 2: Z[] A : B R Z1"},
    {"A : B R Z1", "Vor dem gelesenen Zeichen 'A' fehlt der Zustand, etwa Z0 A",
     "Stelle 2: A[] : B R Z1"},
    {"0A : B R Z1", "Vor der Zustandsnummer fehlt der Buchstabe Z", "Stelle 1: []0A : B R Z1"},
    {"Z0 : a R Z1",
     "Zwischen Z0 und dem Doppelpunkt fehlt das gelesene Zeichen (oder vor dem "
     "Zeichen '0' die Zustandsnummer)",
     "Stelle 3: Z0[] : a R Z1"},
    {"Z-5 A : B R Z1",
     "Ein Minuszeichen gibt es in der Schreibweise nicht: die Zustaende heissen Z0, Z1, Z2, ...",
     "Stelle 2: Z[-]5 A : B R Z1"},
    {"Z0 A : B R Z-1",
     "Ein Minuszeichen gibt es in der Schreibweise nicht: die Zustaende heissen Z0, Z1, Z2, ...",
     "Stelle 13: Z0 A : B R Z[-]1"},
    {"Z0 A B R Z1",
     "Hinter dem gelesenen Zeichen 'A' fehlt der Doppelpunkt vor dem "
     "geschriebenen Zeichen",
     "Stelle 5: Z0 A[] B R Z1"},
    {"Z0 A",
     "Hinter dem gelesenen Zeichen 'A' fehlt der Doppelpunkt vor dem geschriebenen "
     "Zeichen",
     "Stelle 5: Z0 A[]"},
    {"Z0 A :",
     "Hinter dem Doppelpunkt fehlen geschriebenes Zeichen, Kopfbefehl und "
     "Folgezustand, etwa : b R Z1",
     "Stelle 7: Z0 A :[]"},
    {"Z0 A : B", "Hinter dem geschriebenen Zeichen fehlt der Kopfbefehl: L, R, N oder S",
     "Stelle 9: Z0 A : B[]"},
    {"Z0 A : B R", "Hinter dem Kopfbefehl fehlt der Folgezustand, etwa Z1",
     "Stelle 11: Z0 A : B R[]"},
    {"Z0 A : B R *", "Hinter dem Kopfbefehl fehlt der Folgezustand, etwa Z1",
     "Stelle 11: Z0 A : B R[] *"},
    {"Z0 A : B R 1", "Vor der Nummer des Folgezustands fehlt der Buchstabe Z",
     "Stelle 11: Z0 A : B R[] 1"},
    {"Z0 a : a R Z", "Hinter dem Z fehlt die Nummer des Folgezustands, etwa Z1",
     "Stelle 13: Z0 a : a R Z[]"},
    {"Z0 A : B R *1", "Hinter dem Kopfbefehl fehlt der Folgezustand, etwa Z1",
     "Stelle 11: Z0 A : B R[] *1"},
    {"Z2147484 a : b R Z1", "Der Zustand '2147484' ist zu gross: die Nummern reichen bis 2147483",
     "Stelle 2: Z[2147484] a : b R Z1"},
    {"Z0 A : B R Z999999999",
     "Der Folgezustand '999999999' ist zu gross: die Nummern reichen bis 2147483",
     "Stelle 13: Z0 A : B R Z[999999999]"},
    {"Z1234567890 A : B R Z1",
     "Der Zustand '1234567890' hat zehn oder mehr Ziffern: die Nummern reichen bis 2147483",
     "Stelle 2: Z[1234567890] A : B R Z1"},
    // Found by the fuzzer: ten zeros overflow the reader although their value is 0.
    {"Z0 a : b R Z0000000000",
     "Der Folgezustand '0000000000' hat zehn oder mehr Ziffern: die Nummern reichen bis 2147483",
     "Stelle 13: Z0 a : b R Z[0000000000]"},
    {": a R Z1", "Vor dem Doppelpunkt fehlen Zustand und gelesenes Zeichen, etwa Z0 a",
     "Stelle 1: []: a R Z1"},
};

// Carries nothing but the parameter type. The plain TEST cases below share its name without using
// the class.
class Ablehnung : public ::testing::TestWithParam<Fall> {};

// Follows one refusal through each form checked here: the reading, the preview, the hint line and
// the takeover, which must agree on the sentence and the place.
TEST_P(Ablehnung, EinSatzAnDerStelle) {
    const Fall& f = GetParam();
    const TLesung l = BefehlLesen(f.Text, Bewegungen());
    ASSERT_FALSE(l.Uebernehmbar());
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(l.Ablehnung.has_value());
    EXPECT_EQ(l.Ablehnung->Satz, f.Satz);
    EXPECT_EQ(VorschauText(l), std::string("Wird abgelehnt: ") + f.Satz);
    // Comparing with a list of one element also fails if a second hint line appears.
    EXPECT_EQ(HinweisZeilen(l), std::vector<std::string>{f.Zeile});
    const TUebernahme u = Uebernahme(l);
    EXPECT_FALSE(u.Angenommen);
    EXPECT_EQ(u.Grund, f.Satz);
    EXPECT_EQ(u.Stelle, l.Ablehnung->Von);
}

// Makes one test per row, numbered from 0: EinSatzAnDerStelle/3 is the row with "Z0 1 : 0 R Z1
// Z2".
INSTANTIATE_TEST_SUITE_P(Lesung, Ablehnung, ::testing::ValuesIn(kFaelle));

// Nothing typed is nothing refused; a text taken over has no refusal and keeps its hints.
TEST(Ablehnung, LeerUndAngenommen) {
    // Empty input is a third outcome beside accepted and refused: Angenommen is false as for a
    // refusal, but Leer is set and Grund stays empty.
    for (const char* leer : {"", "   "}) {
        const TLesung l = BefehlLesen(leer, Bewegungen());
        EXPECT_TRUE(l.Leer);
        EXPECT_EQ(VorschauText(l), "");
        EXPECT_TRUE(HinweisZeilen(l).empty());
        const TUebernahme u = Uebernahme(l);
        EXPECT_FALSE(u.Angenommen);
        EXPECT_TRUE(u.Leer);
        EXPECT_EQ(u.Grund, "");
    }
    // Spellings that must not be refused: lower case, no blanks at all, Q in place of Z, a blank
    // between Z and its number, and * as the symbol read and written rather than as the
    // breakpoint.
    for (const char* gut :
         {"Z0 A : B R Z1 *", "z0a:brz1", "Q3 7 : 8 l Q4", "Z0 a : b RZ 1", "Z0 * : * R Z1"})
        EXPECT_FALSE(BefehlAblehnung(gut, Bewegungen()).has_value()) << gut;
    EXPECT_EQ(HinweisZeilen(BefehlLesen("Z0 \x01 : a R Z1", Bewegungen())).size(), 1u);
}

// The walk refuses exactly the texts that the reader does not take over, for any text.
TEST(Ablehnung, StimmtMitDerUebernahmeUeberein) {
    // The fixed seed repeats the same texts on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 zufall(20270104);
    // The colon, blank, underscore, star and minus stand twice and are therefore drawn twice as
    // often as the other characters.
    const std::string alphabet = "Zz0123456789::  __**--aAbBRLNSrlnsXq\t";
    std::uniform_int_distribution<std::size_t> laenge(0, 20), wahl(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), anteil(0, 9);
    // Texts close to the notation, with one piece changed, find the interesting cases.
    const std::string vorlage = "Z0 a : b R Z1 *";
    // Even rounds alter the template, odd rounds build a text from nothing, 20000 of each.
    for (int n = 0; n < 40000; ++n) {
        std::string text;
        if (n % 2 == 0) {
            text = vorlage;
            // The bound is drawn anew at each check: the first change is certain, a second needs a
            // remainder of 1 or 2, a third a remainder of 2. A text thus gets one to three
            // changes.
            for (int k = 0; k < 1 + anteil(zufall) % 3; ++k) {
                // i may equal text.size(): that appends when inserting, while erasing and
                // replacing have no character there and leave the text as it is.
                const std::size_t i = wahl(zufall) % (text.size() + 1);
                const char c = alphabet[wahl(zufall)];
                switch (anteil(zufall) % 3) {
                case 0:
                    text.insert(i, 1, c);
                    break;
                case 1:
                    if (i < text.size())
                        text.erase(i, 1);
                    break;
                default:
                    if (i < text.size())
                        text[i] = c;
                }
            }
        } else {
            // The length runs from 0 to 20, so empty texts occur too. About one character in ten
            // is an arbitrary byte, zero included, which is why the text is passed on as a
            // std::string.
            const std::size_t l = laenge(zufall);
            for (std::size_t i = 0; i < l; ++i)
                text +=
                    anteil(zufall) == 0 ? static_cast<char>(byte(zufall)) : alphabet[wahl(zufall)];
        }
        // Prints the random text with a failure, which would otherwise not show what was typed.
        SCOPED_TRACE(text);
        const TLesung l = BefehlLesen(text, Bewegungen());
        const std::optional<TAblehnung> a = BefehlAblehnung(text, Bewegungen());
        // Both directions are tested: a refused text must have a refusal, and an accepted or empty
        // one must have none. Leer is needed because an empty text is not taken over either.
        ASSERT_EQ(a.has_value(), !l.Leer && !l.Uebernehmbar());
        if (a) {
            // The marked place must lie inside the text; Von equal to text.size() with a length of
            // 0 is allowed, for something missing at the end.
            ASSERT_LE(a->Von + a->Laenge, text.size());
            ASSERT_FALSE(a->Satz.empty());
        }
    }
}

} // namespace
