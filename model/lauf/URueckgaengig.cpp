/*
 * Undo and redo for edits to a machine, its table and its tape. Each change object keeps the
 * values from before and after an edit and writes one or the other back into the shared object.
 * BefehlEinfuegen and BefehlEntfernen carry out a table edit and return the matching change; the
 * machine changes read their "after" state when constructed, so the edit must already be done by
 * then. TRueckgaengig holds the changes in order, with zeiger_ counting those in effect: entries
 * below it can be undone, entries from it on can be redone. It bounds the history by number and by
 * estimated bytes.
 */
#include "model/lauf/URueckgaengig.h"

#include <string>
#include <utility>

namespace {
std::string OhneBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}
} // namespace

TTafelAenderung::TTafelAenderung(std::shared_ptr<TTafel> tafel, std::optional<TBefehl> alt,
                                 std::int32_t altIndex, std::optional<TBefehl> neu,
                                 std::int32_t neuIndex)
    : tafel_(std::move(tafel)), alt_(std::move(alt)), altIndex_(altIndex), neu_(std::move(neu)),
      neuIndex_(neuIndex) {}

// The new entry goes first because altIndex_ counts positions in the table without it. A missing
// alt_ means the edit only added an entry, a missing neu_ that it only deleted one.
void TTafelAenderung::Rueckgaengig() {
    auto alt = alt_ ? std::make_unique<TBefehl>(*alt_) : nullptr; // allocate before any change
    if (neu_)
        tafel_->Entfernen(neuIndex_);
    if (alt)
        tafel_->EinsetzenBei(altIndex_, std::move(alt));
}

// Mirror of Rueckgaengig: neuIndex_ is a position in the table from which the old entry has
// already been taken.
void TTafelAenderung::Wiederholen() {
    auto neu = neu_ ? std::make_unique<TBefehl>(*neu_) : nullptr;
    if (alt_)
        tafel_->Entfernen(altIndex_);
    if (neu)
        tafel_->EinsetzenBei(neuIndex_, std::move(neu));
}

std::string TTafelAenderung::Text() const {
    if (neu_)
        return "Befehl " + OhneBlanks(AlsText(&*neu_)) + " uebernommen";
    return "Befehl " + OhneBlanks(alt_ ? AlsText(&*alt_) : std::string()) + " geloescht";
}

TBandAenderung::TBandAenderung(std::shared_ptr<TBand> band, TBand vorher, TBand nachher)
    : band_(std::move(band)), vorher_(std::move(vorher)), nachher_(std::move(nachher)) {}

void TBandAenderung::Rueckgaengig() {
    *band_ = vorher_;
}

void TBandAenderung::Wiederholen() {
    *band_ = nachher_;
}

std::size_t TBandAenderung::Groesse() const {
    return sizeof(*this) + vorher_.LWortLaenge() + vorher_.RWortLaenge() + nachher_.LWortLaenge() +
           nachher_.RWortLaenge();
}

std::string TZahlAenderung::Text() const {
    switch (art_) {
    case TArt::Zustand:
        return "Zustand Z" + std::to_string(nachher_) + " eingegeben";
    case TArt::Position:
        return "Position " + std::to_string(nachher_) + " eingegeben";
    case TArt::Warten:
        break;
    }
    return "Verzoegerung " + std::to_string(nachher_) + " eingegeben";
}

void TZahlAenderung::Setzen(std::int32_t wert) {
    switch (art_) {
    case TArt::Zustand:
        maschine_->Zustand = wert;
        break;
    case TArt::Position:
        maschine_->Band->GeheZu(wert);
        break;
    case TArt::Warten:
        maschine_->Warten = wert;
        break;
    }
}

// Copies the tape itself, not the pointer, so later steps of the machine leave the snapshot as it
// was.
TStandAenderung::TStand TStandAenderung::TStand::Von(const TMaschine& m) {
    return {*m.Band, m.Zustand, m.Schritte, m.Warten};
}

