/*
 * Reads and writes the one-line Busy Beaver notation, in which rows joined by "_" hold one triple
 * (symbol written, direction, next state) per symbol read. The reader first checks the shape of
 * the rows and then feeds each triple to TAufbau, with "---" becoming a step into a state called
 * Halt. The writer works on a TSicht in passes: it checks the instructions and finds the column
 * count, gives letters to rows, then to halting states, and then prints. The letter passes must
 * keep this order, since each takes only letters the earlier ones left free. Whatever the notation
 * cannot hold is either refused with EFormat or listed in Ausgelassen.
 */
#include "model/formate/UBiber.h"

#include "model/formate/UAufbau.h"

#include <algorithm>

namespace {

// The result is a view into s, and empty when s holds nothing but whitespace.
std::string_view OhneRand(std::string_view s) {
    const auto anfang = s.find_first_not_of(" \t\r\n");
    if (anfang == std::string_view::npos)
        return {};
    const auto ende = s.find_last_not_of(" \t\r\n");
    return s.substr(anfang, ende - anfang + 1);
}

bool Buchstabe(char c) {
    return c >= 'A' && c <= 'Z';
}
bool Ziffer(char c) {
    return c >= '0' && c <= '9';
}

// The halting state of "---" (no letter, so that it is no row's and no "1RZ"'s state).
constexpr const char* kHaltName = "Halt";

// i counts from 0, the message from 1.
std::string Stelle(std::size_t i) {
    return "Zeichen " + std::to_string(i + 1);
}

} // namespace

// Tests the triples only, as a cheap way to recognise the format. Row lengths, digits beyond the
// column count and a trailing "_" are left to BiberLesen, which refuses them with a precise
// message: "1RB_" passes here but has an empty second row there.
bool SiehtAusWieBiber(std::string_view inhalt) {
    const std::string_view t = OhneRand(inhalt);
    if (t.size() < 3)
        return false;
    std::size_t i = 0;
    while (i < t.size()) {
        const std::string_view tripel = t.substr(i, 3);
        if (tripel.size() < 3)
            return false;
        const bool halt = tripel == "---";
        if (!halt &&
            !(Ziffer(tripel[0]) && (tripel[1] == 'L' || tripel[1] == 'R') && Buchstabe(tripel[2])))
            return false;
        // A separator is accepted only after a complete triple, so "1R_B" fails at its first
        // group.
        i += 3;
        if (i < t.size() && t[i] == '_')
            ++i;
    }
    return true;
}

