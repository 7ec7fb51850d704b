// The main window's editor buttons and menu: "Neu", "Info", and loading and saving through the
// file dialogs, also during a run.
#include "HauptfensterTest.h"

#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// ---------------------------------------------------------------------------------------------
// Editors and menu

TEST_F(Hauptfenster, EditorButtonsShowTheEditors) {
    // A step count other than 0 makes a reset visible: had opening an editor cleared it, the
    // comparisons with 12 below would fail.
    Maschine->Schritte = 12;
    Form1->Anzeigen();
    QTest::mouseClick(Knopf("Button_Tafel"), Qt::LeftButton);
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Maschine->Schritte, 12);
    ASSERT_TRUE(static_cast<bool>(Form4->OnAenderung));

    QTest::mouseClick(Knopf("Button_Band"), Qt::LeftButton);
    EXPECT_TRUE(Form2->isVisible());
    EXPECT_EQ(Maschine->Schritte, 12); // opening only to look changes nothing
    EXPECT_EQ(Status()[2], "12");
    ASSERT_TRUE(static_cast<bool>(Form2->OnAenderung));

    // An editor's change refreshes the main window.
    Maschine->Zustand = 4;
    // Called by hand in place of a real edit. The state was set straight in the model, so the
    // status field can show 4 only because this handler refreshes the window.
    Form2->OnAenderung(Form2);
    EXPECT_EQ(Status()[0], "4");
}

// Every value Neu has to clear is first moved off its start: the one step writes 1 over the blank,
// goes to state 5 and stops on 'S', the delay is 0, and GeheZu puts the head at position 4.
TEST_F(Hauptfenster, NeuStartsAFreshMachineAndReturnsToWork) {
    TMaschine* maschine = Maschine.get();
    Befehl(0, ' ', '1', 'S', 5);
    Maschine->Band->Setzen("ab", ' ', "d");
    Maschine->Warten = 0;
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    ASSERT_TRUE(Gestoppt());
    Maschine->Band->GeheZu(4);
    Menue("Neu1")->trigger();
    // Neu empties the existing machine and does not replace it, so pointers to it taken earlier
    // stay valid.
    EXPECT_EQ(Maschine.get(), maschine);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : neu.tm");
    EXPECT_TRUE(Arbeitend());
    // The order is state, position, steps, delay. The delay returns to 10, not to the 0 set above.
    EXPECT_EQ(Status(), (std::vector<QString>{"0", "0", "0", "10"}));
    EXPECT_EQ(Text("SText_LWort")->text(), "<" + Leer(33));
    EXPECT_EQ(Text("Label_Anzahl")->text(), "0");
    EXPECT_EQ(Memo()->toPlainText(), "");
    EXPECT_TRUE(static_cast<bool>(Maschine->OnSchritt));
}

// The credits first, then the version of the build, the licence and where the source is.
TEST_F(Hauptfenster, InfoShowsTheCreditsVersionLicenceAndSource) {
    BoxInhalt box;
    // Has to be set up before the trigger, which comes back only after the box has been closed;
    // box.Gesehen is checked right after it.
    BoxLesen(&box);
    Menue("Info1")->trigger();
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Titel, kTitel);
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    // The box text separates its lines with a bare carriage return, so splitting at a line feed
    // would give a single line.
    const QStringList zeilen = box.Text.split(QLatin1Char('\r'));
    ASSERT_EQ(zeilen.size(), 6);
    EXPECT_EQ(zeilen[0], "Arbeitsgruppe Zellomat:");
    EXPECT_TRUE(zeilen[1].startsWith("Praktikumsprojekt Turingmaschine"));
    EXPECT_EQ(zeilen[2], "");
    // The project's version, and the commit of the git checkout this test was built from.
    EXPECT_TRUE(QRegularExpression("^Version [0-9]+\\.[0-9]+\\.[0-9]+( \\(Git [0-9a-f]{7,}\\))?$")
                    .match(zeilen[3])
                    .hasMatch())
        << zeilen[3].toStdString();
    EXPECT_TRUE(zeilen[4].startsWith("Lizenz: GNU General Public License, Version 3 oder spaeter"));
    EXPECT_TRUE(zeilen[5].startsWith("Quelltext: "));
}

// ---------------------------------------------------------------------------------------------
// Files

TEST_F(Hauptfenster, LoadingThroughTheDialogShowsTheMachineAndItsName) {
    // Writes a stale number into the field only; Maschine->Schritte keeps its value. The 0 read
    // after loading therefore proves that the window was refreshed.
    Feld("Edit_Schritte")->setText("99");
    DateiWaehlen(kDatenOrdner + "/klein.tm");
    Menue("Laden1")->trigger();
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
    EXPECT_EQ(Status(), (std::vector<QString>{"0", "0", "0", "0"}));
    EXPECT_EQ(Feld("Edit_Zeichen")->text(), "1");
    // The field is 34 cells wide: the two 1s right of the head, 31 blanks and the edge mark. The
    // first 1 of the word is under the head and appears in Edit_Zeichen.
    EXPECT_EQ(Text("SText_RWort")->text(), "11" + Leer(31) + ">");
    EXPECT_EQ(Text("Label_Anzahl")->text(), "4");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z0 1 : 1 R Z0  ");

    // The machine runs with the window's step handler, and the dialog proposes the name.
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    EXPECT_TRUE(Gestoppt());
    EXPECT_EQ(Status(), (std::vector<QString>{"2", "-1", "8", "0"}));
    QString vorgeschlagen;
    ModalBeantworten([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // value(0) yields an empty string if the dialog proposes nothing, so the test then fails
        // at the comparison instead of reading past the list.
        vorgeschlagen = dialog->selectedFiles().value(0);
        dialog->reject();
    });
    Menue("Laden1")->trigger();
    EXPECT_EQ(QFileInfo(vorgeschlagen).fileName(), "klein.tm");
}

