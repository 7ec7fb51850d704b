/*
 * Turns a test file or its text into a TAufgabeGelesen and words its faults and expectations for
 * output. AufgabeAusText and AufgabeLaden share GanzLesen, which runs the stepwise reader to its
 * end; AufgabeLaden first fetches the bytes and afterwards has the reference machine's cases put
 * in. An unreadable file comes back as a fault in the result, not as an exception.
 */
#include "model/unterricht/UAufgabe.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/eingabe/UBandLesung.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"
#include "model/unterricht/UAufgabeLeser.h"
#include "model/unterricht/UMuster.h"

#include <algorithm>
#include <cstdint>

TBandText BandAusText(std::string_view text) {
    // The tape editor's own reading, so that a case's tape is exactly the one "Uebernehmen"
    // would give.
    TBandLesung gelesen = BandLesen(text);
    TBandText band;
    band.Links = std::move(gelesen.Links);
    band.Zeichen = gelesen.Zeichen;
    band.Rechts = std::move(gelesen.Rechts);
    // Searched in the raw text: by the tape notation "^ab" and "ab" both put the head on the first
    // cell, so the three parts alone cannot tell them apart.
    band.MitKopf = text.find('^') != std::string_view::npos;
    return band;
}

bool TAufgabe::IstJa(std::int32_t zustand) const {
    return std::find(JaZustaende.begin(), JaZustaende.end(), zustand) != JaZustaende.end();
}

bool TAufgabe::IstNein(std::int32_t zustand) const {
    return std::find(NeinZustaende.begin(), NeinZustaende.end(), zustand) != NeinZustaende.end();
}

std::string TAufgabeGelesen::FehlerText() const {
    std::string text;
    for (const TAufgabenFehler& f : Fehler) {
        text += Aufgabe.Datei;
        if (f.Zeile > 0)
            text += ":" + std::to_string(f.Zeile);
        text += ": " + f.Text + "\n";
    }
    return text;
}

std::vector<std::string> TAufgabeGelesen::FehlerZeilen() const {
    std::vector<std::string> zeilen;
    for (const TAufgabenFehler& f : Fehler)
        zeilen.push_back(Ort(Aufgabe.Datei, f.Zeile) + ": " + Lesbar(f.Text));
    return zeilen;
}

std::string ErwartungText(const TErwartung& e) {
    if (e.Art == TErwartung::TArt::HaeltNicht)
        return "haelt nicht";
    std::string text;
    const auto teil = [&text](const std::string& t) {
        if (!text.empty())
            text += ", ";
        text += t;
    };
    if (e.Ja)
        teil("ja");
    if (e.Nein)
        teil("nein");
    if (e.Zustand)
        teil("Z" + std::to_string(*e.Zustand));
    if (e.Band)
        teil("Band " + *e.Band);
    // No condition set means that any halt will do.
    if (text.empty())
        teil("haelt");
    return text;
}

namespace {

// The whole file in one call: the reader that the page runs a piece at a time, to the end.
TAufgabeGelesen GanzLesen(std::string text, const std::string& name) {
    TAufgabenLeser leser(std::move(text), name);
    // SIZE_MAX covers both the look at the encoding and the lines, so the first call already
    // returns true.
    while (!leser.Weiter(SIZE_MAX)) {
    }
    return leser.Ergebnis();
}

} // namespace

TAufgabeGelesen AufgabeAusText(std::string_view text, const std::string& name) {
    return GanzLesen(std::string(text), name);
}

TAufgabeGelesen AufgabeLaden(const std::string& name, bool deutsch) {
    std::string text;
    try {
        Plattform::TDatei datei = Plattform::TDatei::ZumLesen(name);
        char puffer[65536];
        // A count of 0 ends the loop; the length given to append keeps zero bytes in the text.
        while (const std::size_t n = datei.Lesen(puffer, sizeof puffer))
            text.append(puffer, n);
        datei.Schliessen();
    } catch (const EInOutError& e) {
        TAufgabeGelesen gelesen;
        // FehlerText and FehlerZeilen print this name, so it is set on the failure path too.
        gelesen.Aufgabe.Datei = name;
        gelesen.Fehler.push_back(
            {0, deutsch ? DateiFehlerText(e) : std::string("Datei nicht lesbar: ") + e.what()});
        return gelesen;
    }
    TAufgabeGelesen gelesen = GanzLesen(std::move(text), name);
    // AufgabeAusText leaves this step out, so there a text with "Muster:" has just its written
    // cases.
    if (gelesen.Ok() && !gelesen.Aufgabe.Muster.empty())
        MusterEinsetzen(gelesen, deutsch); // the cases of "Muster:", from the file beside it
    return gelesen;
}
