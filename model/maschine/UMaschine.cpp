#include "model/maschine/UMaschine.h"

#include "model/datei/UDatei.h"
#include "model/datei/UPlattform.h"
#include "model/maschine/UGrund.h"
#include "model/maschine/ULaufkern.h"

#include <algorithm>
#include <string_view>

void TMaschine::Create() {
    Tafel = std::make_shared<TTafel>();
    Band = std::make_shared<TBand>();
    Band->Setzen({}, ' ', {});
    Zustand = 0;
    Schritte = 0;
    Warten = 10;
    Gestoppt = false;
    Unterbrochen = false;
    LetzterZustand = 0;
    LetztesZeichen = 0;
    LetzterGueltig = false;
}

// Steps 3 to 6 of a step: the tape writes and moves, the state changes, the step counts.
// What can fail is tried before anything changes: the step count first (EIntOverflow), then
// the tape, which makes room before it writes (EOutOfMemory). Only an overflow of the head
// position comes after the cells have moved.
inline void TMaschine::Ausfuehren(const TBefehl& befehl) {
    (void)Pruef::Plus(Schritte, 1); // the count must fit before the tape acts
    Band->Ausfuehren(befehl.Bewegung, befehl.NeuZeichen);
    Zustand = befehl.FolgeZustand;
    Schritte = Pruef::Plus(Schritte, 1);
    if (befehl.Bewegung == 'S')
        Gestoppt = true;
    // The instruction's key is the one looked up: its state and symbol are the ones read.
    LetzterZustand = befehl.Zustand;
    LetztesZeichen = befehl.Zeichen;
    LetzterGueltig = true;
}

namespace {

// Fires OnSchritt. The handler may assign OnSchritt anew while it runs (loading a machine
// does), which would destroy the running handler and its captures: a copy is called instead.
void SchrittMelden(TMaschine& maschine) {
    if (maschine.OnSchritt) {
        const TNotifyEvent handler = maschine.OnSchritt;
        handler(&maschine);
    }
}

} // namespace

void TMaschine::Schritt() {
    const TBefehl* befehl = AktuellerBefehl();
    if (befehl == nullptr || Gestoppt)
        return;
    Ausfuehren(*befehl);
    SchrittMelden(*this); // the instruction may be gone after this
}

bool TMaschine::LaufOhneHandler() {
    TKurztafel kurz;
    if (!Tafel->Count() || !kurz.Aufbauen(*Tafel))
        return false;
    const TBefehl* befehl = AktuellerBefehl();
    if (befehl == nullptr || Gestoppt) {
        if (befehl != nullptr && befehl->Haltepunkt)
            Unterbrochen = true;
        return true;
    }
    for (;;) {
        const TAusgang ausgang = Laufkern(*this, kurz, INT64_MAX, [](bool) { return false; });
        if (ausgang == TAusgang::Anzahl)
            continue;
        // The lookup after the last step, in the table itself: it fails where the table
        // fails, and notes a breakpoint also after a halting step.
        const TBefehl* naechster = AktuellerBefehl();
        if (naechster != nullptr && naechster->Haltepunkt)
            Unterbrochen = true;
        return true;
    }
}

void TMaschine::Lauf() {
    Unterbrochen = false;
    // Without a handler nothing can change the machine between two steps.
    if (!OnSchritt && LaufOhneHandler())
        return;
    // The lookup after a step is the lookup of the next step: nothing runs in between.
    const TBefehl* befehl = AktuellerBefehl();
    for (;;) {
        const TBefehl* naechster = befehl;
        if (befehl != nullptr && !Gestoppt) {
            Ausfuehren(*befehl);
            SchrittMelden(*this);
            naechster = AktuellerBefehl();
        }
        // Also when nothing was executed (a halted machine) the current instruction's
        // breakpoint is noted: nothing has run since it was looked up.
        if (naechster != nullptr && naechster->Haltepunkt)
            Unterbrochen = true;
        if (Gestoppt || Unterbrochen || naechster == nullptr)
            return;
        befehl = naechster;
    }
}

