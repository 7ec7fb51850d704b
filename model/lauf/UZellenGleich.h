#pragma once
// Two stretches of cells compared 32 cells at a time, for the detection of endless runs. The
// comparison of the C library goes cell by cell in the browser's build, where the records of
// a long run's farthest cells made a tenth of its time.

#include <cstdint>
#include <cstring>
#include <string_view>

/// Whether the two stretches hold the same cells.
inline bool ZellenGleich(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    std::size_t n = a.size();
    const auto wort = [](const char* z) {
        std::uint64_t w;
        std::memcpy(&w, z, sizeof w);
        return w;
    };
    for (; n >= 32; n -= 32, p += 32, q += 32)
        if (((wort(p) ^ wort(q)) | (wort(p + 8) ^ wort(q + 8)) | (wort(p + 16) ^ wort(q + 16)) |
             (wort(p + 24) ^ wort(q + 24))) != 0)
            return false;
    for (; n >= 8; n -= 8, p += 8, q += 8)
        if (wort(p) != wort(q))
            return false;
    for (; n > 0; --n)
        if (*p++ != *q++)
            return false;
    return true;
}
