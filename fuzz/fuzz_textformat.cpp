// Fuzz target: a file read as the one-rule-a-line text (see FormatFuzz.h).
#include "FormatFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    return formatfuzz::Lauf("x.txt", daten, groesse);
}
