// The editors as a teacher met them in the first hour: a text typed for one machine never
// lands in the next, an untaken text is work the program asks about, the question's default
// changes nothing, and opening an editor only to look keeps the run's history.
#include "SicherTest.h"

#include "ui/haupt.h"

#include <QMenuBar>

namespace {

// Typed into an editor's input as the learner does, not taken over.
void Eintippen(QLineEdit* eingabe, const char* text) {
    eingabe->setFocus();
    eingabe->selectAll();
    QTest::keyClicks(eingabe, QString::fromLatin1(text));
}

TEST_F(Sicher, AfterLadenTheEditorsHoldNothingOfTheFormerMachine) {
    Knopf("Button_Tafel")->click();
    Eintippen(Form4->Edit_Eingabe, "Z0 a : b R Z1");
    Knopf("Button_Band")->click();
    Eintippen(Form2->Edit_Eingabe, "ab^c");
    // Both untaken texts count as unsaved work: "Verwerfen" for each, then the file.
    {
        Antworten antworten({Beschriftet("Verwerfen"), Beschriftet("Verwerfen"), Datei(kKlein)});
        Control<QAction>(Form1, "Laden1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte,
                  (QStringList{"Eingabe uebernehmen?", "Eingabe uebernehmen?", "OpenDialog1"}));
    }
    EXPECT_TRUE(GezeigterTitel().endsWith("klein.tm")) << GezeigterTitel().toStdString();
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "");
    EXPECT_EQ(Form2->Edit_Eingabe->text(), "");
    EXPECT_FALSE(Form4->Label_Hinweise->text().contains("Ersetzt"));
    // Exit asks nothing: there is nothing to take over.
    Antworten keine({});
    QTest::mouseClick(Form4->Button_Exit, Qt::LeftButton);
    QTest::mouseClick(Form2->Button_Exit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(keine.Texte, QStringList());
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_FALSE(Form2->isVisible());
}

TEST_F(Sicher, NeuAsksForAnUntakenTextAndCancelKeepsEverything) {
    VonHand("Z0 _ : 1 R Z0");
    Form1->setWindowModified(false); // as after saving: only the typed text is unsaved
    Knopf("Button_Tafel")->click();
    Eintippen(Form4->Edit_Eingabe, "Z0 1 : 1 L Z0");
    {
        Antworten antworten({Beschriftet("Abbrechen")});
        Control<QAction>(Form1, "Neu1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte, QStringList{"Eingabe uebernehmen?"});
    }
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "Z0 1 : 1 L Z0");
    // "Uebernehmen" takes it in; then the machine has a change made by hand to ask about.
    {
        Antworten antworten({Beschriftet("Uebernehmen"), Drueck(QMessageBox::Discard)});
        Control<QAction>(Form1, "Neu1")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte,
                  (QStringList{"Eingabe uebernehmen?",
                               "Die Maschine wurde geaendert. Die Aenderungen speichern?"}));
    }
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "");
}

// One Return on the question changes nothing: the editor stays open with its text and the
// table as it was.
TEST_F(Sicher, ReturnOnTheQuestionChangesNothing) {
    VonHand("Z0 a : a R Z1");
    Knopf("Button_Tafel")->click();
    Eintippen(Form4->Edit_Eingabe, "Z0 a : b L Z1");
    QString standard;
    Antworten antworten({[&standard](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        standard = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
    }});
    QTest::mouseClick(Form4->Button_Exit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(antworten.Texte, QStringList{"Eingabe uebernehmen?"});
    EXPECT_EQ(standard, "Abbrechen");
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "Z0 a : b L Z1");
    EXPECT_EQ(Tafel(*Maschine), std::vector<std::string>{"Z0 a : a R Z1"});
}

// Opening the tape editor only to look, then "Exit": the step count and "Schritt zurueck"
// stay. The second opening of an editor puts the focus into its input.
TEST_F(Sicher, LookingIntoAnEditorKeepsTheHistory) {
    VonHand("Z0 _ : 1 R Z0");
    Maschine->Warten = 0;
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    ASSERT_EQ(Maschine->Schritte, 5);
    ASSERT_TRUE(Knopf("Button_Zurueck")->isEnabled());
    for (QWidget* editor : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form4)}) {
        QPushButton* exit = editor->findChild<QPushButton*>("Button_Exit");
        ASSERT_NE(exit, nullptr);
        for (int mal = 0; mal < 2; ++mal) {
            Knopf(editor == Form2 ? "Button_Band" : "Button_Tafel")->click();
            QApplication::processEvents();
            EXPECT_EQ(editor->focusWidget(), editor == Form2
                                                 ? static_cast<QWidget*>(Form2->Edit_Eingabe)
                                                 : Form4->Edit_Eingabe)
                << "opening " << mal + 1;
            exit->setFocus(); // as after a click on "Exit"
            QTest::mouseClick(exit, Qt::LeftButton);
            QApplication::processEvents();
        }
    }
    EXPECT_EQ(Maschine->Schritte, 5);
    EXPECT_EQ(Feld("Edit_Schritte")->text(), "5");
    EXPECT_TRUE(Knopf("Button_Zurueck")->isEnabled());
}

