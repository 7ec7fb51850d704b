// Test files made from the page's machine as the teacher's reference, as the test window's
// "Aus Musterloesung erzeugen..." makes them: the proposals of its dialog and the file.

#include "model/unterricht/UMuster.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

#include <emscripten/bind.h>

#include <stdexcept>

using emscripten::val;

namespace {

bool Fehlt(const val& v) {
    return v.isNull() || v.isUndefined();
}

std::vector<std::int32_t> Zustaende(const val& liste) {
    std::vector<std::int32_t> z;
    if (!Fehlt(liste))
        for (int i = 0, n = liste["length"].as<int>(); i < n; ++i)
            z.push_back(liste[i].as<std::int32_t>());
    return z;
}

val Liste(const std::vector<std::int32_t>& z) {
    val r = val::array();
    for (const std::int32_t x : z)
        r.call<void>("push", x);
    return r;
}

// {alphabet, bis, grenze, haltezustaende}: the symbols the table reads without the blank, 6,
// 10000, and the states the machine halts in on the words up to a length that keeps this
// quick.
val MusterVorschlag(const TWebMaschine& maschine) {
    return Geschuetzt([&] {
        TMusterVorgabe v;
        v.Alphabet = GeleseneZeichen(maschine.Modell());
        v.Band = true;
        val o = val::object();
        o.set("alphabet", AlsJs(v.Alphabet));
        o.set("bis", v.Bis);
        o.set("grenze", v.Grenze);
        while (v.Bis > 0 && WoerterAnzahl(v.Alphabet.size(), 0, v.Bis) > 2000)
            --v.Bis;
        o.set("haltezustaende", Liste(FaelleErzeugen(maschine.Modell(), v).Haltezustaende));
        return o;
    });
}

// The test file's bytes: optionen {alphabet, bis, grenze, ja, nein, band, ohneZustand} (the
// halting state left free in band mode), quelle {name,
// bytes, datum} for its comments, alt the former file's bytes (null for a new one).
val TestdateiErzeugen(const TWebMaschine& maschine, const val& o, const val& quelle,
                      const val& alt) {
    return Geschuetzt([&] {
        TMusterVorgabe v;
        v.Alphabet = AusJs(o["alphabet"]);
        v.Bis = o["bis"].as<std::int32_t>();
        v.Grenze = o["grenze"].as<std::int32_t>();
        v.Ja = Zustaende(o["ja"]);
        v.Nein = Zustaende(o["nein"]);
        v.Band = !Fehlt(o["band"]) && o["band"].as<bool>();
        v.Zustand = Fehlt(o["ohneZustand"]) || !o["ohneZustand"].as<bool>();
        const TErzeugung e = FaelleErzeugen(maschine.Modell(), v);
        if (!e.Ok())
            throw std::runtime_error(e.Fehler);
        TMusterQuelle q;
        q.Name = AusJs(quelle["name"]);
        q.Bytes = static_cast<std::uint64_t>(quelle["bytes"].as<double>());
        q.Datum = AusJs(quelle["datum"]);
        const TTestdateiText t =
            TestdateiSchreiben(Fehlt(alt) ? std::string() : AusBytes(alt), q, v, e.Faelle);
        if (!t.Fehler.empty())
            throw std::runtime_error(t.Fehler);
        return AlsBytes(t.Text);
    });
}

} // namespace

EMSCRIPTEN_BINDINGS(zellomat_muster) {
    emscripten::function("MusterVorschlag", &MusterVorschlag);
    emscripten::function("TestdateiErzeugen", &TestdateiErzeugen);
}
