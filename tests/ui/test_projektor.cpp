// The program on a projector and by keyboard, on a screen of 1920 x 1080 (daten/bildschirm.json):
// the zoom of every window, the main window as a slide, the keys from every window, the
// focus frame, the test window's columns, the diagram's exports and the proposed file names
// (the dialogs Qt lays out itself: test_projektor_dialoge).
#include "ProjektorTest.h"

#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UHilfe.h"
#include "ui/UTesten.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZoom.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFocusFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <cmath>
#include <fstream>
#include <map>
#include <optional>

namespace {

const QString kBeispiele = QStringLiteral(ZELLOMAT_BEISPIELE);

// Snapshot of one window as Messen takes it, keyed by object name so that the same control can be
// found again at another zoom level. Schrift covers more controls than Platz, since a control
// placed by a layout is recorded with its font but without its place.
struct Mass {
    QSize Groesse;
    std::map<QString, QRect> Platz;
    std::map<QString, int> Schrift;
};

// The windows of the program that join the zoom, and which of them place their controls
// themselves (the others leave it to a layout).
std::vector<std::pair<QWidget*, bool>> Fenster() {
    return {{Form1, true}, {Form2, true}, {Form4, true}, {Form5, false}, {Form6, false}};
}

// Walks the whole tree of children, not just the direct ones. Geometry is relative to the parent,
// so at a factor of 1.5 the numbers grow by 1.5 at any depth of nesting. Unnamed controls, Qt's
// internal ones ("qt_") and children that are windows of their own are left out.
Mass Messen(QWidget* fenster) {
    Mass m;
    m.Groesse = fenster->size();
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
            w->window() != fenster)
            continue;
        // Places that a layout gives are the layout's; the table editor's count is as wide
        // as its text; the menu bar places the level's label in its corner.
        if (w->parentWidget()->layout() == nullptr && w->objectName() != "Label_Anzahl" &&
            w->objectName() != "Label_Zoom")
            m.Platz[w->objectName()] = w->geometry();
        // pixelSize() is -1 for a font set in points; the comparison at 150 % skips such entries.
        m.Schrift[w->objectName()] = w->font().pixelSize();
    }
    return m;
}

// Every named control lies wholly inside its parent, and the window on its screen.
void ImFenster(QWidget* fenster) {
    // A control's geometry is in its parent's coordinates, hence the test against the parent's
    // rect(), which starts at 0,0. Controls that are explicitly hidden are skipped, because their
    // place does not matter to the viewer.
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
            w->window() != fenster || w->isHidden())
            continue;
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << fenster->objectName().toStdString() << " " << w->objectName().toStdString();
    }
    // frameGeometry() includes the title bar and borders, and availableGeometry() leaves out what
    // the desktop reserves, so the whole frame has to fit.
    EXPECT_TRUE(fenster->screen()->availableGeometry().contains(fenster->frameGeometry()))
        << fenster->objectName().toStdString();
}

