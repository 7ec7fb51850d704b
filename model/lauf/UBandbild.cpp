/*
 * Turns a section of the tape's history into what a picture of it needs: colours, the column of
 * the head, German captions and a legend. The colour of a symbol or state depends on its value
 * alone, so the legend, which asks Zeichenfarbe and Zustandsfarbe, agrees with every other caller
 * of these two. The functions only read the section they are given; the one thing kept between
 * calls is the table of symbol colours.
 */
#include "model/lauf/UBandbild.h"

#include "model/eingabe/UBandText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A colour of hue (degrees), saturation and value (0 to 1).
TFarbe AusHsv(double ton, double saettigung, double hell) {
    // The hue circle is cut into six sectors: i is the sector, f the position inside it. Hue 215
    // gives h = 3.58, so sector 3: blue is full, red lowest and green falling. With saturation
    // 0.75 and value 0.80 that is 0xFF3373CC. The hue must not be negative, or i would match none
    // of the intended cases.
    const double h = std::fmod(ton, 360.0) / 60.0;
    const int i = static_cast<int>(h) % 6;
    const double f = h - std::floor(h);
    const double p = hell * (1 - saettigung);
    const double q = hell * (1 - saettigung * f);
    const double t = hell * (1 - saettigung * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (i) {
    case 0:
        r = hell, g = t, b = p;
        break;
    case 1:
        r = q, g = hell, b = p;
        break;
    case 2:
        r = p, g = hell, b = t;
        break;
    case 3:
        r = p, g = q, b = hell;
        break;
    case 4:
        r = t, g = p, b = hell;
        break;
    default:
        r = hell, g = p, b = q;
        break;
    }
    const auto teil = [](double x) {
        return static_cast<TFarbe>(std::clamp(std::lround(x * 255.0), 0L, 255L));
    };
    return 0xFF000000u | teil(r) << 16 | teil(g) << 8 | teil(b);
}

TFarbe FarbeVonIndex(int index) {
    if (index == 0)
        return 0xFFFFFFFF;
    // Steps of 137.508 degrees keep neighbouring indices far apart in hue: 1, 2 and 3 get about
    // 215, 352.5 and 130. Saturation and brightness change with periods of 2 and 3, which helps to
    // tell similar hues apart.
    const double ton = std::fmod((index - 1) * 137.508 + 215.0, 360.0);
    const double saettigung = index % 2 == 1 ? 0.75 : 0.55;
    const double hell = index % 3 == 0 ? 0.60 : 0.80;
    return AusHsv(ton, saettigung, hell);
}

std::string Zahl(std::int64_t n) {
    return n < 0 ? "-" + MitPunkten(static_cast<std::size_t>(-n))
                 : MitPunkten(static_cast<std::size_t>(n));
}

} // namespace

TFarbe Zeichenfarbe(char zeichen) {
    // Filled once, on the first call; later calls only look up.
    static const std::array<TFarbe, 256> tabelle = [] {
        std::array<TFarbe, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = FarbeVonIndex(Farbindex(static_cast<char>(c)));
        return t;
    }();
    return tabelle[static_cast<unsigned char>(zeichen)];
}

TFarbe Zustandsfarbe(std::int32_t zustand) {
    // The conversion to double comes before abs, because the smallest 32-bit number has no
    // positive counterpart. States n and -n share a colour.
    const double ton = std::fmod(std::abs(static_cast<double>(zustand)) * 137.508, 360.0);
    return AusHsv(ton, 0.45, 0.95);
}

std::int64_t KopfSpalte(const TAusschnitt& a, std::size_t zeile) {
    const std::int64_t kopf = a.zeilen[zeile].kopf;
    const std::int64_t q = a.zellenJeSpalte;
    // Rounded down for positions left of the stretch's start as well.
    const std::int64_t x = (kopf >= a.links ? kopf - a.links : kopf - a.links - q + 1) / q;
    return x >= 0 && x < a.spalten ? x : -1;
}

std::string Massstabtext(const TAusschnitt& a, std::int64_t spitze) {
    if (a.zeilen.empty())
        return {};
    const std::int64_t k = a.schritteJeZeile;
    std::string text = k == 1 ? "1 Zeile = 1 Schritt" : "1 Zeile = " + Zahl(k) + " Schritte";
    if (a.zellenJeSpalte > 1)
        text += ", 1 Spalte = " + Zahl(a.zellenJeSpalte) + " Zellen";
    text += "   (Schritt " + Zahl(a.zeilen.front().n) + " bis " + Zahl(a.zeilen.back().n) +
            " von " + Zahl(spitze) + ")";
    if (!a.genau)
        text += ", Stichprobe";
    return text;
}

std::string Stichprobenhinweis(const TAusschnitt& a) {
    if (a.zeilen.empty() || a.genau)
        return {};
    return "Stichprobe: das Bild ist aus den gemerkten Zeilen des Laufs zusammengesetzt (jede "
           "steht fuer die Schritte bis zur naechsten); wer hineinzoomt, sieht den Abschnitt "
           "genau nachgespielt";
}

std::string Aufbautext(const TBandverlauf::TAufbau& aufbau) {
    const std::int64_t prozent =
        aufbau.gesamt > 0 ? std::clamp<std::int64_t>(aufbau.getan * 100 / aufbau.gesamt, 0, 99) : 0;
    return "Bandverlauf wird aufgebaut: " + std::to_string(prozent) + " %";
}

std::string Zeilentext(const TBildZeile& z) {
    return "Schritt " + Zahl(z.n) + ":  Zustand " + std::to_string(z.zustand) +
           ",  Kopf auf Position " + std::to_string(z.kopf);
}

std::string Zeilenhinweis() {
    return "Klick: Schritt, Zustand und Kopf einer Zeile; Doppelklick: zu diesem Schritt zurueck";
}

TLegende Legende(const TAusschnitt& a) {
    TLegende l;
    // One flag for each code removes duplicates and lists the symbols in the order of their
    // unsigned codes.
    std::array<bool, 256> da{};
    for (const char c : a.zellen)
        da[static_cast<unsigned char>(c)] = true;
    for (int c = 0; c < 256; ++c) {
        if (!da[static_cast<std::size_t>(c)])
            continue;
        const char z = static_cast<char>(c);
        l.zeichen.push_back(
            {z == ' ' ? std::string("leer") : std::string(1, z), Zeichenfarbe(z), z});
    }
    std::vector<std::int32_t> zustaende;
    for (const TBildZeile& z : a.zeilen)
        zustaende.push_back(z.zustand);
    // Sorting must come first, since std::unique only removes equal neighbours: 2, 0, 2 becomes 0,
    // 2.
    std::sort(zustaende.begin(), zustaende.end());
    zustaende.erase(std::unique(zustaende.begin(), zustaende.end()), zustaende.end());
    for (const std::int32_t z : zustaende)
        l.zustaende.push_back({"Z" + std::to_string(z), Zustandsfarbe(z)});
    return l;
}
