// Undo and redo through the session: each kind of change by hand comes back exactly and goes
// again, as a change by hand itself; steps are no changes; Neu and Laden empty the list; the
// list holds more than a thousand changes.

#include "model/eingabe/UBandLesung.h"
#include "model/maschine/UBefehl.h"
#include "model/sitzung/USitzung.h"

#include "MaschinenHilfe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Everything a change by hand can touch: the machine file (table, tape, delay, ...) and what
// it may not hold.
struct TBild {
    std::string Datei;
    std::int32_t Zustand;
    std::int32_t Position;
    std::int32_t Schritte;
    std::int32_t Warten;
    bool Gestoppt;
    bool operator==(const TBild&) const = default;
};

TBild Bild(const TSitzung& s) {
    const TMaschine& m = s.Maschine();
    return {s.SpeichernText(), m.Zustand, m.Band->Position(), m.Schritte, m.Warten, m.Gestoppt};
}

// A machine with a table, a saved tape and two steps made since, saved as a file.
void Vorbereiten(TSitzung& s) {
    s.Aendern({}, [](TMaschine& m) {
        hilfe::Tafel(m, {"Z0 a : b R Z0", "Z0 b : a R Z0", "Z0 _ : _ N Z1"});
    });
    s.BandUebernehmen("aab");
    s.Schritt();
    s.Schritt();
    s.Gespeichert("fall.tm");
}

