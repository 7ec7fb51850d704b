// Reliability of the running program: failures of the system met through the real file
// commands (the dialog answered, the error box read), and a long run at delay 0 into which
// the events of all three windows are fed, nested, in a seeded random order.
#include "ProgrammTest.h"

#include "model/grundlagen/UFehler.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMAT_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMAT_MIT_ASAN 1
#endif
#endif
#ifndef ZELLOMAT_MIT_ASAN
#define ZELLOMAT_MIT_ASAN 0
#endif

// Texts of the windows print as text in the failure messages.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

namespace fs = std::filesystem;

const QString kTitel = QStringLiteral("Zellomat  V 0.nix");
const QString kDaten = QStringLiteral(ZELLOMAT_TESTDATEN "/zuverlaessigkeit");
constexpr uid_t kNiemand = 65534;

void Befehl(std::int32_t zustand, char zeichen, char neu, char bewegung, std::int32_t folge,
            bool halt = false) {
    auto b = std::make_unique<TBefehl>();
    b->Setzen(zustand, zeichen, neu, bewegung, folge, halt);
    Maschine->Tafel->Einfuegen(std::move(b));
}

std::string Pfad(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

// Everything of the machine that a file command may change or must keep.
struct Abbild {
    std::int32_t Zustand = 0;
    std::int32_t Schritte = 0;
    std::int32_t Warten = 0;
    bool Gestoppt = false;
    bool Unterbrochen = false;
    std::string LWort;
    char Zeichen = ' ';
    std::string RWort;
    std::int32_t Position = 0;
    std::vector<std::string> Tafel;
    bool operator==(const Abbild&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Abbild& a) {
    os << "state " << a.Zustand << ", steps " << a.Schritte << ", delay " << a.Warten
       << (a.Gestoppt ? ", halted" : "") << (a.Unterbrochen ? ", interrupted" : "") << ", tape '"
       << a.LWort << "^" << a.Zeichen << a.RWort << "' at " << a.Position << ", " << a.Tafel.size()
       << " instructions";
    for (std::size_t i = 0; i < a.Tafel.size() && i < 4; ++i)
        os << " [" << a.Tafel[i] << "]";
    return os;
}

Abbild Aufnehmen() {
    Abbild a;
    a.Zustand = Maschine->Zustand;
    a.Schritte = Maschine->Schritte;
    a.Warten = Maschine->Warten;
    a.Gestoppt = Maschine->Gestoppt;
    a.Unterbrochen = Maschine->Unterbrochen;
    a.LWort = std::string(Maschine->Band->LWort());
    a.Zeichen = Maschine->Band->Zeichen();
    a.RWort = Maschine->Band->RWort();
    a.Position = Maschine->Band->Position();
    for (std::int32_t i = 0; i < Maschine->Tafel->Count(); ++i)
        a.Tafel.push_back(AlsText(Maschine->Tafel->Befehl(i)));
    return a;
}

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

// Puts the full name into an open file dialog. selectFile clears what the dialog had
// selected (the name chosen last, which a case may have turned into a folder), but resolves
// a name in a folder that does not exist against the dialog's own folder: the name field
// then gets the full name, as the learner would type it.
void NameEintippen(QFileDialog* dialog, const QString& name) {
    if (QWidget* fokus = dialog->focusWidget())
        fokus->clearFocus();
    dialog->selectFile(name);
    if (auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        feld->setText(name);
}

// Chooses the name in an open file dialog and confirms it; a dialog that stays open is
// closed, so that the test fails instead of waiting.
void Waehlen(QFileDialog* dialog, const QString& name) {
    NameEintippen(dialog, name);
    static_cast<QDialog*>(dialog)->accept();
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog did not take " << name.toStdString();
        dialog->reject();
    }
}

// Drops the effective user and group to nobody (the real user stays root), and back.
bool RechteAbgeben() {
    return geteuid() == 0 && setegid(kNiemand) == 0 && seteuid(kNiemand) == 0;
}
void RechteZurueck() {
    if (getuid() == 0 && geteuid() != 0) {
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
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

class Zuverlaessigkeit : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        ASSERT_TRUE(ordner_.isValid());
        // Others (nobody, in the cases without permission) may pass through the folder.
        ASSERT_EQ(::chmod(Pfad(ordner_.path()).c_str(), 0755), 0);
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        // A box or dialog that no answer closes fails the test instead of hanging it.
        QObject::connect(&wache_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal widget was left open";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        wache_.start(ZELLOMAT_MIT_ASAN ? 300000 : 90000);
    }
    void TearDown() override {
        wache_.stop();
        RechteZurueck();
        // Folders without write permission would keep QTemporaryDir from removing them.
        for (const auto& e : fs::recursive_directory_iterator(Pfad(ordner_.path())))
            if (e.is_directory() && !e.is_symlink())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
        ProgrammTest::TearDown();
    }

    QString Datei(const QString& name) const { return ordner_.filePath(name); }
    QAction* Menue(const char* name) { return Control<QAction>(Form1, name); }
    QLineEdit* Feld(const char* name) { return Control<QLineEdit>(Form1, name); }
    QPushButton* Knopf(const char* name) { return Control<QPushButton>(Form1, name); }

    // Answers the next file dialog with the name and OK.
    static void DateiWaehlen(const QString& name) {
        ModalBeantworten([name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            Waehlen(dialog, name);
        });
    }

    // A machine with something in every field, saved as "vorher.tm" (which puts that name
    // into the caption) and changed afterwards, so that a save that went through would
    // change the former file.
    void MaschineEinrichten() {
        Befehl(0, ' ', '1', 'R', 1);
        Befehl(1, ' ', 'x', 'L', 0, true);
        Befehl(3, 'a', 'b', 'N', 3);
        Maschine->Band->Setzen("ab", 'x', "cd");
        Maschine->Band->GeheZu(5);
        Maschine->Zustand = 3;
        Maschine->Schritte = 17;
        Maschine->Warten = 2;
        Form1->Anzeigen();
        DateiWaehlen(Datei("vorher.tm"));
        Menue("Speichern1")->trigger();
        ASSERT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : vorher.tm");
        Befehl(7, 'q', 'r', 'R', 8);
        Maschine->Zustand = 1;
        Form1->Anzeigen();
    }

    QTemporaryDir ordner_;
    QTimer wache_;
};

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
            Waehlen(dialog, name);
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
            Waehlen(dialog, QFile::decodeName(ziel.c_str()));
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

// ---------------------------------------------------------------------------------------------
// A failed load nested in a run

struct LadeFall {
    const char* name;
    const char* datei;
    const char* meldung;

    friend void PrintTo(const LadeFall& f, std::ostream* os) { *os << f.name; }
};

class LadenImLauf : public Zuverlaessigkeit, public ::testing::WithParamInterface<LadeFall> {};

TEST_P(LadenImLauf, FailureIsReportedAndTheRunGoesOn) {
    Maschine->Warten = 0;
    // Runs until stopped: to and fro over a word of 1s that grows at each turn, which the
    // endless-run check cannot tell from a machine that halts later.
    Befehl(0, '1', '1', 'R', 0);
    Befehl(0, ' ', '1', 'L', 1);
    Befehl(1, '1', '1', 'L', 1);
    Befehl(1, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    const QString titel = Form1->windowTitle();
    const QString datei = kDaten + "/" + QString::fromLatin1(GetParam().datei);

    // Ends the run, and so the test, should it hang.
    QTimer wache;
    wache.setSingleShot(true);
    bool abgebrochen = false;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        abgebrochen = true;
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        Maschine->Unterbrochen = true;
    });
    wache.start(20000);

    BoxInhalt box;
    std::int32_t schritteBeiBox = -1;
    QPushButton* stopp = Knopf("Button_Stopp");
    QTimer::singleShot(30, Form1, [&] {
        ModalBeantworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            Waehlen(dialog, datei);
            ModalBeantworten([&](QWidget* b) {
                auto* meldung = qobject_cast<QMessageBox*>(b);
                ASSERT_NE(meldung, nullptr);
                box.Text = meldung->text();
                box.Gesehen = true;
                schritteBeiBox = Maschine->Schritte;
                meldung->button(QMessageBox::Ok)->click();
                // The run goes on after the box: stop it a little later.
                QTimer::singleShot(50, stopp,
                                   [stopp] { QTest::mouseClick(stopp, Qt::LeftButton); });
            });
        });
        Form1->findChild<QAction*>("Laden1")->trigger();
    });
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);

    EXPECT_FALSE(abgebrochen);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, GetParam().meldung);
    EXPECT_GT(schritteBeiBox, 0);
    EXPECT_GT(Maschine->Schritte, schritteBeiBox);
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_EQ(Aufnehmen().Tafel, (std::vector<std::string>{"Z0 _ : 1 L Z1  ", "Z0 1 : 1 R Z0  ",
                                                           "Z1 _ : 1 R Z0  ", "Z1 1 : 1 L Z1  "}));
    // The run went on with its own tape: a word of 1s only, the head on it or next to it.
    const std::string wort =
        std::string(Maschine->Band->LWort()) + Maschine->Band->Zeichen() + Maschine->Band->RWort();
    EXPECT_EQ(wort.find_first_not_of(" 1"), std::string::npos);
    EXPECT_GT(std::count(wort.begin(), wort.end(), '1'), 2);
    EXPECT_EQ(Feld("Edit_Position")->text(), QString::number(Maschine->Band->Position()));
    EXPECT_EQ(Form1->windowTitle(), titel);
    EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LadenImLauf,
    ::testing::Values(LadeFall{"FehlendeDatei", "gibt-es-nicht.tm", "File not found."},
                      LadeFall{"KaputteDatei", "kaputt.tm", "Invalid numeric input."}),
    [](const ::testing::TestParamInfo<LadeFall>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A long run with events of every window fed into it

// Ends the process should the test hang where no event is processed any more.
class Waechter {
public:
    explicit Waechter(std::chrono::seconds frist)
        : faden_([this, frist] {
              std::unique_lock<std::mutex> sperre(mutex_);
              if (!bedingung_.wait_for(sperre, frist, [this] { return fertig_; })) {
                  std::fprintf(stderr, "the stress test hangs: ended after %lld s\n",
                               static_cast<long long>(frist.count()));
                  std::_Exit(3);
              }
          }) {}
    ~Waechter() {
        {
            std::lock_guard<std::mutex> sperre(mutex_);
            fertig_ = true;
        }
        bedingung_.notify_all();
        faden_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable bedingung_;
    bool fertig_ = false;
    std::thread faden_;
};

class Dauerlauf : public Zuverlaessigkeit {
protected:
    enum Art {
        Stopp,
        Schritt,
        Lauf,
        Zustand,
        Position,
        Warten,
        Neu,
        Laden,
        Speichern,
        TafelGueltig,
        TafelAbgelehnt,
        TafelUeberlauf,
        LoeschenLaufend,
        BandNehmen,
        Ruecksetzen,
        Schliessen,
        kArten
    };
    static constexpr std::array<const char*, kArten> kNamen = {
        "Stopp",         "Schritt",         "Lauf",
        "Zustand",       "Position",        "Warten",
        "Neu",           "Laden",           "Speichern",
        "Tafel gueltig", "Tafel abgelehnt", "Tafel Ueberlauf",
        "Loeschen",      "Band nehmen",     "Ruecksetzen",
        "Schliessen"};
    // How often each kind is drawn (Schliessen is never drawn: it ends the test).
    static constexpr std::array<int, kArten> kGewichte = {3, 3, 2, 2, 2, 1, 1, 2,
                                                          1, 3, 1, 1, 2, 2, 1, 0};

    // An executed instruction: where it stood, and what it said (the address alone may be
    // taken by another instruction once it is freed).
    struct Kandidat {
        const TBefehl* zeiger = nullptr;
        TBefehl kopie;
    };

    // Wraps the window's step handler: counts the steps and notes the instruction each step
    // in progress executes.
    struct Beobachter {
        Dauerlauf* test;
        TNotifyEvent innen;
        void operator()(void* sender) const {
            ++test->schritte_;
            test->laufend_.push_back(test->naechster_);
            struct Ende {
                Dauerlauf* t;
                ~Ende() { t->laufend_.pop_back(); }
            } ende{test};
            innen(sender);
            test->Vormerken();
        }
    };

    // The instruction that the next step will execute, as far as nothing changes in between.
    void Vormerken() {
        try {
            const TBefehl* b = Maschine->AktuellerBefehl();
            naechster_ = b ? Kandidat{b, *b} : Kandidat{};
        } catch (const EIntOverflow&) {
            naechster_ = {};
        }
    }

    void Beobachten() {
        if (Maschine && Maschine->OnSchritt && Maschine->OnSchritt.target<Beobachter>() == nullptr)
            Maschine->OnSchritt = Beobachter{this, Maschine->OnSchritt};
    }

    bool Zeigbar(QWidget* w) const { return w->isVisible() && w->isEnabled(); }

    bool Klicken(QPushButton* knopf) {
        if (!Zeigbar(knopf))
            return false;
        QTest::mouseClick(knopf, Qt::LeftButton);
        return true;
    }

    // A step or a run started from here, nested at most a few levels deep.
    bool Starten(QPushButton* knopf) {
        if (tiefe_ >= 3 || !Zeigbar(knopf))
            return false;
        Vormerken();
        ++tiefe_;
        QTest::mouseClick(knopf, Qt::LeftButton);
        --tiefe_;
        return true;
    }

    // Types the text into the field of the main window and leaves it with Tab.
    bool Tippen(QLineEdit* feld, const QString& text) {
        if (!Form1->isActiveWindow()) {
            Form1->activateWindow();
            QApplication::processEvents();
        }
        if (!Form1->isVisible() || !Form1->isActiveWindow() || !feld->isVisible() ||
            QApplication::activeModalWidget())
            return false;
        feld->setFocus(Qt::OtherFocusReason);
        feld->setText(text);
        QTest::keyClick(feld, Qt::Key_Tab);
        return true;
    }

    // Shows the table editor (through its button) unless it is open.
    bool TafelEditor() {
        if (!Form4->isVisible() && !Klicken(Knopf("Button_Tafel")))
            return false;
        return Form4->isVisible() && Form4->Tafel() != nullptr;
    }

    bool TafelNehmen(const char* text) {
        if (!TafelEditor())
            return false;
        Form4->Edit_Eingabe->setText(QString::fromLatin1(text));
        QTest::mouseClick(Form4->BitBtn_nehmen, Qt::LeftButton);
        return true;
    }

    // Selects the instruction that the innermost step in progress executes (else the one
    // that executes next) with "Auswahl" and deletes it with "Loeschen".
    bool LaufendenLoeschen() {
        if (!TafelEditor())
            return false;
        const TTafel& tafel = *Form4->Tafel();
        std::int32_t index = -1;
        auto suchen = [&](const Kandidat& k) {
            for (std::int32_t i = 0; i < tafel.Count() && k.zeiger; ++i) {
                const TBefehl* b = tafel.Befehl(i);
                if (b == k.zeiger && AlsText(b) == AlsText(&k.kopie))
                    return i;
            }
            return -1;
        };
        if (!laufend_.empty())
            index = suchen(laufend_.back());
        if (index >= 0)
            ++laufendGeloescht_;
        else {
            Vormerken();
            index = suchen(naechster_);
        }
        if (index < 0)
            return false;
        for (std::int32_t i = 0; i <= tafel.Count() && Form4->Auswahl != index; ++i)
            QTest::mouseClick(Form4->BitBtn_vor, Qt::LeftButton);
        if (Form4->Auswahl != index)
            return false;
        const std::int32_t anzahl = tafel.Count();
        QTest::mouseClick(Form4->Button_Delete, Qt::LeftButton);
        EXPECT_EQ(tafel.Count(), anzahl - 1);
        return true;
    }

    bool BandNehmenMit(const QString& text) {
        if (!Form2->isVisible() && !Klicken(Knopf("Button_Band")))
            return false;
        if (!Form2->isVisible())
            return false;
        Form2->Edit_Eingabe->setText(text);
        QTest::mouseClick(Form2->BitBtn_nehmen, Qt::LeftButton);
        return true;
    }

    QString ZufallsBand() {
        static const char kZeichen[] = "0101010101  aH_";
        std::uniform_int_distribution<int> laenge(0, 12), zeichen(0, sizeof kZeichen - 2);
        QString links, rechts;
        for (int i = laenge(zufall_); i > 0; --i)
            links += QLatin1Char(kZeichen[zeichen(zufall_)]);
        for (int i = laenge(zufall_); i > 0; --i)
            rechts += QLatin1Char(kZeichen[zeichen(zufall_)]);
        return links + "^" + rechts;
    }

    template <std::size_t N> const char* Eines(const std::array<const char*, N>& auswahl) {
        return auswahl[std::uniform_int_distribution<std::size_t>(0, N - 1)(zufall_)];
    }

    void Ausfuehren(Art art) {
        if (QApplication::activeModalWidget() || !Form1->isVisible()) {
            ++uebersprungen_[art];
            return;
        }
        const bool imLauf = !laufend_.empty();
        bool getan = false;
        switch (art) {
        case Stopp:
            getan = Klicken(Knopf("Button_Stopp"));
            break;
        case Schritt:
            getan = Starten(Knopf("Button_Schritt"));
            break;
        case Lauf:
            getan = Starten(Knopf("Button_Lauf"));
            break;
        case Zustand:
            getan = Tippen(Feld("Edit_Zustand"),
                           Eines(std::array{"0", "1", "1", " 0", "+1", "$1", "0x0", "2"}));
            break;
        case Position:
            getan = Tippen(Feld("Edit_Position"),
                           QString::number(std::uniform_int_distribution<int>(-40, 40)(zufall_)));
            break;
        case Warten:
            getan = Tippen(Feld("Edit_Warten"), Eines(std::array{"0", "-1", "0", " -7"}));
            break;
        case Neu:
            Menue("Neu1")->trigger();
            getan = true;
            break;
        case Laden:
            Menue("Laden1")->trigger();
            getan = true;
            break;
        case Speichern:
            Menue("Speichern1")->trigger();
            getan = true;
            break;
        case TafelGueltig:
            getan = TafelNehmen(
                Eines(std::array{"Z0 0 : 1 R Z1", "Z1 1 : 1 R Z1", "Z0 1 : 0 L Z0", "Z1 _ : _ L Z0",
                                 "Z1 a : a R Z1 *", "Z0 H : H S Z0", "z1h:hsz1", "Z0 _ : 1 R Z1",
                                 "Z2 _ : 1 N Z0", "Z0 a : 0 R Z1"}));
            break;
        case TafelAbgelehnt:
            getan = TafelNehmen(
                Eines(std::array{"Z0 A B R Z1", "", ":", "Z0 A : B R 1", "0A : B R Z1"}));
            break;
        case TafelUeberlauf:
            getan = TafelNehmen(Eines(std::array{"Z1234567890 A : B R Z1", "Z0 A : B R Z0000000000",
                                                 "Z5000000 a : b R Z1"}));
            break;
        case LoeschenLaufend:
            getan = LaufendenLoeschen();
            break;
        case BandNehmen:
            getan = BandNehmenMit(ZufallsBand());
            break;
        case Ruecksetzen:
            getan = Klicken(Knopf("Button_Reset"));
            break;
        case Schliessen:
            Form1->close();
            getan = true;
            break;
        case kArten:
            break;
        }
        if (getan) {
            ++gefuettert_[art];
            if (imLauf)
                ++verschachtelt_;
        } else {
            ++uebersprungen_[art];
        }
        Beobachten();
    }

    // Answers every box and dialog: boxes with OK (their texts noted), the open dialog with
    // the counter machine, the save dialog with a file in the test's folder.
    void Beantworten() {
        QWidget* w = QApplication::activeModalWidget();
        if (w == nullptr)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxen_.push_back(box->text());
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
                ok->click();
                return;
            }
            // The questions before changes by hand or a typed text are lost: "Verwerfen",
            // so that the command (and the closing at the end) goes on.
            for (QAbstractButton* knopf : box->buttons())
                if (box->buttonRole(knopf) == QMessageBox::DestructiveRole) {
                    knopf->click();
                    return;
                }
            ADD_FAILURE() << "a box without OK or Verwerfen: " << box->text().toStdString();
            box->reject();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
            ++dialoge_;
            Waehlen(dialog, dialog->objectName() == "OpenDialog1" ? kDaten + "/zaehler.tm"
                                                                  : Datei("dauerlauf.tm"));
        } else {
            ADD_FAILURE() << "unexpected modal widget " << w->metaObject()->className();
            w->close();
        }
    }

    bool KeinBefehl() {
        try {
            return Maschine->AktuellerBefehl() == nullptr;
        } catch (const EIntOverflow&) {
            return true;
        }
    }

    std::mt19937 zufall_;
    std::int64_t schritte_ = 0;
    int tiefe_ = 0;
    Kandidat naechster_;
    std::vector<Kandidat> laufend_;
    std::array<int, kArten> gefuettert_{};
    std::array<int, kArten> uebersprungen_{};
    int verschachtelt_ = 0;
    int laufendGeloescht_ = 0;
    int dialoge_ = 0;
    int nachgeladen_ = 0;
    std::vector<QString> boxen_;
};

