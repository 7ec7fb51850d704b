#include "model/eingabe/UAblehnung.h"

#include "model/eingabe/ULesung.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}
bool IstBuchstabe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IstZ(char c) {
    return c == 'Z' || c == 'z';
}
bool IstUnsichtbar(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || (code >= 127 && code <= 160) || code == 173;
}

std::string Zeigen(std::string_view s) {
    std::string t = "'";
    for (const char c : s)
        t += IstUnsichtbar(c) ? '?' : c;
    return t + "'";
}

constexpr const char* kKopfbefehle = "L, R, N oder S";
constexpr const char* kMinus =
    "Ein Minuszeichen gibt es in der Schreibweise nicht: die Zustaende heissen Z0, Z1, Z2, ...";

// The walk works on the text without spaces; ort maps its positions back to the typed text.
class Pruefer {
public:
    Pruefer(std::string_view text, const std::bitset<256>& bewegungen)
        : text_(text), bewegungen_(bewegungen) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ') {
                t_.push_back(text[i]);
                ort_.push_back(i);
            }
    }

    std::optional<TAblehnung> Pruefen();

private:
    std::size_t Ort(std::size_t k) const {
        if (k < ort_.size())
            return ort_[k];
        return ort_.empty() ? 0 : ort_.back() + 1; // just behind the last typed character
    }

    // A refusal over [von, bis) of the text without spaces; an empty stretch (a missing
    // piece) points just behind the character in front of von.
    std::optional<TAblehnung> Bei(std::size_t von, std::size_t bis, std::string satz) const {
        TAblehnung a{std::move(satz), bis > von || von == 0 ? Ort(von) : Ort(von - 1) + 1, 0};
        if (bis > von)
            a.Laenge = Ort(bis - 1) - a.Von + 1;
        return a;
    }

    std::string Teil(std::size_t von, std::size_t bis) const {
        return Zeigen(std::string_view(t_).substr(von, bis - von));
    }

    bool Kopfbefehl(char c) const {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        return bewegungen_.test(static_cast<unsigned char>(c));
    }

    // True when the digits [von, bis) were typed without spaces between them.
    bool OhneLuecke(std::size_t von, std::size_t bis) const {
        for (std::size_t j = von + 1; j < bis; ++j)
            if (ort_[j] != ort_[j - 1] + 1)
                return false;
        return true;
    }

    // The value of the digits [von, bis), or -1 when it is larger than kZustandMax.
    std::int64_t Wert(std::size_t von, std::size_t bis) const {
        std::int64_t w = 0;
        for (std::size_t j = von; j < bis; ++j) {
            w = w * 10 + (t_[j] - '0');
            if (w > kZustandMax)
                return -1;
        }
        return w;
    }

    // The end of the digits starting at von (von itself when there are none).
    std::size_t Ziffern(std::size_t von, std::size_t bis) const {
        while (von < bis && IstZiffer(t_[von]))
            ++von;
        return von;
    }

    // True when [m, n) is a head command, the letter and digits of the next state and an
    // optional "*": the whole rest of a right half.
    bool Rest(std::size_t m) const {
        const std::size_t n = t_.size();
        if (m + 2 >= n || !Kopfbefehl(t_[m]))
            return false;
        const char z = t_[m + 1];
        if (IstZiffer(z) || z == '-' || z == '*')
            return false;
        const std::size_t e = Ziffern(m + 2, n);
        return e > m + 2 && (e == n || (e + 1 == n && t_[e] == '*'));
    }

    std::optional<TAblehnung> Links(std::size_t ende);
    std::optional<TAblehnung> Anfang(std::size_t ende);
    std::optional<TAblehnung> Rechts(std::size_t anfang);
    std::optional<TAblehnung> Nummer(std::size_t von, std::size_t bis, bool folge) const;

    std::string_view text_;
    const std::bitset<256>& bewegungen_;
    std::string t_;
    std::vector<std::size_t> ort_;
};

// The letter in front of the state: no digit follows it within the left half [0, ende).
std::optional<TAblehnung> Pruefer::Anfang(std::size_t ende) {
    if (t_[1] == '-')
        return Bei(1, 2, kMinus);
    // Text in front of "Z" and digits: it belongs to no piece.
    for (std::size_t p = 1; p + 1 < ende; ++p)
        if (IstZ(t_[p]) && IstZiffer(t_[p + 1]))
            return Bei(0, p,
                       Teil(0, p) + " gehoert zu keinem Teil des Befehls: er beginnt mit Z und "
                                    "der Zustandsnummer, etwa Z0");
    return Bei(1, 1, "Hinter dem Z fehlt die Zustandsnummer, etwa Z0");
}

