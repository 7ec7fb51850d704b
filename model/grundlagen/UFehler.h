#pragma once
// Errors of the runtime that the program reports to the learner, and the
// overflow-checked arithmetic that raises the first of them.

#include <cstdint>
#include <stdexcept>
#include <string>

/// An integer result did not fit in a signed 32-bit number. what() is "Integer overflow".
class EIntOverflow : public std::runtime_error {
public:
    EIntOverflow() : std::runtime_error("Integer overflow") {}
};

/// A file could not be opened, read, written or closed. what() is the message of the file
/// error table ("File not found", "I/O error 28", ...); Fehlernummer the error number.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int nummer, const std::string& meldung)
        : std::runtime_error(meldung), Fehlernummer(nummer) {}
    int Fehlernummer;
};

/// Memory ran out while the tape grew or a file was read. what() is "Out of memory".
class EOutOfMemory : public std::runtime_error {
public:
    EOutOfMemory() : std::runtime_error("Out of memory") {}
};

/// A save was refused because the machine holds what a machine file cannot carry (a line
/// feed or carriage return in a tape word, code 26 on the tape or in the table), so the file
/// would not read back. what() is a German sentence that names the cell or the instruction.
class ENichtSpeicherbar : public std::runtime_error {
public:
    explicit ENichtSpeicherbar(const std::string& meldung) : std::runtime_error(meldung) {}
};

/// Overflow-checked signed 32-bit arithmetic: every checked operation of the program
/// goes through these. Each throws EIntOverflow when the exact result does not fit.
namespace Pruef {
inline std::int32_t Plus(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}
inline std::int32_t Minus(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}
inline std::int32_t Mal(std::int32_t a, std::int32_t b) {
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}
} // namespace Pruef
