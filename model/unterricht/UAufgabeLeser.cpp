/*
 * Reads a test file piece by piece, so that a caller can spread a long text over several calls of
 * Weiter. The work runs in stages: the encoding is settled first, then each line is converted to
 * Latin-1 where needed and handed to the statement or task text handler, and a last step fills in
 * defaults and sorts the faults. Handlers report a fault and drop their line, so reading goes on
 * and one pass gathers the faults of many lines. Ergebnis may be called once Weiter has returned
 * true, and it hands the result out by moving it.
 */
#include "model/unterricht/UAufgabeLeser.h"

#include "model/datei/UPlattform.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"
#include "model/unterricht/UAufgabeZeilen.h"
#include "model/unterricht/UBewertung.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

using namespace Testdatei;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

} // namespace

// Holds the whole state of one reading. A stage is left in one direction only, from Erkennen to
// Lesen to Fertig, and an object reads one text.
class TAufgabenLeser::TInnen {
public:
    TInnen(std::string text, const std::string& name) : text_(std::move(text)) {
        ergebnis_.Aufgabe.Datei = name;
        // The title is Latin-1 as all texts of the file; the name is the system's UTF-8.
        ergebnis_.Aufgabe.Titel = NameAlsLatin1(Plattform::OhneOrdner(name));
        const std::string_view t = text_;
        if (t.substr(0, 2) == "\xFF\xFE" || t.substr(0, 2) == "\xFE\xFF") {
            umwandlung_.push_back({0, "Die Datei ist als UTF-16 gespeichert; bitte als UTF-8 "
                                      "oder Latin-1 speichern"});
            stufe_ = TStufe::Lesen;
            pos_ = text_.size(); // nothing of it is read
        } else if (t.substr(0, kBom.size()) == kBom) {
            utf8_ = true; // UTF-8 for certain, also where it is not valid
            stufe_ = TStufe::Lesen;
            pos_ = kBom.size();
        }
    }

    // Does about `bytes` bytes of work and returns whether the reading is finished. What the
    // encoding stage leaves of the budget goes to the lines in the same call.
    bool Weiter(std::size_t bytes) {
        bytes = std::max<std::size_t>(bytes, 1); // every call gets on
        if (stufe_ == TStufe::Erkennen)
            bytes = Erkennen(bytes);
        // A budget used up by the encoding leaves the lines to the next call.
        if (stufe_ == TStufe::Lesen && bytes > 0) {
            std::size_t genommen = 0;
            // Lines are not split, so the last one may exceed the budget: with lines of 9 bytes
            // including the line end, Weiter(10) reads two of them, 18 bytes.
            while (pos_ < text_.size() && genommen < bytes) {
                const std::size_t vorher = pos_;
                NaechsteZeile();
                genommen += pos_ - vorher;
            }
            // Also reached by an empty text, for which the loop above does not run at all.
            if (pos_ >= text_.size())
                Abschliessen();
        }
        return stufe_ == TStufe::Fertig;
    }

    bool Fertig() const { return stufe_ == TStufe::Fertig; }
    // Stays 0 during the look at the encoding, which passes over the same bytes that the lines are
    // counted by later.
    std::size_t Gelesen() const { return stufe_ == TStufe::Erkennen ? 0 : pos_; }
    std::size_t Groesse() const { return groesse_; }

    TAufgabeGelesen Ergebnis() {
        // Before Fertig the cases lack their defaults and the faults are neither complete nor
        // sorted.
        if (stufe_ != TStufe::Fertig)
            throw std::logic_error("Die Testdatei ist noch nicht zu Ende gelesen");
        text_ = std::string();
        return std::move(ergebnis_);
    }

private:
    enum class TStufe {
        Erkennen, // is the text UTF-8 (valid and beyond ASCII) or Latin-1?
        Lesen,    // its lines, one by one
        Fertig
    };

