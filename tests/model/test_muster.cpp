// Test cases made from a reference machine, the test file written from them, and a test
// file that names its reference.

#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UFalllauf.h"
#include "model/unterricht/UMuster.h"
#include "tests/model/MaschinenHilfe.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// Two letters: "a..." halts after one more symbol in Z6 (a), Z3 (b) or Z7 (blank); leading
// b's are skipped, and a word of b's alone runs off to the right for ever.
void Gemischt(TMaschine& m) {
    // Each rule writes back the symbol it read, so the tape stays as given and only the halting
    // state tells words apart. "baab" skips the b in Z0, takes the first a into Z1 and halts on
    // the second a in Z6. The blank rule of Z0 is what makes the empty word and words of b's run
    // on instead of ending for want of an instruction.
    hilfe::Tafel(m, {"Z0 a : a R Z1", "Z0 b : b R Z0", "Z0 _ : _ R Z0", "Z1 a : a S Z6",
                     "Z1 b : b S Z3", "Z1 _ : _ S Z7"});
}

// What the reference does on a word, by single steps of a fresh copy read from the file:
// nothing of the case runs or the endless-run detection takes part.
struct TLangsam {
    // Stays false when the step limit ended the run; a halt by S and a missing instruction both
    // count as halting.
    bool Haelt = false;
    std::int32_t Zustand = 0;
    std::string Band;
};
// Takes the file name and loads its own machine, so nothing that FaelleErzeugen does to the shared
// reference object can colour the result it is compared with. The caller must pass the same limit
// as in the TMusterVorgabe, or the two sides may disagree on which words do not halt.
TLangsam LangsamLaufen(const std::string& datei, const std::string& wort, std::int32_t grenze) {
    TMaschine m;
    m.LadenAusDatei(datei);
    // The head starts on the first symbol with the rest to its right. The empty word needs both
    // special cases: it has no first symbol to put under the head, and substr(1) on an empty
    // string throws.
    m.Band->Setzen("", wort.empty() ? ' ' : wort[0], wort.empty() ? "" : wort.substr(1));
    // A machine file can carry a state and a step count of its own. Both are cleared so that the
    // run begins in state 0 and the limit counts from the first step.
    m.Zustand = 0;
    m.Schritte = 0;
    while (m.Schritte < grenze && !m.Gestoppt && m.AktuellerBefehl() != nullptr)
        m.Schritt();
    TLangsam r;
    // Asked again after the loop, since the limit may be reached in the same step as the end: a
    // machine that stops in exactly step 500 of 500 has halted.
    r.Haelt = m.Gestoppt || m.AktuellerBefehl() == nullptr;
    r.Zustand = m.Zustand;
    std::string alles = std::string(m.Band->LWort()) + m.Band->Zeichen() + m.Band->RWort();
    const auto a = alles.find_first_not_of(' ');
    // Only the outer blanks go; blanks between symbols are part of the result. A tape of blanks
    // alone becomes "", because the search then finds no first symbol.
    r.Band = a == std::string::npos ? "" : alles.substr(a, alles.find_last_not_of(' ') - a + 1);
    return r;
}

// Brings the tape of an expectation into the form of TLangsam::Band. The "^" must go before the
// trimming: in "ab ^" it would otherwise shield the blank before it, and the result would be "ab "
// instead of "ab".
std::string Zugeschnitten(std::string band) {
    band.erase(std::remove(band.begin(), band.end(), '^'), band.end());
    const auto a = band.find_first_not_of(' ');
    return a == std::string::npos ? "" : band.substr(a, band.find_last_not_of(' ') - a + 1);
}

} // namespace

