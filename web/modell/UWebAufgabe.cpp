/*
 * Lets a page run the cases of a test file on its machine without blocking, by doing the work in
 * portions the page asks for. A file comes in whole or through the piecewise reader, and both ways
 * end in the same constructor, which refuses faulty files. Pruefen then sets up the first case,
 * repeated calls of Weiter move the run through the cases in file order, and the outcomes gather
 * in one list with an entry per case. The reporting methods only read that list, so they can be
 * called while cases are still undecided.
 */
#include "web/modell/UWebAufgabe.h"

#include "model/unterricht/UAufgabeLeser.h"
#include "model/unterricht/UBericht.h"
#include "model/unterricht/UBewertung.h"
#include "web/modell/UWebErgebnis.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

using emscripten::val;

TWebAufgabe::TWebAufgabe(const val& text, const val& name)
    : TWebAufgabe(AufgabeAusText(AusBytes(text), AusJs(name))) {}

TWebAufgabe::TWebAufgabe(TAufgabeGelesen gelesen) {
    if (!gelesen.Ok()) {
        // Trailing line ends are cut, so "a\nb\n" is thrown as "a\nb" and a page splitting the
        // message gets no empty last line.
        std::string meldung = gelesen.FehlerText();
        while (!meldung.empty() && meldung.back() == '\n')
            meldung.pop_back();
        throw std::runtime_error(meldung);
    }
    if (!gelesen.Aufgabe.Muster.empty())
        throw std::runtime_error(
            "Die Testdatei nennt die Musterloesung " + gelesen.Aufgabe.Muster +
            ", deren Faelle erst beim Lesen entstehen: bitte die daraus erzeugte Testdatei "
            "laden, oder die Klasse mit Testdatei und Musterloesung pruefen");
    aufgabe_ = std::move(gelesen.Aufgabe);
    // One empty entry per case from the start: before Pruefen every case already counts as
    // undecided, and an index into the cases is valid here too.
    ergebnisse_.resize(aufgabe_.Faelle.size());
}

namespace {

// The bytes copied per call of Weiter before the reading: a few milliseconds' worth.
constexpr std::size_t kKopieStueck = std::size_t{4} << 20;

} // namespace

// Text goes to the reader at once. For a Uint8Array leser_ stays null, and that null is what tells
// the other methods that bytes are still being copied.
TWebAufgabenLeser::TWebAufgabenLeser(const val& text, const val& name) {
    if (!text.instanceof (val::global("Uint8Array"))) {
        leser_ = std::make_unique<TAufgabenLeser>(AusBytes(text), AusJs(name));
        return;
    }
    name_ = AusJs(name);
    laenge_ = text["length"].as<std::size_t>();
    quelle_ = text;
    text_.reserve(laenge_); // the memory grown once, its pages touched only as they are filled
}

// Defined here because the header only declares TAufgabenLeser, and the unique_ptr needs the
// complete type to delete it.
TWebAufgabenLeser::~TWebAufgabenLeser() = default;

// While copying, `bytes` is ignored and a call moves at most 4 MiB: a 10 MiB file takes pieces of
// 4, 4 and 2, and the third call goes straight on to reading.
bool TWebAufgabenLeser::Weiter(double bytes) {
    if (!leser_) {
        const std::size_t von = text_.size();
        const std::size_t k = std::min(kKopieStueck, laenge_ - von);
        text_.resize(von + k);
        // The view is made only after the resize, since it points into text_ and would be stale if
        // the buffer or the module's memory had moved.
        val(emscripten::typed_memory_view(k, reinterpret_cast<std::uint8_t*>(text_.data() + von)))
            .call<void>("set", quelle_.call<val>("subarray", von, von + k));
        if (text_.size() < laenge_)
            return false;
        // Releases the page's array, which is not needed once the copy is complete.
        quelle_ = val::undefined();
        leser_ = std::make_unique<TAufgabenLeser>(std::move(text_), name_);
    }
    // NaN and anything below 1 or too large become 1, which also keeps the cast within range.
    const std::size_t n = bytes >= 1 && bytes < 1.0e15 ? static_cast<std::size_t>(bytes) : 1;
    return leser_->Weiter(n);
}

