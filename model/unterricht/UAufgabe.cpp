#include "model/unterricht/UAufgabe.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/eingabe/UBandLesung.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"

#include <algorithm>
#include <cstdio>
#include <map>

TBandText BandAusText(std::string_view text) {
    // The tape editor's own reading, so that a case's tape is exactly the one "Uebernehmen"
    // would give.
    TBandLesung gelesen = BandLesen(text);
    TBandText band;
    band.Links = std::move(gelesen.Links);
    band.Zeichen = gelesen.Zeichen;
    band.Rechts = std::move(gelesen.Rechts);
    band.MitKopf = text.find('^') != std::string_view::npos;
    return band;
}

bool TAufgabe::IstJa(std::int32_t zustand) const {
    return std::find(JaZustaende.begin(), JaZustaende.end(), zustand) != JaZustaende.end();
}

bool TAufgabe::IstNein(std::int32_t zustand) const {
    return std::find(NeinZustaende.begin(), NeinZustaende.end(), zustand) != NeinZustaende.end();
}

std::string TAufgabeGelesen::FehlerText() const {
    std::string text;
    for (const TAufgabenFehler& f : Fehler) {
        text += Aufgabe.Datei;
        if (f.Zeile > 0)
            text += ":" + std::to_string(f.Zeile);
        text += ": " + f.Text + "\n";
    }
    return text;
}

std::vector<std::string> TAufgabeGelesen::FehlerZeilen() const {
    std::vector<std::string> zeilen;
    for (const TAufgabenFehler& f : Fehler)
        zeilen.push_back(Ort(Aufgabe.Datei, f.Zeile) + ": " + Lesbar(f.Text));
    return zeilen;
}

std::string ErwartungText(const TErwartung& e) {
    if (e.Art == TErwartung::TArt::HaeltNicht)
        return "haelt nicht";
    std::string text;
    const auto teil = [&text](const std::string& t) {
        if (!text.empty())
            text += ", ";
        text += t;
    };
    if (e.Ja)
        teil("ja");
    if (e.Nein)
        teil("nein");
    if (e.Zustand)
        teil("Z" + std::to_string(*e.Zustand));
    if (e.Band)
        teil("Band " + *e.Band);
    if (text.empty())
        teil("haelt");
    return text;
}

namespace {

// One piece of a line: a word, a quoted text or the arrow "->".
struct TStueck {
    enum class TArt { Wort, Text, Pfeil } Art = TArt::Wort;
    std::string Inhalt;
};

char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Gleich(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Klein(x) == Klein(y); });
}

bool Leer(char c) {
    return c == ' ' || c == '\t';
}

