#include "model/USchnelllauf.h"

#include "model/ULaufkern.h"
#include "model/UMaschine.h"
#include "model/UVerlauf.h"

#include <algorithm>

namespace {
// Steps between two looks at the clock.
constexpr std::int64_t kStueck = 1 << 16;
} // namespace

TSchnelllauf::TSchnelllauf(TMaschine& maschine, TVerlauf* verlauf)
    : maschine_(maschine), verlauf_(verlauf) {}

void TSchnelllauf::Beginnen() {
    maschine_.Unterbrochen = false;
    ausgefuehrt_ = 0;
    erster_ = true;
    beendet_ = false;
    endlosGefunden_ = false;
    ende_ = {};
    endlos_.Beginnen(maschine_);
}

TLaufende TSchnelllauf::Ende(TLaufende ende) {
    beendet_ = true;
    ende_ = std::move(ende);
    return ende_;
}

TLaufende TSchnelllauf::Weiter(std::int64_t schritte, std::chrono::nanoseconds zeit) {
    if (beendet_)
        return ende_;
    TMaschine& m = maschine_;
    using Uhr = std::chrono::steady_clock;
    const bool mitFrist = zeit < std::chrono::hours(24);
    const Uhr::time_point frist = mitFrist ? Uhr::now() + zeit : Uhr::time_point::max();

    // Between two pieces anything may have changed: the table is copied afresh, and history
    // and detector start afresh when the machine is not where they left it.
    TKurztafel kurz;
    const bool istKurz = kurz.Aufbauen(*m.Tafel);
    if (verlauf_ != nullptr)
        verlauf_->Anschliessen(m);
    if (EndlosErkennen && !endlosGefunden_ && !endlos_.Passt(m))
        endlos_.Beginnen(m);

    const bool erkennen = EndlosErkennen;
    TVerlauf* const verlauf = verlauf_;
    TEndlos& endlos = endlos_;
    const auto beobachter = [&m, verlauf, &endlos, erkennen](bool halt) {
        if (verlauf != nullptr)
            verlauf->NachSchnellSchritt(m);
        return erkennen && !halt && endlos.NachSchritt(m.Zustand, *m.Band, m.Schritte);
    };

    for (;;) {
        // The checks that Lauf makes after each step's handler.
        const TBefehl* naechster = m.AktuellerBefehl();
        const bool nichts = naechster == nullptr || m.Gestoppt;
        bool haltepunkt = false;
        if (naechster != nullptr && naechster->Haltepunkt && (!erster_ || nichts)) {
            m.Unterbrochen = true;
            haltepunkt = true;
        }
        TLaufende e;
        if (m.Gestoppt) {
            e.Art = TEnde::StoppBefehl;
            e.Zustand = m.Zustand;
            return Ende(e);
        }
        if (haltepunkt) {
            e.Art = TEnde::Haltepunkt;
            e.Befehl = *naechster;
            return Ende(e);
        }
        if (m.Unterbrochen) {
            e.Art = TEnde::Unterbrochen;
            return Ende(e);
        }
        if (naechster == nullptr) {
            e.Art = TEnde::KeinBefehl;
            e.Zustand = m.Zustand;
            e.Zeichen = m.Band->Zeichen();
            return Ende(e);
        }
        if (endlosGefunden_) {
            m.Unterbrochen = true;
            return Ende(endlos_.Ergebnis());
        }
        if (Schrittgrenze > 0 && ausgefuehrt_ >= Schrittgrenze) {
            m.Unterbrochen = true;
            e.Art = TEnde::Grenze;
            e.Schritt = Schrittgrenze;
            return Ende(e);
        }
        if (schritte <= 0 || (mitFrist && Uhr::now() >= frist))
            return {};

        std::int64_t stueck = std::min(schritte, kStueck);
        if (Schrittgrenze > 0)
            stueck = std::min(stueck, Schrittgrenze - ausgefuehrt_);
        erster_ = false;
        const std::int32_t vorher = m.Schritte;
        TAusgang ausgang;
        try {
            ausgang = istKurz ? Laufkern(m, kurz, stueck, beobachter)
                              : Laufkern(m, TVolltafel{*m.Tafel}, stueck, beobachter);
        } catch (const std::exception& fehler) {
            ausgefuehrt_ += m.Schritte - vorher;
            if (verlauf_ != nullptr)
                verlauf_->SpitzeSetzen(m);
            TLaufende f;
            f.Art = TEnde::Fehler;
            f.Meldung = fehler.what();
            Ende(f);
            throw;
        }
        const std::int64_t getan = m.Schritte - vorher;
        ausgefuehrt_ += getan;
        schritte -= getan;
        if (verlauf_ != nullptr)
            verlauf_->SpitzeSetzen(m);
        if (erkennen)
            endlos_.Nachziehen(m);
        if (ausgang == TAusgang::Beobachter)
            endlosGefunden_ = true;
    }
}

TLaufende TSchnelllauf::BisZumEnde() {
    for (;;) {
        TLaufende e = Weiter(INT64_MAX, std::chrono::nanoseconds::max());
        if (e.Art != TEnde::Keins)
            return e;
    }
}
