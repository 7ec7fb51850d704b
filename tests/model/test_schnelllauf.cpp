// Lauf without a handler (its fast loop) and the full-speed run in pieces: both leave the
// machine exactly as Lauf with a handler does, and end for the same reasons.

#include "MaschinenHilfe.h"

#include "model/grundlagen/UFehler.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UGrund.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>
#include <random>
#include <vector>

using hilfe::TStand;

namespace {

constexpr auto kOhneFrist = std::chrono::hours(1000);

// Lauf through its stepwise loop (a handler is assigned), stopped from the handler after
// `grenze` steps as the Stopp button would.
TStand LaufMitHandler(TMaschine& m, std::int64_t grenze) {
    std::int64_t n = 0;
    m.OnSchritt = [&](void*) {
        if (++n == grenze)
            m.Unterbrochen = true;
    };
    m.Lauf();
    m.OnSchritt = nullptr;
    return TStand::Von(m);
}

// The outcome of a call: the machine afterwards and the error it threw, if any.
struct TErgebnis {
    TStand stand;
    std::string fehler;
    bool operator==(const TErgebnis&) const = default;
};
std::ostream& operator<<(std::ostream& o, const TErgebnis& e) {
    return o << e.stand << " " << e.fehler;
}
TErgebnis Ausfuehren(TMaschine& m, const std::function<void()>& f) {
    TErgebnis e;
    try {
        f();
    } catch (const std::exception& x) {
        e.fehler = x.what();
    }
    e.stand = TStand::Von(m);
    return e;
}

// Machines whose ends test the table's rules: the last entry of a key counts, states far
// apart, a command outside L N R S, breakpoints on the first and a later instruction, a
// state without a key after the first step.
struct TFall {
    const char* name;
    std::initializer_list<std::string_view> tafel;
    const char* band;
};
const TFall kFaelle[] = {
    {"letzter_eintrag_zaehlt", {"Z0 _ : a R Z1", "Z0 _ : b R Z1", "Z1 _ : c S Z2"}, ""},
    {"weit_auseinander", {"Z0 _ : a R Z5000", "Z5000 _ : b L Z-3000", "Z-3000 a : c S Z1"}, ""},
    {"befehl_ausserhalb", {"Z0 _ : a X Z1", "Z1 a : b R Z2"}, ""},
    {"haltepunkt_zuerst", {"Z0 _ : a R Z0 *", "Z0 1 : 1 R Z1", "Z1 _ : x N Z2"}, " 1"},
    {"haltepunkt_spaeter", {"Z0 _ : a R Z1", "Z1 _ : b R Z2 *", "Z2 _ : c S Z3"}, ""},
    {"zustand_ohne_schluessel", {"Z0 _ : a R Z5000000"}, ""},
    {"leere_tafel", {}, ""},
    {"stopp_dann_haltepunkt", {"Z0 _ : a S Z1", "Z1 a : b R Z1 *"}, ""},
    {"laeuft_ins_band",
     {"Z0 1 : 1 R Z0", "Z0 _ : 1 L Z1", "Z1 1 : 1 L Z1", "Z1 _ : _ S Z9"},
     "1111111"},
};

class LaufFall : public ::testing::TestWithParam<TFall> {};

void Aufbauen(TMaschine& m, const TFall& f) {
    hilfe::Tafel(m, f.tafel);
    const std::string band = f.band;
    if (!band.empty())
        m.Band->Setzen("", band[0], band.substr(1));
}

TEST_P(LaufFall, OhneHandlerWieMitHandler) {
    const TFall& f = GetParam();
    TMaschine a, b;
    Aufbauen(a, f);
    Aufbauen(b, f);
    const TErgebnis mit = Ausfuehren(a, [&] { LaufMitHandler(a, INT64_MAX); });
    const TErgebnis ohne = Ausfuehren(b, [&] { b.Lauf(); });
    EXPECT_EQ(ohne, mit);
    // The next Lauf goes on from there alike (past the breakpoint).
    a.Gestoppt = b.Gestoppt = false;
    EXPECT_EQ(Ausfuehren(b, [&] { b.Lauf(); }),
              Ausfuehren(a, [&] { LaufMitHandler(a, INT64_MAX); }));
}

TEST_P(LaufFall, SchnelllaufWieLauf) {
    const TFall& f = GetParam();
    TMaschine a, b;
    Aufbauen(a, f);
    Aufbauen(b, f);
    const TErgebnis mit = Ausfuehren(a, [&] { LaufMitHandler(a, INT64_MAX); });
    TSchnelllauf lauf(b);
    TLaufende ende;
    const TErgebnis schnell = Ausfuehren(b, [&] {
        lauf.Beginnen();
        ende = lauf.BisZumEnde();
    });
    EXPECT_EQ(schnell, mit);
    if (!mit.fehler.empty())
        return;
    // The reason says what ended the run.
    if (mit.stand.gestoppt) {
        EXPECT_EQ(ende.Art, TEnde::StoppBefehl);
        EXPECT_EQ(ende.Zustand, b.Zustand);
    } else if (mit.stand.unterbrochen) {
        ASSERT_EQ(ende.Art, TEnde::Haltepunkt);
        EXPECT_EQ(BefehlOhneEnde(&ende.Befehl), BefehlOhneEnde(b.AktuellerBefehl()));
    } else {
        EXPECT_EQ(ende.Art, TEnde::KeinBefehl);
        EXPECT_EQ(ende.Zustand, b.Zustand);
        EXPECT_EQ(ende.Zeichen, b.Band->Zeichen());
    }
}

INSTANTIATE_TEST_SUITE_P(Faelle, LaufFall, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.name); });

