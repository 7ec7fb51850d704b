// The task collection that ships with the program (aufgaben/, loesungen/): its list reads,
// every task's test file reads with a title and a task text that names only what its cases
// use, every teacher's solution passes all its cases, every block of generated cases is what
// the generator makes today from the solution, and every start machine still has its gap. Also the
// list's reader and the text check on small fixtures.

#include "model/datei/UDatei.h"
#include "model/grundlagen/UText.h"
#include "model/maschine/UMaschine.h"
#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UFalllauf.h"
#include "model/unterricht/UMuster.h"
#include "model/unterricht/USammlung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Read in binary so that line ends stay as they are in the file: the generated block is later
// compared with the whole text, and a translated "\r\n" would hide a difference. A file that can't
// be opened gives an empty string, not an error.
std::string DateiText(const fs::path& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

const fs::path kAufgaben = ZELLOMAT_AUFGABEN;
const fs::path kLoesungen = ZELLOMAT_LOESUNGEN;

TSammlungGelesen Sammlung() {
    return SammlungAusText(DateiText(kAufgaben / "sammlung.txt"));
}

// How many cases the machine passes.
std::size_t Bestanden(const TMaschine& maschine, const TAufgabe& aufgabe,
                      std::vector<std::string>* meldungen = nullptr) {
    // Each case gets its own TFallLauf, so the count is made case by case. A null `meldungen`
    // means the caller only wants the number, as for a start machine, whose failures are expected.
    std::size_t n = 0;
    for (const TFall& fall : aufgabe.Faelle) {
        TFallLauf lauf(maschine, aufgabe, fall);
        // The loop body is empty because Weiter does the work in portions of 1 << 20 = 1048576
        // until it returns true; the result is read only after that.
        while (!lauf.Weiter(1 << 20)) {
        }
        if (lauf.Ergebnis().Bestanden())
            ++n;
        else if (meldungen)
            meldungen->push_back("Fall \"" + fall.Eingabe + "\": " + lauf.Ergebnis().Meldung);
    }
    return n;
}

TEST(SammlungLesen, TakesLevelsAndNamesAndRefusesWhatIsNoTask) {
    const TSammlungGelesen g = SammlungAusText("# Kopf\n"
                                               "einfach wortende\n"
                                               "\n"
                                               "mittel  anbn   # Kommentar\r\n"
                                               "schwer klammern\n"
                                               "mittel ../geheim\n"
                                               "anspruchsvoll anbn\n"
                                               "einfach\n"
                                               "anspruchsvoll biber-4");
    // ASSERT rather than EXPECT, since the lines below index into the list and would read past its
    // end if entries were missing.
    ASSERT_EQ(g.Eintraege.size(), 3u);
    EXPECT_EQ(g.Eintraege[0].Stufe, TStufe::Einfach);
    EXPECT_EQ(g.Eintraege[0].Name, "wortende");
    EXPECT_EQ(g.Eintraege[1].Stufe, TStufe::Mittel);
    EXPECT_EQ(g.Eintraege[1].Name, "anbn");
    EXPECT_EQ(g.Eintraege[1].Zeile, 4);
    EXPECT_EQ(g.Eintraege[2].Stufe, TStufe::Anspruchsvoll);
    EXPECT_EQ(g.Eintraege[2].Name, "biber-4");
    ASSERT_EQ(g.Fehler.size(), 4u);
    EXPECT_EQ(g.Fehler[0].rfind("Zeile 5: unbekannte Stufe \"schwer\"", 0), 0u) << g.Fehler[0];
    EXPECT_EQ(g.Fehler[1].rfind("Zeile 6: der Name \"../geheim\"", 0), 0u) << g.Fehler[1];
    EXPECT_EQ(g.Fehler[2].rfind("Zeile 7: die Aufgabe \"anbn\" steht schon", 0), 0u);
    EXPECT_EQ(g.Fehler[3].rfind("Zeile 8: erwartet", 0), 0u);
}

TEST(AufgabentextPruefen, FindsStatesAndSymbolsTheCasesDoNotUse) {
    // The quotation marks are the single bytes BB and AB, not UTF-8. The literals are split after
    // them because a hex escape takes in every hex digit that follows: "\xBBab" in one piece would
    // be one oversized escape instead of the mark and "ab".
    const TAufgabeGelesen g = AufgabeAusText("Ja: 2\nNein: 3\nAufgabe:\n"
                                             "Aus \xBB"
                                             "ab\xAB wird in Z0 ja (Z2) oder nein (Z3);\n"
                                             "Z12 und \xBB"
                                             "ac\xAB gibt es nicht, XZ4 und Z4a "
                                             "sind keine Zustaende, \xBBja\xAB keine Eingabe.\n"
                                             "Ende\n"
                                             "Fall \"a^b\" -> ja\nFall \"b\" -> nein\n",
                                             "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    const std::vector<std::string> befunde = AufgabentextPruefen(g.Aufgabe);
    // Just two findings: Z2 and Z3 are known from the Ja and Nein lines, "XZ4" and "Z4a" are not
    // read as states, and the quoted "ja" is not reported although no input has a "j". Of "ac"
    // only "c" is named, as "a" occurs in the first case.
    ASSERT_EQ(befunde.size(), 2u);
    EXPECT_EQ(befunde[0], "Der Text nennt den Zustand Z12, den die Testfaelle nicht benutzen");
    EXPECT_EQ(befunde[1], "Der Text nennt \xBB"
                          "ac\xAB mit dem Zeichen \"c\", das in keinem "
                          "Testfall vorkommt");
}

TEST(AufgabentextPruefen, CountsExpectedTapesStatesAndCaseStarts) {
    // Everything the text names is used by the one case, each in a different place: Z5 as its
    // start, Z7 as its expected state, "1 0" as its input and X only on its expected tape. That
    // leaves the unclosed quotation mark as the single finding.
    const TAufgabeGelesen g = AufgabeAusText("Aufgabe:\nVon Z5 aus wird \xBB"
                                             "1 0\xAB zu \xBBX\xAB, Halt in Z7 \xBB"
                                             "offen\nEnde\n"
                                             "Fall \"1 0\" Start 5 -> Band \"^X\" Zustand 7\n",
                                             "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    const std::vector<std::string> befunde = AufgabentextPruefen(g.Aufgabe);
    ASSERT_EQ(befunde.size(), 1u);
    EXPECT_EQ(befunde[0], "Ein \xBB im Text wird nicht mit \xAB geschlossen");
}

// The collection itself, as it ships.
TEST(Sammlung, ListsEveryTaskFileOnceInThreeLevels) {
    const TSammlungGelesen sammlung = Sammlung();
    ASSERT_TRUE(sammlung.Ok()) << sammlung.Fehler.front();
    // A set can't show a name listed twice; that is left to the list's reader, which reports a
    // repeat as an error.
    std::set<std::string> gelistet;
    std::set<TStufe> stufen;
    for (const TSammlungsEintrag& e : sammlung.Eintraege) {
        gelistet.insert(e.Name);
        stufen.insert(e.Stufe);
        EXPECT_TRUE(fs::exists(kAufgaben / (e.Name + ".tmtest"))) << e.Name;
        EXPECT_TRUE(fs::exists(kLoesungen / (e.Name + ".tm"))) << e.Name;
    }
    EXPECT_EQ(stufen.size(), 3u);
    // No test file, start machine or solution beside the list that it does not name.
    for (const fs::path& ordner : {kAufgaben, kLoesungen}) {
        // The opposite direction to the loop above: from the files to the list. Names are compared
        // without their extension, so a start machine must be called like its task; other
        // extensions, such as that of sammlung.txt itself, are passed over.
        for (const auto& datei : fs::directory_iterator(ordner)) {
            const fs::path p = datei.path();
            if (p.extension() == ".tm" || p.extension() == ".tmtest") {
                EXPECT_TRUE(gelistet.count(p.stem().string())) << p;
            }
        }
    }
}

TEST(Sammlung, EveryTaskHasTitleAndTextNamingOnlyWhatItsCasesUse) {
    // Looping over a member of the returned temporary is sound: binding the range to the member
    // keeps the whole object alive until the loop ends. That would not hold for a reference
    // returned by a method of the temporary.
    for (const TSammlungsEintrag& e : Sammlung().Eintraege) {
        SCOPED_TRACE(e.Name);
        const TAufgabeGelesen g = AufgabeLaden((kAufgaben / (e.Name + ".tmtest")).string());
        // A failed ASSERT leaves the whole test, so the tasks after this one are not checked; the
        // EXPECT lines below let the loop go on.
        ASSERT_TRUE(g.Ok()) << g.FehlerText();
        // A title equal to the file name counts as no title.
        EXPECT_NE(g.Aufgabe.Titel, e.Name + ".tmtest");
        EXPECT_NE(g.Aufgabe.Aufgabentext.find("Tipp"), std::string::npos);
        EXPECT_NE(g.Aufgabe.Aufgabentext.find("Z0"), std::string::npos);
        for (const std::string& befund : AufgabentextPruefen(g.Aufgabe))
            ADD_FAILURE() << Lesbar(befund);
    }
}

TEST(Sammlung, EverySolutionPassesAllItsCasesAndNoStartMachineDoes) {
    for (const TSammlungsEintrag& e : Sammlung().Eintraege) {
        SCOPED_TRACE(e.Name);
        const TAufgabeGelesen g = AufgabeLaden((kAufgaben / (e.Name + ".tmtest")).string());
        ASSERT_TRUE(g.Ok()) << g.FehlerText();
        TMaschine loesung;
        loesung.LadenAusDatei((kLoesungen / (e.Name + ".tm")).string());
        std::vector<std::string> meldungen;
        // The call fills `meldungen`, so the loop that reports them must come after it. The count
        // shows that something failed, the messages show which inputs.
        EXPECT_EQ(Bestanden(loesung, g.Aufgabe, &meldungen), g.Aufgabe.Faelle.size());
        for (const std::string& m : meldungen)
            ADD_FAILURE() << m;
        // A start machine is optional and lies beside the test file under the task's name; one
        // failed case is enough to show its gap.
        const fs::path start = kAufgaben / (e.Name + ".tm");
        if (fs::exists(start)) {
            TMaschine vorlage;
            vorlage.LadenAusDatei(start.string());
            EXPECT_LT(Bestanden(vorlage, g.Aufgabe), g.Aufgabe.Faelle.size())
                << "the start machine has no gap left";
        }
    }
}

// The generated block of a test file: made from the options its "# Erzeugt aus" line names
// and the file's own head (Ja/Nein, start, the block's step limit and points), the file must
// be what the generator writes today, apart from the solution's size and the date. A task
// without a block says why in a comment "# Ohne erzeugte Faelle: ...".
TEST(Sammlung, EveryGeneratedBlockIsWhatTheSolutionGivesToday) {
    // Groups: 1 the solution's file, 2 the alphabet, 3 and 4 the shortest and longest length, 5
    // the optional ending. A line ending in `ueber "ab", Laenge 0 bis 4` gives "ab", 0 and 4, with
    // group 5 unmatched. The raw string needs the delimiter `re` because the pattern itself
    // contains `)"`. The `\r?` is there because getline removes only the "\n".
    const std::regex kopf(R"re(# Erzeugt aus (\S+) \(\d+ Bytes, [^)]*\): \d+ Woerter ueber )re"
                          R"re("(.*)", Laenge (\d+) bis (\d+)(, Band ohne Zustand)?\r?)re");
    const std::regex herkunft(R"(\(\d+ Bytes, [^)]*\))");
    int mitBlock = 0;
    for (const TSammlungsEintrag& e : Sammlung().Eintraege) {
        SCOPED_TRACE(e.Name);
        const fs::path pfad = kAufgaben / (e.Name + ".tmtest");
        const std::string text = DateiText(pfad);
        // `m` points into `zeile`, so `zeile` must stay unchanged for as long as the groups are
        // read. It is declared outside the loop to keep the line at which the search stopped.
        std::smatch m;
        std::string zeile;
        for (std::istringstream ein(text); std::getline(ein, zeile);)
            if (zeile.rfind("# Erzeugt aus ", 0) == 0 ||
                zeile.rfind("# Ohne erzeugte Faelle: ", 0) == 0)
                break;
        if (zeile.rfind("# Ohne erzeugte Faelle: ", 0) == 0) {
            // The reason must be longer than ten characters, so an empty or one-word excuse such
            // as "zu schwer" (nine) fails.
            EXPECT_GT(zeile.size(), std::string("# Ohne erzeugte Faelle: ").size() + 10) << zeile;
            continue;
        }
        ASSERT_TRUE(std::regex_match(zeile, m, kopf))
            << "neither a generated block nor a reason why none: " << zeile;
        ++mitBlock;
        EXPECT_EQ(m[1].str(), e.Name + ".tm");
        const TAufgabeGelesen g = AufgabeLaden(pfad.string());
        ASSERT_TRUE(g.Ok()) << g.FehlerText();
        const TAufgabe& a = g.Aufgabe;
        // The step limit is not in the "# Erzeugt aus" line, so it is taken from the first
        // generated case. Without such a case there would be nothing to dereference, hence the
        // ASSERT.
        const auto erster = std::find_if(a.Faelle.begin(), a.Faelle.end(),
                                         [](const TFall& f) { return f.Erzeugt; });
        ASSERT_NE(erster, a.Faelle.end());
        TMusterVorgabe v;
        v.Alphabet = m[2].str();
        v.Von = std::stoi(m[3].str());
        v.Bis = std::stoi(m[4].str());
        v.Start = a.Start;
        v.Grenze = erster->Grenze;
        v.Ja = a.JaZustaende;
        v.Nein = a.NeinZustaende;
        // With neither Ja nor Nein states in the head, the cases are made with the tape as the
        // expected result. The state is included unless the line ends in ", Band ohne Zustand".
        v.Band = v.Ja.empty() && v.Nein.empty();
        v.Zustand = !m[5].matched;
        v.Punkte = a.PunkteJeFall;
        const fs::path loesung = kLoesungen / (e.Name + ".tm");
        const TMaschinenLesung muster = MaschineLesen(loesung.string());
        ASSERT_TRUE(muster.Ok()) << muster.Fehler;
        const TErzeugung faelle = FaelleErzeugen(*muster.Maschine, v);
        ASSERT_TRUE(faelle.Ok()) << faelle.Fehler;
        // The present text goes in as the base, so the comparison covers the whole file and not
        // just the block.
        const TTestdateiText heute = TestdateiSchreiben(
            text, {e.Name + ".tm", fs::file_size(loesung), "heute"}, v, faelle.Faelle);
        ASSERT_EQ(heute.Fehler, "");
        // Size and date are blanked on both sides, as "heute" could never equal the date in the
        // file; any other difference counts.
        const std::string soll = std::regex_replace(heute.Text, herkunft, "()");
        const std::string ist = std::regex_replace(text, herkunft, "()");
        if (soll != ist) {
            std::istringstream s(soll), i(ist);
            std::string zs, zi;
            int nr = 0;
            while (std::getline(s, zs) && std::getline(i, zi) && zs == zi)
                ++nr;
            ADD_FAILURE() << "the generated cases are not what the solution gives today (run "
                             "scripts/aufgaben-faelle.sh); line "
                          << nr + 1 << " is\n  " << zi << "\nand should be\n  " << zs;
        }
    }
    // Keeps the test from passing when the list is empty or each task only gives a reason for
    // having no block.
    EXPECT_GT(mitBlock, 0);
}

} // namespace