// Measures the windows at 100 %, zooms to 150 % and compares with a tolerance for rounding, then
// returns to 100 % and compares exactly. The lookups use at(), so a control that was there before
// and is missing later ends the test with an exception.
TEST_F(Projektor, CtrlPlusFromAnyWindowScalesEveryWindowAsLaidOutAt100) {
    std::map<QWidget*, Mass> vorher;
    for (auto [fenster, selbst] : Fenster()) {
        Zeigen(fenster);
        vorher[fenster] = Messen(fenster);
    }
    // Two steps, from two different windows: 125 %, 150 %.
    Zeigen(Form4);
    // The key goes to an editor window, not to the main window; the level it changes is shared by
    // all the windows compared below.
    Tasten(Form4, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 125);
    Zeigen(Form5);
    Tasten(Form5, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 150);
    // Gives the event loop time to deliver the resize and layout events before the windows are
    // measured again.
    QTest::qWait(50);

    for (auto [fenster, selbst] : Fenster()) {
        SCOPED_TRACE(fenster->objectName().toStdString());
        const Mass& alt = vorher[fenster];
        const Mass neu = Messen(fenster);
        // The menu bar's height does not grow quite in step with its font.
        EXPECT_NEAR(neu.Groesse.width(), alt.Groesse.width() * 1.5, 2);
        EXPECT_NEAR(neu.Groesse.height(), alt.Groesse.height() * 1.5, 4);
        for (const auto& [name, schrift] : alt.Schrift) {
            // Leaves out the fonts without a pixel size (-1), for which 1.5 times the value would
            // mean nothing.
            if (schrift > 0) {
                EXPECT_NEAR(neu.Schrift.at(name), schrift * 1.5, 1) << name.toStdString();
            }
        }
        // For a window run by a layout the loop ends at its first entry, so just its size and
        // fonts are compared. Otherwise a control 101 wide should become 151.5; as pixels are
        // whole numbers, 151 and 152 both pass.
        for (const auto& [name, platz] : alt.Platz) {
            if (!selbst)
                break;
            const QRect& jetzt = neu.Platz.at(name);
            EXPECT_NEAR(jetzt.x(), platz.x() * 1.5, 1.5) << name.toStdString();
            EXPECT_NEAR(jetzt.y(), platz.y() * 1.5, 1.5) << name.toStdString();
            EXPECT_NEAR(jetzt.width(), platz.width() * 1.5, 1.5) << name.toStdString();
            EXPECT_NEAR(jetzt.height(), platz.height() * 1.5, 1.5) << name.toStdString();
        }
        ImFenster(fenster);
    }
    // The tape strip and the table list grow with the rest.
    EXPECT_EQ(Control<QPlainTextEdit>(Form1, "Memo_Tafel")->font().pixelSize(), 30);

    // Ctrl+0 from the main window: everything exactly as at 100 % again.
    Zeigen(Form1);
    // The way back is compared without tolerance. Scaling from the current, already rounded sizes
    // could lose a pixel, for example 101 to 151 and then 151 / 1.5 to 100, so the result has to
    // match the layout measured at the start.
    Tasten(Form1, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 100);
    QTest::qWait(50);
    for (auto [fenster, selbst] : Fenster()) {
        const Mass neu = Messen(fenster);
        EXPECT_EQ(neu.Groesse, vorher[fenster].Groesse) << fenster->objectName().toStdString();
        for (const auto& [name, schrift] : vorher[fenster].Schrift)
            EXPECT_EQ(neu.Schrift.at(name), schrift) << name.toStdString();
        for (const auto& [name, platz] : vorher[fenster].Platz) {
            if (!selbst)
                break;
            EXPECT_EQ(neu.Platz.at(name), platz) << name.toStdString();
        }
    }
}

// "--zoom N" is taken out of the arguments, so that a file named with it is still loaded.
TEST(ZoomArgumente, TheLevelIsReadAndTakenOutOfTheArguments) {
    // stufe is the expected return value, with nullopt for a refused level, and rest is the
    // argument list expected afterwards. The refused cases are a level above 250, one just below
    // 100, a word and a missing number; without the option the level is 100.
    const struct {
        QStringList argumente;
        std::optional<double> stufe;
        QStringList rest;
    } faelle[] = {
        {{"zellomat"}, 100, {"zellomat"}},
        {{"zellomat", "a.tm"}, 100, {"zellomat", "a.tm"}},
        {{"zellomat", "--zoom", "150", "a.tm"}, 150, {"zellomat", "a.tm"}},
        {{"zellomat", "a.tm", "--zoom", "250"}, 250, {"zellomat", "a.tm"}},
        {{"zellomat", "--zoom", "300"}, std::nullopt, {}},
        {{"zellomat", "--zoom", "99"}, std::nullopt, {}},
        {{"zellomat", "--zoom", "gross"}, std::nullopt, {}},
        {{"zellomat", "--zoom"}, std::nullopt, {}},
    };
    for (const auto& f : faelle) {
        // AusArgumenten changes the list it is given, so it works on a copy and the original stays
        // available for the failure message.
        QStringList argumente = f.argumente;
        const std::optional<double> stufe = Zoom::AusArgumenten(argumente);
        EXPECT_EQ(stufe, f.stufe) << f.argumente.join(' ').toStdString();
        // After a refusal the state of the list is left open; only an accepted level promises a
        // cleaned list.
        if (f.stufe) {
            EXPECT_EQ(argumente, f.rest) << f.argumente.join(' ').toStdString();
        }
    }
}