    // Looks at up to `bytes` bytes for the encoding; returns what is left of them. A text is
    // UTF-8 when it is valid UTF-8 and holds more than ASCII, otherwise Latin-1.
    std::size_t Erkennen(std::size_t bytes) {
        const std::string_view t = text_;
        // Compared by subtraction because pruef_ + bytes would wrap around for a budget such as
        // SIZE_MAX.
        const std::size_t ende = t.size() - pruef_ > bytes ? pruef_ + bytes : t.size();
        const std::size_t anfang = pruef_;
        while (pruef_ < ende) {
            if (static_cast<unsigned char>(t[pruef_]) < 0x80) {
                ++pruef_;
                continue;
            }
            nurAscii_ = false;
            // A character that starts before the end is taken whole, also past it.
            if (!Utf8Zeichen(t, pruef_)) {
                gueltig_ = false;
                break;
            }
        }
        // A character taken whole may carry pruef_ past the end. With a budget of 4 and the text
        // "abc" plus a character of two bytes, pruef_ is 5 but 4 bytes are charged.
        const std::size_t angesehen = std::min(pruef_, ende) - anfang;
        // One invalid place settles it for the whole text, so the rest need not be looked at.
        // Otherwise the answer is known only at the end, since a late character can still be
        // invalid.
        if (pruef_ >= t.size() || !gueltig_) {
            // Pure ASCII reads the same in both encodings and is spared the conversion.
            utf8_ = gueltig_ && !nurAscii_;
            stufe_ = TStufe::Lesen;
            return bytes > angesehen ? bytes - angesehen : 0;
        }
        return 0;
    }

    // Reads the line at pos_ and moves past it. A line of a UTF-8 text is taken as Latin-1
    // first; a line that cannot be is a fault and stands as an empty line.
    void NaechsteZeile() {
        const std::string_view t = text_;
        // Weiter calls this only with pos_ before the end, so the length is at least 1.
        const char* nl =
            static_cast<const char*>(std::memchr(t.data() + pos_, '\n', t.size() - pos_));
        const std::size_t ende = nl != nullptr ? static_cast<std::size_t>(nl - t.data()) : t.size();
        std::string_view roh = t.substr(pos_, ende - pos_);
        // Without a final line end this is one past the size, which the >= tests in Weiter and
        // Abschliessen allow for. A final line end gives no extra empty line: "a\n" has size 2 and
        // pos_ becomes 2.
        pos_ = ende + 1;
        ++nummer_;
        std::string latin1;
        if (utf8_) {
            std::string grund;
            latin1 = ZeileAlsLatin1(roh, grund, utf8Text_);
            // Switched after the conversion, so the "Aufgabe:" line itself is still converted as a
            // statement and the "Ende" line as task text. The raw line is tested, so a failed
            // conversion does not lose the switch.
            if (utf8Text_ ? IstAufgabeEnde(roh) : IstAufgabeAnfang(roh))
                utf8Text_ = !utf8Text_;
            if (!grund.empty()) {
                umwandlung_.push_back({nummer_, std::move(grund)});
                if (ende >= t.size())
                    return; // the last line, left out, ends the text
                // Passing on an empty line keeps the line breaks of a task text in place.
                latin1.clear();
            }
            // From here roh points into the local latin1, so the handlers must copy whatever they
            // keep beyond this call.
            roh = latin1;
        }
        // Files with "\r\n" line ends leave the "\r" here, which would otherwise end up in titles
        // and task text.
        if (!roh.empty() && roh.back() == '\r')
            roh.remove_suffix(1);
        zeile_ = nummer_;
        // An open task text takes precedence, so a line such as "Start: 3" inside it is text and
        // not a statement.
        if (aufgabeZeile_ > 0)
            AufgabeZeile(roh);
        else
            Zeile(roh);
    }

