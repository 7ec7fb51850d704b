/*
 * Reads a typed instruction into a TBefehl and accounts for whatever had to be guessed on the way.
 * BefehlLesen runs a Leser over the text without spaces; Lesen takes the pieces of each half from
 * right to left, fills the command and then collects the hints. If that reading cannot be taken
 * over, BefehlAblehnung is asked for a sentence that explains it. Uebernahme turns the result into
 * accepted or refused, and the preview and hint lines are built from the same TLesung.
 * BefehlAusText is the lenient way in: it returns guessed commands too, and throws on overflow.
 */
#include "model/eingabe/ULesung.h"

#include "model/grundlagen/UFehler.h"

#include <memory>
#include <string>
#include <utility>

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}
bool IstZ(char c) {
    return c == 'Z' || c == 'z';
}
// Codes without a visible glyph of their own: control codes, 127 to 160, the soft hyphen.
bool IstUnsichtbar(char c) {
    // Where char is signed, codes from 128 up are negative and would all pass the test below 32
    // without this cast.
    const auto code = static_cast<unsigned char>(c);
    return code < 32 || (code >= 127 && code <= 160) || code == 173;
}

// A typed character for a hint: in quotes, or its code when it has no glyph.
std::string Zeigen(char c) {
    if (IstUnsichtbar(c))
        return "Code " + std::to_string(static_cast<unsigned char>(c));
    return std::string("'") + c + "'";
}

// Invisible characters become "?" here, not their code, so the quoted piece keeps its length.
std::string Zeigen(std::string_view s) {
    std::string t = "'";
    for (const char c : s)
        t += IstUnsichtbar(c) ? '?' : c;
    return t + "'";
}

// Steps 6, 8 and 9 of the reading: the right half is used up before all its pieces were found.
constexpr const char* kTeilFehlt =
    "Hinter dem Doppelpunkt fehlt ein Teil: Zeichen, Kopfbefehl, Z und Folgezustand";

// The reading works on the text without spaces; ort maps its positions back to the text.
class Leser {
public:
    // Both arguments are only referred to, so they must outlive the Leser. Only the space is
    // dropped; a tab stays and counts as a character. "Z0 a" gives t_ = "Z0a" and ort_ = 0, 1, 3.
    Leser(std::string_view text, const std::bitset<256>& bewegungen)
        : text_(text), bewegungen_(bewegungen) {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != ' ') {
                t_.push_back(text[i]);
                ort_.push_back(i);
            }
    }

    // Meant for one call per object, because Ende moves the collected hints out.
    TLesung Lesen();

