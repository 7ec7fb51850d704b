// Whole machine files on the disk: saving and loading with the file error messages, former
// files kept on a failure, links, long tapes and refused saves.

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBefehl.h"
#include "model/maschine/UMaschine.h"
#include "tests/model/DateiHilfe.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace DateiHilfe;

namespace {

class GanzeDatei : public ::testing::Test {
protected:
    std::string Pfad(const std::string& name) const { return ordner_.Pfad(name); }
    // The names in the folder other than the given one (temporary files left behind).
    std::vector<std::string> Uebrige(const std::string& ausser) const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner_.Ordner()))
            if (Utf8Name(e.path().filename()) != ausser)
                namen.push_back(Utf8Name(e.path().filename()));
        return namen;
    }
    static bool IstRoot() {
#ifdef _WIN32
        return false;
#else
        return geteuid() == 0;
#endif
    }

    TTestordner ordner_;
};

void ErwarteFehler(const std::function<void()>& tun, const std::string& meldung) {
    try {
        tun();
        ADD_FAILURE() << "no error, expected " << meldung;
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), meldung);
    }
}

TEST_F(GanzeDatei, SpeichernUndLaden) {
    TMaschine m;
    Beispiel(m);
    m.SpeichernInDatei(Pfad("beispiel.tm"));
    EXPECT_EQ(Lesen(Pfad("beispiel.tm")), kBeispiel);
    EXPECT_TRUE(Uebrige("beispiel.tm").empty());

    TMaschine geladen;
    const TBand* const band = geladen.Band.get();
    const TTafel* const tafel = geladen.Tafel.get();
    geladen.LadenAusDatei(Pfad("beispiel.tm"));
    EXPECT_EQ(Beschreibung(geladen), kBeispielBeschreibung);
    EXPECT_EQ(geladen.Band.get(), band);
    EXPECT_EQ(geladen.Tafel.get(), tafel);
}

// A tape far longer than one block of the writer goes to the file whole and comes back.
TEST_F(GanzeDatei, LangesBand) {
    std::string r;
    for (int i = 0; i < 300000; ++i)
        r.push_back(static_cast<char>('a' + i % 26));
    TMaschine m;
    m.Band->Setzen(std::string(200000, 'l') + "m", 'k', r);
    m.SpeichernInDatei(Pfad("lang.tm"));
    EXPECT_TRUE(Lesen(Pfad("lang.tm")) == Gespeichert(m));
    TMaschine geladen;
    geladen.LadenAusDatei(Pfad("lang.tm"));
    EXPECT_TRUE(Beschreibung(geladen) == Beschreibung(m));
}

// A refused save opens nothing: the former file keeps its contents, a new name stays free,
// and no temporary file is left.
TEST_F(GanzeDatei, UnspeicherbaresLaesstDateiUnberuehrt) {
    for (const auto& f : UnspeicherbareMaschinen()) {
        SCOPED_TRACE(f.Name);
        Schreiben(Pfad("alt.tm"), kBeispiel);
        TMaschine m;
        f.Einrichten(m);
        EXPECT_THROW(m.SpeichernInDatei(Pfad("alt.tm")), ENichtSpeicherbar);
        EXPECT_THROW(m.SpeichernInDatei(Pfad("neu.tm")), ENichtSpeicherbar);
        EXPECT_EQ(Lesen(Pfad("alt.tm")), kBeispiel);
        EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
    }
}

#ifndef _WIN32
// POSIX only: on Windows a symbolic link needs an administrator or developer mode to be made.

// Saving through a symbolic link writes its target, also one that does not exist yet (it is
// created, as opening the name for writing would), and the link stays a link. A relative
// target counts from the link's folder; links to links are followed to the end.
TEST_F(GanzeDatei, SpeichernDurchVerknuepfung) {
    fs::create_directory(Pfad("unter"));
    Schreiben(Pfad("da.tm"), "alt\r\n");
    const struct {
        const char* Link;
        std::string Ziel;  // as the link holds it
        const char* Datei; // the file written
    } faelle[] = {
        {"neu.tm", "ziel.tm", "ziel.tm"},
        {"unter/neu.tm", "../ziel2.tm", "ziel2.tm"},
        {"absolut.tm", Pfad("unter/ziel3.tm"), "unter/ziel3.tm"},
        {"kette.tm", "neu2.tm", "unter/ziel4.tm"}, // neu2.tm -> unter/neu2.tm -> ziel4.tm
        {"vorhanden.tm", "da.tm", "da.tm"},
    };
    ASSERT_EQ(::symlink("ziel4.tm", Pfad("unter/neu2.tm").c_str()), 0);
    ASSERT_EQ(::symlink("unter/neu2.tm", Pfad("neu2.tm").c_str()), 0);
    TMaschine m;
    Beispiel(m);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Link);
        ASSERT_EQ(::symlink(f.Ziel.c_str(), Pfad(f.Link).c_str()), 0);
        const std::string datei = Pfad(f.Datei);
        m.SpeichernInDatei(Pfad(f.Link));
        EXPECT_TRUE(fs::is_symlink(Pfad(f.Link)));
        EXPECT_EQ(fs::read_symlink(Pfad(f.Link)), f.Ziel);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(datei)));
        EXPECT_EQ(Lesen(datei), kBeispiel);
    }
    EXPECT_TRUE(fs::is_symlink(Pfad("neu2.tm")));
    EXPECT_TRUE(fs::is_symlink(Pfad("unter/neu2.tm")));

    // A target in a folder that does not exist: the message of opening it, nothing made.
    ASSERT_EQ(::symlink("fehlt/ziel.tm", Pfad("ohneOrdner.tm").c_str()), 0);
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("ohneOrdner.tm")); }, "Invalid filename");
    EXPECT_TRUE(fs::is_symlink(Pfad("ohneOrdner.tm")));
    EXPECT_FALSE(fs::exists(Pfad("fehlt")));
}
#endif

