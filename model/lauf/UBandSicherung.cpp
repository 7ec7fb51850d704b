/*
 * Copies tape, state and step count out of a machine and back, and works out after a step or run
 * why it ended by looking at the machine.
 */
#include "model/lauf/UBandSicherung.h"

#include <utility>

void TBandSicherung::Sichern(const TMaschine& maschine) {
    // The copy is complete before stand_ is touched, so a failed allocation leaves the earlier one
    // in place.
    Stand neu{*maschine.Band, maschine.Zustand, maschine.Schritte};
    stand_ = std::move(neu);
}

bool TBandSicherung::Zurueck(TMaschine& maschine) const {
    if (!stand_)
        return false;
    // Copied first, then moved in, so the kept state can be restored again.
    TBand band = stand_->Band;
    *maschine.Band = std::move(band);
    maschine.Zustand = stand_->Zustand;
    maschine.Schritte = stand_->Schritte;
    return true;
}

TLaufende SchrittMitGrund(TMaschine& maschine) {
    // Looked up before the step, which may change the state and the symbol under the head.
    const bool moeglich = maschine.AktuellerBefehl() != nullptr;
    const std::int32_t zustand = maschine.Zustand;
    const char zeichen = maschine.Band->Zeichen();
    maschine.Schritt();
    TLaufende ende;
    if (maschine.Gestoppt) {
        ende.Art = TEnde::StoppBefehl;
        ende.Zustand = maschine.Zustand;
    } else if (!moeglich) {
        ende.Art = TEnde::KeinBefehl;
        ende.Zustand = zustand;
        ende.Zeichen = zeichen;
    }
    return ende;
}

TLaufende LaufMitGrund(TMaschine& maschine) {
    maschine.Lauf();
    TLaufende ende;
    if (maschine.Gestoppt) {
        ende.Art = TEnde::StoppBefehl;
        ende.Zustand = maschine.Zustand;
        return ende;
    }
    const TBefehl* naechster = maschine.AktuellerBefehl();
    if (naechster == nullptr) {
        ende.Art = TEnde::KeinBefehl;
        ende.Zustand = maschine.Zustand;
        ende.Zeichen = maschine.Band->Zeichen();
    } else if (naechster->Haltepunkt) {
        ende.Art = TEnde::Haltepunkt;
        ende.Befehl = *naechster;
    } else if (maschine.Unterbrochen) {
        ende.Art = TEnde::Unterbrochen;
    }
    return ende;
}
