/*
 * Extends the reason for a run's end by the verdict of the imported file, found by looking up the
 * halting state in the import's two lists.
 */
#include "model/formate/UAnnahme.h"

#include <algorithm>

std::string GrundMitAnnahme(const TLaufende& ende, const TImport* import) {
    std::string text = GrundText(ende);
    if (!import || (ende.Art != TEnde::KeinBefehl && ende.Art != TEnde::StoppBefehl))
        return text;
    auto in = [&](const std::vector<std::int32_t>& liste) {
        return std::find(liste.begin(), liste.end(), ende.Zustand) != liste.end();
    };
    // A state in both lists counts as accepting, because this result is asked first below.
    const bool an = in(import->Annehmend);
    if (!an && !in(import->Ablehnend))
        return text;
    std::string zustand = "Z" + std::to_string(ende.Zustand);
    // n is used only after the sign of Zustand is tested; a name equal to "Z4" is not repeated in
    // brackets.
    const auto n = static_cast<std::size_t>(ende.Zustand);
    if (ende.Zustand >= 0 && n < import->Namen.size() && !import->Namen[n].empty() &&
        import->Namen[n] != zustand)
        zustand += " (" + import->Namen[n] + ")";
    return text + ": " + zustand + (an ? " nimmt an" : " lehnt ab");
}
