#pragma once
// The drawing of the state diagram as the learner makes it: where states were put by hand,
// the states that exist only in the drawing (made there, without an instruction yet), the
// next free state number, and the reading of an arrow's label "a : b R" (with "*" for a
// breakpoint) by the table editor's strict reading of the notation. The drawing lives as
// long as the machine stays open; the machine file holds no positions.

#include "model/eingabe/ULesung.h"
#include "model/maschine/UTafel.h"
#include "model/unterricht/UDiagramm.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

/// A place in the diagram, in the layout's units (points), x to the right, y downwards.
struct TOrt {
    double X = 0;
    double Y = 0;
    bool operator==(const TOrt&) const = default;
};

/// The number with two decimals and a point, whatever the C locale says ("-40.50").
std::string ZahlText(double zahl);

/// True when the table names the state, as the state of an instruction or as its next state.
bool InTafel(const TTafel& tafel, std::int32_t zustand);

class TZeichnung {
public:
    /// Where the state was put by hand; nullopt for a state the layout places.
    std::optional<TOrt> Ort(std::int32_t zustand) const;
    const std::map<std::int32_t, TOrt>& Orte() const { return orte_; }
    /// Puts the state at the place; it stays there through every new layout.
    void Setzen(std::int32_t zustand, TOrt ort);

    /// Adds a state that exists only in the drawing, at the place.
    void Hinzufuegen(std::int32_t zustand, TOrt ort);
    /// The states added by Hinzufuegen that the table does not name (ascending).
    std::set<std::int32_t> NurGezeichnet(const TTafel& tafel) const;
    /// The smallest state from 0 up that neither the table nor the drawing uses and that is
    /// not the machine's state (shown in the diagram already).
    std::int32_t FreierZustand(const TTafel& tafel, std::int32_t aktuell) const;
    /// True when the state is in the table or only in the drawing.
    bool Benutzt(const TTafel& tafel, std::int32_t zustand) const;

    /// The state's place and its being in the drawing go to the new number.
    void Umnummerieren(std::int32_t alt, std::int32_t neu);
    /// Forgets the state's place and its being in the drawing.
    void Entfernen(std::int32_t zustand);
    /// The places of the last layout of every state shown (those the layout placed too):
    /// the start of the next layout, and what an export of the drawing writes.
    void Gezeigt(std::map<std::int32_t, TOrt> orte) { gezeigt_ = std::move(orte); }
    const std::map<std::int32_t, TOrt>& Gezeigt() const { return gezeigt_; }
    /// The places shown, with the placed states at their places.
    std::map<std::int32_t, TOrt> AlleOrte() const;
    /// Forgets everything (another machine).
    void Leeren();
    /// Grows with every change; a new layout is needed when it moved.
    std::uint64_t Stand() const { return stand_; }

    /// Adds the states that exist only in the drawing to the graph as nodes of their own
    /// (in ascending order with the others).
    void Ergaenzen(TDiagramm& diagramm, const TTafel& tafel) const;

private:
    std::map<std::int32_t, TOrt> orte_;
    std::set<std::int32_t> gezeichnet_;
    std::map<std::int32_t, TOrt> gezeigt_;
    std::uint64_t stand_ = 0;
};

/// The graph in DOT as AlsDot writes it; with placed states the layout keeps them where they
/// were put (Graphviz's neato with pinned nodes) and places the others around them, starting
/// from where they were shown (TZeichnung::Gezeigt).
/// The layout comes out shifted as a whole; the caller moves it back so that the placed
/// states stand at their places.
std::string AlsDotMitOrten(const TDiagramm& diagramm, const TZeichnung& zeichnung, bool mitMarken,
                           const TZeichenText& zeichen = ZeichenAlsUtf8);

/// Reads the label of an arrow from `von` to `nach` ("a : b R", "a : b R *") as the table
/// editor reads the instruction "Z<von> a : b R Z<nach>": the same refusals with the same
/// sentence; Stelle counts in the label. Refuses a label whose halves hold more than symbol
/// (and command) too ("Vor dem Doppelpunkt steht genau ein Zeichen").
TUebernahme BeschriftungLesen(std::string_view beschriftung, std::int32_t von, std::int32_t nach,
                              const std::bitset<256>& bewegungen);