TStandAenderung::TStandAenderung(std::shared_ptr<TMaschine> maschine, TStand vorher,
                                 std::string text)
    : maschine_(std::move(maschine)), vorher_(std::move(vorher)), nachher_(TStand::Von(*maschine_)),
      text_(std::move(text)) {}

// Assigns into the existing tape object, so whoever shares it sees the restored cells, and copies
// so that the snapshot can be used again. The tape copy may need memory and therefore precedes the
// plain numbers.
void TStandAenderung::Setzen(const TStand& stand) {
    *maschine_->Band = stand.Band;
    maschine_->Zustand = stand.Zustand;
    maschine_->Schritte = stand.Schritte;
    maschine_->Warten = stand.Warten;
}

std::size_t TStandAenderung::Groesse() const {
    return sizeof(*this) + vorher_.Band.LWortLaenge() + vorher_.Band.RWortLaenge() +
           nachher_.Band.LWortLaenge() + nachher_.Band.RWortLaenge();
}

// Besides the run's values this records the change counts of tape and table, which later tell
// whether either was touched, and a copy of each table entry in table order.
TMaschinenAenderung::TStand TMaschinenAenderung::TStand::Von(const TMaschine& m) {
    TStand s{TStandAenderung::TStand::Von(m), m.Gestoppt, m.Band->Stand(), m.Tafel->Stand(), {}};
    s.Tafel.reserve(static_cast<std::size_t>(m.Tafel->Count()));
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        s.Tafel.push_back(*m.Tafel->Befehl(i));
    return s;
}

TMaschinenAenderung::TMaschinenAenderung(std::shared_ptr<TMaschine> maschine, TStand vorher,
                                         std::string text)
    : maschine_(std::move(maschine)), vorher_(std::move(vorher)), nachher_(TStand::Von(*maschine_)),
      mitTafel_(vorher_.TafelStand != nachher_.TafelStand), text_(std::move(text)) {
    if (!mitTafel_) { // the table stayed: nothing of it to keep
        vorher_.Tafel = {};
        nachher_.Tafel = {};
    }
}

// Tape and table are judged by their change counts, not by comparing contents.
bool TMaschinenAenderung::Leer() const {
    const auto& v = vorher_;
    const auto& n = nachher_;
    return !mitTafel_ && v.BandStand == n.BandStand && v.Lauf.Zustand == n.Lauf.Zustand &&
           v.Lauf.Schritte == n.Lauf.Schritte && v.Lauf.Warten == n.Lauf.Warten &&
           v.Gestoppt == n.Gestoppt;
}

void TMaschinenAenderung::Setzen(const TStand& stand) {
    // Everything that can fail (memory) comes before the first change.
    TBand band = stand.Lauf.Band;
    std::vector<std::unique_ptr<TBefehl>> befehle;
    if (mitTafel_) {
        befehle.reserve(stand.Tafel.size());
        for (const TBefehl& b : stand.Tafel)
            befehle.push_back(std::make_unique<TBefehl>(b));
    }
    *maschine_->Band = std::move(band);
    maschine_->Zustand = stand.Lauf.Zustand;
    maschine_->Schritte = stand.Lauf.Schritte;
    maschine_->Warten = stand.Lauf.Warten;
    maschine_->Gestoppt = stand.Gestoppt;
    // Appending in stored order rebuilds the table with the same indices, on which older table
    // changes in the history rely.
    if (mitTafel_) {
        maschine_->Tafel->Leeren();
        for (auto& b : befehle)
            maschine_->Tafel->Anhaengen(std::move(b));
    }
}

std::size_t TMaschinenAenderung::Groesse() const {
    const auto band = [](const TBand& b) { return b.LWortLaenge() + b.RWortLaenge(); };
    return sizeof(*this) + text_.size() + band(vorher_.Lauf.Band) + band(nachher_.Lauf.Band) +
           (vorher_.Tafel.size() + nachher_.Tafel.size()) * sizeof(TBefehl);
}

