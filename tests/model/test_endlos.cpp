// Runs that can never end: machines that loop (also only after many steps) are found by the
// full-speed run and by the per-step interface alike; halting machines are never stopped;
// random small machines agree with a slow detector that keeps every configuration.

#include "MaschinenHilfe.h"

#include "model/lauf/UEndlos.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UZellenGleich.h"
#include "model/maschine/UGrund.h"

#include <gtest/gtest.h>

#include <chrono>

#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct TFall {
    const char* name;
    std::initializer_list<std::string_view> tafel;
    std::string band; // the head on its first cell
    TEnde art;
};

const TFall kSchleifen[] = {
    {"steht_still", {"Z0 _ : _ N Z0"}, "", TEnde::Endlosschleife},
    {"pendelt",
     {"Z0 _ : a R Z1", "Z1 _ : b L Z0", "Z0 a : a R Z1", "Z1 b : b L Z0"},
     "",
     TEnde::Endlosschleife},
    {"laeuft_ins_leere", {"Z0 _ : _ R Z0"}, "", TEnde::EndlosRechts},
    {"schreibt_nach_rechts", {"Z0 _ : 1 R Z0"}, "", TEnde::EndlosRechts},
    {"schreibt_nach_links", {"Z0 _ : 1 L Z0"}, "", TEnde::EndlosLinks},
    {"zwei_zustaende", {"Z0 _ : 1 R Z1", "Z1 _ : 0 R Z0"}, "", TEnde::EndlosRechts},
    // The pupil's mistake: no halt for the blank after the word.
    {"nach_dem_wort",
     {"Z0 a : b R Z0", "Z0 b : a R Z0", "Z0 _ : _ R Z0"},
     "abbab",
     TEnde::EndlosRechts},
    // Two cells forward, one back, writing as it goes.
    {"vor_und_zurueck",
     {"Z0 _ : 1 R Z1", "Z1 _ : 1 L Z2", "Z2 1 : 1 R Z3", "Z3 1 : 1 R Z0"},
     "",
     TEnde::EndlosRechts},
    // Only after many steps: the head erases 400 ones, then swings between two blanks.
    {"spaet_pendeln",
     {"Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : _ L Z1", "Z1 _ : _ R Z2", "Z2 _ : _ L Z1"},
     std::string(400, '1'),
     TEnde::Endlosschleife},
    // Only after many steps: across 300 ones to the left, back, and off to the right.
    {"spaet_nach_rechts",
     {"Z0 1 : 1 L Z0", "Z0 _ : x R Z1", "Z1 1 : 1 R Z1", "Z1 _ : y R Z2", "Z2 _ : z R Z1"},
     std::string(300, '1'),
     TEnde::EndlosRechts},
    // The same over a tape longer than short pieces of the run may copy.
    {"spaet_nach_rechts_langes_band",
     {"Z0 1 : 1 L Z0", "Z0 _ : x R Z1", "Z1 1 : 1 R Z1", "Z1 _ : y R Z2", "Z2 _ : z R Z1"},
     std::string(6000, '1'),
     TEnde::EndlosRechts},
};

void Aufbauen(TMaschine& m, const TFall& f) {
    hilfe::Tafel(m, f.tafel);
    if (!f.band.empty())
        m.Band->Setzen("", f.band[0], f.band.substr(1));
}

class Schleife : public ::testing::TestWithParam<TFall> {};

// The full-speed run and Lauf with the per-step interface end at the same step with the
// same finding; the run ends as a Stopp would.
TEST_P(Schleife, WirdErkannt) {
    const TFall& f = GetParam();
    TMaschine a, b;
    Aufbauen(a, f);
    Aufbauen(b, f);
    TSchnelllauf lauf(a);
    lauf.Schrittgrenze = 100000;
    lauf.Beginnen();
    const TLaufende schnell = lauf.BisZumEnde();
    EXPECT_EQ(schnell.Art, f.art) << GrundText(schnell);
    EXPECT_TRUE(a.Unterbrochen);
    EXPECT_LE(schnell.Schritt, a.Schritte); // the first repetition, found before the run ended
    EXPECT_LT(schnell.Frueher, schnell.Schritt);

    TEndlos endlos;
    endlos.Beginnen(b);
    TLaufende einzeln;
    b.OnSchritt = [&](void*) {
        einzeln = endlos.Schritt(b);
        if (einzeln.Art != TEnde::Keins || b.Schritte == 100000)
            b.Unterbrochen = true;
    };
    b.Lauf();
    EXPECT_EQ(GrundText(einzeln), GrundText(schnell));
    EXPECT_EQ(einzeln.Frueher, schnell.Frueher);
    EXPECT_EQ(hilfe::TStand::Von(b), hilfe::TStand::Von(a));

    // In pieces short and long by turns, the same.
    TMaschine c;
    Aufbauen(c, f);
    TSchnelllauf stuecke(c);
    stuecke.Schrittgrenze = 100000;
    stuecke.Beginnen();
    TLaufende ende;
    for (int i = 0; ende.Art == TEnde::Keins; ++i)
        ende = stuecke.Weiter(i % 2 == 0 ? 7 : 5000, std::chrono::hours(1000));
    EXPECT_EQ(GrundText(ende), GrundText(schnell));
    EXPECT_EQ(ende.Frueher, schnell.Frueher);
    EXPECT_EQ(hilfe::TStand::Von(c), hilfe::TStand::Von(a));
}

