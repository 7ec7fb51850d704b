// The table editor (Form4), driven through its buttons on the running program: taking over,
// selecting and deleting instructions, the errors it reports, and both editors bound to a new
// machine.
#include "EditorTest.h"

#include "ui/UGemeinsam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Reads the instructions from the table itself in index order, so a test can tell a change of the
// table from a change of what the editor displays. An empty table gives an empty list.
QStringList TafelTexte(const TTafel& tafel) {
    QStringList texte;
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        texte << ZuQString(AlsText(tafel.Befehl(i)));
    return texte;
}

/// Types the text into the table editor and clicks "Uebernehmen".
void Uebernehmen(const QString& text) {
    // Replaces whatever stood in the input, so calls in a row don't depend on each other's text.
    Form4->Edit_Eingabe->setText(text);
    Klick(Form4->BitBtn_nehmen);
}

TEST_F(EditorTest, EditorsStartHiddenAndTheTapeEditorIsBoundFromItsCreation) {
    // These checks come before anything opens an editor, since showing Form4 would already bind it
    // to the table and the null check below would fail.
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form4->isVisible());
    ASSERT_NE(Form2->Band(), nullptr);
    EXPECT_EQ(Form2->Edit_Eingabe->text(), "^ "); // the blank tape, copied in
    EXPECT_EQ(Form2->Edit_Zeichen->text(), "  ");
    EXPECT_EQ(Form4->Tafel(), nullptr); // bound when first shown
}

// ---------------------------------------------------------------- table editor

TEST_F(EditorTest, TafelEditorWindowHasItsCaptionControlsAndGeometry) {
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->windowTitle(), "Tafel-Editor");
    EXPECT_EQ(f->size(), QSize(904, 698)); // a column wider for the hints and the checks
    EXPECT_EQ(f->Label3->text(), "Beispiel :    Z0  a : b  R  Z1         (  Leerzeichen _ )");
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z0 A : B R Z1 *");
    EXPECT_EQ(f->BitBtn_vor->parentWidget(), f->Panel1);
    EXPECT_EQ(f->Memo_Tafel->parentWidget(), f->GBox_Tafel);
    EXPECT_EQ(f->BitBtn_nehmen->geometry(), QRect(216, 128, 177, 49));
    EXPECT_EQ(f->BitBtn_nehmen->iconSize(), QSize(40, 39));
    EXPECT_TRUE(f->Edit_Befehl->isReadOnly());
    EXPECT_TRUE(f->Memo_Tafel->isReadOnly());
    // Masks the Tab bit alone: the memo may still take the focus by a click, but Tab must pass it
    // by.
    EXPECT_FALSE(f->Memo_Tafel->focusPolicy() & Qt::TabFocus);
    for (const char* name :
         {"GBox_Tafel", "Edit_Befehl", "Memo_Tafel", "Label_Anzahl", "Label2", "Edit_Eingabe",
          "Label3", "BitBtn_kopieren", "BitBtn_nehmen", "Panel1", "BitBtn_vor", "Button_Delete",
          "Button_Exit", "Label_Gelesen", "Button_Pruefen", "Liste_Befunde"})
        EXPECT_NE(f->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // Tab order: input, Kopieren, Uebernehmen, the panel's two buttons, Exit, then the checks.
    EXPECT_EQ(NaechsterTabStop(f->Edit_Eingabe), f->BitBtn_kopieren);
    EXPECT_EQ(NaechsterTabStop(f->BitBtn_nehmen), f->BitBtn_vor);
    EXPECT_EQ(NaechsterTabStop(f->Button_Delete), f->Button_Exit);
    EXPECT_EQ(NaechsterTabStop(f->Button_Exit), f->Button_Pruefen);
    EXPECT_EQ(NaechsterTabStop(f->Button_Pruefen), static_cast<QWidget*>(f->Liste_Befunde));
    // The ring closes here: from the list of findings Tab returns to the input.
    EXPECT_EQ(NaechsterTabStop(f->Liste_Befunde), f->Edit_Eingabe);
}

