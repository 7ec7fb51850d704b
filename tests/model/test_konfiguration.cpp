// The sequence of configurations: each line checked against the machine's steps, the same
// sequence from a run and from the history, the ends of a long run, and the text and LaTeX.

#include "MaschinenHilfe.h"

#include "model/lauf/UVerlauf.h"
#include "model/unterricht/UKonfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TFall {
    const char* name;
    std::vector<std::string_view> tafel;
    const char* links;
    char zeichen;
    const char* rechts;
    std::vector<std::string> zeilen; // KonfigurationText of each step, from the start
};

const TFall kFaelle[] = {
    {"Kopf rechts auf dem Blank, Blank innen",
     {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z1", "Z1 _ : c N Z2"},
     "",
     'a',
     "b",
     {"Z0 ab", "a Z0 b", "ab Z0 \u25A1", "ab\u25A1 Z1 \u25A1", "ab\u25A1 Z2 c"}},
    {"Kopf links aller beschriebenen Zellen",
     {"Z0 a : a L Z1", "Z1 _ : _ L Z2"},
     "",
     'a',
     "b",
     {"Z0 ab", "Z1 \u25A1ab", "Z2 \u25A1\u25A1ab"}},
    {"Blanks zwischen den Zellen und ausgeloescht",
     {"Z0 a : a R Z1", "Z1 _ : _ R Z2", "Z2 b : _ R Z3"},
     "",
     'a',
     " b",
     {"Z0 a\u25A1b", "a Z1 \u25A1b", "a\u25A1 Z2 b", "a\u25A1\u25A1 Z3 \u25A1"}},
    {"Leeres Band, aeussere Blanks fallen weg",
     {"Z0 _ : 1 L Z1", "Z1 _ : _ R Z1", "Z1 1 : _ R Z2"},
     "  ",
     ' ',
     "   ",
     {"Z0 \u25A1", "Z1 \u25A11", "Z1 1", "Z2 \u25A1"}},
};

void Aufbauen(TMaschine& m, const TFall& f) {
    for (const std::string_view z : f.tafel)
        hilfe::Tafel(m, {z});
    m.Band->Setzen(f.links, f.zeichen, f.rechts);
}

TEST(Konfiguration, JedeZeileNachJedemSchritt) {
    for (const TFall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        TMaschine m;
        Aufbauen(m, f);
        for (std::size_t i = 0; i < f.zeilen.size(); ++i) {
            const TKonfigZeile k = KonfigurationVon(m);
            EXPECT_EQ(KonfigurationText(k), f.zeilen[i]) << "Schritt " << i;
            EXPECT_EQ(k.Schritt, static_cast<std::int64_t>(i));
            m.Schritt();
        }
        EXPECT_EQ(m.Schritte, static_cast<std::int32_t>(f.zeilen.size() - 1)) << "haelt danach";

        // The run of a copy gives the same lines and leaves the machine as it is.
        TMaschine start;
        Aufbauen(start, f);
        bool gehalten = false;
        const TKonfigurationsfolge folge = KonfigurationenEinesLaufs(start, 100, gehalten);
        EXPECT_TRUE(gehalten);
        EXPECT_EQ(start.Schritte, 0);
        ASSERT_EQ(folge.Anfang.size(), f.zeilen.size());
        EXPECT_TRUE(folge.Ende.empty());
        for (std::size_t i = 0; i < f.zeilen.size(); ++i)
            EXPECT_EQ(KonfigurationText(folge.Anfang[i]), f.zeilen[i]);
    }
}

TEST(Konfiguration, TextUndLatex) {
    TMaschine m;
    Aufbauen(m, kFaelle[1]);
    bool gehalten = false;
    const TKonfigurationsfolge folge = KonfigurationenEinesLaufs(m, 100, gehalten);
    EXPECT_EQ(FolgeAlsText(folge), "0    Z0 ab\n"
                                   "1  \u22A2 Z1 \u25A1ab\n"
                                   "2  \u22A2 Z2 \u25A1\u25A1ab\n");
    EXPECT_EQ(FolgeAlsLatex(folge, {}), "% braucht \\usepackage{amssymb}\n"
                                        "\\begin{tabular}{rl}\n"
                                        "0 & $z_{0}$\\,\\texttt{ab} \\\\\n"
                                        "1 & $\\vdash$ $z_{1}$\\,\\texttt{$\\square$ab} \\\\\n"
                                        "2 & $\\vdash$ $z_{2}$\\,\\texttt{$\\square$$\\square$ab} "
                                        "\\\\\n"
                                        "\\end{tabular}\n");
    // Symbols LaTeX reads as commands are escaped; states in capitals by choice.
    TKonfigZeile k;
    k.Links = "#_";
    k.Zustand = 12;
    k.Rechts = "{\\}~";
    EXPECT_EQ(KonfigurationLatex(k, {.GrossZ = true}),
              "\\texttt{\\#\\_}\\,$Z_{12}$\\,\\texttt{\\{\\textbackslash{}\\}\\textasciitilde{}}");
    EXPECT_EQ(KonfigurationText(k), "#_ Z12 {\\}~");
}

// Walks right forever over blanks, writing 1s: a run as long as wished.
void Endlos(TMaschine& m) {
    hilfe::Tafel(m, {"Z0 _ : 1 R Z1", "Z1 _ : _ R Z0"});
}

TEST(Konfiguration, LangerLaufZeigtBeideEndenUndDieAuslassung) {
    TMaschine start;
    Endlos(start);
    bool gehalten = true;
    const TKonfigurationsfolge lauf = KonfigurationenEinesLaufs(start, 10, gehalten, 3);
    EXPECT_FALSE(gehalten);
    ASSERT_EQ(lauf.Anfang.size(), 3u);
    ASSERT_EQ(lauf.Ende.size(), 3u);
    EXPECT_EQ(lauf.Ausgelassen, 5); // steps 3 to 7 of 0 to 10
    EXPECT_EQ(lauf.Anfang[2].Schritt, 2);
    EXPECT_EQ(lauf.Ende[0].Schritt, 8);
    EXPECT_EQ(lauf.Ende[2].Schritt, 10);
    EXPECT_EQ(KonfigurationText(lauf.Ende[2]), "1\u25A11\u25A11\u25A11\u25A11\u25A1 Z0 \u25A1");
    EXPECT_NE(FolgeAlsText(lauf).find("\n\u22EE 5 Konfigurationen ausgelassen\n"),
              std::string::npos);

    // Exactly 2 * 3 configurations leave nothing out.
    const TKonfigurationsfolge knapp = KonfigurationenEinesLaufs(start, 5, gehalten, 3);
    EXPECT_EQ(knapp.Anfang.size(), 6u);
    EXPECT_EQ(knapp.Ausgelassen, 0);
    EXPECT_TRUE(knapp.Ende.empty());
}

TEST(Konfiguration, AusDemVerlaufWieAusDemLauf) {
    // Long enough for the history's checkpoints and a replay from one of them.
    for (const std::int64_t schritte : {0, 1, 5, 6, 7, 20000}) {
        SCOPED_TRACE(schritte);
        TMaschine m;
        Endlos(m);
        TMaschine start;
        start.Tafel = m.Tafel;
        bool gehalten = false;
        const TKonfigurationsfolge erwartet =
            KonfigurationenEinesLaufs(start, schritte, gehalten, 3);

        TVerlauf verlauf(1 << 20, 64, 256);
        verlauf.Beginnen(m);
        m.OnSchritt = [&](void*) { verlauf.Schritt(m); };
        for (std::int64_t i = 0; i < schritte; ++i)
            m.Schritt();
        TKonfigurationsfolge folge;
        ASSERT_TRUE(KonfigurationenAusVerlauf(verlauf, m, folge, 3));
        EXPECT_EQ(FolgeAlsText(folge), FolgeAlsText(erwartet));
        EXPECT_EQ(KonfigurationText(folge.Ende.empty() ? folge.Anfang.back() : folge.Ende.back()),
                  KonfigurationText(KonfigurationVon(m)));

        // A table changed behind the history's back: no sequence rather than a wrong one.
        hilfe::Tafel(m, {"Z5 _ : _ R Z5"});
        EXPECT_FALSE(KonfigurationenAusVerlauf(verlauf, m, folge, 3));
        EXPECT_EQ(folge.Zeilen(), 0u);
    }
}

} // namespace
