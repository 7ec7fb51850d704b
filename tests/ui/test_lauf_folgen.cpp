// Following and repeating a run in the main window: the kept tape, the reason line, the
// current instruction marked in the table list, the keys and the help window.
#include "ProgrammTest.h"

#include "ui/UFolgen.h"
#include "ui/UHilfe.h"
#include "ui/UViewBand.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <memory>
#include <string>

namespace {

class LaufFolgen : public FensterTest {
protected:
    QPlainTextEdit* Memo() { return Control<QPlainTextEdit>(Form1, "Memo_Tafel"); }

    // Everything the window shows of the machine's tape and status.
    QString Bild() {
        QString s;
        for (const char* name : {"Edit_Zustand", "Edit_Position", "Edit_Schritte"})
            s += Feld(name)->text() + QLatin1Char('|');
        return s + Control<QLabel>(Form1, "SText_LWort")->text() + Feld("Edit_Zeichen")->text() +
               Control<QLabel>(Form1, "SText_RWort")->text();
    }
};

// ---------------------------------------------------------------------------------------------
// Band sichern, Band zurueck

TEST_F(LaufFolgen, PalindromLoadedRunResetAndBackRunsTheSameAgain) {
    EXPECT_FALSE(Knopf("Button_Bd_zurueck")->isEnabled());
    Laden(QStringLiteral(ZELLOMAT_BEISPIELE "/palindrom.tm"));
    ASSERT_TRUE(Knopf("Button_Bd_zurueck")->isEnabled());
    Maschine->Warten = 0;
    const QString geladen = Bild();

    Knopf("Button_Lauf")->click();
    ASSERT_TRUE(Maschine->Gestoppt);
    const QString ergebnis = Bild();
    const QString grund = Grund();
    EXPECT_TRUE(grund.startsWith("Stopp-Befehl, Endzustand Z")) << grund.toStdString();

    Knopf("Button_Reset")->click();
    Knopf("Button_Bd_zurueck")->click();
    EXPECT_EQ(Bild(), geladen);
    EXPECT_EQ(Grund(), "");

    Knopf("Button_Lauf")->click();
    EXPECT_EQ(Bild(), ergebnis);
    EXPECT_EQ(Grund(), grund);

    // "Neu" forgets the kept tape.
    Control<QAction>(Form1, "Neu1")->trigger();
    EXPECT_FALSE(Knopf("Button_Bd_zurueck")->isEnabled());
}

TEST_F(LaufFolgen, SichernAndTheTapeEditorKeepTheTapeWithStateAndSteps) {
    Maschine->Band->Setzen("ab", 'c', "d");
    Maschine->Zustand = 3;
    Maschine->Schritte = 12;
    Form1->Anzeigen();
    Knopf("Button_Bd_sichern")->click();
    const QString gesichert = Bild();
    Maschine->Band->GeheZu(40);
    Maschine->Zustand = 9;
    Maschine->Schritte = 50;
    Form1->Anzeigen();
    Knopf("Button_Bd_zurueck")->click();
    EXPECT_EQ(Bild(), gesichert);
    EXPECT_EQ(Maschine->Band->Position(), 0);

    // Each "Uebernehmen" of the tape editor keeps the tape it puts on.
    Knopf("Button_Band")->click();
    Form2->Edit_Eingabe->setText("xy^z");
    Form2->BitBtn_nehmen->click();
    const QString uebernommen = Bild();
    Maschine->Band->GeheZu(-5);
    Maschine->Zustand = 1;
    Form1->Anzeigen();
    Knopf("Button_Bd_zurueck")->click();
    EXPECT_EQ(Bild(), uebernommen);
    EXPECT_EQ(std::string(Maschine->Band->LWort()) + Maschine->Band->Zeichen(), "xyz");
}

TEST_F(LaufFolgen, BandZurueckEndsARunInProgress) {
    // Runs for ever, to and fro over a word of 1s that grows at each turn (a machine that
    // runs off into the blank cells would be ended by the endless-run check).
    Befehl(0, '1', '1', 'R', 0);
    Befehl(0, ' ', '1', 'L', 1);
    Befehl(1, '1', '1', 'L', 1);
    Befehl(1, ' ', '1', 'R', 0);
    Maschine->Warten = 0;
    Form1->Anzeigen();
    Knopf("Button_Bd_sichern")->click();
    int schritte = 0;
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [&](void* sender) {
        if (++schritte == 5)
            Knopf("Button_Bd_zurueck")->click();
        if (schritte > 1000)
            Maschine->Unterbrochen = true; // not ended: fail below instead of hanging
        nachSchritt(sender);
    };
    Knopf("Button_Lauf")->click();
    EXPECT_EQ(schritte, 5);
    EXPECT_EQ(Maschine->Band->Position(), 0);
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_EQ(Grund(), "Durch Stopp unterbrochen");
}

// ---------------------------------------------------------------------------------------------
// Why the machine stopped

TEST_F(LaufFolgen, ReasonLineNamesEachKindOfEnd) {
    // Z0 on blank writes a and goes on; Z1 on blank: x halts, y carries a breakpoint, z
    // goes on to Z3 and Z4, which walk to and fro over a growing word of z's (only Stopp
    // ends it); an empty cell for Z1 has no instruction.
    struct Fall {
        const char* name;
        const char* knopf;
        char zweites; // the symbol right of the head
        const char* grund;
    };
    const Fall faelle[] = {
        {"kein Befehl", "Button_Lauf", 'q', "Kein Befehl fuer Z1 und q"},
        {"Haltepunkt", "Button_Lauf", 'y', "Haltepunkt vor Z1 y : y N Z2 *"},
        {"Stopp-Befehl", "Button_Lauf", 'x', "Stopp-Befehl, Endzustand Z6"},
        {"Stopp", "Button_Lauf", 'z', "Durch Stopp unterbrochen"},
        {"ein Schritt geht weiter", "Button_Schritt", 'x', ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Control<QAction>(Form1, "Neu1")->trigger();
        Befehl(0, ' ', 'a', 'R', 1);
        Befehl(1, 'x', 'x', 'S', 6);
        Befehl(1, 'y', 'y', 'N', 2, true);
        Befehl(1, 'z', 'z', 'R', 3);
        Befehl(3, 'z', 'z', 'R', 3);
        Befehl(3, ' ', 'z', 'L', 4);
        Befehl(4, 'z', 'z', 'L', 4);
        Befehl(4, ' ', 'z', 'R', 3);
        Maschine->Band->Setzen("", ' ', std::string(1, f.zweites));
        Maschine->Warten = 0;
        Form1->Anzeigen();
        Control<QLabel>(Form1, "Label_Grund")->setText("alt");
        int schritte = 0;
        QString waehrend;
        const TNotifyEvent nachSchritt = Maschine->OnSchritt;
        Maschine->OnSchritt = [&](void* sender) {
            waehrend += Grund();
            if (++schritte == 3)
                Knopf("Button_Stopp")->click();
            nachSchritt(sender);
        };
        Knopf(f.knopf)->click();
        EXPECT_EQ(Grund(), f.grund);
        EXPECT_EQ(waehrend, "") << "the line is empty while a step or run is under way";
        Knopf("Button_Reset")->click();
    }
}

TEST_F(LaufFolgen, SingleStepNamesOnlyAHaltOrThatNoStepCouldBeMade) {
    Befehl(0, 'a', 'b', 'S', 4);
    Maschine->Warten = 0;
    Form1->Anzeigen();
    Knopf("Button_Schritt")->click();
    EXPECT_EQ(Grund(), "Kein Befehl fuer Z0 und _");
    EXPECT_EQ(Maschine->Schritte, 0);
    Maschine->Band->Setzen("", 'a', "");
    Form1->Anzeigen();
    Knopf("Button_Schritt")->click();
    EXPECT_EQ(Grund(), "Stopp-Befehl, Endzustand Z4");
    EXPECT_FALSE(Control<QLabel>(Form1, "Label_Grund")->isHidden());
    EXPECT_FALSE(Control<QLabel>(Form1, "Label_Stop")->isHidden());
}

// ---------------------------------------------------------------------------------------------
// The current instruction in view

TEST_F(LaufFolgen, CurrentInstructionIsMarkedAndScrolledIntoView) {
    for (std::int32_t z = 0; z < 40; ++z)
        Befehl(z, ' ', ' ', 'N', z + 1);
    Maschine->Zustand = 33;
    Form1->Anzeigen();
    QApplication::processEvents();
    QPlainTextEdit* memo = Memo();
    EXPECT_GT(memo->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    EXPECT_EQ(memo->textCursor().blockNumber(), 33);
    ASSERT_EQ(memo->extraSelections().size(), 1);
    EXPECT_EQ(memo->extraSelections().front().cursor.block().text().trimmed(), "Z33 _ : _ N Z34");
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect()));

    // It follows every step, back to the top as well.
    Maschine->Zustand = 0;
    Form1->Anzeigen();
    QApplication::processEvents();
    EXPECT_EQ(memo->extraSelections().front().cursor.blockNumber(), 0);
    EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect()));
    Maschine->Warten = 0;
    Knopf("Button_Schritt")->click();
    EXPECT_EQ(memo->extraSelections().front().cursor.blockNumber(), 1);

    // After a fast run the mark stands on the instruction where it stopped.
    int schritte = 0;
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    Maschine->OnSchritt = [&](void* sender) {
        nachSchritt(sender);
        if (++schritte == 25)
            Maschine->Unterbrochen = true;
    };
    Knopf("Button_Lauf")->click();
    EXPECT_EQ(memo->extraSelections().front().cursor.blockNumber(), 26);
    EXPECT_EQ(memo->textCursor().blockNumber(), 26);

    // No matching instruction: nothing marked.
    Maschine->Zustand = 99;
    Form1->Anzeigen();
    EXPECT_TRUE(memo->extraSelections().isEmpty());
}

