// The state table as a grid, its exports, and the undo list of changes by hand.

#include "model/lauf/URueckgaengig.h"
#include "model/maschine/UBand.h"
#include "model/unterricht/UZustandstafel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const TBand kBand;

/// A table in the given order, as a machine file fills it (repeats kept).
std::shared_ptr<TTafel> Tafel(std::initializer_list<const char*> zeilen) {
    auto tafel = std::make_shared<TTafel>();
    for (const char* z : zeilen) {
        auto b = BefehlAusText(z, kBand.Bewegungen());
        EXPECT_NE(b, nullptr) << z;
        if (b)
            tafel->Anhaengen(std::move(b));
    }
    return tafel;
}

std::vector<std::string> Texte(const TTafel& tafel) {
    std::vector<std::string> t;
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        t.push_back(AlsText(tafel.Befehl(i)));
    return t;
}

TBefehl Befehl(const char* text) {
    return *BefehlAusText(text, kBand.Bewegungen());
}

} // namespace

TEST(Zustandsgitter, RowsAreEveryStateOnceAscendingAndColumnsTheBlankFirstThenByCode) {
    // State 7 only as a next state, 4 only as the current one; 'x' only on the tape, 'B' only
    // written.
    const auto tafel = Tafel({"Z2 b : B R Z7", "Z0 a : a L Z2 *", "Z0 _ : b N Z0"});
    const TZustandsgitter g(*tafel, 4, "xa", false);
    EXPECT_EQ(g.Zustaende(), (std::vector<std::int32_t>{0, 2, 4, 7}));
    EXPECT_EQ(g.Zeichen(), std::string(" Babx"));
    EXPECT_EQ(g.ZellText(g.Zeile(0), g.Spalte('a')), "a L Z2 *");
    EXPECT_EQ(g.ZellText(g.Zeile(0), g.Spalte(' ')), "b N Z0");
    EXPECT_EQ(g.ZellText(g.Zeile(2), g.Spalte('b')), "B R Z7");
    EXPECT_EQ(g.ZellText(g.Zeile(7), g.Spalte('b')), "");
    EXPECT_EQ(g.Zelle(g.Zeile(4), 0), nullptr);
    EXPECT_EQ(g.Zeile(3), -1);
    EXPECT_EQ(g.Spalte('q'), -1);
}

TEST(Zustandsgitter, AKeyHeldTwiceShowsTheEntryThatRunsAndCountsTheOthers) {
    const auto tafel = Tafel({"Z1 a : b R Z1", "Z1 c : c N Z1", "Z1 a : x L Z2"});
    const TZustandsgitter g(*tafel, 1, "", true);
    const TGitterZelle* z = g.Zelle(g.Zeile(1), g.Spalte('a'));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Anzahl, 2);
    EXPECT_EQ(z->Index, 2);
    EXPECT_EQ(g.ZellText(g.Zeile(1), g.Spalte('a')), "x L Z2");
    EXPECT_EQ(g.Zelle(g.Zeile(1), g.Spalte('c'))->Anzahl, 1);
    // The check names the hidden entry in that cell.
    const auto befunde = g.Befunde(g.Zeile(1), g.Spalte('a'));
    ASSERT_FALSE(befunde.empty());
}

TEST(Zustandsgitter, FindingsOfTheCheckStandInTheirCells) {
    // From Z0 the machine meets the blank in Z1 (written by Z0) with no instruction there.
    const auto tafel = Tafel({"Z0 a : _ R Z1", "Z1 a : a S Z1", "Z5 a : a N Z5"});
    const TZustandsgitter g(*tafel, 0, "a", true);
    const auto fehlt = g.Befunde(g.Zeile(1), g.Spalte(' '));
    ASSERT_EQ(fehlt.size(), 1u);
    EXPECT_NE(fehlt[0].find("Z1"), std::string::npos) << fehlt[0];
    EXPECT_FALSE(g.Befunde(g.Zeile(5), g.Spalte('a')).empty()); // unreachable
    EXPECT_TRUE(g.Befunde(g.Zeile(1), g.Spalte('a')).empty());
    // Without findings asked for, none.
    EXPECT_TRUE(TZustandsgitter(*tafel, 0, "a", false).Befunde(1, 0).empty());
}

