// How the tape over time is shown: the head's column when columns group cells (left of the
// stretch's start too), the scale line and a row's line as the windows show them, the legend
// and the colours that tell symbols and states apart.

#include "model/lauf/UBandbild.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Builds a section by hand; fields not passed here keep their defaults until a test sets them.
// Nothing checks `zellen`, so the caller must pass rows times `spalten` characters.
TAusschnitt Stueck(std::int64_t links, std::int64_t zellenJeSpalte, std::int32_t spalten,
                   std::vector<TBildZeile> zeilen, std::string zellen) {
    TAusschnitt a;
    a.links = links;
    a.zellenJeSpalte = zellenJeSpalte;
    a.spalten = spalten;
    a.zeilen = std::move(zeilen);
    a.zellen = std::move(zellen);
    return a;
}

TEST(Bandbild, HeadColumnRoundsDownAndIsNoneOutsideTheStretch) {
    // With links -8 and 4 cells per column, head -5 is 3 cells in, so column 0, and head 7 is 15
    // cells in, so column 3. Head 8 would be column 4 of 4, hence -1. Head -9 lies one cell before
    // the start: a division that truncates toward zero would put it in column 0 instead of -1.
    struct {
        std::int64_t links, je;
        std::int32_t spalten, kopf;
        std::int64_t spalte;
    } const faelle[] = {
        {0, 1, 4, 0, 0},   {0, 1, 4, 3, 3},    {0, 1, 4, 4, -1},  {0, 1, 4, -1, -1},
        {-8, 4, 4, -8, 0}, {-8, 4, 4, -5, 0},  {-8, 4, 4, -4, 1}, {-8, 4, 4, 7, 3},
        {-8, 4, 4, 8, -1}, {-8, 4, 4, -9, -1},
    };
    for (const auto& f : faelle) {
        const TAusschnitt a = Stueck(f.links, f.je, f.spalten, {{0, 0, f.kopf}}, "    ");
        EXPECT_EQ(KopfSpalte(a, 0), f.spalte) << "head " << f.kopf << " from " << f.links;
    }
}

TEST(Bandbild, TextsAsTheWindowsShowThem) {
    TAusschnitt a = Stueck(0, 1, 1, {{0, 0, 0}, {1, 1, -3}}, "11");
    a.genau = true;
    EXPECT_EQ(Massstabtext(a, 1), "1 Zeile = 1 Schritt   (Schritt 0 bis 1 von 1)");
    EXPECT_EQ(Stichprobenhinweis(a), "");
    a.schritteJeZeile = 131072;
    a.zellenJeSpalte = 2;
    a.genau = false;
    // The text's upper step is the last row's own n, 360 times 131,072, while the total is the
    // second argument.
    a.zeilen = {{0, 0, 0}, {47185920, 3, -12}};
    EXPECT_EQ(Massstabtext(a, 47176870),
              "1 Zeile = 131.072 Schritte, 1 Spalte = 2 Zellen   (Schritt 0 bis 47.185.920 von "
              "47.176.870), Stichprobe");
    // Searching backwards from position 0 can match only there, so this tests the opening words
    // and leaves the rest free.
    EXPECT_EQ(Stichprobenhinweis(a).rfind("Stichprobe: das Bild ist aus den gemerkten Zeilen", 0),
              0u);
    EXPECT_EQ(Zeilentext(a.zeilen[1]), "Schritt 47.185.920:  Zustand 3,  Kopf auf Position -12");
    // A section without rows gives an empty text.
    EXPECT_EQ(Massstabtext(TAusschnitt{}, 0), "");
}

TEST(Bandbild, LegendNamesEachSymbolAndStateOnceInOrder) {
    const TAusschnitt a =
        Stueck(0, 1, 3, {{0, 4, 0}, {1, -2, 1}, {2, 4, 2}}, std::string("b a1 a1b ", 9));
    const TLegende l = Legende(a);
    std::vector<std::string> zeichen, zustaende;
    for (const auto& e : l.zeichen)
        zeichen.push_back(e.name);
    for (const auto& e : l.zustaende)
        zustaende.push_back(e.name);
    // Sorted, not in order of appearance: b is the first cell, yet the blank leads, and state -2
    // precedes 4 although 4 has the first row.
    EXPECT_EQ(zeichen, (std::vector<std::string>{"leer", "1", "a", "b"}));
    EXPECT_EQ(zustaende, (std::vector<std::string>{"Z-2", "Z4"}));
    EXPECT_EQ(l.zeichen[0].farbe, 0xFFFFFFFFu);
    EXPECT_EQ(l.zustaende[1].farbe, Zustandsfarbe(4));
}

TEST(Bandbild, ColoursTellSymbolsAndStatesApart) {
    EXPECT_EQ(Zeichenfarbe(' '), 0xFFFFFFFFu);
    std::set<TFarbe> zeichen, zustaende;
    for (const char c : std::string("10xyabcXYZ#*$+-.|/\\<>= "))
        zeichen.insert(Zeichenfarbe(c));
    // The string holds 23 different characters, the blank included, so a shared colour would make
    // the set smaller.
    EXPECT_EQ(zeichen.size(), 23u);
    for (std::int32_t z = 0; z < 20; ++z)
        zustaende.insert(Zustandsfarbe(z));
    EXPECT_EQ(zustaende.size(), 20u);
    for (const TFarbe f : zeichen)
        EXPECT_EQ(f >> 24, 0xFFu); // opaque
}

} // namespace