private:
    // Position in the typed text of position k of the text without spaces.
    std::size_t Ort(std::size_t k) const { return k < ort_.size() ? ort_[k] : text_.size(); }

    // Hint over the positions [von, bis) of the text without spaces; an empty stretch
    // points at von.
    void Hinweis(THinweisArt art, std::size_t von, std::size_t bis, std::string text,
                 std::string grund = {}) {
        THinweis h{art, Ort(von), 0, std::move(text), std::move(grund)};
        // Measured in the typed text, so spaces inside the stretch count: digits at typed
        // positions 1 and 3 give length 3.
        if (bis > von)
            h.Laenge = Ort(bis - 1) - h.Von + 1;
        // Other kinds may keep an empty Grund; Uebernahme then shows their Text instead.
        if (h.Grund.empty() && (art == THinweisArt::Abgelehnt || art == THinweisArt::Ueberlauf))
            h.Grund = h.Text;
        hinweise_.push_back(std::move(h));
    }

    // True when the digits [von, bis) of the text without spaces had spaces between them in
    // the typed text: two pieces joined into one number.
    bool Luecke(std::size_t von, std::size_t bis) const {
        // Neighbours in t_ must be neighbours in the typed text as well. A single digit or an
        // empty stretch has no gap.
        for (std::size_t j = von + 1; j < bis; ++j)
            if (ort_[j] != ort_[j - 1] + 1)
                return true;
        return false;
    }

    TLesung Ablehnen(std::size_t von, std::size_t bis, std::string grund) {
        // A failed reading carries exactly one hint, which Ablehnungsgrund picks up as the front
        // of the list.
        hinweise_.clear();
        Hinweis(THinweisArt::Abgelehnt, von, bis, std::move(grund));
        return Ende(TLeseErgebnis::Abgelehnt);
    }

    TLesung Ende(TLeseErgebnis ergebnis) {
        TLesung l;
        l.Ergebnis = ergebnis;
        // After a refusal or an overflow this is still the untouched default command, since Lesen
        // calls Setzen only behind its last early return.
        l.Befehl = befehl_;
        l.Hinweise = std::move(hinweise_);
        return l;
    }

    // Reads the digits at the end of the part [anfang, ende) as the reader does (digit
    // times place value, value plus that, place value times 10, each checked) and moves
    // ende in front of them. False when a product or sum overflows.
    static bool Ziffern(const std::string& t, std::size_t anfang, std::size_t& ende,
                        std::int32_t& wert) {
        wert = 0;
        // For "12" the loop adds 2 * 1, then 1 * 10. The place value is multiplied after each
        // digit, even when no further one follows, so a tenth digit fails at 10^10 whatever its
        // value: "0000000001" overflows too, while nine digits pass.
        std::int32_t stelle = 1;
        while (ende > anfang && IstZiffer(t[ende - 1])) {
            std::int32_t produkt;
            if (__builtin_mul_overflow(t[ende - 1] - '0', stelle, &produkt) ||
                __builtin_add_overflow(wert, produkt, &wert) ||
                __builtin_mul_overflow(stelle, 10, &stelle))
                return false;
            // Reached only for a digit that was counted; after a failure ende stands inside the
            // run of digits. Callers therefore hand Ueberlauf the end they saved beforehand.
            --ende;
        }
        return true;
    }

    TLesung Ueberlauf(std::size_t anfang, std::size_t ende) {
        // The whole run of digits, for the hint.
        std::size_t von = ende;
        // Goes back over all the digits again, because Ziffern stopped before reaching the front
        // of the run.
        while (von > anfang && IstZiffer(t_[von - 1]))
            --von;
        hinweise_.clear();
        Hinweis(THinweisArt::Ueberlauf, von, ende,
                "Zahl mit zehn oder mehr Ziffern (Integer overflow)");
        return Ende(TLeseErgebnis::Ueberlauf);
    }

    std::string_view text_;
    const std::bitset<256>& bewegungen_;
    std::string t_;
    std::vector<std::size_t> ort_;
    std::vector<THinweis> hinweise_;
    TBefehl befehl_;
};

