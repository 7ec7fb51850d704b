#pragma once
// A machine's configuration as the tape over time shows it, for the tests that compare its
// picture with the machine: shared by the model's and the window's tests.

#include "model/maschine/UMaschine.h"

#include <cstdint>
#include <string>

// One configuration: the stored cells from `links`, the head and the state.
struct TKonfiguration {
    std::int64_t links = 0;
    std::string zellen;
    std::int32_t kopf = 0;
    std::int32_t zustand = 0;

    static TKonfiguration Von(const TMaschine& m) {
        const TBand& b = *m.Band;
        return {b.Position() - static_cast<std::int64_t>(b.LWortLaenge()),
                std::string(b.LWort()) + b.Zeichen() + b.RWort(), b.Position(), m.Zustand};
    }
    char Zelle(std::int64_t p) const {
        return p < links || p >= links + static_cast<std::int64_t>(zellen.size())
                   ? ' '
                   : zellen[static_cast<std::size_t>(p - links)];
    }
};
