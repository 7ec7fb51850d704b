/*
 * Runs a machine in pieces of at most 65536 steps, with an optional history and an optional
 * detector of endless runs. Weiter alternates between testing the reasons to end and running one
 * piece of the step loop, until the run ends or the caller's steps or time are used up; a later
 * call then goes on from there. The loop keeps the machine's fields current at each step, while
 * history and detector are brought up to date when a piece ends. An end is stored and returned
 * again until Beginnen starts a new run.
 */
#include "model/USchnelllauf.h"

#include "model/ULaufkern.h"
#include "model/UMaschine.h"
#include "model/UVerlauf.h"

#include <algorithm>

namespace {

// Steps between two looks at the clock.
constexpr std::int64_t kStueck = 1 << 16;

// The step loop of Laufkern with the history's bookkeeping and the detector's per-step
// checks held in local variables, so that they cost the run little; the rare steps go to
// the out-of-line parts. Variants without history or detection compile without them.
template <bool mitVerlauf, bool mitErkennung, class Tafel>
TAusgang Stueck(TMaschine& m, const Tafel& tafel, std::int64_t anzahl, TVerlauf* verlauf,
                TEndlos& endlos) {
    TBand& band = *m.Band;
    std::int32_t zustand = m.Zustand;
    std::int32_t schritte = m.Schritte;
    // The history's checkpoints and the detector's copies are due only at the end of a
    // piece (the caller makes the piece end there): here the steps are just counted.
    const std::int64_t verbucht = schritte;
    TEndlos::TSchnell e = endlos.Holen();
    // Runs on both ways out, the normal one and the exception, so that steps done before an error
    // still reach the history and the detector.
    const auto ablegen = [&] {
        if constexpr (mitVerlauf)
            verlauf->Vorruecken(m, schritte - verbucht);
        if constexpr (mitErkennung)
            endlos.Ablegen(e);
    };
    TAusgang ausgang;
    try {
        auto b = tafel.Suchen(zustand, band.Zeichen());
        for (;;) {
            // Tested before the count: a machine without an instruction reports Keiner even when
            // no steps are left. The first instruction's breakpoint is not looked at here; Weiter
            // has already decided about it.
            if (b == nullptr) {
                ausgang = TAusgang::Keiner;
                break;
            }
            if (anzahl <= 0) {
                ausgang = TAusgang::Anzahl;
                break;
            }
            // Checked before the tape is touched, so on overflow the machine stays exactly as the
            // last full step left it.
            if (schritte == INT32_MAX)
                throw EIntOverflow();
            const char gelesen = band.Zeichen();
            const char bewegung = b->Bewegung;
            band.Ausfuehren(bewegung, b->NeuZeichen);
            m.LetzterZustand = zustand;
            m.LetztesZeichen = gelesen;
            m.LetzterGueltig = true;
            zustand = b->FolgeZustand;
            m.Zustand = zustand;
            m.Schritte = ++schritte;
            --anzahl;
            // Leaves before the detector is asked, since a halting step cannot belong to an
            // endless run.
            if (bewegung == 'S') {
                m.Gestoppt = true;
                ausgang = TAusgang::Stopp;
                break;
            }
            if constexpr (mitErkennung) {
                const std::int32_t pos = band.Position();
                e.segMin = std::min(e.segMin, pos);
                e.segMax = std::max(e.segMax, pos);
                if (TEndlos::Schluessel(zustand, pos) == e.kopieSchluessel || e.Draussen(pos))
                    [[unlikely]] {
                    // Genauer works on the detector's own fields and may change them, such as the
                    // segment bounds or the copy. The local values must be stored before the call
                    // and fetched again after it, or the next Ablegen would overwrite its changes
                    // with old ones.
                    endlos.Ablegen(e);
                    const bool gefunden = endlos.Genauer(zustand, band, schritte,
                                                         bewegung == 'R'   ? 1
                                                         : bewegung == 'L' ? -1
                                                                           : 0);
                    e = endlos.Holen();
                    if (gefunden) {
                        ausgang = TAusgang::Beobachter;
                        break;
                    }
                }
            }
            // This lookup also serves the next turn. A breakpoint ends the piece before its
            // instruction is executed, and takes precedence over a used-up count.
            b = tafel.Suchen(zustand, band.Zeichen());
            if (b != nullptr && b->Haltepunkt) {
                ausgang = TAusgang::Haltepunkt;
                break;
            }
        }
    } catch (...) {
        ablegen();
        throw;
    }
    ablegen();
    return ausgang;
}

// Chooses the variant once per piece, which keeps the tests for history and detection out of the
// step loop.
template <class Tafel>
TAusgang StueckMit(TMaschine& m, const Tafel& tafel, std::int64_t anzahl, TVerlauf* verlauf,
                   TEndlos& endlos, bool erkennen) {
    if (verlauf != nullptr)
        return erkennen ? Stueck<true, true>(m, tafel, anzahl, verlauf, endlos)
                        : Stueck<true, false>(m, tafel, anzahl, verlauf, endlos);
    return erkennen ? Stueck<false, true>(m, tafel, anzahl, verlauf, endlos)
                    : Stueck<false, false>(m, tafel, anzahl, verlauf, endlos);
}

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

// Returns Art Keins when steps or time run out before an end. The clock is read only between
// pieces, so the time may be overrun by up to one piece.
TLaufende TSchnelllauf::Weiter(std::int64_t schritte, std::chrono::nanoseconds zeit) {
    if (beendet_)
        return ende_;
    TMaschine& m = maschine_;
    using Uhr = std::chrono::steady_clock;
    // A time of 24 hours or more means no deadline; adding nanoseconds::max() to the present time
    // would overflow.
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

    const bool erkennen = EndlosErkennen && !endlosGefunden_;

    for (;;) {
        // The checks that Lauf makes after each step's handler.
        const TBefehl* naechster = m.AktuellerBefehl();
        const bool nichts = naechster == nullptr || m.Gestoppt;
        bool haltepunkt = false;
        // A run may start on a breakpoint and move off it, so the first check ignores it unless
        // nothing can be executed. erster_ is cleared only just before a piece, so a call with 0
        // steps does not use up this exception.
        if (naechster != nullptr && naechster->Haltepunkt && (!erster_ || nichts)) {
            m.Unterbrochen = true;
            haltepunkt = true;
        }
        TLaufende e;
        // Halting wins over a breakpoint found in the same check, though Unterbrochen stays set.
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
        // Comes after the tests above: if the step that proved the run endless also reached a
        // breakpoint, the breakpoint is reported.
        if (endlosGefunden_) {
            m.Unterbrochen = true;
            return Ende(endlos_.Ergebnis());
        }
        // ausgefuehrt_ counts across calls since Beginnen; a limit of 0 or less means none.
        if (Schrittgrenze > 0 && ausgefuehrt_ >= Schrittgrenze) {
            m.Unterbrochen = true;
            e.Art = TEnde::Grenze;
            e.Schritt = Schrittgrenze;
            return Ende(e);
        }
        if (schritte <= 0 || (mitFrist && Uhr::now() >= frist))
            return {};

        std::int64_t stueck = std::min(schritte, kStueck);
        // With a limit of 100000 and nothing else shortening the pieces, the first has 65536 steps
        // and the second 34464.
        if (Schrittgrenze > 0)
            stueck = std::min(stueck, Schrittgrenze - ausgefuehrt_);
        // The piece ends where a checkpoint or a copy of the detector is due.
        if (verlauf_ != nullptr)
            stueck = std::min(stueck, verlauf_->SchritteBisPunkt());
        // naechsteKopie is a step count, not a distance: with a copy due at 8 and 4 steps done, at
        // most 4 more are run. The lower bound of 1 keeps the loop advancing when a copy is
        // already due.
        if (erkennen)
            stueck = std::min(
                stueck, std::max<std::int64_t>(1, endlos_.Holen().naechsteKopie - m.Schritte));
        erster_ = false;
        const std::int32_t vorher = m.Schritte;
        TAusgang ausgang;
        try {
            ausgang = istKurz
                          ? StueckMit(m, kurz, stueck, verlauf_, endlos_, erkennen)
                          : StueckMit(m, TVolltafel{*m.Tafel}, stueck, verlauf_, endlos_, erkennen);
        } catch (const std::exception& fehler) {
            ausgefuehrt_ += m.Schritte - vorher;
            if (verlauf_ != nullptr)
                verlauf_->SpitzeSetzen(m);
            TLaufende f;
            f.Art = TEnde::Fehler;
            f.Meldung = fehler.what();
            // Stores the error as the end, so a later Weiter returns it instead of running on,
            // while this call passes the exception to the caller.
            Ende(f);
            throw;
        }
        const std::int64_t getan = m.Schritte - vorher;
        ausgefuehrt_ += getan;
        schritte -= getan;
        if (verlauf_ != nullptr)
            verlauf_->SpitzeSetzen(m);
        if (erkennen) {
            // Without this, Passt would fail at the next call and the detector would start afresh,
            // losing its copy and records.
            endlos_.Nachziehen(m);
            if (ausgang != TAusgang::Beobachter)
                endlos_.KopieWennFaellig(m.Zustand, *m.Band, m.Schritte);
        }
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