namespace {

constexpr std::string_view kNichtInWorten("\n\r\x1a", 3); // end or break a text line
constexpr char kDateiEnde = 26;                           // ends the file for the reader

// The first index of one of the symbols, or npos; memchr-fast when there is none.
std::size_t ErsteStelle(std::string_view wort, std::string_view zeichen) {
    std::size_t erste = std::string_view::npos;
    for (const char c : zeichen)
        erste = std::min(erste, wort.find(c));
    return erste;
}

// The same from the end: the last index, or npos.
std::size_t LetzteStelle(std::string_view wort, std::string_view zeichen) {
    std::size_t letzte = std::string_view::npos;
    for (const char c : zeichen)
        if (wort.find(c) != std::string_view::npos) {
            const std::size_t i = wort.rfind(c);
            letzte = letzte == std::string_view::npos ? i : std::max(letzte, i);
        }
    return letzte;
}

std::string ZeichenBenennen(char c) {
    const int code = static_cast<unsigned char>(c);
    std::string name = "das Zeichen mit dem Code " + std::to_string(code);
    if (code == '\n')
        name += " (Zeilenvorschub)";
    else if (code == '\r')
        name += " (Wagenruecklauf)";
    else if (code == kDateiEnde)
        name += " (Dateiende)";
    return name;
}

[[noreturn]] void Ablehnen(const std::string& was) {
    throw ENichtSpeicherbar("Die Maschine kann nicht gespeichert werden: " + was +
                            ", das eine Maschinendatei nicht aufnehmen kann");
}

[[noreturn]] void ZelleAblehnen(std::int64_t position, char c, bool unterDemKopf) {
    const std::string stelle = std::to_string(position);
    const std::string zelle = unterDemKopf
                                  ? "Die Bandzelle unter dem Kopf (Position " + stelle + ")"
                                  : "Die Bandzelle an Position " + stelle;
    Ablehnen(zelle + " enthaelt " + ZeichenBenennen(c));
}

} // namespace

void TMaschine::SpeicherbarPruefen() const {
    // The tape from left to right: LWort, the head cell, RWort (stored back to front).
    const std::string_view links = Band->LWort();
    const std::int64_t kopf = Band->Position();
    if (const std::size_t i = ErsteStelle(links, kNichtInWorten); i != std::string_view::npos)
        ZelleAblehnen(kopf - static_cast<std::int64_t>(links.size() - i), links[i], false);
    if (Band->Zeichen() == kDateiEnde) // LF and CR are carried as a character line
        ZelleAblehnen(kopf, Band->Zeichen(), true);
    const std::string_view rechts = Band->RWortUmgekehrt();
    if (const std::size_t i = LetzteStelle(rechts, kNichtInWorten); i != std::string_view::npos)
        ZelleAblehnen(kopf + 1 + static_cast<std::int64_t>(rechts.size() - 1 - i), rechts[i],
                      false);

    for (std::int32_t n = 0; n < Tafel->Count(); ++n) {
        const TBefehl& b = *Tafel->Befehl(n);
        const char* wie = b.Zeichen == kDateiEnde      ? " liest "
                          : b.NeuZeichen == kDateiEnde ? " schreibt "
                          : b.Bewegung == kDateiEnde   ? " hat als Kopfbefehl "
                                                       : nullptr;
        if (wie != nullptr)
            Ablehnen("Befehl " + std::to_string(n + 1) + " (" + BefehlOhneEnde(&b) + ")" + wie +
                     ZeichenBenennen(kDateiEnde));
    }
}

void TMaschine::Speichern(TSchreibDatei& datei) const {
    SpeicherbarPruefen();
    Schreiben(datei);
}

void TMaschine::Schreiben(TSchreibDatei& datei) const {
    datei.SchreibeZahl(Zustand);
    datei.SchreibeZahl(Schritte);
    datei.SchreibeZahl(Warten);
    Band->Speichern(datei);
    Tafel->Speichern(datei);
}

void TMaschine::Laden(TLeseDatei& datei) {
    // Everything is read first and taken over only when all of it was read, so that a file
    // that fails half-way leaves the machine as it was.
    const std::int32_t zustand = datei.LiesZahl();
    const std::int32_t schritte = datei.LiesZahl();
    const std::int32_t warten = datei.LiesZahl();
    TBand band;
    band.Laden(datei);
    TTafel tafel;
    tafel.Laden(datei);

    Zustand = zustand;
    Schritte = schritte;
    Warten = warten;
    *Band = std::move(band);
    Tafel->Tauschen(tafel); // the former instructions are freed with the local table
}

void TMaschine::LadenAusDatei(const std::string& name) {
    TLeseDatei datei = TLeseDatei::Oeffnen(name);
    TMaschine gelesen;
    gelesen.Laden(datei);
    datei.Schliessen();
    Uebernehmen(gelesen);
}

void TMaschine::Uebernehmen(TMaschine& andere) {
    Zustand = andere.Zustand;
    Schritte = andere.Schritte;
    Warten = andere.Warten;
    *Band = std::move(*andere.Band);
    Tafel->Tauschen(*andere.Tafel);
}

void TMaschine::SpeichernInDatei(const std::string& name) const {
    SpeicherbarPruefen(); // before anything is opened: the former file stays as it is
    Plattform::SicherSchreiben(name, [this](Plattform::TDatei& ziel) {
        TSchreibDatei datei(ziel);
        Schreiben(datei);
        datei.Schliessen();
    });
}