TEST(SitzungRueckgaengig, EveryKindOfChangeComesBackExactlyAndGoesAgain) {
    struct Fall {
        const char* art;
        std::function<void(TSitzung&)> aenderung;
    } faelle[] = {
        {"typed state", [](TSitzung& s) { ASSERT_TRUE(s.ZustandSetzen("Z7")); }},
        {"typed position", [](TSitzung& s) { ASSERT_TRUE(s.PositionSetzen("1")); }},
        {"typed delay", [](TSitzung& s) { ASSERT_TRUE(s.WartenSetzen("250")); }},
        {"tape taken over", [](TSitzung& s) { s.BandUebernehmen("xy^z"); }},
        {"instruction added",
         [](TSitzung& s) { ASSERT_TRUE(s.BefehlUebernehmen("Z1 _ : c L Z2").Eingefuegt); }},
        {"instruction replaced",
         [](TSitzung& s) { ASSERT_TRUE(s.BefehlUebernehmen("Z0 b : c L Z3").Eingefuegt); }},
        {"instruction deleted", [](TSitzung& s) { ASSERT_TRUE(s.BefehlEntfernen(0)); }},
        {"grid cell",
         [](TSitzung& s) {
             TBefehl b;
             b.Setzen(0, 'a', 'q', 'N', 4, false);
             s.BefehlEinfuegen(b);
         }},
        {"Band zurueck", [](TSitzung& s) { ASSERT_TRUE(s.BandZurueck()); }},
        {"test case on the tape", [](TSitzung& s) { s.FallAufsBand("ba", 9); }},
        {"an editor's own change",
         [](TSitzung& s) {
             s.Aendern({}, [](TMaschine& m) {
                 m.Tafel->Leeren();
                 m.Band->Setzen("", 'q', "");
             });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        TSitzung s;
        Vorbereiten(s);
        const TBild vorher = Bild(s);
        f.aenderung(s);
        const TBild nachher = Bild(s);
        ASSERT_NE(nachher, vorher);
        EXPECT_FALSE(s.RueckgaengigText().empty());

        s.Gespeichert("fall.tm");
        std::vector<TSitzung::TArt> gemeldet;
        s.Beobachten([&](TSitzung::TArt a) { gemeldet.push_back(a); });
        ASSERT_TRUE(s.Rueckgaengig());
        EXPECT_EQ(Bild(s), vorher);
        // Undo is a change by hand: the mark, the observers.
        EXPECT_TRUE(s.Geaendert());
        EXPECT_EQ(gemeldet, std::vector{TSitzung::TArt::VonHand});
        ASSERT_TRUE(s.KannWiederholen());

        ASSERT_TRUE(s.Wiederholen());
        EXPECT_EQ(Bild(s), nachher);
        EXPECT_FALSE(s.KannWiederholen());
        ASSERT_TRUE(s.Rueckgaengig());
        EXPECT_EQ(Bild(s), vorher);
    }
}

TEST(SitzungRueckgaengig, StepsAreNoChangesAndANewChangeForgetsWhatWasUndone) {
    TSitzung s;
    Vorbereiten(s);
    const std::size_t anzahl = s.Rueckgaengigliste().Anzahl();
    ASSERT_TRUE(s.PositionSetzen("0")); // on "bbb" after the two steps
    ASSERT_TRUE(s.BefehlUebernehmen("Z0 b : a L Z0").Eingefuegt);
    EXPECT_EQ(s.Rueckgaengigliste().Anzahl(), anzahl + 2);
    s.Schritt();
    s.SchritteNullen(); // the tape editor opened: no change to undo
    s.Schritt();
    EXPECT_EQ(s.Maschine().Schritte, 1);
    // An editor's change that changed nothing is told, but leaves nothing to undo.
    s.Aendern({}, [](TMaschine& m) { m.Warten = m.Warten; });
    EXPECT_EQ(s.Rueckgaengigliste().Anzahl(), anzahl + 2);

    // The instruction comes back alone: the steps made since stay; the start moves here.
    const std::int32_t position = s.Maschine().Band->Position();
    ASSERT_TRUE(s.Rueckgaengig());
    EXPECT_EQ(s.Maschine().Tafel->Suchen(0, 'b')->Bewegung, 'R');
    EXPECT_EQ(s.Maschine().Band->Position(), position);
    EXPECT_FALSE(s.KannZurueck());

    // An undone delay keeps the history: a delay moves no start.
    ASSERT_TRUE(s.PositionSetzen("1") && s.ZustandSetzen("Z0"));
    ASSERT_EQ(s.Schritt().Art, TEnde::Keins);
    ASSERT_TRUE(s.WartenSetzen("9"));
    ASSERT_TRUE(s.Rueckgaengig());
    EXPECT_TRUE(s.KannZurueck());

    ASSERT_TRUE(s.KannWiederholen());
    ASSERT_TRUE(s.PositionSetzen("-1"));
    EXPECT_FALSE(s.KannWiederholen());
    EXPECT_FALSE(s.Wiederholen());
}

TEST(SitzungRueckgaengig, NeuAndLadenEmptyTheListAFailedLadenKeepsIt) {
    TSitzung s;
    Vorbereiten(s);
    ASSERT_TRUE(s.ZustandSetzen("2"));
    ASSERT_TRUE(s.ZustandSetzen("3"));
    ASSERT_TRUE(s.Rueckgaengig());
    ASSERT_TRUE(s.KannRueckgaengig() && s.KannWiederholen());

    // A file that fails changes nothing: what can be undone stays.
    EXPECT_THROW(s.Laden("kaputt.tm", "7\r\nx\r\n"), std::exception);
    EXPECT_TRUE(s.KannRueckgaengig() && s.KannWiederholen());

    const std::string text = s.SpeichernText();
    s.Laden("wieder.tm", text);
    EXPECT_FALSE(s.KannRueckgaengig());
    EXPECT_FALSE(s.KannWiederholen());
    EXPECT_FALSE(s.Rueckgaengig());
    EXPECT_FALSE(s.Geaendert()); // nothing undone, nothing marked

    ASSERT_TRUE(s.ZustandSetzen("5"));
    ASSERT_TRUE(s.KannRueckgaengig());
    s.Neu();
    EXPECT_FALSE(s.KannRueckgaengig());
    EXPECT_TRUE(s.RueckgaengigText().empty());
}

TEST(SitzungRueckgaengig, MoreThanAThousandChangesAllComeBack) {
    TSitzung s;
    constexpr int kAnzahl = 1500;
    for (int i = 1; i <= kAnzahl; ++i)
        ASSERT_TRUE(s.BefehlUebernehmen("Z" + std::to_string(i) + " a : b R Z0").Eingefuegt);
    ASSERT_EQ(s.Maschine().Tafel->Count(), kAnzahl);
    int zurueck = 0;
    while (s.Rueckgaengig())
        ++zurueck;
    EXPECT_EQ(zurueck, kAnzahl);
    EXPECT_EQ(s.Maschine().Tafel->Count(), 0);
    int wieder = 0;
    while (s.Wiederholen())
        ++wieder;
    EXPECT_EQ(wieder, kAnzahl);
    EXPECT_EQ(s.Maschine().Tafel->Count(), kAnzahl);
}

} // namespace
