// Building a machine by drawing: the drawing's states and places, the reading of an arrow's
// label, and the changes of the table each made as one change by hand of the session.

#include "model/sitzung/UZeichnen.h"

#include "MaschinenHilfe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void Tafel(TSitzung& s, std::initializer_list<std::string_view> zeilen) {
    s.Aendern({}, [&](TMaschine& m) { hilfe::Tafel(m, zeilen); });
}

std::vector<std::string> Zeilen(const TTafel& t) {
    std::vector<std::string> z;
    for (std::int32_t i = 0; i < t.Count(); ++i) {
        std::string s = AlsText(t.Befehl(i));
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        z.push_back(s);
    }
    return z;
}

TEST(Zeichnung, LabelsReadAsTheTableEditorReadsTheInstructionOfTheirArrow) {
    TMaschine m;
    struct Fall {
        const char* text;
        const char* befehl; // nullptr: refused
        std::size_t stelle; // of the refusal, in the label
    } faelle[] = {
        {"0 : 1 R", "Z12 0 : 1 R Z3", 0},
        {"_:_L", "Z12 _ : _ L Z3", 0},
        {"1 : 0 L *", "Z12 1 : 0 L Z3 *", 0},
        {"a : b S  * ", "Z12 a : b S Z3 *", 0},
        // More in front of the symbol would be read as the state, more behind the command as
        // the next state.
        {"3a : b R", nullptr, 0},
        {"a : b R 5", nullptr, 3},
        // The strict reading's refusals, at their place in the label.
        {"a b R", nullptr, 1}, // where the colon belongs
        {"a : b X", nullptr, 6},
        {"a : b * R", nullptr, 4},
        {"", nullptr, 0},
    };
    for (const Fall& f : faelle) {
        const TUebernahme u = BeschriftungLesen(f.text, 12, 3, m.Band->Bewegungen());
        ASSERT_EQ(u.Angenommen, f.befehl != nullptr) << f.text << ": " << u.Grund;
        if (f.befehl) {
            EXPECT_EQ(u.Befehl, *BefehlAusText(f.befehl, m.Band->Bewegungen())) << f.text;
        } else {
            EXPECT_FALSE(u.Grund.empty()) << f.text;
            EXPECT_EQ(u.Stelle, f.stelle) << f.text << ": " << u.Grund;
        }
    }
    // The same sentence as the table editor's for the same mistake.
    const TUebernahme tafel = BefehlStreng("Z12 a : b X Z3", m.Band->Bewegungen());
    EXPECT_EQ(BeschriftungLesen("a : b X", 12, 3, m.Band->Bewegungen()).Grund, tafel.Grund);
}

TEST(Zeichnung, NewStatesTakeTheNextFreeNumberAndLiveOnlyInTheDrawingUntilUsed) {
    TSitzung s;
    TZeichnung z;
    Tafel(s, {"Z0 a : a R Z2"});
    const std::uint64_t aenderungen = s.Aenderungen();
    EXPECT_EQ(ZustandZeichnen(s, z, {10, 20}), 1);
    EXPECT_EQ(ZustandZeichnen(s, z, {50, 20}), 3);
    EXPECT_EQ(s.Aenderungen(), aenderungen) << "the machine did not change";
    EXPECT_EQ(z.NurGezeichnet(*s.Maschine().Tafel), (std::set<std::int32_t>{1, 3}));
    EXPECT_EQ(z.Ort(3), (TOrt{50, 20}));

    TDiagramm d = TDiagramm::AusMaschine(s.Maschine());
    z.Ergaenzen(d, *s.Maschine().Tafel);
    std::vector<std::int32_t> knoten;
    for (const TDiagrammKnoten& k : d.Knoten)
        knoten.push_back(k.Zustand);
    EXPECT_EQ(knoten, (std::vector<std::int32_t>{0, 1, 2, 3}));

    ASSERT_TRUE(PfeilZeichnen(s, 1, 3, "a : b L").Angenommen);
    EXPECT_TRUE(s.Geaendert());
    EXPECT_GT(s.Aenderungen(), aenderungen);
    EXPECT_TRUE(z.NurGezeichnet(*s.Maschine().Tafel).empty());
    // The machine's state counts as used: the empty machine's Z0 is drawn already.
    TSitzung leer;
    TZeichnung z2;
    EXPECT_EQ(ZustandZeichnen(leer, z2, {}), 1);
}

TEST(Zeichnung, ArrowsRefuseASecondInstructionForASymbolAndEditInPlace) {
    TSitzung s;
    Tafel(s, {"Z0 a : a R Z1", "Z1 b : b L Z0"});
    const TUebernahme doppelt = PfeilZeichnen(s, 0, 2, "a : c R");
    EXPECT_FALSE(doppelt.Angenommen);
    EXPECT_EQ(doppelt.Grund, "Z0 hat schon einen Befehl fuer dieses Zeichen: Z0 a : a R Z1");
    EXPECT_FALSE(PfeilZeichnen(s, 0, 1, "a : b X").Angenommen);
    EXPECT_EQ(Zeilen(*s.Maschine().Tafel),
              (std::vector<std::string>{"Z0 a : a R Z1", "Z1 b : b L Z0"}));

    // Editing a label: the same read symbol, or another one (the old instruction goes).
    ASSERT_TRUE(PfeilZeichnen(s, 0, 1, "a : x R *", std::pair{0, 'a'}).Angenommen);
    ASSERT_TRUE(PfeilZeichnen(s, 1, 0, "c : c L", std::pair{1, 'b'}).Angenommen);
    EXPECT_EQ(Zeilen(*s.Maschine().Tafel),
              (std::vector<std::string>{"Z0 a : x R Z1 *", "Z1 c : c L Z0"}));
    // A symbol the other instruction of the state already reads is still refused.
    Tafel(s, {"Z1 d : d R Z1"});
    EXPECT_FALSE(PfeilZeichnen(s, 1, 0, "d : d L", std::pair{1, 'c'}).Angenommen);
}