    // What is checked when every line is read.
    void Abschliessen() {
        stufe_ = TStufe::Fertig;
        pos_ = text_.size();
        // Reported at the opening line, because the end of the file does not show where the block
        // began.
        if (aufgabeZeile_ > 0)
            Fehler(aufgabeZeile_, "Der Aufgabentext endet nicht: es fehlt eine Zeile \"Ende\"");
        // The faults of the conversion to Latin-1 first, as they were found first.
        ergebnis_.Fehler.insert(ergebnis_.Fehler.begin(), umwandlung_.begin(), umwandlung_.end());
        umwandlung_.clear();
        TAufgabe& a = ergebnis_.Aufgabe;
        // Kept back when there are other faults, since a rejected "Fall" line may be the very
        // reason that no case is there.
        if (a.Faelle.empty() && a.Muster.empty() && ergebnis_.Fehler.empty())
            Fehler(0, "Die Datei enthaelt keinen Fall (Zeilen wie: Fall \"abba\" -> ja)");
        // The three lists run parallel to Faelle. A case's own value wins; with "Punkte je Fall 2"
        // a generated case without points gets 2, while a handwritten one gets 1.
        for (std::size_t i = 0; i < a.Faelle.size(); ++i) {
            a.Faelle[i].Start = fallStart_[i].value_or(a.Start);
            a.Faelle[i].Grenze = fallGrenze_[i].value_or(a.Grenze);
            a.Faelle[i].Punkte = fallPunkte_[i].value_or(a.Faelle[i].Erzeugt ? a.PunkteJeFall : 1);
        }
        fallStart_ = {};
        fallGrenze_ = {};
        fallPunkte_ = {};
        // kopf_ is asked for "Laenge" because the lengths have defaults, and their values do not
        // show whether the line was there. Checking at the end lets "Muster:" stand before or
        // after these lines.
        if ((!a.Woerter.empty() || kopf_.count("Laenge")) && a.Muster.empty())
            Fehler(kopf_.count("Laenge") ? kopf_["Laenge"] : kopf_["Woerter"],
                   "Woerter und Laenge gelten nur mit einer Zeile \"Muster:\"");
        std::stable_sort(
            ergebnis_.Fehler.begin(), ergebnis_.Fehler.end(),
            [](const TAufgabenFehler& x, const TAufgabenFehler& y) { return x.Zeile < y.Zeile; });
    }

    void Fehler(std::int32_t zeile, std::string text) {
        ergebnis_.Fehler.push_back({zeile, std::move(text)});
    }
    void Fehler(std::string text) { Fehler(zeile_, std::move(text)); }

    // A statement of the head of the file may stand once, before the first case.
    bool Kopfangabe(const std::string& name) {
        // Faelle alone would miss a case line that was rejected; fallGesehen_ is set as soon as
        // FallZeile starts.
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

    // Takes the first word as the statement and passes the remainder to its handler. For "Titel:
    // Palindrome" the word is "Titel" and the remainder "Palindrome".
    void Zeile(std::string_view zeile) {
        std::size_t i = 0;
        while (i < zeile.size() && Leer(zeile[i]))
            ++i;
        // A quote ends the word as well, so Fall"abba" is read like Fall "abba".
        std::size_t j = i;
        while (j < zeile.size() && !Leer(zeile[j]) && zeile[j] != ':' && zeile[j] != '"' &&
               zeile[j] != '#')
            ++j;
        const std::string_view wort = zeile.substr(i, j - i);
        // A line starting with ":" or a quote also has an empty word, but goes on and is reported
        // as unknown.
        if (wort.empty() && (j >= zeile.size() || zeile[j] == '#')) {
            // The cases below this comment were made from a reference machine.
            if (zeile.substr(i, kErzeugtAus.size()) == kErzeugtAus)
                erzeugt_ = true;
            return; // empty line or comment
        }
        std::string_view rest = zeile.substr(j);
        while (!rest.empty() && Leer(rest.front()))
            rest.remove_prefix(1);
        // The colon is optional: "Start 0" and "Start: 0" mean the same.
        if (!rest.empty() && rest.front() == ':')
            rest.remove_prefix(1);
        while (!rest.empty() && Leer(rest.front()))
            rest.remove_prefix(1);

        // Handled before Zerlegen, because an unquoted title is free text and need not split into
        // valid pieces.
        if (Gleich(wort, "Titel")) {
            TitelZeile(rest);
            return;
        }
        // A null name means that the word is not one of these statements. The place in the file is
        // checked before the value is read into the result.
        if (const char* name = BewertungsAngabe(wort)) {
            if (Kopfangabe(name))
                if (std::string f = BewertungsAngabeLesen(name, rest, ergebnis_.Aufgabe);
                    !f.empty())
                    Fehler(std::move(f));
            return;
        }
        if (Gleich(wort, "Aufgabe")) {
            // Gets the whole line, since the opening must stand alone on it.
            AufgabeAnfang(zeile);
            return;
        }
        std::vector<TStueck> s;
        std::string fehler;
        // The remaining statements share this split, so a fault in it is reported before the word
        // itself is looked at.
        if (!Zerlegen(rest, s, fehler)) {
            Fehler(fehler);
            return;
        }
        if (Gleich(wort, "Fall"))
            FallZeile(std::move(s));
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
        // Quotes let a title contain "#", which would start a comment in the plain form. More than
        // one piece means that something follows the closing quote.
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
            // Without a "#" find gives npos and substr takes everything. "Palindrome # alt" is cut
            // to "Palindrome " and then loses its trailing blank.
            titel = std::string(rest.substr(0, rest.find('#')));
            while (!titel.empty() && Leer(titel.back()))
                titel.pop_back();
        }
        // On this and the earlier faults the title stays the file name set by the constructor.
        if (titel.empty()) {
            Fehler("Der Titel ist leer");
            return;
        }
        ergebnis_.Aufgabe.Titel = titel;
    }