TLesung Leser::Lesen() {
    // The first colon divides the halves, so a colon can be the written symbol but not the read
    // one.
    const std::size_t doppelpunkt = t_.find(':');
    if (doppelpunkt == std::string::npos)
        return Ablehnen(t_.size(), t_.size(),
                        "Kein Doppelpunkt zwischen gelesenem und geschriebenem Zeichen");

    // Left half [0, lEnde): ignored text, letter, digits of the state, read symbol.
    std::size_t lEnde = doppelpunkt;
    if (lEnde == 0)
        return Ablehnen(doppelpunkt, doppelpunkt, "Vor dem Doppelpunkt fehlt das Zeichen");
    // The symbol is taken before the digits, so a digit right in front of the colon is the symbol:
    // "Z12:" reads as state 1 and symbol "2".
    const std::size_t zeichenOrt = --lEnde;
    const char zeichen = t_[zeichenOrt];
    std::int32_t zustand;
    if (!Ziffern(t_, 0, lEnde, zustand))
        return Ueberlauf(0, zeichenOrt);
    // The value 0 alone does not tell "Z0" from a missing number; whether lEnde moved does.
    const bool zustandZiffern = lEnde < zeichenOrt;
    if (lEnde == 0)
        return Ablehnen(0, zeichenOrt,
                        zustandZiffern ? "Vor der Zustandsnummer fehlt der Buchstabe Z"
                                       : "Vor dem Zeichen fehlt der Zustand (Z und Nummer)");

    // Right half [rAnfang, rEnde): ignored text, written symbol, head command, letter,
    // digits of the next state, "*".
    const std::size_t rAnfang = doppelpunkt + 1;
    std::size_t rEnde = t_.size();
    if (rEnde == rAnfang)
        return Ablehnen(rAnfang, rAnfang, "Hinter dem Doppelpunkt steht nichts");
    // Taken off first, since the digits of the next state are looked for at the very end of the
    // half. For "bRZ1*" the steps below then take "1", "Z", "R" and "b" in turn.
    const bool haltepunkt = t_[rEnde - 1] == '*';
    if (haltepunkt)
        --rEnde;
    const std::size_t folgeEnde = rEnde;
    std::int32_t folgeZustand;
    if (!Ziffern(t_, rAnfang, rEnde, folgeZustand))
        return Ueberlauf(rAnfang, folgeEnde);
    const std::size_t folgeAnfang = rEnde;
    const bool folgeZiffern = rEnde < folgeEnde;
    if (rEnde == rAnfang)
        return Ablehnen(rAnfang, t_.size(), kTeilFehlt);
    // Whatever character stands here passes as the letter; it is not compared with Z. The check
    // above keeps the decrement from running into the colon.
    const std::size_t folgeBuchstabe = --rEnde;
    if (rEnde == rAnfang)
        return Ablehnen(rAnfang, t_.size(), kTeilFehlt);
    const std::size_t kopfOrt = --rEnde;
    char bewegung = t_[kopfOrt];
    if (bewegung >= 'a' && bewegung <= 'z')
        bewegung = static_cast<char>(bewegung - 'a' + 'A');
    // Without the cast a negative char would turn into a huge index, and test would throw
    // std::out_of_range.
    const bool keinKopfbefehl = !bewegungen_.test(static_cast<unsigned char>(bewegung));
    // The reading goes on with N, and the hint KeinKopfbefehl below marks the command as guessed.
    if (keinKopfbefehl)
        bewegung = 'N';
    if (rEnde == rAnfang)
        return Ablehnen(rAnfang, t_.size(), kTeilFehlt);
    const std::size_t neuOrt = rEnde - 1;
    const char neuZeichen = t_[neuOrt];

    // "_" is how a blank is typed, as spaces were dropped before the reading. All refusals lie
    // above this call; from here on only hints are added.
    befehl_.Setzen(zustand, zeichen == '_' ? ' ' : zeichen, neuZeichen == '_' ? ' ' : neuZeichen,
                   bewegung, folgeZustand, haltepunkt);

    // The account, in the order of the text.
    const std::size_t lBuchstabe = lEnde - 1;
    // In "Z-1 a" the minus sits in the letter's place with Z in front of it. That Z is not
    // reported as skipped text; the Minus hint alone covers the case.
    if (lBuchstabe > 0 && !(t_[lBuchstabe] == '-' && lBuchstabe == 1 && IstZ(t_[0])))
        Hinweis(THinweisArt::Ignoriert, 0, lBuchstabe,
                Zeigen(std::string_view(t_).substr(0, lBuchstabe)) + " wird uebergangen",
                Zeigen(std::string_view(t_).substr(0, lBuchstabe)) +
                    " vor dem Zustand gehoert zu keinem Teil des Befehls");
    // Without digits, the character taken for the letter is really a further symbol. "Z0ab:" has
    // "b" as the symbol and "a" in the letter's place, which gives the hint for "ab" and leaves
    // "Z0" as skipped text.
    if (t_[lBuchstabe] == '-')
        Hinweis(THinweisArt::Minus, lBuchstabe, lBuchstabe + 1,
                "Das Minuszeichen wird nicht gelesen: Zustand " + std::to_string(zustand),
                "Ein Minuszeichen vor der Zustandsnummer gibt es in der Schreibweise nicht");
    else if (!zustandZiffern && lBuchstabe > 0)
        Hinweis(THinweisArt::MehrereZeichen, lBuchstabe, zeichenOrt + 1,
                "Mehrere Zeichen " + Zeigen(std::string_view(t_).substr(lBuchstabe, 2)) +
                    " vor dem Doppelpunkt: nur das letzte zaehlt",
                "Vor dem Doppelpunkt stehen mehrere Zeichen " +
                    Zeigen(std::string_view(t_).substr(lBuchstabe, 2)) +
                    ", wo genau eins hingehoert");
    // "Z1 2 a" is read as state 12, because the space was gone before the digits were joined; the
    // learner may have meant something else.
    if (zustandZiffern && Luecke(lEnde, zeichenOrt)) {
        std::string z(1, zeichen);
        if (IstUnsichtbar(zeichen))
            z = Zeigen(zeichen);
        const std::string text = "Leerzeichen zwischen Ziffern: gelesen als Z" +
                                 t_.substr(lEnde, zeichenOrt - lEnde) + " und Zeichen " + z;
        Hinweis(THinweisArt::Verbunden, lEnde, zeichenOrt + 1, text, text);
    }
    // An empty stretch in front of the symbol, where the number belongs. "Z5:" lands here: the 5
    // is the symbol and the state becomes 0.
    if (!zustandZiffern)
        Hinweis(THinweisArt::OhneZustand, zeichenOrt, zeichenOrt,
                IstZiffer(zeichen) ? "Die Ziffer " + Zeigen(zeichen) +
                                         " ist das gelesene Zeichen; ohne Zustandsnummer: Z0"
                                   : std::string("Keine Zustandsnummer: Z0"),
                IstZiffer(zeichen)
                    ? "Die Ziffer " + Zeigen(zeichen) +
                          " ist das gelesene Zeichen, und vor ihr fehlt die Zustandsnummer"
                    : std::string("Vor dem gelesenen Zeichen fehlt die Zustandsnummer"));
    if (IstUnsichtbar(zeichen))
        Hinweis(THinweisArt::Unsichtbar, zeichenOrt, zeichenOrt + 1,
                "Gelesenes Zeichen " + Zeigen(zeichen) + " ist unsichtbar");
    // Ziffern guards only against overflow, so the range is checked here. The result stays
    // Gelesen, and Ablehnungsgrund turns the hint into a refusal.
    if (!HatSchluessel(zustand))
        Hinweis(THinweisArt::Bereich, lEnde, zeichenOrt,
                "Zustand " + std::to_string(zustand) + " liegt ausserhalb von " +
                    std::to_string(kZustandMin) + " bis " + std::to_string(kZustandMax));

    // In "abRZ1" the "b" is written and "a" is only named in the hint.
    if (neuOrt > rAnfang)
        Hinweis(THinweisArt::MehrereZeichen, rAnfang, neuOrt + 1,
                "Mehrere Zeichen " +
                    Zeigen(std::string_view(t_).substr(rAnfang, neuOrt + 1 - rAnfang)) +
                    " vor dem Kopfbefehl: nur das letzte zaehlt",
                "Vor dem Kopfbefehl stehen mehrere Zeichen " +
                    Zeigen(std::string_view(t_).substr(rAnfang, neuOrt + 1 - rAnfang)) +
                    ", wo genau eins hingehoert");
    if (IstUnsichtbar(neuZeichen))
        Hinweis(THinweisArt::Unsichtbar, neuOrt, neuOrt + 1,
                "Geschriebenes Zeichen " + Zeigen(neuZeichen) + " ist unsichtbar");
    if (keinKopfbefehl)
        Hinweis(THinweisArt::KeinKopfbefehl, kopfOrt, kopfOrt + 1,
                Zeigen(t_[kopfOrt]) + " ist kein Kopfbefehl (L, R, N, S): N",
                Zeigen(t_[kopfOrt]) + " ist kein Kopfbefehl, nur L, R, N und S sind es");
    if (t_[folgeBuchstabe] == '-')
        Hinweis(THinweisArt::Minus, folgeBuchstabe, folgeBuchstabe + 1,
                "Das Minuszeichen wird nicht gelesen: Folgezustand " + std::to_string(folgeZustand),
                "Ein Minuszeichen vor dem Folgezustand gibt es in der Schreibweise nicht");
    // "bRZ" and "bRZ*" both come here; the next state is then 0.
    if (!folgeZiffern)
        Hinweis(THinweisArt::OhneFolgeZustand, folgeBuchstabe + 1, folgeBuchstabe + 1,
                "Kein Folgezustand: Z0", "Hinter dem Z fehlt die Nummer des Folgezustands");
    if (folgeZiffern && Luecke(folgeAnfang, folgeEnde)) {
        const std::string text = "Leerzeichen zwischen Ziffern: gelesen als Z" +
                                 t_.substr(folgeAnfang, folgeEnde - folgeAnfang);
        Hinweis(THinweisArt::Verbunden, folgeAnfang, folgeEnde, text, text);
    }
    if (!HatSchluessel(folgeZustand))
        Hinweis(THinweisArt::Bereich, folgeBuchstabe + 1, folgeEnde,
                "Folgezustand " + std::to_string(folgeZustand) + " liegt ausserhalb von " +
                    std::to_string(kZustandMin) + " bis " + std::to_string(kZustandMax));
    {
        // A written symbol "*" is meant as it stands, and so is the breakpoint's at the end.
        std::size_t stern = t_.find('*', rAnfang);
        if (stern == neuOrt)
            stern = t_.find('*', neuOrt + 1);
        // Only the last star can be the breakpoint: in "bRZ1**" the first of the two is reported.
        if (stern != std::string::npos && !(haltepunkt && stern == t_.size() - 1))
            Hinweis(THinweisArt::Stern, stern, stern + 1,
                    "Der Stern steht nicht am Ende: kein Haltepunkt",
                    "Der Stern steht nicht am Ende, wo er den Haltepunkt setzt");
    }
    return Ende(TLeseErgebnis::Gelesen);
}

} // namespace

