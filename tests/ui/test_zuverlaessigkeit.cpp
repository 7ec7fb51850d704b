// Failures of the system met through the real file commands (the dialog answered, the error
// box read), and saves over files that a temporary file renamed over them would spoil.
#include "ZuverlaessigkeitTest.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const QString kTitel = QStringLiteral("Zellomat  V 0.nix");

std::optional<std::string> Inhalt(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    if (!f)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Temporary files a save left behind beside the file: ".~zellomat-...".
std::vector<std::string> Reste(const std::string& datei) {
    std::vector<std::string> reste;
    const fs::path p(datei);
    std::error_code fehler;
    const std::string praefix = ".~zellomat-";
    for (const auto& e : fs::directory_iterator(p.parent_path(), fehler))
        if (e.path().filename().string().rfind(praefix, 0) == 0)
            reste.push_back(e.path().string());
    return reste;
}

// Fills the process's descriptors, below a lowered soft limit, until the next open fails
// with EMFILE; and gives them back.
struct Deskriptoren {
    rlimit alt{};
    std::vector<int> belegt;
    bool aktiv = false;

    void Fuellen() {
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &alt), 0);
        rlimit neu = alt;
        neu.rlim_cur = std::min<rlim_t>(alt.rlim_cur, 256);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &neu), 0);
        aktiv = true;
        for (;;) {
            const int fd = ::dup(STDERR_FILENO);
            if (fd < 0) {
                EXPECT_EQ(errno, EMFILE);
                break;
            }
            belegt.push_back(fd);
        }
    }
    void Freigeben() {
        for (const int fd : belegt)
            ::close(fd);
        belegt.clear();
        if (aktiv) {
            EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &alt), 0);
        }
        aktiv = false;
    }
};

// Limits the size of the files the process writes; SIGXFSZ is ignored, so a write beyond
// the limit fails with EFBIG.
struct Dateigroesse {
    rlimit alt{};
    struct sigaction altSignal {};
    bool aktiv = false;

    void Begrenzen(rlim_t bytes) {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
        struct sigaction ignorieren {};
        ignorieren.sa_handler = SIG_IGN;
        ASSERT_EQ(sigaction(SIGXFSZ, &ignorieren, &altSignal), 0);
        rlimit neu = alt;
        neu.rlim_cur = bytes;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &neu), 0);
        aktiv = true;
    }
    void Aufheben() {
        if (!aktiv)
            return;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &alt), 0);
        EXPECT_EQ(sigaction(SIGXFSZ, &altSignal, nullptr), 0);
        aktiv = false;
    }
};