// From 100 to 250 there are six steps of 25, so the last two of the eight presses meet the upper
// limit. One press down must then give 225 at once, which shows that the surplus presses were not
// counted.
TEST_F(Projektor, LevelsStopAt100And250AndNoWindowGrowsPastItsScreen) {
    Tasten(Form1, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 100);
    for (int i = 0; i < 8; ++i)
        Tasten(Form1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 250);
    Tasten(Form1, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Zoom::Stufe(), 225);
    // Back to the top level after the step down, so that the windows are tested against the screen
    // at the largest zoom.
    Zoom::Setzen(250);
    for (auto [fenster, selbst] : Fenster()) {
        Zeigen(fenster);
        QTest::qWait(20);
        ImFenster(fenster);
        // As large as the screen allows: 1080 / 593 for the main window.
        EXPECT_LE(Zoom::Faktor(fenster), 2.5);
    }
    // The level is what was asked for, the factor what a window really got: at 250 the main window
    // reaches about 1.82 instead of 2.5, because a height of 593 times 1.82 already fills the 1080
    // pixels.
    EXPECT_NEAR(Zoom::Faktor(Form1), 1080.0 / 593.0, 0.03);
}

// Here the direction is reversed: the size of the main window sets the level, and the other
// windows take it over. The font and the place of the tape box are noted first, as the 100 %
// reference for the later comparisons.
TEST_F(Projektor, TheMainWindowEnlargedScalesLikeASlideAndTheEditorsFollow) {
    Zeigen(Form2);
    Zeigen(Form1);
    QLineEdit* kopf = Feld("Edit_Zeichen");
    const int schrift = kopf->font().pixelSize();
    const QRect band = Form1->findChild<QGroupBox*>("GBox_Band")->geometry();

    // As the learner drags it: through the window system.
    Form1->windowHandle()->resize(Form1->width() * 17 / 10, Form1->height() * 17 / 10);
    // A resize through the window system arrives later as an event, so the test waits for the
    // level to follow instead of reading it at once.
    ASSERT_TRUE(WartenBis([&] { return std::abs(Zoom::Stufe() - 170) <= 2; }));
    EXPECT_NEAR(Zoom::Faktor(Form1), 1.7, 0.02);
    EXPECT_NEAR(kopf->font().pixelSize(), schrift * 1.7, 1);
    EXPECT_NEAR(Zoom::Stufe(), 170, 2);
    // Form2 was not resized by the test; its factor can have changed only through the shared
    // level.
    EXPECT_NEAR(Zoom::Faktor(Form2), 1.7, 0.03);
    ImFenster(Form1);

    // Wider than its proportions: the slide keeps them and stands in the middle.
    Form1->windowHandle()->resize(1900, 700);
    // The height is now the limit: 700 / 593 is about 1.18, so the level has to fall from 170 to
    // below 130 although the width would allow more.
    ASSERT_TRUE(WartenBis([&] { return Zoom::Stufe() < 130; }));
    QTest::qWait(20);
    const double f = Zoom::Faktor(Form1);
    EXPECT_LT(f, 1.3);
    const QRect jetzt = Form1->findChild<QGroupBox*>("GBox_Band")->geometry();
    EXPECT_NEAR(jetzt.width(), band.width() * f, 2);
    // Equal margins left and right: a box 800 wide in a central widget 1900 wide has to start at x
    // = 550.
    EXPECT_NEAR(jetzt.x(), (Form1->centralWidget()->width() - jetzt.width()) / 2, 2);
    ImFenster(Form1);

    Form1->showMaximized();
    // The level was below 130 before, so the wait cannot end until the maximized size has taken
    // effect.
    ASSERT_TRUE(WartenBis([&] { return Zoom::Stufe() > 170; }));
    QTest::qWait(20);
    EXPECT_GT(Zoom::Faktor(Form1), 1.7);
    ImFenster(Form1);
}

