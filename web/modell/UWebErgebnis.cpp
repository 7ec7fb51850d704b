/*
 * Copies the model's results into fresh JavaScript objects and arrays, so that the page holds no
 * reference into C++ memory. The enum values become fixed words through the overloads of ArtName,
 * for the page to branch on, while the sentences for the user come from the model's text functions
 * and stand in fields of their own. No state is kept between calls, so the converters can be
 * called in any order. An object shows its source as it was at the call and does not follow later
 * changes.
 */
#include "web/modell/UWebErgebnis.h"

#include "web/modell/UWebText.h"

#include <string>

using emscripten::val;

namespace {

// These words are part of the interface and must stay as they are even if a displayed sentence
// changes. The switch has no default, so a compiler with the usual warnings reports an enum value
// added without a word. The empty string after it covers a value outside the enum.
const char* ArtName(THinweisArt art) {
    switch (art) {
    case THinweisArt::Abgelehnt:
        return "Abgelehnt";
    case THinweisArt::Ueberlauf:
        return "Ueberlauf";
    case THinweisArt::Ignoriert:
        return "Ignoriert";
    case THinweisArt::MehrereZeichen:
        return "MehrereZeichen";
    case THinweisArt::OhneZustand:
        return "OhneZustand";
    case THinweisArt::OhneFolgeZustand:
        return "OhneFolgeZustand";
    case THinweisArt::Minus:
        return "Minus";
    case THinweisArt::KeinKopfbefehl:
        return "KeinKopfbefehl";
    case THinweisArt::Stern:
        return "Stern";
    case THinweisArt::Unsichtbar:
        return "Unsichtbar";
    case THinweisArt::Bereich:
        return "Bereich";
    case THinweisArt::Verbunden:
        return "Verbunden";
    }
    return "";
}

// Abgelehnt and Ueberlauf are also words of THinweisArt. The page tells them apart by field: this
// one fills ergebnis, the other the art of a single remark.
const char* ArtName(TLeseErgebnis art) {
    switch (art) {
    case TLeseErgebnis::Gelesen:
        return "Gelesen";
    case TLeseErgebnis::Abgelehnt:
        return "Abgelehnt";
    case TLeseErgebnis::Ueberlauf:
        return "Ueberlauf";
    }
    return "";
}

// Keins is the one value that EndeAlsJs reports as not finished. Unterbrochen, Haltepunkt and
// Grenze count as an end like the others.
const char* ArtName(TEnde art) {
    switch (art) {
    case TEnde::Keins:
        return "Keins";
    case TEnde::KeinBefehl:
        return "KeinBefehl";
    case TEnde::Haltepunkt:
        return "Haltepunkt";
    case TEnde::Unterbrochen:
        return "Unterbrochen";
    case TEnde::StoppBefehl:
        return "StoppBefehl";
    case TEnde::Fehler:
        return "Fehler";
    case TEnde::Endlosschleife:
        return "Endlosschleife";
    case TEnde::EndlosRechts:
        return "EndlosRechts";
    case TEnde::EndlosLinks:
        return "EndlosLinks";
    case TEnde::Grenze:
        return "Grenze";
    }
    return "";
}

// The word Bereich occurs among the reader's remarks too, so a word has its meaning only together
// with the object it came in.
const char* ArtName(TBefundArt art) {
    switch (art) {
    case TBefundArt::Fehlt:
        return "Fehlt";
    case TBefundArt::Unerreichbar:
        return "Unerreichbar";
    case TBefundArt::KeinHalt:
        return "KeinHalt";
    case TBefundArt::Doppelt:
        return "Doppelt";
    case TBefundArt::Bereich:
        return "Bereich";
    }
    return "";
}

// The verdict on a test case, not the end of its run: Fehler exists here and in TEnde, and
// FallErgebnisAlsJs reports the two separately.
const char* ArtName(TFallAusgang art) {
    switch (art) {
    case TFallAusgang::Bestanden:
        return "Bestanden";
    case TFallAusgang::FalschesBand:
        return "FalschesBand";
    case TFallAusgang::FalscherZustand:
        return "FalscherZustand";
    case TFallAusgang::HaeltNicht:
        return "HaeltNicht";
    case TFallAusgang::HaeltUnerwartet:
        return "HaeltUnerwartet";
    case TFallAusgang::Fehler:
        return "Fehler";
    case TFallAusgang::Abgebrochen:
        return "Abgebrochen";
    }
    return "";
}

// A bare char would reach JavaScript as a number. The string of length one also carries a zero
// character, which a C string would lose.
val Zeichen(char c) {
    return AlsJs(std::string(1, c));
}

} // namespace

