// The layout adapter over Graphviz: every node and edge of the diagram gets a place, the
// DOT text of awkward symbols is read back unchanged, and a rejected text is an error.
#include "layout/ULayout.h"
#include "model/unterricht/UDiagramm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

void Befehl(TTafel& t, std::int32_t z, char a, char b, char bew, std::int32_t f, bool hp = false) {
    auto x = std::make_unique<TBefehl>();
    x->Setzen(z, a, b, bew, f, hp);
    t.Einfuegen(std::move(x));
}

bool Innen(const TLayout& l, TPunkt p) {
    return p.X >= -1 && p.Y >= -1 && p.X <= l.Breite + 1 && p.Y <= l.Hoehe + 1;
}

// n instructions over z states, their next states spread at random.
void Wirrwarr(TTafel& t, std::int32_t zustaende, std::int32_t befehle) {
    const char zeichen[] = {'a', 'b', ' ', '1'};
    for (std::int32_t i = 0; i < befehle; ++i) {
        const auto streu = static_cast<std::uint32_t>(i) * 2654435761u;
        Befehl(t, i % zustaende, zeichen[(i / zustaende) % 4], 'x', i % 5 ? 'R' : 'S',
               static_cast<std::int32_t>((streu >> 8) % static_cast<std::uint32_t>(zustaende)));
    }
}

// Every node and edge of the diagram has its place inside the drawing: a node its circle,
// an edge a curve of whole Bezier segments, an arrowhead and a label big enough for its
// lines.
void AllesGelegt(const TDiagramm& d) {
    const TLayout l = Layouten(AlsDot(d, true));
    EXPECT_GT(l.Breite, 0);
    EXPECT_GT(l.Hoehe, 0);
    std::set<std::string> namen;
    for (const TLayoutKnoten& k : l.Knoten) {
        namen.insert(k.Name);
        EXPECT_TRUE(Innen(l, k.Mitte)) << k.Name;
        EXPECT_GT(k.Breite, 10) << k.Name;
    }
    std::set<std::string> erwartet;
    for (const TDiagrammKnoten& k : d.Knoten)
        erwartet.insert(KnotenName(k.Zustand));
    EXPECT_EQ(namen, erwartet);
    ASSERT_EQ(l.Kanten.size(), d.Kanten.size());
    for (const TDiagrammKante& dk : d.Kanten) {
        const auto it = std::find_if(l.Kanten.begin(), l.Kanten.end(), [&](const TLayoutKante& k) {
            return k.Von == KnotenName(dk.Von) && k.Nach == KnotenName(dk.Nach);
        });
        ASSERT_NE(it, l.Kanten.end()) << dk.Von << "->" << dk.Nach;
        ASSERT_GE(it->Kurve.size(), 4u);
        EXPECT_EQ((it->Kurve.size() - 1) % 3, 0u);
        EXPECT_TRUE(it->Pfeilspitze.has_value());
        ASSERT_TRUE(it->Beschriftung.has_value());
        EXPECT_TRUE(Innen(l, *it->Beschriftung));
        EXPECT_GT(it->BeschriftungHoehe, 10.0 * static_cast<double>(dk.Zeilen.size()));
        // (Control points in between may lie outside, the curve itself does not.)
        EXPECT_TRUE(Innen(l, it->Kurve.front()) && Innen(l, it->Kurve.back()))
            << dk.Von << "->" << dk.Nach;
    }
}

} // namespace

TEST(Layout, EveryStateAndEdgeGetsAPlaceInsideTheDrawing) {
    TTafel t;
    Befehl(t, 0, 'a', 'b', 'R', 1);
    Befehl(t, 0, 'b', 'a', 'R', 1);
    Befehl(t, 1, ' ', ' ', 'L', 1); // a loop
    Befehl(t, 1, 'a', 'a', 'S', 2);
    Befehl(t, -4, 'x', 'y', 'N', 0, true);
    TDiagramm d = TDiagramm::AusTafel(t);
    d.Markieren({std::int32_t{1}, std::pair<std::int32_t, char>{1, ' '},
                 std::pair<std::int32_t, char>{0, 'a'}});
    ASSERT_EQ(Anordnung(d), TAnordnung::Geschichtet);
    AllesGelegt(d);
}

