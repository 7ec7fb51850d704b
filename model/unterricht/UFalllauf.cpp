/*
 * Runs test cases on a machine and turns each end of a run into an outcome with German texts. A
 * TFallVorlage holds the table and the run tables built from it, and each TFallLauf points its own
 * machine at that table and drives it with Weiter until the run reports an end. Beenden then
 * judges state and tape against the expectation and fills the result, which is complete only from
 * then on. The tape helpers reduce a tape to its non-blank stretch plus a relative head place, so
 * printing and comparing follow the same rule. FallPruefen loops over Weiter for callers that want
 * the result in one call.
 */
#include "model/unterricht/UFalllauf.h"

#include "model/lauf/ULaufTafeln.h"
#include <algorithm>
#include <new>
#include <stdexcept>

std::string AusgangText(TFallAusgang ausgang) {
    switch (ausgang) {
    case TFallAusgang::Bestanden:
        return "bestanden";
    case TFallAusgang::FalschesBand:
        return "falsches Band";
    case TFallAusgang::FalscherZustand:
        return "falscher Zustand";
    case TFallAusgang::HaeltNicht:
        return "haelt nicht";
    case TFallAusgang::HaeltUnerwartet:
        return "haelt";
    case TFallAusgang::Fehler:
        return "Fehler";
    case TFallAusgang::Abgebrochen:
        return "abgebrochen";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

std::string Zusammenfassung(std::int32_t bestanden, std::int32_t von) {
    return std::to_string(bestanden) + " von " + std::to_string(von) + " bestanden";
}

// Only 1 takes the singular, so 0 gives "0 Schritte"; the dative differs in the plural alone.
std::string SchritteText(std::int32_t n, bool dativ) {
    return std::to_string(n) + (n == 1 ? " Schritt" : dativ ? " Schritten" : " Schritte");
}

namespace {

// The non-blank stretch of a row of cells and the head's place relative to its first cell.
struct TZellen {
    std::string Inhalt;
    // May be negative or lie past the end of Inhalt when the head stands on a blank outside the
    // stretch.
    std::int64_t Kopf = 0;
};

// Cuts the blanks at both ends and shifts the head by the number cut on the left: "  ab " with the
// head at 1 gives "ab" and 1 - 2 = -1. A row of blanks gives empty content and head 0, so the
// head's place is lost there.
TZellen Zuschneiden(const std::string& alles, std::int64_t kopf) {
    const auto anfang = alles.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    const auto ende = alles.find_last_not_of(' ');
    return {alles.substr(anfang, ende - anfang + 1), kopf - static_cast<std::int64_t>(anfang)};
}

// Joins the left word, the head cell and the right word into one row, in which the head's index is
// the length of the left word.
TZellen Zellen(const TBand& band) {
    std::string alles(band.LWort());
    alles += band.Zeichen();
    alles += band.RWort();
    return Zuschneiden(alles, static_cast<std::int64_t>(band.LWortLaenge()));
}

} // namespace

std::string BandNotation(const TBand& band) {
    const TZellen z = Zellen(band);
    if (z.Inhalt.empty())
        return "^ ";
    std::string text = z.Inhalt;
    std::int64_t kopf = z.Kopf;
    if (kopf < 0) {
        // Head left of the content: with "ab" and -1 one blank goes in front, and the result is "^
        // ab".
        text.insert(0, static_cast<std::size_t>(-kopf), ' ');
        kopf = 0;
    } else if (kopf >= static_cast<std::int64_t>(text.size())) {
        // Head right of the content: the text must grow until the head cell itself exists. With
        // "ab" and 3, 3 - 2 + 1 = 2 blanks are added, and the result is "ab ^ ".
        text.append(static_cast<std::size_t>(kopf) - text.size() + 1, ' ');
    }
    text.insert(static_cast<std::size_t>(kopf), 1, '^');
    return text;
}

bool BandPasst(const TBand& band, const std::string& erwartet) {
    const TBandText soll = BandAusText(erwartet);
    const TZellen ist = Zellen(band);
    // The expected text is trimmed exactly like the tape, so where the content lies on the tape
    // does not matter, only the head's distance from its first cell.
    const TZellen sollZellen = Zuschneiden(soll.Links + soll.Zeichen + soll.Rechts,
                                           static_cast<std::int64_t>(soll.Links.size()));
    if (ist.Inhalt != sollZellen.Inhalt)
        return false;
    return !soll.MitKopf || ist.Inhalt.empty() || ist.Kopf == sollZellen.Kopf;
}

void MaschineKopieren(const TMaschine& von, TMaschine& nach) {
    nach.Zustand = von.Zustand;
    nach.Schritte = von.Schritte;
    nach.Warten = von.Warten;
    nach.Gestoppt = von.Gestoppt;
    nach.Unterbrochen = von.Unterbrochen;
    *nach.Band = *von.Band;
    // The copy is built aside first, so running out of memory while copying instructions leaves
    // the table of nach as it was; its state and tape are replaced by then.
    TTafel tafel;
    for (std::int32_t i = 0; i < von.Tafel->Count(); ++i)
        tafel.Anhaengen(std::make_unique<TBefehl>(*von.Tafel->Befehl(i)));
    nach.Tafel->Tauschen(tafel);
}

TFallVorlage::TFallVorlage(const TMaschine& maschine) : tafel_(std::make_shared<TTafel>()) {
    // A case runs to its end: breakpoints are for following a machine by hand.
    TTafel ohneHaltepunkte;
    for (std::int32_t i = 0; i < maschine.Tafel->Count(); ++i) {
        // Each instruction is copied before its breakpoint is cleared, so the caller's table keeps
        // its own.
        auto befehl = std::make_unique<TBefehl>(*maschine.Tafel->Befehl(i));
        befehl->Haltepunkt = false;
        ohneHaltepunkte.Anhaengen(std::move(befehl));
    }
    tafel_->Tauschen(ohneHaltepunkte);
    tafeln_ = LaufTafelnBauen(tafel_);
}

namespace {

bool MitHaltepunkten(const TTafel& tafel) {
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        if (tafel.Befehl(i)->Haltepunkt)
            return true;
    return false;
}

} // namespace

// The table is taken over by its pointer, so nobody else may change it afterwards: all cases of
// this template read it.
TFallVorlage::TFallVorlage(std::unique_ptr<TMaschine> maschine) {
    if (MitHaltepunkten(*maschine->Tafel)) {
        *this = TFallVorlage(*maschine);
        return;
    }
    tafel_ = std::move(maschine->Tafel);
    // Frees the rest of the machine, tape included, before the run tables are built, so that both
    // need not be in memory together.
    maschine.reset();
    tafeln_ = LaufTafelnBauen(tafel_);
}

TFallLauf::TFallLauf(const TMaschine& vorlage, const TAufgabe& aufgabe, const TFall& fall)
    : TFallLauf(std::make_shared<const TFallVorlage>(vorlage), aufgabe, fall) {}

// The task and the case are kept as references and read again in Beenden, so both must outlive
// this object.
TFallLauf::TFallLauf(std::shared_ptr<const TFallVorlage> vorlage, const TAufgabe& aufgabe,
                     const TFall& fall)
    : vorlage_(std::move(vorlage)), aufgabe_(aufgabe), fall_(fall) {
    // The shared table is only read: a run never changes its table. The tape is the case's
    // own, with the case's input.
    maschine_.Tafel = vorlage_->Tafel();
    const TBandText eingabe = BandAusText(fall.Eingabe);
    maschine_.Band->Setzen(eingabe.Links, eingabe.Zeichen, eingabe.Rechts);
    maschine_.Zustand = fall.Start;
    maschine_.Schritte = 0;
    maschine_.Gestoppt = false;
    maschine_.Unterbrochen = false;
    lauf_.Schrittgrenze = fall.Grenze;
    lauf_.EndlosErkennen = true;
    lauf_.TafelnVorgeben(vorlage_->Tafeln());
    // Comes last, once tape, start state, step limit and tables are in place.
    lauf_.Beginnen();
}

bool TFallLauf::Weiter(std::int64_t n) {
    if (fertig_)
        return true;
    TLaufende ende;
    try {
        // No time limit: only n bounds a portion.
        ende = lauf_.Weiter(n, std::chrono::nanoseconds::max());
    } catch (const std::bad_alloc&) {
        ende.Art = TEnde::Fehler;
        ende.Meldung = "nicht genug Speicher";
    } catch (const EOutOfMemory&) {
        ende.Art = TEnde::Fehler;
        ende.Meldung = "nicht genug Speicher";
    } catch (const std::exception& e) {
        ende.Art = TEnde::Fehler;
        ende.Meldung = e.what();
    }
    // The portion is used up but the case is still open; the caller calls again.
    if (ende.Art == TEnde::Keins)
        return false;
    Beenden(ende);
    return true;
}

void TFallLauf::Abbrechen() {
    // A case already decided keeps its result.
    if (fertig_)
        return;
    TLaufende ende;
    ende.Art = TEnde::Unterbrochen;
    Beenden(ende);
}

// Judges in a fixed order: abort, error, no halt, then state before tape. The first that applies
// sets the outcome.
void TFallLauf::Beenden(const TLaufende& ende) {
    fertig_ = true;
    TFallErgebnis& r = ergebnis_;
    const TErwartung& soll = fall_.Erwartet;
    r.Ende = ende;
    r.Schritte = maschine_.Schritte;
    r.Zustand = maschine_.Zustand;
    r.Band = BandNotation(*maschine_.Band);
    const std::string zustand = "Z" + std::to_string(r.Zustand);
    // A halt is an S instruction or no instruction for the state and symbol; a breakpoint
    // cannot end a case (there are none in its copy), nor a Stopp from outside.
    const bool gehalten = ende.Art == TEnde::StoppBefehl || ende.Art == TEnde::KeinBefehl;

    if (ende.Art == TEnde::Unterbrochen) {
        r.Ausgang = TFallAusgang::Abgebrochen;
        r.Ergebnis = "abgebrochen nach " + SchritteText(r.Schritte, true);
        r.Meldung = "Durch Stopp abgebrochen";
        return;
    }
    if (ende.Art == TEnde::Fehler) {
        r.Ausgang = TFallAusgang::Fehler;
        r.Ergebnis = "Fehler: " + ende.Meldung;
        r.Meldung = r.Ergebnis;
        return;
    }
    // The step limit counts as not halting too, so reaching it passes a case that expects no halt.
    if (!gehalten) {
        r.Ergebnis = "haelt nicht: " + GrundText(ende);
        if (soll.Art == TErwartung::TArt::HaeltNicht) {
            r.Ausgang = TFallAusgang::Bestanden;
        } else {
            r.Ausgang = TFallAusgang::HaeltNicht;
            r.Meldung = "Haelt nicht: " + GrundText(ende);
        }
        return;
    }

    // Halted: which state, which tape.
    if (aufgabe_.IstJa(r.Zustand))
        r.Ergebnis = "ja (" + zustand + ")";
    else if (aufgabe_.IstNein(r.Zustand))
        r.Ergebnis = "nein (" + zustand + ")";
    else
        r.Ergebnis = zustand;
    if (soll.Band)
        r.Ergebnis += ", Band " + r.Band;
    if (soll.Art == TErwartung::TArt::HaeltNicht) {
        r.Ausgang = TFallAusgang::HaeltUnerwartet;
        r.Meldung = "Haelt nach " + SchritteText(r.Schritte, true) + " (" + GrundText(ende) +
                    "), sollte nicht halten";
        return;
    }
    std::string falsch;
    if (soll.Ja && !aufgabe_.IstJa(r.Zustand))
        falsch = "erwartet ja, haelt aber in " + zustand;
    else if (soll.Nein && !aufgabe_.IstNein(r.Zustand))
        falsch = "erwartet nein, haelt aber in " + zustand;
    else if (soll.Zustand && *soll.Zustand != r.Zustand)
        falsch = "erwartet Z" + std::to_string(*soll.Zustand) + ", haelt aber in " + zustand;
    // Checked even when the state is wrong, so that one message can name both mistakes.
    const bool bandFalsch = soll.Band && !BandPasst(*maschine_.Band, *soll.Band);
    // Why the machine stopped is what the pupil needs to mend it: every report names it.
    const std::string warum = " (" + GrundText(ende) + ")";
    if (!falsch.empty()) {
        r.Ausgang = TFallAusgang::FalscherZustand;
        r.Meldung = "Falscher Zustand: " + falsch;
        if (bandFalsch)
            r.Meldung += "; auch das Band ist falsch";
        r.Meldung += warum;
    } else if (bandFalsch) {
        r.Ausgang = TFallAusgang::FalschesBand;
        r.Meldung =
            "Falsches Band: erwartet \"" + *soll.Band + "\", steht \"" + r.Band + "\"" + warum;
    } else {
        // Meldung stays empty here.
        r.Ausgang = TFallAusgang::Bestanden;
    }
}

TFallErgebnis FallPruefen(const TMaschine& maschine, const TAufgabe& aufgabe, const TFall& fall) {
    TFallLauf lauf(maschine, aufgabe, fall);
    // Portions of 1,048,576 steps; the loop ends when the run is decided.
    while (!lauf.Weiter(1 << 20)) {
    }
    return lauf.Ergebnis();
}

TFallErgebnis FallPruefen(const std::shared_ptr<const TFallVorlage>& vorlage,
                          const TAufgabe& aufgabe, const TFall& fall) {
    // Covers building the run as well, where setting up the tape can fail before Weiter's own
    // handlers apply.
    try {
        TFallLauf lauf(vorlage, aufgabe, fall);
        while (!lauf.Weiter(1 << 20)) {
        }
        return lauf.Ergebnis();
    } catch (const std::exception& e) {
        TFallErgebnis r;
        r.Ausgang = TFallAusgang::Fehler;
        r.Ende.Art = TEnde::Fehler;
        const bool speicher = dynamic_cast<const std::bad_alloc*>(&e) != nullptr ||
                              dynamic_cast<const EOutOfMemory*>(&e) != nullptr;
        r.Ende.Meldung = speicher ? "nicht genug Speicher" : e.what();
        r.Ergebnis = "Fehler: " + r.Ende.Meldung;
        r.Meldung = r.Ergebnis;
        return r;
    }
}

TFallErgebnis DateiFehlerErgebnis(const std::string& meldung) {
    TFallErgebnis r;
    r.Ausgang = TFallAusgang::Fehler;
    r.Ende.Art = TEnde::Fehler;
    r.Ende.Meldung = meldung;
    r.Ergebnis = "nicht geprueft";
    r.Meldung = meldung;
    return r;
}
