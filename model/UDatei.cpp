/*
 * Reads and writes the line-based machine file through a buffer over a POSIX descriptor, turning
 * errno values into numbered EInOutError exceptions. The readers look at a byte with Naechstes,
 * step on with Weiter and let Nachladen refill the buffer when it is used up; text given to
 * AusText takes the same path without a descriptor. The writers collect CRLF-terminated lines and
 * Leeren passes them on in blocks. A written file is complete only after Schliessen has returned.
 */
#include "model/UDatei.h"

#include "model/UFehler.h"
#include "model/UZahl.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kDateiEnde = 26;
constexpr std::size_t kBlock = 1 << 16;

// A name without a slash lies in the current folder, which counts as present; /b.tm is checked
// against the root.
bool OrdnerFehlt(const std::string& name) {
    const auto trenner = name.find_last_of('/');
    if (trenner == std::string::npos)
        return false;
    const std::string ordner = trenner == 0 ? "/" : name.substr(0, trenner);
    struct stat st {};
    return stat(ordner.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
}

} // namespace

EInOutError DateiFehler(int err, const std::string& name, bool beimLesen) {
    switch (err) {
    case ENOENT:
        // Only a read in an existing folder reports the file itself as missing; otherwise ENOENT
        // is blamed on the path.
        if (beimLesen && !OrdnerFehlt(name))
            return EInOutError(2, "File not found");
        return EInOutError(3, "Invalid filename");
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError(3, "Invalid filename");
    case EMFILE:
    case ENFILE:
        return EInOutError(4, "Too many open files");
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return EInOutError(5, "File access denied");
    default:
        return EInOutError(err, "I/O error " + std::to_string(err));
    }
}

// ---- reading ----

TLeseDatei TLeseDatei::AusText(std::string text) {
    TLeseDatei d;
    d.puffer_ = std::move(text);
    // With the end already marked, Naechstes returns -1 after the last byte and does not call
    // Nachladen.
    d.dateiEnde_ = true;
    return d;
}

TLeseDatei TLeseDatei::Oeffnen(const std::string& name) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw DateiFehler(errno, name, true);
    // Opening a directory for reading succeeds on POSIX, so it has to be refused here.
    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        // st starts zeroed, so after a failed fstat this picks errno, and it does so before close
        // can change it.
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw DateiFehler(err, name, true);
    }
    TLeseDatei d;
    d.fd_ = fd;
    return d;
}

TLeseDatei::TLeseDatei(TLeseDatei&& other) noexcept
    : fd_(other.fd_), puffer_(std::move(other.puffer_)), pos_(other.pos_),
      dateiEnde_(other.dateiEnde_) {
    // The source gives up the descriptor, or its destructor would close it under the new owner.
    other.fd_ = -1;
}

TLeseDatei::~TLeseDatei() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Drops the consumed bytes and appends up to one block. The buffer may move, so pointers into it
// are invalid afterwards.
void TLeseDatei::Nachladen() {
    puffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t alt = puffer_.size();
    puffer_.resize(alt + kBlock);
    ssize_t n;
    do {
        n = ::read(fd_, puffer_.data() + alt, kBlock);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        const int err = errno;
        puffer_.resize(alt);
        throw DateiFehler(err);
    }
    puffer_.resize(alt + static_cast<std::size_t>(n));
    if (n == 0)
        dateiEnde_ = true;
}

int TLeseDatei::Naechstes() {
    // A read at the end of the file adds nothing but sets dateiEnde_, so the next turn returns -1.
    while (pos_ >= puffer_.size()) {
        if (dateiEnde_ || fd_ < 0)
            return -1;
        Nachladen();
    }
    // The unsigned cast keeps byte 255 apart from the -1 for the end.
    return static_cast<unsigned char>(puffer_[pos_]);
}

// Code 26 is not consumed, so once reached it keeps stopping the readers, and the bytes behind it
// stay unread.
bool TLeseDatei::AmEnde() {
    const int c = Naechstes();
    return c < 0 || c == kDateiEnde;
}

void TLeseDatei::ZeileUeberspringen() {
    while (!AmEnde()) {
        const int c = Naechstes();
        Weiter();
        if (c == '\n')
            return;
    }
}

std::int32_t TLeseDatei::LiesZahl() {
    // Line ends are skipped as well, so empty lines before a number do not matter.
    while (!AmEnde() && Naechstes() <= 32)
        Weiter();
    if (AmEnde())
        return 0;
    std::string lauf;
    // The limit bounds the memory used for a line without blanks. From "42 abc" the run is 42, and
    // the rest of the line is discarded below.
    while (lauf.size() < 32 && !AmEnde() && Naechstes() > 32) {
        lauf.push_back(static_cast<char>(Naechstes()));
        Weiter();
    }
    const auto wert = ZahlAusText(lauf);
    if (!wert)
        throw EInOutError(106, "Invalid numeric input");
    ZeileUeberspringen();
    return *wert;
}

