// The main window's edges: the file dialogs leave no popup and no settings behind and speak
// German, every symbol takes one cell, typing during a run, and the fonts.
#include "ProgrammTest.h"

#include "ui/UGemeinsam.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

namespace {

// These tests drive the real main window through the globals Form1 and Maschine. Most set up the
// machine, call Anzeigen to carry its values into the widgets, act through keys, clicks or menu
// actions, and then compare the widgets with the machine. A menu action that opens a dialog
// returns only after the dialog has closed, so the answer is registered with ModalBeantworten
// before the action is triggered. The fixture adds nothing to its base; one test does without it,
// because it has to start and end the program itself.
class Kanten : public FensterTest {};

// ---------------------------------------------------------------------------------------------
// File dialogs

TEST_F(Kanten, AfterADialogWithItsCompletionOpenNoPopupStaysAndFieldsWorkAgain) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const char* name : {"maschine-eins.tm", "maschine-zwei.tm"}) {
        QFile f(ordner.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0\r\n0\r\n10\r\n\r\n \r\n\r\n0\r\n");
    }
    for (const char* menue : {"Laden1", "SpeichernUnter1"}) {
        SCOPED_TRACE(menue);
        bool popupGesehen = false;
        ModalBeantworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* name = w->findChild<QLineEdit*>("fileNameEdit");
            if (dialog == nullptr || name == nullptr || name->completer() == nullptr) {
                static_cast<QDialog*>(w)->reject();
                return;
            }
            dialog->setDirectory(ordner.path());
            name->setFocus();
            QTest::keyClicks(name, "maschine-e");
            // The completion's list opens once the folder has been read.
            QCompleter* ergaenzung = name->completer();
            if (QTest::qWaitFor([&] { return ergaenzung->completionCount() > 0; }, 3000))
                ergaenzung->complete();
            popupGesehen = QTest::qWaitFor([&] { return ergaenzung->popup()->isVisible(); }, 3000);
            // Confirm while the list is open, as Return does.
            name->setText(ordner.filePath("maschine-eins.tm"));
            static_cast<QDialog*>(dialog)->accept();
        });
        Control<QAction>(Form1, menue)->trigger();
        EXPECT_TRUE(popupGesehen) << "the test did not open the completion's list";
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        for (QCompleter* c : Form1->findChildren<QCompleter*>())
            EXPECT_FALSE(c->popup()->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));

        // A value typed into a status field applies when the field is left.
        QLineEdit* zustand = Feld("Edit_Zustand");
        zustand->setFocus(Qt::OtherFocusReason);
        zustand->selectAll();
        QTest::keyClicks(zustand, "5");
        QTest::keyClick(zustand, Qt::Key_Tab);
        EXPECT_EQ(Maschine->Zustand, 5);
        Maschine->Zustand = 0;
        Form1->Anzeigen();
    }
}