INSTANTIATE_TEST_SUITE_P(Faelle, Schleife, ::testing::ValuesIn(kSchleifen),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Endlos, SchleifeNenntDieSchritte) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : _ N Z0"});
    TSchnelllauf lauf(m);
    lauf.Beginnen();
    EXPECT_EQ(GrundText(lauf.BisZumEnde()), "Endlosschleife: Schritt 1 wiederholt Schritt 0");
}

// The sentence names the first step whose configuration recurs, whether the run goes through
// the per-step interface or the full-speed run, and wherever the detector began.
TEST(Endlos, SchleifeNenntDieErsteWiederholung) {
    const struct {
        std::initializer_list<std::string_view> tafel;
        const char* band;
        int vorher; // single steps before the run
        const char* satz;
    } faelle[] = {
        {{"Z0 1 : 1 R Z1", "Z1 _ : _ L Z0"},
         "1",
         0,
         "Endlos erkannt bei Schritt 3: Schritt 2 wiederholt Schritt 0"},
        {{"Z0 1 : 1 R Z1", "Z1 _ : _ L Z0"},
         "1",
         1,
         "Endlos erkannt bei Schritt 4: Schritt 3 wiederholt Schritt 1"},
        // Five steps to the right over the ones, then a cycle of two between Z2 and Z3.
        {{"Z0 1 : 1 R Z0", "Z0 _ : a L Z2", "Z2 1 : b R Z3", "Z3 a : a L Z2", "Z2 b : b R Z3"},
         "11111",
         0,
         "Endlosschleife: Schritt 9 wiederholt Schritt 7"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.satz);
        TMaschine a, b;
        for (TMaschine* m : {&a, &b}) {
            hilfe::Tafel(*m, f.tafel);
            const std::string band = f.band;
            m->Band->Setzen("", band[0], band.substr(1));
            for (int i = 0; i < f.vorher; ++i)
                m->Schritt();
        }
        TSchnelllauf lauf(a);
        lauf.Beginnen();
        const TLaufende ende = lauf.BisZumEnde();
        EXPECT_EQ(GrundText(ende), f.satz);
        // "erkannt bei" names the step the machine stands at.
        EXPECT_EQ(ende.Erkannt, a.Schritte);
        TEndlos endlos;
        endlos.Beginnen(b);
        TLaufende einzeln;
        b.OnSchritt = [&](void*) {
            einzeln = endlos.Schritt(b);
            if (einzeln.Art != TEnde::Keins)
                b.Unterbrochen = true;
        };
        b.Lauf();
        EXPECT_EQ(GrundText(einzeln), f.satz);
        EXPECT_EQ(einzeln.Erkannt, b.Schritte);
    }
}

// A table changed between two pieces of a run is a new run for the detector: the machine
// halts at the next step, so there is no loop to report.
TEST(Endlos, GeaenderteTafelZwischenStuecken) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : _ R Z1", "Z1 _ : _ L Z0"});
    TSchnelllauf lauf(m);
    lauf.Beginnen();
    ASSERT_EQ(lauf.Weiter(1, std::chrono::hours(1)).Art, TEnde::Keins);
    ASSERT_EQ(lauf.Weiter(1, std::chrono::hours(1)).Art, TEnde::Keins);
    ASSERT_EQ(m.Schritte, 2);
    m.Tafel->Einfuegen(BefehlAusText("Z1 _ : x S Z1", m.Band->Bewegungen()));
    const TLaufende e = lauf.BisZumEnde();
    EXPECT_EQ(GrundText(e), "Stopp-Befehl, Endzustand Z1");
    EXPECT_EQ(m.Schritte, 4);
    // The same through the per-step interface.
    TMaschine n;
    hilfe::Tafel(n, {"Z0 _ : _ R Z1", "Z1 _ : _ L Z0"});
    TEndlos endlos;
    endlos.Beginnen(n);
    for (int i = 0; i < 2; ++i) {
        n.Schritt();
        EXPECT_EQ(endlos.Schritt(n).Art, TEnde::Keins);
    }
    n.Tafel->Einfuegen(BefehlAusText("Z1 _ : x S Z1", n.Band->Bewegungen()));
    n.Schritt();
    EXPECT_EQ(endlos.Schritt(n).Art, TEnde::Keins);
}