std::unique_ptr<TAenderung> BefehlEinfuegen(const std::shared_ptr<TTafel>& tafel,
                                            const TBefehl& befehl) {
    const std::int32_t altIndex = tafel->IndexVon(befehl.Zustand, befehl.Zeichen); // may throw
    std::optional<TBefehl> alt;
    // The old entry is copied before Einfuegen can replace it; without one, alt stays empty and
    // undo merely removes the new entry.
    if (const TBefehl* b = tafel->Befehl(altIndex))
        alt = *b;
    // Where Einfuegen puts it: behind every other entry whose key is not greater (in a table
    // in file order that need not make it the last entry of its key).
    const std::int32_t schluessel = TTafel::BefehlSchluessel(befehl);
    std::int32_t neuIndex = 0;
    // The entry being replaced is skipped, giving the index after its removal. With keys 10, 20,
    // 30 and a new entry for 20, only 10 counts, so neuIndex is 1.
    for (std::int32_t i = 0; i < tafel->Count(); ++i)
        if (i != altIndex && TTafel::BefehlSchluessel(*tafel->Befehl(i)) <= schluessel)
            ++neuIndex;
    auto neu = std::make_unique<TBefehl>(befehl);
    tafel->Einfuegen(neu);
    return std::make_unique<TTafelAenderung>(tafel, std::move(alt), altIndex, befehl, neuIndex);
}

std::unique_ptr<TAenderung> BefehlEntfernen(const std::shared_ptr<TTafel>& tafel,
                                            std::int32_t index) {
    const TBefehl* b = tafel->Befehl(index);
    if (b == nullptr)
        return nullptr;
    // The entry is copied while b still points into the table. The -1 is not used, since without a
    // new entry neither direction reads neuIndex_.
    auto aenderung = std::make_unique<TTafelAenderung>(tafel, *b, index, std::nullopt, -1);
    tafel->Entfernen(index);
    return aenderung;
}

void TRueckgaengig::Aufnehmen(std::unique_ptr<TAenderung> aenderung) {
    if (!aenderung)
        return;
    // A new change cuts off whatever could still be redone. With five changes and two undone,
    // zeiger_ is 3: two are dropped, and the new one makes both the list size and zeiger_ 4.
    while (liste_.size() > zeiger_) {
        bytes_ -= liste_.back()->Groesse();
        liste_.pop_back();
    }
    bytes_ += aenderung->Groesse();
    liste_.push_back(std::move(aenderung));
    ++zeiger_;
    // The oldest changes go first, and zeiger_ moves down with them to keep pointing behind the
    // newest. The last remaining change is kept even if it alone exceeds MaxBytes.
    while (liste_.size() > 1 && (liste_.size() > MaxAnzahl || bytes_ > MaxBytes)) {
        bytes_ -= liste_.front()->Groesse();
        liste_.pop_front();
        --zeiger_;
    }
}

bool TRueckgaengig::Rueckgaengig() {
    if (zeiger_ == 0)
        return false;
    // zeiger_ moves only after the change has gone through, so an exception leaves it in place.
    liste_[zeiger_ - 1]->Rueckgaengig();
    --zeiger_;
    return true;
}

bool TRueckgaengig::Wiederholen() {
    if (zeiger_ >= liste_.size())
        return false;
    liste_[zeiger_]->Wiederholen();
    ++zeiger_;
    return true;
}

void TRueckgaengig::Leeren() {
    liste_.clear();
    zeiger_ = 0;
    bytes_ = 0;
}

std::string TRueckgaengig::NaechstesRueckgaengig() const {
    return zeiger_ > 0 ? liste_[zeiger_ - 1]->Text() : std::string();
}

std::string TRueckgaengig::NaechstesWiederholen() const {
    return zeiger_ < liste_.size() ? liste_[zeiger_]->Text() : std::string();
}
