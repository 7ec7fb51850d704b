// Running test cases on copies of a machine: the outcomes, the comparison of tapes, and that
// the machine the cases start from stays untouched.

#include "model/unterricht/UFalllauf.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

void Tafel(TMaschine& m, std::initializer_list<const char*> befehle) {
    for (const char* text : befehle) {
        auto b = BefehlAusText(text, m.Band->Bewegungen());
        ASSERT_NE(b, nullptr) << text;
        m.Tafel->Einfuegen(std::move(b));
    }
}

TAufgabe Gelesen(const std::string& text) {
    TAufgabeGelesen g = AufgabeAusText(text, "t.tmtest");
    EXPECT_TRUE(g.Ok()) << g.FehlerText();
    return g.Aufgabe;
}

// Over the ones to the right, halt on the first blank in Z1; a 0 gives up in Z2 (no
// instruction for Z2); an x runs to the right for ever, writing x; a y stays in place for
// ever; a c starts a binary counter that never halts and never repeats itself (Z7 to the
// right end, Z6 adds one).
class Falllauf : public ::testing::Test {
protected:
    void SetUp() override {
        Tafel(m,
              {"Z0 1 : 1 R Z0", "Z0 _ : _ S Z1", "Z0 0 : 0 N Z2", "Z0 x : x R Z3", "Z3 _ : x R Z3",
               "Z0 y : y N Z4", "Z4 y : y N Z4", "Z0 c : 0 N Z7", "Z7 0 : 0 R Z7", "Z7 1 : 1 R Z7",
               "Z7 _ : _ L Z6", "Z6 1 : 0 L Z6", "Z6 0 : 1 R Z7", "Z6 _ : 1 R Z7"});
    }
    TMaschine m;
};

