#include "model/lauf/USchnelllauf.h"

#include "model/lauf/UBandverlauf.h"
#include "model/lauf/ULaufTafeln.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/ULaufkern.h"
#include "model/maschine/UMaschine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kLeer = ' ';

// Steps between two looks at the clock.
constexpr std::int64_t kStueck = 1 << 18;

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
    // Each step's record for the history, written where its ring expects it.
    TVerlauf::TSchreiber w{};
    if constexpr (mitVerlauf)
        w = verlauf->Schreiber();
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
            if (b == nullptr) {
                ausgang = TAusgang::Keiner;
                break;
            }
            if (anzahl <= 0) {
                ausgang = TAusgang::Anzahl;
                break;
            }
            const std::int32_t vorZustand = zustand;
            const char gelesen = band.Zeichen();
            const std::int32_t vorPosition = band.Position();
            const std::size_t vorLaenge = band.LWortLaenge() + band.RWortLaenge();
            const char bewegung = EinSchritt(m, band, *b, zustand, schritte);
            if constexpr (mitVerlauf)
                w.ring[(w.index + static_cast<std::uint64_t>(schritte - verbucht) - 1) & w.maske] =
                    {vorZustand, gelesen, static_cast<std::int8_t>(band.Position() - vorPosition),
                     band.LWortLaenge() + band.RWortLaenge() != vorLaenge};
            --anzahl;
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

template <class Tafel>
TAusgang StueckMit(TMaschine& m, const Tafel& tafel, std::int64_t anzahl, TVerlauf* verlauf,
                   TEndlos& endlos, bool erkennen) {
    if (verlauf != nullptr)
        return erkennen ? Stueck<true, true>(m, tafel, anzahl, verlauf, endlos)
                        : Stueck<true, false>(m, tafel, anzahl, verlauf, endlos);
    return erkennen ? Stueck<false, true>(m, tafel, anzahl, verlauf, endlos)
                    : Stueck<false, false>(m, tafel, anzahl, verlauf, endlos);
}

// The fast loop: the table as a dense array of plain steps and the tape as a plain copy of
// its cells, put back into the tape when the loop ends. Everything else a step may do (an S
// instruction, a breakpoint, no instruction, a position at the edge of the 32-bit range, a
// failure, a tape too long to copy for the piece) makes it hand over to the careful loop above.

// The cells of the tape with blank room on both sides: the stored cells are [lo, hi], the
// head is on kopf, and cell i lies at position basis + i.
struct TZellen {
    std::string z;
    std::int64_t basis = 0;
    std::int64_t lo = 0, hi = 0, kopf = 0;

    // Copies the tape for at most `schritte` steps. False when copying would cost more than
    // the steps (a tape much longer than them) or there is no room on a side (the head near
    // the end of the position range).
    bool Aufbauen(const TBand& band, std::int64_t schritte) {
        const std::int64_t n =
            static_cast<std::int64_t>(band.LWortLaenge() + 1 + band.RWortLaenge());
        if (n > schritte + 4096)
            return false;
        const std::string_view l = band.LWort();
        const std::string r = band.RWort();
        const std::int64_t pos = band.Position();
        // Room for the cells the steps may reach, up to the cells stored.
        const std::int64_t wunsch = std::min(std::max<std::int64_t>(4096, n), schritte + 1);
        // The copy's room must not let the tape grow past its limit: near it, every growth
        // goes through the tape itself, which refuses it.
        if (n + 2 * wunsch > static_cast<std::int64_t>(TBand::MaxZellen))
            return false;
        const std::int64_t anfang = pos - static_cast<std::int64_t>(l.size());
        const std::int64_t ende = pos + static_cast<std::int64_t>(r.size());
        const std::int64_t links = std::min<std::int64_t>(wunsch, anfang - INT32_MIN);
        const std::int64_t rechts = std::min<std::int64_t>(wunsch, INT32_MAX - ende);
        if (links < 1 || rechts < 1)
            return false;
        z.assign(static_cast<std::size_t>(links), kLeer);
        z += l;
        z += band.Zeichen();
        z += r;
        z.append(static_cast<std::size_t>(rechts), kLeer);
        basis = anfang - links;
        lo = links;
        hi = links + n - 1;
        kopf = links + static_cast<std::int64_t>(l.size());
        return true;
    }
    TBandSicht Sicht() const {
        return {std::string_view(z).substr(static_cast<std::size_t>(lo),
                                           static_cast<std::size_t>(hi - lo + 1)),
                static_cast<std::size_t>(kopf - lo), static_cast<std::int32_t>(basis + kopf)};
    }
};