TEST(Zeichnung, RenumberingCarriesInstructionsArrowsPlaceAndStateAndRefusesANumberInUse) {
    TSitzung s;
    TZeichnung z;
    Tafel(s, {"Z0 a : a R Z1", "Z1 b : b L Z1", "Z1 _ : _ S Z0"});
    z.Setzen(1, {5, 6});
    ZustandZeichnen(s, z, {0, 0}); // Z2, only drawn
    s.Aendern({}, [](TMaschine& m) { m.Zustand = 1; });
    s.Gespeichert("x.tm");

    EXPECT_EQ(ZustandUmnummerieren(s, z, 1, 0), "Z0 gibt es schon");
    EXPECT_EQ(ZustandUmnummerieren(s, z, 1, 2), "Z2 gibt es schon");
    EXPECT_FALSE(ZustandUmnummerieren(s, z, 1, kZustandMax + 1).empty());
    EXPECT_FALSE(s.Geaendert());

    EXPECT_EQ(ZustandUmnummerieren(s, z, 1, 7), "");
    EXPECT_TRUE(s.Geaendert());
    EXPECT_EQ(s.Maschine().Zustand, 7);
    EXPECT_EQ(z.Ort(7), (TOrt{5, 6}));
    EXPECT_FALSE(z.Ort(1));
    EXPECT_EQ(Zeilen(*s.Maschine().Tafel),
              (std::vector<std::string>{"Z0 a : a R Z7", "Z7 _ : _ S Z0", "Z7 b : b L Z7"}));
    // A state only in the drawing is renumbered in the drawing.
    EXPECT_EQ(ZustandUmnummerieren(s, z, 2, 4), "");
    EXPECT_EQ(z.NurGezeichnet(*s.Maschine().Tafel), (std::set<std::int32_t>{4}));
}

TEST(Zeichnung, DeletingAStateTakesItsInstructionsAndTheArrowsIntoIt) {
    TSitzung s;
    TZeichnung z;
    Tafel(s, {"Z0 a : a R Z1", "Z1 b : b L Z2", "Z2 c : c R Z0", "Z2 d : d R Z2"});
    z.Setzen(1, {1, 1});
    EXPECT_EQ(BefehleMitZustand(*s.Maschine().Tafel, 1), 2);
    ZustandLoeschen(s, z, 1);
    EXPECT_EQ(Zeilen(*s.Maschine().Tafel),
              (std::vector<std::string>{"Z2 c : c R Z0", "Z2 d : d R Z2"}));
    EXPECT_FALSE(z.Ort(1));

    EXPECT_TRUE(HaltepunktUmschalten(s, 2, 'd'));
    EXPECT_TRUE(s.Maschine().Tafel->Suchen(2, 'd')->Haltepunkt);
    EXPECT_TRUE(BefehlLoeschen(s, 2, 'c'));
    EXPECT_FALSE(BefehlLoeschen(s, 2, 'c'));
    EXPECT_EQ(Zeilen(*s.Maschine().Tafel), (std::vector<std::string>{"Z2 d : d R Z2 *"}));
    HierStarten(s, 2);
    EXPECT_EQ(s.Maschine().Zustand, 2);
    EXPECT_EQ(s.Start().Zustand, 2) << "a change by hand: the start moves";
}

TEST(Zeichnung, PlacedStatesArePinnedInTheDot) {
    TSitzung s;
    TZeichnung z;
    Tafel(s, {"Z0 a : a R Z1"});
    const TDiagramm d = TDiagramm::AusTafel(*s.Maschine().Tafel);
    EXPECT_EQ(AlsDotMitOrten(d, z, false), AlsDot(d, false)) << "nothing placed: as before";
    z.Setzen(1, {100, 40.5});
    const std::string dot = AlsDotMitOrten(d, z, false);
    EXPECT_NE(dot.find("\"Z1\" [pos=\"100.00,-40.50!\"]"), std::string::npos) << dot;
    EXPECT_NE(dot.find("layout=neato"), std::string::npos);
    EXPECT_EQ(dot.find("\"Z0\" [pos"), std::string::npos);
    for (const auto& [zahl, text] : std::initializer_list<std::pair<double, const char*>>{
             {-40.5, "-40.50"}, {0.004, "0.00"}, {-0.006, "-0.01"}, {1234.567, "1234.57"}})
        EXPECT_EQ(ZahlText(zahl), text) << zahl;
}

} // namespace
