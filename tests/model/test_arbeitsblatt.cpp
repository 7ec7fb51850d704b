// The worksheet's pages and the file names proposed from the machine's name.
#include "model/maschine/UBefehl.h"
#include "model/unterricht/UArbeitsblatt.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One way to cut `n` lines into pages: a column holds `erste` lines on the first page and
// `folgende` on later ones. The expected value nests pages, then columns, then half-open line
// ranges.
struct Aufteilung {
    const char* name;
    std::size_t n, erste, folgende;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> seiten;
};

// With 25 lines and capacities 10 and 20, page 1 takes 0..10 and 10..20, and page 2 the last five,
// 20..25. No lines still give one page, and a capacity of 0 counts as 1, so 3 lines need a second
// page.
const Aufteilung kAufteilungen[] = {
    {"leer: eine Seite ohne Spalte", 0, 10, 20, {{}}},
    {"passt in eine Spalte", 10, 10, 20, {{{0, 10}}}},
    {"eine Zeile mehr: zwei Spalten", 11, 10, 20, {{{0, 10}, {10, 11}}}},
    {"zwei volle Spalten", 20, 10, 20, {{{0, 10}, {10, 20}}}},
    {"weiter auf Seite 2", 25, 10, 20, {{{0, 10}, {10, 20}}, {{20, 25}}}},
    {"Seite 2 mit zwei Spalten",
     70,
     10,
     20,
     {{{0, 10}, {10, 20}}, {{20, 40}, {40, 60}}, {{60, 70}}}},
    {"kein Platz zaehlt als eine Zeile", 3, 0, 0, {{{0, 1}, {1, 2}}, {{2, 3}}}},
};

TEST(Arbeitsblatt, LinesAreSharedOutOverColumnsAndPages) {
    for (const Aufteilung& fall : kAufteilungen) {
        const std::vector<TBlattSeite> seiten = BlattAufteilen(fall.n, fall.erste, fall.folgende);
        std::vector<std::vector<std::pair<std::size_t, std::size_t>>> ist;
        for (const TBlattSeite& s : seiten) {
            // The page is entered before its columns, so a page without columns still counts: the
            // empty case expects one empty page, not none.
            ist.emplace_back();
            for (const TBlattSpalte& sp : s.Spalten)
                ist.back().emplace_back(sp.Anfang, sp.Ende);
        }
        EXPECT_EQ(ist, fall.seiten) << fall.name;
    }
}

TEST(Arbeitsblatt, AThousandLinesFillEveryPageButTheLastAndKeepTheirOrder) {
    const auto seiten = BlattAufteilen(1000, 28, 58);
    std::size_t naechste = 0;
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        ASSERT_LE(seiten[s].Spalten.size(), 2u);
        for (const TBlattSpalte& sp : seiten[s].Spalten) {
            // Each column starts where the one before it ended, across page breaks too.
            EXPECT_EQ(sp.Anfang, naechste);
            EXPECT_LE(sp.Ende - sp.Anfang, s == 0 ? 28u : 58u);
            if (s + 1 < seiten.size()) {
                EXPECT_EQ(sp.Ende - sp.Anfang, s == 0 ? 28u : 58u);
            }
            naechste = sp.Ende;
        }
    }
    EXPECT_EQ(naechste, 1000u);
    // Page 1 holds 2 * 28 = 56 lines, a later page 2 * 58 = 116. The other 944 lines round up to
    // (944 + 115) / 116 = 9 pages, so 10 in all.
    EXPECT_EQ(seiten.size(), 1u + (1000u - 56u + 115u) / 116u);
}

TEST(Arbeitsblatt, TableLinesAreTheNotationWithoutTrailingBlanks) {
    TTafel tafel;
    auto a = std::make_unique<TBefehl>();
    a->Setzen(0, 'a', ' ', 'R', 1, false);
    tafel.Einfuegen(std::move(a));
    auto b = std::make_unique<TBefehl>();
    b->Setzen(1, '\x01', ' ', 'S', 2, true);
    tafel.Einfuegen(std::move(b));
    const std::vector<std::string> zeilen = BlattZeilen(tafel);
    ASSERT_EQ(zeilen.size(), 2u);
    // The notation may end in blanks that the sheet drops, so it is cut to the sheet line's length
    // before the comparison.
    EXPECT_EQ(zeilen[0], AlsText(tafel.Befehl(0)).substr(0, zeilen[0].size()));
    for (const std::string& z : zeilen) {
        ASSERT_FALSE(z.empty());
        EXPECT_NE(z.back(), ' ');
    }
    EXPECT_NE(zeilen[1].find('\x01'), std::string::npos);
}

TEST(Arbeitsblatt, NamesAreProposedFromTheMachineFile) {
    const struct {
        const char* datei;
        const char* endung;
        const char* vorschlag;
        const char* titel;
    } faelle[] = {
        {"/u/klasse/palindrom.tm", "svg", "/u/klasse/palindrom.svg", "palindrom.tm"},
        {"palindrom.tm", "pdf", "palindrom.pdf", "palindrom.tm"},
        {"/u/a.b/maschine", "png", "/u/a.b/maschine.png", "maschine"},
        {"/u/zwei.punkte.tm", "dot", "/u/zwei.punkte.dot", "zwei.punkte.tm"},
        {"/u/.tm", "pdf", "/u/.tm.pdf", ".tm"},
        {"", "pdf", "neu.pdf", "neu.tm"},
    };
    // Only a final .tm gives way to the new ending; dots in folders or earlier in the name stay,
    // and a file called just .tm keeps its name. The title drops the folder but keeps the ending.
    for (const auto& f : faelle) {
        EXPECT_EQ(DateiVorschlag(f.datei, f.endung), f.vorschlag) << f.datei;
        EXPECT_EQ(BlattTitel(f.datei), f.titel) << f.datei;
    }
}

} // namespace