TEST_F(EditorTest, EmptyTableShowsNothingAndItsButtonsDoNothing) {
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    EXPECT_EQ(f->Memo_Tafel->toPlainText(), "");
    EXPECT_EQ(f->Label_Anzahl->text(), "0");
    // -1 stands for no selection, the state of an empty table. The three clicks below must leave
    // it so instead of stepping to an index that doesn't exist.
    EXPECT_EQ(f->Auswahl, -1);
    Klick(f->BitBtn_vor);
    Klick(f->Button_Delete);
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Auswahl, -1);
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    // With nothing selected there is nothing to copy, so the input keeps its initial example.
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z0 A : B R Z1 *");
    EXPECT_EQ(aenderungen, 0);
}

// The input starts out with a complete instruction, so the click takes it over without any typing.
// Adding to the empty table leaves the selection at -1, and the first step forward then goes to
// index 0.
TEST_F(EditorTest, FirstTakeOverAddsTheInstructionWithoutSelectingIt) {
    TForm4* f = Tafeleditor();
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_EQ(Zeilen(f->Memo_Tafel), QStringList{"Z0 A : B R Z1 *"});
    EXPECT_EQ(f->Label_Anzahl->text(), "1");
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    EXPECT_EQ(f->Auswahl, -1);
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z0 A : B R Z1 *");
    EXPECT_EQ(aenderungen, 1);
    // The change notification carries the button that caused it as its sender; the delete test
    // checks the same for its own button.
    EXPECT_EQ(absender, f->BitBtn_nehmen);

    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 A : B R Z1 *");
    // Still 1: moving the selection is not a change of the table.
    EXPECT_EQ(aenderungen, 1);
}

// The three instructions are typed out of order, Z1 b, Z0 a, Z0 b, and must come out sorted by
// state and then by symbol.
TEST_F(EditorTest, TakeOverInsertsInKeyOrderAndReplacesSameStateAndSymbol) {
    TForm4* f = Tafeleditor();
    Uebernehmen("Z1 b : c L Z0");
    Uebernehmen("Z0 a : a R Z1");
    Uebernehmen("Z0 b : b N Z0");
    // A line without the halting star ends in two blanks, so it is as long as one ending in " *".
    // The expected texts here and in the other tests need these blanks.
    EXPECT_EQ(Zeilen(f->Memo_Tafel),
              (QStringList{"Z0 a : a R Z1  ", "Z0 b : b N Z0  ", "Z1 b : c L Z0  "}));

    // Written without blanks and with small z and s, this reads as "Z0 b : x S Z7 *". State 0 with
    // symbol b is already in the table, so the instruction is replaced: the count stays at 3,
    // while the take-over still counts as the fourth change.
    Uebernehmen("z0b:xsz7*");
    EXPECT_EQ(Zeilen(f->Memo_Tafel),
              (QStringList{"Z0 a : a R Z1  ", "Z0 b : x S Z7 *", "Z1 b : c L Z0  "}));
    EXPECT_EQ(f->Label_Anzahl->text(), "3");
    EXPECT_EQ(Maschine->Tafel->Count(), 3);
    EXPECT_EQ(aenderungen, 4);
}

