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
#include <tuple>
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

// ---------------------------------------------------------------------------------------------
// The sample made in bounded pieces (NachfuehrenHoechstens): the same rows as one taken after
// every single step, whatever happens between the pieces.

// The whole sample as it stands: its figures and every sampled row with its cells.
struct TProbe {
    std::int64_t spitze, zeilenAbstand, spaltenAbstand;
    std::size_t zeilen;
    std::vector<std::tuple<std::int64_t, std::int32_t, std::int32_t>> reihen;
    std::string zellen;
    bool operator==(const TProbe&) const = default;
};

TProbe ProbeVon(const TBandverlauf& bild, const TVerlauf& verlauf, const TMaschine& m) {
    TProbe p{bild.Spitze(), bild.Zeilenabstand(), bild.Spaltenabstand(), bild.Zeilen(), {}, {}};
    const auto [links, rechts] = Bereich(m);
    const TAusschnitt a = bild.Ausschnitt(verlauf, m, 0, bild.Spitze(), links, rechts,
                                          static_cast<std::int32_t>(TBandverlauf::kHoechstZeilen),
                                          static_cast<std::int32_t>(TBandverlauf::kHoechstSpalten));
    for (const TBildZeile& z : a.zeilen)
        p.reihen.emplace_back(z.n, z.zustand, z.kopf);
    p.zellen = a.zellen;
    return p;
}

// Two machines of one case, each with its history and picture: `soll` takes its rows after
// every single step, `ist` only when asked, in pieces of `stueck` steps.
struct TPaar {
    TMaschine m[2];
    TVerlauf verlauf[2]{TVerlauf(std::size_t{1} << 20, 512), TVerlauf(std::size_t{1} << 20, 512)};
    TBandverlauf bild[2];

    explicit TPaar(const TFall& f) {
        for (int i = 0; i < 2; ++i) {
            Aufsetzen(m[i], f);
            verlauf[i].Beginnen(m[i]);
            bild[i].Nachfuehren(verlauf[i], m[i]);
        }
    }
    void Schritte(std::int64_t anzahl) {
        for (int i = 0; i < 2; ++i)
            for (std::int64_t k = 0; k < anzahl; ++k) {
                m[i].Schritt();
                verlauf[i].Schritt(m[i]);
                if (i == 0)
                    bild[0].Nachfuehren(verlauf[0], m[0]);
            }
    }
    void Zurueck(std::int64_t anzahl) {
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(verlauf[i].Zurueck(m[i], anzahl));
            if (i == 0)
                bild[0].Nachfuehren(verlauf[0], m[0]);
        }
    }
    // Pieces until the sample is complete: how many it took.
    int Aufbauen(std::int64_t stueck) {
        int stuecke = 1;
        std::int64_t vorher = -1;
        while (!bild[1].NachfuehrenHoechstens(verlauf[1], m[1], stueck)) {
            const TBandverlauf::TAufbau a = bild[1].Aufbau();
            EXPECT_GT(a.getan, vorher) << "each piece gets on";
            EXPECT_LT(a.getan, a.gesamt);
            vorher = a.getan;
            ++stuecke;
        }
        EXPECT_EQ(bild[1].Aufbau().gesamt, 0) << "no replay left under way";
        return stuecke;
    }
    void Gleich() const {
        EXPECT_TRUE(ProbeVon(bild[1], verlauf[1], m[1]) == ProbeVon(bild[0], verlauf[0], m[0]));
        EXPECT_EQ(bild[1].Spitze(), verlauf[1].Anzahl());
    }
};

// The busy machine that widens its tape fastest: more columns than the sample keeps.
const TFall kBreit{"breit", {"Z0 _ : 1 R Z0"}, ""};

