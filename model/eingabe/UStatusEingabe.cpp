/*
 * Builds the German text shown for a refused status value: a heading line, then an example and the
 * permitted range. The ranges come from the limits themselves, so a changed constant also changes
 * the message.
 */
#include "model/eingabe/UStatusEingabe.h"

#include <cstdint>

namespace {

// For Warten this gives " (von -21474836 bis 21474836)".
std::string Bereich(std::int64_t min, std::int64_t max) {
    return " (von " + std::to_string(min) + " bis " + std::to_string(max) + ")";
}

} // namespace

std::string StatusFehlerText(TStatusFeld feld) {
    std::string text = "Eingabefehler\n";
    switch (feld) {
    case TStatusFeld::Zustand:
        return text + "Eine ganze Zahl, etwa 3 oder Z3" +
               Bereich(-kStatusZustandGrenze, kStatusZustandGrenze);
    case TStatusFeld::Position:
        return text + "Eine ganze Zahl, etwa 0 oder -2" + Bereich(INT32_MIN, INT32_MAX);
    case TStatusFeld::Warten:
        return text + "Eine ganze Zahl von Zehntelsekunden zwischen zwei Schritten, etwa 10" +
               Bereich(-kStatusWartenGrenze, kStatusWartenGrenze);
    }
    return text;
}
