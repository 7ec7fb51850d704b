/*
 * Turns the record of how a run ended into one sentence, choosing by Art and reading just the
 * fields that kind of end fills; instructions go through BefehlOhneEnde first.
 */
#include "model/maschine/UGrund.h"

std::string BefehlOhneEnde(const TBefehl* befehl) {
    std::string t = AlsText(befehl);
    // Emptiness is tested first because back() on an empty string is undefined, and AlsText gives
    // the empty text for nullptr.
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

std::string GrundText(const TLaufende& e) {
    switch (e.Art) {
    case TEnde::Keins:
        return {};
    case TEnde::KeinBefehl: {
        std::string t = "Kein Befehl fuer Z" + std::to_string(e.Zustand) + " und ";
        // A blank would be invisible at the sentence's end.
        t += e.Zeichen == ' ' ? '_' : e.Zeichen;
        return t;
    }
    case TEnde::Haltepunkt:
        return "Haltepunkt vor " + BefehlOhneEnde(&e.Befehl);
    case TEnde::Unterbrochen:
        return "Durch Stopp unterbrochen";
    case TEnde::StoppBefehl:
        return "Stopp-Befehl, Endzustand Z" + std::to_string(e.Zustand);
    case TEnde::Fehler:
        return e.Meldung;
    case TEnde::Endlosschleife: {
        const std::string paar = "Schritt " + std::to_string(e.Schritt) + " wiederholt Schritt " +
                                 std::to_string(e.Frueher);
        // The machine stands where the check saw the loop: both numbers, so that the step
        // field and the sentence agree.
        if (e.Erkannt > e.Schritt)
            return "Endlos erkannt bei Schritt " + std::to_string(e.Erkannt) + ": " + paar;
        // Also taken when Erkannt keeps its default 0: with Schritt 10, 0 > 10 is false.
        return "Endlosschleife: " + paar;
    }
    case TEnde::EndlosRechts:
        return "Endlos: der Kopf laeuft nach rechts ins Leere";
    case TEnde::EndlosLinks:
        return "Endlos: der Kopf laeuft nach links ins Leere";
    case TEnde::Grenze:
        return "Schrittgrenze von " + std::to_string(e.Schritt) + " Schritten erreicht";
    }
    // Reached only if Art holds no listed value.
    return {};
}
