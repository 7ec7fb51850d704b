// The model's file calls on POSIX systems (Linux, macOS).

#include "model/datei/UPlattform.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Plattform {

struct Zugang {
    static TDatei Neu(int fd) { return TDatei(fd); }
    static int Fd(const TDatei& datei) { return static_cast<int>(datei.handle_); }
};

namespace {

bool OrdnerFehlt(const std::string& name) {
    const auto trenner = name.find_last_of('/');
    if (trenner == std::string::npos)
        return false;
    const std::string ordner = trenner == 0 ? "/" : name.substr(0, trenner);
    struct stat st {};
    return stat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

// ENOENT on opening an existing file for reading: the file or a folder on its path.
EInOutError LeseFehler(int err, const std::string& name) {
    if (err == ENOENT && !OrdnerFehlt(name))
        return EInOutError(2, "File not found", TDateiUrsache::NichtGefunden);
    return Fehler(err);
}

} // namespace

EInOutError Fehler(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return EInOutError(3, "Invalid filename", TDateiUrsache::OrdnerFehlt);
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError(3, "Invalid filename", TDateiUrsache::UngueltigerName);
    case EMFILE:
    case ENFILE:
        return EInOutError(4, "Too many open files", TDateiUrsache::ZuVieleOffen);
    case EACCES:
    case EPERM:
        return EInOutError(5, "File access denied", TDateiUrsache::KeineBerechtigung);
    case EISDIR:
        return EInOutError(5, "File access denied", TDateiUrsache::IstOrdner);
    case EROFS:
        return EInOutError(5, "File access denied", TDateiUrsache::Schreibgeschuetzt);
    case ETXTBSY:
        return EInOutError(5, "File access denied", TDateiUrsache::InBenutzung);
    case ENOSPC:
        return EInOutError(err, "I/O error " + std::to_string(err), TDateiUrsache::KeinPlatz);
    case EFBIG:
        return EInOutError(err, "I/O error " + std::to_string(err), TDateiUrsache::Dateigrenze);
    default:
        return EInOutError(err, "I/O error " + std::to_string(err));
    }
}

std::string OhneOrdner(const std::string& pfad) {
    const auto trenner = pfad.find_last_of('/');
    return trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
}

// ---- TDatei ----

TDatei::TDatei(TDatei&& other) noexcept : handle_(other.handle_) {
    other.handle_ = kKeine;
}

TDatei& TDatei::operator=(TDatei&& other) noexcept {
    if (this != &other) {
        if (Offen())
            ::close(static_cast<int>(handle_));
        handle_ = other.handle_;
        other.handle_ = kKeine;
    }
    return *this;
}

TDatei::~TDatei() {
    if (Offen())
        ::close(static_cast<int>(handle_));
}

TDatei TDatei::ZumLesen(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw LeseFehler(errno, name);
    TDatei datei(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw Fehler(errno);
    if (S_ISDIR(st.st_mode))
        throw Fehler(EISDIR);
    return datei;
}

TDatei TDatei::GewoehnlichZumLesen(const std::string& name, std::uint64_t hoechstens) {
    // O_NONBLOCK: a named pipe opens at once instead of waiting for a writer.
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throw LeseFehler(errno, name);
    TDatei datei(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw Fehler(errno);
    if (S_ISDIR(st.st_mode))
        throw Fehler(EISDIR);
    if (!S_ISREG(st.st_mode))
        throw KeineDateiFehler();
    if (static_cast<std::uint64_t>(st.st_size) > hoechstens)
        throw ZuGrossFehler();
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw Fehler(errno);
    return datei;
}

std::size_t TDatei::Lesen(char* ziel, std::size_t anzahl) {
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), ziel, anzahl);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR)
            throw Fehler(errno);
    }
}

void TDatei::Schreiben(const char* daten, std::size_t anzahl) {
    std::size_t geschrieben = 0;
    while (geschrieben < anzahl) {
        const ssize_t n =
            ::write(static_cast<int>(handle_), daten + geschrieben, anzahl - geschrieben);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw Fehler(errno);
        }
        if (n == 0)
            throw Fehler(EIO);
        geschrieben += static_cast<std::size_t>(n);
    }
}

