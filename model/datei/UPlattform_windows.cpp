// The model's file calls on Windows: the wide-character (UTF-16) calls of the Windows API,
// with the names turned from UTF-8, and the system's own error codes.

#include "model/datei/UPlattform.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace Plattform {

struct Zugang {
    static TDatei Neu(HANDLE h) { return TDatei(reinterpret_cast<std::intptr_t>(h)); }
};

namespace {

HANDLE Handle(std::intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

EInOutError LetzterFehler() {
    return Fehler(static_cast<int>(GetLastError()));
}

// UTF-8 to UTF-16. A name that is no valid UTF-8 cannot name any file.
std::wstring Breit(const std::string& name) {
    if (name.empty())
        return {};
    const int laenge = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(),
                                           static_cast<int>(name.size()), nullptr, 0);
    if (laenge <= 0)
        throw LetzterFehler();
    std::wstring breit(static_cast<std::size_t>(laenge), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.data(), static_cast<int>(name.size()),
                        breit.data(), laenge);
    return breit;
}

constexpr DWORD kTeilen = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

} // namespace

EInOutError Fehler(int nummer) {
    switch (nummer) {
    case ERROR_FILE_NOT_FOUND:
        return EInOutError(2, "File not found", TDateiUrsache::NichtGefunden);
    case ERROR_PATH_NOT_FOUND:
        return EInOutError(3, "Invalid filename", TDateiUrsache::OrdnerFehlt);
    case ERROR_TOO_MANY_OPEN_FILES:
        return EInOutError(4, "Too many open files", TDateiUrsache::ZuVieleOffen);
    case ERROR_ACCESS_DENIED:
        return EInOutError(5, "File access denied", TDateiUrsache::KeineBerechtigung);
    case ERROR_INVALID_NAME:
    case ERROR_NO_UNICODE_TRANSLATION:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer),
                           TDateiUrsache::UngueltigerName);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer),
                           TDateiUrsache::InBenutzung);
    case ERROR_WRITE_PROTECT:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer),
                           TDateiUrsache::Schreibgeschuetzt);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer), TDateiUrsache::KeinPlatz);
    case ERROR_FILE_TOO_LARGE:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer),
                           TDateiUrsache::Dateigrenze);
    default:
        return EInOutError(nummer, "I/O error " + std::to_string(nummer));
    }
}

std::string OhneOrdner(const std::string& pfad) {
    const auto trenner = pfad.find_last_of("\\/:");
    return trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
}

// ---- TDatei ----

TDatei::TDatei(TDatei&& other) noexcept : handle_(other.handle_) {
    other.handle_ = kKeine;
}

TDatei& TDatei::operator=(TDatei&& other) noexcept {
    if (this != &other) {
        if (Offen())
            CloseHandle(Handle(handle_));
        handle_ = other.handle_;
        other.handle_ = kKeine;
    }
    return *this;
}

TDatei::~TDatei() {
    if (Offen())
        CloseHandle(Handle(handle_));
}