TLesung BefehlLesen(std::string_view text, const std::bitset<256>& Bewegungen) {
    TLesung lesung = Leser(text, Bewegungen).Lesen();
    // Also true for a text of no characters. Lesen refuses such a text for its lack of a colon, so
    // this flag is what lets the functions below stay silent about it.
    lesung.Leer = text.find_first_not_of(' ') == std::string_view::npos;
    if (!lesung.Leer && !lesung.Uebernehmbar()) {
        // May give nothing, since this walk judges the text separately from Leser. Uebernahme then
        // falls back on the hints.
        lesung.Ablehnung = BefehlAblehnung(text, Bewegungen);
        if (lesung.Ablehnung)
            lesung.AblehnungsZeile = ::AblehnungsZeile(text, *lesung.Ablehnung);
    }
    return lesung;
}

// A guess means that the command may differ from what was typed. Unsichtbar does not count, so it
// informs without refusing, and Bereich is treated separately in Ablehnungsgrund. A new kind must
// be entered here by hand, or it counts as not guessed.
bool IstGeraten(THinweisArt art) {
    switch (art) {
    case THinweisArt::Ignoriert:
    case THinweisArt::MehrereZeichen:
    case THinweisArt::OhneZustand:
    case THinweisArt::OhneFolgeZustand:
    case THinweisArt::Minus:
    case THinweisArt::KeinKopfbefehl:
    case THinweisArt::Stern:
    case THinweisArt::Verbunden:
        return true;
    case THinweisArt::Abgelehnt:
    case THinweisArt::Ueberlauf:
    case THinweisArt::Unsichtbar:
    case THinweisArt::Bereich:
        break;
    }
    return false;
}

