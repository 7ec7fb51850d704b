#include "model/formate/UTextformat.h"

#include "model/formate/UAufbau.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <tuple>

namespace {

// A parsed line, kept until the whole file is read. What a "*" means depends on the state and
// symbol the line is later applied to; ort is carried along for messages from the second pass.
struct TZeile {
    std::string ort;
    std::optional<std::int32_t> zustand; // none: "*"
    std::optional<char> zeichen;         // none: "*"
    std::optional<char> neu;             // none: "*"
    char bewegung = 'N';
    std::optional<std::int32_t> folge; // none: "*"
    bool haltepunkt = false;
};

// '\r' counts as blank, so lines ending in CR LF read like those ending in LF. '\n' is absent
// because the reader has already split there.
bool Leer(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Woerter(std::string_view zeile) {
    std::vector<std::string_view> w;
    std::size_t i = 0;
    while (i < zeile.size()) {
        while (i < zeile.size() && Leer(zeile[i]))
            ++i;
        const std::size_t a = i;
        while (i < zeile.size() && !Leer(zeile[i]))
            ++i;
        if (i > a)
            w.push_back(zeile.substr(a, i - a));
    }
    return w;
}

std::string Klein(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The text format halts in every state whose name begins with "halt", in any case.
bool Haltend(const std::string& name) {
    return Klein(name.substr(0, 4)) == "halt";
}

// What "*" stands for as a symbol: every symbol, as far as a pupil types them (the blank
// and the printable ASCII characters but those that the formats take for their own: "!"
// and "~" in JFLAP, "*", ";" and "_" here), and besides them the file's own symbols.
std::set<char> SternZeichen() {
    std::set<char> z = {' '};
    for (int c = 0x21; c < 0x7F; ++c)
        if (std::string_view("!*;_~").find(static_cast<char>(c)) == std::string_view::npos)
            z.insert(static_cast<char>(c));
    return z;
}

// The tape of a "$INITIAL_TAPE" line (also inside a comment), or none.
std::optional<std::string_view> Anfangsband(std::string_view zeile) {
    const auto a = zeile.find_first_not_of(" \t;");
    if (a == std::string_view::npos)
        return std::nullopt;
    constexpr std::string_view wort = "$INITIAL_TAPE";
    if (zeile.substr(a, wort.size()) != wort)
        return std::nullopt;
    std::string_view rest = zeile.substr(a + wort.size());
    if (!rest.empty() && !Leer(rest[0]))
        return std::nullopt;
    while (!rest.empty() && Leer(rest.front()))
        rest.remove_prefix(1);
    while (!rest.empty() && Leer(rest.back()))
        rest.remove_suffix(1);
    return rest;
}

} // namespace

TGeleseneMaschine TextformatLesen(std::string_view inhalt) {
    const TKodierung kodierung = KodierungVon(inhalt);
    TAufbau aufbau(TFormat::Text, kodierung);
    aufbau.Zustand("0");
    auto symbol = [&](std::string_view text, const std::string& ort) -> char {
        return text == "_" ? ' ' : aufbau.Symbol(text, ort);
    };

    // "; Zustaende in Zellomat: 0 a b ..." (this program's writer puts it at the top) gives
    // the file's states their numbers in that order; the other tools read it as a comment.
    std::vector<std::string> reihenfolge;
    std::vector<TZeile> zeilen;
    std::set<char> alphabet = SternZeichen();
    std::string band;
    std::size_t nummer = 0;
    std::size_t anfang = 0;
    while (anfang <= inhalt.size()) {
        std::size_t ende = inhalt.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = inhalt.size();
        std::string_view zeile = inhalt.substr(anfang, ende - anfang);
        anfang = ende + 1;
        ++nummer;
        const std::string ort = "Zeile " + std::to_string(nummer);
        if (const auto anfangsband = Anfangsband(zeile)) {
            // The tape to begin with, "_" or a space for a blank.
            band.clear();
            const std::string text = AlsUtf8(*anfangsband, kodierung);
            std::size_t i = 0;
            while (i < text.size()) {
                std::size_t n = 1;
                while (i + n < text.size() &&
                       (static_cast<unsigned char>(text[i + n]) & 0xC0u) == 0x80u)
                    ++n;
                const std::string_view teil = std::string_view(text).substr(i, n);
                const char c = teil == " " ? ' ' : symbol(teil, ort + " ($INITIAL_TAPE)");
                band += c;
                alphabet.insert(c);
                i += n;
            }
            continue;
        }
        if (constexpr std::string_view kopf = "; Zustaende in Zellomat:";
            reihenfolge.empty() && zeile.substr(0, kopf.size()) == kopf)
            for (std::string_view name : Woerter(zeile.substr(kopf.size())))
                reihenfolge.push_back(AlsUtf8(name, kodierung));
        if (const auto k = zeile.find(';'); k != std::string_view::npos)
            zeile = zeile.substr(0, k);
        while (!zeile.empty() && Leer(zeile.back()))
            zeile.remove_suffix(1);
        if (zeile.empty())
            continue;
        TZeile z;
        z.ort = ort;
        auto w = Woerter(zeile);
        // A breakpoint is a "!" of its own at the end; a "!" in a word is part of it.
        if (w.size() == 6 && w.back() == "!") {
            z.haltepunkt = true;
            w.pop_back();
        }
        if (w.size() != 5)
            throw EFormat(ort +
                          ": eine Zeile hat fuenf Teile, \"Zustand Zeichen neuesZeichen "
                          "Richtung Folgezustand\", hier sind es " +
                          std::to_string(w.size()));
        if (w[0] != "*")
            z.zustand = aufbau.Zustand(AlsUtf8(w[0], kodierung));
        if (w[1] != "*")
            alphabet.insert(*(z.zeichen = symbol(w[1], ort)));
        if (w[2] != "*")
            alphabet.insert(*(z.neu = symbol(w[2], ort)));
        if (w[3] == "l" || w[3] == "L")
            z.bewegung = 'L';
        else if (w[3] == "r" || w[3] == "R")
            z.bewegung = 'R';
        else if (w[3] == "*")
            z.bewegung = 'N';
        else
            throw EFormat(ort + ": die Richtung ist l, r oder *, nicht \"" +
                          AlsUtf8(w[3], kodierung) + "\"");
        if (w[4] != "*")
            z.folge = aufbau.Zustand(AlsUtf8(w[4], kodierung));
        zeilen.push_back(z);
    }

    const std::int32_t anzahl = aufbau.AnzahlZustaende();
    if (!reihenfolge.empty()) {
        // The named states first, in the comment's order, then the others as they came.
        std::vector<std::int32_t> neu(static_cast<std::size_t>(anzahl), -1);
        std::int32_t naechste = 1;
        neu[0] = 0;
        for (const std::string& name : reihenfolge)
            if (aufbau.Bekannt(name)) {
                const std::int32_t z = aufbau.Zustand(name);
                if (neu[static_cast<std::size_t>(z)] < 0)
                    neu[static_cast<std::size_t>(z)] = naechste++;
            }
        for (std::int32_t& n : neu)
            if (n < 0)
                n = naechste++;
        aufbau.Umordnen(neu);
        for (TZeile& z : zeilen) {
            if (z.zustand)
                z.zustand = neu[static_cast<std::size_t>(*z.zustand)];
            if (z.folge)
                z.folge = neu[static_cast<std::size_t>(*z.folge)];
        }
    }
    std::vector<bool> haelt(static_cast<std::size_t>(anzahl));
    for (std::int32_t z = 0; z < anzahl; ++z) {
        const std::string& name = aufbau.Name(z);
        haelt[static_cast<std::size_t>(z)] = Haltend(name);
        if (Klein(name) == "halt-accept")
            aufbau.Import().Annehmend.push_back(z);
        else if (Klein(name) == "halt-reject")
            aufbau.Import().Ablehnend.push_back(z);
    }
    // For each state and symbol the line that applies: a line naming both before one with
    // "*" as the symbol, before one with "*" as the state, before one with both "*".
    std::vector<std::array<int, 4 * 256>> wahl(static_cast<std::size_t>(anzahl));
    for (auto& w : wahl)
        w.fill(-1);
    bool sternBenutzt = false;
    std::set<std::pair<std::string, std::string>> ersetzt;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TZeile& z = zeilen[i];
        if (z.zustand && haelt[static_cast<std::size_t>(*z.zustand)]) {
            aufbau.Import().Meldungen.push_back(z.ort + " wird nie ausgefuehrt: im Zustand \"" +
                                                aufbau.Name(*z.zustand) + "\" haelt die Maschine");
            continue;
        }
        sternBenutzt = sternBenutzt || !z.zustand || !z.zeichen;
        const int rang = (z.zustand ? 0 : 2) + (z.zeichen ? 0 : 1);
        for (std::int32_t s = 0; s < anzahl; ++s) {
            if (haelt[static_cast<std::size_t>(s)] || (z.zustand && *z.zustand != s))
                continue;
            for (char c : alphabet) {
                if (z.zeichen && *z.zeichen != c)
                    continue;
                int& platz =
                    wahl[static_cast<std::size_t>(s)]
                        [static_cast<std::size_t>(rang * 256 + static_cast<unsigned char>(c))];
                if (platz >= 0) {
                    // The same line twice is one rule; of two differing lines for the same
                    // state and symbol the later one counts.
                    const TZeile& frueher = zeilen[static_cast<std::size_t>(platz)];
                    if (frueher.neu == z.neu && frueher.bewegung == z.bewegung &&
                        frueher.folge == z.folge && frueher.haltepunkt == z.haltepunkt)
                        continue;
                    ersetzt.emplace(frueher.ort, z.ort);
                }
                platz = static_cast<int>(i);
            }
        }
    }
    for (std::int32_t s = 0; s < anzahl; ++s) {
        for (char c : alphabet) {
            for (int rang = 0; rang < 4; ++rang) {
                const int i =
                    wahl[static_cast<std::size_t>(s)]
                        [static_cast<std::size_t>(rang * 256 + static_cast<unsigned char>(c))];
                if (i < 0)
                    continue;
                const TZeile& z = zeilen[static_cast<std::size_t>(i)];
                aufbau.Befehl(s, c, z.neu.value_or(c), z.bewegung, z.folge.value_or(s),
                              z.haltepunkt, z.ort);
                break;
            }
        }
    }
    for (const auto& [frueher, spaeter] : ersetzt)
        aufbau.Import().Meldungen.push_back(spaeter + " ersetzt " + frueher +
                                            " (derselbe Zustand, dasselbe Zeichen): es gilt die "
                                            "spaetere Zeile");
    if (sternBenutzt) {
        std::string weitere;
        const std::set<char> standard = SternZeichen();
        for (char c : alphabet)
            if (!standard.count(c))
                weitere += " " + ZeichenUtf8(c);
        aufbau.Import().Meldungen.push_back(
            "\"*\" ist ausgeschrieben fuer das Leerzeichen und die druckbaren ASCII-Zeichen "
            "ausser ! * ; _ ~" +
            (weitere.empty() ? std::string() : " und die Zeichen der Datei" + weitere) +
            "; ein anderes Zeichen auf dem Band findet keinen Befehl");
    }
    return aufbau.Fertig(band);
}

namespace {

// Can the text hold the symbol as a word of its own? "_" is the blank there, "*" the
// wildcard, ";" a comment, and blanks separate the words.
bool Schreibbar(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Compared unsigned, so codes from 0x80 up pass except 0x85 and 0xA0. "!" passes too: a state
    // follows the symbols, so a symbol is never the last word of a line.
    return c != '_' && c != '*' && c != ';' && u > 0x20 && u != 0x7F && u != 0x85 && u != 0xA0;
}

// Can the text hold the name as a state?
bool NameSchreibbar(const std::string& n) {
    if (n.empty() || n == "*" || n == "!")
        return false;
    return std::none_of(n.begin(), n.end(), [](char c) {
        return c == ';' || Leer(c) || c == '\n' || static_cast<unsigned char>(c) < 0x20;
    });
}

} // namespace

TExport TextformatSchreiben(const TMaschine& maschine, const TImport* import) {
    const TSicht sicht(maschine, import);
    TExport ergebnis;
    auto zeichen = [&](char c, std::size_t i) {
        if (c == ' ')
            return std::string("_");
        if (!Schreibbar(c))
            throw EFormat(sicht.Ort(i) + ": das Textformat kann " + ZeichenFuerMeldung(c) +
                          " nicht als Zeichen schreiben");
        return ZeichenUtf8(c);
    };
    // Names: the start state is "0"; a state with instructions must not begin with "halt",
    // one without may keep such a name; a name the text cannot hold becomes "Z<n>".
    std::map<std::int32_t, std::string> namen;
    for (std::int32_t z : sicht.Zustaende) {
        std::string n = sicht.Namen.at(z);
        if (z == sicht.Start)
            n = "0";
        else if (n == "0" || !NameSchreibbar(n) || (Haltend(n) && sicht.MitBefehlen.count(z)))
            n = "Z" + std::to_string(z);
        namen[z] = n;
    }
    NamenEindeutig(namen, sicht.Zustaende);
    std::set<std::string> vergeben;
    for (const auto& [z, n] : namen)
        vergeben.insert(Klein(n));

    // The tape from the head on, as "$INITIAL_TAPE" (its symbols belong to what "*" means).
    const TBand& band = *maschine.Band;
    std::string anfang = std::string(1, band.Zeichen()) + band.RWort();
    while (!anfang.empty() && anfang.back() == ' ')
        anfang.pop_back();
    const std::string_view links = band.LWort();
    const bool linksBeschrieben =
        std::any_of(links.begin(), links.end(), [](char c) { return c != ' '; });
    std::string bandText;
    for (char c : anfang) {
        if (c != ' ' && (!Schreibbar(c) || c == '*'))
            throw EFormat("Das Band haelt " + ZeichenFuerMeldung(c) +
                          ", das das Textformat nicht als Zeichen schreiben kann");
        bandText += c == ' ' ? std::string("_") : ZeichenUtf8(c);
    }

    // The lines of the instructions. An S (or N) into a state without instructions stays and
    // halts there, as in the machine; an S into a state with instructions halts in a halting
    // state of its own, named so that no reader gives it a meaning and no other state has it.
    std::map<std::int32_t, std::string> haltNach;
    struct TZiel {
        std::string neu, richtung, folge;
        bool haltepunkt;
        bool operator<(const TZiel& o) const {
            return std::tie(neu, richtung, folge, haltepunkt) <
                   std::tie(o.neu, o.richtung, o.folge, o.haltepunkt);
        }
    };
    std::vector<TZiel> ziele(sicht.Befehle.size());
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
        const TBefehl* b = sicht.Befehle[i];
        std::string richtung;
        switch (b->Bewegung) {
        case 'L':
            richtung = "l";
            break;
        case 'R':
            richtung = "r";
            break;
        case 'N':
        case 'S':
            richtung = "*";
            break;
        default:
            throw EFormat(sicht.Ort(i) + ": die Kopfbewegung " + ZeichenFuerMeldung(b->Bewegung) +
                          " gibt es im Textformat nicht");
        }
        std::string folge = namen.at(b->FolgeZustand);
        if (b->Bewegung == 'S' && sicht.MitBefehlen.count(b->FolgeZustand)) {
            auto it = haltNach.find(b->FolgeZustand);
            if (it == haltNach.end()) {
                std::string name = "halt-" + folge;
                for (int n = 2; vergeben.count(Klein(name)) || Klein(name) == "halt-accept" ||
                                Klein(name) == "halt-reject";
                     ++n)
                    name = "halt-" + folge + "_" + std::to_string(n);
                vergeben.insert(Klein(name));
                it = haltNach.emplace(b->FolgeZustand, name).first;
            }
            folge = it->second;
        }
        ziele[i] = {b->NeuZeichen == b->Zeichen ? "*" : zeichen(b->NeuZeichen, i), richtung, folge,
                    b->Haltepunkt};
    }

