// The model's file calls in the browser: a page has no files of its own. Machines and test
// files reach the model as bytes (TLeseDatei::AusText, TSchreibDatei::Text), so every call
// that would open a file by its name is refused with the file error table's message.

#include "model/datei/UPlattform.h"

#include <string>

namespace Plattform {

namespace {

[[noreturn]] void KeineDateien() {
    throw EInOutError(5, "File access denied");
}

} // namespace

EInOutError Fehler(int systemNummer) {
    return EInOutError(systemNummer, "I/O error " + std::to_string(systemNummer));
}

std::string OhneOrdner(const std::string& pfad) {
    const auto trenner = pfad.find_last_of('/');
    return trenner == std::string::npos ? pfad : pfad.substr(trenner + 1);
}

TDatei::TDatei(TDatei&& other) noexcept : handle_(other.handle_) {
    other.handle_ = kKeine;
}

TDatei& TDatei::operator=(TDatei&& other) noexcept {
    handle_ = other.handle_;
    other.handle_ = kKeine;
    return *this;
}

TDatei::~TDatei() = default;

TDatei TDatei::ZumLesen(const std::string&) {
    KeineDateien();
}

TDatei TDatei::GewoehnlichZumLesen(const std::string&, std::uint64_t) {
    KeineDateien();
}

std::size_t TDatei::Lesen(char*, std::size_t) {
    KeineDateien();
}

void TDatei::Schreiben(const char*, std::size_t) {
    KeineDateien();
}

void TDatei::AufPlatteSichern() {}

void TDatei::Schliessen() {}

void SicherSchreiben(const std::string&, const std::function<void(TDatei&)>&) {
    KeineDateien();
}

} // namespace Plattform