std::optional<TAblehnung> Pruefer::Nummer(std::size_t von, std::size_t bis, bool folge) const {
    // Ten digits are too many whatever they are (leading zeros too): the reader overflows.
    if (bis - von >= 10)
        return Bei(von, bis,
                   std::string(folge ? "Der Folgezustand" : "Der Zustand") + " " + Teil(von, bis) +
                       " hat zehn oder mehr Ziffern: die Nummern reichen bis " +
                       std::to_string(kZustandMax));
    if (Wert(von, bis) < 0)
        return Bei(von, bis,
                   std::string(folge ? "Der Folgezustand" : "Der Zustand") + " " + Teil(von, bis) +
                       " ist zu gross: die Nummern reichen bis " + std::to_string(kZustandMax));
    return std::nullopt;
}

std::optional<TAblehnung> Pruefer::Links(std::size_t ende) {
    const char c = t_[0];
    if (c == ':')
        return Bei(0, 0, "Vor dem Doppelpunkt fehlen Zustand und gelesenes Zeichen, etwa Z0 a");
    if (IstZiffer(c))
        return Bei(0, 0, "Vor der Zustandsnummer fehlt der Buchstabe Z");
    if (c == '-')
        return Bei(0, 1, kMinus);
    if (ende == t_.size()) { // no colon: letter, digits, read symbol, then the colon
        if (t_.size() == 1)
            return Bei(1, 1, "Hinter dem Z fehlt die Zustandsnummer, etwa Z0");
        const std::size_t e = Ziffern(1, ende);
        if (e == 1)
            return Anfang(ende);
        if (auto a = Nummer(1, e, false))
            return a;
        if (e == ende)
            return Bei(e, e,
                       "Hinter der Zustandsnummer fehlen das gelesene Zeichen und der "
                       "Doppelpunkt, etwa Z0 a :");
        return Bei(e + 1, e + 1,
                   "Hinter dem gelesenen Zeichen " + Teil(e, e + 1) +
                       " fehlt der Doppelpunkt vor dem geschriebenen Zeichen");
    }
    // Letter, digits, read symbol, colon at ende.
    if (ende == 1)
        return Bei(1, 1,
                   IstZ(c) ? "Zwischen Z und dem Doppelpunkt fehlen Zustandsnummer und "
                             "gelesenes Zeichen, etwa Z0 a :"
                           : "Vor dem gelesenen Zeichen " + Teil(0, 1) +
                                 " fehlt der Zustand, etwa Z0 " + std::string(1, c));
    if (ende == 2)
        return IstZiffer(t_[1])
                   ? Bei(2, 2,
                         "Zwischen Z" + std::string(1, t_[1]) +
                             " und dem Doppelpunkt fehlt das gelesene Zeichen (oder vor dem "
                             "Zeichen " +
                             Teil(1, 2) + " die Zustandsnummer)")
                   : Bei(1, 1,
                         "Zwischen Z und dem gelesenen Zeichen " + Teil(1, 2) +
                             " fehlt die Zustandsnummer, etwa Z0 " + std::string(1, t_[1]));
    const std::size_t e = Ziffern(1, ende - 1);
    if (e == 1)
        return Anfang(ende);
    // The digits must end right in front of the read symbol, typed without a space inside.
    std::size_t luecke = e;
    for (std::size_t j = 2; j < e; ++j)
        if (ort_[j] != ort_[j - 1] + 1) {
            luecke = j;
            break;
        }
    if (luecke < ende - 1)
        return Bei(luecke, ende,
                   "Zwischen Z" + t_.substr(1, luecke - 1) +
                       " und dem Doppelpunkt steht genau ein gelesenes Zeichen, nicht " +
                       Teil(luecke, ende));
    return Nummer(1, e, false);
}