TGeleseneMaschine BiberLesen(std::string_view inhalt) {
    // The text's place in the content, for the positions in messages.
    const auto anfang = inhalt.find_first_not_of(" \t\r\n");
    const std::string_view t = OhneRand(inhalt);
    const std::size_t versatz = anfang == std::string_view::npos ? 0 : anfang;
    if (t.empty())
        throw EFormat("Der Busy-Beaver-Text ist leer");
    // The rows are separated by "_"; a space or a line break inside the text ends no row.
    if (const auto luecke = t.find_first_of(" \t\r\n"); luecke != std::string_view::npos) {
        const char c = t[luecke];
        throw EFormat(Stelle(versatz + luecke) + ": " +
                      (c == '\n' || c == '\r' ? std::string("ein Zeilenumbruch")
                                              : std::string("ein Leerzeichen")) +
                      " steht mitten im Busy-Beaver-Text; seine Zeilen trennt \"_\"");
    }
    // The rows and their starts.
    std::vector<std::pair<std::size_t, std::string_view>> zeilen;
    std::size_t start = 0;
    // The loop runs one past the end so that the last row, which no "_" follows, is stored as
    // well. Two separators in a row yield an empty row, which the length check below refuses.
    for (std::size_t i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == '_') {
            zeilen.emplace_back(start, t.substr(start, i - start));
            start = i + 1;
        }
    }
    if (zeilen.size() > 26)
        throw EFormat("Der Busy-Beaver-Text hat " + std::to_string(zeilen.size()) +
                      " Zeilen; es gibt nur die Zustaende A bis Z");
    // There is at least one row, since t is not empty. The loop below also rules out a width of 0,
    // so at least one column remains.
    const std::size_t breite = zeilen[0].second.size();
    for (const auto& [pos, zeile] : zeilen) {
        if (zeile.empty() || zeile.size() % 3 != 0)
            throw EFormat(Stelle(versatz + pos) + ": eine Zeile des Busy-Beaver-Texts besteht "
                                                  "aus Dreiergruppen (Ziffer, L oder R, Zustand)");
        if (zeile.size() != breite)
            throw EFormat(Stelle(versatz + pos) +
                          ": die Zeilen des Busy-Beaver-Texts sind verschieden lang");
    }
    const std::size_t anzahlZeichen = breite / 3;
    if (anzahlZeichen > 10)
        throw EFormat("Der Busy-Beaver-Text hat mehr als 10 Zeichen (0 bis 9)");
    // Column 0 is the blank of this program's tape; columns 1 to 9 are the digits themselves. The
    // same mapping serves the symbol read and the symbol written.
    auto zeichen = [](std::size_t ziffer) {
        return ziffer == 0 ? ' ' : static_cast<char>('0' + ziffer);
    };

    TAufbau aufbau(TFormat::Biber);
    // "---" counts as a step, as bbchallenge counts it: the machine writes 1, moves right and
    // halts in a state of its own (as "1RZ" does).
    std::int32_t halt = -1;
    std::size_t undefiniert = 0;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
        // The row's state: its number comes from where its letter first appeared.
        const std::int32_t von = aufbau.Zustand(std::string(1, static_cast<char>('A' + z)));
        const auto& [pos, zeile] = zeilen[z];
        for (std::size_t k = 0; k < anzahlZeichen; ++k) {
            // Points into the original content, leading whitespace included, so the place in a
            // message matches what the user sees.
            const std::size_t p = versatz + pos + 3 * k;
            const std::string_view tripel = zeile.substr(3 * k, 3);
            if (tripel == "---") {
                if (halt < 0)
                    halt = aufbau.Zustand(kHaltName);
                ++undefiniert;
                aufbau.Befehl(von, zeichen(k), '1', 'R', halt, false, Stelle(p));
                continue;
            }
            if (!Ziffer(tripel[0]))
                throw EFormat(Stelle(p) + ": \"" + std::string(tripel) +
                              "\" beginnt nicht mit der Ziffer, die geschrieben wird");
            // The column count fixes the alphabet: with two columns "2RB" is refused, because no
            // row could say what to do on reading a 2.
            if (static_cast<std::size_t>(tripel[0] - '0') >= anzahlZeichen)
                throw EFormat(Stelle(p) + ": die Ziffer " + std::string(1, tripel[0]) +
                              " gibt es bei " + std::to_string(anzahlZeichen) + " Zeichen (0 bis " +
                              std::to_string(anzahlZeichen - 1) + ") nicht");
            if (tripel[1] != 'L' && tripel[1] != 'R')
                throw EFormat(Stelle(p + 1) + ": die Richtung ist L oder R, nicht \"" +
                              std::string(1, tripel[1]) + "\"");
            if (!Buchstabe(tripel[2]))
                throw EFormat(Stelle(p + 2) +
                              ": der Folgezustand ist ein Buchstabe A bis Z, "
                              "nicht \"" +
                              std::string(1, tripel[2]) + "\"");
            // The letter may lie past the last row, as in "1RZ". Such a state gets no
            // instructions, and the machine halts on entering it.
            const std::int32_t nach = aufbau.Zustand(std::string(1, tripel[2]));
            aufbau.Befehl(von, zeichen(k), zeichen(static_cast<std::size_t>(tripel[0] - '0')),
                          tripel[1], nach, false, Stelle(p));
        }
    }
    for (std::int32_t z = static_cast<std::int32_t>(zeilen.size()); z < aufbau.AnzahlZustaende();
         ++z)
        if (z != halt)
            aufbau.Import().Meldungen.push_back("Zustand " + aufbau.Name(z) + " (Z" +
                                                std::to_string(z) + ") haelt");
    // Tells the user about the convention, because the "1" written and the extra step are not
    // spelled out in the text.
    if (halt >= 0)
        aufbau.Import().Meldungen.push_back(
            std::string(undefiniert == 1 ? "Der undefinierte Uebergang \"---\" zaehlt"
                                         : "Die undefinierten Uebergaenge \"---\" zaehlen") +
            " wie bei bbchallenge als Halteschritt: die Maschine schreibt 1, geht nach rechts "
            "und haelt im Zustand " +
            std::string(kHaltName) + " (Z" + std::to_string(halt) + ")");
    // The state A is not called "Z<n>", so Fertig keeps the builder's numbers and the number of
    // the halting state in the message above stays right.
    return aufbau.Fertig();
}

