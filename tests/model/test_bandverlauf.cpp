// The picture of a run: its rows compared cell by cell with the machine's configurations,
// taken step by step, by the full-speed run and by a replay from the history; grouping and
// the bounded sample on long and wide runs; steps back and a history that begins afresh.

#include "Konfiguration.h"
#include "MaschinenHilfe.h"

#include "model/lauf/UBandverlauf.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr auto kOhneFrist = std::chrono::hours(1000);

struct TFall {
    const char* name;
    std::vector<std::string_view> tafel;
    const char* band; // the tape to start from, the head on its first cell
};

const TFall kFaelle[] = {
    // Sweeps to and fro over its word of 1s and lengthens it at both ends.
    {"hin_und_her", {"Z0 1 : 1 R Z0", "Z0 _ : 1 L Z1", "Z1 1 : 1 L Z1", "Z1 _ : 1 R Z0"}, "1"},
    // A binary counter: adds one at its last digit, then walks back to it.
    {"zaehler",
     {"Z0 1 : 0 L Z0", "Z0 0 : 1 R Z1", "Z0 _ : 1 R Z1", "Z1 0 : 0 R Z1", "Z1 1 : 1 R Z1",
      "Z1 _ : _ L Z0"},
     "0"},
    // Grows to the left, two symbols by turns.
    {"nach_links", {"Z0 _ : a L Z1", "Z1 _ : b L Z0"}, ""},
};

void Aufsetzen(TMaschine& m, const TFall& f) {
    for (const std::string_view zeile : f.tafel) {
        auto b = BefehlAusText(zeile, m.Band->Bewegungen());
        ASSERT_NE(b, nullptr) << zeile;
        m.Tafel->Anhaengen(std::move(b));
    }
    const std::string band = f.band;
    if (!band.empty())
        m.Band->Setzen("", band[0], band.substr(1));
}

// The machine's configurations step by step, one machine stepped forward as they are asked for.
class TKonfigurationen {
public:
    explicit TKonfigurationen(const TFall& f) : fall_(f) { Aufsetzen(m_, f); }
    TKonfiguration Bei(std::int64_t n) {
        if (n < n_) {
            m_ = TMaschine();
            Aufsetzen(m_, fall_);
            n_ = 0;
        }
        for (; n_ < n; ++n_)
            m_.Schritt();
        return TKonfiguration::Von(m_);
    }

private:
    const TFall& fall_;
    TMaschine m_;
    std::int64_t n_ = 0;
};

// Every row and every cell of the stretch as the configurations have them.
void PruefeGenau(const TAusschnitt& a, TKonfigurationen& soll, std::int64_t von, std::int64_t bis) {
    ASSERT_FALSE(a.zeilen.empty());
    EXPECT_TRUE(a.genau);
    ASSERT_EQ(a.zeilen.size(), static_cast<std::size_t>((bis - a.von) / a.schritteJeZeile + 1));
    EXPECT_LE(a.von, von);
    for (std::size_t y = 0; y < a.zeilen.size(); ++y) {
        const std::int64_t n = a.von + static_cast<std::int64_t>(y) * a.schritteJeZeile;
        const TKonfiguration s = soll.Bei(n);
        ASSERT_EQ(a.zeilen[y].n, n);
        EXPECT_EQ(a.zeilen[y].kopf, s.kopf) << "step " << n;
        EXPECT_EQ(a.zeilen[y].zustand, s.zustand) << "step " << n;
        std::string ist, erwartet;
        for (std::int32_t x = 0; x < a.spalten; ++x) {
            ist += a.Zelle(y, x);
            erwartet += s.Zelle(a.links + x * a.zellenJeSpalte);
        }
        ASSERT_EQ(ist, erwartet) << "step " << n;
    }
}

// The cells the run has visited: the stored cells at its end.
std::pair<std::int64_t, std::int64_t> Bereich(const TMaschine& m) {
    const TBand& b = *m.Band;
    return {b.Position() - static_cast<std::int64_t>(b.LWortLaenge()),
            b.Position() + static_cast<std::int64_t>(b.RWortLaenge())};
}

enum class TWeg { Schritte, Schnelllauf, Nachgeholt };