TEST_F(GanzeDatei, LadefehlerAendernNichts) {
    fs::create_directory(Pfad("ordner"));
    Schreiben(Pfad("kaputt.tm"), kBeispiel.substr(0, 40) + "1x\r\n" + kBeispiel.substr(40));
    const struct {
        std::string Name;
        std::string Meldung;
    } faelle[] = {
        {Pfad("fehlt.tm"), "File not found"},         {Pfad("fehlt/x.tm"), "Invalid filename"},
        {Pfad("kaputt.tm/x.tm"), "Invalid filename"}, {Pfad("ordner"), "File access denied"},
        {Pfad("kaputt.tm"), "Invalid numeric input"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        TMaschine m;
        m.Zustand = 4;
        m.Band->Setzen("q", 'r', "s");
        m.Tafel->Einfuegen(BefehlAusText("Z4 r : t N Z4", m.Band->Bewegungen()));
        const std::string vorher = Beschreibung(m);
        ErwarteFehler([&] { m.LadenAusDatei(f.Name); }, f.Meldung);
        EXPECT_EQ(Beschreibung(m), vorher);
    }
}

#ifndef _WIN32
// Windows has no permission bit that forbids reading (only access lists do).
TEST_F(GanzeDatei, LadenOhneLeserecht) {
    if (IstRoot())
        GTEST_SKIP() << "running as root: a file without read permission can still be read";
    Schreiben(Pfad("gesperrt.tm"), kBeispiel);
    chmod(Pfad("gesperrt.tm").c_str(), 0200);
    TMaschine m;
    ErwarteFehler([&] { m.LadenAusDatei(Pfad("gesperrt.tm")); }, "File access denied");
    EXPECT_EQ(Beschreibung(m), Beschreibung(TMaschine()));
}
#endif

TEST_F(GanzeDatei, SpeicherfehlerMeldungen) {
    fs::create_directory(Pfad("ordner"));
    Schreiben(Pfad("datei.tm"), "x");
    TMaschine m;
    Beispiel(m);
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("fehlt/x.tm")); }, "Invalid filename");
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("datei.tm/x.tm")); }, "Invalid filename");
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("ordner")); }, "File access denied");
    EXPECT_TRUE(fs::is_directory(Pfad("ordner")));
    EXPECT_TRUE(fs::is_empty(Pfad("ordner")));

#ifndef _WIN32
    // A full disk, as Linux's /dev/full reports it (Windows has no such device).
    ErwarteFehler([&] { m.SpeichernInDatei("/dev/full"); }, "I/O error 28");
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is no longer a device";
#endif
    EXPECT_EQ(Beschreibung(m), kBeispielBeschreibung);
}

TEST_F(GanzeDatei, SchreibgeschuetzteDatei) {
    if (IstRoot())
        GTEST_SKIP() << "running as root: a read-only file can still be written";
    Schreiben(Pfad("alt.tm"), "alt\r\n");
    fs::permissions(Utf8Pfad(Pfad("alt.tm")),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    TMaschine m;
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("alt.tm")); }, "File access denied");
    EXPECT_EQ(Lesen(Pfad("alt.tm")), "alt\r\n");
    EXPECT_TRUE(Uebrige("alt.tm").empty());
}

#ifndef _WIN32
// POSIX only: the file size limit and child processes (fork) have no counterpart on Windows;
// there the platform's own tests make the write fail half-way.

// A save that fails while writing (here: the file size limit of a child process) leaves the
// former file as it was and no temporary file behind.
TEST_F(GanzeDatei, FehlgeschlagenesSpeichernBehaeltAlteDatei) {
    const std::string alt = "alt\r\n";
    Schreiben(Pfad("alt.tm"), alt);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            _exit(10);
        TMaschine m;
        m.Band->Setzen(std::string(100, 'l'), 'k', std::string(100, 'r'));
        int ergebnis = 1;
        try {
            m.SpeichernInDatei(Pfad("alt.tm"));
        } catch (const EInOutError& e) {
            ergebnis = std::string(e.what()) == "I/O error 27" ? 0 : 2;
        } catch (...) {
            ergebnis = 3;
        }
        _exit(ergebnis);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: other message, 3: other error";
    EXPECT_EQ(Lesen(Pfad("alt.tm")), alt);
    EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
}

// The permission bits of POSIX (Windows keeps a read-only attribute instead, which the
// platform's tests cover).
TEST_F(GanzeDatei, SpeichernErsetztUndBehaeltRechte) {
    for (const fs::perms rechte :
         {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
              fs::perms::others_write}) {
        Schreiben(Pfad("alt.tm"), "eine viel laengere alte Datei\r\n" + std::string(200, 'x'));
        fs::permissions(Pfad("alt.tm"), rechte);
        TMaschine m;
        Beispiel(m);
        m.SpeichernInDatei(Pfad("alt.tm"));
        EXPECT_EQ(Lesen(Pfad("alt.tm")), kBeispiel);
        EXPECT_EQ(fs::status(Pfad("alt.tm")).permissions(), rechte);
        EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
    }
}
#endif

} // namespace
