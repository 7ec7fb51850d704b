#pragma once
// The model's one door to the operating system: files opened, read, written, forced to the
// disk and closed, and a file replaced safely. There is one implementation for POSIX systems
// (Linux, macOS: UPlattform_posix.cpp) and one for Windows (UPlattform_windows.cpp); nothing
// else in the model includes a system header. Names are UTF-8 on every system (on Windows
// they are turned into UTF-16 for the system's wide-character calls, so no name is lost).
// Every failure arrives as the EInOutError of the file error table, made from the system's
// own error number.

#include "model/grundlagen/UFehler.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Plattform {

/// A file opened by the operating system; move-only. The destructor closes it and ignores
/// failures: call Schliessen to learn of them.
class TDatei {
public:
    TDatei() = default;
    TDatei(TDatei&& other) noexcept;
    TDatei& operator=(TDatei&& other) noexcept;
    TDatei(const TDatei&) = delete;
    TDatei& operator=(const TDatei&) = delete;
    ~TDatei();

    /// Opens an existing file for reading. Throws EInOutError: "File not found" (its folder
    /// exists, the file does not), "Invalid filename" (a folder on the path is missing or is
    /// a file), "File access denied" (no permission, or a folder given as the file), "Too
    /// many open files", or "I/O error n" (for example a file another program has locked).
    static TDatei ZumLesen(const std::string& name);
    /// As ZumLesen, for a file that must be a regular file of at most `hoechstens` bytes.
    /// Opening never waits (a named pipe whose writer never comes, a device): anything but
    /// a regular file or a folder is refused with EKeineDatei, a larger file with
    /// EZuGross; a folder is "File access denied" as in ZumLesen.
    static TDatei GewoehnlichZumLesen(const std::string& name, std::uint64_t hoechstens);

    bool Offen() const { return handle_ != kKeine; }
    /// Reads up to `anzahl` bytes into `ziel`; 0 only at the end of the file.
    /// Throws EInOutError.
    std::size_t Lesen(char* ziel, std::size_t anzahl);
    /// Writes all `anzahl` bytes or throws EInOutError.
    void Schreiben(const char* daten, std::size_t anzahl);
    /// Forces what was written to the disk. A device (a terminal, the null device) has no
    /// disk and is left alone. Throws EInOutError.
    void AufPlatteSichern();
    /// Closes the file. Throws EInOutError when the system reports a failure; the file is
    /// closed all the same.
    void Schliessen();

private:
    friend struct Zugang;
    // An int file descriptor on POSIX, a HANDLE on Windows; -1 is "none" on both.
    static constexpr std::intptr_t kKeine = -1;
    explicit TDatei(std::intptr_t handle) : handle_(handle) {}
    std::intptr_t handle_ = kKeine;
};

/// Writes the file `name` anew: `schreiben` gets the file open for writing, writes the whole
/// content with Schreiben and leaves closing to this function.
///
/// Safe save: the content goes to a new file in the same folder, is forced to the disk and
/// then takes the former file's place in one step, so that the name always holds either the
/// whole former or the whole new content. On any failure (including an exception from
/// `schreiben`) the former file stays as it was, no temporary file is left behind and the
/// failure is thrown on. A symbolic link is followed: the file it points to is replaced.
/// Where the file may be written but not replaced (a device, a file with further names, a
/// folder in which no new file may be made, a file that keeps its owner only so), it is
/// written in place. Throws EInOutError as ZumLesen does; a read-only file or a folder given
/// as the file is "File access denied", and nothing is written then.
void SicherSchreiben(const std::string& name, const std::function<void(TDatei&)>& schreiben);

/// The name of a file without its folder: what follows the last folder separator ("/"; on
/// Windows also the backslash and the colon of a drive, as in "C:datei.tm").
std::string OhneOrdner(const std::string& pfad);

/// The EInOutError of the file error table for one of the system's error numbers (errno on
/// POSIX, GetLastError on Windows): "File not found", "Invalid filename", "File access
/// denied", "Too many open files", or "I/O error n" with the system's number.
EInOutError Fehler(int systemNummer);

/// The refusals of GewoehnlichZumLesen: "keine gewoehnliche Datei" and "Datei zu gross"
/// (with Ursache KeineDatei and ZuGross).
EInOutError KeineDateiFehler();
EInOutError ZuGrossFehler();

} // namespace Plattform
