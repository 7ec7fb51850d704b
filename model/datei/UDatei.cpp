/*
 * Turns the bytes of a machine file into numbers, characters and text lines, and such values back
 * into lines. Reading goes through one buffer: Naechstes peeks at the byte at pos_ and has
 * Nachladen refill when the buffer is used up, while Weiter consumes. A reader that has its value
 * skips the rest of the line, so calls must follow the order of the lines in the file. Writing
 * collects lines in puffer_ and passes them on in blocks, or keeps them there when no file is
 * attached; Schliessen must come after the last line. DateiLesen bypasses all this and returns a
 * whole file.
 */
#include "model/datei/UDatei.h"

#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kDateiEnde = 26;
constexpr std::size_t kBlock = 1 << 16;

} // namespace

// ---- reading ----

TLeseDatei TLeseDatei::AusText(std::string text) {
    TLeseDatei d;
    d.puffer_ = std::move(text);
    // With the end already noted, Naechstes returns -1 after the last byte instead of asking for a
    // file.
    d.dateiEnde_ = true;
    return d;
}

TLeseDatei TLeseDatei::Oeffnen(const std::string& name) {
    TLeseDatei d;
    // The reader streams: any size is fine, but a pipe or a device could block or never end.
    d.datei_ = Plattform::TDatei::GewoehnlichZumLesen(name, UINT64_MAX);
    return d;
}

std::string DateiLesen(const std::string& name, std::uint64_t hoechstens) {
    Plattform::TDatei datei = Plattform::TDatei::GewoehnlichZumLesen(name, hoechstens);
    std::string inhalt;
    char puffer[65536];
    while (const std::size_t n = datei.Lesen(puffer, sizeof puffer)) {
        // The file may grow while it is read.
        if (inhalt.size() + n > hoechstens)
            throw Plattform::ZuGrossFehler();
        inhalt.append(puffer, n);
    }
    datei.Schliessen();
    return inhalt;
}

namespace Plattform {

EInOutError KeineDateiFehler() {
    return EInOutError(5, "File access denied", TDateiUrsache::KeineDatei);
}

EInOutError ZuGrossFehler() {
    return EInOutError(27, "File too large", TDateiUrsache::ZuGross);
}

} // namespace Plattform

// Drops the consumed bytes and appends up to one block, so pointers into puffer_ and old values of
// pos_ are invalid afterwards.
void TLeseDatei::Nachladen() {
    puffer_.erase(0, pos_);
    pos_ = 0;
    const std::size_t alt = puffer_.size();
    puffer_.resize(alt + kBlock);
    std::size_t n = 0;
    try {
        n = datei_.Lesen(puffer_.data() + alt, kBlock);
    } catch (...) {
        // Takes back the room made for the block; otherwise its zero bytes would later be read as
        // file content.
        puffer_.resize(alt);
        throw;
    }
    puffer_.resize(alt + n);
    if (n == 0)
        dateiEnde_ = true;
}

int TLeseDatei::Naechstes() {
    while (pos_ >= puffer_.size()) {
        if (dateiEnde_ || !datei_.Offen())
            return -1;
        Nachladen();
    }
    // The cast keeps bytes from 128 up positive, so none is mistaken for -1 or for a blank (32 or
    // less).
    return static_cast<unsigned char>(puffer_[pos_]);
}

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

void TLeseDatei::LeerraumUeberspringen() {
    while (!AmEnde() && Naechstes() <= 32)
        Weiter();
}

std::int32_t TLeseDatei::LiesZahl() {
    LeerraumUeberspringen();
    if (AmEnde())
        return 0;
    const std::int32_t zeile = zeile_;
    std::string lauf;
    // The run ends before the first blank: of "12 abc" only "12" is converted, and the rest goes
    // with the line.
    while (lauf.size() < 32 && !AmEnde() && Naechstes() > 32) {
        lauf.push_back(static_cast<char>(Naechstes()));
        Weiter();
    }
    const auto wert = ZahlAusText(lauf);
    if (!wert) {
        std::string gefunden = lauf;
        if (!AmEnde() && Naechstes() > 32)
            gefunden += "...";
        throw EDateiInhalt(106, "Invalid numeric input", zeile, "eine Zahl", std::move(gefunden));
    }
    ZeileUeberspringen();
    return *wert;
}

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
        const char* ende = puffer_.data() + puffer_.size();
        const char* p = anfang;
        while (p < ende && *p != '\n' && *p != '\r' && *p != kDateiEnde)
            ++p;
        const auto n = static_cast<std::size_t>(p - anfang);
        // Subtracting cannot wrap, as text never exceeds the limit, whereas a sum could overflow.
        if (n > hoechstens - text.size())
            throw EOutOfMemory();
        text.append(anfang, n);
        pos_ += n;
        if (p == ende)
            continue; // the buffer is used up: load more
        if (*p != '\r')
            break; // LF, or code 26 (the end)
        Weiter();
        // AmEnde may refill the buffer here, so p must not be used after it. The LF stays for
        // ZeileUeberspringen: "a", CR, "b", CR, LF gives "ab".
        if (!AmEnde() && Naechstes() == '\n')
            break;
        // a CR without LF is left out of the text
    }
    ZeileUeberspringen();
    return text;
}

void TLeseDatei::Schliessen() {
    datei_.Schliessen();
}

// ---- writing ----

void TSchreibDatei::Zeilenende() {
    puffer_ += "\r\n";
    if (datei_ != nullptr && puffer_.size() >= kBlock)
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
    while (datei_ != nullptr && puffer_.size() + teil.size() > kBlock) {
        // With 65000 bytes buffered and 1000 to add, 536 fill the block and 464 remain after the
        // flush. For a full buffer n is 0, and the flush makes the room.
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

// Reverses piece by piece from the end, so a long word needs no second full copy.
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
    datei_->Schreiben(puffer_.data(), puffer_.size());
    // Reached only when the write did not throw; after a failure the bytes are still in puffer_.
    puffer_.clear();
}

void TSchreibDatei::Schliessen() {
    if (datei_ != nullptr)
        Leeren();
}
