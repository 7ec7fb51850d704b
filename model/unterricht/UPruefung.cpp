/*
 * Checks a table without running it and lists what it finds, grouped by kind: missing pairs,
 * unreachable entries, no reachable halt, overridden entries, states out of range. It first
 * determines which entry counts for each pair, then searches from the start state through those
 * entries; the later checks read these results. The search follows every counting instruction of a
 * state whatever the tape holds, so a state found reachable need not occur in a real run.
 */
#include "model/unterricht/UPruefung.h"

#include "model/eingabe/ULesung.h"
#include "model/maschine/UGrund.h"

#include <algorithm>
#include <bitset>
#include <deque>
#include <unordered_map>
#include <unordered_set>

namespace {

// Packs state and symbol into one unique key: state 2 with '1' (code 49) gives 2 * 256 + 49 = 561.
// The state is widened first so that the product cannot overflow, and the symbol is taken as
// unsigned because a negative char would run into the keys of the state below.
std::int64_t Paar(std::int32_t zustand, char zeichen) {
    return static_cast<std::int64_t>(zustand) * 256 + static_cast<unsigned char>(zeichen);
}

std::string Symbol(char c) {
    return std::string("'") + (c == ' ' ? '_' : c) + "'";
}

// Indexes count from 0, the lines shown to the user from 1.
std::string Zeile(std::int32_t index, const TBefehl& b) {
    std::string t = AlsText(&b);
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return "Zeile " + std::to_string(index + 1) + " (" + t + ")";
}

std::string Z(std::int32_t zustand) {
    return "Z" + std::to_string(zustand);
}

} // namespace