TEST_F(Falllauf, AusgaengeDerFaelle) {
    const TAufgabe a = Gelesen("Ja: 1\nNein: 2\nGrenze: 50\n"
                               "Fall \"11\" -> Zustand 1 Band \"11^\"\n" // 1
                               "Fall \"11\" -> Band \"11\"\n"            // 2 head not counted
                               "Fall \"11\" -> Band \"  11  \"\n"        // 3 blanks at the ends
                               "Fall \"11\" -> Band \"^11\"\n"           // 4 head counted
                               "Fall \"11\" -> Band \"111\"\n"           // 5
                               "Fall \"11\" -> Zustand 2\n"              // 6
                               "Fall \"11\" -> ja\n"                     // 7
                               "Fall \"10\" -> nein Band \"10\"\n"       // 8 no instruction
                               "Fall \"10\" -> ja\n"                     // 9
                               "Fall \"c\" -> Zustand 1\n"               // 10 limit
                               "Fall \"c\" Grenze 7 -> haelt nicht\n"    // 11
                               "Fall \"1\" -> haelt nicht\n"             // 12
                               "Fall \"1\" Start 3000000 -> Zustand 1\n" // 13 no key
                               "Fall \"11\" -> nein Band \"1\"\n"        // 14 both wrong
                               "Fall \"x\" Grenze 100000 -> Zustand 1\n" // 15 endless
                               "Fall \"y\" Grenze 100000 -> haelt nicht\n");
    struct Erwartet {
        TFallAusgang ausgang;
        std::int32_t schritte; // -1: an endless run found before the limit
        const char* ergebnis;
        const char* meldung;
    };
    const Erwartet tabelle[] = {
        {TFallAusgang::Bestanden, 3, "ja (Z1), Band 11^ ", ""},
        {TFallAusgang::Bestanden, 3, "ja (Z1), Band 11^ ", ""},
        {TFallAusgang::Bestanden, 3, "ja (Z1), Band 11^ ", ""},
        {TFallAusgang::FalschesBand, 3, "ja (Z1), Band 11^ ",
         "Falsches Band: erwartet \"^11\", steht \"11^ \""},
        {TFallAusgang::FalschesBand, 3, "ja (Z1), Band 11^ ",
         "Falsches Band: erwartet \"111\", steht \"11^ \""},
        {TFallAusgang::FalscherZustand, 3, "ja (Z1)",
         "Falscher Zustand: erwartet Z2, haelt aber in Z1"},
        {TFallAusgang::Bestanden, 3, "ja (Z1)", ""},
        {TFallAusgang::Bestanden, 2, "nein (Z2), Band 1^0", ""},
        {TFallAusgang::FalscherZustand, 2, "nein (Z2)",
         "Falscher Zustand: erwartet ja, haelt aber in Z2"},
        {TFallAusgang::HaeltNicht, 50, "haelt nicht: Schrittgrenze von 50 Schritten erreicht",
         "Haelt nicht: Schrittgrenze von 50 Schritten erreicht"},
        {TFallAusgang::Bestanden, 7, "haelt nicht: Schrittgrenze von 7 Schritten erreicht", ""},
        {TFallAusgang::HaeltUnerwartet, 2, "ja (Z1)",
         "Haelt nach 2 Schritten (Stopp-Befehl, Endzustand Z1), sollte nicht halten"},
        {TFallAusgang::Fehler, 0, "Fehler: Integer overflow", "Fehler: Integer overflow"},
        {TFallAusgang::FalscherZustand, 3, "ja (Z1), Band 11^ ",
         "Falscher Zustand: erwartet nein, haelt aber in Z1; auch das Band ist falsch"},
        {TFallAusgang::HaeltNicht, -1, "haelt nicht: Endlos: der Kopf laeuft nach rechts ins Leere",
         "Haelt nicht: Endlos: der Kopf laeuft nach rechts ins Leere"},
        {TFallAusgang::Bestanden, -1, "haelt nicht: Endlosschleife: Schritt ", ""},
    };
    ASSERT_EQ(a.Faelle.size(), std::size(tabelle));
    for (std::size_t i = 0; i < a.Faelle.size(); ++i) {
        SCOPED_TRACE("Fall " + std::to_string(i + 1));
        const TFallErgebnis r = FallPruefen(m, a, a.Faelle[i]);
        EXPECT_EQ(AusgangText(r.Ausgang), AusgangText(tabelle[i].ausgang));
        if (tabelle[i].schritte >= 0) {
            EXPECT_EQ(r.Schritte, tabelle[i].schritte);
            EXPECT_EQ(r.Ergebnis, tabelle[i].ergebnis);
        } else {
            // Found long before the limit (-1); the exact step is the detector's business.
            EXPECT_LT(r.Schritte, 1000);
            EXPECT_EQ(r.Ergebnis.rfind(tabelle[i].ergebnis, 0), 0u) << r.Ergebnis;
        }
        EXPECT_EQ(r.Meldung, tabelle[i].meldung);
        EXPECT_EQ(r.Bestanden(), tabelle[i].ausgang == TFallAusgang::Bestanden);
    }
}

TEST_F(Falllauf, DieVorlageBleibtUnberuehrtUndHaltepunkteHaltenNicht) {
    // A breakpoint on the instruction of the second step would stop a run after one step.
    Tafel(m, {"Z0 1 : 1 R Z0 *"});
    m.Band->Setzen("ab", 'c', "de");
    m.Zustand = 7;
    m.Schritte = 42;
    m.Gestoppt = true;
    const TAufgabe a = Gelesen("Fall \"111\" -> Zustand 1 Band \"111\"\n");
    const TFallErgebnis r = FallPruefen(m, a, a.Faelle[0]);
    EXPECT_TRUE(r.Bestanden()) << r.Meldung;
    EXPECT_EQ(r.Schritte, 4);

    EXPECT_EQ(m.Band->LWort(), "ab");
    EXPECT_EQ(m.Band->Zeichen(), 'c');
    EXPECT_EQ(m.Band->RWort(), "de");
    EXPECT_EQ(m.Zustand, 7);
    EXPECT_EQ(m.Schritte, 42);
    EXPECT_TRUE(m.Gestoppt);
    EXPECT_TRUE(m.Tafel->Suchen(0, '1')->Haltepunkt);
}