TEST_F(Hauptfenster, SavingAndLoadingAgainGivesTheSameMachine) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // Entered with state 3 before state 0 on purpose: the memo further down lists Z0 first, so the
    // order comes from the table and not from the order of entry.
    Befehl(3, 'x', 'y', 'L', 4, true);
    Befehl(0, ' ', '1', 'R', 3);
    Maschine->Band->Setzen("ab", 'x', "cd");
    Maschine->Zustand = 3;
    Maschine->Warten = 2;
    Form1->Anzeigen();
    DateiWaehlen(ordner.filePath("gesichert")); // the dialog adds the extension
    Menue("SpeichernUnter1")->trigger();
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gesichert.tm");
    ASSERT_TRUE(QFileInfo::exists(ordner.filePath("gesichert.tm")));

    // Clears table, tape, state and delay in between. Without this the checks after loading would
    // also pass if Laden did nothing, since the same machine would still be there.
    Menue("Neu1")->trigger();
    DateiWaehlen(ordner.filePath("gesichert.tm"));
    Menue("Laden1")->trigger();
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gesichert.tm");
    // State 3 and delay 2 come back from the file; after Neu they were 0 and 10.
    EXPECT_EQ(Status(), (std::vector<QString>{"3", "0", "0", "2"}));
    // A blank is shown as an underscore, and the true passed as the last argument of the first
    // Befehl appears as the closing asterisk.
    EXPECT_EQ(Memo()->toPlainText(), "Z0 _ : 1 R Z3  \nZ3 x : y L Z4 *");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z3 x : y L Z4 *");
    EXPECT_EQ(Text("SText_LWort")->text(), "<" + Leer(31) + "ab");
}

// A machine whose file would not read back is not saved: the error box names the cell,
// nothing is written, and the caption stays.
TEST_F(Hauptfenster, SaveThatWouldNotReadBackIsRefusedWithAMessage) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    // The head stands on x at position 0, so the left word counts back from there: b is at -1, the
    // line feed at -2, a at -3. That is the -2 in the expected message.
    Maschine->Band->Setzen("a\nb", 'x', "");
    Form1->Anzeigen();
    const QString titel = Form1->windowTitle();
    BoxInhalt box;
    ModalBeantworten([&box, &ordner](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        // Inside the lambda a failed ASSERT leaves only the lambda, not the test, so the test
        // checks box.Gesehen again after the trigger.
        ASSERT_NE(dialog, nullptr);
        Waehlen(dialog, ordner.filePath("kaputt.tm"));
        // Prepares for the second modal window from within the handler of the first. The trigger
        // returns only when both are closed, so doing it after the trigger would be too late.
        BoxLesen(&box);
    });
    Menue("SpeichernUnter1")->trigger();
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "Die Maschine kann nicht gespeichert werden: Die Bandzelle an Position -2 "
                        "enthaelt das Zeichen mit dem Code 10 (Zeilenvorschub), das eine "
                        "Maschinendatei nicht aufnehmen kann.");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath("kaputt.tm")));
    EXPECT_EQ(Form1->windowTitle(), titel);
}

TEST_F(Hauptfenster, MissingFileIsReportedAndTheWindowRefreshed) {
    Befehl(0, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    Feld("Edit_Schritte")->setText("99");
    BoxInhalt box;
    ModalBeantworten([&box](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        Waehlen(dialog, QDir::temp().filePath("gibt-es-nicht-4711.tm"));
        BoxLesen(&box);
    });
    Menue("Laden1")->trigger();
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "File not found.");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    // Two spaces follow the second colon here, while Neu, Laden and SpeichernUnter leave one. The
    // exact match thus shows that the failed load did not set the caption anew.
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  :  neu.tm");
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_EQ(Status()[2], "0");
}

// The save has to be cancelled first: the cancelled load refreshes the field and would wipe out
// the 99 that the first check relies on.
TEST_F(Hauptfenster, CancelledDialogs) {
    Feld("Edit_Schritte")->setText("99");
    ModalBeantworten([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    Menue("SpeichernUnter1")->trigger();
    EXPECT_EQ(Status()[2], "99"); // no refresh after a cancelled save
    ModalBeantworten([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    Menue("Laden1")->trigger();
    EXPECT_EQ(Status()[2], "0"); // a cancelled load refreshes
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  :  neu.tm");
}

TEST_F(Hauptfenster, LoadDuringARunGoesOnWithTheLoadedMachine) {
    Maschine->Warten = 1;
    Befehl(0, ' ', 'x', 'R', 0); // runs forever
    Form1->Anzeigen();
    // Queued before the click because the click on Button_Lauf does not return until the run is
    // over.
    QTimer::singleShot(30, Form1, [] {
        DateiWaehlen(kDatenOrdner + "/klein.tm");
        Form1->findChild<QAction*>("Laden1")->trigger();
    });
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    EXPECT_TRUE(Maschine->Gestoppt);
    EXPECT_EQ(Maschine->Zustand, 2);
    // State 2 after 8 steps is what klein.tm also gives when run on its own, so steps made before
    // the load are not counted.
    EXPECT_EQ(Maschine->Schritte, 8);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
    EXPECT_TRUE(Gestoppt());
}

} // namespace
