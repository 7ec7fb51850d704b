// The machine: steps, runs, halting, breakpoints, interruption, step-count overflow, and
// OnSchritt handlers that change the machine under the running step.

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UMaschine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// An instruction as the fields stand: state, next state, read, written, command, breakpoint.
void Tafel(TMaschine& m, std::initializer_list<TBefehl> befehle) {
    for (const auto& b : befehle)
        m.Tafel->Einfuegen(std::make_unique<TBefehl>(b));
}

std::string Bandtext(const TBand& b) {
    return std::string(b.LWort()) + "[" + b.Zeichen() + "]" + b.RWort();
}

TEST(Maschine, NeueMaschine) {
    TMaschine m;
    EXPECT_EQ(m.Zustand, 0);
    EXPECT_EQ(m.Schritte, 0);
    EXPECT_EQ(m.Warten, 10);
    EXPECT_FALSE(m.Gestoppt);
    EXPECT_FALSE(m.Unterbrochen);
    EXPECT_FALSE(m.OnSchritt);
    ASSERT_NE(m.Tafel, nullptr);
    ASSERT_NE(m.Band, nullptr);
    EXPECT_EQ(m.Tafel->Count(), 0);
    EXPECT_EQ(Bandtext(*m.Band), "[ ]");
    EXPECT_EQ(m.Band->Position(), 0);
    EXPECT_EQ(m.AktuellerBefehl(), nullptr);
}

struct SchrittFall {
    const char* Name;
    std::vector<TBefehl> Befehle;
    bool Gestoppt;
    // expected after one Schritt
    const char* Band;
    std::int32_t Position;
    std::int32_t Zustand;
    std::int32_t Schritte;
    bool GestopptDanach;
    int Ereignisse;
};

class Schritt : public ::testing::TestWithParam<SchrittFall> {};

TEST_P(Schritt, Ergebnis) {
    const auto& f = GetParam();
    TMaschine m;
    for (const auto& b : f.Befehle)
        m.Tafel->Einfuegen(std::make_unique<TBefehl>(b));
    m.Band->Setzen("l", 'a', "r");
    m.Gestoppt = f.Gestoppt;
    int ereignisse = 0;
    m.OnSchritt = [&](void* sender) {
        EXPECT_EQ(sender, &m);
        ++ereignisse;
    };
    m.Schritt();
    EXPECT_EQ(Bandtext(*m.Band), f.Band);
    EXPECT_EQ(m.Band->Position(), f.Position);
    EXPECT_EQ(m.Zustand, f.Zustand);
    EXPECT_EQ(m.Schritte, f.Schritte);
    EXPECT_EQ(m.Gestoppt, f.GestopptDanach);
    EXPECT_EQ(ereignisse, f.Ereignisse);
}

const SchrittFall kSchrittFaelle[] = {
    {"LeereTafel", {}, false, "l[a]r", 0, 0, 0, false, 0},
    {"KeinPassenderBefehl",
     {{1, 1, 'a', 'x', 'R', false}, {0, 1, 'b', 'x', 'R', false}},
     false,
     "l[a]r",
     0,
     0,
     0,
     false,
     0},
    {"Rechts", {{0, 3, 'a', 'b', 'R', false}}, false, "lb[r]", 1, 3, 1, false, 1},
    {"Links", {{0, 3, 'a', 'b', 'L', false}}, false, "[l]br", -1, 3, 1, false, 1},
    {"HaltepunktZaehltNichtBeimSchritt",
     {{0, 3, 'a', 'b', 'N', true}},
     false,
     "l[b]r",
     0,
     3,
     1,
     false,
     1},
    {"StoppBefehl", {{0, 3, 'a', 'b', 'S', false}}, false, "l[b]r", 0, 3, 1, true, 1},
    {"FremderKopfbefehlZaehlt", {{0, 3, 'a', 'b', 'r', false}}, false, "l[a]r", 0, 3, 1, false, 1},
    {"NullAlsKopfbefehl", {{0, 4, 'a', 'b', '\0', false}}, false, "l[a]r", 0, 4, 1, false, 1},
    {"Gestoppt", {{0, 3, 'a', 'b', 'R', false}}, true, "l[a]r", 0, 0, 0, true, 0},
};

INSTANTIATE_TEST_SUITE_P(Maschine, Schritt, ::testing::ValuesIn(kSchrittFaelle),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Maschine, GestopptBleibtGestoppt) {
    TMaschine m;
    Tafel(m, {{0, 0, ' ', 'x', 'S', false}, {0, 0, 'x', 'y', 'R', false}});
    m.Schritt();
    ASSERT_TRUE(m.Gestoppt);
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    m.Schritt();
    m.Lauf();
    EXPECT_EQ(Bandtext(*m.Band), "[x]");
    EXPECT_EQ(m.Schritte, 1);
    EXPECT_EQ(ereignisse, 0);
    m.Gestoppt = false;
    m.Schritt();
    EXPECT_EQ(Bandtext(*m.Band), "y[ ]");
}