TEST(Zustandsgitter, ACellIsReadStrictlyAsItsPairAndTheTypedRightHandSide) {
    struct Fall {
        std::int32_t zustand;
        char zeichen;
        const char* rechts;
        bool angenommen;
        std::string ergebnis; // the instruction's text, or a piece of the refusal
        std::size_t stelle = 0;
    };
    const Fall faelle[] = {
        {3, 'a', "b R Z1", true, "Z3 a : b R Z1  "},
        {3, ' ', "_ L Z3 *", true, "Z3 _ : _ L Z3 *"},
        {3, 'a', "b Q Z1", false, "Q", 2}, // no head command: refused, not defaulted
        {3, 'a', "b R", false, "fehlt"},   // no next state
        {3, 'a', "Z1 a : b R Z1", false, "Doppelpunkt", 5}, // a whole line is no right-hand side
        {-2, 'a', "a N Z0", false, "Minus"}, // a state from a file the notation cannot name
        {3, '_', "b R Z1", false, "_"},
        {3, ':', "b R Z1", false, ":"},
    };
    for (const Fall& f : faelle) {
        const TUebernahme u = ZelleLesen(f.zustand, f.zeichen, f.rechts, kBand.Bewegungen());
        EXPECT_EQ(u.Angenommen, f.angenommen) << f.rechts;
        if (u.Angenommen) {
            EXPECT_EQ(AlsText(&u.Befehl), f.ergebnis);
        } else {
            EXPECT_FALSE(u.Grund.empty()) << f.rechts;
            EXPECT_NE(u.Grund.find(f.ergebnis), std::string::npos) << u.Grund;
            if (f.stelle > 0) {
                EXPECT_EQ(u.Stelle, f.stelle) << f.rechts << ": " << u.Grund;
            }
        }
    }
}

TEST(Zustandsgitter, ExportsEscapeWhatEachFormatWouldMisread) {
    // Written symbols that are no column of their own beyond these: '=' and '&' read, '@',
    // '-' and '%' written; the grid is cut to the read ones for the texts.
    const auto tafel = Tafel({"Z0 = : - R Z1", "Z0 & : @ L Z0 *", "Z1 _ : % N Z1"});
    const TZustandsgitter g(*tafel, 0, "", false);
    ASSERT_EQ(g.Zeichen(), std::string(" %&-=@"));
    const TGitterBereich bereich{0, 1, 0, 4};
    std::vector<std::vector<std::string>> texte = GitterTexte(g, bereich);
    for (auto& zeile : texte) // leave out '%' and '-'
        zeile = {zeile[0], zeile[1], zeile[3], zeile[5]};
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_EQ(texte[0], (std::vector<std::string>{"", "_", "&", "="}));
    EXPECT_EQ(texte[1], (std::vector<std::string>{"Z0", "", "@ L Z0 *", "- R Z1"}));

    EXPECT_EQ(AlsTsv(texte), "\t_\t&\t=\nZ0\t\t@ L Z0 *\t- R Z1\nZ1\t% N Z1\t\t\n");
    // No field of the CSV begins a formula, the headings neither.
    const std::string csv = AlsCsv(texte);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF\"\";\"_\";\"&\";\"'=\"\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("\"'@ L Z0 *\";\"'- R Z1\""), std::string::npos) << csv;
    const std::string html = AlsHtmlTabelle(texte);
    EXPECT_NE(html.find("<th>&amp;</th>"), std::string::npos) << html;
    EXPECT_NE(html.find("<td>@ L Z0 *</td>"), std::string::npos) << html;
    const std::string latex = AlsLatex(texte);
    EXPECT_EQ(latex.rfind("\\begin{tabular}{|l|l|l|l|}", 0), 0u) << latex;
    EXPECT_NE(latex.find("\\texttt{\\_} & \\texttt{\\&}"), std::string::npos) << latex;
    EXPECT_NE(latex.find("\\texttt{\\% N Z1}"), std::string::npos) << latex;
    EXPECT_EQ(latex.find("{%"), std::string::npos) << latex;

    // The worksheet's empty grid keeps only the headings; a stretch keeps its cells.
    const auto leer = GitterTexte(g, GanzesGitter(g), true);
    ASSERT_EQ(leer.size(), 3u);
    EXPECT_EQ(leer[1].size(), 7u);
    EXPECT_EQ(leer[0], GitterTexte(g, GanzesGitter(g))[0]);
    for (std::size_t z = 1; z < leer.size(); ++z)
        for (std::size_t s = 1; s < leer[z].size(); ++s)
            EXPECT_EQ(leer[z][s], "") << z << " " << s;
    EXPECT_EQ(leer[2][0], "Z1");
    const auto stueck = GitterTexte(g, {1, 1, 0, 0});
    EXPECT_EQ(stueck, (std::vector<std::vector<std::string>>{{"", "_"}, {"Z1", "% N Z1"}}));
}

