#include "model/lauf/ULaufTafeln.h"

#include "model/grundlagen/UFehler.h"

#include <algorithm>

void TSchnelltafel::Aufbauen(const TTafel& tafel) {
    std::int32_t lo = 0, hi = -1;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const std::int32_t z = tafel.Befehl(i)->Zustand;
        lo = i == 0 ? z : std::min(lo, z);
        hi = i == 0 ? z : std::max(hi, z);
    }
    min_ = lo;
    spanne_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo + 1);
    felder_.assign((static_cast<std::size_t>(spanne_) + 1) * 256, TFeld{});
    folgeZustand_.assign(felder_.size(), 0);
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        const std::size_t j =
            static_cast<std::size_t>(b.Zustand - lo) * 256 + static_cast<unsigned char>(b.Zeichen);
        TFeld& f = felder_[j]; // the last entry of a key wins, as in the table
        const bool schlicht = b.Bewegung == 'L' || b.Bewegung == 'N' || b.Bewegung == 'R';
        f.folge = Zeile(b.FolgeZustand);
        f.schreib = b.NeuZeichen;
        f.schritt = static_cast<std::int8_t>(b.Bewegung == 'R' ? 1 : b.Bewegung == 'L' ? -1 : 0);
        f.besonders = static_cast<std::uint8_t>((schlicht ? 0 : 1) | (b.Haltepunkt ? 2 : 0));
        folgeZustand_[j] = b.FolgeZustand;
    }
}

TLaufTafeln::TLaufTafeln(const std::shared_ptr<TTafel>& tafel)
    : tafel_(tafel), stand_(tafel->Stand()) {
    istKurz_ = kurz_.Aufbauen(*tafel);
    if (istKurz_)
        schnell_.Aufbauen(*tafel);
    // The table's own directory is made on its first lookup: make it now, while the
    // table is not yet shared.
    try {
        tafel->IndexVon(0, ' ');
    } catch (const EIntOverflow&) {
        // a table with an entry without a key: every lookup says so
    }
}

std::shared_ptr<const TLaufTafeln> LaufTafelnBauen(const std::shared_ptr<TTafel>& tafel) {
    return std::make_shared<const TLaufTafeln>(tafel);
}
