// The graph of states: nodes, gathered edges, marks of the run, and its DOT text.
#include "model/unterricht/UDiagramm.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void Befehl(TTafel& t, std::int32_t z, char a, char b, char bew, std::int32_t f, bool hp = false) {
    auto x = std::make_unique<TBefehl>();
    x->Setzen(z, a, b, bew, f, hp);
    t.Einfuegen(std::move(x));
}

std::vector<std::int32_t> Zustaende(const TDiagramm& d) {
    std::vector<std::int32_t> z;
    for (const TDiagrammKnoten& k : d.Knoten)
        z.push_back(k.Zustand);
    return z;
}

const TDiagrammKante* Kante(const TDiagramm& d, std::int32_t von, std::int32_t nach) {
    const auto it = std::find_if(d.Kanten.begin(), d.Kanten.end(), [&](const TDiagrammKante& k) {
        return k.Von == von && k.Nach == nach;
    });
    return it == d.Kanten.end() ? nullptr : &*it;
}

std::vector<std::string> Zeilen(const TDiagrammKante& k) {
    std::vector<std::string> z;
    for (const TDiagrammZeile& l : k.Zeilen)
        z.push_back(ZeilenText(l));
    return z;
}

// Z0 reads a and b towards Z1 (gathered on one edge), loops on the blank, Z1 halts into Z2
// (only a next state), Z-3 reaches Z0 with a breakpoint.
TTafel& Beispiel(TTafel& t) {
    Befehl(t, 1, '1', '1', 'S', 2);
    Befehl(t, 0, 'b', 'x', 'L', 1);
    Befehl(t, 0, 'a', 'a', 'R', 1);
    Befehl(t, 0, ' ', ' ', 'R', 0);
    Befehl(t, -3, 'q', ' ', 'N', 0, true);
    return t;
}

} // namespace

TEST(Diagramm, NodesAreEveryStateNamedAndEdgesGatherParallelInstructions) {
    TTafel t;
    const TDiagramm d = TDiagramm::AusTafel(Beispiel(t));

    EXPECT_EQ(Zustaende(d), (std::vector<std::int32_t>{-3, 0, 1, 2}));
    ASSERT_EQ(d.Kanten.size(), 4u);
    const TDiagrammKante* k01 = Kante(d, 0, 1);
    ASSERT_NE(k01, nullptr);
    EXPECT_EQ(Zeilen(*k01), (std::vector<std::string>{"a : a R", "b : x L"})); // table order
    EXPECT_EQ(Zeilen(*Kante(d, 0, 0)), (std::vector<std::string>{"_ : _ R"}));
    EXPECT_EQ(Zeilen(*Kante(d, -3, 0)), (std::vector<std::string>{"q : _ N *"}));
    EXPECT_TRUE(Kante(d, -3, 0)->Haltepunkt());
    EXPECT_FALSE(k01->Haltepunkt());
    // Only the state an S instruction leads to is final.
    for (const TDiagrammKnoten& k : d.Knoten)
        EXPECT_EQ(k.Endzustand, k.Zustand == 2) << k.Zustand;
    // Edges follow the table (key order): Z-3 first, the halting edge of Z1 last.
    EXPECT_EQ(d.Kanten.front().Von, -3);
    EXPECT_EQ(d.Kanten.back().Von, 1);
}

TEST(Diagramm, LoadedTableWithRepeatedKeysShowsOnlyTheInstructionThatCounts) {
    TTafel t;
    auto a = std::make_unique<TBefehl>();
    a->Setzen(0, 'a', 'b', 'R', 5, false);
    t.Anhaengen(std::move(a));
    auto b = std::make_unique<TBefehl>();
    b->Setzen(0, 'a', 'c', 'S', 7, false);
    t.Anhaengen(std::move(b));
    // A state without a table key is drawn all the same.
    auto c = std::make_unique<TBefehl>();
    c->Setzen(2147483647, 'x', 'x', 'N', 0, false);
    t.Anhaengen(std::move(c));

    const TDiagramm d = TDiagramm::AusTafel(t);
    EXPECT_EQ(Zustaende(d), (std::vector<std::int32_t>{0, 7, 2147483647}));
    EXPECT_EQ(Kante(d, 0, 5), nullptr);
    ASSERT_NE(Kante(d, 0, 7), nullptr);
    EXPECT_EQ(Zeilen(*Kante(d, 0, 7)), (std::vector<std::string>{"a : c S"}));
}

TEST(Diagramm, MarksFollowTheMachine) {
    TMaschine m;
    Beispiel(*m.Tafel);
    m.Band->Setzen("", 'b', "");

    // Ready in Z0 over "b": next is "b : x L" on Z0 -> Z1, nothing executed yet.
    TDiagramm d = TDiagramm::AusMaschine(m);
    for (const TDiagrammKnoten& k : d.Knoten)
        EXPECT_EQ(k.Aktuell, k.Zustand == 0);
    EXPECT_EQ(Kante(d, 0, 1)->Naechste, 1);
    EXPECT_EQ(Kante(d, 0, 1)->Zuletzt, -1);

    // After a step: last on Z0 -> Z1, the machine in Z1 over a blank, no next.
    m.Schritt();
    d = TDiagramm::AusMaschine(m);
    EXPECT_EQ(Kante(d, 0, 1)->Zuletzt, 1);
    for (const TDiagrammKante& k : d.Kanten)
        EXPECT_EQ(k.Naechste, -1);
    EXPECT_TRUE(std::any_of(d.Knoten.begin(), d.Knoten.end(),
                            [](const TDiagrammKnoten& k) { return k.Aktuell && k.Zustand == 1; }));

    // The last instruction deleted meanwhile: no edge is marked for it.
    m.Tafel->Entfernen(m.Tafel->IndexVon(0, 'b'));
    d = TDiagramm::AusMaschine(m);
    for (const TDiagrammKante& k : d.Kanten)
        EXPECT_EQ(k.Zuletzt, -1);
}