TEST(OhneEinstellungen, TheDialogsWriteNothingIntoTheConfigurationFolder) {
    QTemporaryDir heim;
    ASSERT_TRUE(heim.isValid());
    const QByteArray altHeim = qgetenv("HOME");
    const QByteArray altConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", heim.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (heim.path() + "/.config").toLocal8Bit());

    Programmstart();
    Form1->show();
    QApplication::processEvents();
    const QString datei = heim.filePath("m.tm");
    for (const char* menue : {"SpeichernUnter1", "Laden1"}) {
        ModalBeantworten([&](QWidget* w) {
            auto* dialog = static_cast<QFileDialog*>(w);
            if (QWidget* fokus = dialog->focusWidget())
                fokus->clearFocus(); // the name field takes a name only while it has no focus
            dialog->selectFile(datei);
            static_cast<QDialog*>(dialog)->accept();
        });
        Form1->findChild<QAction*>(QString::fromLatin1(menue))->trigger();
    }
    EXPECT_TRUE(QFile::exists(datei));
    Form1->hide();
    Programmende(); // the dialogs would write their settings when they are destroyed
    Maschine.reset();
    QApplication::processEvents();

    QStringList geschrieben;
    for (QDirIterator it(heim.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        if (const QString f = it.next(); f != datei)
            geschrieben << f;
    EXPECT_TRUE(geschrieben.isEmpty()) << geschrieben.join(", ").toStdString();
    qputenv("HOME", altHeim);
    qputenv("XDG_CONFIG_HOME", altConfig);
}

TEST_F(Kanten, DialogsSpeakGermanAndLadenOffersEveryMachineFileFirst) {
    // Laden shows the machine files of every format at first, its patterns in view; Speichern
    // writes machine files only and names them without the pattern.
    for (const auto& [menue, filter] :
         {std::pair{"Laden1", "Maschinendateien (*.tm *.jff *.yaml *.yml *.txt *.bb)"},
          std::pair{"Speichern1", "Turingmaschinen"}}) {
        QString gezeigt, abbrechen;
        ModalBeantworten([&](QWidget* w) {
            auto* typen = w->findChild<QComboBox*>("fileTypeCombo");
            gezeigt = typen ? typen->currentText() : QString();
            auto* knoepfe = w->findChild<QDialogButtonBox*>();
            abbrechen = knoepfe && knoepfe->button(QDialogButtonBox::Cancel)
                            ? knoepfe->button(QDialogButtonBox::Cancel)->text()
                            : QString();
            static_cast<QDialog*>(w)->reject();
        });
        Control<QAction>(Form1, menue)->trigger();
        EXPECT_EQ(gezeigt, filter);
        EXPECT_EQ(abbrechen.remove(QLatin1Char('&')), "Abbrechen");
    }
    // The runtime's own messages stay English.
    QTemporaryDir leer;
    BoxInhalt box;
    ModalBeantworten([&box, &leer](QWidget* w) {
        auto* dialog = static_cast<QFileDialog*>(w);
        if (QWidget* fokus = dialog->focusWidget())
            fokus->clearFocus(); // the name field takes a name only while it has no focus
        dialog->selectFile(leer.filePath(QStringLiteral("gibt-es-nicht.tm")));
        static_cast<QDialog*>(dialog)->accept();
        BoxLesen(&box);
    });
    Control<QAction>(Form1, "Laden1")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box.Gesehen; }, 3000));
    EXPECT_EQ(box.Text, "File not found.");
}

// ---------------------------------------------------------------------------------------------
// Every symbol one cell

TEST_F(Kanten, SymbolsWithoutAGlyphTakeOneCellInEveryDisplayField) {
    // 0x9C would cut a label's text, 0xAD and 0x0C take no width, 10 would break a line.
    const std::string schwierig = {'\x9C', '\xAD', '\x0C', '\x0A', '\x00', 'a'};
    // The same six bytes lie on both sides of the head, the zero byte among them, which a C string
    // would cut off.
    Maschine->Band->Setzen(schwierig, '\x9C', schwierig);
    for (const char c : schwierig) {
        auto b = std::make_unique<TBefehl>();
        // The rule for 'a' reads 0x9C, just as the first one does. Two rules thus share state and
        // symbol, and the expected number of lines below comes from Count() and not from a fixed
        // six.
        b->Setzen(0, c == 'a' ? '\x9C' : c, c, 'N', 0, false);
        Maschine->Tafel->Einfuegen(std::move(b));
    }
    Form1->Anzeigen();
    const QFontMetrics band(Text("SText_LWort")->font());
    const int zelle = band.horizontalAdvance(QLatin1Char('W'));
    for (const char* name : {"SText_LWort", "SText_RWort"}) {
        const QString t = Text(name)->text();
        // The six symbols, 27 blank cells and one end marker make 34 characters. The width check
        // then shows that each takes the room of a W, so none is without width or too wide.
        EXPECT_EQ(t.size(), 34) << name;
        EXPECT_EQ(band.horizontalAdvance(t), 34 * zelle) << name;
    }
    EXPECT_EQ(Feld("Edit_Zeichen")->text(), ZuAnzeige('\x9C'));
    EXPECT_EQ(band.horizontalAdvance(Feld("Edit_Zeichen")->text()), zelle);
    const QString befehl = Feld("Edit_Befehl")->text();
    EXPECT_EQ(befehl, ZuAnzeige(AlsText(Maschine->AktuellerBefehl())));
    const QString tafel = Control<QPlainTextEdit>(Form1, "Memo_Tafel")->toPlainText();
    // The last line has no line break after it, hence the + 1. A raw byte 10 shown in an
    // instruction would add a line and break the equality.
    EXPECT_EQ(tafel.count(QLatin1Char('\n')) + 1, Maschine->Tafel->Count());
    // Allowed are printable ASCII and codes above 0xA0 except 0xAD, the soft hyphen. The line
    // break passes here because it separates the table's lines.
    for (const QString& t : {Text("SText_LWort")->text(), befehl, tafel})
        for (const QChar c : t)
            EXPECT_TRUE(c == QLatin1Char('\n') ||
                        (c.unicode() >= 0x20 && c.unicode() != 0x7F &&
                         (c.unicode() < 0x80 || c.unicode() > 0xA0) && c.unicode() != 0xAD))
                << "code " << int{c.unicode()};
    // The tape keeps its bytes.
    EXPECT_EQ(Maschine->Band->Zeichen(), '\x9C');
    EXPECT_EQ(std::string(Maschine->Band->LWort()), schwierig);
}

