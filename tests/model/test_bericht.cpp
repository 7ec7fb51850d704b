// Grading a class: many machine files in parallel, and the reports of the grader.

#include "model/unterricht/UBericht.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Halts in Z1 on the first blank right of the ones; "kaputt" halts in Z1 at once.
std::string MaschineSpeichern(const fs::path& ordner, const std::string& name, bool richtig) {
    // Either machine starts in Z0 and has halting state Z1, so on input "11" both end in the same
    // state. Only the head position and the number of steps tell them apart.
    TMaschine m;
    // Both branches name the vector type in full because the two operands of ?: need a common
    // type. The temporary vector lives until the loop ends.
    for (const char* text : richtig ? std::vector<const char*>{"Z0 1 : 1 R Z0", "Z0 _ : _ S Z1"}
                                    : std::vector<const char*>{"Z0 1 : 1 S Z1"})
        m.Tafel->Einfuegen(BefehlAusText(text, m.Band->Bewegungen()));
    const std::string pfad = (ordner / name).string();
    m.SpeichernInDatei(pfad);
    return pfad;
}

// Supplies a task of two cases and three paths. The tests address results by position: 0 is the
// working machine, 1 the one that halts too early, 2 the path without a file. A changed order in
// dateien breaks their indices.
class Bericht : public ::testing::Test {
protected:
    void SetUp() override {
        ordner = testordner.Ordner();
        // The title carries <, &, > and quotes so that the XML report has something to escape. The
        // byte E4 is a Latin-1 letter for which neither machine has an instruction. The second
        // case expects Z5, a state neither machine can reach, so it fails for each of them.
        TAufgabeGelesen g = AufgabeAusText("Titel: Einsen <&> \"laufen\"\nJa: 1\n"
                                           "Fall \"11\" -> ja Band \"11^\"\n"
                                           "Fall \"1\xe4\" -> Zustand 5\n",
                                           "t.tmtest");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a task
        // that was only half read.
        ASSERT_TRUE(g.Ok()) << g.FehlerText();
        aufgabe = g.Aufgabe;
        // The first two entries are written to disk while the list is built. The third is only a
        // path, and no file is saved under it, which is what the "Datei nicht gefunden" checks
        // rely on.
        dateien = {MaschineSpeichern(ordner, "gut.tm", true),
                   MaschineSpeichern(ordner, "kaputt.tm", false), (ordner / "fehlt.tm").string()};
    }
    TTestordner testordner;
    fs::path ordner;
    TAufgabe aufgabe;
    std::vector<std::string> dateien;
};

TEST_F(Bericht, JedeMaschineJederFallInDerReihenfolgeDerDateien) {
    // The same checks run for each thread count: result i has to belong to dateien[i], whichever
    // file is finished first.
    for (unsigned threads : {1u, 3u, 0u}) {
        SCOPED_TRACE(threads);
        const auto alle = KlassePruefen(aufgabe, dateien, threads);
        ASSERT_EQ(alle.size(), 3u);
        EXPECT_EQ(alle[0].Datei, dateien[0]);
        EXPECT_EQ(alle[0].Name, "gut.tm");
        EXPECT_EQ(alle[0].Bestanden(), 1); // the second case expects Z5
        EXPECT_EQ(alle[1].Bestanden(), 0);
        // On "11" this machine halts in Z1 after one step with the head still on the first one.
        // The state fits "ja", but the tape reads ^11 instead of 11^, so the verdict is the tape
        // and not the state.
        EXPECT_EQ(alle[1].Faelle[0].Ausgang, TFallAusgang::FalschesBand);
        EXPECT_TRUE(alle[1].HatMaschine());
        EXPECT_EQ(alle[2].Fehler, "Datei nicht gefunden");
        // A file that can't be read still gets one result per case, which keeps the totals over
        // the class complete.
        ASSERT_EQ(alle[2].Faelle.size(), 2u);
        for (const TFallErgebnis& r : alle[2].Faelle) {
            EXPECT_EQ(r.Ausgang, TFallAusgang::Fehler);
            EXPECT_EQ(r.Meldung, "Datei nicht gefunden");
        }
    }
}

TEST_F(Bericht, GleicheDateinamenInVerschiedenenOrdnernZeigenDenPfad) {
    fs::create_directory(ordner / "b");
    const std::string zweites = MaschineSpeichern(ordner / "b", "gut.tm", true);
    // Two of the three files are called gut.tm, so both are shown by their full path, while
    // kaputt.tm is unique and keeps its short name.
    const auto alle = KlassePruefen(aufgabe, {dateien[0], zweites, dateien[1]}, 1);
    EXPECT_EQ(alle[0].Name, dateien[0]);
    EXPECT_EQ(alle[1].Name, zweites);
    EXPECT_EQ(alle[2].Name, "kaputt.tm");
}