TExport BiberSchreiben(const TMaschine& maschine, const TImport* import) {
    const TSicht sicht(maschine, import);
    TExport ergebnis;
    // Symbols: the blank is 0, the digits 1 to 9 are themselves.
    // The halting state of "---" is written as "---" again (by the same convention).
    auto undefiniert = [&](const TBefehl* b) {
        // All four conditions must hold, matching exactly what BiberLesen makes of "---"; a step
        // into Halt that writes something else or moves left needs a real triple.
        return !sicht.MitBefehlen.count(b->FolgeZustand) &&
               sicht.Namen.at(b->FolgeZustand) == kHaltName && b->NeuZeichen == '1' &&
               b->Bewegung == 'R';
    };
    // As many columns as symbols are read or written ("---" writes none).
    std::size_t anzahlZeichen = 1;
    // An S or N into a state without instructions becomes a move to the right: the machine
    // halts there one cell further right, after the same steps.
    bool haltNachRechts = false;
    std::map<std::int32_t, char> haltKopie; // state -> the letter of its halting copy
    // Gives the column of a symbol and refuses those the notation lacks. The character '0' is
    // refused as well: column 0 already stands for the blank, and the two would become one symbol.
    auto ziffer = [&](char c, std::size_t index) -> std::size_t {
        if (c == ' ')
            return 0;
        if (c >= '1' && c <= '9')
            return static_cast<std::size_t>(c - '0');
        throw EFormat(sicht.Ort(index) +
                      ": der Busy-Beaver-Text kennt nur das Leerzeichen "
                      "(0) und die Ziffern 1 bis 9, nicht " +
                      ZeichenFuerMeldung(c));
    };
    for (std::size_t i = 0; i < sicht.Befehle.size(); ++i) {
        const TBefehl* b = sicht.Befehle[i];
        // The highest digit plus one is the number of columns: an instruction that reads a blank
        // and writes '3' needs columns 0 to 3, so neu is 4.
        const std::size_t neu = ziffer(b->NeuZeichen, i) + 1;
        // The '1' of a "---" step is not counted, so a table of one column does not grow to two
        // when it is read and written back.
        anzahlZeichen = std::max(
            {anzahlZeichen, ziffer(b->Zeichen, i) + 1, undefiniert(b) ? std::size_t{1} : neu});
        // Comes before the direction check, which would refuse S and N. No copy is needed here,
        // since the target halts anyway.
        if ((b->Bewegung == 'S' || b->Bewegung == 'N') &&
            !sicht.MitBefehlen.count(b->FolgeZustand)) {
            haltNachRechts = true;
            continue;
        }
        // An S into a state with instructions moves right into a halting state of its own.
        if (b->Bewegung == 'S') {
            // The 0 means that no letter is chosen yet, which has to wait until rows and halting
            // states have theirs. Several S instructions into the same state share one copy.
            haltKopie.emplace(b->FolgeZustand, 0);
            continue;
        }
        // An N into a state with instructions ends up here too: the run would go on from the same
        // cell, and a move to L or R would change it.
        if (b->Bewegung != 'L' && b->Bewegung != 'R')
            throw EFormat(sicht.Ort(i) +
                          ": der Busy-Beaver-Text kennt nur die Richtungen L "
                          "und R, nicht " +
                          std::string(1, b->Bewegung));
    }
    // The rows: the start state, then the other states with instructions. When the import's
    // names of these are exactly the letters A, B, ... in some order, with the start state
    // A, they keep their letters.
    std::vector<std::int32_t> zeilen;
    // The start state gets a row even without instructions, so an empty table still gives a valid
    // text, "---".
    for (std::int32_t z : sicht.Zustaende)
        if (z == sicht.Start || sicht.MitBefehlen.count(z))
            zeilen.push_back(z);
    if (zeilen.size() > 26)
        throw EFormat("Der Busy-Beaver-Text kennt nur 26 Zustaende (A bis Z), die Maschine hat " +
                      std::to_string(zeilen.size()));
    std::map<std::int32_t, char> buchstabe;
    std::set<char> belegt;
    bool eigene = sicht.Namen.at(sicht.Start) == "A";
    for (std::int32_t z : zeilen) {
        const std::string& n = sicht.Namen.at(z);
        // Distinct single letters below 'A' + the number of rows can only be a rearrangement of
        // the row letters. With three rows A, C, B qualifies, while A, B, D does not and the rows
        // are lettered anew in order.
        eigene = eigene && n.size() == 1 && n[0] >= 'A' &&
                 n[0] < static_cast<char>('A' + zeilen.size()) && belegt.insert(n[0]).second;
    }
    // The test above filled belegt, perhaps only in part, so it starts again from the letters
    // really given.
    belegt.clear();
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const char c = eigene ? sicht.Namen.at(zeilen[i])[0] : static_cast<char>('A' + i);
        buchstabe[zeilen[i]] = c;
        belegt.insert(c);
    }
    // The inverse of buchstabe: the row at index 0 is state A's, whatever its number. The letters
    // cover A onwards without gaps, so every entry is filled.
    std::vector<std::int32_t> reihe(zeilen.size());
    for (std::int32_t z : zeilen)
        reihe[static_cast<std::size_t>(buchstabe[z] - 'A')] = z;
    // Halting states (no instructions) get a letter past the rows: their own when they have
    // one, else the next free one from Z backwards.
    for (std::int32_t z : sicht.Zustaende) {
        if (buchstabe.count(z))
            continue;
        const std::string& n = sicht.Namen.at(z);
        // A Halt state reached only by "---" steps gets no letter. Its absence from buchstabe is
        // what later tells the output loop to print "---", and it leaves a letter free for others.
        if (n == kHaltName &&
            std::all_of(sicht.Befehle.begin(), sicht.Befehle.end(),
                        [&](const TBefehl* b) { return b->FolgeZustand != z || undefiniert(b); }))
            continue;
        char c = 0;
        // An own letter counts only past the rows: with three rows a halting state called B would
        // otherwise be read back as row B.
        if (n.size() == 1 && Buchstabe(n[0]) && n[0] >= static_cast<char>('A' + zeilen.size()) &&
            !belegt.count(n[0]))
            c = n[0];
        // With 26 rows the lower bound lies above 'Z', so the loop does not run and the error
        // below follows.
        for (char k = 'Z'; c == 0 && k >= static_cast<char>('A' + zeilen.size()); --k)
            if (!belegt.count(k))
                c = k;
        if (c == 0)
            throw EFormat("Der Busy-Beaver-Text hat keinen Buchstaben mehr fuer den Haltezustand " +
                          n);
        buchstabe[z] = c;
        belegt.insert(c);
    }
    // The copies come last so that they take no letter a halting state is named by. c refers into
    // the map, so the choice is stored there.
    for (auto& [z, c] : haltKopie) {
        for (char k = 'Z'; c == 0 && k >= static_cast<char>('A' + zeilen.size()); --k)
            if (!belegt.count(k))
                c = k;
        if (c == 0)
            throw EFormat("Der Busy-Beaver-Text hat keinen Buchstaben mehr fuer den Haltezustand " +
                          sicht.Namen.at(z) + " (Halt)");
        belegt.insert(c);
    }
    bool fehlend = false;
    for (std::size_t r = 0; r < reihe.size(); ++r) {
        if (r > 0)
            ergebnis.Text += '_';
        for (std::size_t k = 0; k < anzahlZeichen; ++k) {
            const char gelesen = k == 0 ? ' ' : static_cast<char>('0' + k);
            // At most one instruction fits, because TSicht has already dropped the overridden
            // entries for the same state and symbol.
            const auto it =
                std::find_if(sicht.Befehle.begin(), sicht.Befehle.end(), [&](const TBefehl* b) {
                    return b->Zustand == reihe[r] && b->Zeichen == gelesen;
                });
            // Unlike the Halt case below, the machine here stops without a step, while a reader of
            // "---" adds one. That difference is why fehlend leads to a note.
            if (it == sicht.Befehle.end()) {
                ergebnis.Text += "---";
                fehlend = true;
                continue;
            }
            const TBefehl* b = *it;
            if (!buchstabe.count(b->FolgeZustand)) { // the halting state of "---"
                ergebnis.Text += "---";
                continue;
            }
            // An instruction of state A that reads a blank, writes '1', moves R and goes on to B
            // becomes "1RB", the first triple of the text.
            ergebnis.Text += b->NeuZeichen == ' ' ? '0' : b->NeuZeichen;
            // S and N both become R here; the first loop let them through only where the run ends
            // with that step.
            ergebnis.Text += b->Bewegung == 'L' ? 'L' : 'R';
            // A copy exists only for targets with instructions, so an S into a halting state falls
            // through to that state's own letter.
            ergebnis.Text += b->Bewegung == 'S' && haltKopie.count(b->FolgeZustand)
                                 ? haltKopie.at(b->FolgeZustand)
                                 : buchstabe.at(b->FolgeZustand);
        }
    }
    ergebnis.Text += '\n';
    // From here on the losses are collected for the user; none of them stops the export.
    if (const std::string h = sicht.Haltepunkte(); !h.empty())
        ergebnis.Ausgelassen.push_back(h);
    if (fehlend)
        ergebnis.Ausgelassen.push_back(
            "das Halten ohne Befehl: \"---\" gilt als Halteschritt (die Maschine schreibt dort "
            "1, geht nach rechts und haelt)");
    if (haltNachRechts)
        ergebnis.Ausgelassen.push_back(
            "das Stehenbleiben (S, N) in einen Zustand ohne Befehle: dort geht der Kopf eine "
            "Zelle nach rechts, die Maschine haelt nach denselben Schritten eine Zelle weiter "
            "rechts");
    if (!haltKopie.empty())
        ergebnis.Ausgelassen.push_back(
            "das Halten mit S in einen Zustand mit Befehlen: dort geht der Kopf eine Zelle nach "
            "rechts in einen eigenen Haltezustand");
    // The notation has no place for a tape, so a written one is reported as left out instead of
    // being refused.
    if (sicht.BandBeschrieben())
        ergebnis.Ausgelassen.push_back("das Band (der Busy-Beaver-Text beginnt auf leerem Band)");
    return ergebnis;
}
