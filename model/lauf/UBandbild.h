#pragma once
// How the tape over time is shown, the same in every window that draws it: the colours of
// symbols and states, the head's column in a row, the scale line, a row's line of text and the
// legend of a stretch (TAusschnitt of UBandverlauf.h).

#include "model/lauf/UBandverlauf.h"

#include <cstdint>
#include <string>
#include <vector>

/// A colour as 0xFFRRGGBB (opaque).
using TFarbe = std::uint32_t;

/// The colour of a symbol: the blank white, the others spread over the colour circle by their
/// Farbindex, so that neighbouring indices differ clearly.
TFarbe Zeichenfarbe(char zeichen);
/// The colour of a state in the band at the picture's left edge: light, spread like the symbols'.
TFarbe Zustandsfarbe(std::int32_t zustand);
/// The head's cell and its frame.
inline constexpr TFarbe kKopffarbe = 0xFF202020;

/// The column of row `zeile` that holds the head, or -1 when the head lies outside the stretch.
std::int64_t KopfSpalte(const TAusschnitt& a, std::size_t zeile);

/// The scale line over the picture ("1 Zeile = 4 Schritte, 1 Spalte = 2 Zellen   (Schritt 0 bis
/// 1.200 von 1.203), Stichprobe"); "" for an empty stretch. `spitze`: the steps the sample covers.
std::string Massstabtext(const TAusschnitt& a, std::int64_t spitze);
/// The explanation of "Stichprobe" for a stretch taken from the sample, else "".
std::string Stichprobenhinweis(const TAusschnitt& a);
/// The scale line while the sample is made from the history ("Bandverlauf wird aufgebaut: 42 %").
std::string Aufbautext(const TBandverlauf::TAufbau& aufbau);
/// The line of a clicked row: its step, state and head position.
std::string Zeilentext(const TBildZeile& z);
/// The line under the picture before a row is clicked.
std::string Zeilenhinweis();

/// One entry of the legend: a symbol ("leer" for the blank) or a state ("Z3"), and its colour.
struct TLegendenEintrag {
    std::string name;
    TFarbe farbe = 0;
    char zeichen = ' '; // the symbol (for a symbol's entry)
};
struct TLegende {
    std::vector<TLegendenEintrag> zeichen;   // the symbols in the stretch, by their code
    std::vector<TLegendenEintrag> zustaende; // the states of its rows, ascending
};
TLegende Legende(const TAusschnitt& a);
