// Fuzz target: the table editor's preview. For any text, the reader's account agrees with
// BefehlAusText (which "Uebernehmen" goes by): the same instruction, refusal or overflow;
// the preview line names the instruction exactly when the editor takes it over; every hint
// lies inside the text; a sentence of refusal comes exactly with a refusal; and the previewed
// instruction text reads back as the very same instruction with nothing skipped, replaced or
// defaulted.

#include "model/eingabe/ULesung.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UBefehl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fehler(const char* was, std::string_view text) {
    std::fprintf(stderr, "%s for the text \"", was);
    for (const char c : text)
        std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\"\n");
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    static const TBand band;
    const std::bitset<256>& bewegungen = band.Bewegungen();
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);

    const TLesung lesung = BefehlLesen(text, bewegungen);
    std::unique_ptr<TBefehl> befehl;
    bool ueberlauf = false;
    try {
        befehl = BefehlAusText(text, bewegungen);
    } catch (const EIntOverflow&) {
        ueberlauf = true;
    }
    if ((lesung.Ergebnis == TLeseErgebnis::Ueberlauf) != ueberlauf ||
        (lesung.Ergebnis == TLeseErgebnis::Gelesen) != (befehl != nullptr))
        Fehler("the account and BefehlAusText disagree", text);
    if (befehl && AlsText(befehl.get()) != AlsText(&lesung.Befehl))
        Fehler("the account read another instruction", text);
    if (lesung.Ergebnis != TLeseErgebnis::Gelesen && lesung.Hinweise.size() != 1)
        Fehler("a refusal without exactly one reason", text);
    for (const THinweis& h : lesung.Hinweise)
        if (h.Von > text.size() || h.Laenge > text.size() - h.Von || h.Text.empty())
            Fehler("a hint outside the text", text);

    const std::string vorschau = VorschauText(lesung);
    if (BefehlAblehnung(text, bewegungen).has_value() != (!lesung.Leer && !lesung.Uebernehmbar()))
        Fehler("the refusal's sentence and the decision disagree", text);
    if (lesung.Leer) {
        if (!vorschau.empty())
            Fehler("an empty input previews a refusal", text);
        return 0;
    }
    const bool gelesen = vorschau.rfind("Wird abgelehnt: ", 0) != 0;
    if (gelesen != lesung.Uebernehmbar())
        Fehler("the preview says read exactly when the editor takes it over: not so", text);
    if (!gelesen)
        return 0;
    std::string erwartet = AlsText(befehl.get());
    while (!erwartet.empty() && erwartet.back() == ' ')
        erwartet.pop_back();
    if (vorschau != erwartet)
        Fehler("the preview shows another instruction", text);
    const TLesung wieder = BefehlLesen(erwartet, bewegungen);
    if (wieder.Ergebnis != TLeseErgebnis::Gelesen ||
        AlsText(&wieder.Befehl) != AlsText(befehl.get()))
        Fehler("the previewed text does not read back", text);
    for (const THinweis& h : wieder.Hinweise)
        if (h.Art != THinweisArt::Unsichtbar)
            Fehler("the previewed text reads with a hint", erwartet);
    return 0;
}
