#pragma once
// The layout of a graph by Graphviz: a DOT text in, the places of its nodes, edges and labels
// out, or the drawing in one of Graphviz's formats (SVG). Plain C++ over Graphviz's gvc and
// cgraph libraries; no window code. Graphviz is not thread-safe: call from one thread only.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Graphviz rejected the DOT text or could not lay it out; what() holds its message.
class ELayoutFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A point in Graphviz's units (points, 72 per inch), x to the right and y downwards from
/// the top left corner of the drawing.
struct TPunkt {
    double X = 0;
    double Y = 0;
};

struct TLayoutKnoten {
    std::string Name;
    TPunkt Mitte;
    double Breite = 0;
    double Hoehe = 0;
};

struct TLayoutKante {
    std::string Von;
    std::string Nach;
    /// The curve as cubic Bezier segments: the first point, then three points per segment.
    std::vector<TPunkt> Kurve;
    /// Where the arrowhead at the end points to, when there is one.
    std::optional<TPunkt> Pfeilspitze;
    /// Centre and size of the label, when there is one.
    std::optional<TPunkt> Beschriftung;
    double BeschriftungBreite = 0;
    double BeschriftungHoehe = 0;
};

struct TLayout {
    double Breite = 0;
    double Hoehe = 0;
    std::vector<TLayoutKnoten> Knoten;
    std::vector<TLayoutKante> Kanten;
};

/// Lays out the DOT text with the engine its graph attribute "layout" names, Graphviz's dot
/// by default. Throws ELayoutFehler when Graphviz rejects the
/// text or the layout fails.
TLayout Layouten(std::string_view dot);

/// Lays out the DOT text and renders it in a Graphviz output format ("svg", "dot", ...).
/// Throws ELayoutFehler as Layouten does, and when the format is unknown.
std::string Rendern(std::string_view dot, const char* format);

/// What Graphviz reads from a DOT text, without laying it out: the node names, and per edge
/// its ends and its label. Throws ELayoutFehler when Graphviz rejects the text.
struct TDotInhalt {
    std::vector<std::string> Knoten;
    struct Kante {
        std::string Von;
        std::string Nach;
        std::string Beschriftung;
    };
    std::vector<Kante> Kanten;
};
TDotInhalt DotLesen(std::string_view dot);