std::optional<TAblehnung> Pruefer::Rechts(std::size_t r) {
    const std::size_t n = t_.size();
    if (r == n)
        return Bei(r, r,
                   "Hinter dem Doppelpunkt fehlen geschriebenes Zeichen, Kopfbefehl und "
                   "Folgezustand, etwa : b R Z1");
    const std::size_t h = r + 1;
    if (h == n)
        return Bei(h, h,
                   std::string("Hinter dem geschriebenen Zeichen fehlt der Kopfbefehl: ") +
                       kKopfbefehle);
    // A word where the head command belongs ("links", "rechts"): the whole word is named.
    std::size_t wortEnde = Ort(h);
    while (wortEnde < text_.size() && text_[wortEnde] != ' ')
        ++wortEnde;
    const std::string_view wort = text_.substr(Ort(h), wortEnde - Ort(h));
    bool nurBuchstaben = wort.size() > 1;
    for (const char c : wort)
        nurBuchstaben = nurBuchstaben && IstBuchstabe(c);
    const std::size_t hinterWort = h + wort.size();
    // Two letters may be the head command and the letter of the next state ("RZ 1", "lz").
    if (nurBuchstaben && !(wort.size() == 2 && Kopfbefehl(wort[0])))
        return Bei(h, hinterWort, Zeigen(wort) + " ist kein Kopfbefehl: " + kKopfbefehle);
    if (!Kopfbefehl(t_[h])) {
        // Several written symbols in front of a fitting rest.
        for (std::size_t m = h + 1; m < n; ++m)
            if (Rest(m))
                return Bei(r, m,
                           "Zwischen Doppelpunkt und Kopfbefehl steht genau ein geschriebenes "
                           "Zeichen, nicht " +
                               Teil(r, m));
        return Bei(h, h + 1, Teil(h, h + 1) + " ist kein Kopfbefehl: " + kKopfbefehle);
    }
    const std::size_t z = h + 1;
    if (z == n || t_[z] == '*')
        return Bei(z, z, "Hinter dem Kopfbefehl fehlt der Folgezustand, etwa Z1");
    if (IstZiffer(t_[z]))
        return Bei(z, z, "Vor der Nummer des Folgezustands fehlt der Buchstabe Z");
    if (t_[z] == '-')
        return Bei(z, z + 1, kMinus);
    const std::size_t d = z + 1;
    if (d < n && t_[d] == '-')
        return Bei(d, d + 1, kMinus);
    std::size_t e = Ziffern(d, n);
    if (e == d)
        return Bei(d, d, "Hinter dem Z fehlt die Nummer des Folgezustands, etwa Z1");
    for (std::size_t j = d + 1; j < e; ++j)
        if (ort_[j] != ort_[j - 1] + 1) {
            e = j; // what follows the space is no longer the number
            break;
        }
    if (auto a = Nummer(d, e, true))
        return a;
    if (e == n || (e + 1 == n && t_[e] == '*'))
        return std::nullopt;
    if (t_[e] == '*')
        return Bei(e + 1, n,
                   "Hinter dem Stern des Haltepunkts steht nichts mehr: " + Teil(e + 1, n) +
                       " ist zu viel");
    return Bei(e, n,
               "Nach dem Folgezustand steht nichts mehr, nur ein * fuer den Haltepunkt: " +
                   Teil(e, n) + " ist zu viel");
}

std::optional<TAblehnung> Pruefer::Pruefen() {
    if (t_.empty())
        return std::nullopt;
    const std::size_t doppelpunkt = t_.find(':');
    const std::size_t ende = doppelpunkt == std::string::npos ? t_.size() : doppelpunkt;
    if (auto a = Links(ende))
        return a;
    return Rechts(ende + 1);
}

} // namespace

std::optional<TAblehnung> BefehlAblehnung(std::string_view text,
                                          const std::bitset<256>& Bewegungen) {
    return Pruefer(text, Bewegungen).Pruefen();
}

std::string AblehnungsZeile(std::string_view text, const TAblehnung& ablehnung) {
    const std::size_t von = std::min(ablehnung.Von, text.size());
    const std::size_t laenge = std::min(ablehnung.Laenge, text.size() - von);
    std::string zeile = "Stelle " + std::to_string(von + 1) + ": ";
    for (std::size_t i = 0; i < text.size() || i == von; ++i) {
        if (i == von)
            zeile += '[';
        if (i == von + laenge)
            zeile += ']';
        if (i < text.size())
            zeile += IstUnsichtbar(text[i]) ? '?' : text[i];
    }
    if (von + laenge == text.size() && laenge > 0)
        zeile += ']';
    return zeile;
}