TDatei TDatei::ZumLesen(const std::string& name) {
    // Others may go on reading and writing the file while it is read, as they may with a
    // file opened by the C runtime. A folder cannot be opened this way: "access denied".
    const HANDLE h =
        CreateFileW(Breit(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        EInOutError fehler = LetzterFehler();
        // The system says "access denied" for a folder, too: say which it was.
        const DWORD art = GetFileAttributesW(Breit(name).c_str());
        if (fehler.Fehlernummer == 5 && art != INVALID_FILE_ATTRIBUTES &&
            (art & FILE_ATTRIBUTE_DIRECTORY))
            fehler.Ursache = TDateiUrsache::IstOrdner;
        throw fehler;
    }
    return Zugang::Neu(h);
}

TDatei TDatei::GewoehnlichZumLesen(const std::string& name, std::uint64_t hoechstens) {
    TDatei datei = ZumLesen(name);
    if (GetFileType(Handle(datei.handle_)) != FILE_TYPE_DISK)
        throw KeineDateiFehler();
    LARGE_INTEGER groesse{};
    if (!GetFileSizeEx(Handle(datei.handle_), &groesse))
        throw LetzterFehler();
    if (static_cast<std::uint64_t>(groesse.QuadPart) > hoechstens)
        throw ZuGrossFehler();
    return datei;
}

std::size_t TDatei::Lesen(char* ziel, std::size_t anzahl) {
    DWORD gelesen = 0;
    const DWORD block = anzahl > 1u << 30 ? 1u << 30 : static_cast<DWORD>(anzahl);
    if (!ReadFile(Handle(handle_), ziel, block, &gelesen, nullptr)) {
        // A pipe whose writer has gone ends like a file.
        if (GetLastError() == ERROR_BROKEN_PIPE)
            return 0;
        throw LetzterFehler();
    }
    return gelesen;
}

void TDatei::Schreiben(const char* daten, std::size_t anzahl) {
    while (anzahl > 0) {
        const DWORD block = anzahl > 1u << 30 ? 1u << 30 : static_cast<DWORD>(anzahl);
        DWORD geschrieben = 0;
        if (!WriteFile(Handle(handle_), daten, block, &geschrieben, nullptr))
            throw LetzterFehler();
        if (geschrieben == 0)
            throw Fehler(ERROR_WRITE_FAULT);
        daten += geschrieben;
        anzahl -= geschrieben;
    }
}

void TDatei::AufPlatteSichern() {
    // Only a file on a disk can be flushed; the null device or a console cannot.
    if (GetFileType(Handle(handle_)) == FILE_TYPE_DISK && !FlushFileBuffers(Handle(handle_)))
        throw LetzterFehler();
}

void TDatei::Schliessen() {
    if (!Offen())
        return;
    const HANDLE h = Handle(handle_);
    handle_ = kKeine;
    if (!CloseHandle(h))
        throw LetzterFehler();
}

// ---- the safe save ----

namespace {

// The folder part of a name, with its separator ("" for a bare name, "C:" for "C:x.tm").
std::wstring Ordner(const std::wstring& name) {
    const auto trenner = name.find_last_of(L"\\/:");
    return trenner == std::wstring::npos ? std::wstring() : name.substr(0, trenner + 1);
}

// The file a symbolic link points to, or the name itself.
std::wstring Ziel(const std::wstring& name, HANDLE offen) {
    const DWORD attribute = GetFileAttributesW(name.c_str());
    if (attribute == INVALID_FILE_ATTRIBUTES || !(attribute & FILE_ATTRIBUTE_REPARSE_POINT))
        return name;
    std::wstring ziel(MAX_PATH, L'\0');
    for (;;) {
        const DWORD laenge =
            GetFinalPathNameByHandleW(offen, ziel.data(), static_cast<DWORD>(ziel.size()), 0);
        if (laenge == 0)
            return name;
        if (laenge < ziel.size()) {
            ziel.resize(laenge);
            return ziel;
        }
        ziel.resize(laenge);
    }
}

void Vollenden(TDatei& datei) {
    datei.AufPlatteSichern();
    datei.Schliessen();
}

} // namespace

void SicherSchreiben(const std::string& name, const std::function<void(TDatei&)>& schreiben) {
    std::wstring ziel = Breit(name);

    // Opening the former file for writing, without changing it, tells whether it exists,
    // whether it may be written (a read-only file, a folder, a missing folder, a file that
    // another program has locked all fail here) and what it is.
    // A read-only file is refused before anything is written, as opening it for writing
    // would be (also where the system would let an administrator write it).
    const DWORD vorher = GetFileAttributesW(ziel.c_str());
    if (vorher != INVALID_FILE_ATTRIBUTES && (vorher & FILE_ATTRIBUTE_READONLY) &&
        !(vorher & FILE_ATTRIBUTE_DIRECTORY))
        throw Fehler(ERROR_ACCESS_DENIED);

    bool vorhanden = false;
    bool anOrtUndStelle = false;
    DWORD attribute = FILE_ATTRIBUTE_NORMAL;
    {
        const HANDLE h = CreateFileW(ziel.c_str(), GENERIC_WRITE, kTeilen, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_FILE_NOT_FOUND)
                throw LetzterFehler();
            // A symbolic link whose target does not exist yet: opening the name for writing
            // creates the target and keeps the link.
            const DWORD link = GetFileAttributesW(ziel.c_str());
            anOrtUndStelle =
                link != INVALID_FILE_ATTRIBUTES && (link & FILE_ATTRIBUTE_REPARSE_POINT);
        } else {
            vorhanden = true;
            TDatei probe = Zugang::Neu(h);
            BY_HANDLE_FILE_INFORMATION info{};
            if (GetFileType(h) != FILE_TYPE_DISK) {
                // A device (NUL, a console) is written directly: there is no file to keep.
                anOrtUndStelle = true;
            } else if (GetFileInformationByHandle(h, &info)) {
                attribute = info.dwFileAttributes;
                // A file with further names (hard links) must change under every name: only
                // writing in place does that.
                anOrtUndStelle = info.nNumberOfLinks > 1;
            }
            ziel = Ziel(ziel, h);
            probe.Schliessen();
        }
    }

    const auto direktSchreiben = [&] {
        const HANDLE h = CreateFileW(ziel.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                     vorhanden ? TRUNCATE_EXISTING : CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE)
            throw LetzterFehler();
        TDatei datei = Zugang::Neu(h);
        schreiben(datei);
        Vollenden(datei);
    };
    if (anOrtUndStelle) {
        direktSchreiben();
        return;
    }

    // The new content goes to a file of its own beside the target. It carries the former
    // file's plain attributes (hidden, archive, ...), so the replacement keeps them.
    const DWORD neueAttribute =
        vorhanden ? attribute & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
                  : 0;
    const std::wstring ordner = Ordner(ziel);
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int versuch = 0; versuch < 100 && h == INVALID_HANDLE_VALUE; ++versuch) {
        temp = ordner + L".~zellomat-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
               std::to_wstring(versuch);
        h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        neueAttribute ? neueAttribute : FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD fehler = GetLastError();
        // A writable file in a folder where no new file may be made can only be
        // overwritten in place.
        if (vorhanden && fehler == ERROR_ACCESS_DENIED) {
            direktSchreiben();
            return;
        }
        throw Fehler(static_cast<int>(fehler));
    }

    try {
        TDatei datei = Zugang::Neu(h);
        schreiben(datei);
        Vollenden(datei);
        // The rename replaces the former file in one step and reaches the disk before it
        // returns; when it fails, the former file is untouched.
        if (!MoveFileExW(temp.c_str(), ziel.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            const DWORD fehler = GetLastError();
            // A file that another program holds open, sharing writing but not deleting,
            // may be written but not replaced.
            if (vorhanden && (fehler == ERROR_ACCESS_DENIED || fehler == ERROR_SHARING_VIOLATION))
                anOrtUndStelle = true;
            else
                throw Fehler(static_cast<int>(fehler));
        }
    } catch (...) {
        DeleteFileW(temp.c_str());
        throw;
    }
    if (anOrtUndStelle) {
        DeleteFileW(temp.c_str());
        direktSchreiben();
    }
}

} // namespace Plattform