// At 2147483647 steps the next step fails before the tape acts and changes nothing.
TEST(Schnelllauf, SchrittzahlUeberlaufAendertNichts) {
    for (const bool schnell : {false, true}) {
        SCOPED_TRACE(schnell);
        TMaschine m;
        hilfe::Tafel(m, {"Z0 _ : a R Z1", "Z1 _ : b R Z0"});
        m.Schritte = INT_MAX - 1;
        const auto lauf = [&] {
            if (schnell) {
                TSchnelllauf s(m);
                s.EndlosErkennen = false;
                s.Beginnen();
                s.BisZumEnde();
            } else {
                m.Lauf();
            }
        };
        const TErgebnis e = Ausfuehren(m, lauf);
        EXPECT_EQ(e.fehler, "Integer overflow");
        EXPECT_EQ(e.stand.schritte, INT_MAX);
        EXPECT_EQ(e.stand.links, "a");
        EXPECT_EQ(e.stand.zeichen, ' ');
        EXPECT_EQ(e.stand.zustand, 1);
        EXPECT_EQ(e.stand.letzterZustand, 0);
    }
}

// Random machines, stopped after a random number of steps (the Stopp button between two
// pieces) or ending by themselves: the full-speed run in random pieces leaves the machine
// exactly as Lauf with a handler.
TEST(Schnelllauf, InStueckenWieLauf) {
    std::mt19937 zufall(11);
    for (int runde = 0; runde < 400; ++runde) {
        SCOPED_TRACE(runde);
        const unsigned saat = zufall();
        const int zustaende = 2 + runde % 4;
        const std::int64_t halt = 1 + zufall() % 600;
        TMaschine a, b;
        for (TMaschine* m : {&a, &b}) {
            std::mt19937 z(saat);
            hilfe::Zufallstafel(*m, z, zustaende, 0.85, true, true);
        }
        const TErgebnis mit = Ausfuehren(a, [&] { LaufMitHandler(a, halt); });
        const bool gestoppt =
            mit.stand.unterbrochen && !a.AktuellerBefehl()->Haltepunkt && a.Schritte == halt;
        TSchnelllauf lauf(b);
        lauf.EndlosErkennen = false;
        TLaufende ende;
        const TErgebnis schnell = Ausfuehren(b, [&] {
            lauf.Beginnen();
            for (;;) {
                const std::int64_t bisHalt = halt - lauf.Ausgefuehrt();
                const std::int64_t stueck = std::min<std::int64_t>(1 + zufall() % 50, bisHalt);
                ende = lauf.Weiter(stueck, kOhneFrist);
                if (ende.Art != TEnde::Keins)
                    break;
                if (lauf.Ausgefuehrt() == halt)
                    b.Unterbrochen = true; // Stopp between two pieces
            }
        });
        ASSERT_EQ(schnell, mit);
        if (gestoppt) {
            EXPECT_EQ(ende.Art, TEnde::Unterbrochen);
        }
    }
}

