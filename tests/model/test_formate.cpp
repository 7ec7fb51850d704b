// Reading the formats of other tools: the hand-written sample files import to the expected
// table and run to the expected result; the busy beaver ends where its own convention says.

#include "FormatHilfe.h"

#include "model/datei/UDatei.h"
#include "model/formate/UAnnahme.h"

using namespace formate;

namespace {

struct TLauf {
    std::string eingabe;
    formate::TEnde ende;
};

struct TBeispiel {
    std::string datei;
    TFormat format;
    std::vector<std::string> namen;
    /// The table, or with `befehle` given, instructions it holds in this order among others.
    std::vector<std::string> tafel;
    std::vector<std::int32_t> annehmend, ablehnend;
    std::vector<TLauf> laeufe;
    std::size_t befehle = 0;
    /// Parts of the import's notes.
    std::vector<std::string> meldungen = {};
};

// Are the lines a subsequence of the table?
bool Teilfolge(const std::vector<std::string>& teil, const std::vector<std::string>& ganz) {
    std::size_t k = 0;
    for (const std::string& z : ganz)
        if (k < teil.size() && z == teil[k])
            ++k;
    return k == teil.size();
}

class Beispiel : public ::testing::TestWithParam<TBeispiel> {};

TEST_P(Beispiel, LiestDieTafelUndLaeuftWieImEigenenWerkzeug) {
    const TBeispiel& b = GetParam();
    const TGeleseneMaschine g = MaschineAusDatei(Pfad(b.datei));
    EXPECT_EQ(g.Import.Format, b.format);
    EXPECT_EQ(g.Import.Namen, b.namen);
    if (b.befehle == 0) {
        EXPECT_EQ(Zeilen(*g.Maschine), b.tafel);
    } else {
        EXPECT_EQ(Zeilen(*g.Maschine).size(), b.befehle);
        EXPECT_TRUE(Teilfolge(b.tafel, Zeilen(*g.Maschine)))
            << ::testing::PrintToString(Zeilen(*g.Maschine));
    }
    for (const std::string& m : b.meldungen)
        EXPECT_NE(g.Import.Bericht().find(m), std::string::npos) << m << "\n" << g.Import.Bericht();
    EXPECT_EQ(g.Import.Annehmend, b.annehmend);
    EXPECT_EQ(g.Import.Ablehnend, b.ablehnend);
    EXPECT_EQ(g.Maschine->Zustand, 0);
    for (const TLauf& l : b.laeufe) {
        TGeleseneMaschine frisch = MaschineAusDatei(Pfad(b.datei));
        EXPECT_EQ(Laufen(*frisch.Maschine, l.eingabe), l.ende) << "Eingabe \"" << l.eingabe << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formate, Beispiel,
    ::testing::Values(
        // States in the file's order with the start state first; the empty read is the blank,
        // S stays, "~" keeps the symbol, "!1" stands for 0 and the blank.
        TBeispiel{
            "gerade-einsen.jff",
            TFormat::Jflap,
            {"gerade", "nein", "ja", "ungerade"},
            {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z3", "Z0 _ : _ N Z2", "Z3 1 : 1 R Z0", "Z3 _ : _ L Z1",
             "Z3 0 : 0 L Z1"},
            {2},
            {},
            {{"0110", {2, 5, 4, "0110[ ]"}}, {"010", {1, 3, 1, "0[1]0"}}, {"", {2, 1, 0, "[ ]"}}}},
        // JFLAP 6.4's empty building blocks are states; its space is a symbol apart from the
        // blank (here the middle dot), "\u25a1" the blank, "!" every symbol but the blank;
        // the final state halts, its transition left out.
        TBeispiel{
            "leerzeichen-bausteine.jff",
            TFormat::Jflap,
            {"rechts", "zurueck", "fertig"},
            {"Z0 \xB7 : - R Z0", "Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1",
             "Z1 \xB7 : \xB7 L Z1", "Z1 - : - L Z1", "Z1 0 : 0 L Z1", "Z1 1 : 1 L Z1",
             "Z1 x : x L Z1", "Z1 _ : _ R Z2"},
            {2},
            {},
            {{"1\xB7"
              "0\xB7"
              "1",
              {2, 12, 0, "[1]-0-1"}}},
            0,
            {"hier steht dafuer '\xC2\xB7'", "aus einem Endzustand (Zeile 68) ist weggelassen"}},
        // The input on the tape; a list of symbols; write without a next state stays.
        TBeispiel{"binaer-plus-eins.yaml",
                  TFormat::Yaml,
                  {"rechts", "uebertrag", "fertig"},
                  {"Z0 1 : 1 R Z0", "Z0 0 : 0 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1",
                   "Z1 0 : 1 L Z2", "Z1 _ : 1 L Z2"},
                  {},
                  {},
                  {{"", {2, 8, 0, "[1]100"}}, {"111", {2, 8, -2, "[ ]1000"}}}},
        // A document as turingmachine.io downloads it: the machine from "source code", its
        // anchors under "synonyms" merged with "<<", a key "1,a" split.
        TBeispiel{"dokument-mit-ankern.yaml",
                  TFormat::Yaml,
                  {"lesen", "fertig"},
                  {"Z0 _ : _ L Z1", "Z0 , : , R Z0", "Z0 1 : 1 R Z0", "Z0 a : a R Z0"},
                  {},
                  {},
                  {{"", {1, 4, 2, "1,[1] 1"}}},
                  0,
                  {"Das Dokument heisst \"Einsen zaehlen\""}},
        // "*" written out over every symbol a pupil types (90 of them, '(' among them); a
        // named state before "*" as the state; the breakpoint kept; the lines of a halting
        // state never run.
        TBeispiel{"endet-auf-b.txt",
                  TFormat::Text,
                  {"0", "pruefen", "halt-accept", "halt-reject"},
                  {"Z0 _ : _ L Z1", "Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 x : _ R Z0",
                   "Z1 _ : _ N Z3", "Z1 ( : ( N Z3", "Z1 a : a N Z3", "Z1 b : b N Z2 *",
                   "Z1 x : x N Z3"},
                  {2},
                  {3},
                  {{"axb", {2, 5, 2, "a [b]"}}, {"ba", {3, 4, 1, "b[a]"}}, {"", {3, 2, -1, "[ ]"}}},
                  94},
        // The tape of $INITIAL_TAPE; "*" also over its symbols ('+', digits); HALT-Reject and
        // Halt-reject halt; "1!" is a name; a repeated line is one rule, a differing one
        // later replaces the earlier.
        TBeispiel{"klammern.txt",
                  TFormat::Text,
                  {"0", "1!", "pruefen", "HALT-Reject", "Halt-reject", "halt-accept"},
                  {"Z0 _ : _ L Z2", "Z0 ( : ( R Z0", "Z0 ) : x L Z1", "Z0 + : + R Z0",
                   "Z1 _ : _ N Z3", "Z1 ( : x R Z0", "Z2 _ : _ N Z5", "Z2 ( : ( N Z4"},
                  {5},
                  {3, 4},
                  {{"", {5, 48, -1, "[ ]1+x2-x3+4xx"}},
                   {"(()", {4, 9, 0, "[(]xx"}},
                   {"())", {3, 8, -1, "[ ]xxx"}}},
                  3 * 90,
                  {"Zeile 10 ersetzt Zeile 7"}},
        // "---" is a step into a halting state of its own, as bbchallenge counts it.
        TBeispiel{"halt-ohne-befehl.bb",
                  TFormat::Biber,
                  {"A", "B", "Halt"},
                  {"Z0 _ : 1 R Z1", "Z0 1 : 1 R Z2", "Z1 _ : 1 L Z0", "Z1 1 : _ R Z0"},
                  {},
                  {},
                  {{"", {2, 3, 1, "1[1]"}}},
                  0,
                  {"zaehlt wie bei bbchallenge als Halteschritt"}}),
    [](const auto& info) {
        std::string n = info.param.datei;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

// The busy beaver of five states halts by moving into a state without instructions, and the
// move counts as a step: one cell right of the example, which stops by an S instruction.
TEST(Biber, FuenfZustaendeEndenWieDerBiberDesBeispiels) {
    TGeleseneMaschine g = MaschineAusDatei(Pfad("fleissiger-biber-5.bb"));
    ASSERT_EQ(g.Import.Namen, (std::vector<std::string>{"A", "B", "C", "D", "E", "Z"}));
    g.Maschine->Lauf();
    const TMaschine& m = *g.Maschine;
    EXPECT_EQ(m.Schritte, 47176870);
    EXPECT_EQ(m.Zustand, 5);
    EXPECT_EQ(m.AktuellerBefehl(), nullptr);
    EXPECT_FALSE(m.Gestoppt);
    const std::string band = std::string(m.Band->LWort()) + m.Band->Zeichen() + m.Band->RWort();
    EXPECT_EQ(std::count(band.begin(), band.end(), '1'), 4098);

    // Written with "---", the champion ends after the same steps with the same ones.
    TGeleseneMaschine strich = MaschineLesen("x.bb", "1RB1LC_1RC1RB_1RD0LE_1LA1LD_---0LA");
    strich.Maschine->Lauf();
    EXPECT_EQ(strich.Maschine->Schritte, 47176870);
    const TBand& sb = *strich.Maschine->Band;
    const std::string s = std::string(sb.LWort()) + sb.Zeichen() + sb.RWort();
    EXPECT_EQ(std::count(s.begin(), s.end(), '1'), 4098);
    const TGeleseneMaschine frisch = MaschineLesen("x.bb", "1RB1LC_1RC1RB_1RD0LE_1LA1LD_---0LA");
    EXPECT_EQ(Exportieren(*frisch.Maschine, TFormat::Biber, &frisch.Import).Text,
              "1RB1LC_1RC1RB_1RD0LE_1LA1LD_---0LA\n");

    TMaschine beispiel;
    beispiel.LadenAusDatei(std::string(ZELLOMAT_BEISPIELE) + "/fleissiger-biber-5.tm");
    beispiel.Lauf();
    ASSERT_TRUE(beispiel.Gestoppt);
    EXPECT_EQ(m.Band->Position(), beispiel.Band->Position() + 1);
}

// The document's layout of the states is kept for a drawing, by state number.
TEST(Yaml, DokumentBehaeltDieLage) {
    const TGeleseneMaschine g = MaschineAusDatei(Pfad("dokument-mit-ankern.yaml"));
    EXPECT_EQ(g.Import.Titel, "Einsen zaehlen");
    ASSERT_EQ(g.Import.Positionen.size(), 2u);
    EXPECT_EQ(g.Import.Positionen[0].Zustand, 0);
    EXPECT_EQ(g.Import.Positionen[1].Zustand, 1);
    EXPECT_DOUBLE_EQ(g.Import.Positionen[1].X, 260.5);
    EXPECT_DOUBLE_EQ(g.Import.Positionen[1].Y, 120);
}

// JFLAP's places of the states are read, and written back by the JFLAP writer.
TEST(Jflap, LageDerZustaendeHinUndZurueck) {
    const TGeleseneMaschine g = MaschineAusDatei(Pfad("gerade-einsen.jff"));
    ASSERT_EQ(g.Import.Positionen.size(), 4u);
    EXPECT_EQ(g.Import.Positionen[0].Zustand, 0); // "gerade", the start state
    EXPECT_DOUBLE_EQ(g.Import.Positionen[0].X, 60);
    EXPECT_DOUBLE_EQ(g.Import.Positionen[0].Y, 60);
    const TExport ex = Exportieren(*g.Maschine, TFormat::Jflap, &g.Import);
    EXPECT_NE(ex.Text.find("<x>300.00</x>"), std::string::npos) << ex.Text;
    const TGeleseneMaschine z = MaschineLesen("x.jff", ex.Text);
    ASSERT_EQ(z.Import.Positionen.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& p = g.Import.Positionen[i];
        const auto q = std::find_if(z.Import.Positionen.begin(), z.Import.Positionen.end(),
                                    [&](const auto& k) { return k.Zustand == p.Zustand; });
        ASSERT_NE(q, z.Import.Positionen.end());
        EXPECT_DOUBLE_EQ(q->X, p.X);
        EXPECT_DOUBLE_EQ(q->Y, p.Y);
    }
}

TEST(Annahme, GrundNenntDasUrteilDesWerkzeugs) {
    TImport import;
    import.Namen = {"q0", "q1", "", "Z3"};
    import.Annehmend = {1, 3};
    import.Ablehnend = {2};
    TLaufende ende;
    ende.Art = ::TEnde::KeinBefehl;
    const struct {
        ::TEnde art;
        std::int32_t zustand;
        const char* text;
    } faelle[] = {
        {::TEnde::KeinBefehl, 1, "Kein Befehl fuer Z1 und _: Z1 (q1) nimmt an"},
        {::TEnde::KeinBefehl, 2, "Kein Befehl fuer Z2 und _: Z2 lehnt ab"},
        {::TEnde::StoppBefehl, 3, "Stopp-Befehl, Endzustand Z3: Z3 nimmt an"},
        {::TEnde::KeinBefehl, 0, "Kein Befehl fuer Z0 und _"},
        {::TEnde::Unterbrochen, 1, "Durch Stopp unterbrochen"},
    };
    for (const auto& f : faelle) {
        ende.Art = f.art;
        ende.Zustand = f.zustand;
        EXPECT_EQ(GrundMitAnnahme(ende, &import), f.text);
    }
    ende.Art = ::TEnde::KeinBefehl;
    ende.Zustand = 1;
    EXPECT_EQ(GrundMitAnnahme(ende, nullptr), "Kein Befehl fuer Z1 und _");
}

TEST(Erkennen, FormatAusNameUndAusInhalt) {
    const struct {
        const char* name;
        TFormat format;
    } namen[] = {{"a.JFF", TFormat::Jflap}, {"ordner.x/a.yml", TFormat::Yaml},
                 {"a.yaml", TFormat::Yaml}, {"a.bb", TFormat::Biber},
                 {"a.tm", TFormat::Tm},     {"a.txt", TFormat::Text}};
    for (const auto& n : namen) {
        TFormat format = TFormat::Tm;
        EXPECT_TRUE(FormatAusName(n.name, format)) << n.name;
        EXPECT_EQ(format, n.format) << n.name;
    }
    TFormat format;
    EXPECT_FALSE(FormatAusName("abgabe.dat", format));
    EXPECT_FALSE(FormatAusName("ordner.tm/abgabe", format));

    const struct {
        std::string inhalt;
        TFormat format;
    } inhalte[] = {
        {Inhalt("gerade-einsen.jff"), TFormat::Jflap},
        {"\xEF\xBB\xBF  <structure/>", TFormat::Jflap},
        {Inhalt("binaer-plus-eins.yaml"), TFormat::Yaml},
        {"1RB1LB_1LA1RZ", TFormat::Biber},
        {"  1RB---_1LA1RZ\n", TFormat::Biber},
        {"0\r\n0\r\n10\r\n\r\n \r\n\r\n0\r\n", TFormat::Tm},
        {Inhalt("endet-auf-b.txt"), TFormat::Text},
        {"1RB1LB_1LA1R", TFormat::Text},
    };
    for (const auto& i : inhalte)
        EXPECT_EQ(FormatAusInhalt(i.inhalt), i.format) << i.inhalt;
}

TEST(Erkennen, DieEingeleseneMaschineFolgtDemErkanntenFormat) {
    const TGeleseneMaschine g = MaschineLesen("abgabe.dat", Inhalt("binaer-plus-eins.yaml"));
    EXPECT_EQ(g.Import.Format, TFormat::Yaml);
    EXPECT_EQ(g.Import.Namen.size(), 3u);
    const TGeleseneMaschine b = MaschineLesen("biber.txt", "1RB1LB_1LA1RZ\n");
    EXPECT_EQ(b.Import.Format, TFormat::Biber);
    EXPECT_EQ(b.Import.Zuordnung(), "Z0 = A, Z1 = B, Z2 = Z");
}

} // namespace