val LesungAlsJs(const TLesung& lesung) {
    val r = val::object();
    r.set("ergebnis", val(ArtName(lesung.Ergebnis)));
    r.set("uebernehmbar", lesung.Uebernehmbar());
    // The command is only formatted after a successful reading; otherwise the field is an empty
    // string, so the page always finds a string there.
    r.set("befehl", lesung.Ergebnis == TLeseErgebnis::Gelesen
                        ? AlsJs(BefehlOhneEnde(&lesung.Befehl))
                        : val(""));
    r.set("vorschau", AlsJs(VorschauText(lesung)));
    // Why the table editor refuses the text, and where the cursor goes: the desktop's decision.
    const TUebernahme uebernahme = Uebernahme(lesung);
    // Reason and cursor position come from the same decision, made once above, so they fit
    // together.
    r.set("grund", AlsJs(uebernahme.Grund));
    r.set("stelle", static_cast<double>(uebernahme.Stelle));
    // Ablehnung may be absent and is tested before it is read. Length 0 then means that there is
    // nothing to mark.
    r.set("laenge", static_cast<double>(lesung.Ablehnung ? lesung.Ablehnung->Laenge : 0));
    r.set("leer", lesung.Leer);
    // The lines under the preview, as the desktop shows them.
    val zeilen = val::array();
    // The lines ready for display; the array hinweise below holds the single remarks with their
    // kind and place in the text.
    for (const std::string& zeile : HinweisZeilen(lesung))
        zeilen.call<void>("push", AlsJs(zeile));
    r.set("zeilen", zeilen);
    val hinweise = val::array();
    for (const THinweis& h : lesung.Hinweise) {
        // A new object for each remark: push stores a reference, so one shared object would make
        // every entry show the last remark.
        val o = val::object();
        o.set("art", val(ArtName(h.Art)));
        o.set("von", static_cast<double>(h.Von));
        o.set("laenge", static_cast<double>(h.Laenge));
        o.set("text", AlsJs(h.Text));
        o.set("zeile", AlsJs(HinweisZeile(h)));
        hinweise.call<void>("push", o);
    }
    r.set("hinweise", hinweise);
    return r;
}

// The step count is the caller's, since it is not taken from ende. As a double it is exact up to
// 2^53.
val EndeAlsJs(const TLaufende& ende, double schritte) {
    val r = val::object();
    r.set("art", val(ArtName(ende.Art)));
    r.set("grund", AlsJs(GrundText(ende)));
    r.set("fertig", ende.Art != TEnde::Keins);
    r.set("schritte", schritte);
    return r;
}

val BefundeAlsJs(const std::vector<TBefund>& befunde) {
    // Without findings the result is an empty array, not null, so the page can loop over it
    // unchecked.
    val r = val::array();
    for (const TBefund& b : befunde) {
        val o = val::object();
        o.set("art", val(ArtName(b.Art)));
        o.set("index", b.Index);
        o.set("zustand", b.Zustand);
        o.set("zeichen", Zeichen(b.Zeichen));
        o.set("text", AlsJs(b.Text));
        r.call<void>("push", o);
    }
    return r;
}

// The marks aktuell, zuletzt and naechste hold for the moment the diagram was built; after another
// step the page has to fetch it again.
val DiagrammAlsJs(const TDiagramm& diagramm) {
    val knoten = val::array();
    for (const TDiagrammKnoten& k : diagramm.Knoten) {
        val o = val::object();
        o.set("zustand", k.Zustand);
        o.set("name", val(KnotenName(k.Zustand)));
        o.set("endzustand", k.Endzustand);
        o.set("aktuell", k.Aktuell);
        o.set("verwaist", k.Verwaist);
        knoten.call<void>("push", o);
    }
    val kanten = val::array();
    for (const TDiagrammKante& k : diagramm.Kanten) {
        val o = val::object();
        o.set("von", k.Von);
        o.set("nach", k.Nach);
        // One edge can carry several lines of text, so they form an array inside the edge.
        val zeilen = val::array();
        for (const TDiagrammZeile& z : k.Zeilen)
            zeilen.call<void>("push", AlsJsUtf8(ZeilenText(z)));
        o.set("zeilen", zeilen);
        o.set("zuletzt", k.Zuletzt);
        o.set("naechste", k.Naechste);
        o.set("haltepunkt", k.Haltepunkt());
        kanten.call<void>("push", o);
    }
    val r = val::object();
    r.set("knoten", knoten);
    r.set("kanten", kanten);
    return r;
}

val FallErgebnisAlsJs(const TFallErgebnis& e) {
    val r = val::object();
    // ausgang is the word to branch on, ausgangText the wording to show.
    r.set("ausgang", val(ArtName(e.Ausgang)));
    r.set("ausgangText", AlsJs(AusgangText(e.Ausgang)));
    r.set("bestanden", e.Bestanden());
    r.set("ergebnis", AlsJs(e.Ergebnis));
    r.set("meldung", AlsJs(e.Meldung));
    r.set("schritte", e.Schritte);
    r.set("zustand", e.Zustand);
    r.set("band", AlsJs(e.Band));
    // Taken from the end of the run, not from the verdict: a run can stop in the ordinary way and
    // the case still count as FalschesBand.
    r.set("grund", AlsJs(GrundText(e.Ende)));
    return r;
}
