// The task collection for the page: its list read by the model, a task's title and text, and
// the names a link "#aufgabe=NAME" may give. Bound as free functions of the module
// (SCHNITTSTELLE.md beside this file).

#include "model/unterricht/USammlung.h"
#include "web/modell/UWebText.h"

#include <emscripten/bind.h>

using emscripten::val;

namespace {

// {aufgaben: [{stufe, stufeName, name}], fehler: [string]}
val Sammlung(const val& text) {
    return Geschuetzt([&] {
        const TSammlungGelesen gelesen = SammlungAusText(AusBytes(text));
        val aufgaben = val::array();
        for (const TSammlungsEintrag& e : gelesen.Eintraege) {
            val o = val::object();
            o.set("stufe", AlsJs(StufeWort(e.Stufe)));
            o.set("stufeName", AlsJs(StufeName(e.Stufe)));
            o.set("name", AlsJs(e.Name));
            aufgaben.call<void>("push", o);
        }
        val fehler = val::array();
        for (const std::string& f : gelesen.Fehler)
            fehler.call<void>("push", AlsJs(f));
        val r = val::object();
        r.set("aufgaben", aufgaben);
        r.set("fehler", fehler);
        return r;
    });
}

// {titel, text, faelle, fehler: [string]}: the title and task text of a test file (8-bit
// symbols), the number of its cases, or its faults as the test window shows them.
val SammlungsAufgabe(const val& bytes, const val& name) {
    return Geschuetzt([&] {
        const TAufgabeGelesen gelesen = AufgabeAusText(AusBytes(bytes), AusJs(name));
        val r = val::object();
        r.set("titel", AlsJs(gelesen.Aufgabe.Titel));
        r.set("text", AlsJs(gelesen.Aufgabe.Aufgabentext));
        r.set("faelle", static_cast<double>(gelesen.Aufgabe.Faelle.size()));
        val fehler = val::array();
        for (const std::string& f : gelesen.FehlerZeilen())
            fehler.call<void>("push", AlsJsUtf8(f));
        r.set("fehler", fehler);
        return r;
    });
}

bool IstName(const val& name) {
    return Geschuetzt([&] { return IstAufgabenName(AusJs(name)); });
}

} // namespace

EMSCRIPTEN_BINDINGS(zellomat_sammlung) {
    emscripten::function("Sammlung", &Sammlung);
    emscripten::function("SammlungsAufgabe", &SammlungsAufgabe);
    emscripten::function("IstAufgabenName", &IstName);
}