// ---------------------------------------------------------------------------------------------
// Keys, tooltips, help

TEST_F(LaufFolgen, KeysActLikeTheButtonsWithoutApplyingATypedValue) {
    // To and fro over a growing word of 1s, starting on a 1 in Z0: only Stopp ends it.
    Befehl(0, '1', '1', 'R', 0);
    Befehl(0, ' ', '1', 'L', 1);
    Befehl(1, '1', '1', 'L', 1);
    Befehl(1, ' ', '1', 'R', 0);
    Maschine->Band->Setzen("", '1', "");
    Maschine->Warten = 0;
    Form1->Anzeigen();
    QLineEdit* zustand = Feld("Edit_Zustand");
    zustand->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(zustand, "7");
    QTest::keyClick(zustand, Qt::Key_F10);
    EXPECT_EQ(Maschine->Schritte, 1);
    EXPECT_EQ(Maschine->Zustand, 0) << "the typed value applies only when the field is left";
    EXPECT_EQ(QApplication::focusWidget(), zustand);

    // F5 runs; Escape and Shift+F5 stop it.
    for (const auto& [taste, umschalt] :
         {std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_F5, Qt::ShiftModifier}}) {
        const std::int32_t vorher = Maschine->Schritte;
        int schritte = 0;
        const TNotifyEvent nachSchritt = Maschine->OnSchritt;
        Maschine->OnSchritt = [&, taste = taste, umschalt = umschalt](void* sender) {
            if (++schritte == 4)
                QTest::keyClick(Form1, taste, umschalt);
            if (schritte > 1000)
                Maschine->Unterbrochen = true;
            nachSchritt(sender);
        };
        QTest::keyClick(Form1, Qt::Key_F5);
        EXPECT_EQ(Maschine->Schritte, vorher + 4);
        EXPECT_EQ(Grund(), "Durch Stopp unterbrochen");
        Maschine->OnSchritt = nachSchritt;
    }

    // While halted the control group is hidden, and so are its keys.
    Maschine->Gestoppt = true;
    Form1->Anzeigen();
    const std::int32_t schritte = Maschine->Schritte;
    Maschine->Gestoppt = false; // a step would be possible, were the key not refused
    QTest::keyClick(Form1, Qt::Key_F10);
    EXPECT_EQ(Maschine->Schritte, schritte);

    // Ctrl+N: "Neu"; Ctrl+O: "Laden".
    Form1->Anzeigen();
    QTest::keyClick(Form1, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : neu.tm");
    bool dialog = false;
    ModalBeantworten([&dialog](QWidget* w) {
        dialog = w->objectName() == "OpenDialog1";
        static_cast<QDialog*>(w)->reject();
    });
    QTest::keyClick(Form1, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(dialog);
}

TEST_F(LaufFolgen, TooltipsNameTheKeys) {
    const std::pair<const char*, QStringList> faelle[] = {
        {"Button_Schritt", {"F10"}},
        {"Button_Lauf", {"F5"}},
        {"Button_Stopp", {"Umschalt+F5", "Esc"}},
        {"Button_Reset", {"Alt+R"}},
    };
    for (const auto& [name, tasten] : faelle)
        for (const QString& taste : tasten)
            EXPECT_TRUE(Knopf(name)->toolTip().contains(taste)) << name;
    for (const char* name :
         {"Button_Band", "Button_Tafel", "Button_Bd_sichern", "Button_Bd_zurueck"})
        EXPECT_FALSE(Knopf(name)->toolTip().isEmpty()) << name;
}

TEST_F(LaufFolgen, F1OpensTheHelpBesideTheWindow) {
    QTest::keyClick(Form1, Qt::Key_F1);
    auto* hilfe = Form1->findChild<THilfe*>("FormHilfe");
    ASSERT_NE(hilfe, nullptr);
    EXPECT_TRUE(hilfe->isVisible());
    EXPECT_FALSE(hilfe->isModal());
    const QString text = hilfe->Text_Hilfe->toPlainText();
    for (const char* teil : {"Kurzanleitung", "Z0 a : b R Z1 *", "haelt die Maschine an",
                             "bleibt stehen", "Band zurueck", "palindrom.tm", "F10", "Esc"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(teil))) << teil;
    // The window's spelling style: no umlauts or sharp s.
    for (const QChar c : THilfe::Text())
        EXPECT_LT(c.unicode(), 0x80) << "character " << int{c.unicode()};
    // The main window keeps working beside it.
    hilfe->close();
    EXPECT_TRUE(hilfe->isHidden());
    EXPECT_TRUE(Form1->isVisible());
}

} // namespace

