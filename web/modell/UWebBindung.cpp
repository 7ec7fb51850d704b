// The JavaScript interface of the model (embind): the classes Maschine and Aufgabe and the
// module's heap figure. Every method runs through Geschuetzt, so that a C++ failure reaches
// JavaScript as an Error with the program's message. The interface is described in
// SCHNITTSTELLE.md beside this file.

#include "model/datei/UDatei.h"
#include "web/modell/UWebAufgabe.h"
#include "web/modell/UWebFormate.h"
#include "web/modell/UWebKlasse.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include "model/eingabe/UStatusEingabe.h"
#include "model/grundlagen/UAnzeige.h"
#include "model/grundlagen/UZahl.h"

#include <emscripten/bind.h>

#include <malloc.h>

namespace {

// Bound below as a class function, so the page can read a tape's text without having made a
// machine. The method is static for the same reason; the wrapper only adds Geschuetzt.
emscripten::val BandLesen(const emscripten::val& text) {
    return Geschuetzt([&] { return TWebMaschine::BandLesen(text); });
}

// The box's text for a value a status field refuses ("Zustand", "Position", "Warten").
emscripten::val StatusFehler(const emscripten::val& feld) {
    // The page names the field by a word because the enum TStatusFeld is not bound. Words other
    // than "Zustand" and "Position" count as Warten, so a misspelt name raises no error but yields
    // the text for Warten.
    return Geschuetzt([&] {
        const std::string name = AusJs(feld);
        const TStatusFeld f = name == "Zustand"    ? TStatusFeld::Zustand
                              : name == "Position" ? TStatusFeld::Position
                                                   : TStatusFeld::Warten;
        return AlsJs(StatusFehlerText(f));
    });
}

// A factory function instead of a bound constructor, so that an error thrown while the text is
// read passes through Geschuetzt. If the constructor throws, new gives the storage back itself.
// Otherwise the object belongs to the JavaScript handle, and the page must call delete() on it.
TWebAufgabe* AufgabeErzeugen(const emscripten::val& text, const emscripten::val& name) {
    return Geschuetzt([&] { return new TWebAufgabe(text, name); });
}

// The same pattern and the same ownership as AufgabeErzeugen, for the reader that the page drives
// with Weiter. It is an object of its own and needs its own delete().
TWebAufgabenLeser* AufgabenLeserErzeugen(const emscripten::val& text, const emscripten::val& name) {
    return Geschuetzt([&] { return new TWebAufgabenLeser(text, name); });
}

// The windows' stand-ins for the 8-bit symbols: a string of 256 characters, the one at n
// standing for symbol n.
emscripten::val Anzeigetabelle() {
    // Each entry is one char16_t, encoded by hand as one to three bytes of UTF-8. Three bytes
    // suffice because a char16_t ends at 0xFFFF. Exactly one character must be appended per code,
    // or the later ones would no longer stand at their symbol's index.
    std::string utf8;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int code = 0; code < 256; ++code) {
        const char16_t z = Ersatzzeichen(static_cast<unsigned char>(code));
        if (z < 0x80) {
            utf8 += static_cast<char>(z);
        } else if (z < 0x800) {
            // Two bytes carry 5 and 6 bits. For U+00E4, 0xE4 >> 6 is 3 and gives 0xC3, the low six
            // bits 0x24 give 0xA4.
            utf8 += static_cast<char>(0xC0 | (z >> 6));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits. For U+2192 the parts are 0x2, 0x06 and 0x12,
            // which gives 0xE2 0x86 0x92.
            utf8 += static_cast<char>(0xE0 | (z >> 12));
            utf8 += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    // The string was built as UTF-8 above, so it leaves through AlsJsUtf8 and not through AlsJs.
    return AlsJsUtf8(utf8);
}

// A number field's text as the main window reads it: the number, or null.
emscripten::val ZahlLesen(const emscripten::val& text) {
    return Geschuetzt([&] {
        const std::optional<std::int32_t> zahl = ZahlAusEingabe(AusJs(text));
        // The test asks whether there is a number, not whether it differs from zero: an entered 0
        // comes back as 0. The page must therefore compare with null, since 0 counts as false in
        // JavaScript too.
        return zahl ? emscripten::val(*zahl) : emscripten::val::null();
    });
}

// A failure's message as the error box shows it.
emscripten::val Meldung(const emscripten::val& text) {
    // as<std::string>() delivers a JavaScript string as UTF-8, which is why the answer goes back
    // through AlsJsUtf8.
    return Geschuetzt([&] { return AlsJsUtf8(FehlerMeldung(text.as<std::string>())); });
}

// A factory like AufgabeErzeugen: errors pass through Geschuetzt, and the page owns the result.
TWebKlasse* KlasseErzeugen(const emscripten::val& test, const emscripten::val& name,
                           const emscripten::val& muster) {
    return Geschuetzt([&] { return new TWebKlasse(test, name, muster); });
}

// The second way to a Klasse, through the static AusMuster instead of a constructor. The pointer
// becomes an ordinary handle in JavaScript, so this object too must be released with delete().
TWebKlasse* KlasseAusMuster(const emscripten::val& bytes, const emscripten::val& name,
                            const emscripten::val& optionen) {
    return Geschuetzt([&] { return TWebKlasse::AusMuster(bytes, name, optionen); });
}

// The table's change count (see TTafel::Stand): unique across tables, so a page that shows
// the table fetches its instructions again only when it differs.
double TafelStand(const TWebMaschine& m) {
    // Returned as a double, JavaScript's ordinary number, which holds whole numbers exactly up to
    // 2^53. Only equality with an earlier value matters to the caller.
    return static_cast<double>(m.Modell().Tafel->Stand());
}

// The most bytes a machine file may have (what a shared link may unpack to).
double Dateigrenze() {
    return static_cast<double>(kDateiGrenze);
}

// The other tools' formats (UWebFormate.cpp), through Geschuetzt.
emscripten::val FormatLadenSicher(TWebMaschine& m, const emscripten::val& name,
                                  const emscripten::val& bytes) {
    // S<> below is given member functions; the format functions are free ones, so each has a
    // wrapper written out here. Embind takes the first parameter, the machine, as the object the
    // method is called on.
    return Geschuetzt([&] { return FormatLaden(m, name, bytes); });
}
emscripten::val ExportStartFrageSicher(const TWebMaschine& m) {
    return Geschuetzt([&] { return ExportStartFrage(m); });
}
emscripten::val FormatExportierenSicher(const TWebMaschine& m, const emscripten::val& endung,
                                        bool vonZ0) {
    return Geschuetzt([&] { return FormatExportieren(m, endung, vonZ0); });
}
emscripten::val SpeicherNameSicher(const TWebMaschine& m) {
    return Geschuetzt([&] { return SpeicherName(m); });
}
emscripten::val FormateSicher() {
    // No machine is needed for the list of formats, so this is bound as a function of the module.
    return Geschuetzt([] { return FormatTabelle(); });
}

// The bytes the module's heap holds in use (for the check that nothing leaks).
double Speicherbelegung() {
    // uordblks counts allocated bytes only, not freed memory the heap keeps. A single figure says
    // little: compare two readings around the same work, the second after delete() on the handles
    // made in between.
    return static_cast<double>(mallinfo().uordblks);
}

} // namespace

// Runs once while the module starts. The strings are the names the page uses, so changing one
// breaks callers without any error from the C++ compiler.
EMSCRIPTEN_BINDINGS(zellomat) {
    using namespace emscripten;
    using M = TWebMaschine;
    // Methods given as S<&M::...> are wrapped on the way. A bare address calls the method
    // directly, so a method that can fail with a message belongs in S<>. The functions ending in
    // Sicher are bound bare because they call Geschuetzt themselves.
    class_<M>("Maschine")
        .constructor<>()
        .class_function("BandLesen", &BandLesen)
        .class_function("StatusFehlerText", &StatusFehler)
        .function("Neu", S<&M::Neu>)
        .function("Laden", S<&M::Laden>)
        .function("LadenDatei", S<&M::LadenDatei>)
        .function("Speichern", S<&M::Speichern>)
        .function("Zustand", &M::Zustand)
        .function("ZustandSetzen", S<&M::ZustandSetzen>)
        .function("Schritte", &M::Schritte)
        .function("SchritteNullen", S<&M::SchritteNullen>)
        .function("Warten", &M::Warten)
        .function("WartenSetzen", S<&M::WartenSetzen>)
        .function("Position", &M::Position)
        .function("PositionSetzen", S<&M::PositionSetzen>)
        .function("Eingeben", S<&M::Eingeben>)
        .function("Geaendert", &M::Geaendert)
        .function("Rueckgaengig", S<&M::Rueckgaengig>)
        .function("Wiederholen", S<&M::Wiederholen>)
        .function("KannRueckgaengig", &M::KannRueckgaengig)
        .function("KannWiederholen", &M::KannWiederholen)
        .function("RueckgaengigText", S<&M::RueckgaengigText>)
        .function("WiederholenText", S<&M::WiederholenText>)
        .function("Gespeichert", &M::Gespeichert)
        .function("Markieren", S<&M::Markieren>)
        .function("Aenderungen", &M::Aenderungen)
        .function("Gestoppt", &M::Gestoppt)
        .function("Zuruecksetzen", &M::Zuruecksetzen)
        .function("LWort", S<&M::LWort>)
        .function("RWort", S<&M::RWort>)
        .function("Zeichen", S<&M::Zeichen>)
        .function("LinksText", S<&M::LinksText>)
        .function("RechtsText", S<&M::RechtsText>)
        .function("LWortLaenge", &M::LWortLaenge)
        .function("RWortLaenge", &M::RWortLaenge)
        .function("LWortEnde", S<&M::LWortEnde>)
        .function("RWortAnfang", S<&M::RWortAnfang>)
        .function("BandZuLang", S<&M::BandZuLang>)
        .class_function("BandTextFenster", &M::BandTextFenster)
        .function("BandSetzen", S<&M::BandSetzen>)
        .function("BandSichern", S<&M::BandSichern>)
        .function("BandZurueck", S<&M::BandZurueck>)
        .function("BandGesichert", &M::BandGesichert)
        .function("FallAufsBand", S<&M::FallAufsBand>)
        .function("Anzahl", &M::Anzahl)
        .function("Befehle", S<&M::Befehle>)
        .function("Befehl", S<&M::Befehl>)
        .function("BefehlLesen", S<&M::BefehlLesen>)
        .function("BefehlEinfuegen", S<&M::BefehlEinfuegen>)
        .function("BefehlEntfernen", S<&M::BefehlEntfernen>)
        .function("AktuellerIndex", S<&M::AktuellerIndex>)
        .function("AktuellerBefehl", S<&M::AktuellerBefehl>)
        .function("TafelStand", &TafelStand)
        .function("Schritt", S<&M::Schritt>)
        .function("Lauf", S<&M::Lauf>)
        .function("Stopp", &M::Stopp)
        .function("Laeuft", &M::Laeuft)
        .function("KannZurueck", S<&M::KannZurueck>)
        .function("Zurueck", S<&M::Zurueck>)
        .function("Pruefen", S<&M::Pruefen>)
        .function("Diagramm", S<&M::Diagramm>)
        .function("DiagrammDot", S<&M::DiagrammDot>)
        .function("FormatLaden", &FormatLadenSicher)
        .function("ExportStartFrage", &ExportStartFrageSicher)
        .function("Exportieren", &FormatExportierenSicher)
        .function("SpeicherName", &SpeicherNameSicher);

    using A = TWebAufgabe;
    // Without allow_raw_pointers embind refuses, at compile time, a factory that returns a plain
    // pointer.
    class_<A>("Aufgabe")
        .constructor(&AufgabeErzeugen, allow_raw_pointers())
        .function("Titel", S<&A::Titel>)
        .function("Faelle", S<&A::Faelle>)
        .function("Anzahl", &A::Anzahl)
        .function("FaelleVon", S<&A::FaelleVon>)
        .function("Pruefen", S<&A::Pruefen>)
        .function("Weiter", S<&A::Weiter>)
        .function("Abbrechen", S<&A::Abbrechen>)
        .function("Fertig", &A::Fertig)
        .function("Ergebnisse", S<&A::Ergebnisse>)
        .function("Entschieden", &A::Entschieden)
        .function("ErgebnisseVon", S<&A::ErgebnisseVon>)
        .function("Zusammenfassung", S<&A::Zusammenfassung>)
        .function("Bericht", S<&A::Bericht>)
        .function("Gegenbeispiel", S<&A::Gegenbeispiel>)
        .function("Punkte", S<&A::Punkte>);

    using L = TWebAufgabenLeser;
    // Here the method Aufgabe needs the pointer policy as well, since it hands out an object by
    // pointer.
    class_<L>("AufgabenLeser")
        .constructor(&AufgabenLeserErzeugen, allow_raw_pointers())
        .function("Weiter", S<&L::Weiter>)
        .function("Anteil", &L::Anteil)
        .function("Aufgabe", S<&L::Aufgabe>, allow_raw_pointers());

    using K = TWebKlasse;
    // AusMuster is a class function because it creates the object: the page calls it on the class,
    // not on an instance.
    class_<K>("Klasse")
        .constructor(&KlasseErzeugen, allow_raw_pointers())
        .class_function("AusMuster", &KlasseAusMuster, allow_raw_pointers())
        .function("Titel", S<&K::Titel>)
        .function("Faelle", &K::Faelle)
        .function("Hinzufuegen", S<&K::Hinzufuegen>)
        .function("Zeilen", S<&K::Zeilen>)
        .function("Uebersicht", S<&K::Uebersicht>)
        .function("Html", S<&K::Html>)
        .function("Tabelle", S<&K::Tabelle>);

    // Functions of the module itself, called without an object. ZahlLesen and Meldung appear to
    // the page as ZahlAusEingabe and FehlerMeldung, the names of the model functions they call.
    function("Formate", &FormateSicher);
    function("Speicherbelegung", &Speicherbelegung);
    function("Anzeigetabelle", &Anzeigetabelle);
    function("ZahlAusEingabe", &ZahlLesen);
    function("FehlerMeldung", &Meldung);
    function("Dateigrenze", &Dateigrenze);
}