// The endless writer: state 0 on a blank writes 1, moves right, stays in state 0.
TEST(Maschine, LaufBisStopptaste) {
    TMaschine m;
    Tafel(m, {{0, 0, ' ', '1', 'R', false}});
    int ereignisse = 0;
    m.OnSchritt = [&](void* sender) {
        ++ereignisse;
        EXPECT_EQ(static_cast<TMaschine*>(sender)->Schritte, ereignisse);
        if (ereignisse == 25)
            static_cast<TMaschine*>(sender)->Unterbrochen = true;
    };
    m.Unterbrochen = true; // a press before the run has no effect
    m.Lauf();
    EXPECT_EQ(ereignisse, 25);
    EXPECT_EQ(m.Schritte, 25);
    EXPECT_EQ(m.Band->LWort(), std::string(25, '1'));
    EXPECT_EQ(m.Band->Position(), 25);
    EXPECT_TRUE(m.Unterbrochen);
    EXPECT_FALSE(m.Gestoppt);
}

TEST(Maschine, LaufEndetBeimStoppBefehlUndOhneBefehl) {
    for (const char letzter : {'S', 'R'}) {
        SCOPED_TRACE(letzter);
        TMaschine m;
        Tafel(m, {{0, 1, ' ', 'a', 'R', false},
                  {1, 2, ' ', 'b', 'R', false},
                  {2, 3, ' ', 'c', letzter, false},
                  {3, 4, ' ', 'd', 'R', false}});
        int ereignisse = 0;
        m.OnSchritt = [&](void*) { ++ereignisse; };
        m.Lauf();
        EXPECT_EQ(ereignisse, letzter == 'S' ? 3 : 4);
        EXPECT_EQ(m.Gestoppt, letzter == 'S');
        EXPECT_FALSE(m.Unterbrochen);
        EXPECT_EQ(Bandtext(*m.Band), letzter == 'S' ? "ab[c]" : "abcd[ ]");
    }
}

TEST(Maschine, Haltepunkte) {
    TMaschine m;
    Tafel(m, {{0, 1, ' ', 'a', 'R', true},
              {1, 2, ' ', 'b', 'R', true},
              {2, 3, ' ', 'c', 'R', false},
              {3, 3, ' ', 'd', 'S', false}});
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    // The breakpoint of the first instruction is not looked at; the second one stops the run
    // before it executes.
    m.Lauf();
    EXPECT_EQ(ereignisse, 1);
    EXPECT_EQ(m.Schritte, 1);
    EXPECT_TRUE(m.Unterbrochen);
    ASSERT_NE(m.AktuellerBefehl(), nullptr);
    EXPECT_EQ(m.AktuellerBefehl()->Zustand, 1);
    m.Lauf();
    EXPECT_EQ(ereignisse, 4);
    EXPECT_TRUE(m.Gestoppt);
    EXPECT_FALSE(m.Unterbrochen);
    EXPECT_EQ(Bandtext(*m.Band), "abc[d]");
}

TEST(Maschine, LaufOhneBefehlTutNichts) {
    TMaschine m;
    Tafel(m, {{1, 1, ' ', 'a', 'R', false}});
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    m.Unterbrochen = true;
    m.Lauf();
    EXPECT_EQ(ereignisse, 0);
    EXPECT_EQ(m.Schritte, 0);
    EXPECT_FALSE(m.Unterbrochen);
}

TEST(Maschine, LaufAufAngehaltenerMaschineMerktNurDenHaltepunkt) {
    // A halted machine executes nothing, but the run still looks at the current
    // instruction: a breakpoint there leaves the machine interrupted.
    for (const bool haltepunkt : {false, true}) {
        TMaschine m;
        Tafel(m, {{0, 1, ' ', 'a', 'R', haltepunkt}});
        m.Gestoppt = true;
        int ereignisse = 0;
        m.OnSchritt = [&](void*) { ++ereignisse; };
        m.Lauf();
        EXPECT_EQ(ereignisse, 0);
        EXPECT_EQ(m.Schritte, 0);
        EXPECT_EQ(m.Zustand, 0);
        EXPECT_EQ(m.Unterbrochen, haltepunkt);
    }
}