// Long walks past the stored cells, also near the ends of the position range: the run in
// pieces leaves the same machine (every stored cell, position, fields) or the same failure
// as Lauf with a handler stopped after as many steps.
TEST(Schnelllauf, WeiteWegeWieLauf) {
    const std::string einsen(6000, '1');
    const struct {
        const char* name;
        std::initializer_list<std::string_view> tafel;
        std::string zellen;
        std::int32_t position;
        std::int64_t grenze;
    } faelle[] = {
        {"rechts_ins_leere", {"Z0 _ : 1 R Z0"}, " ", 0, 20000},
        {"links_ins_leere", {"Z0 _ : 1 L Z0"}, " ", 0, 20000},
        {"ueber_das_wort_und_zurueck",
         {"Z0 1 : _ R Z0", "Z0 _ : 1 L Z1", "Z1 _ : 1 L Z1"},
         einsen,
         0,
         20000},
        {"knapp_unter_der_hoechsten_position", {"Z0 _ : 1 R Z0"}, " ", INT32_MAX - 3000, 0},
        {"an_der_hoechsten_position", {"Z0 _ : 1 R Z0"}, " ", INT32_MAX - 2, 0},
        {"an_der_kleinsten_position", {"Z0 _ : 1 L Z0"}, " ", INT32_MIN + 2, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaschine a, b;
        for (TMaschine* m : {&a, &b}) {
            hilfe::Tafel(*m, f.tafel);
            m->Band->ZellenSetzen(f.zellen, 0, f.position);
        }
        const TErgebnis mit =
            Ausfuehren(a, [&] { LaufMitHandler(a, f.grenze > 0 ? f.grenze : INT64_MAX); });
        TSchnelllauf lauf(b);
        lauf.EndlosErkennen = false;
        lauf.Schrittgrenze = f.grenze;
        const TErgebnis schnell = Ausfuehren(b, [&] {
            lauf.Beginnen();
            lauf.BisZumEnde();
        });
        EXPECT_EQ(schnell, mit);
        if (f.grenze > 0)
            EXPECT_EQ(b.Schritte, f.grenze);
        else
            EXPECT_EQ(mit.fehler, "Integer overflow");
    }
}

TEST(Schnelllauf, Schrittgrenze) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : 1 R Z1", "Z1 _ : 1 L Z0", "Z0 1 : 1 L Z0", "Z1 1 : 1 R Z1"});
    TSchnelllauf lauf(m);
    lauf.EndlosErkennen = false;
    lauf.Schrittgrenze = 1000;
    lauf.Beginnen();
    EXPECT_EQ(lauf.Weiter(300, kOhneFrist).Art, TEnde::Keins);
    EXPECT_EQ(m.Schritte, 300);
    const TLaufende e = lauf.Weiter(INT64_MAX, kOhneFrist);
    EXPECT_EQ(e.Art, TEnde::Grenze);
    EXPECT_EQ(GrundText(e), "Schrittgrenze von 1000 Schritten erreicht");
    EXPECT_EQ(m.Schritte, 1000);
    EXPECT_TRUE(m.Unterbrochen);
    // An ended run stays ended.
    EXPECT_EQ(lauf.Weiter(10, kOhneFrist).Art, TEnde::Grenze);
    EXPECT_EQ(m.Schritte, 1000);
}