std::string Zitat(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// A line cut into pieces. A word ends at a blank, a quote, a comma or an arrow; "#" outside
// quotes ends the line. Returns false with a message when a quote is not closed.
bool Zerlegen(std::string_view zeile, std::vector<TStueck>& stuecke, std::string& fehler) {
    std::size_t i = 0;
    while (i < zeile.size()) {
        const char c = zeile[i];
        if (Leer(c) || c == ',') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // "" inside a quoted text stands for one quote.
            std::string inhalt;
            ++i;
            for (;;) {
                if (i >= zeile.size()) {
                    fehler = "Anfuehrungszeichen nicht geschlossen";
                    return false;
                }
                if (zeile[i] == '"') {
                    if (i + 1 < zeile.size() && zeile[i + 1] == '"') {
                        inhalt += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                inhalt += zeile[i++];
            }
            stuecke.push_back({TStueck::TArt::Text, std::move(inhalt)});
        } else if (zeile.substr(i, 2) == "->") {
            stuecke.push_back({TStueck::TArt::Pfeil, "->"});
            i += 2;
        } else {
            const std::size_t anfang = i;
            while (i < zeile.size() && !Leer(zeile[i]) && zeile[i] != '"' && zeile[i] != ',' &&
                   zeile[i] != '#' && zeile.substr(i, 2) != "->")
                ++i;
            stuecke.push_back({TStueck::TArt::Wort, std::string(zeile.substr(anfang, i - anfang))});
        }
    }
    return true;
}

// A state: a number as the program reads numbers, with an optional "Z" in front ("Z6").
std::optional<std::int32_t> ZustandAus(const TStueck& s) {
    if (s.Art != TStueck::TArt::Wort)
        return std::nullopt;
    std::string_view t = s.Inhalt;
    if (!t.empty() && (t.front() == 'Z' || t.front() == 'z'))
        t.remove_prefix(1);
    return ZahlAusText(t);
}

std::optional<std::int32_t> GrenzeAus(const TStueck& s) {
    if (s.Art != TStueck::TArt::Wort)
        return std::nullopt;
    const auto zahl = ZahlAusText(s.Inhalt);
    if (!zahl || *zahl < 1)
        return std::nullopt;
    return zahl;
}

const char* const kGrenzeFehler = "Grenze muss eine ganze Zahl von 1 bis 2147483647 sein";

std::string_view Getrimmt(std::string_view s) {
    while (!s.empty() && (Leer(s.front()) || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (Leer(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The lines that open and close the task text: "Aufgabe:" and "Ende", each alone.
bool IstAufgabeAnfang(std::string_view zeile) {
    zeile = Getrimmt(zeile);
    if (!zeile.empty() && zeile.back() == ':')
        zeile.remove_suffix(1);
    return Gleich(Getrimmt(zeile), "Aufgabe");
}

bool IstAufgabeEnde(std::string_view zeile) {
    return Gleich(Getrimmt(zeile), "Ende");
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// One line of a UTF-8 file as Latin-1. A character outside Latin-1 is refused, except in a
// comment (after "#" outside quotes), where it does no harm.
std::string ZeileAlsLatin1(std::string_view zeile, std::string& fehler, bool text = false) {
    std::string latin1;
    bool zitat = false;
    bool kommentar = false;
    for (std::size_t i = 0; i < zeile.size();) {
        const auto c = Utf8Zeichen(zeile, i);
        if (!c) {
            if (!kommentar && fehler.empty())
                fehler = "Kein gueltiges UTF-8 (die Datei beginnt mit der Kennung fuer UTF-8)";
            latin1 += '?';
            continue;
        }
        if (*c == '"' && !kommentar)
            zitat = !zitat;
        else if (*c == '#' && !zitat && !text)
            kommentar = true;
        if (*c < 256) {
            latin1 += static_cast<char>(*c);
            continue;
        }
        latin1 += '?';
        if (!kommentar && fehler.empty()) {
            // The message is Latin-1 as every text of the file: the character by its code.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*c));
            fehler = "Das Zeichen " + std::string(code) + " (Spalte " +
                     std::to_string(latin1.size()) +
                     ") gibt es in Latin-1 nicht: keine Bandzelle kann es tragen";
        }
    }
    return latin1;
}

// The text of a test file as the reader takes it: Latin-1. A text that starts with the UTF-8
// byte order mark, or that is valid UTF-8 and holds more than ASCII, is UTF-8 and converted
// line by line; each line that holds a character outside Latin-1 gives a fault and is left
// out. A UTF-16 text is refused as a whole.
std::string AlsLatin1(std::string_view text, std::vector<TAufgabenFehler>& fehler) {
    if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        fehler.push_back({0, "Die Datei ist als UTF-16 gespeichert; bitte als UTF-8 oder "
                             "Latin-1 speichern"});
        return {};
    }
    const bool bom = text.substr(0, kBom.size()) == kBom;
    if (bom)
        text.remove_prefix(kBom.size());
    else if (std::all_of(text.begin(), text.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 128; }) ||
             !IstUtf8(text))
        return std::string(text); // ASCII or Latin-1
    std::string latin1;
    latin1.reserve(text.size());
    std::int32_t nummer = 0;
    bool aufgabe = false; // inside the task text, where "#" starts no comment
    for (std::size_t anfang = 0; anfang <= text.size();) {
        std::size_t ende = text.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = text.size();
        ++nummer;
        std::string grund;
        const std::string_view roh = text.substr(anfang, ende - anfang);
        const std::string zeile = ZeileAlsLatin1(roh, grund, aufgabe);
        if (aufgabe ? IstAufgabeEnde(roh) : IstAufgabeAnfang(roh))
            aufgabe = !aufgabe;
        if (grund.empty())
            latin1 += zeile;
        else
            fehler.push_back({nummer, grund});
        if (ende < text.size())
            latin1 += '\n';
        anfang = ende + 1;
    }
    return latin1;
}

class TLeser {
public:
    TLeser(std::string_view text, const std::string& name) {
        ergebnis_.Aufgabe.Datei = name;
        // The title is Latin-1 as all texts of the file; the name is the system's UTF-8.
        ergebnis_.Aufgabe.Titel = NameAlsLatin1(Plattform::OhneOrdner(name));
        latin1_ = AlsLatin1(text, ergebnis_.Fehler);
        text_ = latin1_;
    }

    TAufgabeGelesen Lesen() {
        std::int32_t nummer = 0;
        std::size_t anfang = 0;
        while (anfang < text_.size()) {
            std::size_t ende = text_.find('\n', anfang);
            if (ende == std::string_view::npos)
                ende = text_.size();
            std::string_view zeile = text_.substr(anfang, ende - anfang);
            if (!zeile.empty() && zeile.back() == '\r')
                zeile.remove_suffix(1);
            zeile_ = ++nummer;
            if (aufgabeZeile_ > 0)
                AufgabeZeile(zeile);
            else
                Zeile(zeile);
            anfang = ende + 1;
        }
        if (aufgabeZeile_ > 0)
            Fehler(aufgabeZeile_, "Der Aufgabentext endet nicht: es fehlt eine Zeile \"Ende\"");
        TAufgabe& a = ergebnis_.Aufgabe;
        if (a.Faelle.empty() && ergebnis_.Fehler.empty())
            Fehler(0, "Die Datei enthaelt keinen Fall (Zeilen wie: Fall \"abba\" -> ja)");
        for (std::size_t i = 0; i < a.Faelle.size(); ++i) {
            a.Faelle[i].Start = fallStart_[i].value_or(a.Start);
            a.Faelle[i].Grenze = fallGrenze_[i].value_or(a.Grenze);
        }
        std::stable_sort(
            ergebnis_.Fehler.begin(), ergebnis_.Fehler.end(),
            [](const TAufgabenFehler& x, const TAufgabenFehler& y) { return x.Zeile < y.Zeile; });
        return std::move(ergebnis_);
    }

private:
    void Fehler(std::int32_t zeile, std::string text) {
        ergebnis_.Fehler.push_back({zeile, std::move(text)});
    }
    void Fehler(std::string text) { Fehler(zeile_, std::move(text)); }

    // A statement of the head of the file may stand once, before the first case.
    bool Kopfangabe(const std::string& name) {
        if (!ergebnis_.Aufgabe.Faelle.empty() || fallGesehen_) {
            Fehler(name + " muss vor dem ersten Fall stehen");
            return false;
        }
        if (name == "Ja" || name == "Nein")
            return true; // several lines add up
        const auto [it, neu] = kopf_.emplace(name, zeile_);
        if (!neu) {
            Fehler(name + " steht schon in Zeile " + std::to_string(it->second));
            return false;
        }
        return true;
    }

    void Zeile(std::string_view zeile) {
        std::size_t i = 0;
        while (i < zeile.size() && Leer(zeile[i]))
            ++i;
        std::size_t j = i;
        while (j < zeile.size() && !Leer(zeile[j]) && zeile[j] != ':' && zeile[j] != '"' &&
               zeile[j] != '#')
            ++j;
        const std::string_view wort = zeile.substr(i, j - i);
        if (wort.empty() && (j >= zeile.size() || zeile[j] == '#'))
            return; // empty line or comment
        std::string_view rest = zeile.substr(j);
        while (!rest.empty() && Leer(rest.front()))
            rest.remove_prefix(1);
        if (!rest.empty() && rest.front() == ':')
            rest.remove_prefix(1);
        while (!rest.empty() && Leer(rest.front()))
            rest.remove_prefix(1);

        if (Gleich(wort, "Titel")) {
            TitelZeile(rest);
            return;
        }
        if (Gleich(wort, "Aufgabe")) {
            AufgabeAnfang(zeile);
            return;
        }
        std::vector<TStueck> s;
        std::string fehler;
        if (!Zerlegen(rest, s, fehler)) {
            Fehler(fehler);
            return;
        }
        if (Gleich(wort, "Fall"))
            FallZeile(s);
        else if (Gleich(wort, "Start"))
            StartZeile(s);
        else if (Gleich(wort, "Grenze"))
            GrenzeZeile(s);
        else if (Gleich(wort, "Ja"))
            ZustaendeZeile(s, true);
        else if (Gleich(wort, "Nein"))
            ZustaendeZeile(s, false);
        else
            Fehler("Unbekannte Angabe " + Zitat(wort.empty() ? zeile.substr(i) : wort) +
                   " (erlaubt: Titel, Start, Grenze, Ja, Nein, Fall)");
    }

    void TitelZeile(std::string_view rest) {
        if (!Kopfangabe("Titel"))
            return;
        std::string titel;
        if (!rest.empty() && rest.front() == '"') {
            std::vector<TStueck> s;
            std::string fehler;
            if (!Zerlegen(rest, s, fehler)) {
                Fehler(fehler);
                return;
            }
            if (s.size() != 1) {
                Fehler("Nach dem Titel in Anfuehrungszeichen steht noch etwas");
                return;
            }
            titel = s[0].Inhalt;
        } else {
            titel = std::string(rest.substr(0, rest.find('#')));
            while (!titel.empty() && Leer(titel.back()))
                titel.pop_back();
        }
        if (titel.empty()) {
            Fehler("Der Titel ist leer");
            return;
        }
        ergebnis_.Aufgabe.Titel = titel;
    }

    void AufgabeAnfang(std::string_view zeile) {
        if (!IstAufgabeAnfang(zeile)) {
            Fehler("Nach \"Aufgabe:\" steht nichts auf der Zeile: der Text folgt auf den "
                   "naechsten Zeilen, bis zu einer Zeile \"Ende\"");
            return;
        }
        // A block in the wrong place is still read to its "Ende", so that its lines give no
        // faults of their own, but its text is not kept.
        aufgabeBehalten_ = Kopfangabe("Aufgabe");
        aufgabeZeile_ = zeile_;
        aufgabeZeilen_ = 0;
    }

    // A line of the task text, taken as it stands, or the "Ende" that closes it.
    void AufgabeZeile(std::string_view zeile) {
        if (IstAufgabeEnde(zeile)) {
            aufgabeZeile_ = 0;
            return;
        }
        if (!aufgabeBehalten_)
            return;
        std::string& text = ergebnis_.Aufgabe.Aufgabentext;
        if (aufgabeZeilen_++ > 0)
            text += '\n';
        text += zeile;
    }

    void StartZeile(const std::vector<TStueck>& s) {
        if (!Kopfangabe("Start"))
            return;
        if (s.size() != 1 || !ZustandAus(s[0])) {
            Fehler("Start braucht genau einen Zustand, etwa: Start: 0");
            return;
        }
        ergebnis_.Aufgabe.Start = *ZustandAus(s[0]);
    }

    void GrenzeZeile(const std::vector<TStueck>& s) {
        if (!Kopfangabe("Grenze"))
            return;
        if (s.size() != 1 || !GrenzeAus(s[0])) {
            Fehler(kGrenzeFehler);
            return;
        }
        ergebnis_.Aufgabe.Grenze = *GrenzeAus(s[0]);
    }

    void ZustaendeZeile(const std::vector<TStueck>& s, bool ja) {
        const std::string name = ja ? "Ja" : "Nein";
        if (!Kopfangabe(name))
            return;
        if (s.empty()) {
            Fehler(name + " braucht mindestens einen Zustand, etwa: " + name + ": 6");
            return;
        }
        TAufgabe& a = ergebnis_.Aufgabe;
        std::vector<std::int32_t>& liste = ja ? a.JaZustaende : a.NeinZustaende;
        for (const TStueck& stueck : s) {
            const auto z = ZustandAus(stueck);
            if (!z) {
                Fehler("Zustand erwartet statt " + Zitat(stueck.Inhalt));
                return;
            }
            if (ja ? a.IstNein(*z) : a.IstJa(*z)) {
                Fehler("Z" + std::to_string(*z) + " ist schon " + (ja ? "Nein" : "Ja") +
                       "-Zustand");
                return;
            }
            if (std::find(liste.begin(), liste.end(), *z) == liste.end())
                liste.push_back(*z);
        }
    }

    void FallZeile(const std::vector<TStueck>& s) {
        fallGesehen_ = true;
        if (s.empty() || s[0].Art != TStueck::TArt::Text) {
            Fehler("Eingabe in Anfuehrungszeichen erwartet, etwa: Fall \"abba\" -> ja");
            return;
        }
        TFall fall;
        fall.Zeile = zeile_;
        fall.Eingabe = s[0].Inhalt;
        std::optional<std::int32_t> start, grenze;
        std::size_t i = 1;
        for (; i < s.size() && s[i].Art != TStueck::TArt::Pfeil; ++i) {
            const bool istStart = Gleich(s[i].Inhalt, "Start");
            if (s[i].Art == TStueck::TArt::Wort && (istStart || Gleich(s[i].Inhalt, "Grenze"))) {
                if (i + 1 >= s.size()) {
                    Fehler(std::string(istStart ? "Start" : "Grenze") + " ohne Zahl");
                    return;
                }
                ++i;
                if (istStart) {
                    start = ZustandAus(s[i]);
                    if (!start) {
                        Fehler("Zustand erwartet statt " + Zitat(s[i].Inhalt));
                        return;
                    }
                } else {
                    grenze = GrenzeAus(s[i]);
                    if (!grenze) {
                        Fehler(kGrenzeFehler);
                        return;
                    }
                }
                continue;
            }
            Fehler("Unbekannte Angabe " + Zitat(s[i].Inhalt) +
                   " im Fall (erlaubt: Start, Grenze, dann -> und die Erwartung)");
            return;
        }
        if (i >= s.size()) {
            Fehler("\"->\" und die Erwartung fehlen, etwa: Fall \"abba\" -> ja");
            return;
        }
        if (!Erwartung(s, i + 1, fall.Erwartet))
            return;
        fall.Nummer = static_cast<std::int32_t>(ergebnis_.Aufgabe.Faelle.size()) + 1;
        ergebnis_.Aufgabe.Faelle.push_back(std::move(fall));
        fallStart_.push_back(start);
        fallGrenze_.push_back(grenze);
    }

    bool Erwartung(const std::vector<TStueck>& s, std::size_t i, TErwartung& e) {
        const TAufgabe& a = ergebnis_.Aufgabe;
        if (i >= s.size()) {
            Fehler("Nach \"->\" fehlt die Erwartung (ja, nein, Zustand N, Band \"...\" oder "
                   "haelt nicht)");
            return false;
        }
        bool haeltNicht = false;
        for (; i < s.size(); ++i) {
            const TStueck& t = s[i];
            const bool wort = t.Art == TStueck::TArt::Wort;
            if (wort && Gleich(t.Inhalt, "ja")) {
                if (a.JaZustaende.empty()) {
                    Fehler("\"ja\" braucht vorher eine Zeile \"Ja:\" mit den Ja-Zustaenden");
                    return false;
                }
                if (e.Ja) {
                    Fehler("\"ja\" doppelt");
                    return false;
                }
                e.Ja = true;
            } else if (wort && Gleich(t.Inhalt, "nein")) {
                if (a.NeinZustaende.empty()) {
                    Fehler("\"nein\" braucht vorher eine Zeile \"Nein:\" mit den "
                           "Nein-Zustaenden");
                    return false;
                }
                if (e.Nein) {
                    Fehler("\"nein\" doppelt");
                    return false;
                }
                e.Nein = true;
            } else if (wort && Gleich(t.Inhalt, "Zustand")) {
                if (e.Zustand) {
                    Fehler("Zustand doppelt");
                    return false;
                }
                if (i + 1 >= s.size() || !ZustandAus(s[i + 1])) {
                    Fehler("Nach \"Zustand\" fehlt der Zustand, etwa: Zustand 3");
                    return false;
                }
                e.Zustand = ZustandAus(s[++i]);
            } else if (wort && Gleich(t.Inhalt, "Band")) {
                if (e.Band) {
                    Fehler("Band doppelt");
                    return false;
                }
                if (i + 1 >= s.size() || s[i + 1].Art != TStueck::TArt::Text) {
                    Fehler("Nach \"Band\" fehlt das Band in Anfuehrungszeichen, etwa: Band "
                           "\"1100\"");
                    return false;
                }
                e.Band = s[++i].Inhalt;
            } else if (wort && (Gleich(t.Inhalt, "haelt") || Gleich(t.Inhalt, "h\xe4lt")) &&
                       i + 1 < s.size() && Gleich(s[i + 1].Inhalt, "nicht") &&
                       s[i + 1].Art == TStueck::TArt::Wort) {
                haeltNicht = true;
                ++i;
            } else {
                Fehler("Unbekannte Erwartung " + Zitat(t.Inhalt) +
                       " (erlaubt: ja, nein, Zustand N, Band \"...\", haelt nicht)");
                return false;
            }
        }
        const bool halt = e.Ja || e.Nein || e.Zustand || e.Band;
        if (haeltNicht && halt) {
            Fehler("\"haelt nicht\" steht allein, ohne ja, nein, Zustand oder Band");
            return false;
        }
        if (e.Ja && e.Nein) {
            Fehler("\"ja\" und \"nein\" zugleich");
            return false;
        }
        if ((e.Ja || e.Nein) && e.Zustand) {
            Fehler(std::string("\"") + (e.Ja ? "ja" : "nein") + "\" und Zustand zugleich");
            return false;
        }
        if (haeltNicht)
            e.Art = TErwartung::TArt::HaeltNicht;
        return true;
    }

    std::string latin1_;
    std::string_view text_;
    TAufgabeGelesen ergebnis_;
    std::int32_t zeile_ = 0;
    bool fallGesehen_ = false;
    std::int32_t aufgabeZeile_ = 0; // the line of an open "Aufgabe:", 0 outside the text
    std::int32_t aufgabeZeilen_ = 0;
    bool aufgabeBehalten_ = false;
    std::map<std::string, std::int32_t> kopf_; // statement -> its line
    std::vector<std::optional<std::int32_t>> fallStart_, fallGrenze_;
};

} // namespace

TAufgabeGelesen AufgabeAusText(std::string_view text, const std::string& name) {
    return TLeser(text, name).Lesen();
}

TAufgabeGelesen AufgabeLaden(const std::string& name, bool deutsch) {
    std::string text;
    try {
        Plattform::TDatei datei = Plattform::TDatei::ZumLesen(name);
        char puffer[65536];
        while (const std::size_t n = datei.Lesen(puffer, sizeof puffer))
            text.append(puffer, n);
        datei.Schliessen();
    } catch (const EInOutError& e) {
        TAufgabeGelesen gelesen;
        gelesen.Aufgabe.Datei = name;
        gelesen.Fehler.push_back(
            {0, deutsch ? DateiFehlerText(e) : std::string("Datei nicht lesbar: ") + e.what()});
        return gelesen;
    }
    return AufgabeAusText(text, name);
}
