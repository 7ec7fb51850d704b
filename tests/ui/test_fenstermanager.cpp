// The program under a real X server with a window manager (Xvfb and openbox, started by this
// test's own main): there every window gets a frame with a title bar and is placed by the
// window manager, which Qt's offscreen platform knows nothing of. At 200 % the windows that
// open beside the main window must still lie wholly on the screen, title bar included.
// Without Xvfb or openbox (Debian packages xvfb, openbox) the tests are skipped.
#include "ProgrammTest.h"

#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UTesten.h"
#include "ui/UZoom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QString kBeispiele = QStringLiteral(ZELLOMAT_BEISPIELE);

// Why there is no X server with a window manager (empty: there is one).
std::string gOhne;

// The X server and the window manager this process started; they end with it.
class TAnzeige {
public:
    ~TAnzeige() {
        for (auto it = kinder_.rbegin(); it != kinder_.rend(); ++it) {
            kill(*it, SIGTERM);
            waitpid(*it, nullptr, 0);
        }
    }

    // Xvfb on a free display of 1920 x 1080, then openbox on it; true once openbox runs.
    bool Starten() {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            gOhne = "Xvfb oder openbox fehlt (Debian-Pakete xvfb, openbox)";
            return false;
        }
        if (!ordner_.isValid()) {
            gOhne = "kein temporaerer Ordner";
            return false;
        }
        int rohr[2];
        if (pipe(rohr) != 0) {
            gOhne = "keine Pipe";
            return false;
        }
        // Xvfb writes the number of the display it took to the pipe once it accepts clients.
        Kind({"Xvfb", "-displayfd", std::to_string(rohr[1]), "-screen", "0", "1920x1080x24",
              "-nolisten", "tcp"},
             rohr[1]);
        close(rohr[1]);
        std::string nummer;
        pollfd warten{rohr[0], POLLIN, 0};
        char c = 0;
        // Generous: a loaded machine may take long to start a server, but it always ends.
        while (poll(&warten, 1, 60000) > 0 && read(rohr[0], &c, 1) == 1 && c != '\n')
            nummer += c;
        close(rohr[0]);
        if (nummer.empty()) {
            gOhne = "Xvfb ist nicht gestartet";
            return false;
        }
        setenv("DISPLAY", (":" + nummer).c_str(), 1);
        // openbox runs the start command once it manages the screen; its cache stays here.
        const std::string bereit = ordner_.filePath(QStringLiteral("bereit")).toStdString();
        Kind({"env", "XDG_CACHE_HOME=" + ordner_.path().toStdString(),
              "XDG_CONFIG_HOME=" + ordner_.path().toStdString(), "openbox", "--sm-disable",
              "--startup", "touch " + bereit});
        for (int i = 0; i < 600 && !QFile::exists(QString::fromStdString(bereit)); ++i)
            usleep(100 * 1000);
        if (!QFile::exists(QString::fromStdString(bereit))) {
            gOhne = "openbox ist nicht gestartet";
            return false;
        }
        // No session bus: the started server is the program's whole desktop (and without a
        // bus address libdbus tries to start one through X, which fails and leaks).
        setenv("DBUS_SESSION_BUS_ADDRESS",
               ("unix:path=" + ordner_.filePath(QStringLiteral("kein-bus")).toStdString()).c_str(),
               1);
        return true;
    }

private:
    // Starts a program with its output discarded; it gets SIGTERM when this process ends.
    void Kind(const std::vector<std::string>& argumente, int offen = -1) {
        std::vector<char*> argv;
        for (const std::string& a : argumente)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t eltern = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != eltern)
                _exit(127);
            const int leer = open("/dev/null", O_RDWR);
            dup2(leer, 0);
            dup2(leer, 1);
            dup2(leer, 2);
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != offen)
                    close(fd);
            execvp(argv[0], argv.data());
            _exit(127);
        }
        if (pid > 0)
            kinder_.push_back(pid);
    }

    QTemporaryDir ordner_;
    std::vector<pid_t> kinder_;
};

class Fenstermanager : public FensterTest {
protected:
    void SetUp() override {
        if (!gOhne.empty())
            GTEST_SKIP() << "Ohne Fenstermanager: " << gOhne;
        // As FensterTest, with time for the window manager of a loaded machine.
        ProgrammTest::SetUp();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1, 60000));
    }
    void TearDown() override {
        if (!gOhne.empty())
            return;
        Zoom::Zuruecksetzen();
        FensterTest::TearDown();
    }
};

// The window manager has framed a window (its title bar lies outside the window's own area)
// and the window lies wholly in the screen's room, title bar included.
bool GerahmtAufDemSchirm(const QWidget* w) {
    const QRect rahmen = w->frameGeometry();
    return w->isVisible() && rahmen != w->geometry() &&
           w->screen()->availableGeometry().contains(rahmen);
}

// At 200 % on a screen of 1920 x 1080 the main window and the windows that open beside it
// lie on the screen with their title bars, also after the window manager has placed them.
TEST_F(Fenstermanager, At200EveryWindowBesideTheMainWindowStaysOnTheScreen) {
    ASSERT_EQ(Form1->screen()->availableGeometry().size(), QSize(1920, 1080));
    Form1->DateiLaden(kBeispiele + "/palindrom.tm");
    Zoom::Setzen(200);
    ASSERT_TRUE(WartenBis([] { return GerahmtAufDemSchirm(Form1); }, 60000))
        << "Hauptfenster " << Form1->frameGeometry().width() << "x"
        << Form1->frameGeometry().height() << "+" << Form1->frameGeometry().x() << "+"
        << Form1->frameGeometry().y();
    const struct {
        const char* befehl;
        QWidget* fenster;
    } faelle[] = {{"Diagramm1", Form5}, {"Testen1", Form6}, {"Bandverlauf1", Form7}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.befehl);
        Control<QAction>(Form1, fall.befehl)->trigger();
        QWidget* w = fall.fenster;
        ASSERT_TRUE(WartenBis([w] { return GerahmtAufDemSchirm(w); }, 60000))
            << w->frameGeometry().width() << "x" << w->frameGeometry().height() << "+"
            << w->frameGeometry().x() << "+" << w->frameGeometry().y();
        // Once placed, nothing moves it off the screen again.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_TRUE(GerahmtAufDemSchirm(w));
        w->hide();
    }
}

} // namespace

// Starts the X server and the window manager before the program's QApplication; listing the
// tests (ctest's discovery) starts neither.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const auto anzeige = std::make_unique<TAnzeige>();
    if (anzeige->Starten())
        qputenv("QT_QPA_PLATFORM", "xcb");
    else
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int ergebnis = 0;
    {
        QApplication app(argc, argv);
        ergebnis = RUN_ALL_TESTS();
    }
    return ergebnis;
}