enum class TSchnellAusgang { Anzahl, Besonders, Haltepunkt, Rand, Beobachter };

// Runs at most `anzahl` plain steps on the copy of the cells (the step count must stay in
// range: the caller limits `anzahl`), and leaves tape and machine as those steps did, with
// each step's record in the history's ring. `getan` receives the number of steps. With a
// picture, the rows due are taken from the copy (`start`: the history's step count before
// the first step).
template <bool mitVerlauf, bool mitErkennung, bool mitBild>
TSchnellAusgang Schnellkern(TMaschine& m, const TSchnelltafel& t, TZellen& c, std::int64_t anzahl,
                            TVerlauf* verlauf, TEndlos& endlos, std::int64_t& getan,
                            [[maybe_unused]] TBandverlauf* bild,
                            [[maybe_unused]] std::int64_t start) {
    char* const z = c.z.data();
    const std::int64_t groesse = static_cast<std::int64_t>(c.z.size());
    const TFeld* const felder = t.Felder();
    const std::int32_t schritte0 = m.Schritte;
    // The head's cell and the stored cells' bounds as indices of the width of an address: 32
    // bits in the browser's build, where 64-bit indices slowed the loop by several per cent.
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(c.kopf), lo = static_cast<std::ptrdiff_t>(c.lo),
                   hi = static_cast<std::ptrdiff_t>(c.hi);
    std::uint32_t zeile = t.Zeile(m.Zustand);
    const TFeld* vor = nullptr;
    std::int64_t n = 0;
    TVerlauf::TSchreiber w{};
    if constexpr (mitVerlauf)
        w = verlauf->Schreiber();
    // The steps the inner loop may go: to the piece's end or, with a picture, to the next row's
    // step, where the row is taken outside the loop (so the plain steps do not pay for it).
    std::int64_t faellig = 0; // the step of the next row
    std::int64_t grenze = anzahl;
    if constexpr (mitBild) {
        faellig = bild->NaechsteZeile() - start;
        grenze = std::min(anzahl, faellig);
    }

    // The detector's figures in cell indices: the copy's state and cell, the least and
    // greatest head cell, and the stretch inside which no step needs it (within its
    // farthest cells and within the stored cells).
    TEndlos::TSchnell e;
    std::uint64_t schluessel = UINT64_MAX;
    std::int64_t segMin = k, segMax = k, innenLo = lo, innenHi = hi;
    const auto holen = [&] {
        if constexpr (mitErkennung) {
            e = endlos.Holen();
            const auto kz = static_cast<std::int32_t>(e.kopieSchluessel >> 32);
            const std::int64_t kk =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(e.kopieSchluessel)) - c.basis;
            schluessel = kk >= 0 && kk < groesse ? static_cast<std::uint64_t>(t.Zeile(kz)) << 32 |
                                                       static_cast<std::uint64_t>(kk)
                                                 : UINT64_MAX;
            segMin = e.segMin - c.basis;
            segMax = e.segMax - c.basis;
            innenLo = std::max<std::int64_t>(lo, e.linksAussen - c.basis);
            innenHi = std::min<std::int64_t>(hi, e.linksAussen +
                                                     static_cast<std::int64_t>(e.spanne) - c.basis);
        } else {
            innenLo = lo;
            innenHi = hi;
        }
    };
    // The machine's fields and the cells' bounds as the steps so far left them.
    const auto ablegen = [&] {
        c.kopf = k;
        c.lo = lo;
        c.hi = hi;
        if (n > 0) {
            m.LetzterZustand = t.Zustand(vor);
            m.LetztesZeichen = t.Zeichen(vor);
            m.LetzterGueltig = true;
            m.Zustand = t.Folge(vor);
            m.Schritte = static_cast<std::int32_t>(schritte0 + n);
        }
        if constexpr (mitErkennung) {
            e.segMin = static_cast<std::int32_t>(segMin + c.basis);
            e.segMax = static_cast<std::int32_t>(segMax + c.basis);
            endlos.Ablegen(e);
        }
    };
    holen();

    TSchnellAusgang ausgang;
    for (;;) {
        for (;;) {
            const TFeld* b = felder + zeile + static_cast<unsigned char>(z[k]);
            if (b->besonders != 0) [[unlikely]] {
                ausgang = (b->besonders & 2) != 0 && n > 0 ? TSchnellAusgang::Haltepunkt
                                                           : TSchnellAusgang::Besonders;
                break;
            }
            if (n == grenze) [[unlikely]] {
                ausgang = TSchnellAusgang::Anzahl;
                break;
            }
            if constexpr (mitVerlauf)
                w.ring[(w.index + static_cast<std::uint64_t>(n)) & w.maske] = {
                    t.ZustandDerZeile(zeile), z[k], b->schritt, false};
            z[k] = b->schreib;
            k += b->schritt;
            zeile = b->folge;
            vor = b;
            ++n;
            if constexpr (mitErkennung) {
                segMin = std::min<std::int64_t>(segMin, k);
                segMax = std::max<std::int64_t>(segMax, k);
            }
            bool genauer = false;
            if (static_cast<std::uint64_t>(k - innenLo) >
                static_cast<std::uint64_t>(innenHi - innenLo)) [[unlikely]] {
                if constexpr (mitVerlauf)
                    if (k < lo || k > hi)
                        w.ring[(w.index + static_cast<std::uint64_t>(n) - 1) & w.maske].Gewachsen =
                            true;
                lo = std::min(lo, k);
                hi = std::max(hi, k);
                genauer = mitErkennung;
                if (!mitErkennung) {
                    innenLo = lo;
                    innenHi = hi;
                }
            }
            if constexpr (mitErkennung)
                genauer = genauer || (static_cast<std::uint64_t>(zeile) << 32 |
                                      static_cast<std::uint64_t>(k)) == schluessel;
            if (genauer) [[unlikely]] {
                ablegen();
                const bool gefunden = endlos.Genauer(m.Zustand, c.Sicht(), m.Schritte, b->schritt);
                holen();
                if (gefunden) {
                    ausgang = TSchnellAusgang::Beobachter;
                    break;
                }
            }
            if ((lo == 0 || hi == groesse - 1)) [[unlikely]] {
                ausgang = TSchnellAusgang::Rand;
                break;
            }
        }
        if constexpr (mitBild) {
            // The row of the step the loop stopped at; the steps go on to the next one.
            if (n == faellig) {
                bild->Aufnehmen(start + n,
                                std::string_view(z + lo, static_cast<std::size_t>(hi - lo + 1)),
                                c.basis + lo, static_cast<std::int32_t>(c.basis + k), t.Folge(vor));
                faellig = bild->NaechsteZeile() - start;
                grenze = std::min(anzahl, faellig);
                if (ausgang == TSchnellAusgang::Anzahl && n < anzahl)
                    continue;
            }
        }
        break;
    }
    if constexpr (mitBild)
        bild->SpitzeSetzen(start + n);
    ablegen();
    if (n > 0)
        m.Band->ZellenSetzen(c.Sicht().zellen, c.Sicht().kopf, c.Sicht().position);
    getan = n;
    return ausgang;
}

