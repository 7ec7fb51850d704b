/*
 * Builds one task from JavaScript values, grades submissions against it one at a time and turns
 * the collected results into reports. The constructor and AusMuster are the two ways to fill
 * aufgabe_; both throw with a German message when the input cannot be used, so the page never
 * holds a half-built object. Hinzufuegen grades a submission and files its result in alle_. The
 * rows and reports are made from aufgabe_ and alle_ on request, without running a machine file
 * again.
 */
#include "web/modell/UWebKlasse.h"

#include "model/grundlagen/USortierung.h"
#include "model/grundlagen/UText.h"
#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UBerichtHtml.h"
#include "model/unterricht/UBewertung.h"
#include "model/unterricht/UMuster.h"
#include "model/unterricht/UTabelle.h"
#include "web/modell/UWebText.h"

#include <algorithm>
#include <stdexcept>

using emscripten::val;

namespace {

bool Fehlt(const val& v) {
    return v.isNull() || v.isUndefined();
}

// A missing list counts as an empty one, so callers can pass an optional property straight in.
std::vector<std::int32_t> Zustaende(const val& liste) {
    std::vector<std::int32_t> z;
    if (Fehlt(liste))
        return z;
    const int n = liste["length"].as<int>();
    for (int i = 0; i < n; ++i)
        z.push_back(liste[i].as<std::int32_t>());
    return z;
}

val Zeile(const TAufgabe& aufgabe, const TMaschinenErgebnis& m) {
    val o = val::object();
    o.set("name", AlsJsUtf8(m.Name));
    o.set("bestanden", m.Bestanden());
    o.set("von", static_cast<double>(m.Faelle.size()));
    o.set("alle", m.AlleBestanden());
    if (MitPunkten(aufgabe)) {
        const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
        o.set("punkte", static_cast<double>(p.Erreicht));
        o.set("moeglich", static_cast<double>(p.Moeglich));
        o.set("note", AlsJs(p.Note));
    }
    o.set("gegenbeispiel", AlsJsUtf8(GegenbeispielLesbar(aufgabe, m)));
    o.set("fehler", AlsJsUtf8(m.Fehler));
    return o;
}

} // namespace

TWebKlasse::TWebKlasse(const val& test, const val& name, const val& muster) {
    TAufgabeGelesen gelesen = AufgabeAusText(AusBytes(test), AusJs(name));
    if (gelesen.Ok() && !gelesen.Aufgabe.Muster.empty()) {
        if (Fehlt(muster))
            throw std::runtime_error("Die Testdatei nennt die Musterloesung " +
                                     gelesen.Aufgabe.Muster + ": bitte sie mit auswaehlen");
        const TMaschinenLesung m = MaschineAusText(AusBytes(muster), gelesen.Aufgabe.Muster);
        if (!m.Ok())
            throw std::runtime_error("Musterloesung " + gelesen.Aufgabe.Muster + ": " + m.Fehler);
        MusterEinsetzen(gelesen, *m.Maschine);
    }
    // Asked again after MusterEinsetzen, which works on gelesen itself: this one test covers both
    // the reading of the file and what the insertion left behind.
    if (!gelesen.Ok()) {
        std::string meldung = gelesen.FehlerText();
        // The message ends up in an exception, so its trailing line breaks go: "a\nb\n" becomes
        // "a\nb".
        while (!meldung.empty() && meldung.back() == '\n')
            meldung.pop_back();
        throw std::runtime_error(meldung);
    }
    aufgabe_ = std::move(gelesen.Aufgabe);
}

TWebKlasse* TWebKlasse::AusMuster(const val& bytes, const val& name, const val& o) {
    const std::string datei = AusJs(name);
    const TMaschinenLesung m = MaschineAusText(AusBytes(bytes), datei);
    if (!m.Ok())
        throw std::runtime_error("Musterloesung " + datei + ": " + m.Fehler);
    TMusterVorgabe v;
    const bool mit = !Fehlt(o);
    v.Alphabet = mit && !Fehlt(o["alphabet"]) ? AusJs(o["alphabet"]) : std::string();
    // An alphabet given as "" is treated like a missing one: the symbols then come from the
    // reference machine's table.
    if (v.Alphabet.empty())
        v.Alphabet = GeleseneZeichen(*m.Maschine);
    v.Bis = mit && !Fehlt(o["bis"]) ? o["bis"].as<std::int32_t>() : 8;
    v.Grenze = mit && !Fehlt(o["grenze"]) ? o["grenze"].as<std::int32_t>() : kMusterGrenze;
    v.Ja = mit ? Zustaende(o["ja"]) : std::vector<std::int32_t>();
    v.Nein = mit ? Zustaende(o["nein"]) : std::vector<std::int32_t>();
    // Without any accepting or rejecting states there is nothing else to compare, so band mode is
    // switched on even if the page did not ask for it. With ja = [3] and no band it stays off.
    v.Band = (mit && !Fehlt(o["band"]) && o["band"].as<bool>()) || (v.Ja.empty() && v.Nein.empty());
    v.Zustand = !mit || Fehlt(o["ohneZustand"]) || !o["ohneZustand"].as<bool>();
    // The default constructor is private, so std::make_unique cannot be used. The pointer frees
    // the object if the build below throws; on success release() hands ownership to the caller.
    auto klasse = std::unique_ptr<TWebKlasse>(new TWebKlasse());
    std::string fehler;
    if (!VergleichAufbauen(*m.Maschine, v, datei, klasse->aufgabe_, fehler))
        throw std::runtime_error("Musterloesung " + datei + ": " + fehler);
    return klasse.release();
}

val TWebKlasse::Titel() const {
    return AlsJs(aufgabe_.Titel);
}

val TWebKlasse::Hinzufuegen(const val& bytes, const val& name) {
    const std::string datei = AusJs(name);
    std::string text = AusBytes(bytes);
    // Moves the text out, so it can deliver only once; the list passed to KlassePruefen holds just
    // one name.
    const TAbgabeLader lader = [&text](const std::string& pfad) {
        return MaschineAusText(std::move(text), pfad);
    };
    std::vector<TMaschinenErgebnis> eins = KlassePruefen(aufgabe_, {datei}, lader, 1);
    TMaschinenErgebnis& m = eins.front();
    // Made before the insertion, because m is moved from there.
    const val zeile = Zeile(aufgabe_, m);
    // In the order a person sorts names, as the grader lists a folder.
    const auto stelle =
        std::upper_bound(alle_.begin(), alle_.end(), m, [](const auto& a, const auto& b) {
            return NatuerlichVor(a.Name, b.Name);
        });
    // Inserting at the upper bound keeps alle_ sorted, which the next binary search relies on. A
    // second submission of the same name is kept and lands behind the first.
    alle_.insert(stelle, std::move(m));
    return zeile;
}

val TWebKlasse::Zeilen() const {
    val r = val::array();
    for (const TMaschinenErgebnis& m : alle_)
        r.call<void>("push", Zeile(aufgabe_, m));
    return r;
}

val TWebKlasse::Uebersicht() const {
    // The leading :: is needed: inside the class the plain name would find this method instead of
    // the report function.
    return AlsJsUtf8(::Uebersicht(aufgabe_, alle_));
}

val TWebKlasse::Html(const val& datum) const {
    return AlsJsUtf8(HtmlBericht(aufgabe_, alle_, AusJs(datum)));
}

val TWebKlasse::Tabelle() const {
    return AlsBytes(TabellenBericht(aufgabe_, alle_));
}
