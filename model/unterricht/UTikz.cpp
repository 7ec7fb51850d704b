/*
 * Writes a diagram as TikZ source: first a node for each state, then one path with all edges,
 * which refer to the nodes by the names that Name makes. The nodes must therefore come first.
 */
#include "model/unterricht/UTikz.h"

#include <cstdio>
#include <set>
#include <utility>

namespace {

// Spells the minus as "m", so that 3 and -3 become z3 and zm3. Widened to 64 bits before negating,
// because the smallest 32-bit value has no positive counterpart.
std::string Name(std::int32_t zustand) {
    return zustand < 0 ? "zm" + std::to_string(-static_cast<std::int64_t>(zustand))
                       : "z" + std::to_string(zustand);
}

std::string Zahl(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", x);
    std::string s = text;
    // Small negative values such as -0.004 are printed as "-0.00"; the sign is dropped.
    return s == "-0.00" ? "0.00" : s;
}

// An instruction's label line as the diagram shows it: "a : b R", " *" for a breakpoint.
std::string Zeile(const TDiagrammZeile& z) {
    std::string s = LatexSymbole(std::string(1, z.Zeichen)) + " : " +
                    LatexSymbole(std::string(1, z.NeuZeichen)) + " " +
                    LatexZeichen(std::string(1, z.Bewegung));
    if (z.Haltepunkt)
        s += " *";
    return s;
}

} // namespace

std::string DiagrammAlsTikz(const TDiagramm& d, const std::map<std::int32_t, TTikzLage>& lagen,
                            const TLatexStil& stil) {
    std::string t = "% braucht \\usepackage{amssymb,tikz} und \\usetikzlibrary{automata}\n"
                    "\\begin{tikzpicture}[->, >=stealth, shorten >=1pt, auto, semithick,\n"
                    "    every state/.style={minimum size=9mm, inner sep=1pt}]\n";
    for (const TDiagrammKnoten& k : d.Knoten) {
        const auto lage = lagen.find(k.Zustand);
        const TTikzLage p = lage == lagen.end() ? TTikzLage{} : lage->second;
        t += "  \\node[state";
        if (k.Endzustand)
            t += ", accepting";
        if (!k.Name.empty())
            t += ", align=center";
        t += "] (" + Name(k.Zustand) + ") at (" + Zahl(p.X) + "," + Zahl(p.Y) + ") {" +
             LatexZustand(k.Zustand, stil);
        if (!k.Name.empty())
            t += "\\\\ {\\scriptsize " + LatexText(k.Name) + "}";
        t += "};\n";
    }
    // Collected before any edge is written, since an edge's way back may come later in the list.
    std::set<std::pair<std::int32_t, std::int32_t>> kanten;
    for (const TDiagrammKante& e : d.Kanten)
        kanten.insert({e.Von, e.Nach});
    if (!d.Kanten.empty()) {
        t += "  \\path\n";
        for (const TDiagrammKante& e : d.Kanten) {
            std::string art;
            // Tested before the way back, because a loop is its own reverse and would be found in
            // kanten. For 1 to 2 and 2 to 1 both edges bend left, each seen from its own start,
            // and so part.
            if (e.Von == e.Nach)
                art = "loop above";
            else if (kanten.count({e.Nach, e.Von}))
                art = "bend left=15";
            t += "    (" + Name(e.Von) + ") edge" + (art.empty() ? "" : " [" + art + "]") +
                 " node[align=center] {";
            for (std::size_t i = 0; i < e.Zeilen.size(); ++i)
                t += (i > 0 ? "\\\\ " : "") + Zeile(e.Zeilen[i]);
            // A loop ends in "()", which keeps the path at the node it started from.
            t += "} (" + (e.Von == e.Nach ? std::string() : Name(e.Nach)) + ")\n";
        }
        t += "  ;\n";
    }
    return t + "\\end{tikzpicture}\n";
}
