/*
 * Prepares the worksheet's text and the proposed file names without drawing anything.
 * BlattAufteilen works on line counts alone, so its index ranges fit the lines that BlattZeilen
 * returns when n is their number. DateiVorschlag builds on BlattTitel, and both split the path at
 * the last separator.
 */
#include "model/unterricht/UArbeitsblatt.h"

#include "model/maschine/UBefehl.h"

#include <algorithm>

std::vector<TBlattSeite> BlattAufteilen(std::size_t n, std::size_t erste, std::size_t folgende) {
    // A height of 0 would keep anfang from advancing, and the loop below would not end.
    erste = std::max<std::size_t>(erste, 1);
    folgende = std::max<std::size_t>(folgende, 1);
    std::vector<TBlattSeite> seiten(1);
    if (n == 0)
        return seiten;
    if (n <= erste) {
        seiten[0].Spalten.push_back({0, n});
        return seiten;
    }
    std::size_t anfang = 0;
    std::size_t hoehe = erste;
    while (anfang < n) {
        // A page with two columns is full. With n = 100, erste = 20 and folgende = 30 the first
        // page gets 0-20 and 20-40, the second 40-70 and 70-100.
        if (!seiten.back().Spalten.empty() && seiten.back().Spalten.size() == 2) {
            seiten.emplace_back();
            hoehe = folgende;
        }
        const std::size_t ende = std::min(n, anfang + hoehe);
        seiten.back().Spalten.push_back({anfang, ende});
        anfang = ende;
    }
    return seiten;
}

std::vector<std::string> BlattZeilen(const TTafel& tafel) {
    std::vector<std::string> zeilen;
    zeilen.reserve(static_cast<std::size_t>(tafel.Count()));
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        std::string zeile = AlsText(tafel.Befehl(i));
        while (!zeile.empty() && zeile.back() == ' ')
            zeile.pop_back();
        zeilen.push_back(std::move(zeile));
    }
    return zeilen;
}

namespace {

std::size_t LetzterTrenner(const std::string& pfad) {
#ifdef _WIN32
    return pfad.find_last_of("/\\");
#else
    return pfad.find_last_of('/');
#endif
}

} // namespace

std::string BlattTitel(const std::string& maschinenDatei) {
    const std::size_t trenner = LetzterTrenner(maschinenDatei);
    std::string name =
        trenner == std::string::npos ? maschinenDatei : maschinenDatei.substr(trenner + 1);
    return name.empty() ? std::string("neu.tm") : name;
}

std::string DateiVorschlag(const std::string& maschinenDatei, const std::string& endung) {
    const std::size_t trenner = LetzterTrenner(maschinenDatei);
    const std::string ordner =
        trenner == std::string::npos ? std::string() : maschinenDatei.substr(0, trenner + 1);
    std::string name = BlattTitel(maschinenDatei);
    // The ending goes in place of the last one; a name that is nothing but a dot-name
    // (".tm") keeps it as its stem.
    const std::size_t punkt = name.find_last_of('.');
    // Just the last ending goes: "a.b.tm" with "svg" becomes "a.b.svg". A dot in a folder name is
    // not touched, as name holds no folder.
    if (punkt != std::string::npos && punkt > 0)
        name.erase(punkt);
    return ordner + name + "." + endung;
}
