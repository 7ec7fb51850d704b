/*
 * Edits made in the state diagram become changes of the session's table and state, while the
 * drawing keeps places and states that have no instruction yet. Checks that can refuse an edit run
 * before the session is touched, so a refusal leaves machine, history and modified mark alone.
 * What passes goes through the session's Aendern or BefehlEntfernen. Where the drawing must
 * follow, it is updated last, so that a change that throws leaves it as it was.
 */
#include "model/sitzung/UZeichnen.h"

#include "model/eingabe/ULesung.h"

#include <memory>
#include <vector>

namespace {

// The instruction that counts for the pair, or nullptr (a table with an entry without a key
// has none that can be found).
const TBefehl* Gueltig(const TTafel& tafel, std::int32_t zustand, char zeichen) {
    try {
        return tafel.Suchen(zustand, zeichen);
    } catch (const EIntOverflow&) {
        return nullptr;
    }
}

// Rebuilds the table from copies of its entries, changed by `aendern`; an entry for which it
// returns false goes. Entries keep their order; a key that repeats keeps its last entry.
template <typename F> void Umbauen(TTafel& tafel, F aendern) {
    // The callback works on copies, and the live table is exchanged only at the end: if an
    // insertion throws, the old table is still whole.
    std::vector<TBefehl> alle;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        TBefehl b = *tafel.Befehl(i);
        if (aendern(b))
            alle.push_back(b);
    }
    TTafel neu;
    for (const TBefehl& b : alle)
        neu.Einfuegen(std::make_unique<TBefehl>(b));
    tafel.Tauschen(neu);
}

} // namespace

std::int32_t ZustandZeichnen(const TSitzung& sitzung, TZeichnung& zeichnung, TOrt ort) {
    const TMaschine& m = sitzung.Maschine();
    const std::int32_t z = zeichnung.FreierZustand(*m.Tafel, m.Zustand);
    zeichnung.Hinzufuegen(z, ort);
    return z;
}

TUebernahme PfeilZeichnen(TSitzung& sitzung, std::int32_t von, std::int32_t nach,
                          std::string_view beschriftung,
                          const std::optional<std::pair<std::int32_t, char>>& ersetzt) {
    const TMaschine& m = sitzung.Maschine();
    TUebernahme u = BeschriftungLesen(beschriftung, von, nach, m.Band->Bewegungen());
    if (!u.Angenommen)
        return u;
    const TBefehl& neu = u.Befehl;
    // True when the edited instruction keeps its key. Editing (1, 'a') into another instruction
    // for (1, 'a') finds itself in the table, which is no conflict; editing it into (1, 'b') is
    // refused if that key is taken.
    const bool selbst = ersetzt && ersetzt->first == neu.Zustand && ersetzt->second == neu.Zeichen;
    if (const TBefehl* da = Gueltig(*m.Tafel, neu.Zustand, neu.Zeichen); da != nullptr && !selbst) {
        u.Angenommen = false;
        u.Grund =
            KnotenName(neu.Zustand) + " hat schon einen Befehl fuer dieses Zeichen: " + AlsText(da);
        // AlsText can end in blanks, which would show at the end of the message.
        while (!u.Grund.empty() && u.Grund.back() == ' ')
            u.Grund.pop_back();
        u.Stelle = 0;
        return u;
    }
    sitzung.Aendern({}, [&](TMaschine& maschine) {
        // With the key unchanged, Einfuegen replaces the entry by itself; only a changed key would
        // leave the former instruction behind beside the new one.
        if (ersetzt && !selbst) {
            const std::int32_t alt = maschine.Tafel->IndexVon(ersetzt->first, ersetzt->second);
            maschine.Tafel->Entfernen(alt);
        }
        maschine.Tafel->Einfuegen(std::make_unique<TBefehl>(neu));
    });
    return u;
}

std::string ZustandUmnummerieren(TSitzung& sitzung, TZeichnung& zeichnung, std::int32_t alt,
                                 std::int32_t neu) {
    // Reported as done without calling Aendern, so the step history survives.
    if (alt == neu)
        return {};
    const TMaschine& m = sitzung.Maschine();
    if (!HatSchluessel(neu))
        return "Zustaende gehen nur von Z" + std::to_string(kZustandMin) + " bis Z" +
               std::to_string(kZustandMax);
    // Umbauen relies on this. If Z1 and Z2 both had an instruction for 'a', renumbering 1 to 2
    // would give two entries the key (2, 'a'), and only the later one would remain.
    if (zeichnung.Benutzt(*m.Tafel, neu))
        return KnotenName(neu) + " gibt es schon";
    // A state known only to the drawing needs no change of the machine: the history and the mark
    // stay.
    if (InTafel(*m.Tafel, alt) || m.Zustand == alt)
        sitzung.Aendern({}, [&](TMaschine& maschine) {
            Umbauen(*maschine.Tafel, [&](TBefehl& b) {
                // Both fields are tested independently, since a loop from the state to itself has
                // to change at both ends.
                if (b.Zustand == alt)
                    b.Zustand = neu;
                if (b.FolgeZustand == alt)
                    b.FolgeZustand = neu;
                return true;
            });
            if (maschine.Zustand == alt)
                maschine.Zustand = neu;
        });
    zeichnung.Umnummerieren(alt, neu);
    return {};
}

std::int32_t BefehleMitZustand(const TTafel& tafel, std::int32_t zustand) {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        // An instruction that leads from the state back to itself counts once.
        if (b->Zustand == zustand || b->FolgeZustand == zustand)
            ++n;
    }
    return n;
}

void ZustandLoeschen(TSitzung& sitzung, TZeichnung& zeichnung, std::int32_t zustand) {
    if (BefehleMitZustand(*sitzung.Maschine().Tafel, zustand) > 0)
        sitzung.Aendern({}, [&](TMaschine& maschine) {
            Umbauen(*maschine.Tafel, [&](const TBefehl& b) {
                return b.Zustand != zustand && b.FolgeZustand != zustand;
            });
        });
    zeichnung.Entfernen(zustand);
}

bool BefehlLoeschen(TSitzung& sitzung, std::int32_t zustand, char zeichen) {
    const TTafel& tafel = *sitzung.Maschine().Tafel;
    // Gueltig turns the overflow of an entry without a key into "none", so IndexVon is asked only
    // for a key whose lookup has just succeeded.
    if (Gueltig(tafel, zustand, zeichen) == nullptr)
        return false;
    return sitzung.BefehlEntfernen(tafel.IndexVon(zustand, zeichen));
}

bool HaltepunktUmschalten(TSitzung& sitzung, std::int32_t zustand, char zeichen) {
    const TBefehl* b = Gueltig(*sitzung.Maschine().Tafel, zustand, zeichen);
    if (b == nullptr)
        return false;
    // The copy is taken before Aendern because inserting under the same key replaces the entry
    // that b points to.
    TBefehl neu = *b;
    neu.Haltepunkt = !neu.Haltepunkt;
    sitzung.Aendern({}, [&](TMaschine& maschine) {
        maschine.Tafel->Einfuegen(std::make_unique<TBefehl>(neu));
    });
    return true;
}

void HierStarten(TSitzung& sitzung, std::int32_t zustand) {
    // Choosing the state the machine is already in does nothing; otherwise Aendern would discard
    // the history and set the mark.
    if (sitzung.Maschine().Zustand != zustand)
        sitzung.Aendern({}, [&](TMaschine& m) { m.Zustand = zustand; });
}
