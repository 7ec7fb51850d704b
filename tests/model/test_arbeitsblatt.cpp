// The worksheet's pages and the file names proposed from the machine's name.
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UBefehl.h"
#include "model/unterricht/UArbeitsblatt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// One case for BlattAufteilen: n lines, with erste lines to a column on the first page and
// folgende on the later ones. seiten lists the expected pages, each with its columns as half-open
// ranges, so the second number is the first line that no longer belongs to the column.
struct Aufteilung {
    const char* name;
    std::size_t n, erste, folgende;
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> seiten;
};

// A page takes two columns before the next one starts. With 70 lines at 10 and 20 per column, page
// 1 holds 2 * 10, page 2 holds 2 * 20, and the last 10 go into one column on page 3.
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
            // Each page gets its entry before its columns are read, so a page without columns is
            // compared too; the case with no lines expects exactly one such page.
            ist.emplace_back();
            for (const TBlattSpalte& sp : s.Spalten)
                ist.back().emplace_back(sp.Anfang, sp.Ende);
        }
        EXPECT_EQ(ist, fall.seiten) << fall.name;
    }
}

TEST(Arbeitsblatt, AThousandLinesFillEveryPageButTheLastAndKeepTheirOrder) {
    const auto seiten = BlattAufteilen(1000, 28, 58);
    // Carries the end of the previous column across the pages, so that a gap, an overlap or
    // swapped columns show as a wrong Anfang.
    std::size_t naechste = 0;
    for (std::size_t s = 0; s < seiten.size(); ++s) {
        ASSERT_LE(seiten[s].Spalten.size(), 2u);
        for (const TBlattSpalte& sp : seiten[s].Spalten) {
            EXPECT_EQ(sp.Anfang, naechste);
            EXPECT_LE(sp.Ende - sp.Anfang, s == 0 ? 28u : 58u);
            if (s + 1 < seiten.size()) {
                EXPECT_EQ(sp.Ende - sp.Anfang, s == 0 ? 28u : 58u);
            }
            naechste = sp.Ende;
        }
    }
    EXPECT_EQ(naechste, 1000u);
    // Page 1 takes 2 * 28 = 56 lines and each later page 2 * 58 = 116. The remaining 944 are
    // divided rounding up, (944 + 115) / 116 = 9, which makes 10 pages.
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
    // The notation is cut to the length of the sheet's line, so the two may differ only in what
    // was dropped at the end.
    EXPECT_EQ(zeilen[0], AlsText(tafel.Befehl(0)).substr(0, zeilen[0].size()));
    for (const std::string& z : zeilen) {
        ASSERT_FALSE(z.empty());
        EXPECT_NE(z.back(), ' ');
    }
    EXPECT_NE(zeilen[1].find('\x01'), std::string::npos);
}

TEST(Arbeitsblatt, NamesAreProposedFromTheMachineFile) {
    // Only an ending in the last path component is replaced: the dot in /u/a.b is left alone,
    // zwei.punkte.tm loses just .tm, and a name whose only dot comes first counts as having no
    // ending. An empty path gives the name neu. The title keeps the file's ending but not its
    // folder.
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
    for (const auto& f : faelle) {
        EXPECT_EQ(DateiVorschlag(f.datei, f.endung), f.vorschlag) << f.datei;
        EXPECT_EQ(BlattTitel(f.datei), f.titel) << f.datei;
    }
}

// A machine of n instructions Z_i a : a R Z_i+1 (n states and a halting one).
TMaschine Kette(std::int32_t n) {
    TMaschine m;
    for (std::int32_t i = 0; i < n; ++i) {
        auto b = std::make_unique<TBefehl>();
        // State n is a target but has no instruction of its own, so the machine has n + 1 states
        // and halts in the last one.
        b->Setzen(i, 'a', 'a', 'R', i + 1, false);
        m.Tafel->Einfuegen(b);
    }
    return m;
}

TEST(Arbeitsblatt, TheSheetShowsStateSizeAndTheTapeAroundTheHead) {
    TMaschine m = Kette(3);
    // After the move below, the head is on the fourth x left of the k: 16 x remain to its left,
    // more than the 12 cells shown per side, and 6 symbols to its right.
    m.Band->Setzen(std::string(20, 'x'), 'k', "yz");
    m.Band->GeheZu(-4);
    const TArbeitsblatt a = ArbeitsblattMachen(m, TBlattTafel::Liste);
    EXPECT_EQ(a.Kopfzeile, "Zustand Z0     Tafel: 3 Befehle");
    EXPECT_EQ(a.BandTitel, "Band (Kopf auf Position " + std::to_string(m.Band->Position()) + ")");
    ASSERT_EQ(a.Band.Zellen.size(), 2u * kBlattZellenJeSeite + 1);
    // The cell under the head is the middle one, with kBlattZellenJeSeite cells on either side.
    EXPECT_EQ(a.Band.Zellen[kBlattZellenJeSeite], m.Band->Zeichen());
    EXPECT_EQ(a.Band.Zellen.substr(0, kBlattZellenJeSeite),
              std::string(m.Band->LWortEnde(kBlattZellenJeSeite)));
    EXPECT_TRUE(a.Band.MehrLinks);
    EXPECT_EQ(a.Band.MehrRechts, m.Band->RWortLaenge() > kBlattZellenJeSeite);
    EXPECT_EQ(a.Zeilen, BlattZeilen(*m.Tafel));
    EXPECT_EQ(a.DiagrammHinweis, "");
    EXPECT_EQ(a.Gesamt, 1u);

    // A short tape: blanks beyond it, nothing more on either side.
    m.Band->Setzen("a", 'b', "c");
    const TArbeitsblatt kurz = ArbeitsblattMachen(m, TBlattTafel::Liste);
    EXPECT_EQ(kurz.Band.Zellen, std::string(11, ' ') + "abc" + std::string(11, ' '));
    EXPECT_FALSE(kurz.Band.MehrLinks);
    EXPECT_FALSE(kurz.Band.MehrRechts);
}