TEST(Diagramm, CurrentStateNamedByNoInstructionIsAddedAndRemovedAgain) {
    TTafel t;
    TDiagramm d = TDiagramm::AusTafel(Beispiel(t));
    const TDiagramm ohne = d;

    d.Markieren({std::int32_t{5}, std::nullopt, std::nullopt});
    EXPECT_EQ(Zustaende(d), (std::vector<std::int32_t>{-3, 0, 1, 2, 5}));
    EXPECT_TRUE(d.Knoten.back().Verwaist && d.Knoten.back().Aktuell);
    EXPECT_FALSE(d.GleicherAufbau(ohne)); // an added node needs a new layout

    d.Markieren({std::int32_t{1}, std::nullopt, std::nullopt});
    EXPECT_EQ(Zustaende(d), (std::vector<std::int32_t>{-3, 0, 1, 2}));
    EXPECT_TRUE(d.GleicherAufbau(ohne));
}

TEST(Diagramm, MachineWhoseStateHasNoKeyMarksNoNextInstruction) {
    TMaschine m;
    Beispiel(*m.Tafel);
    m.Zustand = 2147483647; // the lookup of the next instruction overflows
    TDiagramm d;
    ASSERT_NO_THROW(d = TDiagramm::AusMaschine(m));
    for (const TDiagrammKante& k : d.Kanten)
        EXPECT_EQ(k.Naechste, -1);
    EXPECT_TRUE(d.Knoten.back().Aktuell);
}

TEST(Diagramm, DotWritesMarksOnlyWhenAskedAndAllSymbolsQuoted) {
    TTafel t;
    Befehl(t, 0, '"', '\\', 'R', 1);
    Befehl(t, 0, '\0', static_cast<char>(0xE4), 'L', 1);
    Befehl(t, 1, 'a', 'a', 'S', 2);
    TDiagramm d = TDiagramm::AusTafel(t);
    // Next: the instruction reading '"'; executed last: the halting one.
    d.Markieren({std::int32_t{0}, std::pair<std::int32_t, char>{0, '"'},
                 std::pair<std::int32_t, char>{1, 'a'}});

    const std::string ohne = AlsDot(d, false);
    const std::string mit = AlsDot(d, true);
    EXPECT_NE(ohne.find("\"Z0\" -> \"Z1\" [label=\"\xE2\x96\xAB : \xC3\xA4 L\\l\\\" : \\\\ R\\l\""),
              std::string::npos)
        << ohne;
    EXPECT_NE(ohne.find("\"Z2\" [shape=doublecircle]"), std::string::npos) << ohne;
    EXPECT_EQ(ohne.find('\0'), std::string::npos);
    for (const char* marke : {"fillcolor", "color=", "penwidth"})
        EXPECT_EQ(ohne.find(marke), std::string::npos) << marke;
    EXPECT_NE(mit.find("\"Z0\" [style=\"filled\", fillcolor="), std::string::npos) << mit;
    EXPECT_NE(mit.find("R\\l\", color=\"#1565c0\", penwidth=2, style=dashed]"), std::string::npos)
        << mit;
    EXPECT_NE(mit.find("a : a S\\l\", color=\"#d32f2f\", penwidth=3]"), std::string::npos) << mit;
}

TEST(Diagramm, SameLayoutOnlyForTheSameStatesAndLabels) {
    TTafel a;
    TTafel b;
    Beispiel(a);
    Beispiel(b);
    const TDiagramm da = TDiagramm::AusTafel(a);
    EXPECT_TRUE(da.GleicherAufbau(TDiagramm::AusTafel(b)));
    Befehl(b, 0, 'a', 'a', 'L', 1); // a changed label on the same edge
    EXPECT_FALSE(da.GleicherAufbau(TDiagramm::AusTafel(b)));
}

// States placed by the file they came from keep their places when every state has one.
TEST(Diagramm, PlacedStatesArePinnedWhenEveryStateHasAPlace) {
    TTafel t;
    Befehl(t, 0, 'a', 'a', 'R', 1);
    TDiagramm d = TDiagramm::AusTafel(t);
    d.Platzieren({{0, 100, 120}});
    std::string dot = AlsDot(d, false);
    EXPECT_EQ(dot.find("pos="), std::string::npos) << dot; // Z1 has no place
    EXPECT_EQ(dot.find("neato"), std::string::npos) << dot;
    TDiagramm alt = d;
    d.Platzieren({{1, 260.5, 120}});
    EXPECT_FALSE(d.GleicherAufbau(alt));
    dot = AlsDot(d, false);
    EXPECT_NE(dot.find("layout=neato"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"Z0\" [pos=\"1.389,-1.667!\"]"), std::string::npos) << dot;
    EXPECT_NE(dot.find("\"Z1\" [pos=\"3.618,-1.667!\"]"), std::string::npos) << dot;
}