// Runs short and long (rows thinned), wide (columns thinned), after a step back and after the
// history began afresh at another machine, each made in pieces of 7 and of 5,000 steps.
TEST(BandverlaufInStuecken, WieSchrittFuerSchritt) {
    struct TLauf {
        const char* name;
        const TFall& fall;
        std::int64_t schritte, zurueck, danach;
        bool neuerAnfang;
    };
    const TLauf laeufe[] = {
        {"kurz", kFaelle[0], 300, 0, 0, false},   {"lang", kFaelle[1], 30000, 0, 0, false},
        {"breit", kBreit, 20000, 0, 0, false},    {"zurueck", kFaelle[0], 9000, 3001, 4000, false},
        {"neu", kFaelle[2], 5000, 0, 7000, true},
    };
    for (const TLauf& l : laeufe)
        for (const std::int64_t stueck : {std::int64_t{7}, std::int64_t{5000}}) {
            SCOPED_TRACE(std::string(l.name) + " " + std::to_string(stueck));
            TPaar p(l.fall);
            p.Schritte(l.schritte);
            if (l.zurueck > 0 || l.neuerAnfang) {
                p.Aufbauen(stueck); // the window was open until here
                if (l.zurueck > 0)
                    p.Zurueck(l.zurueck);
                if (l.neuerAnfang)
                    for (int i = 0; i < 2; ++i) {
                        p.m[i] = TMaschine(); // another machine: table and tape
                        Aufsetzen(p.m[i], kFaelle[0]);
                        p.verlauf[i].Beginnen(p.m[i]);
                        p.bild[0].Nachfuehren(p.verlauf[0], p.m[0]);
                    }
                p.Schritte(l.danach);
            }
            const int stuecke = p.Aufbauen(stueck);
            if (stueck == 7) {
                EXPECT_GT(stuecke, 10);
            }
            p.Gleich();
            EXPECT_EQ(p.bild[1].Spitze(),
                      l.schritte - l.zurueck + l.danach - (l.neuerAnfang ? l.schritte : 0));
            if (&l.fall == &kBreit) {
                EXPECT_GT(p.bild[1].Spaltenabstand(), 1);
            }
            if (l.schritte >= 9000) {
                EXPECT_GT(p.bild[1].Zeilenabstand(), 1);
            }
        }
}

// Between two pieces the machine steps on, goes back, begins afresh or has its table changed:
// the next piece carries on, drops rows, starts afresh or ends the replay, and the rows come
// out as those taken step by step.
TEST(BandverlaufInStuecken, AenderungenZwischenDenStuecken) {
    const TFall& fall = kFaelle[1];
    {
        SCOPED_TRACE("weitere Schritte");
        TPaar p(fall);
        p.Schritte(20000);
        ASSERT_FALSE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 3000));
        p.Schritte(4000);
        p.Aufbauen(3000);
        p.Gleich();
    }
    // Back behind the rows taken or between them: the rows past the end go, the replay goes
    // on from where it fits; every row is the configuration at its step.
    for (const std::int64_t zurueck :
         {std::int64_t{100}, std::int64_t{15000}, std::int64_t{19990}}) {
        SCOPED_TRACE("zurueck " + std::to_string(zurueck));
        TPaar p(fall);
        p.Schritte(20000);
        ASSERT_FALSE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 9000));
        p.Zurueck(zurueck);
        p.Schritte(300);
        p.Aufbauen(3000);
        const std::int64_t ende = 20300 - zurueck;
        ASSERT_EQ(p.bild[1].Spitze(), ende);
        EXPECT_LE(p.bild[1].Zeilen(), TBandverlauf::kHoechstZeilen);
        EXPECT_EQ(p.bild[1].Zeilen(),
                  static_cast<std::size_t>(ende / p.bild[1].Zeilenabstand() + 1));
        TKonfigurationen soll(fall);
        const auto [links, rechts] = Bereich(p.m[1]);
        PruefeGenau(p.bild[1].Ausschnitt(p.verlauf[1], p.m[1], 0, ende, links, rechts, 3000, 800),
                    soll, 0, ende);
    }
    {
        SCOPED_TRACE("neuer Anfang");
        TPaar p(fall);
        p.Schritte(20000);
        ASSERT_FALSE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 3000));
        p.m[1].Band->Setzen("", '1', "1");
        p.verlauf[1].Beginnen(p.m[1]);
        p.m[1].Schritt();
        p.verlauf[1].Schritt(p.m[1]);
        ASSERT_TRUE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 3000));
        EXPECT_EQ(p.bild[1].Spitze(), 1);
        EXPECT_EQ(p.bild[1].Zeilen(), 2u);
        EXPECT_EQ(p.bild[1].Aufbau().gesamt, 0);
    }
    {
        SCOPED_TRACE("Tafel geaendert");
        TPaar p(fall);
        p.Schritte(20000);
        ASSERT_FALSE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 3000));
        const std::int64_t spitze = p.bild[1].Spitze();
        p.m[1].Tafel->Anhaengen(BefehlAusText("Z7 1 : 1 R Z7", p.m[1].Band->Bewegungen()));
        // The history no longer fits the table: the replay ends, nothing is made up.
        EXPECT_TRUE(p.bild[1].NachfuehrenHoechstens(p.verlauf[1], p.m[1], 3000));
        EXPECT_EQ(p.bild[1].Aufbau().gesamt, 0);
        EXPECT_EQ(p.bild[1].Spitze(), spitze);
        EXPECT_FALSE(p.bild[1].Folgt(p.verlauf[1]));
    }
}

} // namespace