// Takes the byte as it stands, since a blank is a valid symbol; unlike LiesZahl it skips nothing
// beforehand.
char TLeseDatei::LiesZeichen() {
    if (AmEnde())
        return kDateiEnde;
    const char c = static_cast<char>(Naechstes());
    Weiter();
    ZeileUeberspringen();
    return c;
}

std::string TLeseDatei::LiesText(std::size_t hoechstens) {
    std::string text;
    while (!AmEnde()) {
        // The buffered bytes up to the next LF, CR or code 26 belong to the text.
        const char* anfang = puffer_.data() + pos_;
        // Both pointers are fetched anew in each turn, because AmEnde may have reloaded the
        // buffer.
        const char* ende = puffer_.data() + puffer_.size();
        const char* p = anfang;
        while (p < ende && *p != '\n' && *p != '\r' && *p != kDateiEnde)
            ++p;
        const auto n = static_cast<std::size_t>(p - anfang);
        // text never grows beyond hoechstens, so the subtraction cannot wrap around.
        if (n > hoechstens - text.size())
            throw EOutOfMemory();
        text.append(anfang, n);
        pos_ += n;
        if (p == ende)
            continue; // the buffer is used up: load more
        if (*p != '\r')
            break; // LF, or code 26 (the end)
        // For "a", CR, "b", CR, LF the first CR is dropped and the loop goes on; the second ends
        // the text as "ab".
        Weiter();
        if (!AmEnde() && Naechstes() == '\n')
            break;
        // a CR without LF is left out of the text
    }
    ZeileUeberspringen();
    return text;
}

void TLeseDatei::Schliessen() {
    if (fd_ < 0)
        return;
    const int fd = fd_;
    // Cleared before closing, so that the destructor does not close the descriptor again if this
    // throws.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw DateiFehler(errno);
}

// ---- writing ----

TSchreibDatei::~TSchreibDatei() {
    // Buffered text is not written here, because Leeren can throw; call Schliessen to keep it.
    if (fd_ >= 0)
        ::close(fd_);
}

void TSchreibDatei::Zeilenende() {
    puffer_ += "\r\n";
    // Without a descriptor the text simply stays in the buffer.
    if (fd_ >= 0 && puffer_.size() >= kBlock)
        Leeren();
}

void TSchreibDatei::SchreibeZahl(std::int32_t zahl) {
    puffer_ += std::to_string(zahl);
    Zeilenende();
}

void TSchreibDatei::SchreibeZeichen(char zeichen) {
    puffer_.push_back(zeichen);
    Zeilenende();
}

void TSchreibDatei::Anfuegen(std::string_view teil) {
    while (fd_ >= 0 && puffer_.size() + teil.size() > kBlock) {
        // With 65000 bytes buffered and 1000 to add, 536 fill the block, Leeren empties it, and
        // the other 464 are appended after the loop. The inner min keeps the subtraction from
        // wrapping.
        const std::size_t n = std::min(teil.size(), kBlock - std::min(kBlock, puffer_.size()));
        puffer_.append(teil.substr(0, n));
        teil.remove_prefix(n);
        Leeren();
    }
    puffer_.append(teil);
}

void TSchreibDatei::SchreibeText(std::string_view text) {
    Anfuegen(text);
    Zeilenende();
}

// Writes the text last character first, in small blocks, so that a long word needs no reversed
// copy of its full length.
void TSchreibDatei::SchreibeTextRueckwaerts(std::string_view text) {
    char block[4096];
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), sizeof block);
        std::copy(text.rbegin(), text.rbegin() + static_cast<std::ptrdiff_t>(n), block);
        text.remove_suffix(n);
        Anfuegen(std::string_view(block, n));
    }
    Zeilenende();
}

void TSchreibDatei::Leeren() {
    std::size_t geschrieben = 0;
    while (geschrieben < puffer_.size()) {
        // write may accept only part of the data, so the loop continues behind what was taken.
        const ssize_t n = ::write(fd_, puffer_.data() + geschrieben, puffer_.size() - geschrieben);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw DateiFehler(errno);
        }
        // No progress is treated as an error, or the loop might never end.
        if (n == 0)
            throw DateiFehler(EIO);
        geschrieben += static_cast<std::size_t>(n);
    }
    puffer_.clear();
}

void TSchreibDatei::Schliessen() {
    if (fd_ < 0)
        return;
    // If this or the sync throws, fd_ is still set and the destructor closes it.
    Leeren();
    // Devices such as /dev/full or a terminal cannot be synced; only a regular file must
    // reach the disk before it replaces the former file.
    struct stat st {};
    if (fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd_) != 0)
        throw DateiFehler(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR)
        throw DateiFehler(errno);
}