// The busy beavers run to their halts untouched.
// The comparison of cell stretches finds one differing cell wherever it lies: in a block of
// 32 cells, in a word of 8 or in the rest, at every length about those block sizes.
TEST(Endlos, ZellenGleichFindetJedeAbweichung) {
    for (std::size_t laenge = 0; laenge <= 100; ++laenge) {
        std::string a(laenge, ' ');
        for (std::size_t i = 0; i < laenge; ++i)
            a[i] = static_cast<char>('a' + i % 26);
        std::string b = a;
        ASSERT_TRUE(ZellenGleich(a, b)) << laenge;
        for (std::size_t i = 0; i < laenge; ++i) {
            b[i] = '#';
            EXPECT_FALSE(ZellenGleich(a, b)) << laenge << " " << i;
            b[i] = a[i];
        }
        // the same cells in another place of memory, and another length
        EXPECT_TRUE(ZellenGleich(std::string_view(a), std::string_view(("x" + a)).substr(1)));
        EXPECT_FALSE(ZellenGleich(a, a + ' '));
    }
}

TEST(Endlos, FleissigeBiberHalten) {
    const struct {
        const char* datei;
        std::int32_t schritte;
    } biber[] = {{"/fleissiger-biber-2.tm", 6},
                 {"/fleissiger-biber-3.tm", 14},
                 {"/fleissiger-biber-4.tm", 107},
                 {"/fleissiger-biber-5.tm", 47176870}};
    for (const auto& b : biber) {
        SCOPED_TRACE(b.datei);
        TMaschine m;
        m.LadenAusDatei(std::string(ZELLOMAT_BEISPIELE) + b.datei);
        TSchnelllauf lauf(m);
        lauf.Beginnen();
        EXPECT_EQ(lauf.BisZumEnde().Art, TEnde::StoppBefehl);
        EXPECT_EQ(m.Schritte, b.schritte);
        if (b.schritte > 1000)
            continue;
        // Lauf with the per-step interface.
        TMaschine e;
        e.LadenAusDatei(std::string(ZELLOMAT_BEISPIELE) + b.datei);
        TEndlos endlos;
        endlos.Beginnen(e);
        e.OnSchritt = [&](void*) { EXPECT_EQ(endlos.Schritt(e).Art, TEnde::Keins); };
        e.Lauf();
        EXPECT_EQ(e.Schritte, b.schritte);
    }
}

// The slow detector: every configuration of the run, kept whole.
struct TKonfig {
    std::int32_t zustand = 0, position = 0, versatz = 0; // versatz: position of zellen[0]
    std::string zellen;                                  // trimmed of blanks at both ends
    bool operator<(const TKonfig& o) const {
        return std::tie(zustand, position, versatz, zellen) <
               std::tie(o.zustand, o.position, o.versatz, o.zellen);
    }
    char Zelle(std::int64_t p) const {
        const std::int64_t i = p - versatz;
        return i >= 0 && i < static_cast<std::int64_t>(zellen.size())
                   ? zellen[static_cast<std::size_t>(i)]
                   : ' ';
    }
    static TKonfig Von(const TMaschine& m) {
        TKonfig k;
        k.zustand = m.Zustand;
        k.position = m.Band->Position();
        std::string z = std::string(m.Band->LWort()) + m.Band->Zeichen() + m.Band->RWort();
        std::int32_t versatz =
            m.Band->Position() - static_cast<std::int32_t>(m.Band->LWortLaenge());
        const auto a = z.find_first_not_of(' ');
        if (a == std::string::npos) {
            z.clear();
            versatz = 0;
        } else {
            z = z.substr(a, z.find_last_not_of(' ') - a + 1);
            versatz += static_cast<std::int32_t>(a);
        }
        k.zellen = z;
        k.versatz = versatz;
        return k;
    }
};

// The translated-cycle condition checked by brute force on two kept configurations: the
// head at t1 and t2 beyond every non-blank cell on the side, same state, and the cells read
// in between, shifted by the distance, the same again.
bool Verschoben(const std::vector<TKonfig>& k, std::size_t t1, std::size_t t2, bool rechts) {
    const TKonfig &a = k[t1], &b = k[t2];
    const std::int64_t d = rechts ? b.position - a.position : a.position - b.position;
    if (a.zustand != b.zustand || d <= 0)
        return false;
    for (const TKonfig* x : {&a, &b}) {
        const std::int64_t ende = x->versatz + static_cast<std::int64_t>(x->zellen.size());
        if (!x->zellen.empty() && (rechts ? ende - 1 > x->position : x->versatz < x->position))
            return false;
    }
    std::int64_t weitester = a.position;
    for (std::size_t t = t1; t <= t2; ++t)
        weitester = rechts ? std::min<std::int64_t>(weitester, k[t].position)
                           : std::max<std::int64_t>(weitester, k[t].position);
    const std::int64_t von = std::min(weitester, static_cast<std::int64_t>(a.position));
    const std::int64_t bis = std::max(weitester, static_cast<std::int64_t>(a.position));
    for (std::int64_t p = von; p <= bis; ++p)
        if (a.Zelle(p) != b.Zelle(rechts ? p + d : p - d))
            return false;
    return true;
}