double TWebAufgabenLeser::Anteil() const {
    if (!leser_)
        return 0;
    // An empty file counts as complete, which avoids dividing zero by zero.
    if (leser_->Fertig() || leser_->Groesse() == 0)
        return 1;
    return static_cast<double>(leser_->Gelesen()) / static_cast<double>(leser_->Groesse());
}

TWebAufgabe* TWebAufgabenLeser::Aufgabe() {
    if (!leser_)
        throw std::logic_error("Die Testdatei ist noch nicht zu Ende gelesen");
    return new TWebAufgabe(leser_->Ergebnis());
}

val TWebAufgabe::Titel() const {
    return AlsJs(aufgabe_.Titel);
}

val TWebAufgabe::Faelle() const {
    return FaelleVon(0, Anzahl());
}

val TWebAufgabe::FaelleVon(double von, double bis) const {
    val r = val::array();
    const double n = Anzahl();
    // NaN and infinities are replaced before the cast, which would be undefined for them. With 3
    // cases, von = -2 and bis = NaN give 0 to 3; von beyond bis gives an empty array.
    const auto a = static_cast<std::size_t>(std::clamp(std::isfinite(von) ? von : 0.0, 0.0, n));
    const auto b = static_cast<std::size_t>(std::clamp(std::isfinite(bis) ? bis : n, 0.0, n));
    for (std::size_t i = a; i < b; ++i) {
        const TFall& f = aufgabe_.Faelle[i];
        val o = val::object();
        o.set("nummer", f.Nummer);
        o.set("zeile", f.Zeile);
        o.set("eingabe", AlsJs(f.Eingabe));
        o.set("start", f.Start);
        o.set("grenze", f.Grenze);
        o.set("erwartet", AlsJs(ErwartungText(f.Erwartet)));
        r.call<void>("push", o);
    }
    return r;
}

void TWebAufgabe::Pruefen(const TWebMaschine& maschine) {
    lauf_.reset();
    // The table is copied once; every case runs on that copy.
    vorlage_ = std::make_shared<const TFallVorlage>(maschine.Modell());
    ergebnisse_.assign(aufgabe_.Faelle.size(), std::nullopt);
    index_ = 0;
    if (!aufgabe_.Faelle.empty())
        lauf_ = std::make_unique<TFallLauf>(vorlage_, aufgabe_, aufgabe_.Faelle[0]);
}

// Needs a running case. The result is stored before the run is destroyed and before index_ moves
// on; after the last case lauf_ stays null, which is the sign that the run is over.
void TWebAufgabe::Naechster() {
    ergebnisse_[index_] = lauf_->Ergebnis();
    lauf_.reset();
    if (++index_ < aufgabe_.Faelle.size())
        lauf_ = std::make_unique<TFallLauf>(vorlage_, aufgabe_, aufgabe_.Faelle[index_]);
    else
        vorlage_.reset();
}

bool TWebAufgabe::Weiter(double schritte) {
    std::int64_t rest = schritte > 0 && std::isfinite(schritte) && schritte < 9.0e18
                            ? static_cast<std::int64_t>(schritte)
                            : INT64_MAX;
    while (lauf_ && rest > 0) {
        const std::int32_t vorher = lauf_->Schritte();
        const bool fertig = lauf_->Weiter(rest);
        // The budget carries over between cases: of 10 steps, a case ending after 4 leaves 6 for
        // the next. At least 1 is charged, so cases that take no step also use it up and the loop
        // cannot run on unbounded.
        rest -= std::max<std::int64_t>(1, lauf_->Schritte() - vorher);
        if (fertig)
            Naechster();
    }
    return lauf_ == nullptr;
}

void TWebAufgabe::Abbrechen() {
    if (!lauf_)
        return;
    lauf_->Abbrechen();
    // index_ stays where it is and the later entries stay empty, so the decided cases still form
    // an unbroken run from the first.
    ergebnisse_[index_] = lauf_->Ergebnis();
    lauf_.reset();
    vorlage_.reset();
}