std::vector<TBefund> TafelPruefen(const TTafel& tafel, std::int32_t start,
                                  std::string_view bandSymbole) {
    const std::int32_t anzahl = tafel.Count();
    std::vector<const TBefehl*> b(static_cast<std::size_t>(anzahl));
    for (std::int32_t i = 0; i < anzahl; ++i)
        b[static_cast<std::size_t>(i)] = tafel.Befehl(i);

    // The entry that counts for each pair: the last one, as the table's lookups answer.
    std::unordered_map<std::int64_t, std::int32_t> letzter;
    letzter.reserve(static_cast<std::size_t>(anzahl) * 2);
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const TBefehl& e = *b[static_cast<std::size_t>(i)];
        letzter[Paar(e.Zustand, e.Zeichen)] = i;
    }
    // True for the entry that counts. at() cannot throw, since the loop above stored the pair of
    // every entry. If entries 0 and 3 share a pair, letzter holds 3, so gilt(0) is false and
    // gilt(3) true.
    const auto gilt = [&](std::int32_t i) {
        const TBefehl& e = *b[static_cast<std::size_t>(i)];
        return letzter.at(Paar(e.Zustand, e.Zeichen)) == i;
    };

    // The entries that count, by state, in table order.
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> vonZustand;
    for (std::int32_t i = 0; i < anzahl; ++i)
        if (gilt(i))
            vonZustand[b[static_cast<std::size_t>(i)]->Zustand].push_back(i);

    // States a run enters, with the first entry that leads there (-1 for the start). The next
    // state of an S instruction counts: the machine stands in it after the halt, and
    // "Ruecksetzen" then "Schritt" runs its instructions. States entered only that way and
    // without instructions of their own are end states: no pair of them is missing.
    std::unordered_map<std::int32_t, std::int32_t> erreicht;
    std::unordered_set<std::int32_t> ohneHalt; // entered by the start or a step that goes on
    std::deque<std::int32_t> offen;
    erreicht.emplace(start, -1);
    ohneHalt.insert(start);
    offen.push_back(start);
    bool haltErreichbar = false;
    // Breadth-first search. A state joins the queue only when emplace inserts it, that is once, so
    // the search ends even when the table has loops.
    while (!offen.empty()) {
        const std::int32_t z = offen.front();
        offen.pop_front();
        const auto it = vonZustand.find(z);
        if (it == vonZustand.end())
            continue;
        for (const std::int32_t i : it->second) {
            const TBefehl& e = *b[static_cast<std::size_t>(i)];
            if (e.Bewegung == 'S')
                haltErreichbar = true;
            else
                ohneHalt.insert(e.FolgeZustand);
            if (erreicht.emplace(e.FolgeZustand, i).second)
                offen.push_back(e.FolgeZustand);
        }
    }

    std::vector<TBefund> befunde;

    // Pairs a run can meet without an instruction.
    std::bitset<256> symbole;
    // The symbols that may stand on a tape: the blank, those the caller names, and those any entry
    // writes, even an entry that is unreachable or overridden. The set can thus be larger than
    // what a run meets.
    symbole.set(static_cast<unsigned char>(' '));
    for (const char c : bandSymbole)
        symbole.set(static_cast<unsigned char>(c));
    for (const TBefehl* e : b)
        symbole.set(static_cast<unsigned char>(e->NeuZeichen));
    std::vector<std::int32_t> zustaende;
    zustaende.reserve(erreicht.size());
    for (const auto& [z, _] : erreicht)
        zustaende.push_back(z);
    // The hash map has no defined order; sorting makes the findings come by ascending state and,
    // within it, by symbol code.
    std::sort(zustaende.begin(), zustaende.end());
    for (const std::int32_t z : zustaende) {
        const auto it = vonZustand.find(z);
        if (it == vonZustand.end() && ohneHalt.count(z) == 0)
            continue; // an end state
        // The finding points to the state's first counting entry or, if it has none, to the entry
        // that led there. For an empty table only the start state remains, and its index is -1.
        const std::int32_t index = it != vonZustand.end() ? it->second.front() : erreicht.at(z);
        // An int, because an unsigned char could never reach 256 and the loop would not end.
        for (int code = 0; code < 256; ++code) {
            if (!symbole.test(static_cast<std::size_t>(code)))
                continue;
            const char c = static_cast<char>(code);
            if (letzter.count(Paar(z, c)) != 0)
                continue;
            // Builds the end a run would have at this pair, so that GrundText supplies the reason
            // quoted in the message.
            TLaufende ende;
            ende.Art = TEnde::KeinBefehl;
            ende.Zustand = z;
            ende.Zeichen = c;
            befunde.push_back({TBefundArt::Fehlt, index, z, c,
                               "Kein Befehl fuer " + Z(z) + " und " + Symbol(c) +
                                   ": dort haelt ein Lauf an mit \"" + GrundText(ende) + "\""});
        }
    }

    // Overridden entries are included here, so one entry can be reported both as unreachable and
    // as a duplicate.
    for (std::int32_t i = 0; i < anzahl; ++i) {
        const TBefehl& e = *b[static_cast<std::size_t>(i)];
        if (erreicht.count(e.Zustand) == 0)
            befunde.push_back({TBefundArt::Unerreichbar, i, e.Zustand, e.Zeichen,
                               Zeile(i, e) + ": " + Z(e.Zustand) + " wird von " + Z(start) +
                                   " aus nie erreicht"});
    }

    if (!haltErreichbar)
        befunde.push_back({TBefundArt::KeinHalt, -1, start, ' ',
                           "Kein S-Befehl erreichbar: ein Lauf endet nur an einem fehlenden "
                           "Befehl, an einem Haltepunkt, mit Stopp oder an einer erkannten "
                           "Endlosschleife"});

    for (std::int32_t i = 0; i < anzahl; ++i) {
        if (gilt(i))
            continue;
        const TBefehl& e = *b[static_cast<std::size_t>(i)];
        const std::int32_t spaeter = letzter.at(Paar(e.Zustand, e.Zeichen));
        befunde.push_back({TBefundArt::Doppelt, i, e.Zustand, e.Zeichen,
                           Zeile(i, e) + ": gleicher Zustand und gleiches Zeichen wie Zeile " +
                               std::to_string(spaeter + 1) + ", die gilt"});
    }

    for (std::int32_t i = 0; i < anzahl; ++i) {
        const TBefehl& e = *b[static_cast<std::size_t>(i)];
        for (const std::int32_t z : {e.Zustand, e.FolgeZustand})
            if (!HatSchluessel(z)) {
                befunde.push_back({TBefundArt::Bereich, i, e.Zustand, e.Zeichen,
                                   Zeile(i, e) + ": " + Z(z) + " liegt ausserhalb von " +
                                       std::to_string(kZustandMin) + " bis " +
                                       std::to_string(kZustandMax)});
                // One finding per entry is enough, even when both of its states are out of range;
                // the text then names the entry's own state, which is tested first.
                break;
            }
    }
    return befunde;
}
