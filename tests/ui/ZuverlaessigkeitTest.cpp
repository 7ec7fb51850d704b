/*
 * Supports tests that compare the machine's whole state, type file names into dialogs and work
 * without file permissions. The fixture opens a temporary folder, sets a watchdog on modal widgets
 * and can prepare a machine with unsaved changes. Snapshots are plain values, so one taken before
 * an action can be compared with one taken after it. Rights given up during a test are taken back
 * in TearDown, before the folder is cleared.
 */
#include "ZuverlaessigkeitTest.h"

#include <QApplication>
#include <QDialog>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNiemand = 65534; // the user and group id of nobody

} // namespace

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

std::string Pfad(const QString& name) {
    return QFile::encodeName(name).toStdString();
}

std::ostream& operator<<(std::ostream& os, const Abbild& a) {
    os << "state " << a.Zustand << ", steps " << a.Schritte << ", delay " << a.Warten
       << (a.Gestoppt ? ", halted" : "") << (a.Unterbrochen ? ", interrupted" : "") << ", tape '"
       << a.LWort << "^" << a.Zeichen << a.RWort << "' at " << a.Position << ", " << a.Tafel.size()
       << " instructions";
    // At most four instructions are printed, which keeps a failure message short; the count before
    // them still gives the full size.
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

void NameEintippen(QFileDialog* dialog, const QString& name) {
    if (QWidget* fokus = dialog->focusWidget())
        fokus->clearFocus();
    dialog->selectFile(name);
    // The text is also set directly in the field, so that it holds exactly the name given,
    // whatever selectFile made of it.
    if (auto* feld = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        feld->setText(name);
}

void EintippenUndWaehlen(QFileDialog* dialog, const QString& name) {
    NameEintippen(dialog, name);
    static_cast<QDialog*>(dialog)->accept();
    // A dialog still visible after accept() has refused the name. It is rejected so that its event
    // loop ends and the test goes on to report the failure.
    if (dialog->isVisible()) {
        ADD_FAILURE() << "the dialog did not take " << name.toStdString();
        dialog->reject();
    }
}

bool RechteAbgeben() {
    // The group goes first: once the effective user is no longer root, the process may not change
    // it. Without root at the start the chain ends at once, nothing changes and the result is
    // false.
    return geteuid() == 0 && setegid(kNiemand) == 0 && seteuid(kNiemand) == 0;
}
void RechteZurueck() {
    // Only the effective ids were changed, so a real uid of 0 shows that root can be regained. The
    // user comes back first, since setting the group needs root. Without a preceding drop this
    // does nothing.
    if (getuid() == 0 && geteuid() != 0) {
        EXPECT_EQ(seteuid(0), 0);
        EXPECT_EQ(setegid(0), 0);
    }
}

void Zuverlaessigkeit::SetUp() {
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
    // The timer repeats, so a second widget left open beneath the first is closed one interval
    // later.
    wache_.start(ZELLOMAT_MIT_ASAN ? 300000 : 90000);
}

void Zuverlaessigkeit::TearDown() {
    wache_.stop();
    // Must precede the permission changes below, which need the rights of the folders' owner.
    RechteZurueck();
    // Folders without write permission would keep QTemporaryDir from removing them.
    for (const auto& e : fs::recursive_directory_iterator(Pfad(ordner_.path())))
        if (e.is_directory() && !e.is_symlink())
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
    ProgrammTest::TearDown();
}

void Zuverlaessigkeit::MaschineEinrichten() {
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
    // A title without the "*" mark proves the save took effect before the next changes. The file
    // was written with three instructions and Zustand 3; the machine then goes on to four
    // instructions and Zustand 1.
    ASSERT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : vorher.tm");
    Befehl(7, 'q', 'r', 'R', 8);
    Maschine->Zustand = 1;
    Form1->Anzeigen();
}