val TWebAufgabe::Ergebnisse() const {
    val r = val::array();
    for (const auto& e : ergebnisse_)
        r.call<void>("push", e ? FallErgebnisAlsJs(*e) : val::null());
    return r;
}

double TWebAufgabe::Entschieden() const {
    std::size_t n = 0;
    // Counting up to the first empty entry is enough because cases are decided in order.
    while (n < ergebnisse_.size() && ergebnisse_[n])
        ++n;
    return static_cast<double>(n);
}

val TWebAufgabe::ErgebnisseVon(double von, double bis) const {
    val r = val::array();
    const double n = static_cast<double>(ergebnisse_.size());
    const auto a = static_cast<std::size_t>(std::clamp(std::isfinite(von) ? von : 0.0, 0.0, n));
    const auto b = static_cast<std::size_t>(std::clamp(std::isfinite(bis) ? bis : n, 0.0, n));
    for (std::size_t i = a; i < b && ergebnisse_[i]; ++i)
        r.call<void>("push", FallErgebnisAlsJs(*ergebnisse_[i]));
    return r;
}

val TWebAufgabe::Zusammenfassung() const {
    std::int32_t bestanden = 0;
    for (const auto& e : ergebnisse_)
        bestanden += e && e->Bestanden() ? 1 : 0;
    // The total covers all cases, so an undecided one counts there but not as passed. The :: is
    // needed because the method hides the free function of the same name.
    return AlsJs(::Zusammenfassung(bestanden, static_cast<std::int32_t>(ergebnisse_.size())));
}

val TWebAufgabe::Bericht() const {
    TMaschinenErgebnis ergebnis;
    ergebnis.Datei = aufgabe_.Datei;
    // An undecided case gets a default result, which keeps results and cases aligned by index.
    for (const auto& e : ergebnisse_)
        ergebnis.Faelle.push_back(e ? *e : TFallErgebnis{});
    const std::string text = MaschinenBericht(aufgabe_, ergebnis);
    val zeilen = val::array();
    std::size_t anfang = 0;
    // Splits at line ends: "a\n\nb\n" gives "a", "" and "b", with no empty entry after the last
    // line end.
    while (anfang < text.size()) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string::npos)
            ende = text.size();
        zeilen.call<void>("push", AlsJsUtf8(text.substr(anfang, ende - anfang)));
        anfang = ende + 1;
    }
    return zeilen;
}

val TWebAufgabe::Gegenbeispiel() const {
    // Undecided cases count as passed here: they cannot be a counterexample.
    std::vector<TFallErgebnis> r(ergebnisse_.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (ergebnisse_[i])
            r[i] = *ergebnisse_[i];
        else
            r[i].Ausgang = TFallAusgang::Bestanden;
    }
    const std::vector<std::size_t> falsch = FehlschlaegeGeordnet(aufgabe_, r);
    if (falsch.empty())
        return val::null();
    // k indexes cases and results alike, and is also the row handed to the page.
    const std::size_t k = falsch.front();
    std::string text = "Gegenbeispiel: " + GegenbeispielText(aufgabe_, aufgabe_.Faelle[k], r[k]);
    if (const std::string grund = GegenbeispielGrund(r[k]); !grund.empty())
        text += " (" + grund + ")";
    val o = val::object();
    o.set("zeile", static_cast<double>(k));
    o.set("text", AlsJs(text));
    return o;
}

val TWebAufgabe::Punkte() const {
    // Without this check, a file with points but no decided case would be scored from default
    // results alone.
    if (!MitPunkten(aufgabe_) ||
        std::none_of(ergebnisse_.begin(), ergebnisse_.end(), [](const auto& e) { return e; }))
        return AlsJs("");
    std::vector<TFallErgebnis> r;
    for (const auto& e : ergebnisse_)
        r.push_back(e ? *e : TFallErgebnis{});
    return AlsJs(PunkteText(PunkteZaehlen(aufgabe_, r)));
}