TEST(Endlos, WieLangsamerDetektor) {
    std::mt19937 zufall(3);
    constexpr std::size_t kSchritte = 1500;
    int schleifen = 0, verschoben = 0, halten = 0;
    for (int runde = 0; runde < 400; ++runde) {
        SCOPED_TRACE(runde);
        const unsigned saat = zufall();
        const int zustaende = 2 + runde % 3;
        TMaschine langsam, schnell;
        for (TMaschine* m : {&langsam, &schnell}) {
            std::mt19937 z(saat);
            hilfe::Zufallstafel(*m, z, zustaende, 0.9);
        }
        // The slow detector: all configurations, the first repeat, the first translated
        // cycle found by trying every earlier step.
        std::vector<TKonfig> konfig{TKonfig::Von(langsam)};
        std::map<TKonfig, std::size_t> gesehen{{konfig[0], 0}};
        std::size_t erstesEnde = 0; // the step of the slow detector's first finding
        bool haelt = false;
        while (konfig.size() <= kSchritte && erstesEnde == 0) {
            const std::int32_t vorher = langsam.Schritte;
            langsam.Schritt();
            if (langsam.Schritte == vorher || langsam.Gestoppt) {
                haelt = true;
                break;
            }
            konfig.push_back(TKonfig::Von(langsam));
            const std::size_t t = konfig.size() - 1;
            if (!gesehen.emplace(konfig[t], t).second)
                erstesEnde = t;
            for (std::size_t t1 = 0; t1 < t && erstesEnde == 0; ++t1)
                if (Verschoben(konfig, t1, t, true) || Verschoben(konfig, t1, t, false))
                    erstesEnde = t;
        }

        TSchnelllauf lauf(schnell);
        lauf.Schrittgrenze = 20 * static_cast<std::int64_t>(kSchritte);
        lauf.Beginnen();
        const TLaufende e = lauf.BisZumEnde();
        if (haelt) {
            ++halten;
            EXPECT_TRUE(e.Art == TEnde::KeinBefehl || e.Art == TEnde::StoppBefehl);
            EXPECT_EQ(schnell.Schritte, langsam.Schritte);
            continue;
        }
        if (erstesEnde == 0)
            continue; // undecided within the slow detector's steps
        // The slow detector found a run that can never end: the fast one finds it too, and
        // what it claims holds.
        ASSERT_TRUE(e.Art == TEnde::Endlosschleife || e.Art == TEnde::EndlosRechts ||
                    e.Art == TEnde::EndlosLinks)
            << GrundText(e) << " slow: step " << erstesEnde;
        EXPECT_LE(e.Schritt, 8 * static_cast<std::int64_t>(erstesEnde) + 200);
        if (static_cast<std::size_t>(e.Schritt) >= konfig.size()) {
            // Carry the slow run on to the step the fast one names.
            while (konfig.size() <= static_cast<std::size_t>(e.Schritt)) {
                langsam.Schritt();
                konfig.push_back(TKonfig::Von(langsam));
            }
        }
        const auto t2 = static_cast<std::size_t>(e.Schritt);
        const auto t1 = static_cast<std::size_t>(e.Frueher);
        if (e.Art == TEnde::Endlosschleife) {
            ++schleifen;
            EXPECT_FALSE(konfig[t1] < konfig[t2] || konfig[t2] < konfig[t1]);
            // The period is the one of the first repeat.
            std::map<TKonfig, std::size_t> erste;
            for (std::size_t t = 0; t < konfig.size(); ++t) {
                const auto [it, neu] = erste.emplace(konfig[t], t);
                if (!neu) {
                    EXPECT_EQ(t2 - t1, t - it->second);
                    break;
                }
            }
        } else {
            ++verschoben;
            EXPECT_TRUE(Verschoben(konfig, t1, t2, e.Art == TEnde::EndlosRechts));
        }
    }
    // The random machines cover every kind of end.
    EXPECT_GT(schleifen, 10);
    EXPECT_GT(verschoben, 10);
    EXPECT_GT(halten, 10);
}

} // namespace