// At the highest step count a step cannot be counted: Schritt and Lauf raise the overflow
// before the tape acts and leave the machine exactly as it was, click after click, also
// for an S instruction. One count below, the step is made.
TEST(Maschine, SchrittzahlUeberlauf) {
    for (const char befehl : {'S', 'R'})
        for (const bool lauf : {false, true}) {
            SCOPED_TRACE(std::string(1, befehl) + (lauf ? " Lauf" : " Schritt"));
            TMaschine m;
            Tafel(m, {{0, 7, 'a', 'b', befehl, false}});
            m.Band->Setzen("", 'a', "c");
            m.Schritte = INT_MAX;
            int ereignisse = 0;
            m.OnSchritt = [&](void*) { ++ereignisse; };
            for (int klick = 0; klick < 2; ++klick) {
                EXPECT_THROW(lauf ? m.Lauf() : m.Schritt(), EIntOverflow);
                EXPECT_EQ(Bandtext(*m.Band), "[a]c");
                EXPECT_EQ(m.Band->Position(), 0);
                EXPECT_EQ(m.Zustand, 0);
                EXPECT_EQ(m.Schritte, INT_MAX);
                EXPECT_FALSE(m.Gestoppt);
                EXPECT_EQ(ereignisse, 0);
            }
            m.Schritte = INT_MAX - 1;
            m.Schritt();
            EXPECT_EQ(m.Schritte, INT_MAX);
            EXPECT_EQ(m.Zustand, 7);
            EXPECT_EQ(m.Gestoppt, befehl == 'S');
            EXPECT_EQ(ereignisse, 1);
        }
}

// A step whose move would make the tape longer than it may be changes nothing: the head cell
// keeps its symbol, and state, step count and position stay; no event. Schritt and Lauf try
// the same machine in turn.
TEST(Maschine, SchrittOhnePlatzAendertNichts) {
    const auto grenze = static_cast<std::int32_t>(TBand::MaxZellen);
    for (const char befehl : {'R', 'L'}) {
        SCOPED_TRACE(befehl);
        TMaschine m;
        Tafel(m, {{0, 1, ' ', 'x', befehl, false}});
        m.Band->GeheZu(befehl == 'R' ? grenze - 1 : 1 - grenze); // the tape at its limit
        const std::int32_t position = m.Band->Position();
        int ereignisse = 0;
        m.OnSchritt = [&](void*) { ++ereignisse; };
        for (const bool lauf : {false, true}) {
            SCOPED_TRACE(lauf ? "Lauf" : "Schritt");
            EXPECT_THROW(lauf ? m.Lauf() : m.Schritt(), EOutOfMemory);
            EXPECT_EQ(m.Band->Zeichen(), ' ');
            EXPECT_EQ(m.Band->Position(), position);
            EXPECT_EQ(m.Band->LWortLaenge() + m.Band->RWortLaenge() + 1, TBand::MaxZellen);
            EXPECT_EQ(m.Zustand, 0);
            EXPECT_EQ(m.Schritte, 0);
            EXPECT_EQ(ereignisse, 0);
        }
    }
}

TEST(Maschine, ZustandOhneSchluessel) {
    TMaschine m;
    Tafel(m, {{0, 5000000, ' ', 'a', 'R', false}});
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    // The lookup after the step fails: the step stays done.
    EXPECT_THROW(m.Lauf(), EIntOverflow);
    EXPECT_EQ(ereignisse, 1);
    EXPECT_EQ(m.Zustand, 5000000);
    EXPECT_EQ(Bandtext(*m.Band), "a[ ]");
    // Now the lookup of the step itself fails, before any change.
    EXPECT_THROW(m.Schritt(), EIntOverflow);
    EXPECT_EQ(m.Schritte, 1);
    EXPECT_EQ(ereignisse, 1);
}

TEST(Maschine, CreateBehaeltOnSchritt) {
    TMaschine m;
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    Tafel(m, {{0, 0, ' ', 'a', 'R', false}});
    m.Schritt();
    m.Zustand = 4;
    m.Warten = 0;
    m.Gestoppt = true;
    m.Unterbrochen = true;
    const std::shared_ptr<TTafel> alteTafel = m.Tafel;
    const std::shared_ptr<TBand> altesBand = m.Band;
    m.Create();
    EXPECT_NE(m.Tafel, alteTafel);
    EXPECT_NE(m.Band, altesBand);
    EXPECT_EQ(m.Tafel->Count(), 0);
    EXPECT_EQ(Bandtext(*m.Band), "[ ]");
    EXPECT_EQ(m.Zustand, 0);
    EXPECT_EQ(m.Schritte, 0);
    EXPECT_EQ(m.Warten, 10);
    EXPECT_FALSE(m.Gestoppt);
    EXPECT_FALSE(m.Unterbrochen);
    ASSERT_TRUE(m.OnSchritt);
    m.OnSchritt(&m);
    EXPECT_EQ(ereignisse, 2);
    // A holder of the former table and tape still has them.
    EXPECT_EQ(alteTafel->Count(), 1);
    EXPECT_EQ(Bandtext(*altesBand), "a[ ]");
}