// A piece also ends when its time is up; the run goes on in the next.
TEST(Schnelllauf, ZeitBegrenztDasStueck) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : 1 R Z1", "Z1 _ : 1 L Z0", "Z0 1 : 1 L Z0", "Z1 1 : 1 R Z1"});
    TSchnelllauf lauf(m);
    lauf.EndlosErkennen = false;
    lauf.Beginnen();
    EXPECT_EQ(lauf.Weiter(INT64_MAX, std::chrono::milliseconds(5)).Art, TEnde::Keins);
    const std::int32_t nach = m.Schritte;
    EXPECT_GT(nach, 0);
    EXPECT_EQ(lauf.Weiter(7, kOhneFrist).Art, TEnde::Keins);
    EXPECT_EQ(m.Schritte, nach + 7);
}

// Between two pieces the table may change; the next piece uses it.
TEST(Schnelllauf, NimmtAenderungenZwischenStueckenAuf) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : 1 R Z0"});
    TSchnelllauf lauf(m);
    lauf.EndlosErkennen = false;
    lauf.Beginnen();
    EXPECT_EQ(lauf.Weiter(5, kOhneFrist).Art, TEnde::Keins);
    m.Tafel->Einfuegen(BefehlAusText("Z0 _ : x S Z7", m.Band->Bewegungen()));
    const TLaufende e = lauf.Weiter(5, kOhneFrist);
    EXPECT_EQ(e.Art, TEnde::StoppBefehl);
    EXPECT_EQ(GrundText(e), "Stopp-Befehl, Endzustand Z7");
    EXPECT_EQ(m.Schritte, 6);
    EXPECT_EQ(std::string(m.Band->LWort()), "11111");
    EXPECT_EQ(m.Band->Zeichen(), 'x');
}

// The run keeps its copies of the table between pieces only while the machine holds the same
// table, unchanged: another table in its place is copied afresh.
TEST(Schnelllauf, EineNeueTafelWirdNeuKopiert) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : 1 R Z0"});
    TSchnelllauf lauf(m);
    lauf.EndlosErkennen = false;
    lauf.Beginnen();
    EXPECT_EQ(lauf.Weiter(5, kOhneFrist).Art, TEnde::Keins);
    auto neu = std::make_shared<TTafel>();
    neu->Einfuegen(BefehlAusText("Z0 _ : x S Z7", m.Band->Bewegungen()));
    m.Tafel = neu;
    EXPECT_EQ(lauf.Weiter(5, kOhneFrist).Art, TEnde::StoppBefehl);
    EXPECT_EQ(m.Zustand, 7);
    EXPECT_EQ(m.Band->Zeichen(), 'x');
}

// Near the ends of the position range the full-speed run's copy of the tape has little room:
// a chain of states walks the head to its edge, where the next instruction carries a
// breakpoint. Both runs end before it.
TEST(Schnelllauf, HaltepunktAmRandDerKopie) {
    constexpr int kWeg = 5;
    for (const char richtung : {'R', 'L'}) {
        SCOPED_TRACE(richtung);
        TMaschine a, b;
        for (TMaschine* m : {&a, &b}) {
            for (int z = 0; z < kWeg; ++z) {
                auto befehl = std::make_unique<TBefehl>();
                befehl->Setzen(z, ' ', '1', richtung, z + 1, false);
                m->Tafel->Anhaengen(std::move(befehl));
            }
            auto halt = std::make_unique<TBefehl>();
            halt->Setzen(kWeg, ' ', 'x', 'N', kWeg, true);
            m->Tafel->Anhaengen(std::move(halt));
            m->Band->ZellenSetzen(" ", 0, richtung == 'R' ? INT32_MAX - kWeg : INT32_MIN + kWeg);
        }
        const TErgebnis mit = Ausfuehren(a, [&] { LaufMitHandler(a, INT64_MAX); });
        ASSERT_EQ(a.Schritte, kWeg);
        TSchnelllauf lauf(b);
        lauf.EndlosErkennen = false;
        TLaufende ende;
        const TErgebnis schnell = Ausfuehren(b, [&] {
            lauf.Beginnen();
            ende = lauf.BisZumEnde();
        });
        EXPECT_EQ(schnell, mit);
        EXPECT_EQ(ende.Art, TEnde::Haltepunkt);
    }
}