TEST_F(EditorTest, AuswahlWrapsAndLoeschenSelectsTheFollowingOrTheFirst) {
    Befehl("Z0 a : a R Z1");
    Befehl("Z1 a : b R Z2");
    Befehl("Z2 a : c R Z3");
    TForm4* f = Tafeleditor();
    // The instructions were there before the editor opened, so it starts with the first one
    // selected, unlike after a take-over into an empty table.
    EXPECT_EQ(f->Auswahl, 0);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");

    Klick(f->BitBtn_vor);
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z2 a : c R Z3  ");
    // Two clicks went from index 0 to 1 to 2; the third passes the end and wraps to 0.
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");
    EXPECT_EQ(aenderungen, 0);

    // Deleting the middle one selects the one that followed it.
    Klick(f->BitBtn_vor);
    Klick(f->Button_Delete);
    EXPECT_EQ(Zeilen(f->Memo_Tafel), (QStringList{"Z0 a : a R Z1  ", "Z2 a : c R Z3  "}));
    // Index 1 was deleted and Z2 moved up into its place, so the selection shows the follower.
    EXPECT_EQ(f->Edit_Befehl->text(), "Z2 a : c R Z3  ");
    EXPECT_EQ(f->Label_Anzahl->text(), "2");
    EXPECT_EQ(aenderungen, 1);
    EXPECT_EQ(absender, f->Button_Delete);

    // Deleting the last one selects the first.
    Klick(f->Button_Delete);
    // Z2 stood at index 1 of two and had no follower, so the selection goes back to 0.
    EXPECT_EQ(f->Auswahl, 0);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");

    // Deleting the only one leaves nothing selected.
    Klick(f->Button_Delete);
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
    EXPECT_EQ(f->Auswahl, -1);
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    EXPECT_EQ(f->Memo_Tafel->toPlainText(), "");
    EXPECT_EQ(f->Label_Anzahl->text(), "0");
    EXPECT_EQ(aenderungen, 3);
}

TEST_F(EditorTest, BecomingActiveAgainSelectsTheFirstInstruction) {
    Befehl("Z0 a : a R Z1");
    Befehl("Z1 a : b R Z2");
    TForm4* f = Tafeleditor();
    f->activateWindow();
    // The reselection hangs on the window's activation, which the window system delivers later;
    // without the wait it could arrive after the click below and undo the step to index 1.
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Auswahl, 1);

    // This one sorts ahead of "Z0 a" and becomes index 0. After the reactivation the editor must
    // therefore show the new instruction, not the one that was first before.
    Befehl("Z0 _ : x N Z0"); // changed elsewhere: the editor does not redraw by itself
    EXPECT_EQ(f->Label_Anzahl->text(), "2");

    // The editor has to lose the activation first; activating a window that is already active
    // would bring no new activation.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->Auswahl, 0);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 _ : x N Z0  ");
    EXPECT_EQ(f->Label_Anzahl->text(), "3");
}

// Copies and takes over one instruction after another. The loop relies on the selection staying on
// index i when an instruction is replaced by an equal one, so that one step forward leads to i +
// 1.
TEST_F(EditorTest, KopierenThenUebernehmenLeavesTheTableAsItWas) {
    Befehl("Z0 _ : _ N Z0");
    Befehl("Z7 a : b L Z12 *");
    Befehl("Z999 : : x S Z0"); // written symbol ':' reads back unchanged
    Befehl("Z3 _ : \xe4 R Z4");
    TForm4* f = Tafeleditor();
    // Taken from the table, not from the calls above, because they add Z3 last while the table
    // sorts it before Z7.
    const QStringList vorher = TafelTexte(*Maschine->Tafel);
    ASSERT_EQ(vorher.size(), 4);
    for (int i = 0; i < vorher.size(); ++i) {
        EXPECT_EQ(f->Edit_Befehl->text(), vorher[i]);
        Klick(f->BitBtn_kopieren);
        EXPECT_EQ(f->Edit_Eingabe->text(), vorher[i]);
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(TafelTexte(*Maschine->Tafel), vorher);
        EXPECT_EQ(Zeilen(f->Memo_Tafel), vorher);
        Klick(f->BitBtn_vor);
    }
    // Four take-overs, four notifications: replacing an instruction with an equal one is reported
    // as well.
    EXPECT_EQ(aenderungen, 4);
}

