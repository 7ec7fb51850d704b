#include "model/unterricht/UBericht.h"

#include "model/datei/UPlattform.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <memory>
#include <new>
#include <thread>

std::int32_t TMaschinenErgebnis::Bestanden() const {
    return static_cast<std::int32_t>(std::count_if(
        Faelle.begin(), Faelle.end(), [](const TFallErgebnis& f) { return f.Bestanden(); }));
}

namespace {

// Runs job(i) for i = 0 .. n-1 on up to `threads` threads.
template <class F> void Verteilen(std::size_t n, unsigned threads, F job) {
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, n));
    std::atomic<std::size_t> naechster{0};
    const auto arbeiter = [&] {
        for (std::size_t i; (i = naechster.fetch_add(1)) < n;)
            job(i);
    };
    std::vector<std::thread> faeden;
    for (unsigned t = 1; t < threads; ++t)
        faeden.emplace_back(arbeiter);
    arbeiter();
    for (std::thread& f : faeden)
        f.join();
}

} // namespace

std::vector<TMaschinenErgebnis>
KlassePruefen(const TAufgabe& aufgabe, const std::vector<std::string>& dateien, unsigned threads) {
    std::vector<TMaschinenErgebnis> alle(dateien.size());
    std::vector<std::unique_ptr<TMaschine>> maschinen(dateien.size());
    Verteilen(dateien.size(), threads, [&](std::size_t i) {
        alle[i].Datei = dateien[i];
        try {
            auto m = std::make_unique<TMaschine>();
            m->LadenAusDatei(dateien[i]);
            maschinen[i] = std::move(m);
        } catch (const std::bad_alloc&) {
            alle[i].DateiFehler = "Out of memory";
        } catch (const std::exception& e) {
            alle[i].DateiFehler = e.what();
        }
        if (!maschinen[i])
            alle[i].Faelle.assign(aufgabe.Faelle.size(), DateiFehlerErgebnis(alle[i].DateiFehler));
        else
            alle[i].Faelle.resize(aufgabe.Faelle.size());
    });
    const std::size_t jeMaschine = aufgabe.Faelle.size();
    Verteilen(dateien.size() * jeMaschine, threads, [&](std::size_t job) {
        const std::size_t i = job / jeMaschine;
        const std::size_t k = job % jeMaschine;
        if (maschinen[i])
            alle[i].Faelle[k] = FallPruefen(*maschinen[i], aufgabe, aufgabe.Faelle[k]);
    });
    return alle;
}

std::string Lesbar(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || (code >= 127 && code < 160)) {
            char puffer[8];
            std::snprintf(puffer, sizeof puffer, "\\x%02X", code);
            s += puffer;
        } else if (code < 128) {
            s += c;
        } else {
            s += static_cast<char>(0xC0 | (code >> 6));
            s += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return s;
}

namespace {

std::string Name(const std::string& pfad) {
    return Plattform::OhneOrdner(pfad);
}

// Pads a UTF-8 text with blanks to the width in characters.
std::string Breit(const std::string& text, std::size_t breite) {
    std::size_t zeichen = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++zeichen;
    return zeichen >= breite ? text : text + std::string(breite - zeichen, ' ');
}

std::string Eingabe(const TFall& fall) {
    return "\"" + Lesbar(fall.Eingabe) + "\"";
}

std::string Csv(const std::string& feld) {
    std::string s = "\"";
    for (const char c : feld) {
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + "\"";
}

std::string Xml(const std::string& text) {
    std::string s;
    for (const char c : text) {
        switch (c) {
        case '&':
            s += "&amp;";
            break;
        case '<':
            s += "&lt;";
            break;
        case '>':
            s += "&gt;";
            break;
        case '"':
            s += "&quot;";
            break;
        default:
            s += c;
        }
    }
    return s;
}

} // namespace

std::string MaschinenBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& ergebnis) {
    std::string text = Lesbar(ergebnis.Datei) + "\n";
    if (!ergebnis.DateiFehler.empty())
        text += "  Maschine nicht lesbar: " + Lesbar(ergebnis.DateiFehler) + "\n";
    for (std::size_t k = 0; k < ergebnis.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
        const TFall& fall = aufgabe.Faelle[k];
        const TFallErgebnis& r = ergebnis.Faelle[k];
        if (!ergebnis.DateiFehler.empty())
            continue;
        text += "  " + Breit("Fall " + std::to_string(fall.Nummer), 8) + " " +
                Breit(Eingabe(fall), 14) + " " + Breit(AusgangText(r.Ausgang), 17) + " erwartet " +
                Lesbar(ErwartungText(fall.Erwartet)) + "; " + Lesbar(r.Ergebnis) + ", " +
                SchritteText(r.Schritte);
        if (!r.Bestanden())
            text += "\n           " + Lesbar(r.Meldung);
        text += "\n";
    }
    text +=
        "  " +
        Zusammenfassung(ergebnis.Bestanden(), static_cast<std::int32_t>(ergebnis.Faelle.size())) +
        "\n";
    return text;
}