TEST(Rueckgaengig, UndoAndRedoPutATableInFileOrderBackExactly) {
    const auto tafel = Tafel({"Z5 a : a R Z5", "Z1 a : b R Z1", "Z3 a : c R Z3", "Z1 a : d R Z1"});
    const auto anfang = Texte(*tafel);
    TRueckgaengig liste;
    liste.Aufnehmen(BefehlEinfuegen(tafel, Befehl("Z1 a : x L Z2"))); // replaces the second Z1 a
    liste.Aufnehmen(BefehlEinfuegen(tafel, Befehl("Z9 b : y L Z2"))); // a new key
    liste.Aufnehmen(BefehlEntfernen(tafel, 0));
    const auto ende = Texte(*tafel);
    EXPECT_EQ(ende.size(), 4u);
    EXPECT_EQ(liste.NaechstesRueckgaengig(), "Befehl Z5 a : a R Z5 geloescht");

    while (liste.Rueckgaengig()) {
    }
    EXPECT_EQ(Texte(*tafel), anfang);
    EXPECT_FALSE(liste.KannRueckgaengig());
    EXPECT_EQ(tafel->Suchen(1, 'a')->NeuZeichen, 'd');
    while (liste.Wiederholen()) {
    }
    EXPECT_EQ(Texte(*tafel), ende);
    EXPECT_FALSE(liste.KannWiederholen());

    // A new change after an undo forgets what was undone.
    ASSERT_TRUE(liste.Rueckgaengig());
    liste.Aufnehmen(BefehlEntfernen(tafel, 0));
    EXPECT_FALSE(liste.KannWiederholen());
    EXPECT_EQ(liste.Anzahl(), 3u);
    // Deleting nothing records nothing.
    EXPECT_EQ(BefehlEntfernen(tafel, 99), nullptr);
}

TEST(Rueckgaengig, ATapeTakenOverComesBackIntoTheSameTapeObject) {
    auto band = std::make_shared<TBand>();
    band->Setzen("ab", 'c', "de");
    const TBand vorher = *band;
    band->Setzen("", 'x', "");
    TRueckgaengig liste;
    liste.Aufnehmen(std::make_unique<TBandAenderung>(band, vorher, *band));
    ASSERT_TRUE(liste.Rueckgaengig());
    EXPECT_EQ(band->LWort(), "ab");
    EXPECT_EQ(band->Zeichen(), 'c');
    EXPECT_EQ(band->RWort(), "de");
    ASSERT_TRUE(liste.Wiederholen());
    EXPECT_EQ(band->Zeichen(), 'x');
    EXPECT_EQ(band->RWort(), "");
}

namespace {
// A change that counts what was undone and redone, of the size given.
struct TZaehler : TAenderung {
    int* stand;
    std::size_t groesse;
    TZaehler(int* s, std::size_t g) : stand(s), groesse(g) {}
    void Rueckgaengig() override { --*stand; }
    void Wiederholen() override { ++*stand; }
    std::size_t Groesse() const override { return groesse; }
    std::string Text() const override { return "Zaehler"; }
};
} // namespace

