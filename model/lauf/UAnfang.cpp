/*
 * Takes a start from entry 0 of the history, or from the machine as it stands, and builds a new
 * machine on it.
 */
#include "model/lauf/UAnfang.h"

#include "model/lauf/UVerlauf.h"
#include "model/maschine/UMaschine.h"

TAnfang AnfangVon(const TVerlauf& verlauf, const TMaschine& maschine) {
    TMaschine anfang;
    if (verlauf.Anzahl() > 0 && verlauf.MaschineBei(maschine, 0, anfang))
        return {anfang.Zustand, *anfang.Band, anfang.Schritte};
    return {maschine.Zustand, *maschine.Band, maschine.Schritte};
}

std::unique_ptr<TMaschine> MaschineAmAnfang(const TAnfang& anfang, const TMaschine& maschine) {
    auto m = std::make_unique<TMaschine>();
    m->Tafel = maschine.Tafel;
    // A copy, so that runs of the new machine leave the tape in anfang as it was.
    m->Band = std::make_shared<TBand>(anfang.Band);
    m->Zustand = anfang.PruefZustand();
    m->Warten = maschine.Warten;
    return m;
}
