#include "model/unterricht/UAufgabe.h"

#include "model/datei/UDatei.h"
#include "model/datei/UDateiMeldung.h"
#include "model/datei/UPlattform.h"
#include "model/eingabe/UBandLesung.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"
#include "model/unterricht/UAufgabeZeilen.h"
#include "model/unterricht/UBewertung.h"
#include "model/unterricht/UMuster.h"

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

using namespace Testdatei;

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
        if (a.Faelle.empty() && a.Muster.empty() && ergebnis_.Fehler.empty())
            Fehler(0, "Die Datei enthaelt keinen Fall (Zeilen wie: Fall \"abba\" -> ja)");
        for (std::size_t i = 0; i < a.Faelle.size(); ++i) {
            a.Faelle[i].Start = fallStart_[i].value_or(a.Start);
            a.Faelle[i].Grenze = fallGrenze_[i].value_or(a.Grenze);
            a.Faelle[i].Punkte = fallPunkte_[i].value_or(a.Faelle[i].Erzeugt ? a.PunkteJeFall : 1);
        }
        if ((!a.Woerter.empty() || kopf_.count("Laenge")) && a.Muster.empty())
            Fehler(kopf_.count("Laenge") ? kopf_["Laenge"] : kopf_["Woerter"],
                   "Woerter und Laenge gelten nur mit einer Zeile \"Muster:\"");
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
        if (wort.empty() && (j >= zeile.size() || zeile[j] == '#')) {
            // The cases below this comment were made from a reference machine.
            if (zeile.substr(i, kErzeugtAus.size()) == kErzeugtAus)
                erzeugt_ = true;
            return; // empty line or comment
        }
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
        if (const char* name = BewertungsAngabe(wort)) {
            if (Kopfangabe(name))
                if (std::string f = BewertungsAngabeLesen(name, rest, ergebnis_.Aufgabe);
                    !f.empty())
                    Fehler(std::move(f));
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
                   " (erlaubt: Titel, Start, Grenze, Ja, Nein, Muster, Woerter, Laenge, "
                   "Punkte je Fall, Noten, Fall)");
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

    void FallZeile(std::vector<TStueck> s) {
        fallGesehen_ = true;
        // "Punkte N" at the end.
        std::optional<std::int32_t> punkte;
        if (s.size() >= 2 && s[s.size() - 2].Art == TStueck::TArt::Wort &&
            Gleich(s[s.size() - 2].Inhalt, "Punkte")) {
            punkte =
                s.back().Art == TStueck::TArt::Wort ? PunkteAusText(s.back().Inhalt) : std::nullopt;
            if (!punkte) {
                Fehler(kPunkteFehler);
                return;
            }
            s.resize(s.size() - 2);
        }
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
        fall.Erzeugt = erzeugt_;
        ergebnis_.Aufgabe.Faelle.push_back(std::move(fall));
        fallPunkte_.push_back(punkte);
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
    bool erzeugt_ = false;
    std::int32_t aufgabeZeile_ = 0; // the line of an open "Aufgabe:", 0 outside the text
    std::int32_t aufgabeZeilen_ = 0;
    bool aufgabeBehalten_ = false;
    std::map<std::string, std::int32_t> kopf_; // statement -> its line
    std::vector<std::optional<std::int32_t>> fallStart_, fallGrenze_, fallPunkte_;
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
    TAufgabeGelesen gelesen = AufgabeAusText(text, name);
    if (gelesen.Ok() && !gelesen.Aufgabe.Muster.empty())
        MusterEinsetzen(gelesen, deutsch); // the cases of "Muster:", from the file beside it
    return gelesen;
}