    // "*" as the symbol where a state has an instruction for every symbol "*" stands for:
    // the largest group of equal instructions becomes one line. What "*" stands for depends
    // on the symbols the file holds, so states whose line would say more than the
    // instructions are written out until nothing changes.
    std::map<std::int32_t, std::vector<std::size_t>> jeZustand;
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i)
        jeZustand[sicht.Befehle[i]->Zustand].push_back(i);
    std::map<std::int32_t, TZiel> stern;
    for (const auto& [z, liste] : jeZustand) {
        std::map<TZiel, std::size_t> anzahl;
        for (std::size_t i : liste)
            ++anzahl[ziele[i]];
        const auto groesste =
            std::max_element(anzahl.begin(), anzahl.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        if (groesste->second >= 2)
            stern.emplace(z, groesste->first);
    }
    for (bool geaendert = true; geaendert;) {
        geaendert = false;
        std::set<char> alphabet = SternZeichen();
        for (char c : anfang)
            alphabet.insert(c);
        for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
            const TBefehl* b = sicht.Befehle[i];
            const auto s = stern.find(b->Zustand);
            const bool imStern =
                s != stern.end() && !(ziele[i] < s->second) && !(s->second < ziele[i]);
            if (!imStern)
                alphabet.insert(b->Zeichen);
            if (!imStern || ziele[i].neu != "*")
                alphabet.insert(b->NeuZeichen);
        }
        for (auto it = stern.begin(); it != stern.end();) {
            std::set<char> eigene;
            for (std::size_t i : jeZustand[it->first])
                eigene.insert(sicht.Befehle[i]->Zeichen);
            if (eigene != alphabet) {
                it = stern.erase(it);
                geaendert = true;
            } else {
                ++it;
            }
        }
    }

    std::string text = "; Zustand Zeichen neuesZeichen Richtung Folgezustand\n";
    if (!bandText.empty())
        text += "; $INITIAL_TAPE " + bandText + "\n";
    const std::size_t kopfEnde = text.size();
    // Each state's lines together, its "*" line after the others.
    auto zeile = [&](std::int32_t z, const std::string& gelesen, const std::string& neu,
                     const TZiel& ziel) {
        text += namen.at(z) + " " + gelesen + " " + neu + " " + ziel.richtung + " " + ziel.folge +
                (ziel.haltepunkt ? " !" : "") + "\n";
    };
    for (const auto& [z, liste] : jeZustand) {
        const auto s = stern.find(z);
        for (std::size_t i : liste) {
            const TBefehl* b = sicht.Befehle[i];
            const TZiel& ziel = ziele[i];
            if (s != stern.end() && !(ziel < s->second) && !(s->second < ziel))
                continue;
            zeile(z, zeichen(b->Zeichen, i), ziel.neu == "*" ? zeichen(b->NeuZeichen, i) : ziel.neu,
                  ziel);
        }
        if (s != stern.end())
            zeile(z, "*", s->second.neu, s->second);
    }
    // Read back, the states are numbered as they first appear; where that is not the
    // machine's order, a comment at the top gives it (unless the names give the numbers).
    {
        std::vector<std::string> erscheinen = {"0"};
        std::set<std::string> gesehen = {"0"};
        for (std::size_t a = kopfEnde; a < text.size();) {
            const std::size_t e = text.find('\n', a);
            const auto w = Woerter(std::string_view(text).substr(a, e - a));
            for (std::size_t k : {std::size_t{0}, std::size_t{4}})
                if (k < w.size() && gesehen.insert(std::string(w[k])).second)
                    erscheinen.emplace_back(w[k]);
            a = e + 1;
        }
        std::vector<std::string> reihe;
        for (std::int32_t z : sicht.Zustaende)
            reihe.push_back(namen.at(z));
        for (const auto& [z, n] : haltNach)
            reihe.push_back(n);
        bool eigeneNummern = true;
        for (std::int32_t z : sicht.Zustaende)
            eigeneNummern = eigeneNummern &&
                            (z == sicht.Start ? z == 0 : namen.at(z) == "Z" + std::to_string(z));
        if (erscheinen != reihe && !eigeneNummern) {
            std::string kopf = "; Zustaende in Zellomat:";
            for (const std::string& n : reihe)
                kopf += " " + n;
            text.insert(kopfEnde, kopf + "\n");
        }
    }
    ergebnis.Text = text;
    if (!haltNach.empty())
        ergebnis.Ausgelassen.push_back(
            "das Halten mit S in einen Zustand mit Befehlen: die Maschine haelt dort in einem "
            "eigenen Zustand \"halt-...\"");
    std::vector<std::int32_t> nichtAlsAnnahme;
    for (std::int32_t z : sicht.Annehmend)
        if (sicht.MitBefehlen.count(z) || namen.count(z) == 0 ||
            Klein(namen.at(z)) != "halt-accept")
            nichtAlsAnnahme.push_back(z);
    if (!nichtAlsAnnahme.empty())
        ergebnis.Ausgelassen.push_back("welche Zustaende annehmen (das Textformat kennt nur "
                                       "\"halt-accept\")");
    if (linksBeschrieben)
        ergebnis.Ausgelassen.push_back(
            "das Band links vom Kopf (\"$INITIAL_TAPE\" beginnt am Kopf)");
    return ergebnis;
}