void TDatei::AufPlatteSichern() {
    // Devices such as /dev/full or a terminal cannot be synced; only a regular file must
    // reach the disk before it replaces the former file.
    struct stat st {};
    if (fstat(static_cast<int>(handle_), &st) == 0 && S_ISREG(st.st_mode) &&
        ::fsync(static_cast<int>(handle_)) != 0)
        throw Fehler(errno);
}

void TDatei::Schliessen() {
    if (!Offen())
        return;
    const int fd = static_cast<int>(handle_);
    handle_ = kKeine;
    if (::close(fd) != 0 && errno != EINTR)
        throw Fehler(errno);
}

// ---- the safe save ----

namespace {

// The file that a save writes: symbolic links are followed as opening the name for writing
// would, also to a target that does not exist yet, which the save then creates; the link
// itself stays. A relative link target counts from the folder of the link.
std::string Ziel(const std::string& name) {
    std::string pfad = name;
    for (int tiefe = 0; tiefe < 40; ++tiefe) {
        struct stat st {};
        if (lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return pfad;
        std::string ziel(4096, '\0');
        const ssize_t n = readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= ziel.size())
            return pfad; // opening it reports what is wrong
        ziel.resize(static_cast<std::size_t>(n));
        const auto trenner = pfad.find_last_of('/');
        if (ziel.front() != '/' && trenner != std::string::npos)
            ziel.insert(0, pfad, 0, trenner + 1);
        pfad = std::move(ziel);
    }
    return name; // a loop of links: opening it reports "Invalid filename"
}

// A new file beside the target, with a short name of its own so that any valid target name
// leaves room for it.
int TempAnlegen(const std::string& ziel, std::string& tempName) {
    const auto trenner = ziel.find_last_of('/');
    const std::string ordner = trenner == std::string::npos ? "" : ziel.substr(0, trenner + 1);
    for (int versuch = 0; versuch < 100; ++versuch) {
        tempName =
            ordner + ".~zellomat-" + std::to_string(getpid()) + "-" + std::to_string(versuch);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

void Vollenden(TDatei& datei) {
    datei.AufPlatteSichern();
    datei.Schliessen();
}

} // namespace

void SicherSchreiben(const std::string& name, const std::function<void(TDatei&)>& schreiben) {
    const std::string ziel = Ziel(name);
    struct stat st {};
    const bool vorhanden = ::stat(ziel.c_str(), &st) == 0;
    if (!vorhanden && errno != ENOENT)
        throw Fehler(errno);
    if (vorhanden && S_ISDIR(st.st_mode))
        throw Fehler(EISDIR);

    const auto direktSchreiben = [&] {
        const int fd = ::open(ziel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            throw Fehler(errno);
        TDatei datei = Zugang::Neu(fd);
        schreiben(datei);
        Vollenden(datei);
    };
    if (vorhanden && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written directly: there is no file to keep.
        direktSchreiben();
        return;
    }
    if (vorhanden && ::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0)
        throw Fehler(errno);

    // A file with further names (hard links) must change under every name: only writing in
    // place does that.
    if (vorhanden && st.st_nlink > 1) {
        direktSchreiben();
        return;
    }

    std::string tempName;
    const int fd = TempAnlegen(ziel, tempName);
    if (fd < 0) {
        // A writable file in a folder where no new file may be made can only be
        // overwritten in place.
        if (vorhanden && (errno == EACCES || errno == EPERM)) {
            direktSchreiben();
            return;
        }
        throw Fehler(errno);
    }
    bool anOrtUndStelle = false;
    try {
        TDatei datei = Zugang::Neu(fd);
        if (vorhanden) {
            // The new file takes the former one's permissions and owner. Where the owner
            // cannot be kept (another user's file), the file is overwritten in place instead.
            (void)::fchmod(fd, st.st_mode & 07777);
            if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
                ::fchown(fd, st.st_uid, st.st_gid) != 0)
                anOrtUndStelle = true;
        }
        if (!anOrtUndStelle) {
            schreiben(datei);
            Vollenden(datei);
            if (::rename(tempName.c_str(), ziel.c_str()) != 0) {
                // A sticky folder lets only the owner replace the file, yet others may
                // write it.
                if (!vorhanden || (errno != EPERM && errno != EACCES))
                    throw Fehler(errno);
                anOrtUndStelle = true;
            }
        }
    } catch (...) {
        ::unlink(tempName.c_str());
        throw;
    }
    if (anOrtUndStelle) {
        ::unlink(tempName.c_str());
        direktSchreiben();
    }
}

} // namespace Plattform