// The table list marks the selected instruction; "Auswahl" says what it does.
TEST_F(Sicher, TheSelectedInstructionIsMarkedInTheList) {
    VonHand("Z0 a : a R Z1");
    VonHand("Z1 b : b L Z0");
    Knopf("Button_Tafel")->click();
    QApplication::processEvents();
    const auto markiert = [] {
        const QList<QTextEdit::ExtraSelection> s = Form4->Memo_Tafel->extraSelections();
        return s.size() == 1 ? s.front().cursor.blockNumber() : -1;
    };
    EXPECT_EQ(markiert(), 0);
    QTest::mouseClick(Form4->BitBtn_vor, Qt::LeftButton);
    EXPECT_EQ(markiert(), 1);
    EXPECT_EQ(Form4->Memo_Tafel->extraSelections().front().format.background().color(),
              Form4->palette().color(QPalette::Highlight));
    QTest::mouseClick(Form4->BitBtn_vor, Qt::LeftButton);
    EXPECT_EQ(markiert(), 0);
    EXPECT_TRUE(Form4->BitBtn_vor->toolTip().contains("naechsten Befehl"));
    QTest::mouseClick(Form4->Button_Delete, Qt::LeftButton);
    QTest::mouseClick(Form4->Button_Delete, Qt::LeftButton);
    EXPECT_EQ(markiert(), -1); // nothing left to mark
}

} // namespace

namespace {

// Ctrl+S writes a machine with its own .tm file in place, without asking; a new machine and
// one from another tool's file still get the dialog, and "Speichern unter..." always does.
TEST_F(Sicher, CtrlSSavesInPlaceWhenTheMachineHasItsFile) {
    const QString pfad = Pfad("eigen.tm");
    {
        Antworten antworten({Datei(pfad)}); // a new machine asks for its name
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte, QStringList{"SaveDialog1"});
    }
    ASSERT_TRUE(QFileInfo::exists(pfad));
    VonHand("Z3 q : r L Z4");
    ASSERT_TRUE(Form1->isWindowModified());
    {
        Antworten antworten({});
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte, QStringList()); // no dialog
    }
    EXPECT_FALSE(Form1->isWindowModified());
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : eigen.tm");
    TMaschine gelesen;
    gelesen.LadenAusDatei(NameFuerModell(pfad));
    EXPECT_EQ(Tafel(gelesen), Tafel(*Maschine));

    // "Speichern unter..." (Ctrl+Shift+S) asks, and the new name is the machine's file then.
    const QString anders = Pfad("anders.tm");
    {
        Antworten antworten({Datei(anders)});
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(antworten.Texte, QStringList{"SaveDialog1"});
    }
    EXPECT_TRUE(QFileInfo::exists(anders));
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : anders.tm");
    auto* unter = Control<QAction>(Form1, "SpeichernUnter1");
    EXPECT_EQ(unter->text(), "Speichern &unter...");
    QList<QAction*> menue = Form1->menuBar()->actions();
    EXPECT_EQ(menue.indexOf(unter), menue.indexOf(Control<QAction>(Form1, "Speichern1")) + 1);
}

TEST_F(Sicher, AMachineFromAnotherFormatStillAsksWhereToSave) {
    const QString bb = Pfad("biber.bb");
    {
        QFile f(bb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1RB1LB_1LA1RZ\n");
    }
    {
        Antworten antworten({Datei(bb), Drueck(QMessageBox::Ok)}); // the file, the import report
        Control<QAction>(Form1, "Laden1")->trigger();
        QApplication::processEvents();
    }
    ASSERT_EQ(Maschine->Tafel->Count(), 4);
    Form1->activateWindow(); // back from the import report, as the window manager does
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    Antworten antworten({Verwerfen()});
    QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(antworten.Texte, QStringList{"SaveDialog1"});
    EXPECT_FALSE(QFileInfo::exists(Pfad("biber.tm")));
}

} // namespace

namespace {

// The editors' buttons have access keys, each letter once in its window: Alt+U takes over
// without the mouse.
TEST_F(Sicher, TheEditorsButtonsHaveAccessKeys) {
    for (QWidget* editor : {static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form2)}) {
        QStringList buchstaben;
        for (const QPushButton* k : editor->findChildren<QPushButton*>()) {
            const qsizetype und = k->text().indexOf(QLatin1Char('&'));
            ASSERT_GE(und, 0) << k->objectName().toStdString();
            buchstaben << k->text().mid(und + 1, 1).toLower();
        }
        for (const QString& b : buchstaben)
            EXPECT_EQ(buchstaben.count(b), 1) << b.toStdString();
    }
    Knopf("Button_Tafel")->click();
    Form4->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
    Eintippen(Form4->Edit_Eingabe, "Z0 a : b R Z1");
    EXPECT_EQ(Form4->BitBtn_nehmen->shortcut(), QKeySequence(Qt::ALT | Qt::Key_U));
    QTest::keyClick(Form4->Edit_Eingabe, Qt::Key_U, Qt::AltModifier);
    // An access key presses the button visibly first, then clicks it.
    for (int i = 0; i < 400 && Maschine->Tafel->Count() == 0; ++i)
        QTest::qWait(5);
    EXPECT_EQ(Tafel(*Maschine), std::vector<std::string>{"Z0 a : b R Z1"});
}

} // namespace
