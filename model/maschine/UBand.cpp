#include "model/maschine/UBand.h"

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

namespace {
constexpr char kLeer = ' ';
} // namespace

TBand::TBand() {
    Setzen({}, kLeer, {});
    for (const char c : {'L', 'N', 'R', 'S'})
        bewegungen_.set(static_cast<unsigned char>(c));
    position_ = 0;
}

TBand& TBand::operator=(const TBand& andere) {
    const std::uint64_t stand = std::max(stand_, andere.stand_) + 1;
    if (this != &andere) {
        links_ = andere.links_;
        rechtsUmgekehrt_ = andere.rechtsUmgekehrt_;
        zeichen_ = andere.zeichen_;
        position_ = andere.position_;
        bewegungen_ = andere.bewegungen_;
    }
    stand_ = stand;
    return *this;
}

TBand& TBand::operator=(TBand&& andere) noexcept {
    const std::uint64_t stand = std::max(stand_, andere.stand_) + 1;
    if (this != &andere) {
        links_ = std::move(andere.links_);
        rechtsUmgekehrt_ = std::move(andere.rechtsUmgekehrt_);
        zeichen_ = andere.zeichen_;
        position_ = andere.position_;
        bewegungen_ = andere.bewegungen_;
    }
    stand_ = stand;
    return *this;
}

void TBand::Zuruecknehmen(int richtung, bool gewachsen, char gelesen) {
    // The step left the cell it read on the side it came from; capacity for the cell the
    // head leaves is there, since the step took it from that word.
    if (richtung > 0) {
        if (!gewachsen)
            rechtsUmgekehrt_.push_back(zeichen_);
        links_.pop_back();
        --position_;
    } else if (richtung < 0) {
        if (!gewachsen)
            links_.push_back(zeichen_);
        rechtsUmgekehrt_.pop_back();
        ++position_;
    }
    zeichen_ = gelesen;
}

void TBand::Setzen(std::string_view links, char zeichen, std::string_view rechts) {
    std::string neuLinks(links);
    std::string neuRechts(rechts.rbegin(), rechts.rend());
    links_.swap(neuLinks);
    rechtsUmgekehrt_.swap(neuRechts);
    zeichen_ = zeichen;
    position_ = 0;
    ++stand_;
}

void TBand::ZellenSetzen(std::string_view zellen, std::size_t kopf, std::int32_t position) {
    links_.assign(zellen.substr(0, kopf));
    const std::string_view rechts = zellen.substr(kopf + 1);
    rechtsUmgekehrt_.assign(rechts.rbegin(), rechts.rend());
    zeichen_ = zellen[kopf];
    position_ = position;
}

