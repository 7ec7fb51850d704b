// Points and marks, and the shortest counterexample, in every report of the grader.

#include "model/unterricht/UBericht.h"
#include "model/unterricht/UBerichtHtml.h"
#include "model/unterricht/UBewertung.h"
#include "model/unterricht/UTabelle.h"
#include "tests/model/MaschinenHilfe.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because ASSERT needs a function returning void. After a syntax error the test is
// marked as failed but goes on with the task as far as it was read.
TAufgabe Lesen(const std::string& text) {
    const TAufgabeGelesen g = AufgabeAusText(text, "t.tmtest");
    EXPECT_TRUE(g.Ok()) << g.FehlerText();
    return g.Aufgabe;
}

// Sets nothing but the outcome, which is all that the counting of points and the ordering of
// failures are given here.
TFallErgebnis Ergebnis(bool bestanden) {
    TFallErgebnis r;
    r.Ausgang = bestanden ? TFallAusgang::Bestanden : TFallAusgang::FalscherZustand;
    return r;
}

std::string Speichern(const TTestordner& ordner, const std::string& name,
                      std::initializer_list<std::string_view> tafel) {
    TMaschine m;
    hilfe::Tafel(m, tafel);
    const std::string pfad = Utf8Name(ordner.Ordner() / name);
    m.SpeichernInDatei(pfad);
    return pfad;
}

} // namespace

TEST(Bewertung, PunkteDerFaelleUndDesErzeugtenBlocks) {
    // "Punkte je Fall 3" stands at the top but holds only for cases below the "# Erzeugt aus"
    // line. A case's own "Punkte" wins in both places, even when it is 0.
    const TAufgabe a = Lesen("Punkte je Fall 3\n"
                             "Fall \"a\" -> Zustand 1 Punkte 2\n"
                             "Fall \"b\" -> Zustand 1\n"
                             "# Erzeugt aus m.tm (1 Bytes, 1.1.2027): 2 Woerter\n"
                             "Fall \"\" -> Zustand 1\n"
                             "Fall \"c\" -> Zustand 1 Punkte 0\n");
    ASSERT_EQ(a.Faelle.size(), 4u);
    EXPECT_EQ(a.Faelle[0].Punkte, 2);
    EXPECT_EQ(a.Faelle[1].Punkte, 1); // hand-written: 1 unless it says
    EXPECT_EQ(a.Faelle[2].Punkte, 3); // below "# Erzeugt aus": the block's points
    EXPECT_EQ(a.Faelle[3].Punkte, 0);
    EXPECT_FALSE(a.Faelle[1].Erzeugt);
    EXPECT_TRUE(a.Faelle[2].Erzeugt);
    // The second case fails, so 2 + 3 + 0 = 5 points are reached out of 2 + 1 + 3 + 0 = 6. That is
    // 83.3 %, shown as 83. Without a "Noten:" line the mark stays empty.
    const TPunkte p =
        PunkteZaehlen(a, {Ergebnis(true), Ergebnis(false), Ergebnis(true), Ergebnis(true)});
    EXPECT_EQ(p.Erreicht, 5);
    EXPECT_EQ(p.Moeglich, 6);
    EXPECT_EQ(p.Note, "");
    EXPECT_EQ(PunkteText(p), "5 von 6 Punkten (83 %)");
    EXPECT_TRUE(MitPunkten(a));
    EXPECT_FALSE(MitPunkten(Lesen("Fall \"a\" -> Zustand 1\n")));
}

TEST(Bewertung, NotenNachDemAnteilDerPunkte) {
    std::string faelle;
    for (int i = 0; i < 20; ++i)
        faelle += "Fall \"a\" -> Zustand 1\n";
    // The two scales also vary the notation: a percent sign with or without a space before it,
    // none at all, and a decimal comma.
    const TAufgabe schule = Lesen("Noten: 1 ab 90 %, 2 ab 75 %, 3 ab 60 %, 4 ab 45 %, 5 ab 20%, "
                                  "6 ab 0 %\n" +
                                  faelle);
    const TAufgabe oberstufe =
        Lesen("Noten: 15 ab 95, 10 ab 70,5 %, 5 ab 45 %, 0 ab 0 %\n" + faelle);
    ASSERT_EQ(schule.Noten.size(), 6u);
    // 70.5 has an exact binary representation, so comparing with EXPECT_EQ is sound here.
    EXPECT_EQ(oberstufe.Noten[1].AbProzent, 70.5);
    // Each of the 20 cases is worth one point, or 5 %. The rows sit on and just below the limits,
    // and a limit itself counts as reached: 18 passes are 90 % and give mark 1, 17 are 85 % and
    // give 2. On the second scale 14 passes, 70 %, fall short of 70.5 and give 5.
    struct {
        int bestanden;
        const char *note, *punkte;
    } const tabelle[] = {{20, "1", "15"}, {18, "1", "10"}, {17, "2", "10"}, {15, "2", "10"},
                         {14, "3", "5"},  {12, "3", "5"},  {9, "4", "5"},   {8, "5", "0"},
                         {4, "5", "0"},   {3, "6", "0"},   {0, "6", "0"}};
    for (const auto& t : tabelle) {
        SCOPED_TRACE(t.bestanden);
        std::vector<TFallErgebnis> r;
        for (int i = 0; i < 20; ++i)
            r.push_back(Ergebnis(i < t.bestanden));
        EXPECT_EQ(PunkteZaehlen(schule, r).Note, t.note);
        EXPECT_EQ(PunkteZaehlen(oberstufe, r).Note, t.punkte);
    }
    std::vector<TFallErgebnis> r(20, Ergebnis(true));
    r[0] = Ergebnis(false);
    EXPECT_EQ(PunkteText(PunkteZaehlen(schule, r)), "19 von 20 Punkten (95 %), Note 1");
}