bool TLesung::Geraten() const {
    for (const THinweis& h : Hinweise)
        if (IstGeraten(h.Art))
            return true;
    return false;
}

// The pointer leads into Hinweise and is valid only as long as this TLesung and its list stay
// unchanged. Null after a successful reading means there is nothing to refuse.
const THinweis* TLesung::Ablehnungsgrund() const {
    if (Ergebnis != TLeseErgebnis::Gelesen)
        return Hinweise.empty() ? nullptr : &Hinweise.front();
    // The first place in the text that was guessed. Text skipped in front mostly follows
    // from another guess (several symbols move the place of the letter Z): that one first.
    const THinweis* erster = nullptr;
    // The first round leaves Ignoriert out, the second admits it. For "Z0ab:bRZ1" the skipped "Z0"
    // at 0 comes earlier in the text, yet the hint for "ab" at 2 is returned.
    for (const bool auchIgnoriert : {false, true}) {
        for (const THinweis& h : Hinweise)
            if (IstGeraten(h.Art) && (auchIgnoriert || h.Art != THinweisArt::Ignoriert) &&
                (erster == nullptr || h.Von < erster->Von))
                erster = &h;
        if (erster != nullptr)
            return erster;
    }
    // A range error is named only if nothing was guessed, as the number itself may stem from a
    // guess.
    for (const THinweis& h : Hinweise)
        if (h.Art == THinweisArt::Bereich)
            return &h;
    return nullptr;
}

