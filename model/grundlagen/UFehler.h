#pragma once
// Errors of the runtime that the program reports to the learner, and the
// overflow-checked arithmetic that raises the first of them.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

/// An integer result did not fit in a signed 32-bit number. what() is "Integer overflow".
class EIntOverflow : public std::runtime_error {
public:
    EIntOverflow() : std::runtime_error("Integer overflow") {}
};

/// What the system said about a file, finer than the file error table's numbers (which give
/// one number to a missing permission and a folder, for example), for messages in German.
enum class TDateiUrsache {
    Sonstige,          ///< another failure of the system (the error number tells which)
    NichtGefunden,     ///< the file does not exist in its folder
    OrdnerFehlt,       ///< a folder on the path is missing or is a file
    UngueltigerName,   ///< the name cannot name a file (too long, a loop of links, not UTF-8)
    KeineBerechtigung, ///< the system refused access
    IstOrdner,         ///< a folder where a file was expected
    Schreibgeschuetzt, ///< a read-only file system or file
    InBenutzung,       ///< another program holds the file
    ZuVieleOffen,      ///< too many files open
    KeinPlatz,         ///< the disk is full
    Inhalt,            ///< the file could be read, but not as what it should be (EDateiInhalt)
    KeineDatei,        ///< no regular file (a pipe, a device, a socket) where one was expected
    ZuGross,           ///< a file larger than a reader takes
    Dateigrenze,       ///< the system's limit on the size of a file was reached while writing
};

/// A file could not be opened, read, written or closed. what() is the message of the file
/// error table ("File not found", "I/O error 28", ...); Fehlernummer the error number;
/// Ursache what the system said, for messages in German.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int nummer, const std::string& meldung,
                TDateiUrsache ursache = TDateiUrsache::Sonstige)
        : std::runtime_error(meldung), Fehlernummer(nummer), Ursache(ursache) {}
    int Fehlernummer;
    TDateiUrsache Ursache;
};

/// A file that was read but does not hold what it should, with the place: the line (from 1),
/// what was expected there in German ("eine Zahl") and what stood there instead (the bytes as
/// read). what() and Fehlernummer are those of the file error table ("Invalid numeric input",
/// 106), so that a message built from what() reads as it always did.
class EDateiInhalt : public EInOutError {
public:
    EDateiInhalt(int nummer, const std::string& meldung, std::int32_t zeile, std::string erwartet,
                 std::string gefunden)
        : EInOutError(nummer, meldung, TDateiUrsache::Inhalt), Zeile(zeile),
          Erwartet(std::move(erwartet)), Gefunden(std::move(gefunden)) {}
    std::int32_t Zeile;
    std::string Erwartet;
    std::string Gefunden;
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