// Shorter words come first, and words of equal length stand in alphabetical order. The other tests
// rely on this order when they match cases to words by index.
TEST(Muster, WoerterInDerReihenfolgeDesZaehlens) {
    struct {
        const char* alphabet;
        int von, bis;
        std::vector<std::string> woerter;
    } const tabelle[] = {
        {"ab", 0, 2, {"", "a", "b", "aa", "ab", "ba", "bb"}},
        {"ba", 0, 2, {"", "a", "b", "aa", "ab", "ba", "bb"}}, // alphabetical, not as given
        {"abba", 2, 2, {"aa", "ab", "ba", "bb"}},             // each symbol once
        {"10",
         1,
         3,
         {"0", "1", "00", "01", "10", "11", "000", "001", "010", "011", "100", "101", "110",
          "111"}},
        {"a", 0, 3, {"", "a", "aa", "aaa"}},
        {"", 0, 4, {""}},
        {"xyz", 1, 1, {"x", "y", "z"}},
    };
    for (const auto& t : tabelle) {
        SCOPED_TRACE(t.alphabet);
        EXPECT_EQ(WoerterZaehlen(t.alphabet, t.von, t.bis), t.woerter);
        // The count takes the number of different symbols, hence the ordered alphabet: "abba" has
        // two, so length 2 gives 4 words and not 16. The empty alphabet still has one word, the
        // empty one.
        EXPECT_EQ(WoerterAnzahl(AlphabetOrdnen(t.alphabet).size(), t.von, t.bis), t.woerter.size());
    }
    // One word of length 0, two of length 1 and so on up to 1024 of length 10 add up to 2047.
    EXPECT_EQ(WoerterZaehlen("ab", 0, 10).size(), 2047u);
    // The true count, 2 to the power 1001 less 1, fits no built-in integer. The result must still
    // come out above the limit and not wrap round to a small number that would pass for an
    // acceptable amount.
    EXPECT_GT(WoerterAnzahl(2, 0, 1000), kHoechstensWoerter);
}

