#pragma once
// What the main window's status fields take, for the box that refuses a typed value.

#include <cstdint>
#include <string>

enum class TStatusFeld { Zustand, Position, Warten };

/// The largest state and delay a status field takes (and their negatives the smallest).
inline constexpr std::int32_t kStatusZustandGrenze = 2147483;
inline constexpr std::int32_t kStatusWartenGrenze = 21474836;

/// The box's text for a value the field refuses: "Eingabefehler", then on a line of its own
/// what is allowed there, with an example ("Eine ganze Zahl, etwa 3 oder Z3") and the range.
std::string StatusFehlerText(TStatusFeld feld);