TEST(Arbeitsblatt, TheDiagramGivesWayToANoteWhenEmptyOrTooLarge) {
    EXPECT_EQ(ArbeitsblattMachen(TMaschine(), TBlattTafel::Liste).DiagrammHinweis,
              "Die Tafel ist leer.");
    const auto gross = static_cast<std::int32_t>(kBlattHoechstensZustaende);
    // Kette(gross - 1) has exactly gross states, the largest number still drawn; one instruction
    // more makes gross + 1, the number the note names.
    EXPECT_EQ(ArbeitsblattMachen(Kette(gross - 1), TBlattTafel::Liste).DiagrammHinweis, "");
    EXPECT_EQ(ArbeitsblattMachen(Kette(gross), TBlattTafel::Liste).DiagrammHinweis,
              std::to_string(gross + 1) +
                  " Zustaende sind zu viele fuer ein Blatt: das Diagramm im Fenster "
                  "\"Diagramm\" als SVG speichern.");
}

TEST(Arbeitsblatt, TheTableAsListGridBothOrEmptyGrid) {
    const TMaschine m = Kette(200);
    const TArbeitsblatt liste = ArbeitsblattMachen(m, TBlattTafel::Liste);
    EXPECT_FALSE(liste.Gitter);
    EXPECT_EQ(liste.Gesamt, liste.Seiten.size());
    EXPECT_GT(liste.Gesamt, 1u);

    const TArbeitsblatt gitter = ArbeitsblattMachen(m, TBlattTafel::Gitter);
    EXPECT_TRUE(gitter.Zeilen.empty());
    ASSERT_TRUE(gitter.Gitter);
    // GitterAb is the index of the grid's first page on the sheet, 0 when no list comes before it.
    EXPECT_EQ(gitter.GitterAb, 0u);
    const auto& texte = gitter.Gitter->Texte;
    // Row 0 holds the headings, so the column for a is looked up there. If it is absent, find
    // gives end() and the ASSERT_LT stops the test before the index is used.
    const auto spalteA = static_cast<std::size_t>(std::find(texte[0].begin(), texte[0].end(), "a") -
                                                  texte[0].begin());
    ASSERT_LT(spalteA, texte[0].size());
    EXPECT_EQ(texte[1][0], "Z0");
    EXPECT_NE(texte[1][spalteA], "");
    // Seite counts from 0 within the grid, so the last piece's value plus one is the number of
    // grid pages.
    EXPECT_EQ(gitter.Gesamt, gitter.Gitter->Stuecke.back().Seite + 1);

    const TArbeitsblatt beides = ArbeitsblattMachen(m, TBlattTafel::Beides);
    EXPECT_EQ(beides.Zeilen.size(), 200u);
    EXPECT_EQ(beides.GitterAb, liste.Seiten.size());
    // the grid on pages of its own after the list's
    EXPECT_EQ(beides.Gesamt, liste.Gesamt + beides.Gitter->Stuecke.back().Seite + 1);

    const TArbeitsblatt leer = ArbeitsblattMachen(m, TBlattTafel::Leer);
    ASSERT_TRUE(leer.Gitter);
    EXPECT_EQ(leer.Gitter->Texte[1][0], "Z0");
    EXPECT_EQ(leer.Gitter->Texte[0], texte[0]);
    EXPECT_EQ(leer.Gitter->Texte[1][spalteA], "");

    // The first element spells out std::pair so that the list's element type can be deduced; the
    // others then need only braces.
    for (const auto& [wort, art] : {std::pair{"liste", TBlattTafel::Liste},
                                    {"gitter", TBlattTafel::Gitter},
                                    {"beides", TBlattTafel::Beides},
                                    {"leer", TBlattTafel::Leer}})
        EXPECT_EQ(BlattTafelAusWort(wort), art) << wort;
    EXPECT_EQ(BlattTafelAusWort("Liste"), std::nullopt);
    EXPECT_EQ(BlattSeiteVon(2, 3), "Seite 2 von 3");
}

TEST(Arbeitsblatt, DruckenTakesTheMachineAtTheHistorysBeginning) {
    TMaschine m = Kette(3);
    m.Band->Setzen("", 'a', "aa");
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    for (int i = 0; i < 2; ++i) {
        m.Schritt();
        verlauf.Schritt(m);
    }
    ASSERT_EQ(m.Zustand, 2);
    // BlattMaschine fills start and returns a reference to it, so start must live as long as blatt
    // is used.
    TMaschine start;
    const TMaschine& blatt = BlattMaschine(m, verlauf, start);
    EXPECT_EQ(&blatt, &start);
    EXPECT_EQ(blatt.Zustand, 0);
    EXPECT_EQ(blatt.Band->Position(), 0);
    EXPECT_EQ(ArbeitsblattMachen(blatt, TBlattTafel::Liste).Kopfzeile,
              "Zustand Z0     Tafel: 3 Befehle");

    // A history of another machine does not fit: the machine as it is.
    TVerlauf fremd;
    TMaschine andere = Kette(1);
    fremd.Beginnen(andere);
    EXPECT_EQ(&BlattMaschine(m, fremd, start), &m);
}

} // namespace
