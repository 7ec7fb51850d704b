/*
 * Turns the text of a file into a machine, and a machine into a list that writers can walk. A
 * reader names the start state first, passes symbols through Symbol and instructions through
 * Befehl, and ends with Fertig, which hands over table, tape and import data. Umordnen belongs
 * before the first Befehl, because befehle_ and orte_ hold state numbers that it does not change.
 * TSicht goes the other way: it reduces the table to the instructions that take effect and names
 * their states. The encoding helpers convert between UTF-8 and the one Latin-1 byte of a symbol.
 */
#include "model/formate/UAufbau.h"

#include <algorithm>

namespace {

// The code points of a UTF-8 text; false for a text that is no valid UTF-8.
bool Utf8Zerlegen(std::string_view text, std::vector<char32_t>* punkte) {
    // Each round decodes one character: the lead byte gives the length and the top bits, each
    // following byte adds six bits. The bytes C3 A4 give 0x03, then (0x03 << 6) | 0x24 = 0xE4.
    // With punkte null the text is only checked; on failure punkte may already hold the characters
    // before the bad one.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t laenge;
        char32_t wert;
        if (b < 0x80) {
            laenge = 1;
            wert = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            // The range starts at C2 because C0 and C1 could only begin overlong forms of ASCII
            // characters.
            laenge = 2;
            wert = b & 0x1Fu;
        } else if (b >= 0xE0 && b <= 0xEF) {
            laenge = 3;
            wert = b & 0x0Fu;
        } else if (b >= 0xF0 && b <= 0xF4) {
            laenge = 4;
            wert = b & 0x07u;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused here, before the loop reads its
        // following bytes.
        if (i + laenge > text.size())
            return false;
        for (std::size_t k = 1; k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(text[i + k]);
            if ((f & 0xC0u) != 0x80u)
                return false;
            wert = (wert << 6) | (f & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are no UTF-8.
        if ((laenge == 3 && wert < 0x800) || (laenge == 4 && (wert < 0x10000 || wert > 0x10FFFF)) ||
            (wert >= 0xD800 && wert <= 0xDFFF))
            return false;
        if (punkte)
            punkte->push_back(wert);
        i += laenge;
    }
    return true;
}

} // namespace

TKodierung KodierungVon(std::string_view text) {
    // Plain ASCII and the empty text are valid UTF-8 too, so Latin-1 is the answer only when some
    // byte sequence breaks the UTF-8 rules.
    return Utf8Zerlegen(text, nullptr) ? TKodierung::Utf8 : TKodierung::Latin1;
}

std::string ZeichenUtf8(char zeichen) {
    const auto c = static_cast<unsigned char>(zeichen);
    if (c < 0x80)
        return std::string(1, zeichen);
    // Two bytes are enough for 0x80 to 0xFF: 0xE4 gives 0xC0 | 3 = C3 and 0x80 | 0x24 = A4.
    std::string s;
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
    return s;
}

std::string AlsUtf8(std::string_view text, TKodierung kodierung) {
    if (kodierung == TKodierung::Utf8)
        return std::string(text);
    std::string s;
    for (char c : text)
        s += ZeichenUtf8(c);
    return s;
}

std::string ZeichenFuerMeldung(char zeichen) {
    const auto c = static_cast<unsigned char>(zeichen);
    if (c == ' ')
        return "das Leerzeichen";
    // Control codes, including 0x80 to 0x9F, have no glyph to put in quotes, so their number is
    // shown instead.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        return "Code " + std::to_string(c);
    return "'" + ZeichenUtf8(zeichen) + "'";
}

TAufbau::TAufbau(TFormat format, TKodierung kodierung) : kodierung_(kodierung) {
    import_.Format = format;
}

std::int32_t TAufbau::Zustand(const std::string& name) {
    // The new number is the size of Namen before the name is appended, so a state's number is also
    // its index there. Name and the renumbering in Fertig rely on this.
    const auto [it, neu] = nummern_.emplace(name, static_cast<std::int32_t>(import_.Namen.size()));
    if (neu)
        import_.Namen.push_back(name);
    return it->second;
}

// Moves each name to its new index and then rewrites nummern_, so both keep agreeing. With neu =
// {0, 2, 1} the names A, B, C become A, C, B. The entries must form a permutation: at() throws
// std::out_of_range for a number past the end, but a duplicate would silently overwrite a name.
void TAufbau::Umordnen(const std::vector<std::int32_t>& neu) {
    std::vector<std::string> namen(import_.Namen.size());
    for (std::size_t z = 0; z < neu.size() && z < namen.size(); ++z)
        namen.at(static_cast<std::size_t>(neu[z])) = import_.Namen[z];
    import_.Namen = namen;
    for (auto& [name, nummer] : nummern_)
        nummer = neu.at(static_cast<std::size_t>(nummer));
}

const std::string& TAufbau::Name(std::int32_t zustand) const {
    return import_.Namen.at(static_cast<std::size_t>(zustand));
}

char TAufbau::Symbol(std::string_view text, const std::string& ort, bool leerIstLeer) const {
    if (text.empty()) {
        if (leerIstLeer)
            return ' ';
        throw EFormat(ort + ": ein Zeichen fehlt");
    }
    std::vector<char32_t> punkte;
    if (kodierung_ == TKodierung::Latin1 || !Utf8Zerlegen(text, &punkte)) {
        // A failed UTF-8 attempt may have left some characters behind; they must go before the
        // bytes are taken one by one.
        punkte.clear();
        for (char c : text)
            punkte.push_back(static_cast<unsigned char>(c));
    }
    // The message must be UTF-8 whatever the file held, so bytes that are not valid UTF-8 are
    // converted as Latin-1 even when the file's encoding is given as UTF-8.
    const std::string gezeigt =
        AlsUtf8(text, kodierung_ == TKodierung::Latin1 || KodierungVon(text) == TKodierung::Latin1
                          ? TKodierung::Latin1
                          : TKodierung::Utf8);
    if (punkte.size() > 1)
        throw EFormat(ort + ": \"" + gezeigt +
                      "\" ist mehr als ein Zeichen; hier ist jedes Zeichen ein einzelnes "
                      "Zeichen aus Latin-1");
    // One character can still be too large for a byte: the euro sign is U+20AC, while U+00E4 fits.
    if (punkte[0] > 0xFF)
        throw EFormat(ort + ": \"" + gezeigt +
                      "\" ist kein Zeichen aus Latin-1 (hier ist jedes Zeichen 8 Bit)");
    return static_cast<char>(static_cast<unsigned char>(punkte[0]));
}

void TAufbau::Befehl(std::int32_t zustand, char zeichen, char neuZeichen, char bewegung,
                     std::int32_t folge, bool haltepunkt, const std::string& ort) {
    if (befehle_.size() >= kHoechstBefehle)
        throw EFormat(ort + ": die Maschine hat mehr als " + kHoechstBefehleText +
                      " Befehle (jeder Befehl, den ein Platzhalter oder Verweis ergibt, zaehlt "
                      "einzeln); so grosse Maschinen liest dieses Programm nicht");
    // orte_ is both the index of occupied keys and the memory of where each was defined, so a
    // duplicate can name the earlier place. The refusal comes before befehle_ grows, which leaves
    // the first instruction in force.
    const auto [it, neu] = orte_.emplace(std::make_pair(zustand, zeichen), ort);
    if (!neu)
        throw EFormat(ort + ": fuer den Zustand \"" + Name(zustand) + "\" und " +
                      ZeichenFuerMeldung(zeichen) + " gibt es schon einen Befehl (" + it->second +
                      "); hier laeuft eine Maschine nur deterministisch");
    TBefehl b;
    b.Setzen(zustand, zeichen, neuZeichen, bewegung, folge, haltepunkt);
    befehle_.push_back(b);
}

namespace {

// The number of a name "Z<n>" (no leading zeros, n below 10^9), or -1.
std::int32_t EigeneNummer(const std::string& name) {
    // Ten characters are "Z" and nine digits, at most 999999999, so n cannot overflow 32 bits.
    // "Z0" is accepted, "Z07" is not, because writing the number back would give a different name.
    if (name.size() < 2 || name.size() > 10 || name[0] != 'Z' ||
        (name[1] == '0' && name.size() > 2))
        return -1;
    std::int32_t n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

} // namespace

std::vector<std::int32_t> TAufbau::EigeneNummern() const {
    const std::size_t anzahl = import_.Namen.size();
    std::vector<std::int32_t> nummern(anzahl);
    std::set<std::int32_t> vergeben;
    for (std::size_t z = 0; z < anzahl; ++z) {
        std::int32_t n = EigeneNummer(import_.Namen[z]);
        // The text format calls its start state "0".
        if (z == 0 && import_.Format == TFormat::Text && import_.Namen[z] == "0")
            n = 0;
        // One foreign name or one repeated number gives up the whole scheme, since mixing own and
        // assigned numbers could make two states collide. In the text format "0" and "Z0" together
        // are such a repeat.
        if (n < 0 || !vergeben.insert(n).second)
            return {};
        nummern[z] = n;
    }
    return nummern;
}

// Renumbering changes befehle_ and import_ but leaves nummern_ and orte_ on the old numbers, so
// this is meant as the last call on a builder.
TGeleseneMaschine TAufbau::Fertig(const std::string& band) {
    TGeleseneMaschine ergebnis;
    ergebnis.Maschine = std::make_unique<TMaschine>();
    TMaschine& m = *ergebnis.Maschine;
    // A file whose states are all called Z<n> (as this program's writers call them) gives
    // them those numbers again.
    const std::vector<std::int32_t> eigene = EigeneNummern();
    if (!eigene.empty()) {
        // Valid for numbers handed out by Zustand, which are the indices of eigene.
        auto neu = [&](std::int32_t z) { return eigene[static_cast<std::size_t>(z)]; };
        for (TBefehl& b : befehle_)
            b.Setzen(neu(b.Zustand), b.Zeichen, b.NeuZeichen, b.Bewegung, neu(b.FolgeZustand),
                     b.Haltepunkt);
        for (auto* liste : {&import_.Annehmend, &import_.Ablehnend})
            for (std::int32_t& z : *liste)
                z = neu(z);
        for (TImport::TPosition& p : import_.Positionen)
            p.Zustand = neu(p.Zustand);
        std::map<std::int32_t, std::pair<double, double>> orte;
        for (const auto& [z, ort] : import_.Orte)
            orte[neu(z)] = ort;
        import_.Orte = std::move(orte);
        // The names are laid out by the new numbers, with empty strings in the gaps: Z0 and Z5
        // alone give six entries, of which 1 to 4 are empty. Readers of Namen treat an empty entry
        // as a state without a name.
        std::vector<std::string> namen(
            static_cast<std::size_t>(*std::max_element(eigene.begin(), eigene.end())) + 1);
        for (std::size_t z = 0; z < eigene.size(); ++z)
            namen[static_cast<std::size_t>(eigene[z])] = import_.Namen[z];
        import_.Namen = namen;
    }
    for (const TBefehl& b : befehle_)
        m.Tafel->Anhaengen(std::make_unique<TBefehl>(b));
    // The first character goes under the head and the rest to its right; the left side stays
    // empty.
    if (!band.empty())
        m.Band->Setzen("", band[0], band.substr(1));
    // The start state was named first and so has builder number 0; eigene[0] is its own number.
    m.Zustand = eigene.empty() ? 0 : eigene[0];
    m.Schritte = 0;
    std::sort(import_.Annehmend.begin(), import_.Annehmend.end());
    std::sort(import_.Ablehnend.begin(), import_.Ablehnend.end());
    ergebnis.Import = import_;
    return ergebnis;
}

// Befehle holds pointers obtained from the machine's table, so a TSicht must not be used after
// that table is changed or destroyed.
TSicht::TSicht(const TMaschine& maschine, const TImport* import) : Start(maschine.Zustand) {
    const TTafel& tafel = *maschine.Tafel;
    std::set<std::int32_t> gesehen;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        // Of repeated keys the last entry counts, as for the machine.
        if (tafel.IndexVon(b->Zustand, b->Zeichen) != i)
            continue;
        Befehle.push_back(b);
        MitBefehlen.insert(b->Zustand);
        gesehen.insert(b->Zustand);
        gesehen.insert(b->FolgeZustand);
    }
    // The start state first, then the others by number: read back, they get the same
    // numbers.
    Zustaende.push_back(Start);
    // The set runs in ascending order, which also drops states met several times.
    for (std::int32_t z : gesehen)
        if (z != Start)
            Zustaende.push_back(z);
    for (std::int32_t z : Zustaende) {
        std::string name = "Z" + std::to_string(z);
        if (import && z >= 0 && static_cast<std::size_t>(z) < import->Namen.size() &&
            !import->Namen[static_cast<std::size_t>(z)].empty())
            name = import->Namen[static_cast<std::size_t>(z)];
        Namen[z] = name;
    }
    if (import) {
        Annehmend.insert(import->Annehmend.begin(), import->Annehmend.end());
        Ablehnend.insert(import->Ablehnend.begin(), import->Ablehnend.end());
    }
    const TBand& band = *maschine.Band;
    auto leer = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
    };
    // The cell under the head and both sides are checked; written blanks do not count as a written
    // tape.
    beschrieben_ = band.Zeichen() != ' ' || !leer(band.LWort()) || !leer(band.RWortUmgekehrt());
}

std::string TSicht::Ort(std::size_t index) const {
    std::string text = AlsText(Befehle[index]);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    // The number counts the instructions in Befehle from 1, so it can be lower than the table row
    // when overridden entries were skipped.
    return "Befehl " + std::to_string(index + 1) + " (" + text + ")";
}

std::string TSicht::Haltepunkte() const {
    const auto n = std::count_if(Befehle.begin(), Befehle.end(),
                                 [](const TBefehl* b) { return b->Haltepunkt; });
    if (n == 0)
        return {};
    return n == 1 ? "der Haltepunkt eines Befehls"
                  : "die Haltepunkte von " + std::to_string(n) + " Befehlen";
}

// Earlier states in reihenfolge keep their names. The names q, q, q become q, q_2, q_3; a real q_2
// that comes after two q's finds its name taken and becomes q_2_2.
void NamenEindeutig(std::map<std::int32_t, std::string>& namen,
                    const std::vector<std::int32_t>& reihenfolge) {
    std::set<std::string> vergeben;
    for (std::int32_t z : reihenfolge) {
        std::string& name = namen[z];
        if (vergeben.insert(name).second)
            continue;
        for (int n = 2;; ++n) {
            const std::string versuch = name + "_" + std::to_string(n);
            if (vergeben.insert(versuch).second) {
                name = versuch;
                break;
            }
        }
    }
}