// Checks the generated expectations against LangsamLaufen for tape cases and yes/no cases, then
// sends them through the written file and back to the reference.
TEST(Muster, FaelleWieEinLangsamerLaufDesMusters) {
    TTestordner ordner;
    const std::string gemischt = Utf8Name(ordner.Ordner() / "gemischt.tm");
    {
        TMaschine m;
        Gemischt(m);
        m.SpeichernInDatei(gemischt);
    }
    struct {
        std::string datei;
        bool band;
        int bis;
    } const laeufe[] = {{std::string(ZELLOMAT_BEISPIELE) + "/palindrom.tm", false, 5},
                        {gemischt, false, 4},
                        {gemischt, true, 3},
                        {std::string(ZELLOMAT_BEISPIELE) + "/unaer-kopieren.tm", true, 4}};
    for (const auto& lauf : laeufe) {
        SCOPED_TRACE(lauf.datei + (lauf.band ? " Band" : " ja/nein"));
        const TMaschinenLesung muster = MaschineLesen(lauf.datei);
        ASSERT_TRUE(muster.Ok()) << muster.Fehler;
        TMusterVorgabe v;
        // The symbols the table reads serve as the alphabet except in the tape run of gemischt.tm,
        // which names them itself. A blank among them would make FaelleErzeugen refuse the
        // request.
        v.Alphabet = lauf.band && lauf.datei == gemischt ? "ab" : GeleseneZeichen(*muster.Maschine);
        v.Bis = lauf.bis;
        v.Grenze = 500;
        v.Band = lauf.band;
        if (!lauf.band)
            v.Ja = {6}, v.Nein = {7};
        const TErzeugung e = FaelleErzeugen(*muster.Maschine, v);
        ASSERT_TRUE(e.Ok()) << e.Fehler;
        const std::vector<std::string> woerter = WoerterZaehlen(v.Alphabet, 0, v.Bis);
        // Has to be an ASSERT: the loop below uses the index of a word for its case as well.
        ASSERT_EQ(e.Faelle.size(), woerter.size());
        int haeltNicht = 0;
        for (std::size_t i = 0; i < woerter.size(); ++i) {
            const TFall& f = e.Faelle[i];
            SCOPED_TRACE(woerter[i]);
            EXPECT_EQ(f.Eingabe, woerter[i]);
            EXPECT_EQ(f.Nummer, static_cast<int>(i) + 1);
            const TLangsam soll = LangsamLaufen(lauf.datei, woerter[i], v.Grenze);
            if (!soll.Haelt) {
                ++haeltNicht;
                EXPECT_EQ(f.Erwartet.Art, TErwartung::TArt::HaeltNicht);
                // A case that does not halt has no final tape or state to compare.
                continue;
            }
            ASSERT_EQ(f.Erwartet.Art, TErwartung::TArt::Halt);
            if (lauf.band) {
                // Both optionals are read right below, so a missing one must end the test here.
                ASSERT_TRUE(f.Erwartet.Band && f.Erwartet.Zustand);
                EXPECT_EQ(Zugeschnitten(*f.Erwartet.Band), soll.Band);
                EXPECT_EQ(*f.Erwartet.Zustand, soll.Zustand);
            } else {
                // State 6 is yes and 7 is no. Any other halting state is neither and must be named
                // itself, as for "ab" in gemischt.tm, which ends in Z3.
                EXPECT_EQ(f.Erwartet.Ja, soll.Zustand == 6);
                EXPECT_EQ(f.Erwartet.Nein, soll.Zustand == 7);
                EXPECT_EQ(f.Erwartet.Zustand.has_value(), soll.Zustand != 6 && soll.Zustand != 7);
            }
        }
        if (lauf.datei == gemischt) {
            // Makes sure the branch for endless runs was really taken: up to length 4 these are
            // the empty word, b, bb, bbb and bbbb.
            EXPECT_GT(haeltNicht, 0);
        }

        // The file written reads back as the same cases, and the reference passes them.
        const TTestdateiText text =
            TestdateiSchreiben("", {"muster.tm", 123, "04.01.2027"}, v, e.Faelle);
        ASSERT_EQ(text.Fehler, "");
        const TAufgabeGelesen g = AufgabeAusText(text.Text, "t.tmtest");
        ASSERT_TRUE(g.Ok()) << g.FehlerText() << text.Text;
        ASSERT_EQ(g.Aufgabe.Faelle.size(), e.Faelle.size());
        for (std::size_t i = 0; i < e.Faelle.size(); ++i) {
            EXPECT_EQ(g.Aufgabe.Faelle[i].Eingabe, e.Faelle[i].Eingabe);
            EXPECT_EQ(ErwartungText(g.Aufgabe.Faelle[i].Erwartet),
                      ErwartungText(e.Faelle[i].Erwartet));
            EXPECT_EQ(g.Aufgabe.Faelle[i].Grenze, 500);
            EXPECT_TRUE(g.Aufgabe.Faelle[i].Erzeugt);
            // Closes the circle: cases made from the reference must be passed by it after the trip
            // through the text.
            EXPECT_TRUE(FallPruefen(*muster.Maschine, g.Aufgabe, g.Aufgabe.Faelle[i]).Bestanden())
                << FallZeile(g.Aufgabe.Faelle[i], g.Aufgabe);
        }
    }
}

TEST(Muster, VorgabenDieKeineFaelleGeben) {
    TMaschine m;
    Gemischt(m);
    TMusterVorgabe v;
    v.Alphabet = "ab";
    v.Band = false; // ja/nein without states
    EXPECT_EQ(FaelleErzeugen(m, v).Fehler, "Fuer ja/nein fehlen die Ja- und Nein-Zustaende");
    v.Band = true;
    v.Alphabet = "a b";
    EXPECT_EQ(FaelleErzeugen(m, v).Fehler,
              "Das Leerzeichen und \"^\" koennen nicht in den Eingaben stehen");
    v.Alphabet = "ab";
    // Two symbols up to length 40 give 2 to the power 41 less 1 words, so the request has to be
    // refused by its count before any list is built.
    v.Bis = 40;
    EXPECT_NE(FaelleErzeugen(m, v).Fehler.find("Zu viele Woerter"), std::string::npos);
    // A run that fails is no expectation.
    TMaschine ueberlauf;
    // The empty word comes first and simply ends, as Z0 has no instruction for a blank. The
    // failure on "a" must discard that finished case too, which is why no cases are expected
    // below.
    hilfe::Tafel(ueberlauf, {"Z0 a : a R Z2147484"});
    v.Bis = 1;
    const TErzeugung e = FaelleErzeugen(ueberlauf, v);
    EXPECT_TRUE(e.Faelle.empty());
    EXPECT_NE(e.Fehler.find("Die Musterloesung bricht bei \"a\" ab"), std::string::npos)
        << e.Fehler;
}