/// Two instructions, the second one selected: a failed take-over must keep all of it,
/// also once the box has closed and the editor is the active window again.
class FehlerTest : public EditorTest {
protected:
    // The editor is activated before the step forward, since becoming active selects the first
    // instruction and would undo it. Selecting index 1 lets a later check tell a kept selection
    // from one reset to 0.
    TForm4* Vorbereiten() {
        Befehl("Z0 a : a R Z1");
        Befehl("Z1 a : b L Z0");
        TForm4* f = Tafeleditor();
        f->activateWindow();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a pointer can't do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        Klick(f->BitBtn_vor);
        return f;
    }
    // Compares the table and the display separately, so a rejected text that reached just one of
    // them is noticed. The text passed in must still stand in the input, ready to be corrected.
    void NichtsGeaendert(TForm4* f, const QString& text) {
        // The window manager gives the activation back to the editor once the box is gone.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        const QStringList tafel{"Z0 a : a R Z1  ", "Z1 a : b L Z0  "};
        EXPECT_EQ(f->Edit_Eingabe->text(), text);
        EXPECT_EQ(TafelTexte(*Maschine->Tafel), tafel);
        EXPECT_EQ(Zeilen(f->Memo_Tafel), tafel);
        EXPECT_EQ(f->Label_Anzahl->text(), "2");
        EXPECT_EQ(f->Auswahl, 1);
        EXPECT_EQ(f->Edit_Befehl->text(), "Z1 a : b L Z0  ");
        // The counter runs through the whole test, so in a loop over several texts this also
        // covers the earlier ones.
        EXPECT_EQ(aenderungen, 0);
    }
};

TEST_F(FehlerTest, RejectedTextChangesNothingAndNeedsNoBox) {
    TForm4* f = Vorbereiten();
    // The euro sign lies outside the 8-bit characters; the last two have a state without a
    // table key, which the table could not work with. The preview says why; no box.
    for (const QString& text :
         {QStringLiteral("Z0 A B R Z1"), QStringLiteral("Z0 A : B R"), QStringLiteral(""),
          QString::fromUtf8("Z0 \u20ac : B R Z1"), QStringLiteral("Z2147484 A : B R Z1"),
          QStringLiteral("Z0 A : B R Z999999999")}) {
        SCOPED_TRACE(text.toStdString());
        f->Edit_Eingabe->setText(text);
        // Moves the focus away first; otherwise the check below would pass even if the rejection
        // did not return it to the input.
        f->BitBtn_kopieren->setFocus();
        EXPECT_EQ(BoxenBei([f] { Klick(f->BitBtn_nehmen); }), QStringList());
        EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
        // Both sides are truth values: a text that isn't empty must have a reason in the preview,
        // while the empty input is rejected without one.
        EXPECT_EQ(f->Label_Gelesen->text().startsWith("Wird abgelehnt: "), !text.isEmpty());
        NichtsGeaendert(f, text);
    }
}

TEST_F(FehlerTest, OverflowReachesTheErrorBoxAndChangesNothing) {
    TForm4* f = Vorbereiten();
    // A ten-digit number overflows in the reader.
    for (const char* text : {"Z1234567890 A : B R Z1", "Z0 A : B R Z0000000000"}) {
        // The number of digits counts, not the value: 1234567890 would fit into 32 bits and
        // 0000000000 is zero, yet both overflow. The nine digits of Z999999999 in the test above
        // are rejected without a box.
        SCOPED_TRACE(text);
        f->Edit_Eingabe->setText(QString::fromLatin1(text));
        BoxInhalt box;
        // Has to be set up before the click, because the modal box holds up the click until it is
        // closed.
        BoxLesen(&box);
        Klick(f->BitBtn_nehmen);
        ASSERT_TRUE(box.Gesehen);
        EXPECT_EQ(box.Text, "Integer overflow.");
        EXPECT_EQ(box.Titel, kAnwendungsTitel);
        EXPECT_EQ(box.Icon, QMessageBox::Critical);
        NichtsGeaendert(f, QString::fromLatin1(text));
    }
}

