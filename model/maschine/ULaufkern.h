#pragma once
// The step loop shared by Lauf without a handler, the full-speed run and the history's
// replay, and the compact copy of the table it looks instructions up in.

#include "model/maschine/UMaschine.h"

#include <climits>
#include <cstdint>
#include <vector>

/// One instruction of the compact table, with the fields of TBefehl that a step reads.
struct TKurzBefehl {
    std::int32_t FolgeZustand = 0;
    char NeuZeichen = 0;
    char Bewegung = 0;
    bool Haltepunkt = false;
    bool Da = false; // an entry of the table
};

/// A copy of the table as a dense array indexed by state and symbol. It answers exactly as
/// TTafel::Suchen does for every state that lies within the table's states, and nullptr
/// outside them (where Suchen answers nullptr or throws: ask the table itself there). Valid
/// while the table does not change.
class TKurztafel {
public:
    /// Copies the table; false (and no copy) when the table cannot be copied this way: an
    /// entry without a key, or states spread too far apart.
    bool Aufbauen(const TTafel& tafel);
    const TKurzBefehl* Suchen(std::int32_t zustand, char zeichen) const {
        const auto d = static_cast<std::uint32_t>(zustand) - static_cast<std::uint32_t>(min_);
        if (d >= spanne_)
            return nullptr;
        const TKurzBefehl& b = eintraege_[d * 256u + static_cast<unsigned char>(zeichen)];
        return b.Da ? &b : nullptr;
    }

private:
    std::int32_t min_ = 0;
    std::uint32_t spanne_ = 0;
    std::vector<TKurzBefehl> eintraege_;
};

/// The table itself, with the interface of TKurztafel (for tables it cannot copy).
struct TVolltafel {
    const TTafel& tafel;
    const TBefehl* Suchen(std::int32_t zustand, char zeichen) const {
        return tafel.Suchen(zustand, zeichen);
    }
};

/// Why the loop stopped.
enum class TAusgang {
    Stopp,      ///< an S instruction executed (Gestoppt is set)
    Haltepunkt, ///< the next instruction carries a breakpoint (not executed)
    Keiner,     ///< the table's copy has no next instruction: look it up in the table itself
    Anzahl,     ///< the given number of steps executed
    Beobachter, ///< the observer asked to stop after the step
};

/// One step of the instruction b, for the step loops that keep the state and the step count
/// in locals: the step count is checked before the tape acts (a step that cannot be counted
/// changes nothing), then the tape writes and moves, and the machine's fields follow, so an
/// exception leaves the machine exactly as the failing step did. Returns the head command.
template <class Befehl>
inline char EinSchritt(TMaschine& m, TBand& band, const Befehl& b, std::int32_t& zustand,
                       std::int32_t& schritte) {
    if (schritte == INT32_MAX)
        throw EIntOverflow();
    const char gelesen = band.Zeichen();
    const char bewegung = b.Bewegung;
    band.Ausfuehren(bewegung, b.NeuZeichen);
    m.LetzterZustand = zustand;
    m.LetztesZeichen = gelesen;
    m.LetzterGueltig = true;
    zustand = b.FolgeZustand;
    m.Zustand = zustand;
    m.Schritte = ++schritte;
    return bewegung;
}

/// Executes steps from the machine as it is, as Schritt does (the step count is checked
/// before the tape acts), at most `anzahl`; the first instruction's breakpoint is not
/// looked at. The machine's fields are kept up to date after every step, so that an
/// exception leaves it exactly as the failing step did. The machine must not be halted.
/// After every step `beobachter(halt)` runs (halt: the step was an S instruction); when it
/// returns true the loop stops.
template <class Tafel, class Beobachter>
TAusgang Laufkern(TMaschine& m, const Tafel& tafel, std::int64_t anzahl, Beobachter&& beobachter) {
    TBand& band = *m.Band;
    std::int32_t zustand = m.Zustand;
    std::int32_t schritte = m.Schritte;
    auto b = tafel.Suchen(zustand, band.Zeichen());
    for (;;) {
        if (b == nullptr)
            return TAusgang::Keiner;
        if (anzahl <= 0)
            return TAusgang::Anzahl;
        const char bewegung = EinSchritt(m, band, *b, zustand, schritte);
        --anzahl;
        const bool halt = bewegung == 'S';
        if (halt)
            m.Gestoppt = true;
        if (beobachter(halt))
            return TAusgang::Beobachter;
        if (halt)
            return TAusgang::Stopp;
        b = tafel.Suchen(zustand, band.Zeichen());
        if (b != nullptr && b->Haltepunkt)
            return TAusgang::Haltepunkt;
    }
}