TEST_F(Projektor, RunKeysAndF1ActFromEveryWindow) {
    Maschine->Warten = 0;
    // The casts give the list one common element type; the forms are of different classes, and the
    // loop could not deduce one otherwise.
    for (QWidget* fenster : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form4),
                             static_cast<QWidget*>(Form5), static_cast<QWidget*>(Form6)}) {
        SCOPED_TRACE(fenster->objectName().toStdString());
        Zeigen(fenster);
        // Read anew for each window. A round makes one step and takes it back, so the next window
        // starts from the same machine state.
        const std::int32_t schritte = Maschine->Schritte;
        Tasten(fenster, Qt::Key_F10);
        EXPECT_EQ(Maschine->Schritte, schritte + 1);
        QTest::qWait(40); // the main window's refresh enables "Schritt zurueck"
        Tasten(fenster, Qt::Key_F10, Qt::ShiftModifier); // "Schritt zurueck"
        EXPECT_EQ(Maschine->Schritte, schritte)
            << QApplication::focusWidget()->objectName().toStdString() << " "
            << Knopf("Button_Zurueck")->isEnabled();
        // The key acts on the machine but must not bring the main window to the front; whoever
        // works in an editor stays there.
        EXPECT_TRUE(fenster->isActiveWindow());
    }
    Zeigen(Form4);
    Tasten(Form4, Qt::Key_F1);
    // The help window belongs to the main window even when F1 was pressed in the table editor, so
    // it is looked up among the children of Form1.
    auto* hilfe = Form1->findChild<THilfe*>("FormHilfe");
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->isVisible());
    // Return in the table editor's input stays the editor's: it takes the instruction over.
    Zeigen(Form4);
    const std::int32_t schritte = Maschine->Schritte;
    const std::int32_t befehle = Maschine->Tafel->Count();
    Form4->Edit_Eingabe->setFocus();
    Form4->Edit_Eingabe->setText("Z9 a : a R Z9");
    Tasten(Form4, Qt::Key_Return);
    // One more instruction shows that the editor took the key; the unchanged step count shows that
    // it did not reach the run controls as well.
    EXPECT_EQ(Maschine->Tafel->Count(), befehle + 1);
    EXPECT_EQ(Maschine->Schritte, schritte);
}