// Random machines that drift along a random tape, far from position 0 and near the ends of
// the position range, with breakpoints: run after run, the full-speed run (with history and
// detection, as the window drives it, in pieces of random length) ends wherever Lauf ends.
TEST(Schnelllauf, EndetUeberallWoLaufEndet) {
    std::mt19937 zufall(19);
    const std::int32_t starts[] = {0, 5000000, -70000000, INT32_MAX - 30000, INT32_MIN + 30000};
    for (int runde = 0; runde < 60; ++runde) {
        SCOPED_TRACE(runde);
        const int zustaende = 3 + runde % 5;
        TMaschine a, b;
        std::string zellen(static_cast<std::size_t>(zufall() % 9000), ' ');
        for (char& c : zellen)
            c = zufall() % 3 == 0 ? '1' : ' ';
        zellen += ' ';
        const std::int32_t start = starts[runde % 5];
        const std::size_t kopf = zufall() % zellen.size();
        const unsigned saat = zufall();
        for (TMaschine* m : {&a, &b}) {
            std::mt19937 z(saat);
            std::uniform_real_distribution<double> wahl(0, 1);
            const double rechts = wahl(z) < 0.5 ? 0.8 : 0.2; // the drift
            for (int zustand = 0; zustand < zustaende; ++zustand)
                for (const char c : {' ', '1'}) {
                    auto befehl = std::make_unique<TBefehl>();
                    befehl->Setzen(zustand, c, wahl(z) < 0.5 ? ' ' : '1',
                                   wahl(z) < rechts ? 'R' : 'L',
                                   static_cast<std::int32_t>(z() % zustaende), wahl(z) < 0.15);
                    m->Tafel->Einfuegen(std::move(befehl));
                }
            m->Band->ZellenSetzen(zellen, kopf, start);
        }
        TVerlauf verlauf;
        verlauf.Beginnen(b);
        std::int64_t gesamt = 0;
        for (int lauf = 0; lauf < 40 && gesamt < 60000; ++lauf) {
            const TErgebnis mit = Ausfuehren(a, [&] { LaufMitHandler(a, 20000); });
            TSchnelllauf s(b, &verlauf);
            TLaufende ende;
            const TErgebnis schnell = Ausfuehren(b, [&] {
                s.Beginnen();
                do {
                    const std::int64_t rest = 20000 - s.Ausgefuehrt();
                    ende = s.Weiter(std::min<std::int64_t>(rest, 1 + zufall() % 12000), kOhneFrist);
                    if (ende.Art == TEnde::Keins && s.Ausgefuehrt() == 20000)
                        b.Unterbrochen = true; // as the handler stops Lauf
                } while (ende.Art == TEnde::Keins);
            });
            if (ende.Art == TEnde::Endlosschleife || ende.Art == TEnde::EndlosRechts ||
                ende.Art == TEnde::EndlosLinks) {
                // A run that can never end passes no breakpoint: Lauf's handler stopped it
                // later, which the full-speed run catches up with without the detector.
                // (Or Lauf failed where the position range ends: so does the catching up.)
                TSchnelllauf weiter(b, &verlauf);
                weiter.EndlosErkennen = false;
                weiter.Schrittgrenze = mit.fehler.empty() ? mit.stand.schritte - b.Schritte : 0;
                const TErgebnis nach = Ausfuehren(b, [&] {
                    weiter.Beginnen();
                    weiter.BisZumEnde();
                });
                EXPECT_EQ(nach.fehler, mit.fehler);
            } else {
                EXPECT_EQ(schnell.fehler, mit.fehler);
            }
            ASSERT_EQ(TStand::Von(b), mit.stand) << mit.fehler;
            if (!mit.fehler.empty() || a.Gestoppt || a.AktuellerBefehl() == nullptr)
                break;
            gesamt = a.Schritte;
        }
    }
}

} // namespace