TUebernahme Uebernahme(const TLesung& lesung) {
    TUebernahme u;
    u.Ueberlauf = lesung.Ergebnis == TLeseErgebnis::Ueberlauf;
    u.Leer = lesung.Leer;
    // An empty text is neither accepted nor given a reason.
    if (u.Leer)
        return u;
    // The sentence from BefehlAblehnung goes before the reader's own hint, so the reason matches
    // the marked line that HinweisZeilen shows.
    if (lesung.Ablehnung && !lesung.Uebernehmbar()) {
        u.Grund = lesung.Ablehnung->Satz;
        u.Stelle = lesung.Ablehnung->Von;
        return u;
    }
    if (const THinweis* h = lesung.Ablehnungsgrund()) {
        u.Grund = h->Grund.empty() ? h->Text : h->Grund;
        u.Stelle = h->Von;
        return u;
    }
    if (lesung.Ergebnis != TLeseErgebnis::Gelesen) { // a reading without its account
        u.Grund = "Der Text ist kein Befehl";
        return u;
    }
    // Only this path accepts, after all the reasons for a refusal have been ruled out.
    u.Angenommen = true;
    u.Befehl = lesung.Befehl;
    return u;
}

// Refuses guesses that BefehlAusText lets through: "Z5:bRZ1" gives a command with state 0 there,
// but a reason here.
TUebernahme BefehlStreng(std::string_view text, const std::bitset<256>& Bewegungen) {
    return Uebernahme(BefehlLesen(text, Bewegungen));
}

std::string HinweisZeile(const THinweis& hinweis) {
    // Positions are counted from 0 inside and from 1 for the learner.
    return "Stelle " + std::to_string(hinweis.Von + 1) + ": " + hinweis.Text;
}

std::vector<std::string> HinweisZeilen(const TLesung& lesung) {
    std::vector<std::string> zeilen;
    if (lesung.Leer)
        return zeilen;
    if (!lesung.Uebernehmbar()) {
        // A refused text shows at most this one line; its hints are held back, as they describe a
        // reading that is not used.
        if (!lesung.AblehnungsZeile.empty())
            zeilen.push_back(lesung.AblehnungsZeile);
        return zeilen;
    }
    for (const THinweis& h : lesung.Hinweise)
        zeilen.push_back(HinweisZeile(h));
    return zeilen;
}

std::string VorschauText(const TLesung& lesung) {
    if (lesung.Leer)
        return {};
    if (lesung.Uebernehmbar()) {
        std::string t = AlsText(&lesung.Befehl);
        // Spaces at the end of the written form are cut off for display.
        while (!t.empty() && t.back() == ' ')
            t.pop_back();
        return t;
    }
    // Takes the reason from Uebernahme, so preview and refusal cannot name different ones.
    return "Wird abgelehnt: " + Uebernahme(lesung).Grund;
}

// Declared with the instruction in UBefehl.h; it is this reader without its account.
std::unique_ptr<TBefehl> BefehlAusText(std::string_view text, const std::bitset<256>& Bewegungen) {
    // One reader for the table and for the editor's preview, so that both always agree.
    const TLesung lesung = BefehlLesen(text, Bewegungen);
    // Three outcomes for the caller: a command, even one with guesses or a state out of range;
    // EIntOverflow for a number of ten or more digits; null for a text that could not be read.
    switch (lesung.Ergebnis) {
    case TLeseErgebnis::Gelesen:
        return std::make_unique<TBefehl>(lesung.Befehl);
    case TLeseErgebnis::Ueberlauf:
        throw EIntOverflow();
    case TLeseErgebnis::Abgelehnt:
        break;
    }
    return nullptr;
}
