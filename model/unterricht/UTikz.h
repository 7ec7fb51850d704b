#pragma once
// The state diagram as TikZ for LaTeX (library automata): the states where the diagram shows
// them, final states as double circles, the instructions as the edges' labels, in the
// conventions of ULatex.

#include "model/unterricht/UDiagramm.h"
#include "model/unterricht/ULatex.h"

#include <cstdint>
#include <map>
#include <string>

/// A state's place in centimetres, x to the right, y upwards.
struct TTikzLage {
    double X = 0;
    double Y = 0;
};

/// The diagram as a tikzpicture, each state at its place (a state without one at the
/// origin), the packages it needs as a comment line first. An edge and its way back bend
/// apart; an edge to its own state is a loop above it.
std::string DiagrammAlsTikz(const TDiagramm& diagramm,
                            const std::map<std::int32_t, TTikzLage>& lagen, const TLatexStil& stil);