TEST_F(Dauerlauf, EventsOfEveryWindowNestedIntoALongRun) {
    const unsigned saat = qEnvironmentVariableIsSet("ZELLOMAT_SAAT")
                              ? qEnvironmentVariableIntValue("ZELLOMAT_SAAT")
                              : 20031017u;
    zufall_.seed(saat);
    const int ereignisse = ZELLOMAT_MIT_ASAN ? 250 : 1200;
    const qint64 dauerMs = ZELLOMAT_MIT_ASAN ? 6000 : 4000;
    Waechter waechter(std::chrono::seconds(ZELLOMAT_MIT_ASAN ? 600 : 180));

    // The counter machine runs at delay 0 until something ends it.
    DateiWaehlen(kDaten + "/zaehler.tm");
    Menue("Laden1")->trigger();
    ASSERT_EQ(Maschine->Tafel->Count(), 9);
    ASSERT_EQ(Maschine->Warten, 0);
    Beobachten();

    QTimer antworten;
    QObject::connect(&antworten, &QTimer::timeout, [this] { Beantworten(); });
    antworten.start(1);

    QElapsedTimer uhr;
    uhr.start();
    int gezogen = 0;
    bool schluss = false;
    bool gehangen = false;
    QTimer fuettern;
    QObject::connect(&fuettern, &QTimer::timeout, [&] {
        if (schluss && gefuettert_[Schliessen] > 0 && !gehangen &&
            !QApplication::activeModalWidget() && Form1->isVisible()) {
            // The test's close came while a question was open and was refused (the
            // question goes first): close again until the window is gone.
            QTimer::singleShot(0, Form1, [] {
                if (Form1)
                    Form1->close();
            });
            return;
        }
        if (schluss || QApplication::activeModalWidget())
            return;
        Art art;
        if (gezogen >= ereignisse || uhr.elapsed() >= dauerMs) {
            schluss = true;
            art = Schliessen;
        } else {
            std::discrete_distribution<int> wahl(kGewichte.begin(), kGewichte.end());
            art = static_cast<Art>(wahl(zufall_));
            ++gezogen;
        }
        // Each event is a timer event of its own, so that the feeding goes on inside a
        // nested step or run that it starts.
        QTimer::singleShot(0, Form1, [this, art] { Ausfuehren(art); });
    });
    // Under the sanitizers fewer events, further apart, so that the run still goes on for a
    // few seconds between them.
    fuettern.start(ZELLOMAT_MIT_ASAN ? 12 : 2);

    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        gehangen = true;
        schluss = true;
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        Form1->close();
    });
    wache.start(static_cast<int>(dauerMs) + (ZELLOMAT_MIT_ASAN ? 240000 : 60000));

    int laeufe = 0;
    while (Form1->isVisible()) {
        Beobachten();
        if (!QApplication::activeModalWidget()) {
            if (Maschine->Gestoppt) {
                if (!Klicken(Knopf("Button_Reset")))
                    Menue("Neu1")->trigger();
            } else if (KeinBefehl()) {
                ++nachgeladen_;
                Menue("Laden1")->trigger();
            } else if (Starten(Knopf("Button_Lauf"))) {
                ++laeufe;
            }
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    fuettern.stop();
    for (int i = 0; i < 20; ++i) // the events still queued find the window closed
        QApplication::processEvents();
    antworten.stop();
    wache.stop();

    int gefuettert = 0, uebersprungen = 0;
    for (int i = 0; i < kArten; ++i) {
        gefuettert += gefuettert_[i];
        uebersprungen += uebersprungen_[i];
    }
    std::cout << "[ Dauerlauf ] seed " << saat << ", " << uhr.elapsed() << " ms"
              << (ZELLOMAT_MIT_ASAN ? " (ASan)" : "") << ": steps run " << schritte_
              << ", events fed " << gefuettert << " (" << verschachtelt_
              << " nested in a step or run), skipped " << uebersprungen << ", runs started "
              << laeufe << ", reloads " << nachgeladen_ << ", boxes " << boxen_.size()
              << ", dialogs " << dialoge_ << ", executing instruction deleted " << laufendGeloescht_
              << "\n[ Dauerlauf ] fed:";
    for (int i = 0; i < kArten; ++i)
        std::cout << " " << kNamen[i] << " " << gefuettert_[i];
    std::cout << std::endl;

    EXPECT_FALSE(gehangen);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(gefuettert_[Schliessen], 1);
    EXPECT_GT(schritte_, 1000);
    EXPECT_GT(verschachtelt_, gefuettert / 4);
    // A halted machine is mostly reset by the loop that starts the runs.
    for (int i = 0; i < kArten; ++i) {
        if (i != Ruecksetzen) {
            EXPECT_GT(gefuettert_[i], 0) << kNamen[i] << " was never fed";
        }
    }
    for (const QString& text : boxen_)
        EXPECT_TRUE(text == "Eingabefehler" || text == "Integer overflow." ||
                    text == "Die Maschine wurde geaendert. Die Aenderungen speichern?" ||
                    text == "Eingabe uebernehmen?")
            << "unexpected box: " << text.toStdString();

    // The machine is one the program allows.
    ASSERT_NE(Maschine, nullptr);
    EXPECT_TRUE(static_cast<bool>(Maschine->OnSchritt));
    EXPECT_GE(Maschine->Schritte, 0);
    const TTafel& tafel = *Maschine->Tafel;
    bool schluesselOk = true;
    try {
        for (std::int32_t i = 1; i < tafel.Count(); ++i)
            EXPECT_LT(TTafel::BefehlSchluessel(*tafel.Befehl(i - 1)),
                      TTafel::BefehlSchluessel(*tafel.Befehl(i)))
                << "table out of key order at " << i;
    } catch (const EIntOverflow&) {
        schluesselOk = false;
    }
    // Only an empty table takes an instruction without a key, and then holds that one alone.
    EXPECT_TRUE(schluesselOk || tafel.Count() == 1);
    if (gefuettert_[BandNehmen] > 0 || gefuettert_[Neu] > 0) {
        EXPECT_EQ(Form2->Band(), Maschine->Band);
    }
    EXPECT_TRUE(Form4->Tafel() == nullptr || Form4->Tafel() == Maschine->Tafel);

    // Its display, refreshed once more, agrees with it.
    bool angezeigt = true;
    try {
        Form1->Anzeigen();
    } catch (const EIntOverflow&) {
        angezeigt = false;
    }
    EXPECT_EQ(angezeigt, schluesselOk);
    EXPECT_EQ(Control<QLabel>(Form1, "Label_Anzahl")->text(), QString::number(tafel.Count()));
    QStringList zeilen;
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        zeilen << QString::fromLatin1(AlsText(tafel.Befehl(i)));
    EXPECT_EQ(Control<QPlainTextEdit>(Form1, "Memo_Tafel")->toPlainText(), zeilen.join('\n'));
    EXPECT_EQ(Feld("Edit_Zustand")->text(), QString::number(Maschine->Zustand));
    EXPECT_EQ(Feld("Edit_Position")->text(), QString::number(Maschine->Band->Position()));
    EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
    if (angezeigt) {
        EXPECT_EQ(Feld("Edit_Befehl")->text(),
                  QString::fromLatin1(AlsText(Maschine->AktuellerBefehl())));
        const bool gestoppt = !Control<QLabel>(Form1, "Label_Stop")->isHidden();
        EXPECT_EQ(gestoppt, Maschine->Gestoppt);
        EXPECT_EQ(Knopf("Button_Reset")->isHidden(), !Maschine->Gestoppt);
        EXPECT_EQ(Control<QGroupBox>(Form1, "GBox_Bedienfeld")->isHidden(), Maschine->Gestoppt);
    }
}

} // namespace