// Removes answers armed with ModalBeantworten that no modal widget took (after a failure).
void OffeneAntwortenVerwerfen() {
    for (QTimer* t : qApp->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
        delete t;
}

// ---------------------------------------------------------------------------------------------
// Failures of the system met by the file commands

struct Umgebung {
    QString ordner;
    // The file a save must leave byte for byte as it was; a file that must not come into
    // being; further files beside which no temporary file of the save may remain.
    std::string altesZiel;
    std::string neuesZiel;
    std::vector<std::string> resteBei;
    std::string ueberspringen; // reason to skip, when the case cannot be set up here
    bool ohneRechte = false;
    Deskriptoren deskriptoren;
    Dateigroesse groesse;
};

struct DateiFall {
    const char* name;
    bool laden;
    const char* meldung;
    // Sets the case up; returns the name chosen in the dialog.
    QString (*vorbereiten)(Umgebung& u);
    // Right before the dialog is confirmed, and when the error box shows (and in any case
    // after the command): the failure is brought about for the command only.
    void (*vorher)(Umgebung& u) = nullptr;
    void (*zurueck)(Umgebung& u) = nullptr;
    // After the dialog has closed, before the command opens the file.
    void (*danach)(Umgebung& u) = nullptr;
    // Further checks of the files after the command.
    void (*pruefen)(Umgebung& u) = nullptr;

    friend void PrintTo(const DateiFall& f, std::ostream* os) { *os << f.name; }
};

std::string In(const Umgebung& u, const char* name) {
    return Pfad(u.ordner) + "/" + name;
}

void Schreiben(const std::string& pfad, const std::string& inhalt, mode_t modus) {
    std::ofstream(pfad, std::ios::binary) << inhalt;
    ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
}

void Ordner(const std::string& pfad, mode_t modus) {
    ASSERT_EQ(::mkdir(pfad.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
}

const std::string kEineMaschine = "5\r\n0\r\n0\r\nzz\r\ny\r\n\r\n0\r\n";

// Whether nobody (or, without root, this user) can open the file as asked.
bool OhneRechteOeffenbar(const std::string& pfad, int art) {
    const bool abgegeben = RechteAbgeben();
    const int fd = ::open(pfad.c_str(), art | O_CLOEXEC);
    if (abgegeben)
        RechteZurueck();
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

void OhneRechte(Umgebung& u) {
    if (u.ohneRechte) {
        ASSERT_TRUE(RechteAbgeben());
    }
}
void RechteWieder(Umgebung&) {
    RechteZurueck();
}

// The cases without permission need another user than root, or a file this user cannot
// open anyway.
void OhneRechteEinrichten(Umgebung& u, const std::string& probe, int art) {
    u.ohneRechte = geteuid() == 0;
    if (OhneRechteOeffenbar(probe, art))
        u.ueberspringen = "the file can be opened without the permission";
}

QString SymlinkAufDevFull(Umgebung& u) {
    struct stat st {};
    if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) {
        u.ueberspringen = "no /dev/full";
        return {};
    }
    // The dialog adds ".tm" to a name without extension: the device is reached through a
    // link that has one.
    const std::string link = In(u, "voll.tm");
    EXPECT_EQ(::symlink("/dev/full", link.c_str()), 0);
    u.resteBei.push_back("/dev/full");
    return QFile::decodeName(link.c_str());
}

// Walks the path of a failing load and a failing save once, box included. The undefined-
// behaviour sanitizer checks each polymorphic type the first time it meets it with the help
// of a pipe, which it cannot make while every descriptor is taken: it would take that for a
// broken object.
void Vorlaufen(Umgebung& u) {
    for (const char* befehl : {"Laden1", "Speichern1"}) {
        BoxInhalt box;
        const QString name = u.ordner + "/fehlt/vorlauf.tm";
        ModalBeantworten([&box, name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EintippenUndWaehlen(dialog, name);
            BoxLesen(&box);
        });
        Form1->findChild<QAction*>(QString::fromLatin1(befehl))->trigger();
        EXPECT_EQ(box.Text, "Invalid filename.");
    }
}

void GrosseTafel(Umgebung& u) {
    // 6000 instructions in key order: far more than one block of the writer. Their symbols
    // avoid code 26, which a machine file cannot carry.
    Maschine->Tafel->Leeren();
    for (std::int32_t z = 0; z < 30; ++z)
        for (int c = 32; c < 232; ++c) {
            auto b = std::make_unique<TBefehl>();
            b->Setzen(z, static_cast<char>(c), 'x', 'R', z + 1, c % 7 == 0);
            Maschine->Tafel->Anhaengen(std::move(b));
        }
    Form1->Anzeigen();
    u.altesZiel = In(u, "vorher.tm");
}

const DateiFall kDateiFaelle[] = {
    // ---- Laden ----
    {"Laden_FehlendeDatei", true, "File not found.",
     [](Umgebung& u) { return u.ordner + "/gibt-es-nicht.tm"; }},
    {"Laden_FehlenderOrdner", true, "Invalid filename.",
     [](Umgebung& u) { return u.ordner + "/fehlt/maschine.tm"; }},
    {"Laden_OrdnerStattDatei", true, "File access denied.",
     [](Umgebung& u) { return u.ordner + "/ordner.tm"; }, nullptr, nullptr,
     // The dialog does not accept a folder as the file: it becomes one after the choice.
     [](Umgebung& u) { Ordner(In(u, "ordner.tm"), 0755); }},
    {"Laden_OhneLeserecht", true, "File access denied.",
     [](Umgebung& u) {
         Ordner(In(u, "frei"), 0777);
         Schreiben(In(u, "frei/geheim.tm"), kEineMaschine, 0000);
         OhneRechteEinrichten(u, In(u, "frei/geheim.tm"), O_RDONLY);
         return u.ordner + "/frei/geheim.tm";
     },
     OhneRechte, RechteWieder},
    {"Laden_ZuVieleOffeneDateien", true, "Too many open files.",
     [](Umgebung& u) {
         Vorlaufen(u);
         return u.ordner + "/vorher.tm";
     },
     [](Umgebung& u) { u.deskriptoren.Fuellen(); },
     [](Umgebung& u) { u.deskriptoren.Freigeben(); }},
    // ---- Speichern ----
    {"Speichern_FehlenderOrdner", false, "Invalid filename.",
     [](Umgebung& u) {
         u.neuesZiel = In(u, "fehlt/maschine.tm");
         return u.ordner + "/fehlt/maschine.tm";
     },
     nullptr, nullptr, nullptr, [](Umgebung& u) { EXPECT_FALSE(fs::exists(In(u, "fehlt"))); }},
    {"Speichern_OrdnerStattDatei", false, "File access denied.",
     [](Umgebung& u) { return u.ordner + "/ordner.tm"; }, nullptr, nullptr,
     [](Umgebung& u) { Ordner(In(u, "ordner.tm"), 0755); },
     [](Umgebung& u) {
         EXPECT_TRUE(fs::is_directory(In(u, "ordner.tm")));
         EXPECT_TRUE(fs::is_empty(In(u, "ordner.tm")));
     }},
    // Also when only the effective user lacks the permission (the temporary file would
    // otherwise be renamed over the read-only file).
    {"Speichern_SchreibgeschuetzteDatei", false, "File access denied.",
     [](Umgebung& u) {
         Ordner(In(u, "frei"), 0777);
         Schreiben(In(u, "frei/schreibgeschuetzt.tm"), kEineMaschine, 0444);
         u.altesZiel = In(u, "frei/schreibgeschuetzt.tm");
         OhneRechteEinrichten(u, u.altesZiel, O_WRONLY);
         return u.ordner + "/frei/schreibgeschuetzt.tm";
     },
     OhneRechte, RechteWieder},
    {"Speichern_SchreibgeschuetzteDateiImSchreibgeschuetztenOrdner", false, "File access denied.",
     [](Umgebung& u) {
         Ordner(In(u, "gesperrt"), 0777);
         Schreiben(In(u, "gesperrt/alt.tm"), kEineMaschine, 0444);
         EXPECT_EQ(::chmod(In(u, "gesperrt").c_str(), 0555), 0);
         u.altesZiel = In(u, "gesperrt/alt.tm");
         OhneRechteEinrichten(u, u.altesZiel, O_WRONLY);
         return u.ordner + "/gesperrt/alt.tm";
     },
     OhneRechte, RechteWieder},
    {"Speichern_NeueDateiImSchreibgeschuetztenOrdner", false, "File access denied.",
     [](Umgebung& u) {
         Ordner(In(u, "gesperrt"), 0555);
         u.neuesZiel = In(u, "gesperrt/neu.tm");
         u.ohneRechte = geteuid() == 0;
         if (!u.ohneRechte && ::access(In(u, "gesperrt").c_str(), W_OK) == 0)
             u.ueberspringen = "the folder is writable without the permission";
         return u.ordner + "/gesperrt/neu.tm";
     },
     OhneRechte, RechteWieder, nullptr,
     [](Umgebung& u) { EXPECT_TRUE(fs::is_empty(In(u, "gesperrt"))); }},
    {"Speichern_ZuVieleOffeneDateien", false, "Too many open files.",
     [](Umgebung& u) {
         Vorlaufen(u);
         u.altesZiel = In(u, "vorher.tm");
         return u.ordner + "/vorher.tm";
     },
     [](Umgebung& u) { u.deskriptoren.Fuellen(); },
     [](Umgebung& u) { u.deskriptoren.Freigeben(); }},
    {"Speichern_VolleFestplatte", false, "I/O error 28.", SymlinkAufDevFull, nullptr, nullptr,
     nullptr,
     [](Umgebung& u) {
         struct stat st {};
         ASSERT_EQ(::stat("/dev/full", &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
         EXPECT_TRUE(fs::is_symlink(In(u, "voll.tm")));
         EXPECT_EQ(fs::read_symlink(In(u, "voll.tm")), "/dev/full");
         EXPECT_TRUE(Reste(In(u, "voll.tm")).empty());
     }},
    {"Speichern_SchreibfehlerMittendrin", false, "I/O error 27.",
     [](Umgebung& u) {
         GrosseTafel(u);
         return u.ordner + "/vorher.tm";
     },
     [](Umgebung& u) { u.groesse.Begrenzen(16 * 1024); },
     [](Umgebung& u) { u.groesse.Aufheben(); }},
};

class DateiFehler : public Zuverlaessigkeit, public ::testing::WithParamInterface<DateiFall> {};

TEST_P(DateiFehler, IsReportedAndLosesNothing) {
    const DateiFall& fall = GetParam();
    MaschineEinrichten();
    Umgebung u;
    u.ordner = ordner_.path();
    const QString name = fall.vorbereiten(u);
    if (HasFatalFailure())
        return;
    if (!u.ueberspringen.empty())
        GTEST_SKIP() << u.ueberspringen;

    Feld("Edit_Schritte")->setText("99"); // shows whether the window was refreshed
    const Abbild vorher = Aufnehmen();
    const QString titel = Form1->windowTitle();
    const std::optional<std::string> alteDatei =
        u.altesZiel.empty() ? std::nullopt : Inhalt(u.altesZiel);
    if (!u.altesZiel.empty()) {
        ASSERT_TRUE(alteDatei.has_value());
    }

    BoxInhalt box;
    bool gewaehlt = false;
    ModalBeantworten([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        NameEintippen(dialog, name);
        EXPECT_EQ(dialog->selectedFiles().value(0), name);
        if (fall.vorher)
            fall.vorher(u);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take the name";
            dialog->reject();
        }
        gewaehlt = true;
        if (fall.danach)
            fall.danach(u);
        ModalBeantworten([&](QWidget* b) {
            if (fall.zurueck)
                fall.zurueck(u);
            auto* meldung = qobject_cast<QMessageBox*>(b);
            if (meldung == nullptr) {
                b->close();
                return;
            }
            box.Titel = meldung->windowTitle();
            box.Text = meldung->text();
            box.Icon = meldung->icon();
            box.Gesehen = true;
            meldung->button(QMessageBox::Ok)->click();
        });
    });
    Menue(fall.laden ? "Laden1" : "Speichern1")->trigger();
    if (fall.zurueck)
        fall.zurueck(u);
    if (!box.Gesehen)
        OffeneAntwortenVerwerfen();

    ASSERT_TRUE(gewaehlt);
    ASSERT_TRUE(box.Gesehen) << "no error box; caption now " << Form1->windowTitle().toStdString();
    EXPECT_EQ(box.Text, fall.meldung);
    EXPECT_EQ(box.Titel, kTitel);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);

    EXPECT_EQ(Aufnehmen(), vorher);
    EXPECT_EQ(Form1->windowTitle(), titel);
    EXPECT_TRUE(static_cast<bool>(Maschine->OnSchritt));
    // A failed load refreshes the window, a failed save does not.
    EXPECT_EQ(Feld("Edit_Schritte")->text(),
              fall.laden ? QString::number(vorher.Schritte) : QStringLiteral("99"));

    if (!fall.laden) {
        if (alteDatei) {
            EXPECT_EQ(Inhalt(u.altesZiel), alteDatei) << "the former file was changed";
        }
        if (!u.neuesZiel.empty()) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(u.neuesZiel)));
        }
        u.resteBei.push_back(Pfad(name));
        u.resteBei.push_back(Pfad(Datei("vorher.tm")));
        for (const std::string& datei : u.resteBei)
            EXPECT_EQ(Reste(datei), std::vector<std::string>{}) << "beside " << datei;
    }
    if (fall.pruefen)
        fall.pruefen(u);

    // Everything works as before: the machine saves and loads again.
    DateiWaehlen(Datei("danach.tm"));
    Menue("Speichern1")->trigger();
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : danach.tm");
    DateiWaehlen(Datei("danach.tm"));
    Menue("Laden1")->trigger();
    EXPECT_EQ(Aufnehmen(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Faelle, DateiFehler, ::testing::ValuesIn(kDateiFaelle),
                         [](const ::testing::TestParamInfo<DateiFall>& info) {
                             return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------------------------
// Saves where a temporary file renamed over the target would go wrong: the file is then
// written in place, as opening it for writing does.

class Speichern : public Zuverlaessigkeit {
protected:
    // Saves through the dialog, as nobody when rechteAbgeben; the box, if one showed.
    BoxInhalt SpeichernAls(const std::string& ziel, bool rechteAbgeben) {
        BoxInhalt box;
        ModalBeantworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            if (rechteAbgeben) {
                ASSERT_TRUE(RechteAbgeben());
            }
            EintippenUndWaehlen(dialog, QFile::decodeName(ziel.c_str()));
            BoxLesen(&box);
        });
        Menue("Speichern1")->trigger();
        RechteZurueck();
        if (!box.Gesehen)
            OffeneAntwortenVerwerfen();
        return box;
    }

    // What a save of the machine as it is now writes.
    std::string Erwartet() {
        const std::string datei = Pfad(Datei("erwartet.tm"));
        Maschine->SpeichernInDatei(datei);
        return Inhalt(datei).value_or("");
    }
};

// A writable file of another user in a folder with the sticky bit (as /tmp has): a temporary
// file may be made but not renamed over the file, which may be written all the same.
TEST_F(Speichern, SaveOverAWritableFileInAStickyFolderSucceeds) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    MaschineEinrichten();
    const std::string ordner = Pfad(Datei("klebrig"));
    Ordner(ordner, 01777);
    const std::string ziel = ordner + "/gemeinsam.tm";
    Schreiben(ziel, kEineMaschine, 0666);
    const std::string erwartet = Erwartet();

    const BoxInhalt box = SpeichernAls(ziel, true);
    EXPECT_FALSE(box.Gesehen) << box.Text.toStdString();
    EXPECT_EQ(Inhalt(ziel), erwartet);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gemeinsam.tm");
    EXPECT_EQ(Reste(ziel), std::vector<std::string>{});
}

// A writable file of another user: replacing it with a file of the saving user would change
// its owner (and group), and its former owner might no longer write it.
TEST_F(Speichern, SaveOverAWritableFileOfAnotherUserKeepsItsOwner) {
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    MaschineEinrichten();
    const std::string ordner = Pfad(Datei("frei"));
    Ordner(ordner, 0777);
    const std::string ziel = ordner + "/gemeinsam.tm";
    Schreiben(ziel, kEineMaschine, 0664);
    ASSERT_EQ(::chmod(ziel.c_str(), 0666), 0);
    const std::string erwartet = Erwartet();

    const BoxInhalt box = SpeichernAls(ziel, true);
    EXPECT_FALSE(box.Gesehen) << box.Text.toStdString();
    EXPECT_EQ(Inhalt(ziel), erwartet);
    struct stat st {};
    ASSERT_EQ(::stat(ziel.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u) << "the saving user took the file over";
    EXPECT_EQ(st.st_gid, 0u);
}

// A file with a second name (a hard link): opening it for writing writes the one file under
// both names; renaming a new file over one name would leave the other with the former
// contents.
TEST_F(Speichern, SaveOverAFileWithASecondNameWritesBothNames) {
    MaschineEinrichten();
    const std::string ziel = Pfad(Datei("a.tm"));
    const std::string zweiter = Pfad(Datei("b.tm"));
    Schreiben(ziel, kEineMaschine, 0644);
    ASSERT_EQ(::link(ziel.c_str(), zweiter.c_str()), 0);
    const std::string erwartet = Erwartet();

    const BoxInhalt box = SpeichernAls(ziel, false);
    EXPECT_FALSE(box.Gesehen) << box.Text.toStdString();
    EXPECT_EQ(Inhalt(ziel), erwartet);
    EXPECT_EQ(Inhalt(zweiter), erwartet) << "the second name keeps the former machine";
}

// A name a little shorter than the longest the file system allows: the temporary file's name
// must not grow with it.
TEST_F(Speichern, SaveUnderALongButValidNameSucceeds) {
    MaschineEinrichten();
    const long laengster = ::pathconf(Pfad(ordner_.path()).c_str(), _PC_NAME_MAX);
    if (laengster <= 0 || laengster > 1000)
        GTEST_SKIP() << "no limit of the name length";
    const std::string name = std::string(static_cast<std::size_t>(laengster) - 3, 'm') + ".tm";
    const std::string ziel = Pfad(ordner_.path()) + "/" + name;
    const std::string erwartet = Erwartet();

    const BoxInhalt box = SpeichernAls(ziel, false);
    EXPECT_FALSE(box.Gesehen) << box.Text.toStdString();
    EXPECT_EQ(Inhalt(ziel), erwartet);
}

} // namespace