std::string Name(const std::tuple<TFall, TWeg>& p) {
    static const char* const wege[] = {"Schritte", "Schnelllauf", "Nachgeholt"};
    return std::string(std::get<0>(p).name) + "_" + wege[static_cast<int>(std::get<1>(p))];
}

class BandverlaufGenau : public ::testing::TestWithParam<std::tuple<TFall, TWeg>> {};

// 300 steps, taken after every single step, by the full-speed run in pieces of 7 steps, or
// all at once from the history: one row per step, every cell exact.
TEST_P(BandverlaufGenau, ZeilenWieKonfigurationen) {
    const auto& [fall, weg] = GetParam();
    constexpr std::int64_t kSchritte = 300;
    TKonfigurationen soll(fall);
    TMaschine m;
    Aufsetzen(m, fall);
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    TBandverlauf bild;
    bild.Nachfuehren(verlauf, m);
    if (weg == TWeg::Schnelllauf) {
        TSchnelllauf lauf(m, &verlauf);
        lauf.EndlosErkennen = false;
        lauf.Bandverlauf = &bild;
        lauf.Beginnen();
        while (m.Schritte < kSchritte)
            lauf.Weiter(std::min<std::int64_t>(7, kSchritte - m.Schritte), kOhneFrist);
        EXPECT_TRUE(bild.Folgt(verlauf)) << "the fast run took every row itself";
    } else {
        for (std::int64_t i = 0; i < kSchritte; ++i) {
            m.Schritt();
            verlauf.Schritt(m);
            if (weg == TWeg::Schritte)
                bild.Nachfuehren(verlauf, m);
        }
    }
    bild.Nachfuehren(verlauf, m);
    ASSERT_EQ(bild.Spitze(), kSchritte);
    EXPECT_EQ(bild.Zeilenabstand(), 1);
    const auto [links, rechts] = Bereich(m);
    PruefeGenau(bild.Ausschnitt(verlauf, m, 0, kSchritte, links, rechts, 1000, 1000), soll, 0,
                kSchritte);
}

INSTANTIATE_TEST_SUITE_P(Maschinen, BandverlaufGenau,
                         ::testing::Combine(::testing::ValuesIn(kFaelle),
                                            ::testing::Values(TWeg::Schritte, TWeg::Schnelllauf,
                                                              TWeg::Nachgeholt)),
                         [](const auto& info) { return Name(info.param); });

// A long run: the sample thins its rows (and a wide one its columns) and stays bounded; the
// whole run comes in groups of steps and cells from the sample, exactly at their steps, and
// a short stretch anywhere comes replayed exactly, one row per step.
TEST(Bandverlauf, LangerLaufInGruppen) {
    for (const TFall& fall : kFaelle) {
        SCOPED_TRACE(fall.name);
        constexpr std::int64_t kSchritte = 60000;
        TKonfigurationen soll(fall);
        const std::int64_t stuecke[] = {0, 12345, 59900};
        TMaschine m;
        Aufsetzen(m, fall);
        TVerlauf verlauf(std::size_t{1} << 20, 512);
        verlauf.Beginnen(m);
        TBandverlauf bild;
        bild.Nachfuehren(verlauf, m);
        TSchnelllauf lauf(m, &verlauf);
        lauf.EndlosErkennen = false;
        lauf.Bandverlauf = &bild;
        lauf.Schrittgrenze = kSchritte;
        lauf.Beginnen();
        lauf.BisZumEnde();
        bild.Nachfuehren(verlauf, m);
        ASSERT_EQ(bild.Spitze(), kSchritte);
        EXPECT_GT(bild.Zeilenabstand(), 1);
        EXPECT_LE(bild.Zeilen(), TBandverlauf::kHoechstZeilen);
        const auto [links, rechts] = Bereich(m);
        if (rechts - links + 1 > TBandverlauf::kHoechstSpalten) {
            EXPECT_GT(bild.Spaltenabstand(), 1);
        }

        const TAusschnitt ganz = bild.Ausschnitt(verlauf, m, 0, kSchritte, links, rechts, 600, 800);
        EXPECT_LE(ganz.zeilen.size(), 600u);
        EXPECT_LE(ganz.spalten, 800);
        EXPECT_GE(ganz.schritteJeZeile, bild.Zeilenabstand());
        PruefeGenau(ganz, soll, 0, kSchritte);

        for (const std::int64_t von : stuecke) {
            const std::int64_t bis = std::min(von + 150, kSchritte);
            const TAusschnitt a = bild.Ausschnitt(verlauf, m, von, bis, links, rechts, 200, 100000);
            EXPECT_EQ(a.schritteJeZeile, 1);
            EXPECT_EQ(a.zellenJeSpalte, 1);
            PruefeGenau(a, soll, von, bis);
        }
    }
}