// Where a task names no halting state, the tape alone counts: a machine that leaves the same
// tapes but halts elsewhere passes, one that leaves another tape does not.
TEST(Muster, BandOhneZustand) {
    TMaschine m;
    Gemischt(m);
    TMusterVorgabe v;
    v.Alphabet = "ab";
    v.Bis = 3;
    v.Band = true;
    v.Zustand = false;
    const TErzeugung e = FaelleErzeugen(m, v);
    ASSERT_TRUE(e.Ok()) << e.Fehler;
    const TTestdateiText text = TestdateiSchreiben("", {"m.tm", 1, "04.01.2027"}, v, e.Faelle);
    EXPECT_NE(text.Text.find("Laenge 0 bis 3, Band ohne Zustand\n"), std::string::npos)
        << text.Text;
    const TAufgabeGelesen g = AufgabeAusText(text.Text, "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    // The first machine differs from Gemischt only in its halting states (8, 9 and 2 for 6, 3 and
    // 7), the second only in writing b over the a read in Z1.
    TMaschine anders, falsch;
    hilfe::Tafel(anders, {"Z0 a : a R Z1", "Z0 b : b R Z0", "Z0 _ : _ R Z0", "Z1 a : a S Z8",
                          "Z1 b : b S Z9", "Z1 _ : _ S Z2"});
    hilfe::Tafel(falsch, {"Z0 a : a R Z1", "Z0 b : b R Z0", "Z0 _ : _ R Z0", "Z1 a : b S Z6",
                          "Z1 b : b S Z3", "Z1 _ : _ S Z7"});
    int halt = 0, falschBestanden = 0;
    for (const TFall& f : g.Aufgabe.Faelle) {
        SCOPED_TRACE(f.Eingabe);
        EXPECT_FALSE(f.Erwartet.Zustand.has_value());
        EXPECT_TRUE(FallPruefen(anders, g.Aufgabe, f).Bestanden());
        halt += f.Erwartet.Art == TErwartung::TArt::Halt;
        falschBestanden += FallPruefen(falsch, g.Aufgabe, f).Bestanden();
    }
    EXPECT_GT(halt, 0);
    // "aa", "aab", "aaa", "baa": the second a becomes b.
    EXPECT_EQ(falschBestanden, static_cast<int>(g.Aufgabe.Faelle.size()) - 4);
}

TEST(Muster, TestdateiBehaeltDieHandgeschriebenenFaelle) {
    TMaschine m;
    Gemischt(m);
    TMusterVorgabe v;
    v.Alphabet = "ab";
    v.Bis = 1;
    v.Ja = {6};
    v.Nein = {7};
    const TErzeugung e = FaelleErzeugen(m, v);
    ASSERT_TRUE(e.Ok());
    const TMusterQuelle quelle{"loesung.tm", 99, "04.01.2027"};

    // A new file.
    const std::string neu = TestdateiSchreiben("", quelle, v, e.Faelle).Text;
    // In a new file the limit and the states stand once at the head, and the cases stay short.
    EXPECT_EQ(neu, "# Testfaelle aus der Musterloesung loesung.tm (99 Bytes, 04.01.2027)\n"
                   "Grenze: 10000\nJa: 6\nNein: 7\n\n"
                   "# Erzeugt aus loesung.tm (99 Bytes, 04.01.2027): 3 Woerter ueber \"ab\", "
                   "Laenge 0 bis 1\n"
                   "Fall \"\" -> haelt nicht\nFall \"a\" -> nein\nFall \"b\" -> haelt nicht\n");

    // Written again over a file with hand-written cases: the old block goes, the hand-written
    // part stays as it was, the head lines the cases need stand before its first case.
    const std::string alt = "# Testfaelle aus der Musterloesung loesung.tm (80 Bytes, 01.01.2027)\n"
                            "Titel: Gemischt\n# von Hand:\nFall \"ab\" -> Zustand 3 Punkte 2\n\n"
                            "# Erzeugt aus loesung.tm (80 Bytes, 01.01.2027): alt\n"
                            "Fall \"x\" -> Zustand 9\n";
    const TTestdateiText zweit = TestdateiSchreiben(alt, quelle, v, e.Faelle);
    ASSERT_EQ(zweit.Fehler, "");
    // Over an existing text the limit goes into each generated case instead of a head line, where
    // it would also bear on the hand-written ones. Ja and Nein are added because the text did not
    // name them yet; "x" disappears with the old block.
    EXPECT_EQ(zweit.Text,
              "# Testfaelle aus der Musterloesung loesung.tm (99 Bytes, 04.01.2027)\n"
              "Titel: Gemischt\n# von Hand:\nJa: 6\nNein: 7\nFall \"ab\" -> Zustand 3 Punkte 2\n\n"
              "# Erzeugt aus loesung.tm (99 Bytes, 04.01.2027): 3 Woerter ueber \"ab\", "
              "Laenge 0 bis 1\n"
              "Fall \"\" Grenze 10000 -> haelt nicht\nFall \"a\" Grenze 10000 -> nein\n"
              "Fall \"b\" Grenze 10000 -> haelt nicht\n");
    // The same again changes nothing.
    EXPECT_EQ(TestdateiSchreiben(zweit.Text, quelle, v, e.Faelle).Text, zweit.Text);
    const TAufgabeGelesen g = AufgabeAusText(zweit.Text, "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    // One hand-written case and three generated ones; the mark that tells them apart has to
    // survive the reading.
    ASSERT_EQ(g.Aufgabe.Faelle.size(), 4u);
    EXPECT_FALSE(g.Aufgabe.Faelle[0].Erzeugt);
    EXPECT_TRUE(g.Aufgabe.Faelle[1].Erzeugt);

    // A file that names other states, or has faults, is not written.
    EXPECT_EQ(TestdateiSchreiben("Ja: 5\nFall \"a\" -> ja\n", quelle, v, e.Faelle).Fehler,
              "Die Testdatei nennt schon andere Ja-Zustaende (5) als angegeben (6)");
    // The first 37 characters are the fixed part of the message; what follows depends on the fault
    // found.
    EXPECT_EQ(TestdateiSchreiben("Fal \"a\"\n", quelle, v, e.Faelle).Fehler.substr(0, 37),
              "Die vorhandene Testdatei hat Fehler: ");
}

TEST(Muster, TestdateiInUtf8WennEinZeichenUeberAsciiHinausgeht) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 \xe4 : \xe4 S Z6", "Z0 _ : _ S Z7"});
    TMusterVorgabe v;
    v.Alphabet = "\xe4";
    v.Bis = 1;
    v.Ja = {6};
    v.Nein = {7};
    const TErzeugung e = FaelleErzeugen(m, v);
    ASSERT_TRUE(e.Ok());
    // The hand-written part was Latin-1 ("Ü" in a comment); all of the file becomes UTF-8.
    const TTestdateiText t = TestdateiSchreiben("# \xdc"
                                                "bung\nJa: 6\nNein: 7\n",
                                                {"l.tm", 1, "1.1.2027"}, v, e.Faelle);
    ASSERT_EQ(t.Fehler, "");
    EXPECT_EQ(t.Text.substr(0, 3), "\xEF\xBB\xBF");
    // Ü is the byte DC in Latin-1 and C3 9C in UTF-8. The literal is split before "bung" because a
    // hex escape swallows every hex digit after it, and b is one.
    EXPECT_NE(t.Text.find("# \xC3\x9C"
                          "bung\n"),
              std::string::npos);
    EXPECT_NE(t.Text.find("Fall \"\xC3\xA4\" Grenze 10000 -> ja\n"), std::string::npos) << t.Text;
    const TAufgabeGelesen g = AufgabeAusText(t.Text, "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    ASSERT_EQ(g.Aufgabe.Faelle.size(), 2u);
    // Reading turns the two UTF-8 bytes back into the single byte that the machine has as its
    // symbol.
    EXPECT_EQ(g.Aufgabe.Faelle[1].Eingabe, "\xe4");
}

TEST(Muster, TestdateiMitMusterMachtDieFaelleBeimLesen) {
    TTestordner ordner;
    {
        TMaschine m;
        Gemischt(m);
        m.SpeichernInDatei(Utf8Name(ordner.Ordner() / "loesung.tm"));
    }
    const std::string datei = Utf8Name(ordner.Ordner() / "t.tmtest");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // AufgabeLaden opens the file. Opening it again further down replaces the whole content.
    std::ofstream(Utf8Pfad(datei)) << "Ja: 6\nNein: 7\nMuster: loesung.tm\nLaenge: 1 bis 2\n"
                                      "Punkte je Fall 2\nGrenze: 300\nFall \"aab\" -> Zustand 3\n";
    const TAufgabeGelesen g = AufgabeLaden(datei, true);
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    const std::vector<TFall>& f = g.Aufgabe.Faelle;
    ASSERT_EQ(f.size(), 7u); // the hand-written case, then a, b, aa, ab, ba, bb
    // "Punkte je Fall 2" holds for the generated cases only; the hand-written one keeps a single
    // point.
    EXPECT_EQ(f[0].Punkte, 1);
    EXPECT_FALSE(f[0].Erzeugt);
    // "ba" skips the b and then behaves like "a": a blank follows in Z1, so it halts in Z7. "ab"
    // ends in Z3, which is neither yes nor no and is therefore named as a state.
    const char* const erwartet[] = {"nein", "haelt nicht", "ja", "Z3", "nein", "haelt nicht"};
    for (std::size_t i = 1; i < f.size(); ++i) {
        // The numbering runs on from the hand-written case, so the first generated one is number
        // 2.
        EXPECT_EQ(f[i].Nummer, static_cast<int>(i) + 1);
        EXPECT_EQ(f[i].Punkte, 2);
        EXPECT_EQ(f[i].Grenze, 300);
        EXPECT_EQ(ErwartungText(f[i].Erwartet), erwartet[i - 1]) << f[i].Eingabe;
    }
    EXPECT_EQ(f[1].Eingabe, "a");
    EXPECT_EQ(f[6].Eingabe, "bb");

    // Without a "Woerter:" line the symbols the table reads; without Ja/Nein, tape and state.
    std::ofstream(Utf8Pfad(datei)) << "Muster: loesung.tm\nLaenge: 1\n";
    const TAufgabeGelesen band = AufgabeLaden(datei, true);
    ASSERT_TRUE(band.Ok()) << band.FehlerText();
    ASSERT_EQ(band.Aufgabe.Faelle.size(), 3u); // "Laenge: 1" is 0 bis 1
    // Index 1 is "a", after the empty word. It halts on the blank to the right of the a, and that
    // blank does not show in the tape text.
    EXPECT_EQ(ErwartungText(band.Aufgabe.Faelle[1].Erwartet), "Z7, Band a");

    // A reference that is not there is a fault of the file.
    std::ofstream(Utf8Pfad(datei)) << "Muster: fehlt.tm\n";
    // The missing reference is reported through FehlerText, with the test file's name in front,
    // and not thrown as an exception.
    EXPECT_EQ(AufgabeLaden(datei, true).FehlerText(),
              datei + ": Musterloesung fehlt.tm: Datei nicht gefunden\n");
}