// ---------------------------------------------------------------------------------------------
// Typing during a run

TEST_F(Kanten, RefreshLeavesTheFieldTheLearnerIsTypingIn) {
    auto b = std::make_unique<TBefehl>();
    // Walks right over a word of a's (over blank cells the endless-run check would end it).
    b->Setzen(0, 'a', 'a', 'R', 0, false);
    Maschine->Tafel->Einfuegen(std::move(b));
    // The head's a and the 20 to its right give 21 steps before the instruction no longer fits,
    // well beyond the five needed here.
    Maschine->Band->Setzen("", 'a', std::string(20, 'a'));
    Maschine->Warten = 0;
    Form1->Anzeigen();
    QLineEdit* warten = Feld("Edit_Warten");
    warten->setFocus(Qt::OtherFocusReason);
    warten->selectAll();
    QTest::keyClicks(warten, "3");
    int schritte = 0;
    // The window's own handler is kept and called first in the replacement, so the refresh for a
    // step has happened before the fields are checked.
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [&](void* sender) {
        nachSchritt(sender);
        if (++schritte == 3) {
            // Still typing after three refreshes: the text stays, the others follow.
            EXPECT_EQ(warten->text(), "3");
            EXPECT_EQ(Feld("Edit_Position")->text(), "3");
            // Appended to the text already there: "3" becomes "30", and leaving the field makes
            // that the machine's delay for the rest of the run.
            QTest::keyClicks(warten, "0");
            QTest::keyClick(warten, Qt::Key_Tab); // applies it
        }
        if (schritte == 5)
            Maschine->Unterbrochen = true;
    };
    // click() returns only when the run has ended, so the handler above does all the typing and
    // also the stopping.
    Control<QPushButton>(Form1, "Button_Lauf")->click();
    EXPECT_EQ(Maschine->Warten, 30);
    EXPECT_EQ(warten->text(), "30");

    // A field that has the focus but was not typed into follows the refresh.
    Feld("Edit_Zustand")->setFocus(Qt::OtherFocusReason);
    Maschine->Zustand = 4;
    Form1->Anzeigen();
    EXPECT_EQ(Feld("Edit_Zustand")->text(), "4");
}

// ---------------------------------------------------------------------------------------------
// Fonts

TEST_F(Kanten, StatusLabelsAndTheHaltMessageHaveTheirSizes) {
    for (const char* name : {"L_Zustand", "L_Position", "L_Schritte", "L_Verzoegern"}) {
        QLabel* l = Text(name);
        // 10 / 72 * 120 = 16.7, rounded to 17 pixels. The 12 pt of the halt message give exactly
        // 20.
        EXPECT_EQ(l->font().pixelSize(), 17) << name; // bold 10 pt at 120 pixels per inch
        EXPECT_TRUE(l->font().bold()) << name;
        // A label narrower than its text would cut it off.
        EXPECT_GE(l->width(), QFontMetrics(l->font()).horizontalAdvance(l->text())) << name;
    }
    QLabel* stop = Text("Label_Stop");
    EXPECT_EQ(stop->font().pixelSize(), 20); // bold 12 pt
    EXPECT_TRUE(stop->font().bold());
    EXPECT_GE(stop->width(), QFontMetrics(stop->font()).horizontalAdvance(stop->text()));
    QWidget* reset = Control<QPushButton>(Form1, "Button_Reset");
    // The halt message must neither cover the reset button nor reach past its parent's right edge.
    EXPECT_FALSE(stop->geometry().intersects(reset->geometry()));
    EXPECT_LE(stop->geometry().right(), stop->parentWidget()->width());
}

} // namespace
