#pragma once
// The machine file as a stream of 8-bit lines: the readers apply the file's reading
// rules (code 26 counts as the end, blanks before numbers are skipped, ...), the writers
// end every line with CR LF. Both work on an open file or on a text in memory.

#include "model/datei/UPlattform.h"
#include "model/grundlagen/UFehler.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A machine file open for reading, with one byte of look-ahead.
class TLeseDatei {
public:
    /// Reads the text in memory (for tests and tools).
    static TLeseDatei AusText(std::string text);
    /// Opens the named file for reading. Throws EInOutError ("File not found",
    /// "Invalid filename", "File access denied", "Too many open files", "I/O error n"); a
    /// pipe or a device is refused (KeineDatei), so that reading never waits or never ends.
    static TLeseDatei Oeffnen(const std::string& name);

    TLeseDatei(TLeseDatei&& other) noexcept = default;
    TLeseDatei& operator=(TLeseDatei&&) = delete;
    TLeseDatei(const TLeseDatei&) = delete;

    /// True when no byte remains or the next byte has code 26 (which is never consumed).
    bool AmEnde();
    /// A number line: blanks (codes 0 to 32) and empty lines first are skipped; at the end
    /// the value is 0. Throws EDateiInhalt "Invalid numeric input" (an EInOutError) for a run
    /// that is no number, with its line, "eine Zahl" as what was expected and the run.
    std::int32_t LiesZahl();
    /// Skips blanks (codes 0 to 32) and line ends, as a number line does before its number.
    void LeerraumUeberspringen();
    /// A character line: its first byte, whatever it is; code 26 at the end.
    char LiesZeichen();
    /// A text line: the bytes before LF or CR LF (a lone CR is left out); empty at the end.
    /// Throws EOutOfMemory as soon as the text would hold more than `hoechstens` bytes.
    std::string LiesText(std::size_t hoechstens = std::string::npos);
    /// Closes the file; throws EInOutError when the system reports a failure.
    void Schliessen();
    /// The line of the next byte, from 1 (lines end with LF).
    std::int32_t Zeile() const { return zeile_; }

private:
    TLeseDatei() = default;
    int Naechstes(); // next byte without consuming it, -1 at the real end
    void Weiter() {
        if (puffer_[pos_] == '\n')
            ++zeile_;
        ++pos_;
    }
    void ZeileUeberspringen();
    void Nachladen();

    Plattform::TDatei datei_;
    std::string puffer_;
    std::size_t pos_ = 0;
    bool dateiEnde_ = false;
    std::int32_t zeile_ = 1;
};

/// The most bytes a file read whole into memory may hold (the other tools' formats): 256 MiB,
/// as much as a tape may hold.
inline constexpr std::uint64_t kDateiGrenze = std::uint64_t{1} << 28;

/// The whole content of a regular file of at most `hoechstens` bytes. Throws EInOutError as
/// Plattform::TDatei::GewoehnlichZumLesen does (KeineDatei, ZuGross), also when the file
/// grows past the limit while it is read.
std::string DateiLesen(const std::string& name, std::uint64_t hoechstens = kDateiGrenze);

/// A machine file open for writing. Lines are collected and written in blocks; a failure of
/// the system surfaces as EInOutError from the write that meets it, at the latest from
/// Schliessen.
class TSchreibDatei {
public:
    /// Collects the lines in memory; Text() gives them back.
    TSchreibDatei() = default;
    /// Writes to an open file (not owned: its opener closes it, see Plattform::SicherSchreiben).
    explicit TSchreibDatei(Plattform::TDatei& datei) : datei_(&datei) {}
    TSchreibDatei(const TSchreibDatei&) = delete;

    void SchreibeZahl(std::int32_t zahl);
    void SchreibeZeichen(char zeichen);
    void SchreibeText(std::string_view text);
    /// A text line holding the text back to front (for a word stored reversed).
    void SchreibeTextRueckwaerts(std::string_view text);
    /// Writes what is collected to the file.
    void Schliessen();

    const std::string& Text() const { return puffer_; }

private:
    void Zeilenende();
    void Anfuegen(std::string_view teil); // part of a line; a long one is written in blocks
    void Leeren();                        // writes the collected bytes to the file

    Plattform::TDatei* datei_ = nullptr;
    std::string puffer_;
};
