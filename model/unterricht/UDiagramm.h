#pragma once
// The graph of states behind the state diagram: which states occur, which instructions lead
// from one to another, and what of the machine's run it shows (the current state, the
// instruction executed last, the one that executes next); and its text in Graphviz's DOT
// language.

#include "model/maschine/UMaschine.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One state of the diagram.
struct TDiagrammKnoten {
    std::int32_t Zustand = 0;
    /// An S instruction leads here: drawn as a final state (double circle).
    bool Endzustand = false;
    /// The machine is in this state.
    bool Aktuell = false;
    /// The state occurs in no instruction; it is shown only because the machine is in it.
    bool Verwaist = false;
    /// The state's name in the file of another tool it came from (UTF-8), shown under its
    /// number; empty for none.
    std::string Name;
    /// Where that file placed the state (in points, y downwards), if it did.
    bool Gelegt = false;
    double X = 0, Y = 0;
};

/// A state's place in a drawing, as a file of another tool gives it.
struct TLage {
    std::int32_t Zustand = 0;
    double X = 0, Y = 0;
};

/// One line of an edge's label: one instruction.
struct TDiagrammZeile {
    char Zeichen = ' ';
    char NeuZeichen = ' ';
    char Bewegung = 'N';
    bool Haltepunkt = false;
};

/// All instructions that lead from one state to another (or the same) one.
struct TDiagrammKante {
    std::int32_t Von = 0;
    std::int32_t Nach = 0;
    /// In the table's order.
    std::vector<TDiagrammZeile> Zeilen;
    /// Index into Zeilen of the instruction executed last, or -1.
    int Zuletzt = -1;
    /// Index into Zeilen of the instruction that executes next, or -1.
    int Naechste = -1;
    bool Haltepunkt() const;
};

/// What of the machine's run the diagram marks.
struct TDiagrammLauf {
    /// The machine's state; always shown, even when no instruction names it.
    std::optional<std::int32_t> Zustand;
    /// State and read symbol of the instruction that executes next.
    std::optional<std::pair<std::int32_t, char>> Naechster;
    /// State and read symbol of the instruction executed last.
    std::optional<std::pair<std::int32_t, char>> Letzter;
};

/// The graph of states. Nodes stand in ascending order of state, edges in the order of
/// their first instruction in the table.
struct TDiagramm {
    std::vector<TDiagrammKnoten> Knoten;
    std::vector<TDiagrammKante> Kanten;

    /// The graph of a table. Of instructions with the same state and read symbol (a loaded
    /// table may repeat them) only the last one counts, as for the machine. Any state is
    /// accepted, also those without a table key. Marks nothing.
    static TDiagramm AusTafel(const TTafel& tafel);
    /// The graph of the machine's table with the machine's state, the instruction that
    /// executes next (none when its lookup fails) and the one executed last (LetzterGueltig)
    /// marked.
    static TDiagramm AusMaschine(const TMaschine& maschine);
    /// Marks the run (clears the marks set before). A mark whose instruction is not in the
    /// graph is left out; the current state is added as a node when no instruction names it.
    void Markieren(const TDiagrammLauf& lauf);
    /// Gives the states 0 to namen.size() - 1 their names (Name).
    void Benennen(const std::vector<std::string>& namen);
    /// Places the states named in lagen. When every state has a place, the drawing keeps
    /// them (AlsDot pins them); else the layout is the program's own.
    void Platzieren(const std::vector<TLage>& lagen);

    /// Same states and same edges with the same labels: the same layout.
    bool GleicherAufbau(const TDiagramm& anderes) const;
};

/// How a symbol appears in a label, as UTF-8. The default writes the blank as "_" and every
/// other code as its Latin-1 character; codes without a visible glyph become a small white
/// square.
using TZeichenText = std::function<std::string(char)>;
std::string ZeichenAlsUtf8(char zeichen);

/// The name of a state in the diagram: "Z0", "Z-3".
std::string KnotenName(std::int32_t zustand);
/// The label line of an instruction: "a : b R", the blank as "_", " *" for a breakpoint.
std::string ZeilenText(const TDiagrammZeile& zeile, const TZeichenText& zeichen = ZeichenAlsUtf8);

/// How the graph is laid out, by its size: Graphviz's dot in full (up to
/// kGeschichtetVollKanten edges), dot with fewer rounds of improvement (up to
/// kGeschichtetKnoten nodes and kGeschichtetKanten edges), else neato with straight edges.
/// A tangled table of 100 states and 300 instructions costs dot many seconds, neato a tenth.
enum class TAnordnung { Geschichtet, GeschichtetKnapp, Kraefte };
inline constexpr std::size_t kGeschichtetVollKanten = 60;
inline constexpr std::size_t kGeschichtetKnoten = 40;
inline constexpr std::size_t kGeschichtetKanten = 100;
TAnordnung Anordnung(const TDiagramm& diagramm);

/// The graph in the DOT language (UTF-8). With mitMarken the marks of the run are written as
/// colours and line widths; they never change the layout, so the graph laid out without
/// them has the same positions.
std::string AlsDot(const TDiagramm& diagramm, bool mitMarken,
                   const TZeichenText& zeichen = ZeichenAlsUtf8);
