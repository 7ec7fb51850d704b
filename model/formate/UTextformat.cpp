/*
 * Turns text with one rule per line into a machine and a machine back into such text. Reading
 * takes two passes: the first collects the lines and the states and symbols they name, the second
 * writes out "*" over both, because a wildcard also covers names that first appear further down.
 * Where several lines fit, the more specific one wins. Writing settles the state names before it
 * emits the instructions and notes in Ausgelassen what the text cannot carry; a symbol or move
 * without a spelling ends it with EFormat.
 */
#include "model/formate/UTextformat.h"

#include "model/formate/UAufbau.h"

#include <algorithm>
#include <array>
#include <optional>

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

// With position 0 rfind tests only the beginning: "halt2" halts, "xhalt" and "Halt" do not.
bool Haltend(const std::string& name) {
    return name.rfind("halt", 0) == 0;
}

} // namespace

TGeleseneMaschine TextformatLesen(std::string_view inhalt) {
    const TKodierung kodierung = KodierungVon(inhalt);
    TAufbau aufbau(TFormat::Text, kodierung);
    aufbau.Zustand("0");
    auto symbol = [&](std::string_view text, const std::string& ort) -> char {
        return text == "_" ? ' ' : aufbau.Symbol(text, ort);
    };

    std::vector<TZeile> zeilen;
    // The blank is in from the start, so "*" covers empty cells even if no line mentions "_".
    std::set<char> alphabet = {' '};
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
        // The comment goes first, then the blanks, then the "!": in "0 _ 1 r 1 ! ; x" the mark is
        // the last character only after both cuts.
        if (const auto k = zeile.find(';'); k != std::string_view::npos)
            zeile = zeile.substr(0, k);
        while (!zeile.empty() && Leer(zeile.back()))
            zeile.remove_suffix(1);
        if (zeile.empty())
            continue;
        TZeile z;
        z.ort = ort;
        // The mark need not stand apart: "0 1 1 r b!" gives the state "b" and a breakpoint.
        if (zeile.back() == '!') {
            z.haltepunkt = true;
            zeile.remove_suffix(1);
        }
        const auto w = Woerter(zeile);
        if (w.size() != 5)
            throw EFormat(ort +
                          ": eine Zeile hat fuenf Teile, \"Zustand Zeichen neuesZeichen "
                          "Richtung Folgezustand\", hier sind es " +
                          std::to_string(w.size()));
        if (w[0] != "*")
            z.zustand = aufbau.Zustand(AlsUtf8(w[0], kodierung));
        // Stores the symbol in the line and in the alphabet at once. Written symbols join it below
        // as well, since a "*" line may meet them on the tape later.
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
        // A state named only as a target is entered too, so it counts for lines with "*" as the
        // state.
        if (w[4] != "*")
            z.folge = aufbau.Zustand(AlsUtf8(w[4], kodierung));
        zeilen.push_back(z);
    }

    const std::int32_t anzahl = aufbau.AnzahlZustaende();
    std::vector<bool> haelt(static_cast<std::size_t>(anzahl));
    for (std::int32_t z = 0; z < anzahl; ++z) {
        const std::string& name = aufbau.Name(z);
        haelt[static_cast<std::size_t>(z)] = Haltend(name);
        if (name == "halt-accept")
            aufbau.Import().Annehmend.push_back(z);
        else if (name == "halt-reject")
            aufbau.Import().Ablehnend.push_back(z);
    }
    // For each state and symbol the line that applies: a line naming both before one with
    // "*" as the symbol, before one with "*" as the state, before one with both "*".
    std::vector<std::array<int, 4 * 256>> wahl(static_cast<std::size_t>(anzahl));
    // A row has four blocks of 256 places, one block per rank, holding an index into zeilen or -1
    // for none. Rank 2 with 'a' (97) is place 2 * 256 + 97 = 609.
    for (auto& w : wahl)
        w.fill(-1);
    bool sternBenutzt = false;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const TZeile& z = zeilen[i];
        // A line for a halting state is dropped with a message, not refused; its symbols are in
        // the alphabet all the same.
        if (z.zustand && haelt[static_cast<std::size_t>(*z.zustand)]) {
            aufbau.Import().Meldungen.push_back(z.ort + " wird nie ausgefuehrt: im Zustand \"" +
                                                aufbau.Name(*z.zustand) + "\" haelt die Maschine");
            continue;
        }
        sternBenutzt = sternBenutzt || !z.zustand || !z.zeichen;
        // 0: both named, 1: "*" as the symbol, 2: "*" as the state, 3: both "*". The smaller rank
        // wins below.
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
                // Only lines of equal rank clash: "0 1 ..." beside "0 * ..." is fine, but two
                // lines for "0 1" are refused even if they say the same.
                if (platz >= 0)
                    throw EFormat(z.ort + ": fuer den Zustand \"" + aufbau.Name(s) + "\" und " +
                                  ZeichenFuerMeldung(c) + " gilt schon " +
                                  zeilen[static_cast<std::size_t>(platz)].ort +
                                  "; hier laeuft eine Maschine nur deterministisch");
                platz = static_cast<int>(i);
            }
        }
    }
    for (std::int32_t s = 0; s < anzahl; ++s) {
        for (char c : alphabet) {
            // The first rank with a line decides, and the break leaves at most one instruction per
            // state and symbol.
            for (int rang = 0; rang < 4; ++rang) {
                const int i =
                    wahl[static_cast<std::size_t>(s)]
                        [static_cast<std::size_t>(rang * 256 + static_cast<unsigned char>(c))];
                if (i < 0)
                    continue;
                const TZeile& z = zeilen[static_cast<std::size_t>(i)];
                // Here "*" in write and next gets its value: with the states 0 and 1 and the
                // symbols blank and 1, "* * * r *" becomes four instructions that keep symbol and
                // state.
                aufbau.Befehl(s, c, z.neu.value_or(c), z.bewegung, z.folge.value_or(s),
                              z.haltepunkt, z.ort);
                break;
            }
        }
    }
    if (sternBenutzt) {
        std::string liste;
        for (char c : alphabet)
            liste += (liste.empty() ? "" : " ") + (c == ' ' ? std::string("_") : ZeichenUtf8(c));
        aufbau.Import().Meldungen.push_back(
            "\"*\" ist fuer die Zeichen der Datei ausgeschrieben: " + liste +
            "; ein anderes Zeichen auf dem Band findet keinen Befehl");
    }
    return aufbau.Fertig();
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
    // A "!" at the end of a name would be read back as a breakpoint.
    if (n.empty() || n == "*" || n.back() == '!')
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
        // Another state called "0" has to give way, or its lines would be read as those of the
        // start state.
        if (z == sicht.Start)
            n = "0";
        else if (n == "0" || !NameSchreibbar(n) || (Haltend(n) && sicht.MitBefehlen.count(z)))
            n = "Z" + std::to_string(z);
        namen[z] = n;
    }
    // Runs after the loop, since a replacement such as "Z3" may equal another state's own name.
    NamenEindeutig(namen, sicht.Zustaende);
    // An S instruction halts in its own halting state.
    std::map<std::int32_t, std::string> haltNach;
    std::vector<std::int32_t> nichtAlsAnnahme;
    std::string text = "; Zustand Zeichen neuesZeichen Richtung Folgezustand\n";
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
        if (b->Bewegung == 'S') {
            // The text has no halting move, so the target is replaced by a name that begins with
            // "halt": "3" becomes "halt-3". emplace keeps an existing entry, so further S
            // instructions to that target reuse it.
            auto [it, neu] = haltNach.emplace(b->FolgeZustand, "halt-" + folge);
            folge = it->second;
        }
        text += namen.at(b->Zustand) + " " + zeichen(b->Zeichen, i) + " " +
                zeichen(b->NeuZeichen, i) + " " + richtung + " " + folge +
                (b->Haltepunkt ? " !" : "") + "\n";
    }
    ergebnis.Text = text;
    if (!haltNach.empty())
        ergebnis.Ausgelassen.push_back(
            "das Halten mit S: die Maschine haelt dort in einem eigenen Zustand \"halt-...\"");
    // Acceptance survives only in a state without instructions whose final name is "halt-accept";
    // other accepting states are reported as lost.
    for (std::int32_t z : sicht.Annehmend)
        if (sicht.MitBefehlen.count(z) || namen.count(z) == 0 || namen.at(z) != "halt-accept")
            nichtAlsAnnahme.push_back(z);
    if (!nichtAlsAnnahme.empty())
        ergebnis.Ausgelassen.push_back("welche Zustaende annehmen (das Textformat kennt nur "
                                       "\"halt-accept\")");
    if (sicht.BandBeschrieben())
        ergebnis.Ausgelassen.push_back("das Band (das Textformat haelt nur die Tafel)");
    return ergebnis;
}