// Handlers that pull the ground from under the step: the step must read nothing of its
// instruction after firing OnSchritt and look up the next one afresh. Under the sanitizers a
// stale access fails the test.
struct EingriffFall {
    const char* Name;
    // The handler, given the machine and the number of the step just done (from 1).
    void (*Eingriff)(TMaschine& m, int schritt);
    const char* Band;
    std::int32_t Schritte;
};

class Eingriff : public ::testing::TestWithParam<EingriffFall> {};

// Counts 1, 2, 3 ... in state 0, then halts in state 1 on x.
void Zaehler(TMaschine& m) {
    Tafel(m, {{0, 0, ' ', '1', 'R', false},
              {0, 0, '1', '2', 'R', false},
              {0, 1, 'x', 'x', 'N', false},
              {1, 1, 'x', 'y', 'S', false}});
}

TEST_P(Eingriff, LaufUndSchrittUeberleben) {
    const auto& f = GetParam();
    for (const bool lauf : {true, false}) {
        SCOPED_TRACE(lauf ? "Lauf" : "Schritt");
        TMaschine m;
        Zaehler(m);
        m.Band->Setzen("", ' ', "11x");
        int schritt = 0;
        m.OnSchritt = [&m, &schritt, eingriff = f.Eingriff](void*) { eingriff(m, ++schritt); };
        if (lauf)
            m.Lauf();
        else
            for (int i = 0; i < 20 && !m.Gestoppt; ++i)
                m.Schritt();
        EXPECT_EQ(Bandtext(*m.Band), f.Band);
        EXPECT_EQ(m.Schritte, f.Schritte);
    }
}

const EingriffFall kEingriffe[] = {
    {"LoeschtAusgefuehrtenBefehl",
     [](TMaschine& m, int) {
         // The instruction just executed is the one for the cell left of the head.
         const char gelesen = m.Band->LWort().back() == '1' ? ' ' : '1';
         m.Tafel->Entfernen(m.Tafel->IndexVon(0, gelesen));
     },
     "12[1]x", 2},
    {"ErsetztAlleBefehle",
     [](TMaschine& m, int schritt) {
         if (schritt == 1) {
             m.Tafel->Leeren();
             Tafel(m, {{0, 0, '1', 'z', 'R', false}, {0, 0, 'x', 'q', 'S', false}});
         }
     },
     "1zz[q]", 4},
    {"Create",
     [](TMaschine& m, int schritt) {
         if (schritt == 2) {
             m.Create();
             Tafel(m, {{0, 0, ' ', 'n', 'S', false}});
         }
     },
     "[n]", 1},
    {"LaedtAndereMaschine",
     [](TMaschine& m, int schritt) {
         if (schritt == 1) {
             auto datei = TLeseDatei::AusText("0\r\n40\r\n10\r\nab\r\n \r\n\r\n2\r\n"
                                              "0\r\n0\r\n \r\nL\r\nS\r\n0\r\n");
             m.Laden(datei);
         }
     },
     "ab[L]", 41},
    {"VerschachtelterLauf",
     [](TMaschine& m, int schritt) {
         if (schritt == 1)
             m.Lauf();
     },
     "122[y]", 5},
    {"ErsetztOnSchritt",
     [](TMaschine& m, int schritt) {
         if (schritt == 1) {
             // A handler with state of its own on the heap, so that a call through a destroyed
             // handler is noticed.
             auto zaehler = std::make_shared<std::vector<int>>(64, 0);
             m.OnSchritt = [zaehler](void*) { ++(*zaehler)[0]; };
         }
     },
     "122[y]", 5},
};

INSTANTIATE_TEST_SUITE_P(Maschine, Eingriff, ::testing::ValuesIn(kEingriffe),
                         [](const auto& info) { return std::string(info.param.Name); });

// The handler replaced while it runs must still be able to use its own captured state.
TEST(Maschine, OnSchrittErsetztSichSelbst) {
    TMaschine m;
    Tafel(m, {{0, 0, ' ', '1', 'R', false}});
    std::vector<std::string> protokoll;
    auto text = std::make_shared<std::string>(100, 'h');
    m.OnSchritt = [&m, &protokoll, text](void*) {
        m.OnSchritt = [&m](void*) { m.Unterbrochen = true; };
        protokoll.push_back(*text); // the capture of the replaced handler
    };
    text.reset();
    m.Lauf();
    ASSERT_EQ(protokoll.size(), 1u);
    EXPECT_EQ(protokoll[0], std::string(100, 'h'));
    EXPECT_EQ(m.Schritte, 2);
}

} // namespace