TEST_F(Projektor, MenuItemsHaveAccessKeysAndAltGivesTheMenuBarTheFocus) {
    QStringList namen, buchstaben;
    // Collects the access key of each menu item, the letter after the '&'. It is put in lower case
    // because access keys do not distinguish case: "&Neu" and "&neu" would both answer to Alt+N.
    for (QAction* a : Form1->menuBar()->actions()) {
        namen << a->objectName();
        const QString text = a->text();
        const qsizetype und = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(und, 0) << text.toStdString();
        buchstaben << text.mid(und + 1, 1).toLower();
    }
    // The order in the bar is Exportieren1, Drucken1, Neu1, each directly after the one before.
    EXPECT_EQ(namen.indexOf("Drucken1") + 1, namen.indexOf("Neu1"));
    EXPECT_EQ(namen.indexOf("Exportieren1") + 1, namen.indexOf("Drucken1"));
    EXPECT_EQ(Control<QAction>(Form1, "Drucken1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    // Each letter once, none of the buttons' own (Schritt, Lauf, Ruecksetzen).
    for (const QString& b : buchstaben) {
        EXPECT_EQ(buchstaben.count(b), 1) << b.toStdString();
        EXPECT_FALSE(QStringList({"s", "l", "r"}).contains(b)) << b.toStdString();
    }

    Zeigen(Form1);
    QMenuBar* leiste = Form1->menuBar();
    // The pixels of the first menu item in the highlight's colour.
    const auto markiert = [leiste] {
        // Works on a picture of the painted item instead of asking the menu bar for its state, so
        // a style that draws no highlight is noticed.
        const QRect platz = leiste->actionGeometry(leiste->actions().constFirst());
        const QImage bild = leiste->grab(platz).toImage();
        const QColor farbe = leiste->palette().color(QPalette::Highlight);
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                n += bild.pixelColor(x, y) == farbe ? 1 : 0;
        return n;
    };
    // Without this count of 0 a positive count later would prove nothing.
    EXPECT_EQ(markiert(), 0);
    Knopf("Button_Lauf")->setFocus();
    // The menu bar takes the focus when Alt is pressed and released with no other key between. The
    // events go to the focused button, as they would from a real keyboard.
    QTest::keyPress(Knopf("Button_Lauf"), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(Knopf("Button_Lauf"), Qt::Key_Alt);
    EXPECT_TRUE(Form1->menuBar()->hasFocus());
    // And it shows: the first menu item is highlighted, Escape gives the focus back.
    ASSERT_FALSE(Form1->menuBar()->actions().isEmpty());
    EXPECT_TRUE(
        WartenBis([&] { return leiste->activeAction() == leiste->actions().constFirst(); }));
    const QRect erstes = leiste->actionGeometry(leiste->actions().constFirst());
    // A third of the area is enough, because the letters and their smoothed edges have other
    // colours. An item of 60 x 24 has 1440 pixels and needs more than 480 in the exact highlight
    // colour.
    EXPECT_GT(markiert(), erstes.width() * erstes.height() / 3);
    QTest::keyClick(Form1->menuBar(), Qt::Key_Escape);
    // The button had the focus before Alt was pressed, so Escape has to return it there and not
    // merely take it from the menu bar.
    EXPECT_TRUE(WartenBis([&] { return Knopf("Button_Lauf")->hasFocus(); }));
    EXPECT_EQ(Form1->menuBar()->activeAction(), nullptr);
}

TEST_F(Projektor, TheFocusedControlCarriesAVisibleFrame) {
    for (QWidget* w : {static_cast<QWidget*>(Knopf("Button_Schritt")),
                       static_cast<QWidget*>(Feld("Edit_Warten"))}) {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // A QFocusFrame is not a child of the control it surrounds but lives beside it, so it is
        // searched for below the control's parent.
        auto* rahmen = w->parentWidget()->findChild<QFocusFrame*>();
        ASSERT_NE(rahmen, nullptr) << w->objectName().toStdString();
        EXPECT_EQ(rahmen->widget(), w);
        EXPECT_TRUE(rahmen->isVisible());
        EXPECT_TRUE(rahmen->geometry().contains(w->geometry()));
        // A frame of the same size would also contain the control; being wider, it stands out
        // around it and can be seen.
        EXPECT_GT(rahmen->width(), w->width());
        // The frame's colour shows in the picture of the window.
        const QImage bild = w->window()->grab().toImage();
        // One pixel in from the left edge at half height lies on the frame's line, clear of the
        // corners. The point is mapped to the window because the picture shows the whole window.
        const QPoint ecke = rahmen->mapTo(w->window(), QPoint(1, rahmen->height() / 2));
        EXPECT_EQ(bild.pixelColor(ecke), QColor(0xFF, 0x8C, 0x00)) << w->objectName().toStdString();
    }
}

// Breaks the machine on purpose so that some cases fail, then checks the column widths before and
// after enlarging the window and the full text of a failure reason.
TEST_F(Projektor, TestWindowColumnsFillItsWidthAndTheReasonIsShownInFull) {
    QTemporaryDir ordner;
    const QString test = ordner.filePath("palindrom.tmtest");
    QFile::copy(kBeispiele + "/palindrom.tmtest", test);
    Maschine->Tafel->Entfernen(0); // no halt on the empty word: cases fail
    Form1->Anzeigen();
    Control<QAction>(Form1, "Testen1")->trigger();
    ASSERT_TRUE(Form6->DateiLaden(test.toStdString()));
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    // The check goes on after the click has returned, so the test waits for its end, up to 20
    // seconds, before it reads the table.
    ASSERT_TRUE(WartenBis([&] { return !Form6->Laeuft(); }, 20000));

    QTableView* tabelle = Form6->Tabelle_Faelle;
    const QAbstractItemModel* modell = tabelle->model();
    QTest::qWait(30);
    const auto summe = [modell, tabelle] {
        int s = 0;
        for (int i = 0; i < modell->columnCount(); ++i)
            s += tabelle->columnWidth(i);
        return s;
    };
    EXPECT_NEAR(summe(), tabelle->viewport()->width(), 2);
    // Width of the result column before the window grows. The other columns are to keep theirs, so
    // the 400 pixels added below should all go to this one: 300 would become 700.
    const int grund = tabelle->columnWidth(TForm6::kSpalteBestanden);
    Form6->resize(Form6->width() + 400, Form6->height() + 200);
    QTest::qWait(30);
    EXPECT_NEAR(summe(), tabelle->viewport()->width(), 2);
    EXPECT_NEAR(tabelle->columnWidth(TForm6::kSpalteBestanden), grund + 400, 4);

    // Finds a row whose result starts with "nein"; with several the last one wins, and -1 means
    // that no case failed.
    int gefunden = -1;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile)
        if (modell->index(zeile, TForm6::kSpalteBestanden).data().toString().startsWith("nein"))
            gefunden = zeile;
    ASSERT_GE(gefunden, 0);
    const QModelIndex zelle = modell->index(gefunden, TForm6::kSpalteBestanden);
    const QString text = zelle.data().toString();
    // The reason must be longer than the plain "nein: haelt nicht"; the tooltip and the label
    // below the table then have to repeat it uncut.
    EXPECT_GT(text.size(), QStringLiteral("nein: haelt nicht").size());
    EXPECT_EQ(zelle.data(Qt::ToolTipRole).toString(), text);
    tabelle->selectRow(gefunden);
    EXPECT_TRUE(Form6->Label_TGrund->text().endsWith(text));
    EXPECT_TRUE(Form6->Label_TGrund->text().startsWith("Fall "));
}

// Fixture for the proposed file names. The machine is a copy in a temporary folder, so the tests
// can check the proposed folder along with the name, and whatever they write vanishes with the
// folder.
class Ausgaben : public Projektor {
protected:
    // The base class comes first, because loading needs the main window. A failed ASSERT in here
    // keeps the test body from running.
    void SetUp() override {
        Projektor::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // The machine loaded through the menu from a folder of its own.
        maschine = ordner.filePath("palindrom.tm");
        QFile::copy(kBeispiele + "/palindrom.tm", maschine);
        Laden(maschine);
        ASSERT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : palindrom.tm");
    }
    // Answers the next file dialog with its own proposal, noted in vorschlag; or, with
    // annehmen false, cancels it.
    void Vorschlagen(bool annehmen = true) {
        // Has to be called before the click or trigger that opens the dialog: a modal dialog holds
        // up that call until it is closed, so the answer must already be waiting.
        ModalBeantworten([this, annehmen](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            vorschlag = dialog->selectedFiles().value(0);
            if (annehmen)
                static_cast<QDialog*>(dialog)->accept();
            else
                static_cast<QDialog*>(dialog)->reject();
        });
    }
    QTemporaryDir ordner;
    QString maschine;
    // Set when a dialog is answered and kept until the next one; it is empty if the dialog
    // proposed nothing.
    QString vorschlag;
};

TEST_F(Ausgaben, DiagramOpensBesideTheMainWindowAndExportsAtFullSizeWithMarksOnlyWhenAsked) {
    Control<QAction>(Form1, "Diagramm1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form5));
    EXPECT_FALSE(Form5->frameGeometry().intersects(Form1->frameGeometry()));
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    Form5->Zeichnen();
    Form5->resize(300, 200); // the picture does not depend on the window
    // Size of the drawing in its own units, the measure for the exported picture: a natural width
    // of 300 has to give at least 300 * 96 / 72 = 400 pixels.
    const QSizeF natur(Form5->Layout().Breite, Form5->Layout().Hoehe);

    // One export from start to finish: sets the box, prepares the answer, clicks, checks the
    // proposal and reads the file written there. The click returns after the dialog has closed, so
    // vorschlag is already filled in.
    const auto png = [&](bool markiert) {
        Form5->CheckBox_Markierung->setChecked(markiert);
        Vorschlagen();
        QTest::mouseClick(Form5->Button_Png, Qt::LeftButton);
        EXPECT_EQ(vorschlag, ordner.filePath("palindrom.png"));
        const QImage bild(vorschlag);
        QFile::remove(vorschlag); // the next export is not asked to overwrite
        return bild;
    };
    // Looks for the mark's exact colour. Every second pixel in both directions is enough, since a
    // filled area is larger than that.
    const auto gelb = [](const QImage& bild) {
        for (int y = 0; y < bild.height(); y += 2)
            for (int x = 0; x < bild.width(); x += 2)
                if (bild.pixelColor(x, y) == QColor(0xFF, 0xD5, 0x4F))
                    return true;
        return false;
    };
    const QImage schlicht = png(false);
    ASSERT_FALSE(schlicht.isNull());
    EXPECT_GE(schlicht.width(), natur.width() * 96 / 72);
    EXPECT_GE(schlicht.height(), natur.height() * 96 / 72);
    EXPECT_FALSE(gelb(schlicht));
    EXPECT_TRUE(gelb(png(true)));

    // Same course as for the picture, but the mark is recognised by its attribute in the text.
    const auto dot = [&](bool markiert) {
        Form5->CheckBox_Markierung->setChecked(markiert);
        Vorschlagen();
        QTest::mouseClick(Form5->Button_Dot, Qt::LeftButton);
        EXPECT_EQ(vorschlag, ordner.filePath("palindrom.dot"));
        QFile datei(vorschlag);
        EXPECT_TRUE(datei.open(QIODevice::ReadOnly));
        const QByteArray text = datei.readAll();
        datei.remove();
        return text;
    };
    EXPECT_FALSE(dot(false).contains("fillcolor"));
    EXPECT_TRUE(dot(true).contains("fillcolor"));

    Form5->CheckBox_Markierung->setChecked(false);
    Vorschlagen();
    QTest::mouseClick(Form5->Button_Svg, Qt::LeftButton);
    EXPECT_EQ(vorschlag, ordner.filePath("palindrom.svg"));
    QFile svg(vorschlag);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The colour that gelb looks for, FF D5 4F, as it would be written in the SVG text.
    EXPECT_FALSE(svg.readAll().contains("#ffd54f"));
}

TEST_F(Ausgaben, SavingAndPrintingProposeTheMachinesName) {
    Vorschlagen();
    Control<QAction>(Form1, "SpeichernUnter1")->trigger();
    EXPECT_EQ(vorschlag, maschine);
    // Cancelled from here on, because just the proposal is of interest.
    Vorschlagen(false);
    Control<QAction>(Form1, "Exportieren1")->trigger();
    EXPECT_EQ(vorschlag, ordner.filePath("palindrom.jff"));

    Control<QAction>(Form1, "Bandverlauf1")->trigger();
    EXPECT_FALSE(Form7->frameGeometry().intersects(Form1->frameGeometry())); // beside it
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    Vorschlagen(false);
    QTest::mouseClick(Form7->Button_Png, Qt::LeftButton);
    EXPECT_EQ(vorschlag, ordner.filePath("palindrom.png"));
    Form7->hide();

    Control<QAction>(Form1, "Testen1")->trigger();
    EXPECT_FALSE(Form6->frameGeometry().intersects(Form1->frameGeometry()));

    // Filled in while the preview is open, since the dialog and its printer may be gone
    // afterwards. If no preview appears they keep their start values and the checks below fail.
    QString name, ausgabe;
    bool a4 = false;
    ModalBeantworten([&](QWidget* w) {
        auto* vorschau = qobject_cast<QPrintPreviewDialog*>(w);
        ASSERT_NE(vorschau, nullptr);
        name = vorschau->objectName();
        ausgabe = vorschau->printer()->outputFileName();
        a4 = vorschau->printer()->pageLayout().pageSize().id() == QPageSize::A4;
        vorschau->reject();
    });
    // The test window took the keyboard: the learner comes back to the main window.
    Form1->activateWindow();
    // A shortcut belongs to the active window, so Ctrl+P is sent only after the main window has
    // really become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(name, "Vorschau_Arbeitsblatt");
    EXPECT_EQ(ausgabe, ordner.filePath("palindrom.pdf"));
    EXPECT_TRUE(a4);
}

} // namespace

namespace {

// The level shows in the main window's menu bar while it is not 100 %.
TEST_F(Projektor, TheLevelShowsWhileItIsNot100) {
    Zeigen(Form1);
    auto* stufe = Form1->findChild<QLabel*>("Label_Zoom");
    ASSERT_NE(stufe, nullptr);
    EXPECT_FALSE(stufe->isVisible());
    // Two steps, 100 to 125 to 150, so the text has to show the level reached last.
    Tasten(Form1, Qt::Key_Plus, Qt::ControlModifier);
    Tasten(Form1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(stufe->isVisible());
    EXPECT_EQ(stufe->text(), "Zoom 150 %");
    Tasten(Form1, Qt::Key_0, Qt::ControlModifier);
    EXPECT_FALSE(stufe->isVisible());
}

} // namespace
