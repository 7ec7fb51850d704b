// The main window on the offscreen platform: start-up, display, steps and runs, the status
// fields, closing during a run, and the tape's cells lined up around the head.
#include "HauptfensterTest.h"

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Types a text into a field and leaves it with Tab.
void EingebenUndVerlassen(QLineEdit* feld, const QString& text) {
    // The field must hold the focus before the Tab below: the window reads the text when the field
    // loses the focus, not when setText changes it.
    feld->setFocus(Qt::OtherFocusReason);
    feld->selectAll();
    feld->setText(text);
    // If the text is refused, a modal box opens inside this key click, so callers that expect one
    // must arrange its answer before calling this function.
    QTest::keyClick(feld, Qt::Key_Tab);
}

// ---------------------------------------------------------------------------------------------
// Start-up and display

TEST_F(Hauptfenster, StartShowsAFreshMachine) {
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  :  neu.tm");
    // The four texts are state, position, step count and delay. The fresh delay of 10 tenths of a
    // second makes a step pause for a second, which is why the tests that step or run set Warten
    // first.
    EXPECT_EQ(Status(), (std::vector<QString>{"0", "0", "0", "10"}));
    // An empty side is 33 blanks plus the border sign. The cell under the head belongs to neither
    // side and is shown in Edit_Zeichen.
    EXPECT_EQ(Text("SText_LWort")->text(), "<" + Leer(33));
    EXPECT_EQ(Feld("Edit_Zeichen")->text(), " ");
    EXPECT_EQ(Text("SText_RWort")->text(), Leer(33) + ">");
    EXPECT_EQ(Text("Label_Anzahl")->text(), "0");
    EXPECT_EQ(Memo()->toPlainText(), "");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "");
    EXPECT_TRUE(Arbeitend());
    EXPECT_EQ(QApplication::applicationName(), kTitel);
    // Either answer passes: as long as no display name is set, Qt returns the application name
    // here.
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == kTitel ||
                QGuiApplication::applicationDisplayName().isEmpty());
    ASSERT_NE(Maschine, nullptr);
    // Checks only that a step callback is attached; the step and run tests show its effect.
    EXPECT_TRUE(static_cast<bool>(Maschine->OnSchritt));
}