// The sample stays within its bounds on a run as long and wide as the busy beaver's.
TEST(Bandverlauf, ProbeBleibtBeschraenkt) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : 1 R Z0"});
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    TBandverlauf bild;
    bild.Nachfuehren(verlauf, m);
    TSchnelllauf lauf(m, &verlauf);
    lauf.EndlosErkennen = false;
    lauf.Bandverlauf = &bild;
    lauf.Schrittgrenze = 3'000'000;
    lauf.Beginnen();
    lauf.BisZumEnde();
    bild.Nachfuehren(verlauf, m);
    EXPECT_EQ(bild.Spitze(), 3'000'000);
    EXPECT_LE(bild.Speicher(), std::size_t{64} << 20);
    EXPECT_GE(bild.Spaltenabstand(), 3'000'000 / TBandverlauf::kHoechstSpalten);
    // The last row: 1s from 0 up to the head, blank beyond.
    const TAusschnitt a = bild.Ausschnitt(verlauf, m, 3'000'000, 3'000'000, -10, 3'000'010, 1,
                                          TBandverlauf::kHoechstSpalten);
    ASSERT_EQ(a.zeilen.size(), 1u);
    for (std::int32_t x = 0; x < a.spalten; ++x) {
        const std::int64_t p = a.links + x * a.zellenJeSpalte;
        ASSERT_EQ(a.Zelle(0, x), p >= 0 && p < 3'000'000 ? '1' : ' ') << p;
    }
}

// A step back removes the rows past the new end; the steps after it take new rows. A history
// that begins afresh begins the picture afresh.
TEST(Bandverlauf, SchrittZurueckUndNeubeginn) {
    const TFall& fall = kFaelle[0];
    TKonfigurationen soll(fall);
    TMaschine m;
    Aufsetzen(m, fall);
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    TBandverlauf bild;
    const auto schritt = [&] {
        m.Schritt();
        verlauf.Schritt(m);
        bild.Nachfuehren(verlauf, m);
    };
    bild.Nachfuehren(verlauf, m);
    for (int i = 0; i < 30; ++i)
        schritt();
    ASSERT_TRUE(verlauf.Zurueck(m, 12));
    bild.Nachfuehren(verlauf, m);
    EXPECT_EQ(bild.Spitze(), 18);
    EXPECT_EQ(bild.Zeilen(), 19u);
    for (int i = 0; i < 22; ++i)
        schritt();
    const auto [links, rechts] = Bereich(m);
    PruefeGenau(bild.Ausschnitt(verlauf, m, 0, 40, links, rechts, 100, 100), soll, 0, 40);

    verlauf.Beginnen(m);
    bild.Nachfuehren(verlauf, m);
    EXPECT_EQ(bild.Spitze(), 0);
    EXPECT_EQ(bild.Zeilen(), 1u);
    const TAusschnitt a = bild.Ausschnitt(verlauf, m, 0, 40, links, rechts, 100, 100);
    ASSERT_EQ(a.zeilen.size(), 1u);
    EXPECT_EQ(a.zeilen[0].kopf, soll.Bei(40).kopf);
}

// Every symbol keeps its colour; the blank is 0 and no two symbols share one.
TEST(Bandverlauf, Farbindex) {
    EXPECT_EQ(Farbindex(' '), 0);
    std::map<int, int> gesehen;
    for (int c = 0; c < 256; ++c) {
        if (c == ' ')
            continue;
        const int f = Farbindex(static_cast<char>(c));
        EXPECT_GE(f, 1);
        EXPECT_LE(f, 255);
        EXPECT_TRUE(gesehen.emplace(f, c).second) << c << " and " << gesehen[f];
    }
    EXPECT_EQ(Farbindex('1'), 1);
}

} // namespace