TEST(Bewertung, GegenbeispielKuerzesteEingabeZuerstGleichLangeInIhrerReihenfolge) {
    const TAufgabe a = Lesen("Fall \"abba\" -> Zustand 1\nFall \"ab\" -> Zustand 1\n"
                             "Fall \"^ba\" -> Zustand 1\nFall \"\" -> Zustand 1\n"
                             "Fall \"b\" -> Zustand 1\nFall \"aa\" -> Zustand 1\n");
    const std::vector<TFallErgebnis> r = {Ergebnis(false), Ergebnis(false), Ergebnis(false),
                                          Ergebnis(true),  Ergebnis(false), Ergebnis(false)};
    // Index 4 ("b") has one letter; 1, 2 and 5 have two and keep their order in the task; 0 has
    // four. The ^ in "^ba" marks the head and doesn't count, or index 2 would come after 5. The
    // empty word, index 3, passed and is left out.
    EXPECT_EQ(FehlschlaegeGeordnet(a, r), (std::vector<std::size_t>{4, 1, 2, 5, 0}));
    EXPECT_TRUE(FehlschlaegeGeordnet(a, std::vector<TFallErgebnis>(6, Ergebnis(true))).empty());
}

// Grades three machines on one task before each test: one that halts in Z7 on the first letter,
// one that solves the task, and one that runs right for ever. alle has the order of dateien, so
// the indices 0, 1 and 2 in the tests stand for them in that order.
class Gegenbeispiel : public ::testing::Test {
protected:
    void SetUp() override {
        // The cases are worth 3 + 1 + 1 + 1 = 6 points. The shortest word that needs an a comes
        // last, so a report that simply took the first failed case would name "abba" instead of
        // "a".
        aufgabe = Lesen("Titel: Woerter mit a\nJa: 6\nNein: 7\n"
                        "Noten: 1 ab 90 %, 2 ab 60 %, 3 ab 0 %\n"
                        "Fall \"abba\" -> ja Punkte 3\nFall \"ab\" -> ja\n"
                        "Fall \"bb\" -> nein\nFall \"a\" -> ja\n");
        dateien = {
            Speichern(ordner, "nein.tm", {"Z0 a : a S Z7", "Z0 b : b S Z7"}),
            Speichern(ordner, "richtig.tm", {"Z0 a : a S Z6", "Z0 b : b R Z0", "Z0 _ : _ S Z7"}),
            Speichern(ordner, "endlos.tm", {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z0"})};
        alle = KlassePruefen(aufgabe, dateien, 1);
    }
    TTestordner ordner;
    TAufgabe aufgabe;
    std::vector<std::string> dateien;
    std::vector<TMaschinenErgebnis> alle;
};

TEST_F(Gegenbeispiel, TexteFuerDenLernenden) {
    ASSERT_EQ(alle.size(), 3u);
    // nein.tm fails "abba", "ab" and "a". The shortest one is reported, although it is the last
    // case of the task.
    EXPECT_EQ(GegenbeispielLesbar(aufgabe, alle[0]),
              "a: erwartet ja, deine Maschine haelt in Z7 (nein) nach 1 Schritt "
              "(Stopp-Befehl, Endzustand Z7)");
    EXPECT_EQ(GegenbeispielLesbar(aufgabe, alle[1]), "");
    const std::string endlos = GegenbeispielLesbar(aufgabe, alle[2]);
    // Compares only the part before the bracket; the reason given inside it is checked separately
    // below.
    EXPECT_EQ(endlos.substr(0, endlos.find(" (")), "a: erwartet ja, deine Maschine haelt nicht")
        << endlos;
    EXPECT_NE(endlos.find("(Endlos: der Kopf laeuft nach rechts ins Leere)"), std::string::npos)
        << endlos;
    // A file without machine has no counterexample; the empty word is named so.
    TMaschinenErgebnis ohne;
    // Builds by hand what an unreadable file leaves behind: the reason for the file as a whole and
    // one error result for each of the four cases.
    ohne.Fehler = "leere Datei";
    ohne.Faelle.assign(4, DateiFehlerErgebnis("leere Datei"));
    EXPECT_EQ(GegenbeispielLesbar(aufgabe, ohne), "");
    TFall leer;
    leer.Erwartet.Ja = true;
    // The result for "a" is only borrowed to have something to print. The 27 characters compared
    // cover the name of the word and what was expected, and stop before the machine's behaviour.
    EXPECT_EQ(GegenbeispielText(aufgabe, leer, alle[0].Faelle[3]).substr(0, 27),
              "(leeres Wort): erwartet ja,");
}

TEST_F(Gegenbeispiel, PunkteNoteUndGegenbeispielInJedemBericht) {
    // nein.tm passes "bb" alone: 1 of 6 points, 16 %, mark 3; richtig.tm all, mark 1.
    const std::string gegen = "a: erwartet ja, deine Maschine haelt in Z7 (nein) nach 1 Schritt";
    const std::string bericht = MaschinenBericht(aufgabe, alle[0]);
    EXPECT_NE(bericht.find("  1 von 6 Punkten (16 %), Note 3\n"), std::string::npos) << bericht;
    EXPECT_NE(bericht.find("  Gegenbeispiel: " + gegen), std::string::npos) << bericht;

    const std::string uebersicht = Uebersicht(aufgabe, alle);
    EXPECT_NE(uebersicht.find("  Name        bestanden  von  alle bestanden  Punkte  Note\n"
                              "  nein.tm             1    4  nein            1/6     3\n"
                              "  richtig.tm          4    4  ja              6/6     1\n"),
              std::string::npos)
        << uebersicht;
    EXPECT_NE(uebersicht.find("  nein.tm: " + gegen), std::string::npos) << uebersicht;

    const std::string html = HtmlBericht(aufgabe, alle, "04.01.2027");
    EXPECT_NE(html.find("<th class=\"zahl\">Punkte</th><th>Note</th><th>Gegenbeispiel</th>"),
              std::string::npos);
    EXPECT_NE(html.find("<td class=\"zahl\">1 von 6</td><td>3</td><td>" + gegen), std::string::npos)
        << html;
    EXPECT_NE(html.find("<td class=\"zahl\">6 von 6</td><td>1</td><td></td>"), std::string::npos);
    // The sum over the class: 1 + 6 + 0 points out of 3 times 6. The endless machine gets nothing,
    // not even for "bb", since running on is not the "nein" that was expected.
    EXPECT_NE(html.find("<td class=\"zahl\">7 von 18</td>"), std::string::npos) << html;
    // The failed cases of a machine shortest first, the first one marked.
    const auto liste = html.find("<h3>nein.tm");
    // The searches below start at this heading, so that entries further up the page can't match.
    // The order expected is case 4, 2, 1, by length of the word and not by number.
    ASSERT_NE(liste, std::string::npos);
    EXPECT_LT(html.find("<li><strong>Gegenbeispiel:</strong> Fall 4 &quot;a&quot;", liste),
              html.find("<li>Fall 2 &quot;ab&quot;", liste));
    EXPECT_LT(html.find("<li>Fall 2 &quot;ab&quot;", liste),
              html.find("<li>Fall 1 &quot;abba&quot;", liste));

    const std::string tabelle = TabellenBericht(aufgabe, alle);
    EXPECT_NE(tabelle.find("\"Name\";\"bestanden\";\"von\";\"alle bestanden\";\"Punkte\";\"von "
                           "Punkten\";\"Note\";\"Gegenbeispiel\";"),
              std::string::npos)
        << tabelle;
    // Points reached and possible are two separate number columns here, unlike the "1/6" and "1
    // von 6" of the other reports. Numbers stand without quotes, but the mark is quoted as text.
    EXPECT_NE(tabelle.find("\"nein.tm\";1;4;\"nein\";1;6;\"3\";\"" + gegen), std::string::npos)
        << tabelle;
    // Passed cases are 1 + 4 + 0 = 5 of 12, one machine passes all of them, and the points are 7
    // of 18. The sum row has no mark and no counterexample.
    EXPECT_NE(tabelle.find("\"Summe\";5;12;1;7;18;\"\";\"\";"), std::string::npos) << tabelle;
}