TEST_F(Bericht, EinLaderDerWirftVerdirbtNurSeineDatei) {
    // Out of memory in one submission, a message quoting a file's control codes and broken
    // UTF-8 in another: each is that file's reason, shown safely; the others are graded.
    const TAbgabeLader lader = [](const std::string& pfad) -> TMaschinenLesung {
        if (pfad.find("kaputt") != std::string::npos)
            throw std::runtime_error("kaputt \"\x1b]0;x\x07\xff\" gelesen");
        // The text of bad_alloc::what() depends on the standard library, so the fixed German
        // message expected below can't simply be that text.
        if (pfad.find("fehlt") != std::string::npos)
            throw std::bad_alloc();
        return MaschineLesen(pfad);
    };
    for (unsigned threads : {1u, 2u, 0u}) {
        const auto alle = KlassePruefen(aufgabe, dateien, lader, threads);
        EXPECT_EQ(alle[0].Bestanden(), 1);
        // Control codes turn into their visible symbols, 1B into U+241B and 07 into U+2407. The
        // byte FF can't occur in UTF-8 and becomes U+FFFD.
        EXPECT_EQ(alle[1].Fehler, "kaputt \"\u241b]0;x\u2407\ufffd\" gelesen");
        EXPECT_EQ(alle[2].Fehler, "nicht genug Speicher");
        for (std::size_t i : {1u, 2u}) {
            ASSERT_EQ(alle[i].Faelle.size(), 2u);
            EXPECT_EQ(alle[i].Faelle[1].Meldung, alle[i].Fehler);
        }
    }
}

TEST_F(Bericht, TextCsvUndJunit) {
    const auto alle = KlassePruefen(aufgabe, dateien);

    const std::string text = MaschinenBericht(aufgabe, alle[0]);
    EXPECT_NE(text.find("Fall 1   \"11\"           bestanden         erwartet ja, Band 11^; "
                        "Ergebnis ja (Z1), Band 11^ , 3 Schritte\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"1\xc3\xa4\""), std::string::npos) << "Latin-1 as UTF-8: " << text;
    EXPECT_NE(text.find("  1 von 2 bestanden\n"), std::string::npos) << text;
    EXPECT_NE(MaschinenBericht(aufgabe, alle[2]).find("  Datei nicht gefunden\n"),
              std::string::npos);
    const std::string uebersicht = Uebersicht(aufgabe, alle);
    EXPECT_NE(uebersicht.find("  Name       bestanden  von  alle bestanden\n"
                              "  gut.tm             1    2  nein\n"),
              std::string::npos)
        << uebersicht;
    EXPECT_NE(uebersicht.find("  fehlt.tm           0    2  nein  (Datei nicht gefunden)\n"),
              std::string::npos)
        << uebersicht;
    // Three machines with two cases each make 6, the unreadable file's cases included. The single
    // pass is "11" on gut.tm.
    EXPECT_NE(uebersicht.find("0 von 3 Maschinen bestehen alle Faelle; 1 von 6 bestanden"),
              std::string::npos)
        << uebersicht;

    const std::string csv = CsvBericht(aufgabe, alle);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Maschine;Fall;Zeile;Eingabe;Erwartet;Ergebnis;Schritte;Ausgang;Bestanden;Meldung");
    EXPECT_NE(csv.find("\"" + dateien[0] +
                       "\";1;3;\"11\";\"ja, Band 11^\";\"ja (Z1), Band 11^ \";3;\"bestanden\";ja;"
                       "\"\"\r\n"),
              std::string::npos)
        << csv;
    // The 4 steps are the sum over both cases: 3 on "11", and 1 on the second input, where the
    // machine moves over the one and then finds no instruction.
    EXPECT_NE(
        csv.find("\"" + dateien[0] +
                 "\";\"gesamt\";;;;\"1 von 2 bestanden\";4;\"nicht alle bestanden\";nein;\"\"\r\n"),
        std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\"Falsches Band: erwartet \"\"11^\"\", steht \"\"^11\"\"\""),
              std::string::npos)
        << "quotes inside a field are doubled: " << csv;

    const std::string xml = JunitBericht(aufgabe, alle);
    // Of the 6 tests one passes. The 3 failures are the second case of gut.tm and both of
    // kaputt.tm; the 2 errors are the cases of the file that wasn't found.
    EXPECT_NE(xml.find("<testsuites name=\"Einsen &lt;&amp;&gt; &quot;laufen&quot;\" tests=\"6\" "
                       "failures=\"3\" errors=\"2\">"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<testcase classname=\"gut.tm\" name=\"Fall 1: &quot;11&quot;\"/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<error message=\"Datei nicht gefunden\" type=\"nicht geprueft\">"),
              std::string::npos)
        << xml;
}

} // namespace
