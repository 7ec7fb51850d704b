// Writing the formats, reading back what was written, and refusing malformed files and
// machines a format cannot hold.

#include "FormatHilfe.h"

#include "model/eingabe/ULesung.h"

using namespace formate;

namespace {

// Substring search, so a short key such as "Haltepunkt" finds a longer message. An empty list
// gives false, while an empty key would match the first entry. The tests use it both on what the
// writer reports as left out and on what a row expects to be left out.
bool Enthaelt(const std::vector<std::string>& liste, const std::string& teil) {
    for (const std::string& s : liste)
        if (s.find(teil) != std::string::npos)
            return true;
    return false;
}

// One round: a source file, the format to write, and what must come of it. The rows below fill the
// fields by position, so a new field or another order changes the meaning of the rows. With a
// refusal text the test returns before it looks at ausgelassen or namen, and their values have no
// effect.
struct TRunde {
    // Goes through Pfad to find the sample, and is also part of the test's name.
    std::string datei;
    TFormat ziel;
    /// Empty: written; else a part of the refusal's message.
    std::string abgelehnt;
    /// Parts of what is left out.
    std::vector<std::string> ausgelassen;
    /// The names survive the round.
    bool namen;
};

class Runde : public ::testing::TestWithParam<TRunde> {};

// Written and read back, the machine is the same (up to its state numbers, and with the
// names where the format holds them), or the writer refuses with the place.
TEST_P(Runde, GeschriebenUndGelesenDieselbeMaschine) {
    const TRunde& r = GetParam();
    const TGeleseneMaschine g = MaschineAusDatei(Pfad(r.datei));
    if (!r.abgelehnt.empty()) {
        try {
            Exportieren(*g.Maschine, r.ziel, &g.Import);
            ADD_FAILURE() << "geschrieben";
        } catch (const EFormat& e) {
            EXPECT_NE(std::string(e.what()).find(r.abgelehnt), std::string::npos) << e.what();
        }
        return;
    }
    const TExport ex = Exportieren(*g.Maschine, r.ziel, &g.Import);
    EXPECT_EQ(ex.Ausgelassen.size(), r.ausgelassen.size()) << ex.Text;
    for (const std::string& teil : r.ausgelassen)
        EXPECT_TRUE(Enthaelt(ex.Ausgelassen, teil)) << teil;
    const TGeleseneMaschine zurueck = MaschineLesen("x." + FormatEndung(r.ziel), ex.Text);
    const bool haltepunkte = !Enthaelt(r.ausgelassen, "Haltepunkt");
    if (Enthaelt(r.ausgelassen, "Stehenbleiben")) {
        // The stay into a halting state became a move right: the same steps, one cell on.
        TGeleseneMaschine a = MaschineAusDatei(Pfad(r.datei));
        TGeleseneMaschine b = MaschineLesen("x." + FormatEndung(r.ziel), ex.Text);
        const TEnde ea = Laufen(*a.Maschine, "");
        const TEnde eb = Laufen(*b.Maschine, "");
        EXPECT_EQ(eb.schritte, ea.schritte);
        EXPECT_EQ(eb.position, ea.position + 1);
        return;
    }
    EXPECT_EQ(Gestalt(*zurueck.Maschine, nullptr, haltepunkte),
              Gestalt(*g.Maschine, nullptr, haltepunkte))
        << ex.Text;
    if (r.namen) {
        EXPECT_EQ(Gestalt(*zurueck.Maschine, &zurueck.Import.Namen, haltepunkte),
                  Gestalt(*g.Maschine, &g.Import.Namen, haltepunkte));
        auto namenVon = [](const TGeleseneMaschine& m, const std::vector<std::int32_t>& z) {
            std::set<std::string> n;
            for (std::int32_t k : z)
                n.insert(m.Import.Namen.at(static_cast<std::size_t>(k)));
            return n;
        };
        EXPECT_EQ(namenVon(zurueck, zurueck.Import.Annehmend), namenVon(g, g.Import.Annehmend));
        if (!Enthaelt(r.ausgelassen, "ablehnen")) {
            EXPECT_EQ(namenVon(zurueck, zurueck.Import.Ablehnend), namenVon(g, g.Import.Ablehnend));
        }
    }
    if (r.ziel == TFormat::Yaml || r.ziel == TFormat::Tm || r.ziel == TFormat::Text) {
        // These formats hold the tape as well.
        TGeleseneMaschine a = MaschineAusDatei(Pfad(r.datei));
        TGeleseneMaschine b = MaschineLesen("x." + FormatEndung(r.ziel), ex.Text);
        EXPECT_EQ(Laufen(*b.Maschine, ""), Laufen(*a.Maschine, ""));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formate, Runde,
    ::testing::Values(
        TRunde{"gerade-einsen.jff", TFormat::Jflap, "", {}, true},
        TRunde{"gerade-einsen.jff", TFormat::Yaml, "", {"Stehenbleiben", "annehmen"}, false},
        TRunde{"gerade-einsen.jff", TFormat::Text, "", {"annehmen"}, false},
        TRunde{"gerade-einsen.jff", TFormat::Biber, "nicht '0'", {}, false},
        TRunde{"gerade-einsen.jff", TFormat::Tm, "", {}, false},
        TRunde{"leerzeichen-bausteine.jff", TFormat::Jflap, "", {}, true},
        TRunde{"leerzeichen-bausteine.jff", TFormat::Text, "", {"annehmen"}, false},
        TRunde{"binaer-plus-eins.yaml", TFormat::Jflap, "", {"das Band"}, true},
        TRunde{"binaer-plus-eins.yaml", TFormat::Yaml, "", {}, true},
        TRunde{"binaer-plus-eins.yaml", TFormat::Text, "", {}, false},
        TRunde{"binaer-plus-eins.yaml", TFormat::Biber, "nicht '0'", {}, false},
        TRunde{"binaer-plus-eins.yaml", TFormat::Tm, "", {}, false},
        TRunde{"endet-auf-b.txt", TFormat::Jflap, "", {"Haltepunkt", "ablehnen"}, true},
        TRunde{"endet-auf-b.txt",
               TFormat::Yaml,
               "",
               {"Haltepunkt", "Stehenbleiben", "annehmen"},
               false},
        TRunde{"endet-auf-b.txt", TFormat::Text, "", {}, true},
        TRunde{"endet-auf-b.txt", TFormat::Biber, "nicht 'a'", {}, false},
        TRunde{"halt-ohne-befehl.bb", TFormat::Jflap, "", {}, true},
        TRunde{"halt-ohne-befehl.bb", TFormat::Yaml, "", {}, true},
        TRunde{"halt-ohne-befehl.bb", TFormat::Text, "", {}, false},
        TRunde{"halt-ohne-befehl.bb", TFormat::Biber, "", {}, true},
        TRunde{"fleissiger-biber-5.bb", TFormat::Biber, "", {}, true}),
    [](const auto& info) {
        std::string n = info.param.datei + "_" + FormatEndung(info.param.ziel);
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(Schreiben, BiberTextBleibtZeichenFuerZeichen) {
    for (const char* datei : {"fleissiger-biber-5.bb", "halt-ohne-befehl.bb"}) {
        const TGeleseneMaschine g = MaschineAusDatei(Pfad(datei));
        std::string erwartet = Inhalt(datei);
        erwartet.erase(0, erwartet.find_first_not_of(' '));
        erwartet.erase(erwartet.find_last_not_of(" \n") + 1);
        EXPECT_EQ(Exportieren(*g.Maschine, TFormat::Biber, &g.Import).Text, erwartet + "\n");
    }
    // "---" alone: one column, written back as it stands.
    const TGeleseneMaschine strich = MaschineLesen("x.bb", "---");
    EXPECT_EQ(Exportieren(*strich.Maschine, TFormat::Biber, &strich.Import).Text, "---\n");
    // A row whose letter appeared before the rows above it (C before B) keeps its place.
    const TGeleseneMaschine g = MaschineLesen("x.bb", "1RC1RB_1RD0LE_1LA1LD_1RZ0LA");
    EXPECT_EQ(g.Import.Zuordnung(), "Z0 = A, Z1 = C, Z2 = B, Z3 = D, Z4 = E, Z5 = Z");
    EXPECT_EQ(Zeilen(*g.Maschine)[2], "Z2 _ : 1 R Z3");
    EXPECT_EQ(Exportieren(*g.Maschine, TFormat::Biber, &g.Import).Text,
              "1RC1RB_1RD0LE_1LA1LD_1RZ0LA\n");
}

// A machine of this program: an S instruction halts in a state of its own in the formats
// that can stay, Latin-1 symbols travel as UTF-8, breakpoints and the tape are named when
// they are left out.
TEST(Schreiben, EigeneMaschineMitSUndUmlauten) {
    TMaschine m;
    for (const char* z : {"Z0 \xE4 : \xF6 R Z0", "Z0 a : b R Z0 *", "Z0 _ : \xDF S Z1"})
        m.Tafel->Einfuegen(BefehlAusText(z, m.Band->Bewegungen()));
    m.Band->Setzen("", 'a', "\xE4");
    for (TFormat f : {TFormat::Jflap, TFormat::Text}) {
        const TExport ex = Exportieren(m, f);
        // Z1 has no instructions: the S halts in Z1 itself.
        EXPECT_FALSE(Enthaelt(ex.Ausgelassen, "Halten mit S")) << FormatName(f);
        EXPECT_EQ(Enthaelt(ex.Ausgelassen, "das Band"), f == TFormat::Jflap) << FormatName(f);
        EXPECT_EQ(Enthaelt(ex.Ausgelassen, "Haltepunkt"), f == TFormat::Jflap);
        EXPECT_NE(ex.Text.find("\xC3\xA4"), std::string::npos) << ex.Text;
        TGeleseneMaschine z = MaschineLesen("x." + FormatEndung(f), ex.Text);
        TMaschine original;
        original.Tafel->Einfuegen(BefehlAusText("Z0 \xE4 : \xF6 R Z0", m.Band->Bewegungen()));
        original.Tafel->Einfuegen(BefehlAusText("Z0 a : b R Z0", m.Band->Bewegungen()));
        original.Tafel->Einfuegen(BefehlAusText("Z0 _ : \xDF S Z1", m.Band->Bewegungen()));
        const TEnde a = Laufen(original, "a\xE4");
        const TEnde b = Laufen(*z.Maschine, "a\xE4");
        // The same tape, head and steps; the halt in the copy of Z1.
        EXPECT_EQ(b.band, a.band);
        EXPECT_EQ(b.schritte, a.schritte);
        EXPECT_EQ(b.position, a.position);
        EXPECT_EQ(z.Import.Namen.at(static_cast<std::size_t>(b.zustand)), "Z1");
        EXPECT_EQ(b.zustand, 1);
    }
    // turingmachine.io cannot stay: the S into Z1 moves right, and the writer says so.
    EXPECT_TRUE(Enthaelt(Exportieren(m, TFormat::Yaml).Ausgelassen, "Stehenbleiben"));
    // Into a state with instructions, it moves right into a halting state of its own.
    m.Tafel->Einfuegen(BefehlAusText("Z1 a : a R Z1", m.Band->Bewegungen()));
    const TExport yaml = Exportieren(m, TFormat::Yaml);
    EXPECT_TRUE(Enthaelt(yaml.Ausgelassen, "Halten mit S in einen Zustand mit Befehlen"));
    EXPECT_NE(yaml.Text.find("R: \"Z1 (Halt)\""), std::string::npos) << yaml.Text;
    m.Tafel->Einfuegen(BefehlAusText("Z1 b : b N Z1", m.Band->Bewegungen()));
    EXPECT_THROW(Exportieren(m, TFormat::Yaml), EFormat);
}

// turingmachine.io's file keeps its own blank: written back, "blank" is the same symbol, on
// the tape too.
TEST(Schreiben, YamlBehaeltDasLeerzeichenDerDatei) {
    const TGeleseneMaschine g = MaschineLesen(
        "x.yaml",
        "input: '1001'\nblank: '0'\nstart state: a\ntable:\n  a:\n    1: {write: 0, R}\n");
    ASSERT_EQ(Zeilen(*g.Maschine), (std::vector<std::string>{"Z0 1 : _ R Z0"}));
    const TExport ex = Exportieren(*g.Maschine, TFormat::Yaml, &g.Import);
    EXPECT_NE(ex.Text.find("blank: \"0\"\n"), std::string::npos) << ex.Text;
    EXPECT_NE(ex.Text.find("input: \"1001\"\n"), std::string::npos) << ex.Text;
    EXPECT_NE(ex.Text.find("\"1\": {write: \"0\", R: \"a\"}"), std::string::npos) << ex.Text;
    // A machine that also uses the character '0' itself writes the blank as " ".
    TMaschine m;
    m.Tafel->Einfuegen(BefehlAusText("Z0 0 : 1 R Z0", m.Band->Bewegungen()));
    EXPECT_NE(Exportieren(m, TFormat::Yaml, &g.Import).Text.find("blank: \" \"\n"),
              std::string::npos);
}

// A key of more than 1,024 characters is no YAML key: a state named that long (a file may name
// it as a next state) is refused with the reason, not written as a file that cannot be read.
TEST(Schreiben, YamlLehntZuLangeZustandsnamenAb) {
    // 400 bells ("\\a" in the file, 800 characters) are written as "\\x07", 1,600 characters.
    std::string lang = "\"r";
    for (int i = 0; i < 400; ++i)
        lang += "\\a";
    lang += "\"";
    const TGeleseneMaschine g = MaschineLesen(
        "x.yaml", "blank: ' '\nstart state: a\ntable:\n  a:\n    1: {write: 0, R: " + lang +
                      "}\n  " + lang + ":\n");
    try {
        const TExport ex = Exportieren(*g.Maschine, TFormat::Yaml, &g.Import);
        FAIL() << ex.Text.substr(0, 200);
    } catch (const EFormat& e) {
        EXPECT_NE(std::string(e.what()).find("zu langen Namen"), std::string::npos) << e.what();
    }
    // A name of a few hundred characters is written and reads back.
    const std::string kurz = "r" + std::string(300, '\xFF');
    const TGeleseneMaschine h = MaschineLesen(
        "x.yaml", "blank: ' '\nstart state: a\ntable:\n  a:\n    1: {write: 0, R: " + kurz +
                      "}\n  " + kurz + ":\n");
    const TExport ex = Exportieren(*h.Maschine, TFormat::Yaml, &h.Import);
    EXPECT_EQ(Zeilen(*MaschineLesen("x.yaml", ex.Text).Maschine), Zeilen(*h.Maschine));
}

// An S into a state with instructions halts in a state of its own, whose name no reader
// takes for anything else: not "halt-accept" for a state "accept", not another state's name.
TEST(Schreiben, HaltezustandFuerSMitEigenemNamen) {
    TMaschine m;
    for (const char* z : {"Z0 a : a S Z1", "Z0 b : b S Z2", "Z1 a : a R Z1", "Z2 a : a R Z2"})
        m.Tafel->Einfuegen(BefehlAusText(z, m.Band->Bewegungen()));
    TImport import;
    import.Format = TFormat::Text;
    import.Namen = {"0", "accept", "halt-accept_2"};
    const TExport text = Exportieren(m, TFormat::Text, &import);
    EXPECT_TRUE(Enthaelt(text.Ausgelassen, "Halten mit S")) << text.Text;
    const TGeleseneMaschine zurueck = MaschineLesen("x.txt", text.Text);
    EXPECT_TRUE(zurueck.Import.Annehmend.empty()) << text.Text;
    std::set<std::string> namen(zurueck.Import.Namen.begin(), zurueck.Import.Namen.end());
    EXPECT_EQ(namen.size(), zurueck.Import.Namen.size()) << text.Text;
    EXPECT_EQ(namen.count("halt-accept"), 0u) << text.Text;
    for (const char* eingabe : {"a", "b"}) {
        TMaschine original;
        for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
            original.Tafel->Anhaengen(std::make_unique<TBefehl>(*m.Tafel->Befehl(i)));
        TGeleseneMaschine kopie = MaschineLesen("x.txt", text.Text);
        const TEnde a = Laufen(original, eingabe);
        const TEnde b = Laufen(*kopie.Maschine, eingabe);
        EXPECT_EQ(b.schritte, a.schritte);
        EXPECT_EQ(b.band, a.band);
    }
    // JFLAP: a state of its own, "... (Halt)", for the S into a state with instructions.
    const TExport jff = Exportieren(m, TFormat::Jflap);
    EXPECT_NE(jff.Text.find("Z1 (Halt)"), std::string::npos) << jff.Text;
    EXPECT_TRUE(Enthaelt(jff.Ausgelassen, "Halten mit S"));
}

// After a run, the machine is written as it starts: the start state and the start tape given,
// 0 steps; a machine file saved after a run is taken to start in Z0 and says so.
TEST(Schreiben, VomAnfangAus) {
    TGeleseneMaschine g = MaschineAusDatei(Pfad("binaer-plus-eins.yaml"));
    const TBand anfang = *g.Maschine->Band;
    g.Maschine->Lauf();
    ASSERT_EQ(g.Maschine->Zustand, 2);
    for (TFormat f : {TFormat::Tm, TFormat::Yaml, TFormat::Jflap, TFormat::Text}) {
        const TExport ex = Exportieren(*g.Maschine, f, &g.Import, 0, anfang);
        TGeleseneMaschine z = MaschineLesen("x." + FormatEndung(f), ex.Text);
        EXPECT_EQ(z.Maschine->Zustand, 0) << FormatName(f);
        EXPECT_EQ(z.Maschine->Schritte, 0) << FormatName(f);
        if (f != TFormat::Jflap) {
            EXPECT_EQ(Laufen(*z.Maschine, "").band, "[1]100") << FormatName(f);
        }
    }
    EXPECT_EQ(StartUnbekannt(*g.Maschine), "Die Maschine wurde nach 8 Schritten gespeichert und "
                                           "kennt ihren Anfang nicht: geschrieben ist sie mit "
                                           "dem Startzustand Z0 und dem Band, wie es gespeichert "
                                           "ist");
    g.Maschine->Schritte = 0;
    EXPECT_EQ(StartUnbekannt(*g.Maschine), "");
}

TEST(Schreiben, ZeichenDieEinFormatNichtHaltenKann) {
    const struct {
        const char* befehl;
        TFormat format;
        const char* meldung;
    } faelle[] = {
        {"Z0 _ : \x07 R Z0", TFormat::Jflap, "Befehl 1 (Z0 _ : \x07 R Z0"},
        {"Z0 ~ : a R Z0", TFormat::Jflap, "'~'"},
        {"Z0 ! : a R Z0", TFormat::Jflap, "JFLAP liest \"!\" als jedes Zeichen ausser"},
        {"Z0 a : _ R Z0", TFormat::Text, "das Textformat kann"}, // a blank is fine ...
        {"Z0 * : a R Z0", TFormat::Text, "'*'"},
        {"Z0 ; : a R Z0", TFormat::Text, "';'"},
        {"Z0 0 : 1 R Z0", TFormat::Biber, "'0'"},
        {"Z0 1 : 1 N Z0", TFormat::Biber, "nicht N"},
        {"Z0 1 : 1 N Z0", TFormat::Yaml, "nicht N (Stehenbleiben)"},
    };
    for (const auto& f : faelle) {
        TMaschine m;
        auto b = BefehlAusText(f.befehl, m.Band->Bewegungen());
        ASSERT_NE(b, nullptr) << f.befehl;
        m.Tafel->Einfuegen(std::move(b));
        if (std::string(f.befehl) == "Z0 a : _ R Z0") {
            // ... but "_" itself is the format's blank.
            EXPECT_NO_THROW(Exportieren(m, f.format));
            m.Tafel->Einfuegen(BefehlAusText("Z1 a : \x5F R Z0", m.Band->Bewegungen()));
            TBefehl unterstrich;
            unterstrich.Setzen(2, '_', 'a', 'R', 0, false);
            m.Tafel->Einfuegen(std::make_unique<TBefehl>(unterstrich));
        }
        try {
            Exportieren(m, f.format);
            ADD_FAILURE() << f.befehl << " geschrieben als " << FormatName(f.format);
        } catch (const EFormat& e) {
            EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos) << e.what();
        }
    }
}

// Each malformed file is refused with its place and reason.
TEST(Lesen, FehlerhafteDateienMitOrtUndGrund) {
    const std::string jff = "<structure><type>turing</type><automaton>"
                            "<state id=\"0\" name=\"q0\"><initial/></state>"
                            "<state id=\"1\" name=\"q1\"/>";
    auto uebergang = [](const std::string& lesen, const std::string& schreiben,
                        const std::string& richtung = "R", const std::string& nach = "1") {
        return "\n<transition><from>0</from><to>" + nach + "</to><read>" + lesen +
               "</read><write>" + schreiben + "</write><move>" + richtung + "</move></transition>";
    };
    const std::string ende = "</automaton></structure>";
    // Merges of merges, each three times the one before: 3^29 entries, refused at once.
    std::string mischen = "blank: ' '\nstart state: a\nsynonyms:\n  m0: &m0 {}\n";
    for (int i = 1; i < 30; ++i)
        mischen += "  m" + std::to_string(i) + ": &m" + std::to_string(i) + " {<<: [*m" +
                   std::to_string(i - 1) + ", *m" + std::to_string(i - 1) + ", *m" +
                   std::to_string(i - 1) + "]}\n";
    mischen += "table:\n  a:\n    <<: *m29\n";
    const std::string yaml = "blank: ' '\nstart state: a\ntable:\n  a:\n";
    const struct {
        const char* name;
        std::string inhalt;
        std::string meldung;
    } faelle[] = {
        {"x.jff", "<structure><type>turing</type", "Zeile 1: kein gueltiges XML"},
        {"x.jff", "<structure><type>fa</type></structure>", "Typ \"fa\", keine Turingmaschine"},
        {"x.jff", "<structure><type>turing</type><tapes>2</tapes></structure>", "2 Baender"},
        {"x.jff",
         jff +
             "\n<transition><from>0</from><to>1</to><read tape=\"2\">a</read>"
             "<write>a</write><move>R</move></transition>" +
             ende,
         "Zeile 2: tape=\"2\""},
        {"x.jff",
         jff + "\n<block id=\"5\" name=\"b\"><automaton><state id=\"0\"/></automaton></block>" +
             ende,
         "Zeile 2: der Baustein \"b\" (<block>) haelt eine eigene Maschine mit 1 Zustand"},
        {"x.jff",
         jff + "\n<block id=\"5\" name=\"b\"><tag>M</tag></block><M><state id=\"0\"/>" +
             "<state id=\"1\"/></M>" + ende,
         "eigene Maschine mit 2 Zustaenden"},
        {"x.jff",
         "<structure><type>turing</type><automaton><state id=\"0\"/></automaton>"
         "</structure>",
         "keinen Startzustand"},
        {"x.jff", jff + uebergang("ab", "a") + ende, "Zeile 2: \"ab\" ist mehr als ein Zeichen"},
        {"x.jff", jff + uebergang("\xE2\x82\xAC", "a") + ende,
         "Zeile 2: \"\xE2\x82\xAC\" ist kein Zeichen aus Latin-1"},
        {"x.jff", jff + uebergang("a", "b") + uebergang("a", "c") + ende,
         "Zeile 3: fuer den Zustand \"q0\" und 'a' gibt es schon einen Befehl (Zeile 2)"},
        {"x.jff", jff + uebergang("a", "b") + uebergang("~", "~") + ende,
         "Zeile 3: fuer den Zustand \"q0\" und 'a' gibt es schon"},
        {"x.jff", jff + uebergang("a", "b", "X") + ende, "die Richtung ist L, R oder S"},
        {"x.jff", jff + uebergang("a", "b", "R", "7") + ende, "<to> nennt keinen Zustand"},
        {"x.yaml", "table: [", "kein gueltiges YAML"},
        {"x.yaml", "start state: a\ntable:\n  a:\n", "fehlt \"blank\""},
        {"x.yaml", "blank: ab\nstart state: a\ntable:\n  a:\n",
         "Zeile 1 (blank): \"ab\" ist mehr als ein Zeichen"},
        {"x.yaml", yaml + "    ab: R\n", "Zeile 5: \"ab\" ist mehr als ein Zeichen"},
        {"x.yaml", yaml + "    a: {L: b}\n", "Zeile 5: der Zustand \"b\" fehlt in \"table\""},
        {"x.yaml", yaml + "    a: X\n", "Zeile 5: \"X\" ist weder L noch R"},
        {"x.yaml", yaml + "    a: {L: a, R: a}\n", "nur eine Richtung"},
        {"x.yaml", yaml + "    [a, b]: R\n    b: L\n", "Zeile 6: fuer den Zustand \"a\" und 'b'"},
        {"x.yaml", "blank: '0'\nstart state: a\ntable:\n  a:\n    ' ': R\n",
         "beide werden zum Leerzeichen"},
        {"x.yaml", "blank: ' '\nstart state: s\ntable:\n  a:\n", "Startzustand \"s\" fehlt"},
        {"x.txt", "0 _ _ r 0\n0 a a r\n", "Zeile 2: eine Zeile hat fuenf Teile"},
        {"x.txt", "0 _ _ x 0\n", "Zeile 1: die Richtung ist l, r oder *"},
        {"x.txt", "\n0 ab _ r 0\n", "Zeile 2: \"ab\" ist mehr als ein Zeichen"},
        {"x.txt", "0 \xE2\x82\xAC _ r 0\n", "kein Zeichen aus Latin-1"},
        {"x.txt", "; $INITIAL_TAPE ab\n; $INITIAL_TAPE a\xE2\x82\xAC\n",
         "Zeile 2 ($INITIAL_TAPE): \"\xE2\x82\xAC\" ist kein Zeichen aus Latin-1"},
        {"x.yaml", "blank: ' '\nstart state: a\nblank: '0'\ntable:\n  a:\n",
         "Zeile 3: \"blank\" steht zweimal (auch Zeile 1)"},
        {"x.yaml", yaml + "    a: {write: b, write: c, R}\n", "Zeile 5: \"write\" steht zweimal"},
        {"x.yaml", yaml + "    a,bc: R\n", "Zeile 5: \"bc\" ist mehr als ein Zeichen"},
        {"x.yaml", "name: leer\nsource code: |\n  start state: a\n  table:\n    a:\n",
         "In \"source code\" fehlt \"blank\""},
        {"x.yaml", "name: x\nsource code: |\n  blank: ' '\n  start state: a\n  table:\n    a: X\n",
         "Zeile 6: zu einem Zustand gehoert eine Zuordnung"},
        {"x.yaml", mischen, "\"<<\" mischt mehr als eine Million Eintraege ein"},
        {"x.yaml", yaml + std::string(50, 'q') + ": 1\n" + std::string(50, 'q') + ": 2\n",
         "Zeile 6: \"" + std::string(32, 'q') + "...\" steht zweimal (auch Zeile 5)"},
        {"x.bb", "1RB1LB\n1LA1RZ", "Zeichen 7: ein Zeilenumbruch steht mitten im"},
        {"x.bb", "1RB1LB 1LA1RZ", "Zeichen 7: ein Leerzeichen steht mitten im"},
        {"x.bb", "1RB1LB_1LA", "verschieden lang"},
        {"x.bb", "1RB1LB_1LA1XZ", "Zeichen 12: die Richtung ist L oder R"},
        {"x.bb", "1RB2LB_1LA1RZ", "die Ziffer 2 gibt es bei 2 Zeichen"},
        {"x.bb", "1Rb1LB_1LA1RZ", "Zeichen 3: der Folgezustand ist ein Buchstabe"},
        {"x.bb", "  \n", "leer"},
    };
    for (const auto& f : faelle) {
        try {
            const TGeleseneMaschine g = MaschineLesen(f.name, f.inhalt);
            ADD_FAILURE() << f.inhalt << "\ngelesen: " << g.Import.Bericht();
        } catch (const EFormat& e) {
            EXPECT_NE(std::string(e.what()).find(f.meldung), std::string::npos)
                << f.inhalt << "\n-> " << e.what();
        }
    }
}

TEST(Lesen, BerichtNenntFormatZuordnungUndAnnahme) {
    const TGeleseneMaschine g = MaschineAusDatei(Pfad("endet-auf-b.txt"));
    const std::string b = g.Import.Bericht();
    EXPECT_NE(b.find("Gelesen als Textformat."), std::string::npos) << b;
    EXPECT_NE(b.find("Z0 = 0, Z1 = pruefen, Z2 = halt-accept, Z3 = halt-reject"), std::string::npos)
        << b;
    EXPECT_NE(b.find("Annehmend (Ja): Z2."), std::string::npos) << b;
    EXPECT_NE(b.find("Ablehnend (Nein): Z3."), std::string::npos) << b;
    EXPECT_NE(b.find("Zeile 10 wird nie ausgefuehrt"), std::string::npos) << b;
    EXPECT_NE(b.find("ausgeschrieben fuer das Leerzeichen und die druckbaren ASCII-Zeichen"),
              std::string::npos)
        << b;
}

} // namespace