TEST(Layout, LargerTablesToo) {
    // Each size the way it is laid out: dot with fewer rounds, and neato.
    for (const auto& [zustaende, befehle, anordnung] :
         {std::tuple{30, 90, TAnordnung::GeschichtetKnapp},
          std::tuple{100, 300, TAnordnung::Kraefte}}) {
        TTafel t;
        Wirrwarr(t, zustaende, befehle);
        const TDiagramm d = TDiagramm::AusTafel(t);
        ASSERT_EQ(Anordnung(d), anordnung) << zustaende;
        AllesGelegt(d);
    }
}

TEST(Layout, MarksDoNotMoveAnything) {
    TTafel t;
    for (std::int32_t z = 0; z < 12; ++z) {
        Befehl(t, z, 'a', 'b', 'R', (z * 5 + 3) % 12);
        Befehl(t, z, 'b', 'a', 'L', (z * 7 + 1) % 12);
    }
    TDiagramm d = TDiagramm::AusTafel(t);
    const TLayout ohne = Layouten(AlsDot(d, false));
    d.Markieren({std::int32_t{3}, std::pair<std::int32_t, char>{3, 'a'},
                 std::pair<std::int32_t, char>{7, 'b'}});
    const TLayout mit = Layouten(AlsDot(d, true));
    ASSERT_EQ(ohne.Knoten.size(), mit.Knoten.size());
    for (std::size_t i = 0; i < ohne.Knoten.size(); ++i) {
        EXPECT_EQ(ohne.Knoten[i].Name, mit.Knoten[i].Name);
        EXPECT_DOUBLE_EQ(ohne.Knoten[i].Mitte.X, mit.Knoten[i].Mitte.X);
        EXPECT_DOUBLE_EQ(ohne.Knoten[i].Mitte.Y, mit.Knoten[i].Mitte.Y);
    }
}

TEST(Layout, DotOfEverySymbolIsReadBackByGraphviz) {
    // Every code from 0 to 255 as read and written symbol: quotes, backslashes, control
    // codes and Latin-1 letters must all come back as the labels that were written.
    TTafel t;
    for (int c = 0; c < 256; ++c)
        Befehl(t, c % 3, static_cast<char>(c), static_cast<char>(255 - c), 'R', c % 5);
    const TDiagramm d = TDiagramm::AusTafel(t);
    const TDotInhalt inhalt = DotLesen(AlsDot(d, true));

    EXPECT_EQ(inhalt.Knoten.size(), d.Knoten.size());
    ASSERT_EQ(inhalt.Kanten.size(), d.Kanten.size());
    for (const TDiagrammKante& dk : d.Kanten) {
        std::string erwartet;
        for (const TDiagrammZeile& z : dk.Zeilen) {
            // DOT's quoted string drops only the backslash in front of a quote; the label's
            // own escapes ("\\" for a backslash, "\l" for the line end) stay for the label.
            for (const char c : ZeilenText(z))
                erwartet += c == '\\' ? std::string("\\\\") : std::string(1, c);
            erwartet += "\\l";
        }
        const auto it = std::find_if(
            inhalt.Kanten.begin(), inhalt.Kanten.end(), [&](const TDotInhalt::Kante& k) {
                return k.Von == KnotenName(dk.Von) && k.Nach == KnotenName(dk.Nach);
            });
        ASSERT_NE(it, inhalt.Kanten.end());
        EXPECT_EQ(it->Beschriftung, erwartet);
    }
    // And the whole graph lays out and renders as SVG.
    const std::string svg = Rendern(AlsDot(d, true), "svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
}

TEST(Layout, RejectedTextAndUnknownFormatAreErrors) {
    EXPECT_THROW(Layouten("digraph { a -> "), ELayoutFehler);
    EXPECT_THROW(DotLesen("kein Graph"), ELayoutFehler);
    EXPECT_THROW(Rendern("digraph { a -> b }", "kein-format"), ELayoutFehler);
    // An error leaves the adapter usable.
    EXPECT_EQ(Layouten("digraph { a -> b }").Knoten.size(), 2u);
}