// One piece of at most `anzahl` steps: the fast loop as far as it goes, the careful loop for
// the rest. History and detector are brought up to date as Stueck does.
TAusgang SchnellStueck(TMaschine& m, const TKurztafel& kurz, const TSchnelltafel& t,
                       TZellen& zellen, std::int64_t anzahl, TVerlauf* verlauf, TEndlos& endlos,
                       bool erkennen, TBandverlauf* bild) {
    std::int64_t rest = anzahl;
    // The breakpoint of the piece's first instruction is the caller's to look at; once the
    // piece has made a step, the next instruction's breakpoint ends it, also where the fast
    // loop starts afresh or hands over to the careful one.
    const auto vorHaltepunkt = [&] {
        if (rest == anzahl || m.Gestoppt)
            return false;
        const TKurzBefehl* b = kurz.Suchen(m.Zustand, m.Band->Zeichen());
        return b != nullptr && b->Haltepunkt;
    };
    while (rest > 0 && m.Schritte < INT32_MAX && zellen.Aufbauen(*m.Band, rest)) {
        const std::int64_t grenze = std::min<std::int64_t>(rest, INT32_MAX - m.Schritte);
        std::int64_t getan = 0;
        // The picture takes its rows here only when it has every step before them.
        TBandverlauf* const b =
            bild != nullptr && verlauf != nullptr && bild->Folgt(*verlauf) ? bild : nullptr;
        const std::int64_t start = verlauf != nullptr ? verlauf->Anzahl() : 0;
        TSchnellAusgang a;
        if (b != nullptr)
            a = erkennen ? Schnellkern<true, true, true>(m, t, zellen, grenze, verlauf, endlos,
                                                         getan, b, start)
                         : Schnellkern<true, false, true>(m, t, zellen, grenze, verlauf, endlos,
                                                          getan, b, start);
        else if (verlauf != nullptr)
            a = erkennen ? Schnellkern<true, true, false>(m, t, zellen, grenze, verlauf, endlos,
                                                          getan, b, start)
                         : Schnellkern<true, false, false>(m, t, zellen, grenze, verlauf, endlos,
                                                           getan, b, start);
        else
            a = erkennen ? Schnellkern<false, true, false>(m, t, zellen, grenze, verlauf, endlos,
                                                           getan, b, start)
                         : Schnellkern<false, false, false>(m, t, zellen, grenze, verlauf, endlos,
                                                            getan, b, start);
        rest -= getan;
        if (verlauf != nullptr && getan > 0)
            verlauf->Vorruecken(m, getan);
        if (a == TSchnellAusgang::Beobachter)
            return TAusgang::Beobachter;
        if (a == TSchnellAusgang::Haltepunkt)
            return TAusgang::Haltepunkt;
        if (a == TSchnellAusgang::Anzahl && rest == 0)
            return TAusgang::Anzahl;
        if (a != TSchnellAusgang::Rand)
            break;
        if (vorHaltepunkt())
            return TAusgang::Haltepunkt;
        // More room for the cells.
    }
    if (vorHaltepunkt())
        return TAusgang::Haltepunkt;
    return StueckMit(m, kurz, rest, verlauf, endlos, erkennen);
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

TLaufende TSchnelllauf::Weiter(std::int64_t schritte, std::chrono::nanoseconds zeit) {
    if (beendet_)
        return ende_;
    TMaschine& m = maschine_;
    using Uhr = std::chrono::steady_clock;
    const bool mitFrist = zeit < std::chrono::hours(24);
    const Uhr::time_point frist = mitFrist ? Uhr::now() + zeit : Uhr::time_point::max();

    // Between two pieces anything may have changed: the table is copied afresh when it did,
    // and history and detector start afresh when the machine is not where they left it.
    if (!tafeln_ || !tafeln_->Von(m.Tafel))
        tafeln_ = LaufTafelnBauen(m.Tafel);
    // Held for the piece: OnSchritt is not fired, but the history may be replaced meanwhile.
    const std::shared_ptr<const TLaufTafeln> tafeln = tafeln_;
    const bool istKurz = tafeln->IstKurz();
    const TKurztafel& kurz = tafeln->Kurz();
    const TSchnelltafel& schnell = tafeln->Schnell();
    TZellen zellen;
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
        // The piece ends where a checkpoint or a copy of the detector is due.
        if (verlauf_ != nullptr)
            stueck = std::min(stueck, verlauf_->SchritteBisPunkt());
        if (erkennen)
            stueck = std::min(
                stueck, std::max<std::int64_t>(1, endlos_.Holen().naechsteKopie - m.Schritte));
        erster_ = false;
        const std::int32_t vorher = m.Schritte;
        TAusgang ausgang;
        try {
            ausgang = istKurz
                          ? SchnellStueck(m, kurz, schnell, zellen, stueck, verlauf_, endlos_,
                                          erkennen, Bandverlauf)
                          : StueckMit(m, TVolltafel{*m.Tafel}, stueck, verlauf_, endlos_, erkennen);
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
        if (erkennen) {
            endlos_.Nachziehen(m);
            if (ausgang != TAusgang::Beobachter)
                endlos_.KopieWennFaellig(m.Zustand, *m.Band, m.Schritte);
        }
        if (ausgang == TAusgang::Beobachter) {
            endlosGefunden_ = true;
            endlos_.ErsteWiederholung(*m.Tafel);
        }
    }
}

TLaufende TSchnelllauf::BisZumEnde() {
    for (;;) {
        TLaufende e = Weiter(INT64_MAX, std::chrono::nanoseconds::max());
        if (e.Art != TEnde::Keins)
            return e;
    }
}
