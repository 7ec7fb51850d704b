/*
 * Reads the lines of a test file that govern scoring, and turns finished results into points,
 * marks and counterexamples. BewertungsAngabe maps the word that starts a line to a fixed name;
 * BewertungsAngabeLesen takes that name, splits the rest with Woerter and hands it to the reader
 * for it. A reader returns an error text in German, or an empty string once it has stored its
 * values in the TAufgabe. PunkteZaehlen later relies on the order of marks that NotenLesen
 * enforces. The counterexample functions build on FehlschlaegeGeordnet, whose first entry is the
 * case they describe.
 */
#include "model/unterricht/UBewertung.h"

#include "model/grundlagen/UText.h"
#include "model/grundlagen/UZahl.h"
#include "model/unterricht/UBericht.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Changes ASCII letters alone and leaves bytes above 0x7F as they are, whatever the locale. An
// umlaut therefore has to match byte for byte in Gleich.
char Klein(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first because std::equal gets no end for b and would read past a shorter
// one.
bool Gleich(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Klein(x) == Klein(y); });
}

// The words of a line: split at blanks and commas, a text in double quotes one word (""
// inside for a quote), "#" outside quotes ends the line. Empty optional for an open quote.
std::optional<std::vector<std::string>> Woerter(std::string_view zeile,
                                                std::vector<bool>* zitiert = nullptr) {
    std::vector<std::string> w;
    std::size_t i = 0;
    while (i < zeile.size()) {
        const char c = zeile[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string inhalt;
            // Starts behind the opening quote and leaves i behind the closing one. A doubled quote
            // is taken as one character: "a""b" gives a"b. A bare "" gives an empty word, which is
            // why the readers still have to check words for being empty.
            for (++i;; ++i) {
                if (i >= zeile.size())
                    return std::nullopt;
                if (zeile[i] == '"') {
                    if (i + 1 < zeile.size() && zeile[i + 1] == '"') {
                        inhalt += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                inhalt += zeile[i];
            }
            w.push_back(std::move(inhalt));
            if (zitiert)
                zitiert->push_back(true);
        } else {
            const std::size_t anfang = i;
            // A comma between digits is a decimal comma ("87,5 %").
            const auto ziffer = [&zeile](std::size_t k) {
                return k < zeile.size() && zeile[k] >= '0' && zeile[k] <= '9';
            };
            // The first character is none of the stopping ones, so at least one is taken and the
            // outer loop moves on. i > anfang keeps the look back inside this word. In "90,5" the
            // comma stays; in "90, 2" a blank follows it, so the word ends at 90.
            while (i < zeile.size() && zeile[i] != ' ' && zeile[i] != '\t' &&
                   (zeile[i] != ',' || (i > anfang && ziffer(i - 1) && ziffer(i + 1))) &&
                   zeile[i] != '"' && zeile[i] != '#')
                ++i;
            w.emplace_back(zeile.substr(anfang, i - anfang));
            if (zitiert)
                zitiert->push_back(false);
        }
    }
    return w;
}

// The bound of 1000 is also named in the error text of LaengeLesen; change both together.
std::optional<std::int32_t> Laenge(const std::string& text) {
    const auto n = ZahlAusText(text);
    if (!n || *n < 0 || *n > 1000)
        return std::nullopt;
    return n;
}

// A share in percent: "90", "87,5", "87.5", with or without "%".
std::optional<double> Prozent(std::string text) {
    // "87,5%" loses its sign, then becomes "87.5" and gives 87.5. A lone "%" leaves nothing and is
    // refused below.
    if (!text.empty() && text.back() == '%')
        text.pop_back();
    std::replace(text.begin(), text.end(), ',', '.');
    // What passes starts with a digit, has at most one point and no sign. std::stod throws on text
    // without a number, so this check has to stand before it.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos ||
        std::count(text.begin(), text.end(), '.') > 1 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    const double p = std::stod(text);
    if (p > 100)
        return std::nullopt;
    return p;
}

// Stores the name only after all checks, as the other readers do with their values, so a refused
// line leaves the task unchanged.
std::string MusterLesen(const std::vector<std::string>& w, TAufgabe& a) {
    if (w.size() != 1 || w[0].empty())
        return "Muster braucht genau einen Dateinamen, etwa: Muster: loesung.tm";
    const std::string& name = w[0];
    // "../x.tm" is stopped by the slash and "C:x.tm" by the colon. "." and ".." contain neither
    // and are compared as whole names, so two dots inside a longer name are allowed.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name == "." || name == "..")
        return "Die Musterloesung muss im Ordner der Testdatei liegen: nur ein Dateiname, "
               "ohne Ordner, ohne \"..\"";
    a.Muster = name;
    return {};
}

// Joins all words into one string: "ab", "a b" and "a, b" all give "ab". Repeated characters are
// kept.
std::string WoerterLesen(const std::vector<std::string>& w, TAufgabe& a) {
    std::string alphabet;
    for (const std::string& teil : w)
        alphabet += teil;
    if (alphabet.empty())
        return "Woerter braucht die Zeichen der Eingaben, etwa: Woerter: ab";
    // Blanks split words, so one can get here only from inside quotes.
    if (alphabet.find_first_of(" ^") != std::string::npos)
        return "Das Leerzeichen und \"^\" koennen nicht in den Eingaben stehen";
    a.Woerter = alphabet;
    return {};
}

std::string LaengeLesen(const std::vector<std::string>& w, TAufgabe& a) {
    const char* fehler = "Laenge braucht die kuerzeste und laengste Eingabe, etwa: Laenge: 0 bis "
                         "8 (hoechstens 1000)";
    // von starts at 0 so that the short forms work: "8" and "bis 8" both mean 0 to 8, while "2 bis
    // 5" sets both ends. bis stays empty until a number is read.
    std::optional<std::int32_t> von = 0, bis;
    if (w.size() == 1) {
        bis = Laenge(w[0]);
    } else if (w.size() == 2 && Gleich(w[0], "bis")) {
        bis = Laenge(w[1]);
    } else if (w.size() == 3 && Gleich(w[1], "bis")) {
        von = Laenge(w[0]);
        bis = Laenge(w[2]);
    } else {
        return fehler;
    }
    if (!von || !bis)
        return fehler;
    // Equal ends are allowed: "3 bis 3" asks for inputs of length 3 alone.
    if (*von > *bis)
        return "Laenge: die kuerzeste Eingabe ist laenger als die laengste";
    a.LaengeVon = *von;
    a.LaengeBis = *bis;
    return {};
}

std::string PunkteJeFallLesen(const std::vector<std::string>& w, TAufgabe& a) {
    // "Punkte je Fall 2" or "Punkte je Fall: 2": the words after "Punkte".
    std::vector<std::string> rest = w;
    // Takes a colon off the front of the number, so "je Fall :2" reads like "je Fall: 2". The test
    // for an empty word guards front(), since a quoted "" can be the last word.
    if (!rest.empty() && !rest.back().empty() && rest.back().front() == ':')
        rest.back().erase(0, 1);
    if (rest.size() != 3 || !Gleich(rest[0], "je") ||
        !(Gleich(rest[1], "Fall") || Gleich(rest[1], "Fall:")))
        return "Erwartet: Punkte je Fall N (etwa: Punkte je Fall 2)";
    const auto n = PunkteAusText(rest[2]);
    if (!n)
        return kPunkteFehler;
    a.PunkteJeFall = *n;
    return {};
}

std::string NotenLesen(const std::vector<std::string>& roh, TAufgabe& a) {
    // "1 ab 90 %" or "1 ab 90%": a mark, "ab", a share.
    std::vector<std::string> w;
    // Glues a lone "%" to the word before it, so that each mark takes exactly three words: "1 ab
    // 90 %, 2 ab 0 %" arrives as eight words and becomes six.
    for (const std::string& t : roh)
        if (t == "%" && !w.empty())
            w.back() += "%";
        else
            w.push_back(t);
    const char* form = "Noten: je Note \"N ab P %\", die Anteile absteigend, die letzte ab 0 %, "
                       "etwa: Noten: 1 ab 90 %, 2 ab 75 %, 3 ab 60 %, 4 ab 45 %, 5 ab 20 %, 6 "
                       "ab 0 %";
    if (w.empty() || w.size() % 3 != 0)
        return form;
    std::vector<TNote> noten;
    for (std::size_t i = 0; i < w.size(); i += 3) {
        const auto p = Prozent(w[i + 2]);
        // The shares must fall strictly, so two marks with the same bound are refused.
        // PunkteZaehlen takes the first mark whose bound is reached and would give a wrong one in
        // any other order.
        if (!Gleich(w[i + 1], "ab") || !p || (!noten.empty() && *p >= noten.back().AbProzent))
            return form;
        noten.push_back({w[i], *p});
    }
    // A last bound of 0 makes sure that any share finds a mark. back() is valid because w holds at
    // least three words here.
    if (noten.back().AbProzent != 0)
        return form;
    a.Noten = std::move(noten);
    return {};
}

} // namespace

// Returns the fixed spelling that BewertungsAngabeLesen compares with, or nullptr if the word is
// none of these. Upper and lower case of ASCII letters do not matter.
const char* BewertungsAngabe(std::string_view wort) {
    for (const char* name : {"Muster", "Woerter", "Laenge", "Noten"})
        if (Gleich(wort, name))
            return name;
    // The umlaut is its single Latin-1 byte. The hex escape ends by itself, as the r after it is
    // no hex digit; the same holds for the n in the next one.
    if (Gleich(wort, "W\xf6rter"))
        return "Woerter";
    if (Gleich(wort, "L\xe4nge"))
        return "Laenge";
    // Matches the first word alone; PunkteJeFallLesen checks that "je Fall" follows.
    if (Gleich(wort, "Punkte"))
        return "Punkte je Fall";
    return nullptr;
}

// name must be a result of BewertungsAngabe: it is compared exactly, and whatever matches none of
// the four names is read as points per case.
std::string BewertungsAngabeLesen(std::string_view name, std::string_view rest, TAufgabe& a) {
    const auto w = Woerter(rest);
    if (!w)
        return "Anfuehrungszeichen nicht geschlossen";
    if (name == "Muster")
        return MusterLesen(*w, a);
    if (name == "Woerter")
        return WoerterLesen(*w, a);
    if (name == "Laenge")
        return LaengeLesen(*w, a);
    if (name == "Noten")
        return NotenLesen(*w, a);
    return PunkteJeFallLesen(*w, a);
}

// 0 is allowed: such a case is run and shown but adds nothing to the points.
std::optional<std::int32_t> PunkteAusText(std::string_view text) {
    const auto n = ZahlAusText(text);
    if (!n || *n < 0 || *n > 1000)
        return std::nullopt;
    return n;
}

// With no points to be had the share is 100, which avoids dividing 0 by 0; the NaN from that would
// reach no mark's bound.
double TPunkte::Prozent() const {
    return Moeglich == 0 ? 100.0
                         : 100.0 * static_cast<double>(Erreicht) / static_cast<double>(Moeglich);
}

TPunkte PunkteZaehlen(const TAufgabe& aufgabe, const std::vector<TFallErgebnis>& ergebnisse) {
    TPunkte p;
    for (std::size_t k = 0; k < aufgabe.Faelle.size(); ++k) {
        const std::int32_t n = aufgabe.Faelle[k].Punkte;
        p.Moeglich += n;
        // A case without a result still adds to Moeglich, so it counts as failed.
        if (k < ergebnisse.size() && ergebnisse[k].Bestanden())
            p.Erreicht += n;
    }
    // A share that reaches a mark's bound in whole points reaches it, rounding aside.
    const double prozent = p.Prozent();
    // With "1 ab 90 %, 2 ab 75 %", 9 of 10 points give 90 and mark 1, 8 of 10 give 80 and mark 2.
    // Without any marks Note stays empty, and PunkteText then leaves it out.
    for (const TNote& note : aufgabe.Noten)
        if (prozent + 1e-9 >= note.AbProzent) {
            p.Note = note.Note;
            break;
        }
    return p;
}

std::string PunkteText(const TPunkte& p) {
    char prozent[16];
    // Rounds down, so that a share just short of a bound does not look as if it had reached it:
    // 199 of 200 is 99.5 and shows as 99, where "%.0f" alone would print 100.
    std::snprintf(prozent, sizeof prozent, "%.0f", std::floor(p.Prozent()));
    std::string text = std::to_string(p.Erreicht) + " von " + std::to_string(p.Moeglich) +
                       (p.Moeglich == 1 ? " Punkt" : " Punkten") + " (" + prozent + " %)";
    if (!p.Note.empty())
        text += ", Note " + p.Note;
    return text;
}

// Leaves "^" out of the count: "ab^ba" has length 4. One is taken off, however many there are.
std::size_t EingabeLaenge(const TFall& fall) {
    const std::size_t n = fall.Eingabe.size();
    return fall.Eingabe.find('^') == std::string::npos ? n : n - 1;
}

// Returns indices that are valid in both lists, since the loop stops at the shorter one. If
// "abba", "a" and "b" fail in this order, the result is 1, 2, 0: the stable sort keeps cases of
// equal length in the order of the test file, so the first one is the same on each call.
std::vector<std::size_t> FehlschlaegeGeordnet(const TAufgabe& aufgabe,
                                              const std::vector<TFallErgebnis>& ergebnisse) {
    std::vector<std::size_t> falsch;
    for (std::size_t k = 0; k < ergebnisse.size() && k < aufgabe.Faelle.size(); ++k)
        if (!ergebnisse[k].Bestanden())
            falsch.push_back(k);
    std::stable_sort(falsch.begin(), falsch.end(), [&aufgabe](std::size_t x, std::size_t y) {
        return EingabeLaenge(aufgabe.Faelle[x]) < EingabeLaenge(aufgabe.Faelle[y]);
    });
    return falsch;
}

// The order of the checks matters: a case that was not run also has the outcome Fehler and must be
// caught before the general one. What gets past them all is a machine that halted with the wrong
// answer or tape. The text keeps the bytes of the input; GegenbeispielLesbar makes it readable.
std::string GegenbeispielText(const TAufgabe& aufgabe, const TFall& fall, const TFallErgebnis& r) {
    std::string text = fall.Eingabe.empty() ? "(leeres Wort)" : fall.Eingabe;
    text += ": erwartet " + ErwartungText(fall.Erwartet) + ", ";
    const bool gehalten = r.Ende.Art == TEnde::StoppBefehl || r.Ende.Art == TEnde::KeinBefehl;
    // Recognised by the wording of the result. GegenbeispielGrund compares with the same words, so
    // a change has to reach both.
    if (r.Ausgang == TFallAusgang::Fehler && r.Ende.Art == TEnde::Fehler &&
        r.Ergebnis == "nicht geprueft")
        return text + "nicht geprueft: " + r.Meldung;
    if (r.Ausgang == TFallAusgang::Fehler)
        return text + "deine Maschine bricht ab: " + r.Ende.Meldung;
    if (r.Ausgang == TFallAusgang::Abgebrochen)
        return text + "abgebrochen nach " + SchritteText(r.Schritte, true);
    if (!gehalten)
        return text + "deine Maschine haelt nicht";
    text += "deine Maschine haelt in Z" + std::to_string(r.Zustand);
    // A halting state that is neither a yes nor a no state gets no remark.
    if (aufgabe.IstJa(r.Zustand))
        text += " (ja)";
    else if (aufgabe.IstNein(r.Zustand))
        text += " (nein)";
    text += " nach " + SchritteText(r.Schritte, true);
    if (fall.Erwartet.Band)
        text += ", Band " + r.Band;
    return text;
}

// Empty where the machine did not run or no end was recorded; GegenbeispielLesbar then leaves out
// the brackets.
std::string GegenbeispielGrund(const TFallErgebnis& r) {
    if (r.Ergebnis == "nicht geprueft" || r.Ende.Art == TEnde::Keins)
        return {};
    return GrundText(r.Ende);
}

// If all cases count 1 and there are no marks, the points would repeat the number of cases passed,
// so the report goes without them.
bool MitPunkten(const TAufgabe& aufgabe) {
    return !aufgabe.Noten.empty() || std::any_of(aufgabe.Faelle.begin(), aufgabe.Faelle.end(),
                                                 [](const TFall& f) { return f.Punkte != 1; });
}

// Empty for a file without a machine, whose reason is reported elsewhere, and when nothing failed.
// Lesbar runs once, over the finished text with its reason.
std::string GegenbeispielLesbar(const TAufgabe& aufgabe, const TMaschinenErgebnis& m) {
    if (!m.HatMaschine())
        return {};
    const std::vector<std::size_t> falsch = FehlschlaegeGeordnet(aufgabe, m.Faelle);
    if (falsch.empty())
        return {};
    const TFallErgebnis& r = m.Faelle[falsch.front()];
    std::string text = GegenbeispielText(aufgabe, aufgabe.Faelle[falsch.front()], r);
    if (const std::string grund = GegenbeispielGrund(r); !grund.empty())
        text += " (" + grund + ")";
    return Lesbar(text);
}

// A file without a machine gives its name and the reason. Otherwise the count follows, such as "3
// von 8 Woertern stimmen ueberein", and the counterexample if there is one.
std::string VergleichsBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& m) {
    std::string text = NameLesbar(m.Datei) + "\n";
    if (!m.HatMaschine())
        return text + "  " + m.Fehler + "\n";
    text += "  " + std::to_string(m.Bestanden()) + " von " + std::to_string(m.Faelle.size()) +
            (m.Faelle.size() == 1 ? " Wort stimmt" : " Woertern stimmen") + " ueberein\n";
    if (const std::string g = GegenbeispielLesbar(aufgabe, m); !g.empty())
        text += "  Gegenbeispiel: " + g + "\n";
    return text;
}
