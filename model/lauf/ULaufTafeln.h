#pragma once
// The copies of a table that the full-speed run looks its instructions up in: the short table
// of the run's core and a dense array of plain steps, made for the table as it stands and
// read-only once made, so that runs on several threads may share them (the cases of a test
// file on one machine). The step loops read them inline (USchnelllauf).

#include "model/maschine/ULaufkern.h"
#include "model/maschine/UTafel.h"

#include <cstdint>
#include <memory>
#include <vector>

// One entry of the dense table: a plain step (L, N, R) or a mark that the loop stops here.
struct TFeld {
    std::uint32_t folge = 0; // the next state's row (times 256)
    char schreib = 0;
    std::int8_t schritt = 0;
    std::uint8_t besonders = 1; // 1: no plain step; 2: a breakpoint
};

class TSchnelltafel {
public:
    // The same states as TKurztafel (call only when that one could be built); one row per
    // state of the table's range and a last row for every state outside it.
    void Aufbauen(const TTafel& tafel);
    std::int32_t ZustandDerZeile(std::uint32_t zeile) const {
        return min_ + static_cast<std::int32_t>(zeile >> 8);
    }
    std::uint32_t Zeile(std::int32_t zustand) const {
        const auto d = static_cast<std::uint32_t>(zustand) - static_cast<std::uint32_t>(min_);
        return (d < spanne_ ? d : spanne_) * 256;
    }
    const TFeld* Felder() const { return felder_.data(); }
    // The state and symbol of a step's entry, and the state it leads to.
    std::int32_t Zustand(const TFeld* f) const {
        return min_ + static_cast<std::int32_t>((f - felder_.data()) / 256);
    }
    char Zeichen(const TFeld* f) const { return static_cast<char>((f - felder_.data()) % 256); }
    std::int32_t Folge(const TFeld* f) const {
        return folgeZustand_[static_cast<std::size_t>(f - felder_.data())];
    }

private:
    std::int32_t min_ = 0;
    std::uint32_t spanne_ = 0;
    std::vector<TFeld> felder_;
    std::vector<std::int32_t> folgeZustand_;
};

class TLaufTafeln {
public:
    explicit TLaufTafeln(const std::shared_ptr<TTafel>& tafel);
    // Whether these are the copies of that table as it stands now.
    bool Von(const std::shared_ptr<TTafel>& tafel) const {
        return !tafel_.owner_before(tafel) && !tafel.owner_before(tafel_) &&
               tafel->Stand() == stand_;
    }
    bool IstKurz() const { return istKurz_; }
    const TKurztafel& Kurz() const { return kurz_; }
    const TSchnelltafel& Schnell() const { return schnell_; }

private:
    // Weak, so the copies do not keep a replaced table alive; its control block stays, so no
    // other table can take its place unnoticed.
    std::weak_ptr<TTafel> tafel_;
    std::uint64_t stand_;
    bool istKurz_ = false;
    TKurztafel kurz_;
    TSchnelltafel schnell_;
};

/// Makes the copies of the table; throws std::bad_alloc when they do not fit in memory.
std::shared_ptr<const TLaufTafeln> LaufTafelnBauen(const std::shared_ptr<TTafel>& tafel);
