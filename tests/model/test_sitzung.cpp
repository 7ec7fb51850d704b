// The session: the status fields' reading, the one path of changes by hand with its start,
// mark and saved tape, files, steps back and the full-speed run's restart after a change.

#include "model/datei/UDatei.h"
#include "model/eingabe/UBandLesung.h"
#include "model/sitzung/USitzung.h"

#include "MaschinenHilfe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace {

// Instructions as a change by hand, so that the history knows the table.
void Tafel(TSitzung& s, std::initializer_list<std::string_view> zeilen) {
    // Setting up the table is itself a change by hand, so a fresh session already counts as
    // changed afterwards.
    s.Aendern({}, [&](TMaschine& m) { hilfe::Tafel(m, zeilen); });
}

// A refused text gives nullopt, never a nearest value. A limit of 0 sets no bound, so "$10"
// (hexadecimal, 16) and "-7" pass. Where a state is expected, a Z of either case may stand
// directly before digits: "Z-3" and "Z 3" fail, while the bare "-2147483" is read. The state limit
// counts on both sides of zero: 2147483 is the last magnitude taken here, 2147484 is refused.
TEST(Sitzung, FieldsReadNumbersWithinTheirLimitsAndTheNotationsStates) {
    struct Fall {
        const char* text;
        std::int32_t grenze;
        bool zustand;
        std::optional<std::int32_t> erwartet;
    } faelle[] = {
        {"Z3", kZustandGrenze, true, 3},
        {"  z12", kZustandGrenze, true, 12},
        {"Z3", 0, false, std::nullopt},
        {"Z", kZustandGrenze, true, std::nullopt},
        {"Z-3", kZustandGrenze, true, std::nullopt},
        {"Z 3", kZustandGrenze, true, std::nullopt},
        {"-2147483", kZustandGrenze, true, -2147483},
        {"2147484", kZustandGrenze, true, std::nullopt},
        {"$10", 0, false, 16},
        {" -7", 0, false, -7},
        {"21474837", kWartenGrenze, false, std::nullopt},
        {"abc", 0, false, std::nullopt},
        {"", 0, false, std::nullopt},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(FeldLesen(f.text, f.grenze, f.zustand), f.erwartet) << f.text;
}

TEST(Sitzung, AChangeByHandMovesTheStartSetsTheMarkAndTellsTheObservers) {
    TSitzung s;
    Tafel(s, {"Z0 _ : 1 R Z0"});
    std::vector<TSitzung::TArt> gemeldet;
    // Registered after the table was set up, so that change is not in the list.
    const int schluessel = s.Beobachten([&](TSitzung::TArt a) { gemeldet.push_back(a); });
    EXPECT_TRUE(s.Geaendert());
    s.Gespeichert("eins.tm");
    EXPECT_FALSE(s.Geaendert());
    EXPECT_EQ(s.Datei(), "eins.tm");
    s.Schritt();
    s.Schritt();
    ASSERT_EQ(s.Verlauf().Anzahl(), 2);
    // The start stays where the history begins, at step 0, while the machine has gone on to step
    // 2.
    EXPECT_EQ(s.Start().Schritte, 0);

    // The same state typed again keeps the history; another one starts it afresh.
    EXPECT_TRUE(s.ZustandSetzen("0"));
    EXPECT_EQ(s.Verlauf().Anzahl(), 2);
    EXPECT_FALSE(s.Geaendert());
    // A Z without digits after it is refused, and the machine keeps its state.
    EXPECT_FALSE(s.ZustandSetzen("Zwei"));
    EXPECT_EQ(s.Maschine().Zustand, 0);
    EXPECT_TRUE(s.ZustandSetzen("Z7"));
    EXPECT_EQ(s.Maschine().Zustand, 7);
    EXPECT_TRUE(s.Geaendert());
    EXPECT_EQ(s.Verlauf().Anzahl(), 0);
    EXPECT_EQ(s.Start().Zustand, 7);
    // The new start is the machine as it stands, not a reset one: two moves to the right give step
    // count 2 and position 2, and only the state is new.
    EXPECT_EQ(s.Start().Schritte, 2);
    EXPECT_EQ(s.Start().Band.Position(), 2);
    // The first VonHand comes from Gespeichert, the last from Z7. Neither the state typed again
    // nor the refused text is reported.
    EXPECT_EQ(gemeldet, (std::vector{TSitzung::TArt::VonHand, TSitzung::TArt::Schritt,
                                     TSitzung::TArt::Schritt, TSitzung::TArt::VonHand}));

    // The delay marks the machine but keeps the history.
    s.Abmelden(schluessel);
    // The table has no instruction for Z7, so the state must go back to 0 before a step can be
    // made and recorded.
    ASSERT_TRUE(s.ZustandSetzen("0"));
    s.Schritt();
    EXPECT_TRUE(s.WartenSetzen("3"));
    EXPECT_EQ(s.Maschine().Warten, 3);
    EXPECT_EQ(s.Verlauf().Anzahl(), 1);
    EXPECT_EQ(gemeldet.size(), 4u);
    EXPECT_FALSE(s.WartenSetzen("99999999"));
    EXPECT_EQ(s.Maschine().Warten, 3);
}

TEST(Sitzung, StepsBackReachTheStartAndNoFurther) {
    TSitzung s;
    // The head goes 0, 1, 0, 1: the third step overwrites with c the a that the first one wrote,
    // so going back has to restore the same cell twice.
    Tafel(s, {"Z0 _ : a R Z1", "Z1 _ : b L Z0", "Z0 a : c R Z1"});
    const hilfe::TStand anfang = hilfe::TStand::Von(s.Maschine());
    for (int i = 0; i < 3; ++i)
        s.Schritt();
    const hilfe::TStand nachDrei = hilfe::TStand::Von(s.Maschine());
    EXPECT_EQ(s.Zurueck(2), TZurueck::Zurueck);
    EXPECT_EQ(s.Maschine().Schritte, 1);
    EXPECT_EQ(s.Zurueck(), TZurueck::Zurueck);
    EXPECT_EQ(hilfe::TStand::Von(s.Maschine()).links, anfang.links);
    EXPECT_EQ(hilfe::TStand::Von(s.Maschine()).rechts, anfang.rechts);
    EXPECT_EQ(s.Maschine().Schritte, 0);
    EXPECT_EQ(s.Zurueck(), TZurueck::Keiner);
    EXPECT_FALSE(s.KannZurueck());
    // Step 3 against step 0 shows that the steps really ran, so that arriving at the start means
    // something.
    EXPECT_NE(nachDrei.schritte, anfang.schritte);
}

TEST(Sitzung, TheSavedTapeComesBackAndLadenClearsTheMark) {
    TSitzung s;
    // The ^ puts the head on the sign after it. Taking the tape over also saves it, which
    // BandZurueck relies on below.
    const TBandLesung l = s.BandUebernehmen("ab^c");
    EXPECT_EQ(l.Zeichen, 'c');
    EXPECT_TRUE(s.BandGesichert());
    EXPECT_TRUE(s.Geaendert());
    ASSERT_TRUE(s.PositionSetzen("5"));
    EXPECT_EQ(s.Maschine().Band->Position(), 5);
    EXPECT_FALSE(s.PositionSetzen("x"));
    ASSERT_TRUE(s.BandZurueck());
    EXPECT_EQ(s.Maschine().Band->Position(), 0);
    EXPECT_EQ(s.Maschine().Band->Zeichen(), 'c');
    // Bringing the tape back moves the start as well, like other changes of the tape by hand.
    EXPECT_EQ(s.Start().Band.Zeichen(), 'c');

    // The text carries the saved tape too: Neu drops it, and Laden brings it back.
    const std::string text = s.SpeichernText();
    s.Neu();
    EXPECT_FALSE(s.Geaendert());
    EXPECT_FALSE(s.BandGesichert());
    EXPECT_EQ(s.Maschine().Band->Zeichen(), ' ');
    s.Laden("band.tm", text);
    EXPECT_EQ(s.Datei(), "band.tm");
    EXPECT_EQ(s.Maschine().Band->Zeichen(), 'c');
    EXPECT_TRUE(s.BandGesichert());

    // A test case put on the tape is kept with its start state, beyond a typed state's limit.
    s.Maschine().Gestoppt = true;
    s.FallAufsBand("x^y", kZustandGrenze + 1);
    EXPECT_EQ(s.Maschine().Zustand, kZustandGrenze + 1);
    EXPECT_FALSE(s.Maschine().Gestoppt);
    EXPECT_EQ(s.Maschine().Schritte, 0);
    // Typing another state first shows that BandZurueck restores the start state saved with the
    // case, not just its signs.
    ASSERT_TRUE(s.ZustandSetzen("1"));
    ASSERT_TRUE(s.BandZurueck());
    EXPECT_EQ(s.Maschine().Zustand, kZustandGrenze + 1);
    EXPECT_EQ(s.Maschine().Band->Zeichen(), 'y');

    // A file that fails half-way leaves the machine as it was.
    EXPECT_TRUE(s.WartenSetzen("4"));
    EXPECT_THROW(s.Laden("kaputt.tm", "7\r\nx\r\n"), std::exception);
    EXPECT_EQ(s.Maschine().Band->Zeichen(), 'y');
    EXPECT_EQ(s.Maschine().Warten, 4);
    EXPECT_EQ(s.Datei(), "band.tm");
}

TEST(Sitzung, TheTableTakesOverOnlyWhatWasReadWithoutDoubt) {
    TSitzung s;
    const TBefehlUebernahme erste = s.BefehlUebernehmen("Z0 _ : 1 R Z1");
    ASSERT_TRUE(erste.Eingefuegt);
    EXPECT_EQ(erste.Index, 0);
    EXPECT_TRUE(erste.Ersetzt.empty());
    // Same key, state 0 on a blank, so the entry is replaced: Ersetzt is filled and the count
    // stays 1.
    const TBefehlUebernahme ersetzt = s.BefehlUebernehmen("Z0 _ : 0 L Z1");
    ASSERT_TRUE(ersetzt.Eingefuegt);
    EXPECT_FALSE(ersetzt.Ersetzt.empty());
    EXPECT_EQ(s.Maschine().Tafel->Count(), 1);
    // Without the colon and the next state the line can only be guessed at, so the table is left
    // alone.
    const TBefehlUebernahme geraten = s.BefehlUebernehmen("Z1 _ 1 R");
    EXPECT_FALSE(geraten.Eingefuegt);
    EXPECT_EQ(s.Maschine().Tafel->Count(), 1);
    // With one entry only index 0 exists; index 1 is refused without a change.
    EXPECT_FALSE(s.BefehlEntfernen(1));
    EXPECT_TRUE(s.BefehlEntfernen(0));
    EXPECT_EQ(s.Maschine().Tafel->Count(), 0);
}

TEST(Sitzung, AFullSpeedRunStartsAfreshAfterAChangeAndFindsTheEndlessRun) {
    TSitzung s;
    Tafel(s, {"Z0 _ : 1 R Z1", "Z1 _ : 1 R Z2", "Z2 _ : 1 R Z3", "Z3 _ : 1 R Z4", "Z4 _ : 1 R Z5",
              "Z7 _ : _ R Z7"});
    s.SchnelllaufBeginnen();
    TLaufende ende = s.SchnelllaufWeiter(2, std::chrono::seconds(1));
    ASSERT_EQ(ende.Art, TEnde::Keins);
    EXPECT_EQ(s.SchnelllaufSchritte(), 2);
    // Typed between two pieces: the run goes on from there, its history starting afresh.
    ASSERT_TRUE(s.ZustandSetzen("Z4"));
    // Two steps led to Z2; from the typed Z4 one more leads to Z5, which has no instruction. The
    // run's counter goes on to 3, while the history holds just the step since the change and
    // starts in state 4.
    ende = s.SchnelllaufWeiter(1000, std::chrono::seconds(1));
    EXPECT_EQ(ende.Art, TEnde::KeinBefehl);
    EXPECT_FALSE(s.Schnelllaeuft());
    EXPECT_EQ(s.Maschine().Zustand, 5);
    EXPECT_EQ(s.SchnelllaufSchritte(), 3);
    EXPECT_EQ(s.Verlauf().Anzahl(), 1);
    EXPECT_EQ(s.Start().Zustand, 4);

    // A run that can never end is found.
    ASSERT_TRUE(s.ZustandSetzen("7"));
    s.SchnelllaufBeginnen();
    // Detection may need more than one piece, so the loop goes on until a piece reports an end.
    while ((ende = s.SchnelllaufWeiter(1000, std::chrono::seconds(1))).Art == TEnde::Keins) {
    }
    EXPECT_EQ(ende.Art, TEnde::EndlosRechts);
}

TEST(Sitzung, LaufReportsTheEndlessRunItsStepsShowed) {
    TSitzung s;
    // After step 1 and again after step 3 the machine is in Z1 at position 1 with the same tape,
    // so the two steps between repeat for ever.
    Tafel(s, {"Z0 _ : a R Z1", "Z1 _ : _ L Z2", "Z2 a : a R Z1"});
    // Lauf gets its history through this handler: NachSchritt records the step just made, and the
    // endless run is recognised from those records.
    s.Maschine().OnSchritt = [&](void*) { s.NachSchritt(); };
    const TLaufende ende = s.Lauf();
    EXPECT_EQ(ende.Art, TEnde::Endlosschleife);
    // Equal counts show that no step was missed or recorded twice.
    EXPECT_EQ(s.Verlauf().Anzahl(), s.Maschine().Schritte);
    // A single step is recorded once, through the handler.
    const std::int64_t vorher = s.Verlauf().Anzahl();
    s.Schritt();
    EXPECT_EQ(s.Verlauf().Anzahl(), vorher + 1);
}

} // namespace
