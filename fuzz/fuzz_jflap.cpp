// Fuzz target: a file read as a JFLAP file (see FormatFuzz.h).
#include "FormatFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    return formatfuzz::Lauf("x.jff", daten, groesse);
}