TEST_F(Hauptfenster, ControlsCarryTheirNamesAndTexts) {
    const struct {
        const char* name;
        const char* text;
    } knoepfe[] = {
        {"Button_Reset", "&Ruecksetzen"},
        {"Button_Schritt", "&Schritt"},
        {"Button_Lauf", "&Lauf"},
        {"Button_Stopp", "Stopp"},
        {"Button_Band", "Band-Editor"},
        {"Button_Bd_sichern", "Band sichern"},
        {"Button_Bd_zurueck", "Band zurueck"},
        {"Button_Tafel", "Tafel-Editor"},
    };
    // A missing button skips just its own text check, so the remaining names are still compared.
    for (const auto& k : knoepfe)
        if (QPushButton* b = Knopf(k.name)) {
            EXPECT_EQ(b->text(), k.text) << k.name;
        }
    // "Band zurueck" waits for a kept tape.
    EXPECT_TRUE(Knopf("Button_Bd_sichern")->isEnabled());
    EXPECT_FALSE(Knopf("Button_Bd_zurueck")->isEnabled());

    const struct {
        const char* name;
        const char* text;
    } texte[] = {{"L_Zustand", "Zustand"},
                 {"L_Position", "Position"},
                 {"L_Schritte", "Schritte"},
                 {"L_Verzoegern", "Verzoegerung"},
                 {"Label_Stop", "Verarbeitung  durch Stopp-Befehl beendet"}};
    for (const auto& t : texte)
        if (QLabel* l = Text(t.name)) {
            EXPECT_EQ(l->text(), t.text) << t.name;
        }
    // A QLabel guesses its format by default and would render tape content such as "<b>" as
    // markup. TapeAndTableTextsAreShownAsPlainText checks the visible result.
    for (const char* name :
         {"SText_LWort", "SText_RWort", "Label_Anzahl", "Label_Stop", "Label_Grund"})
        EXPECT_EQ(Text(name)->textFormat(), Qt::PlainText) << name;
    EXPECT_EQ(Control<QGroupBox>(Form1, "GBox_Band")->title(), "Band");
    EXPECT_EQ(Control<QGroupBox>(Form1, "GBox_Tafel")->title(), "Tafel");
    EXPECT_EQ(Control<QGroupBox>(Form1, "GBox_Bedienfeld")->title(), "Bedienfeld");
    EXPECT_NE(Control<QFrame>(Form1, "Panel_Status"), nullptr);
    EXPECT_TRUE(Feld("Edit_Zeichen")->isReadOnly());

    QMenuBar* menu = Control<QMenuBar>(Form1, "MainMenu1");
    ASSERT_NE(menu, nullptr);
    // The commands in the menu bar; the editing commands and the windows that show the
    // machine each under a menu of their own (a menu's item is named by the menu).
    QStringList namen, beschriftungen;
    for (QAction* a : menu->actions()) {
        // An entry that opens a submenu is an action whose name is not the one looked for; the
        // QMenu behind it carries that name.
        namen << (a->menu() ? a->menu()->objectName() : a->objectName());
        beschriftungen << a->text();
    }
    EXPECT_EQ(namen, (QStringList{"Laden1", "Speichern1", "SpeichernUnter1", "Exportieren1",
                                  "Drucken1", "Neu1", "Bearbeiten1", "Ansicht1", "Testen1",
                                  "Aufgaben1", "Hilfe1", "Info1"}));
    EXPECT_EQ(beschriftungen, (QStringList{"L&aden", "Speic&hern", "Speichern &unter...",
                                           "E&xportieren", "&Drucken", "&Neu", "&Bearbeiten",
                                           "Ansi&cht", "&Testen", "Aufgab&en", "H&ilfe", "In&fo"}));
    // Joins name and text of an item into one string, so that a single list comparison covers both
    // as well as their order.
    const auto unter = [](const char* name) {
        QStringList n, b;
        for (QAction* a : Control<QMenu>(Form1, name)->actions())
            n << a->objectName() + "=" + a->text();
        return n;
    };
    EXPECT_EQ(unter("Bearbeiten1"),
              (QStringList{"Rueckgaengig1=Rueckgaengig", "Wiederholen1=Wiederholen"}));
    EXPECT_EQ(unter("Ansicht1"),
              (QStringList{"Diagramm1=Dia&gramm", "Zustandstafel1=&Zustandstafel",
                           "Bandverlauf1=&Bandverlauf", "Konfigurationen1=&Konfigurationen"}));
    // shortcut() yields the first sequence of an action; Wiederholen1 has two, so its whole list
    // is compared, with Ctrl+Y as the primary one.
    EXPECT_EQ(Control<QAction>(Form1, "Rueckgaengig1")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(Control<QAction>(Form1, "Wiederholen1")->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    // All of it fits the menu bar at 100 %: no item is pushed into the overflow.
    const QRect letzter = menu->actionGeometry(menu->actions().constLast());
    EXPECT_LE(letzter.right(), menu->width()) << letzter.right() << " > " << menu->width();
}

TEST_F(Hauptfenster, TabKeyFollowsTheDocumentedOrder) {
    // Sends Tab to whatever has the focus now and returns the name of the widget that has it
    // afterwards. Each call therefore moves on by one, and the calls below depend on their order.
    auto weiter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget()->objectName();
    };
    Knopf("Button_Schritt")->setFocus(Qt::OtherFocusReason);
    QStringList reihe{"Button_Schritt"};
    // Eleven Tabs after the starting button give the twelve names expected below.
    for (int i = 0; i < 11; ++i)
        reihe << weiter();
    // "Band zurueck" and "Schritt zurueck" are skipped while disabled (nothing kept, nothing
    // to undo); the table list is reached too.
    EXPECT_EQ(reihe, (QStringList{"Button_Schritt", "Button_Lauf", "Button_Band", "Button_Tafel",
                                  "Button_Stopp", "Button_Bd_sichern", "Button_Schnelllauf",
                                  "Edit_Position", "Edit_Schritte", "Edit_Warten", "Edit_Zustand",
                                  "Memo_Tafel"}));
    // Keeping the tape enables "Band zurueck", which the round above skipped; it must now appear
    // between its two neighbours.
    Knopf("Button_Bd_sichern")->click();
    Knopf("Button_Bd_sichern")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(weiter(), "Button_Bd_zurueck");
    EXPECT_EQ(weiter(), "Button_Schnelllauf");
    // The arguments are state, symbol read, symbol written, move and next state; a blank is shown
    // as "_", so this one reads "Z0 _ : 1 R Z1".
    Befehl(0, ' ', '1', 'R', 1);
    Form1->EditorGeaendert(nullptr); // as the table editor's takeover does
    Maschine->Warten = 0;
    // One executed step gives "Schritt zurueck" something to undo, which puts Button_Zurueck into
    // the Tab order.
    Knopf("Button_Schritt")->click();
    Knopf("Button_Schnelllauf")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(weiter(), "Button_Zurueck");
    EXPECT_EQ(weiter(), "Edit_Position");
    // Button_Reset follows while it is shown (halted appearance).
    Maschine->Gestoppt = true;
    // Setting the flag directly does not touch the window; the reset button appears only with this
    // refresh.
    Form1->Anzeigen();
    Feld("Edit_Zustand")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(weiter(), "Memo_Tafel");
    EXPECT_EQ(weiter(), "Button_Reset");
}

TEST(TapeText, ShowsThirtyThreeCellsOnEachSide) {
    const std::string vierzig = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
    // Both sides keep the cells nearest the head: of forty characters the left text drops the
    // first seven and the right text the last seven. The case with a zero character passes its
    // length of 3 explicitly, since a plain literal would end at the zero; it must count as an
    // ordinary cell.
    const struct {
        std::string wort, links, rechts;
    } faelle[] = {
        {"", "<" + std::string(33, ' '), std::string(33, ' ') + ">"},
        {"xy", "<" + std::string(31, ' ') + "xy", "xy" + std::string(31, ' ') + ">"},
        {std::string(33, 'q'), "<" + std::string(33, 'q'), std::string(33, 'q') + ">"},
        {vierzig, "<" + vierzig.substr(7), vierzig.substr(0, 33) + ">"},
        {std::string("a\0b", 3), "<" + std::string(30, ' ') + std::string("a\0b", 3),
         std::string("a\0b", 3) + std::string(30, ' ') + ">"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(LinksText(f.wort), f.links) << f.wort;
        EXPECT_EQ(RechtsText(f.wort), f.rechts) << f.wort;
        // Always 33 cells and the border sign, however long the word is, so the text beside the
        // head keeps its width.
        EXPECT_EQ(LinksText(f.wort).size(), 34u);
    }
}

TEST_F(Hauptfenster, TapeAndTableTextsAreShownAsPlainText) {
    // Left word, symbol under the head, right word. Both words have four characters, hence the 29
    // blanks of padding expected below.
    Maschine->Band->Setzen("<b>x", '&', "</b>");
    // Matches the current state 0 and the "&" under the head, so the same line must show up in the
    // table list and as the next instruction. Its last column is blank because no breakpoint is
    // set.
    Befehl(0, '&', '<', 'R', 1);
    Form1->Anzeigen();
    EXPECT_EQ(Text("SText_LWort")->text(), "<" + Leer(29) + "<b>x");
    EXPECT_EQ(Feld("Edit_Zeichen")->text(), "&");
    EXPECT_EQ(Text("SText_RWort")->text(), "</b>" + Leer(29) + ">");
    EXPECT_EQ(Memo()->toPlainText(), "Z0 & : < R Z1  ");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z0 & : < R Z1  ");
    EXPECT_EQ(Text("Label_Anzahl")->text(), "1");
}

TEST_F(Hauptfenster, RefreshReplacesWhatWasTypedIntoDisplayFields) {
    Befehl(0, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    // The test holds whether or not the list accepts these keys; what counts is its text after the
    // refresh.
    QTest::keyClicks(Memo(), "Unsinn");
    // setText also works on a read-only field, so this really puts a wrong number there for the
    // refresh to replace.
    Feld("Edit_Schritte")->setText("77");
    Feld("Edit_Befehl")->setText("Z9");
    Form1->Anzeigen();
    EXPECT_EQ(Memo()->toPlainText(), "Z0 _ : 1 R Z0  ");
    EXPECT_EQ(Feld("Edit_Schritte")->text(), "0");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z0 _ : 1 R Z0  ");
}

TEST_F(Hauptfenster, TableListFollowsEveryChangeOfTheTable) {
    Befehl(0, ' ', '1', 'R', 0);
    Befehl(1, 'a', 'b', 'L', 2);
    Form1->Anzeigen();
    EXPECT_EQ(Memo()->toPlainText(), "Z0 _ : 1 R Z0  \nZ1 a : b L Z2  ");
    // State 1 and symbol "a" are already in the table, so the instruction is replaced rather than
    // added. A refresh that only compared the number of lines would miss it. The last argument
    // sets the breakpoint, shown as "*".
    Befehl(1, 'a', 'c', 'L', 2, true); // replaces the second one: same count
    Form1->Anzeigen();
    EXPECT_EQ(Memo()->toPlainText(), "Z0 _ : 1 R Z0  \nZ1 a : c L Z2 *");
    // The argument is the position in the table: the first line goes and the second moves up.
    Maschine->Tafel->Entfernen(0);
    Form1->Anzeigen();
    EXPECT_EQ(Memo()->toPlainText(), "Z1 a : c L Z2 *");
    EXPECT_EQ(Text("Label_Anzahl")->text(), "1");
}

TEST_F(Hauptfenster, RestoringOrShowingAgainKeepsTheMachine) {
    // Kept only for comparing addresses. The state 7 set next also exposes a new machine that
    // happened to get the same address.
    TMaschine* vorher = Maschine.get();
    Maschine->Zustand = 7;
    Form1->showMinimized();
    // Lets the pending window events arrive before the window is restored, so that showing it
    // again is really handled.
    QApplication::processEvents();
    Form1->showNormal();
    Form1->hide();
    Form1->show();
    QApplication::processEvents();
    EXPECT_EQ(Maschine.get(), vorher);
    EXPECT_EQ(Maschine->Zustand, 7);
}

// ---------------------------------------------------------------------------------------------
// Steps and runs

TEST_F(Hauptfenster, StepExecutesAndRefreshes) {
    Maschine->Warten = 0;
    Befehl(0, ' ', '1', 'R', 1);
    Form1->Anzeigen();
    // Writes "1" at position 0, moves to 1 and enters state 1: state, position and count are all
    // 1. The table has nothing for state 1, so the field for the next instruction becomes empty.
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    EXPECT_EQ(Status(), (std::vector<QString>{"1", "1", "1", "0"}));
    EXPECT_EQ(Text("SText_LWort")->text(), "<" + Leer(32) + "1");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "");

    // No instruction matches: nothing executes, but the window refreshes.
    Feld("Edit_Schritte")->setText("99");
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    EXPECT_EQ(Maschine->Schritte, 1);
    EXPECT_EQ(Status(), (std::vector<QString>{"1", "1", "1", "0"}));
}

TEST_F(Hauptfenster, HaltingRunShowsHaltedAppearanceUntilReset) {
    Maschine->Warten = 0;
    // The first step writes "a" and moves to position 1, the second writes "b" there and halts
    // with "S" in state 2. The third instruction would match state 2 and "b", so a run that went
    // past the halt would show three steps.
    Befehl(0, ' ', 'a', 'R', 1);
    Befehl(1, ' ', 'b', 'S', 2);
    Befehl(2, 'b', 'c', 'R', 3);
    Form1->Anzeigen();
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    EXPECT_TRUE(Maschine->Gestoppt);
    EXPECT_TRUE(Gestoppt());
    EXPECT_EQ(Status(), (std::vector<QString>{"2", "1", "2", "0"}));
    // The halted machine still shows the instruction that matches its state and symbol.
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z2 b : c R Z3  ");

    QTest::mouseClick(Knopf("Button_Reset"), Qt::LeftButton);
    EXPECT_FALSE(Maschine->Gestoppt);
    EXPECT_TRUE(Arbeitend());
    // Reset takes back only the halt: state, position, step count and tape stay as the run left
    // them.
    EXPECT_EQ(Status(), (std::vector<QString>{"2", "1", "2", "0"}));
    EXPECT_EQ(Feld("Edit_Zeichen")->text(), "b");
}

TEST_F(Hauptfenster, BreakpointStopsBeforeTheMarkedInstruction) {
    Maschine->Warten = 0;
    Befehl(0, ' ', '1', 'R', 1);
    Befehl(1, ' ', '1', 'R', 2, true);
    Befehl(2, ' ', '1', 'S', 3);
    Form1->Anzeigen();
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    // Only the unmarked first instruction has run. A breakpoint is not a halt, so the window keeps
    // its working appearance.
    EXPECT_EQ(Status()[2], "1");
    EXPECT_EQ(Feld("Edit_Befehl")->text(), "Z1 _ : 1 R Z2 *");
    EXPECT_TRUE(Arbeitend());
    // A run that starts on the marked instruction must execute it, or it could never get past it.
    // The last two instructions then bring the count to 3, and "S" halts.
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    EXPECT_EQ(Status()[2], "3");
    EXPECT_TRUE(Gestoppt());
}

// The parameter is the delay in tenths of a second: 0 runs without a pause, 1 pauses for 100 ms
// after a step.
class StoppWaehrendLauf : public Hauptfenster, public ::testing::WithParamInterface<int> {};

TEST_P(StoppWaehrendLauf, EndsTheRunAfterTheStepUnderWay) {
    Maschine->Warten = GetParam();
    // Stays in state 0 and moves onto a fresh blank every time, so this run never ends by itself.
    Befehl(0, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    QPushButton* stopp = Knopf("Button_Stopp");
    // Must be set up before the run: the click on Lauf returns only when the run is over. The
    // timer can fire only if the run handles events meanwhile, which the delay of 0 puts to the
    // test.
    QTimer::singleShot(30, stopp, [stopp] { QTest::mouseClick(stopp, Qt::LeftButton); });
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    EXPECT_TRUE(Maschine->Unterbrochen);
    // How many steps fit into the time depends on the computer, so the display is compared with
    // the machine instead of with a fixed number.
    EXPECT_GT(Maschine->Schritte, 0);
    // The last step was refreshed after its pause.
    EXPECT_EQ(Status()[2], QString::number(Maschine->Schritte));
    EXPECT_EQ(Status()[1], QString::number(Maschine->Band->Position()));
}

INSTANTIATE_TEST_SUITE_P(Verzoegerung, StoppWaehrendLauf, ::testing::Values(0, 1));

TEST_F(Hauptfenster, ClosingTheWindowEndsALongPauseAndTheRun) {
    Maschine->Warten = 36000; // an hour: the test hangs if closing does not end the pause
    Befehl(0, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    QTimer::singleShot(30, Form1, [] { Form1->close(); });
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
    // The step was complete before its pause began; closing cuts the pause short and no second
    // step follows.
    EXPECT_EQ(Maschine->Schritte, 1);
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(Hauptfenster, DelayOverflowFailsTheNextStepAfterItsRefresh) {
    // Only a machine file can still bring such a delay: the field refuses it.
    Befehl(0, ' ', '1', 'R', 1);
    // In milliseconds this delay is 2147483700, just above the largest 32-bit integer, 2147483647.
    // One tenth less gives 2147483600, which still fits.
    Maschine->Warten = 21474837;
    Form1->Anzeigen();
    BoxInhalt box;
    // The box is modal and opens inside the click, so its reader has to be waiting beforehand.
    BoxLesen(&box);
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "Integer overflow.");
    EXPECT_EQ(box.Titel, kTitel);
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    // The step itself is not undone: state, count and position have all moved on, and only the
    // pause failed.
    EXPECT_EQ(Maschine->Zustand, 1);
    EXPECT_EQ(Maschine->Schritte, 1);
    EXPECT_EQ(Maschine->Band->Position(), 1);
    // The window shows the step before its pause fails.
    EXPECT_EQ(Status(), (std::vector<QString>{"1", "1", "1", "21474837"}));
    EXPECT_EQ(Text("Label_Grund")->text(), "Integer overflow.");
}

// ---------------------------------------------------------------------------------------------
// Status fields

struct FeldFall {
    // Object name of the line edit; it also selects the hint expected in the box.
    const char* feld;
    const char* text;
};

class FalscheEingabe : public Hauptfenster, public ::testing::WithParamInterface<FeldFall> {};

TEST_P(FalscheEingabe, ShowsEingabefehlerAndKeepsTheFocus) {
    QLineEdit* feld = Feld(GetParam().feld);
    // A copy, not a reference: the machine's values from before the input are needed for the
    // comparison at the end.
    const TMaschine vorher = *Maschine;
    BoxInhalt box;
    BoxLesen(&box);
    EingebenUndVerlassen(feld, QString::fromLatin1(GetParam().text));
    ASSERT_TRUE(box.Gesehen);
    // The box says what the field takes.
    const std::string name = GetParam().feld;
    // Each field has its own range, and only the position takes the full 32-bit one. The last
    // branch serves Edit_Warten.
    const QString erlaubt =
        name == "Edit_Zustand" ? "Eine ganze Zahl, etwa 3 oder Z3 (von -2147483 bis 2147483)"
        : name == "Edit_Position"
            ? "Eine ganze Zahl, etwa 0 oder -2 (von -2147483648 bis 2147483647)"
            : "Eine ganze Zahl von Zehntelsekunden zwischen zwei Schritten, etwa 10 (von -21474836 "
              "bis 21474836)";
    EXPECT_EQ(box.Text, "Eingabefehler\n" + erlaubt);
    EXPECT_EQ(box.Titel, kTitel);
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    // Asks the window rather than QApplication, because the window remembers its focus widget even
    // while it is not active after the box.
    EXPECT_EQ(Form1->focusWidget(), feld);
    // The refused text stays in the field so that it can be corrected.
    EXPECT_EQ(feld->text(), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(Maschine->Zustand, vorher.Zustand);
    EXPECT_EQ(Maschine->Warten, vorher.Warten);
    EXPECT_EQ(Maschine->Band->Position(), 0);
}

// Covers empty, malformed and out-of-range texts. A trailing blank is refused, while
// AcceptedNumbersAreApplied shows a leading one accepted. The limits for state and delay lie one
// below the values here, and "$7FFFFFFF" is a readable hexadecimal number that is too large for a
// delay.
INSTANTIATE_TEST_SUITE_P(
    Felder, FalscheEingabe,
    ::testing::Values(FeldFall{"Edit_Zustand", ""}, FeldFall{"Edit_Zustand", "12a"},
                      FeldFall{"Edit_Position", "12 "}, FeldFall{"Edit_Position", "2147483648"},
                      FeldFall{"Edit_Warten", "-"}, FeldFall{"Edit_Warten", "1 2"},
                      // Values the machine cannot work with: a state without a table key, a
                      // delay whose pause overflows.
                      FeldFall{"Edit_Zustand", "2147484"}, FeldFall{"Edit_Zustand", "-2147484"},
                      FeldFall{"Edit_Warten", "21474837"}, FeldFall{"Edit_Warten", "-21474837"},
                      FeldFall{"Edit_Warten", "$7FFFFFFF"}));

TEST_F(Hauptfenster, ClickThatLeavesAWrongFieldDoesNotReachTheButton) {
    Maschine->Warten = 0;
    // Gives the step something to execute, so that a count of 0 below proves that the click was
    // swallowed.
    Befehl(0, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    QLineEdit* zustand = Feld("Edit_Zustand");
    zustand->setFocus(Qt::OtherFocusReason);
    zustand->setText("abc");
    BoxInhalt box;
    BoxLesen(&box);
    // Pressing the button first takes the focus from the field, which opens the box; the step must
    // not follow once the box is closed.
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_TRUE(box.Text.startsWith("Eingabefehler\nEine ganze Zahl, etwa 3 oder Z3"));
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_EQ(Form1->focusWidget(), zustand);
    // The next click is an ordinary one again.
    zustand->setText("0");
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    EXPECT_EQ(Maschine->Schritte, 1);
}

// The teacher's "abc" in the state field while F10 steps on: the refused text gives way to
// the machine's state at the step; a text typed again afterwards is left alone.
TEST_F(Hauptfenster, ARefusedTextGivesWayToTheMachinesValueAtTheNextStep) {
    Maschine->Warten = 0;
    // Leads from state 0 to state 2, and the next instruction stays there. The field can thus show
    // a value that differs from both the typed text and the starting state.
    Befehl(0, ' ', '1', 'R', 2);
    Befehl(2, ' ', '1', 'R', 2);
    Form1->Anzeigen();
    QLineEdit* zustand = Feld("Edit_Zustand");
    EXPECT_EQ(BoxenBei([&] { EingebenUndVerlassen(zustand, QStringLiteral("abc")); }).size(), 1);
    Form1->activateWindow(); // back from the box, as the window manager does
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    ASSERT_EQ(QApplication::focusWidget(), zustand);
    EXPECT_EQ(zustand->text(), "abc");
    // The key steps without moving the focus, so the field is not left and "abc" is not read a
    // second time.
    QTest::keyClick(zustand, Qt::Key_F10);
    EXPECT_EQ(Maschine->Schritte, 1);
    EXPECT_EQ(zustand->text(), "2");
    // Typing again is a new text, not yet read: the next step leaves it alone.
    QTest::keyClicks(zustand, "7");
    QTest::keyClick(zustand, Qt::Key_F10);
    EXPECT_EQ(Maschine->Schritte, 2);
    // The typed "7" was appended to the "2" shown. The machine is still in state 2, so the step
    // has neither overwritten the new text nor taken it over.
    EXPECT_EQ(zustand->text(), "27");
}

// The step count is shown, never read: it takes no typing.
TEST_F(Hauptfenster, TheStepCountTakesNoTyping) {
    QLineEdit* schritte = Feld("Edit_Schritte");
    EXPECT_TRUE(schritte->isReadOnly());
    // Read-only does not mean out of reach: the field still takes the focus and is part of the Tab
    // order.
    schritte->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(schritte, "xyz");
    EXPECT_EQ(schritte->text(), "0");
}

TEST_F(Hauptfenster, AcceptedNumbersAreApplied) {
    EingebenUndVerlassen(Feld("Edit_Zustand"), " 12");
    EXPECT_EQ(Maschine->Zustand, 12);
    // Accepting a state refreshes the window, which drops the leading blank.
    EXPECT_EQ(Feld("Edit_Zustand")->text(), "12");

    EingebenUndVerlassen(Feld("Edit_Position"), "-3");
    EXPECT_EQ(Maschine->Band->Position(), -3);
    // With the head at -3, the cells -2, -1 and 0 lie to its right, so the right word has grown to
    // three.
    EXPECT_EQ(Maschine->Band->RWortLaenge(), 3u);
    EXPECT_EQ(Feld("Edit_Position")->text(), "-3");

    // The delay is stored without a refresh: the text stays as typed.
    EingebenUndVerlassen(Feld("Edit_Warten"), "$1F");
    EXPECT_EQ(Maschine->Warten, 31);
    EXPECT_EQ(Feld("Edit_Warten")->text(), "$1F");
    Form1->Anzeigen();
    EXPECT_EQ(Feld("Edit_Warten")->text(), "31");

    // The edges of what the machine can work with.
    EingebenUndVerlassen(Feld("Edit_Zustand"), "-2147483");
    EXPECT_EQ(Maschine->Zustand, -2147483);
    EingebenUndVerlassen(Feld("Edit_Warten"), "21474836");
    EXPECT_EQ(Maschine->Warten, 21474836);
    EingebenUndVerlassen(Feld("Edit_Warten"), "-21474836");
    EXPECT_EQ(Maschine->Warten, -21474836);
}

TEST_F(Hauptfenster, OnlyLeavingTheFieldAppliesIt) {
    QLineEdit* zustand = Feld("Edit_Zustand");
    zustand->setFocus(Qt::OtherFocusReason);
    zustand->setText("7");
    // Return does not take the focus away, so the state must remain 0.
    QTest::keyClick(zustand, Qt::Key_Return);
    EXPECT_EQ(Maschine->Zustand, 0);
    // A number typed into the step count is never read.
    EingebenUndVerlassen(Feld("Edit_Schritte"), "55");
    EXPECT_EQ(Maschine->Schritte, 0);
    // Clicking another control of the window leaves the field.
    zustand->setFocus(Qt::OtherFocusReason);
    zustand->setText("7");
    // The click moves the focus to the other field, which has the same effect as Tab.
    QTest::mouseClick(Feld("Edit_Position"), Qt::LeftButton);
    EXPECT_EQ(Maschine->Zustand, 7);
}

// ---------------------------------------------------------------------------------------------
// Appearance

TEST_F(Hauptfenster, TapeCellsLineUpAroundTheHead) {
    // Left edge in the window's coordinates, so that widgets with different parents can be
    // compared.
    auto links = [](QWidget* w) { return w->mapTo(Form1, QPoint(0, 0)).x(); };
    QLabel* lwort = Text("SText_LWort");
    QLabel* rwort = Text("SText_RWort");
    QLineEdit* kopf = Feld("Edit_Zeichen");
    // A gap of 4 pixels lies on either side of the head's cell.
    EXPECT_EQ(links(lwort) + lwort->width() + 4, links(kopf));
    EXPECT_EQ(links(kopf) + kopf->width() + 4, links(rwort));
    // The casts give the list one common element type, without which the loop would not compile.
    for (QWidget* w : {static_cast<QWidget*>(lwort), static_cast<QWidget*>(rwort),
                       static_cast<QWidget*>(kopf), static_cast<QWidget*>(Memo())}) {
        EXPECT_TRUE(QFontInfo(w->font()).fixedPitch()) << w->objectName().toStdString();
        EXPECT_TRUE(w->font().bold());
    }
    const QFontMetrics fm(lwort->font());
    EXPECT_LE(fm.horizontalAdvance(lwort->text()), lwort->contentsRect().width());
    // Measures what fixedPitch() only reports: 34 wide letters take as much room as 34 narrow
    // ones, as many characters as a tape text has.
    EXPECT_EQ(fm.horizontalAdvance(QString(34, QLatin1Char('W'))),
              fm.horizontalAdvance(QString(34, QLatin1Char('i'))));

    // Every control lies wholly inside its parent.
    for (QWidget* w : Form1->centralWidget()->findChildren<QWidget*>()) {
        // Leaves out unnamed helpers, Qt's own internal widgets and the parts inside the table
        // list, whose layout is Qt's business.
        if (w->objectName().isEmpty() || w->objectName().startsWith("qt_") ||
            w->parentWidget() == Memo())
            continue;
        // geometry() is relative to the parent and rect() starts at its origin, so both are in the
        // same coordinates.
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << w->objectName().toStdString();
    }

    // With ZELLOMAT_BILDER set, the two appearances are saved there as pictures.
    const QString bilder = qEnvironmentVariable("ZELLOMAT_BILDER");
    // Comes last because it loads another machine and runs it, which would disturb the checks
    // above.
    if (!bilder.isEmpty()) {
        // The answer to the file dialog has to be prepared before the menu command opens it.
        DateiWaehlen(kDatenOrdner + "/klein.tm");
        Menue("Laden1")->trigger();
        QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
        QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
        EXPECT_TRUE(Form1->grab().save(bilder + "/hauptfenster.png"));
        QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);
        EXPECT_TRUE(Form1->grab().save(bilder + "/hauptfenster-gestoppt.png"));
    }
}

} // namespace