TEST(Rueckgaengig, TheListHoldsItsLimitForgetsTheOldestAndIsEmptiedOnDemand) {
    struct Fall {
        std::size_t anzahl, groesse, behalten;
    };
    const Fall faelle[] = {
        {TRueckgaengig::MaxAnzahl + 5, 16, TRueckgaengig::MaxAnzahl}, // by count
        {10, TRueckgaengig::MaxBytes / 4, 4},                         // by memory
        {3, TRueckgaengig::MaxBytes * 2, 1},                          // the newest always stays
    };
    EXPECT_GE(TRueckgaengig::MaxAnzahl, 1000u);
    for (const Fall& f : faelle) {
        TRueckgaengig liste;
        int stand = 0;
        for (std::size_t i = 0; i < f.anzahl; ++i) {
            ++stand;
            liste.Aufnehmen(std::make_unique<TZaehler>(&stand, f.groesse));
        }
        EXPECT_EQ(liste.Anzahl(), f.behalten) << f.anzahl;
        while (liste.Rueckgaengig()) {
        }
        EXPECT_EQ(stand, static_cast<int>(f.anzahl - f.behalten)) << f.anzahl;
        liste.Leeren();
        EXPECT_FALSE(liste.KannRueckgaengig());
        EXPECT_FALSE(liste.KannWiederholen());
    }
}

TEST(Zustandsgitter, AWorksheetGridGoesDownFirstThenTheNextBandOfColumns) {
    // 5 rows, 3 columns; 2 rows on the first page, 3 on each further, 2 columns across.
    const auto s = GitterAufteilen(5, 3, 2, 3, 2);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ((std::vector<std::size_t>{s[0].Seite, s[0].ZeileVon, s[0].ZeileBis, s[0].SpalteVon,
                                        s[0].SpalteBis}),
              (std::vector<std::size_t>{0, 0, 2, 0, 2}));
    EXPECT_EQ((std::vector<std::size_t>{s[1].Seite, s[1].ZeileVon, s[1].ZeileBis}),
              (std::vector<std::size_t>{1, 2, 5}));
    EXPECT_EQ((std::vector<std::size_t>{s[2].Seite, s[2].ZeileVon, s[2].ZeileBis, s[2].SpalteVon,
                                        s[2].SpalteBis}),
              (std::vector<std::size_t>{2, 0, 3, 2, 3}));
    EXPECT_EQ(s[3].Seite, 3u);
    // Everything fits: one piece; no room counts as one row.
    EXPECT_EQ(GitterAufteilen(3, 2, 10, 10, 8).size(), 1u);
    EXPECT_EQ(GitterAufteilen(2, 1, 0, 0, 0).size(), 2u);
}

TEST(Rueckgaengig, ATypedNumberComesBackAloneAndTheStepsMadeSinceStay) {
    auto m = std::make_shared<TMaschine>();
    m->Band->Setzen("ab", 'c', "d");
    TRueckgaengig liste;
    m->Zustand = 4;
    liste.Aufnehmen(std::make_unique<TZahlAenderung>(m, TZahlAenderung::TArt::Zustand, 0, 4));
    m->Band->GeheZu(3);
    liste.Aufnehmen(std::make_unique<TZahlAenderung>(m, TZahlAenderung::TArt::Position, 0, 3));
    m->Warten = 0;
    liste.Aufnehmen(std::make_unique<TZahlAenderung>(m, TZahlAenderung::TArt::Warten, 10, 0));
    EXPECT_EQ(liste.NaechstesRueckgaengig(), "Verzoegerung 0 eingegeben");
    m->Schritte = 5; // steps made since
    while (liste.Rueckgaengig()) {
    }
    EXPECT_EQ(m->Zustand, 0);
    EXPECT_EQ(m->Band->Position(), 0);
    EXPECT_EQ(m->Band->Zeichen(), 'c');
    EXPECT_EQ(m->Warten, 10);
    EXPECT_EQ(m->Schritte, 5);
    while (liste.Wiederholen()) {
    }
    EXPECT_EQ(m->Zustand, 4);
    EXPECT_EQ(m->Band->Position(), 3);
    EXPECT_EQ(m->Warten, 0);
}