std::string Uebersicht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    std::size_t breite = 8;
    for (const TMaschinenErgebnis& m : alle)
        breite = std::max(breite, Lesbar(Name(m.Datei)).size());
    std::string text = "Uebersicht: " + Lesbar(aufgabe.Titel) + "\n";
    text += "  " + Breit("Maschine", breite) + "  bestanden  von\n";
    std::int32_t bestanden = 0, faelle = 0, voll = 0;
    for (const TMaschinenErgebnis& m : alle) {
        const std::int32_t n = static_cast<std::int32_t>(m.Faelle.size());
        text += "  " + Breit(Lesbar(Name(m.Datei)), breite) + "  " +
                Breit(std::to_string(m.Bestanden()), 9) + "  " + std::to_string(n);
        if (!m.DateiFehler.empty())
            text += "  (" + Lesbar(m.DateiFehler) + ")";
        text += "\n";
        bestanden += m.Bestanden();
        faelle += n;
        voll += m.AlleBestanden() ? 1 : 0;
    }
    text += "  " + std::to_string(voll) + " von " + std::to_string(alle.size()) +
            " Maschinen bestehen alle Faelle; " + Zusammenfassung(bestanden, faelle) + "\n";
    return text;
}

std::string CsvBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    std::string text =
        "Maschine;Fall;Zeile;Eingabe;Erwartet;Ergebnis;Schritte;Ausgang;Bestanden;Meldung\r\n";
    for (const TMaschinenErgebnis& m : alle) {
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            text += Csv(Lesbar(m.Datei)) + ";" + std::to_string(fall.Nummer) + ";" +
                    std::to_string(fall.Zeile) + ";" + Csv(Lesbar(fall.Eingabe)) + ";" +
                    Csv(Lesbar(ErwartungText(fall.Erwartet))) + ";" + Csv(Lesbar(r.Ergebnis)) +
                    ";" + std::to_string(r.Schritte) + ";" + Csv(AusgangText(r.Ausgang)) + ";" +
                    (r.Bestanden() ? "ja" : "nein") + ";" + Csv(Lesbar(r.Meldung)) + "\r\n";
        }
    }
    return text;
}

std::string JunitBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    std::int32_t tests = 0, fehlschlaege = 0, fehler = 0;
    for (const TMaschinenErgebnis& m : alle) {
        tests += static_cast<std::int32_t>(m.Faelle.size());
        const std::int32_t falsch = static_cast<std::int32_t>(m.Faelle.size()) - m.Bestanden();
        (m.DateiFehler.empty() ? fehlschlaege : fehler) += falsch;
    }
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x += "<testsuites name=\"" + Xml(Lesbar(aufgabe.Titel)) + "\" tests=\"" +
         std::to_string(tests) + "\" failures=\"" + std::to_string(fehlschlaege) + "\" errors=\"" +
         std::to_string(fehler) + "\">\n";
    for (const TMaschinenErgebnis& m : alle) {
        const std::int32_t n = static_cast<std::int32_t>(m.Faelle.size());
        const bool lesbar = m.DateiFehler.empty();
        x += "  <testsuite name=\"" + Xml(Lesbar(m.Datei)) + "\" tests=\"" + std::to_string(n) +
             "\" failures=\"" + std::to_string(lesbar ? n - m.Bestanden() : 0) + "\" errors=\"" +
             std::to_string(lesbar ? 0 : n) + "\">\n";
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            x += "    <testcase classname=\"" + Xml(Lesbar(Name(m.Datei))) + "\" name=\"" +
                 Xml("Fall " + std::to_string(fall.Nummer) + ": " + Eingabe(fall)) + "\"";
            if (r.Bestanden()) {
                x += "/>\n";
                continue;
            }
            const char* art = lesbar ? "failure" : "error";
            x += ">\n      <" + std::string(art) + " message=\"" + Xml(Lesbar(r.Meldung)) +
                 "\" type=\"" + Xml(AusgangText(r.Ausgang)) + "\">erwartet " +
                 Xml(Lesbar(ErwartungText(fall.Erwartet))) + "; Ergebnis " +
                 Xml(Lesbar(r.Ergebnis)) + " nach " + SchritteText(r.Schritte, true) + "</" + art +
                 ">\n    </testcase>\n";
        }
        x += "  </testsuite>\n";
    }
    x += "</testsuites>\n";
    return x;
}
