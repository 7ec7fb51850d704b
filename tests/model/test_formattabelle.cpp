// The table of formats: every extension names its format, every format's writing is
// recognised by its content and read back, and the texts the dialogs and messages take from
// the table; the session's files in every format.

#include "model/formate/UFormat.h"
#include "model/formate/USitzungDatei.h"
#include "model/maschine/UBefehl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(Formattabelle, EveryFormatIsNamedByItsExtensionsAndRecognisedInWhatItWrites) {
    TMaschine m;
    for (const char* zeile : {"Z0 1 : 1 R Z0", "Z0 _ : 1 L Z1", "Z1 1 : 1 L Z1", "Z1 _ : _ R Z2"})
        m.Tafel->Anhaengen(BefehlAusText(zeile, m.Band->Bewegungen()));
    ASSERT_EQ(Formate().size(), 5u);
    EXPECT_EQ(Formate().front().Format, TFormat::Tm);
    for (const TFormatArt& art : Formate()) {
        SCOPED_TRACE(art.Name);
        EXPECT_EQ(&FormatArt(art.Format), &art);
        for (const std::string& endung : art.Endungen) {
            TFormat gefunden = TFormat::Tm;
            ASSERT_TRUE(FormatAusName("ordner.x/Datei." + endung, gefunden)) << endung;
            EXPECT_EQ(gefunden, art.Format) << endung;
        }
        const TExport text = Exportieren(m, art.Format);
        EXPECT_EQ(FormatAusInhalt(text.Text), art.Format);
        const TGeleseneMaschine gelesen = MaschineLesen("ohne-endung", text.Text);
        EXPECT_EQ(gelesen.Maschine->Tafel->Count(), m.Tafel->Count());
    }
    TFormat f;
    EXPECT_FALSE(FormatAusName("notiz.doc", f));
    EXPECT_TRUE(FormatAusName("MASCHINE.YML", f));
    EXPECT_EQ(f, TFormat::Yaml);
}

TEST(Formattabelle, DialogsAndMessagesTakeTheirTextsFromTheTable) {
    EXPECT_EQ(Filtertext(FormatArt(TFormat::Yaml)), "turingmachine.io (*.yaml *.yml)");
    EXPECT_EQ(Filtertext(FormatArt(TFormat::Jflap)), "JFLAP-Datei (*.jff)");
    EXPECT_EQ(AlleFormateFilter(), "Maschinendateien (*.tm *.jff *.yaml *.yml *.txt *.bb)");
    EXPECT_EQ(EndungenListe(), ".tm, .jff, .yaml, .txt, .bb");
    EXPECT_EQ(FormatName(TFormat::Biber), "Busy-Beaver-Text");
    EXPECT_EQ(FormatEndung(TFormat::Text), "txt");
    // Notes end in .txt too: the grader takes that format only when named.
    EXPECT_FALSE(FormatArt(TFormat::Text).Abgabe);
    EXPECT_TRUE(FormatArt(TFormat::Biber).Abgabe);
}

} // namespace

namespace {

// The session loads another tool's file in one operation: the names and accepting states come
// along (and go into an export), the delay stays, the tape is kept for "Band zurueck".
TEST(SitzungDatei, AForeignFileBringsItsNamesAndKeepsTheDelay) {
    TSitzung s;
    ASSERT_TRUE(s.WartenSetzen("3"));
    const std::string pfad = ZELLOMAT_TESTDATEN "/formate/gerade-einsen.jff";
    const std::optional<std::string> bericht = SitzungLaden(s, pfad);
    ASSERT_TRUE(bericht.has_value());
    EXPECT_NE(bericht->find("Z0 = gerade"), std::string::npos) << *bericht;
    EXPECT_EQ(s.Maschine().Warten, 3);
    EXPECT_EQ(s.Maschine().Tafel->Count(), 6);
    ASSERT_NE(s.Import(), nullptr);
    EXPECT_EQ(s.Zustandsnamen().front(), "gerade");
    EXPECT_EQ(s.Datei(), pfad);
    EXPECT_FALSE(s.Geaendert());
    EXPECT_TRUE(s.BandGesichert());
    EXPECT_NE(SitzungExportieren(s, TFormat::Jflap).Text.find("gerade"), std::string::npos);

    // A machine file afterwards forgets them; a file that cannot be read changes nothing.
    const std::string text = s.SpeichernText();
    EXPECT_FALSE(SitzungLadenAusText(s, "eigen.tm", text).has_value());
    EXPECT_EQ(s.Import(), nullptr);
    EXPECT_TRUE(s.Zustandsnamen().empty());
    EXPECT_THROW(SitzungLadenAusText(s, "kaputt.jff", "<structure>"), std::exception);
    EXPECT_EQ(s.Maschine().Tafel->Count(), 6);
    EXPECT_EQ(s.Datei(), "eigen.tm");
}

} // namespace
