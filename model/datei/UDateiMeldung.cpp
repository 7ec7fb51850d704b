/*
 * Turns a caught file error into one German line for the user. DateiFehlerMitOrt joins the place
 * built by Ort and the reason chosen by DateiFehlerText; the functions keep no state and can be
 * called in any order.
 */
#include "model/datei/UDateiMeldung.h"

#include "model/grundlagen/UText.h"

// Chooses by Ursache because Fehlernummer is too coarse: on POSIX a folder and a missing
// permission both carry number 5.
std::string DateiFehlerText(const EInOutError& fehler) {
    switch (fehler.Ursache) {
    case TDateiUrsache::NichtGefunden:
        return "Datei nicht gefunden";
    case TDateiUrsache::OrdnerFehlt:
        return "Ordner nicht gefunden";
    case TDateiUrsache::UngueltigerName:
        return "Ungueltiger Dateiname";
    case TDateiUrsache::KeineBerechtigung:
        return "Keine Berechtigung";
    case TDateiUrsache::IstOrdner:
        return "Ist ein Ordner";
    case TDateiUrsache::Schreibgeschuetzt:
        return "Schreibgeschuetzt";
    case TDateiUrsache::InBenutzung:
        return "Von einem anderen Programm belegt";
    case TDateiUrsache::ZuVieleOffen:
        return "Zu viele offene Dateien";
    case TDateiUrsache::KeinPlatz:
        return "Kein Platz mehr auf dem Datentraeger";
    case TDateiUrsache::KeineDatei:
        return "keine gewoehnliche Datei";
    case TDateiUrsache::ZuGross:
        return "Datei zu gross (mehr als 256 MiB)";
    case TDateiUrsache::Dateigrenze:
        return "Datei zu gross (Grenze der Dateigroesse erreicht)";
    case TDateiUrsache::Inhalt:
        // The pointer form of the cast yields null for another error type, which then falls
        // through to the numbered message instead of throwing.
        if (const auto* inhalt = dynamic_cast<const EDateiInhalt*>(&fehler))
            return inhalt->Erwartet + " erwartet, gefunden \"" + Lesbar(inhalt->Gefunden) + "\"";
        break;
    case TDateiUrsache::Sonstige:
        break;
    }
    // Reached for Sonstige, and for any cause without a case of its own.
    return "Ein-/Ausgabefehler " + std::to_string(fehler.Fehlernummer);
}

std::string Ort(const std::string& name, std::int32_t zeile) {
    std::string ort = NameLesbar(name);
    if (zeile > 0)
        ort += ", Zeile " + std::to_string(zeile);
    return ort;
}

std::string DateiFehlerMitOrt(const std::string& name, const EInOutError& fehler) {
    // Only EDateiInhalt carries a line; for other errors the 0 makes Ort leave out ", Zeile".
    const auto* inhalt = dynamic_cast<const EDateiInhalt*>(&fehler);
    return Ort(name, inhalt != nullptr ? inhalt->Zeile : 0) + ": " + DateiFehlerText(fehler);
}
