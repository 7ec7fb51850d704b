/*
 * Turns the text of the course list into entries and faults, and compares a task's text with the
 * states and symbols of its test cases. SammlungAusText cuts off comments, splits each line into
 * words and takes it only after level, name and uniqueness have passed; a faulty line adds one
 * message and reading goes on. AufgabentextPruefen first gathers what the cases use, then goes
 * over the text twice, for state names and for quoted tapes. Nothing is kept between calls.
 */
#include "model/unterricht/USammlung.h"

#include <algorithm>
#include <set>

std::string StufeWort(TStufe stufe) {
    switch (stufe) {
    case TStufe::Einfach:
        return "einfach";
    case TStufe::Mittel:
        return "mittel";
    case TStufe::Anspruchsvoll:
        return "anspruchsvoll";
    }
    return {};
}

// Shifts the first letter by ASCII arithmetic ('m' - 'a' + 'A' is 'M'), so StufeWort must give a
// word that starts with a small letter.
std::string StufeName(TStufe stufe) {
    std::string wort = StufeWort(stufe);
    wort[0] = static_cast<char>(wort[0] - 'a' + 'A');
    return wort;
}

// The test for empty comes first because front() needs a character and all_of holds for an empty
// range. Capitals, dots and slashes fail.
bool IstAufgabenName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && name.front() != '-' &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

namespace {

// '\r' counts as a blank, so that in a list with CR LF line ends it does not stick to the name.
bool Leer(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The words are views into the caller's text and are valid only as long as that text is.
std::vector<std::string_view> Woerter(std::string_view zeile) {
    std::vector<std::string_view> woerter;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && Leer(zeile[i]))
            ++i;
        const std::size_t anfang = i;
        while (i < zeile.size() && !Leer(zeile[i]))
            ++i;
        // Blanks at the end of the line bring i to its end with nothing read; no empty word may be
        // added then.
        if (i > anfang)
            woerter.push_back(zeile.substr(anfang, i - anfang));
    }
    return woerter;
}

} // namespace

TSammlungGelesen SammlungAusText(std::string_view text) {
    TSammlungGelesen ergebnis;
    std::set<std::string, std::less<>> namen;
    std::int32_t nummer = 0;
    for (std::size_t anfang = 0; anfang < text.size();) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        std::string_view zeile = text.substr(anfang, ende - anfang);
        // For a last line without '\n' this is one past the text's size, which still ends the
        // loop.
        anfang = ende + 1;
        // Counted before blank and comment lines are skipped, so that the number matches the line
        // in an editor.
        ++nummer;
        if (const auto kommentar = zeile.find('#'); kommentar != std::string_view::npos)
            zeile = zeile.substr(0, kommentar);
        const std::vector<std::string_view> w = Woerter(zeile);
        if (w.empty())
            continue;
        const std::string ort = "Zeile " + std::to_string(nummer) + ": ";
        if (w.size() != 2) {
            ergebnis.Fehler.push_back(ort + "erwartet: Stufe und Name, etwa \"einfach wortende\"");
            continue;
        }
        const auto stufe = std::find_if(std::begin(kStufen), std::end(kStufen),
                                        [&](TStufe s) { return StufeWort(s) == w[0]; });
        if (stufe == std::end(kStufen)) {
            ergebnis.Fehler.push_back(ort + "unbekannte Stufe \"" + std::string(w[0]) +
                                      "\" (erlaubt: einfach, mittel, anspruchsvoll)");
            continue;
        }
        if (!IstAufgabenName(w[1])) {
            ergebnis.Fehler.push_back(ort + "der Name \"" + std::string(w[1]) +
                                      "\" darf nur a-z, Ziffern und \"-\" enthalten");
            continue;
        }
        // Tested last, so a line refused above does not take its name: after "leicht abc" a line
        // "einfach abc" is still accepted.
        if (!namen.insert(std::string(w[1])).second) {
            ergebnis.Fehler.push_back(ort + "die Aufgabe \"" + std::string(w[1]) +
                                      "\" steht schon weiter oben");
            continue;
        }
        ergebnis.Eintraege.push_back({*stufe, std::string(w[1]), nummer});
    }
    return ergebnis;
}

std::vector<std::string> AufgabentextPruefen(const TAufgabe& aufgabe) {
    std::set<std::int32_t> zustaende{aufgabe.Start};
    zustaende.insert(aufgabe.JaZustaende.begin(), aufgabe.JaZustaende.end());
    zustaende.insert(aufgabe.NeinZustaende.begin(), aufgabe.NeinZustaende.end());
    // The blank is allowed in quoted tapes even where no case contains it.
    std::set<char> zeichen{' '};
    const auto bandZeichen = [&zeichen](const std::string& band) {
        const TBandText t = BandAusText(band);
        zeichen.insert(t.Links.begin(), t.Links.end());
        zeichen.insert(t.Zeichen);
        zeichen.insert(t.Rechts.begin(), t.Rechts.end());
    };
    for (const TFall& fall : aufgabe.Faelle) {
        zustaende.insert(fall.Start);
        if (fall.Erwartet.Zustand)
            zustaende.insert(*fall.Erwartet.Zustand);
        bandZeichen(fall.Eingabe);
        if (fall.Erwartet.Band)
            bandZeichen(*fall.Erwartet.Band);
    }

    std::vector<std::string> befunde;
    const std::string& text = aufgabe.Aufgabentext;
    const auto istZiffer = [](char c) { return c >= '0' && c <= '9'; };
    const auto istWortzeichen = [&](char c) {
        return istZiffer(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // The Z must begin a word and a digit must follow: "AZ3" and "Zeile" are passed over, and
        // further down "Z3a" is too.
        if (text[i] != 'Z' || !istZiffer(text[i + 1]) || (i > 0 && istWortzeichen(text[i - 1])))
            continue;
        std::size_t j = i + 1;
        while (j < text.size() && istZiffer(text[j]))
            ++j;
        if (j < text.size() && istWortzeichen(text[j]))
            continue;
        const std::string wort = text.substr(i, j - i);
        // The length is tested first, so stoi gets at most nine digits and cannot overflow an int:
        // "Z999999999" is looked up, one digit more is a finding at once. "Z03" counts as state 3.
        if (wort.size() > 10 || !zustaende.count(std::stoi(wort.substr(1))))
            befunde.push_back("Der Text nennt den Zustand " + wort +
                              ", den die Testfaelle nicht benutzen");
    }
    constexpr char kAuf = '\xBB', kZu = '\xAB';
    for (std::size_t i = text.find(kAuf); i != std::string::npos; i = text.find(kAuf, i + 1)) {
        const std::size_t ende = text.find(kZu, i + 1);
        // With no closing mark from here on, later opening marks have none either, so one finding
        // is enough.
        if (ende == std::string::npos) {
            befunde.push_back("Ein \xBB im Text wird nicht mit \xAB geschlossen");
            break;
        }
        const std::string inhalt = text.substr(i + 1, ende - i - 1);
        if (inhalt == "ja" || inhalt == "nein")
            continue;
        for (char c : inhalt) {
            if (!zeichen.count(c)) {
                befunde.push_back("Der Text nennt \xBB" + inhalt + "\xAB mit dem Zeichen \"" +
                                  std::string(1, c) + "\", das in keinem Testfall vorkommt");
                // One finding for each quotation, about its first unknown symbol.
                break;
            }
        }
    }
    return befunde;
}