// The cases of a machine share one copy of its table, made once: it has no breakpoints, and
// a machine without any hands its table over instead of having it copied.
TEST_F(Falllauf, DieFaelleTeilenEineTafel) {
    const TAufgabe a = Gelesen("Fall \"111\" -> Zustand 1 Band \"111\"\nFall \"0\" -> Zustand 2\n"
                               "Fall \"x\" -> haelt nicht\n");
    auto ohne = std::make_unique<TMaschine>();
    MaschineKopieren(m, *ohne);
    const TTafel* tafel = ohne->Tafel.get();
    const auto geteilt = std::make_shared<const TFallVorlage>(std::move(ohne));
    EXPECT_EQ(geteilt->Tafel().get(), tafel);

    Tafel(m, {"Z0 1 : 1 R Z0 *"});
    auto mit = std::make_unique<TMaschine>();
    MaschineKopieren(m, *mit);
    const auto kopiert = std::make_shared<const TFallVorlage>(std::move(mit));
    EXPECT_FALSE(kopiert->Tafel()->Suchen(0, '1')->Haltepunkt);

    for (const auto& vorlage : {geteilt, kopiert}) {
        std::vector<TFallErgebnis> ergebnisse(a.Faelle.size());
        std::vector<std::thread> faeden;
        for (std::size_t k = 0; k < a.Faelle.size(); ++k)
            faeden.emplace_back([&, k] { ergebnisse[k] = FallPruefen(vorlage, a, a.Faelle[k]); });
        for (std::thread& f : faeden)
            f.join();
        for (const TFallErgebnis& r : ergebnisse)
            EXPECT_TRUE(r.Bestanden()) << r.Meldung;
        EXPECT_EQ(ergebnisse[0].Schritte, 4);
    }
}

TEST_F(Falllauf, InPortionenUndAbbrechbar) {
    const TAufgabe a = Gelesen("Fall \"c\" -> haelt nicht\n");
    TFallLauf lauf(m, a, a.Faelle[0]);
    EXPECT_FALSE(lauf.Weiter(10));
    EXPECT_EQ(lauf.Schritte(), 10);
    EXPECT_FALSE(lauf.Weiter(5));
    EXPECT_EQ(lauf.Schritte(), 15);
    lauf.Abbrechen();
    EXPECT_TRUE(lauf.Fertig());
    EXPECT_EQ(lauf.Ergebnis().Ausgang, TFallAusgang::Abgebrochen);
    EXPECT_EQ(lauf.Ergebnis().Schritte, 15);
    EXPECT_TRUE(lauf.Weiter(10)); // decided: nothing runs any more
    EXPECT_EQ(lauf.Schritte(), 15);
}

TEST(BandVergleich, NotationUndPassen) {
    struct Fall {
        const char* links;
        char zeichen;
        const char* rechts;
        const char* notation;
    };
    const Fall tabelle[] = {
        {"", ' ', "", "^ "},         {"  ab", 'c', "d  ", "ab^cd"},
        {"", ' ', "  ab", "^   ab"}, // the head two blanks left of the word
        {"ab  ", ' ', "", "ab  ^ "}, // two blanks right of it
        {"", 'a', " b", "^a b"},
    };
    for (const Fall& f : tabelle) {
        TBand band;
        band.Setzen(f.links, f.zeichen, f.rechts);
        EXPECT_EQ(BandNotation(band), f.notation) << f.notation;
        EXPECT_TRUE(BandPasst(band, f.notation)) << f.notation;
    }
    TBand band;
    band.Setzen("x", 'y', "z");
    EXPECT_TRUE(BandPasst(band, "xyz"));
    EXPECT_TRUE(BandPasst(band, " x^yz  "));
    EXPECT_FALSE(BandPasst(band, "^xyz"));
    EXPECT_FALSE(BandPasst(band, "x y z"));
    EXPECT_FALSE(BandPasst(band, ""));
    TBand leer;
    EXPECT_TRUE(BandPasst(leer, ""));
    EXPECT_TRUE(BandPasst(leer, "  ^  "));
    EXPECT_FALSE(BandPasst(leer, "_"));
}

} // namespace