namespace {

// ---------------------------------------------------------------------------------------------
// The windows that follow a run

// A window registered with Folgen is told at every refresh of the main window, after each step
// too, and no more once it is gone; its throttle draws at once the first time, then holds one
// drawing until its interval has passed (or Sofort).
TEST_F(LaufFolgen, AFollowingWindowIsToldAtEveryRefreshUntilItIsGone) {
    Befehl("Z0 _ : 1 R Z0");
    Maschine->Warten = 0;
    int gesagt = 0;
    int gezeichnet = 0;
    auto fenster = std::make_unique<QObject>();
    TTakt* takt = nullptr;
    TTakt taktObjekt(fenster.get(), [&] {
        takt->Begonnen();
        ++gezeichnet;
    });
    takt = &taktObjekt;
    Folgen::Anmelden(fenster.get(), {[&] {
                                         ++gesagt;
                                         takt->Anstossen(60000);
                                     },
                                     {}});
    Form1->Anzeigen();
    EXPECT_EQ(gesagt, 1);
    ASSERT_TRUE(WartenBis([&] { return gezeichnet == 1; }));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    EXPECT_GE(gesagt, 4);
    EXPECT_EQ(gezeichnet, 1);
    EXPECT_TRUE(takt->Wartet());
    takt->Sofort();
    ASSERT_TRUE(WartenBis([&] { return gezeichnet == 2; }));
    EXPECT_EQ(Folgen::Aufzeichnung(), nullptr); // the tape over time is hidden
    const int vorher = gesagt;
    fenster.reset();
    Form1->Anzeigen();
    EXPECT_EQ(gesagt, vorher);
}

} // namespace