    void AufgabeAnfang(std::string_view zeile) {
        // The block is not opened here, so the lines that follow are read as statements.
        if (!IstAufgabeAnfang(zeile)) {
            Fehler("Nach \"Aufgabe:\" steht nichts auf der Zeile: der Text folgt auf den "
                   "naechsten Zeilen, bis zu einer Zeile \"Ende\"");
            return;
        }
        // A block in the wrong place is still read to its "Ende", so that its lines give no
        // faults of their own, but its text is not kept.
        aufgabeBehalten_ = Kopfangabe("Aufgabe");
        // Doubles as the mark of an open block; line numbers start at 1, so 0 is free to mean
        // none.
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
        // Counts lines instead of testing for empty text, so a leading empty line is kept: the
        // lines "" and "a" give "\na".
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

    // Adds the states of one line to the Ja or the Nein list. The states before a faulty one stay
    // in the list, but the fault already makes the file unsound.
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
            // Keeps the two lists disjoint, so that a halt in one state cannot count as both ja
            // and nein.
            if (ja ? a.IstNein(*z) : a.IstJa(*z)) {
                Fehler("Z" + std::to_string(*z) + " ist schon " + (ja ? "Nein" : "Ja") +
                       "-Zustand");
                return;
            }
            // Repeats are dropped without a fault: "Ja: 6 6 7" gives 6 and 7.
            if (std::find(liste.begin(), liste.end(), *z) == liste.end())
                liste.push_back(*z);
        }
    }

    // Reads a case from its pieces: the quoted input, optional Start and Grenze, the arrow, the
    // expectation and optional points. The case is stored after the last check, so a faulty line
    // adds nothing to the lists.
    void FallZeile(std::vector<TStueck> s) {
        fallGesehen_ = true;
        // "Punkte N" at the end.
        std::optional<std::int32_t> punkte;
        // Cut off first, so that the expectation need not know about points. Fall "abba" -> ja
        // Punkte 2 has five pieces, of which the input, the arrow and "ja" remain.
        if (s.size() >= 2 && s[s.size() - 2].Art == TStueck::TArt::Wort &&
            Gleich(s[s.size() - 2].Inhalt, "Punkte")) {
            // A quoted number is refused, as the points must be a plain word.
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
        fall.Eingabe = std::move(s[0].Inhalt);
        std::optional<std::int32_t> start, grenze;
        std::size_t i = 1;
        for (; i < s.size() && s[i].Art != TStueck::TArt::Pfeil; ++i) {
            const bool istStart = Gleich(s[i].Inhalt, "Start");
            if (s[i].Art == TStueck::TArt::Wort && (istStart || Gleich(s[i].Inhalt, "Grenze"))) {
                if (i + 1 >= s.size()) {
                    Fehler(std::string(istStart ? "Start" : "Grenze") + " ohne Zahl");
                    return;
                }
                // Steps onto the value; the loop's own increment then moves past it.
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
        // The loop ran out of pieces without meeting an arrow.
        if (i >= s.size()) {
            Fehler("\"->\" und die Erwartung fehlen, etwa: Fall \"abba\" -> ja");
            return;
        }
        if (!Erwartung(s, i + 1, fall.Erwartet))
            return;
        // Counts accepted cases, so a rejected line takes no number.
        fall.Nummer = static_cast<std::int32_t>(ergebnis_.Aufgabe.Faelle.size()) + 1;
        fall.Erzeugt = erzeugt_;
        ergebnis_.Aufgabe.Faelle.push_back(std::move(fall));
        // These three must grow together with Faelle, because Abschliessen pairs them by index.
        fallPunkte_.push_back(punkte);
        fallStart_.push_back(start);
        fallGrenze_.push_back(grenze);
    }

    // Reads the expectation from piece i to the end into e, in any order of its parts, and then
    // checks which parts go together. On false one fault has been reported, and e may be partly
    // filled.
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
                // A later "Ja:" line could not help, since Kopfangabe refuses it once a case has
                // been seen.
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
                // The value is consumed here, so that the loop does not take the number for an
                // expectation of its own.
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
                // Kept as written, including any "^", which decides later whether the head
                // position counts.
                e.Band = s[++i].Inhalt;
            } else if (wort && (Gleich(t.Inhalt, "haelt") || Gleich(t.Inhalt, "h\xe4lt")) &&
                       i + 1 < s.size() && Gleich(s[i + 1].Inhalt, "nicht") &&
                       s[i + 1].Art == TStueck::TArt::Wort) {
                // Both words are needed; "haelt" alone is an unknown expectation. The umlaut
                // spelling is compared as one Latin-1 byte, the form that lines have by now.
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
        // No halt could meet both, as the state lists are disjoint.
        if (e.Ja && e.Nein) {
            Fehler("\"ja\" und \"nein\" zugleich");
            return false;
        }
        // Either one already says which states are right. Band may join any of them, as in: ja
        // Band "^1100".
        if ((e.Ja || e.Nein) && e.Zustand) {
            Fehler(std::string("\"") + (e.Ja ? "ja" : "nein") + "\" und Zustand zugleich");
            return false;
        }
        if (haeltNicht)
            e.Art = TErwartung::TArt::HaeltNicht;
        return true;
    }

    std::string text_;
    // Initialised from text_, so it must stay declared after it. It is stored because Ergebnis
    // empties the text while Groesse still has to answer.
    std::size_t groesse_ = text_.size();
    TStufe stufe_ = TStufe::Erkennen;
    std::size_t pruef_ = 0; // how far the encoding is looked at
    bool nurAscii_ = true;
    bool gueltig_ = true;
    bool utf8_ = false;
    bool utf8Text_ = false; // in a UTF-8 text: inside the task text, where "#" is no comment
    std::size_t pos_ = 0;   // the next line's first byte
    std::int32_t nummer_ = 0;
    std::vector<TAufgabenFehler> umwandlung_; // lines that are not Latin-1
    TAufgabeGelesen ergebnis_;
    // The line that the one-argument Fehler reports; it is set just before a handler runs, whereas
    // nummer_ also counts lines that fail the conversion.
    std::int32_t zeile_ = 0;
    bool fallGesehen_ = false;
    bool erzeugt_ = false;
    std::int32_t aufgabeZeile_ = 0; // the line of an open "Aufgabe:", 0 outside the text
    std::int32_t aufgabeZeilen_ = 0;
    bool aufgabeBehalten_ = false;
    std::map<std::string, std::int32_t> kopf_; // statement -> its line
    // The values a case names itself, one entry per case; an empty entry means that the default
    // applies.
    std::vector<std::optional<std::int32_t>> fallStart_, fallGrenze_, fallPunkte_;
};

TAufgabenLeser::TAufgabenLeser(std::string text, const std::string& name)
    : innen_(std::make_unique<TInnen>(std::move(text), name)) {}

// Defined here, where TInnen is complete, because unique_ptr needs the full type to delete it.
TAufgabenLeser::~TAufgabenLeser() = default;

bool TAufgabenLeser::Weiter(std::size_t bytes) {
    return innen_->Weiter(bytes);
}

bool TAufgabenLeser::Fertig() const {
    return innen_->Fertig();
}

std::size_t TAufgabenLeser::Gelesen() const {
    return innen_->Gelesen();
}

std::size_t TAufgabenLeser::Groesse() const {
    return innen_->Groesse();
}

TAufgabeGelesen TAufgabenLeser::Ergebnis() {
    return innen_->Ergebnis();
}