TEST_F(EditorTest, TafelEditorReadsAndShowsLatin1Symbols) {
    TForm4* f = Tafeleditor();
    Uebernehmen(QString::fromUtf8("Z0 \u00e4 : \u00fc R Z1"));
    ASSERT_EQ(Maschine->Tafel->Count(), 1);
    // One byte per symbol: U+00E4 is stored as E4 and U+00FC as FC, their Latin-1 codes.
    EXPECT_EQ(Maschine->Tafel->Befehl(0)->Zeichen, '\xe4');
    EXPECT_EQ(Maschine->Tafel->Befehl(0)->NeuZeichen, '\xfc');
    EXPECT_EQ(Zeilen(f->Memo_Tafel), QStringList{QString::fromUtf8("Z0 \u00e4 : \u00fc R Z1  ")});
}

TEST_F(EditorTest, ExitHidesAndKeepsTheInput) {
    TForm4* f = Tafeleditor();
    f->Edit_Eingabe->setText("Z4 q : r L Z4");
    // A text not taken over: Exit asks first.
    ModalBeantworten([](QWidget* w) {
        // The button is found by its label, so renaming it in the box would leave the box
        // unanswered here.
        for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
            if (b->text() == "Uebernehmen")
                b->click();
    });
    Klick(f->Button_Exit);
    EXPECT_FALSE(f->isVisible());
    // The answer took the text over before the window was hidden, so the table holds it although
    // the editor's own button was not clicked.
    EXPECT_EQ(TafelTexte(*Maschine->Tafel), QStringList{"Z4 q : r L Z4  "});
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z4 q : r L Z4");
}

// Fills the table, the tape and both inputs first, so that leftovers of the former machine would
// show up in the checks after the change.
TEST_F(EditorTest, MaschineErsetztBindsBothEditorsToTheNewMachineAtOnce) {
    Befehl("Z0 a : a R Z1");
    Maschine->Band->Setzen("ab", 'c', "d");
    TForm4* f4 = Tafeleditor();
    TForm2* f2 = Bandeditor();
    f2->Edit_Eingabe->setText("x^yz");
    f4->Edit_Eingabe->setText("Z0 a : b L Z0");
    ASSERT_EQ(f4->Label_Anzahl->text(), "1");

    // What the main window's "Neu" does to the machine.
    Maschine->Tafel->Leeren();
    Maschine->Create();
    // No window is activated or shown again between these calls and the checks, so the calls alone
    // must do the binding.
    f4->MaschineErsetzt();
    f2->MaschineErsetzt();

    // Compares the pointers: the editor must hold the machine's present table, not one with equal
    // contents.
    EXPECT_EQ(f4->Tafel(), Maschine->Tafel);
    EXPECT_EQ(f4->Label_Anzahl->text(), "0");
    EXPECT_EQ(f4->Auswahl, -1);
    EXPECT_EQ(f2->Band(), Maschine->Band);
    EXPECT_EQ(f2->Edit_LWort->text(), QString(34, QLatin1Char(' ')));
    EXPECT_EQ(f2->Edit_Zeichen->text(), "  ");
    // The typed texts belonged to the former machine: both inputs are empty.
    EXPECT_EQ(f2->Edit_Eingabe->text(), "");
    EXPECT_EQ(f4->Edit_Eingabe->text(), "");
    EXPECT_EQ(f4->Label_Gelesen->text(), "");
    EXPECT_EQ(f4->Label_Hinweise->text(), "");

    // Take-overs through both editors must arrive in the new machine. In "x^yz" the symbol after
    // the caret is the one under the head, so x becomes the left word and y the current symbol.
    f4->Edit_Eingabe->setText("Z0 _ : 1 R Z0");
    Klick(f4->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    f2->Edit_Eingabe->setText("x^yz");
    Klick(f2->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "x");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'y');
}

} // namespace