namespace {

// Makes room for one more cell in a word that is full, before anything changes; running out
// of memory is reported as the program reports it, and leaves the word as it was.
[[gnu::noinline, gnu::cold]] void Wachsen(std::string& wort) {
    try {
        wort.reserve(wort.size() < 16 ? 32 : 2 * wort.size());
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
}

} // namespace

// The stretch grows only when the head steps onto a blank beyond the stored cells; only then
// is the limit checked. Room for the cell the head leaves is made before anything changes,
// so a move that fails leaves the tape as it was.
void TBand::RechtsMit(char geschrieben) {
    const bool insLeere = rechtsUmgekehrt_.empty();
    if (insLeere && links_.size() + 2 > MaxZellen)
        throw EOutOfMemory();
    if (links_.size() == links_.capacity()) [[unlikely]]
        Wachsen(links_);
    links_.push_back(geschrieben); // there is room: nothing fails from here on
    if (insLeere) {
        zeichen_ = kLeer;
    } else {
        zeichen_ = rechtsUmgekehrt_.back();
        rechtsUmgekehrt_.pop_back();
    }
    if (position_ == INT32_MAX) [[unlikely]] {
        ++stand_; // the cells have moved, but no step was made
        throw EIntOverflow();
    }
    ++position_;
}

void TBand::LinksMit(char geschrieben) {
    const bool insLeere = links_.empty();
    if (insLeere && rechtsUmgekehrt_.size() + 2 > MaxZellen)
        throw EOutOfMemory();
    if (rechtsUmgekehrt_.size() == rechtsUmgekehrt_.capacity()) [[unlikely]]
        Wachsen(rechtsUmgekehrt_);
    rechtsUmgekehrt_.push_back(geschrieben);
    if (insLeere) {
        zeichen_ = kLeer;
    } else {
        zeichen_ = links_.back();
        links_.pop_back();
    }
    if (position_ == INT32_MIN) [[unlikely]] {
        ++stand_;
        throw EIntOverflow();
    }
    --position_;
}

namespace {

// Moves the head d > 0 cells towards the word "vorn" (stored with the cell next to the head
// last), as d single moves would: the head cell and the d - 1 cells passed go to the end of
// "hinten" (nearest last), the d-th cell comes under the head, blanks beyond the stored word.
void Bewegen(std::string& hinten, char& zeichen, std::string& vorn, std::uint32_t d) {
    const std::size_t vorrat = vorn.size();
    const std::size_t genommen = std::min<std::size_t>(d, vorrat);
    // The stretch grows by the blanks beyond the stored cells.
    const std::uint64_t neu = std::uint64_t{hinten.size()} + 1 + vorrat + (d - genommen);
    if (neu > TBand::MaxZellen)
        throw EOutOfMemory();
    try {
        hinten.reserve(hinten.size() + d);
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    }
    // From here on nothing allocates, so nothing can fail half-way.
    hinten.push_back(zeichen);
    // The cells passed: the next genommen - 1 (or all stored, if fewer than d) of vorn, in
    // the order the head meets them, i.e. from the end of vorn backwards.
    const std::size_t vorbei = std::min<std::size_t>(d - 1, vorrat);
    hinten.append(vorn.rbegin(), vorn.rbegin() + static_cast<std::ptrdiff_t>(vorbei));
    if (d - 1 > vorrat)
        hinten.append(d - 1 - vorrat, kLeer);
    zeichen = d <= vorrat ? vorn[vorrat - d] : kLeer;
    vorn.resize(vorrat - genommen);
}

} // namespace

void TBand::GeheZu(std::int32_t ziel) {
    const std::int32_t d = Pruef::Minus(ziel, position_);
    if (d > 0)
        Bewegen(links_, zeichen_, rechtsUmgekehrt_, static_cast<std::uint32_t>(d));
    else if (d < 0)
        Bewegen(rechtsUmgekehrt_, zeichen_, links_, static_cast<std::uint32_t>(-(std::int64_t)d));
    position_ = ziel;
    ++stand_;
}

std::string TBand::RWort() const {
    return std::string(rechtsUmgekehrt_.rbegin(), rechtsUmgekehrt_.rend());
}

std::string_view TBand::LWortEnde(std::size_t n) const {
    const std::string_view l(links_);
    return n >= l.size() ? l : l.substr(l.size() - n);
}

std::string TBand::RWortAnfang(std::size_t n) const {
    const std::size_t k = std::min(n, rechtsUmgekehrt_.size());
    return std::string(rechtsUmgekehrt_.rbegin(),
                       rechtsUmgekehrt_.rbegin() + static_cast<std::ptrdiff_t>(k));
}

void TBand::Speichern(TSchreibDatei& datei) const {
    datei.SchreibeText(links_);
    datei.SchreibeZeichen(zeichen_);
    datei.SchreibeTextRueckwaerts(rechtsUmgekehrt_);
    datei.SchreibeZahl(position_);
}

void TBand::Laden(TLeseDatei& datei) {
    // The head cell takes one of the cells the stretch may hold.
    std::string links = datei.LiesText(MaxZellen - 1);
    const char zeichen = datei.LiesZeichen();
    const std::string rechts = datei.LiesText(MaxZellen - 1 - links.size());
    const std::int32_t position = datei.LiesZahl();
    links_.swap(links);
    rechtsUmgekehrt_.assign(rechts.rbegin(), rechts.rend());
    zeichen_ = zeichen;
    position_ = position;
    ++stand_;
}
