#include "model/UMaschine.h"

#include "model/UDatei.h"
#include "model/ULaufkern.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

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
inline void TMaschine::Ausfuehren(const TBefehl& befehl) {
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

void TMaschine::Speichern(TSchreibDatei& datei) const {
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

    Zustand = gelesen.Zustand;
    Schritte = gelesen.Schritte;
    Warten = gelesen.Warten;
    *Band = std::move(*gelesen.Band);
    Tafel->Tauschen(*gelesen.Tafel);
}

namespace {

// The file that a save replaces: a link is followed, so that the file it points to is
// written, as opening it for writing would.
std::string Ziel(const std::string& name) {
    struct stat st {};
    if (lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* echt = realpath(name.c_str(), nullptr)) {
            std::string ziel(echt);
            std::free(echt);
            return ziel;
        }
    }
    return name;
}

// A new file beside the target, with a short name of its own so that any valid target name
// leaves room for it.
int TempAnlegen(const std::string& ziel, std::string& tempName) {
    const auto trenner = ziel.find_last_of('/');
    const std::string ordner = trenner == std::string::npos ? "" : ziel.substr(0, trenner + 1);
    for (int versuch = 0; versuch < 100; ++versuch) {
        tempName =
            ordner + ".~zellomat-" + std::to_string(getpid()) + "-" + std::to_string(versuch);
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

void TMaschine::SpeichernInDatei(const std::string& name) const {
    const std::string ziel = Ziel(name);
    struct stat st {};
    const bool vorhanden = ::stat(ziel.c_str(), &st) == 0;
    if (!vorhanden && errno != ENOENT)
        throw DateiFehler(errno, ziel);
    if (vorhanden && S_ISDIR(st.st_mode))
        throw DateiFehler(EISDIR, ziel);

    const auto direktSchreiben = [&] {
        const int fd = ::open(ziel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0)
            throw DateiFehler(errno, ziel);
        TSchreibDatei datei(fd);
        Speichern(datei);
        datei.Schliessen();
    };
    if (vorhanden && !S_ISREG(st.st_mode)) {
        // A device or a pipe is written directly: there is no file to keep.
        direktSchreiben();
        return;
    }
    if (vorhanden && ::faccessat(AT_FDCWD, ziel.c_str(), W_OK, AT_EACCESS) != 0)
        throw DateiFehler(errno, ziel);

    // A file with further names (hard links) must change under every name: only writing in
    // place does that.
    if (vorhanden && st.st_nlink > 1) {
        direktSchreiben();
        return;
    }

    std::string tempName;
    const int fd = TempAnlegen(ziel, tempName);
    if (fd < 0) {
        // A writable file in a folder where no new file may be made can only be
        // overwritten in place.
        if (vorhanden && (errno == EACCES || errno == EPERM)) {
            direktSchreiben();
            return;
        }
        throw DateiFehler(errno, ziel);
    }
    bool anOrtUndStelle = false;
    try {
        TSchreibDatei datei(fd);
        if (vorhanden) {
            // The new file takes the former one's permissions and owner. Where the owner
            // cannot be kept (another user's file), the file is overwritten in place instead.
            (void)::fchmod(fd, st.st_mode & 07777);
            if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
                ::fchown(fd, st.st_uid, st.st_gid) != 0)
                anOrtUndStelle = true;
        }
        if (!anOrtUndStelle) {
            Speichern(datei);
            datei.Schliessen();
            if (::rename(tempName.c_str(), ziel.c_str()) != 0) {
                // A sticky folder lets only the owner replace the file, yet others may
                // write it.
                if (!vorhanden || (errno != EPERM && errno != EACCES))
                    throw DateiFehler(errno, ziel);
                anOrtUndStelle = true;
            }
        }
    } catch (...) {
        ::unlink(tempName.c_str());
        throw;
    }
    if (anOrtUndStelle) {
        ::unlink(tempName.c_str());
        direktSchreiben();
    }
}
