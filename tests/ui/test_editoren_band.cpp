// The tape editor (Form2), driven through its buttons on the running program; the last tests
// go through the main window's buttons to both editors.
#include "EditorTest.h"

#include "ui/UGemeinsam.h"

#include "model/eingabe/UBandText.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// ---------------------------------------------------------------- tape editor

TEST_F(EditorTest, BandEditorWindowHasItsCaptionControlsAndGeometry) {
    TForm2* f = Bandeditor();
    EXPECT_EQ(f->windowTitle(), "Band-Editor");
    EXPECT_EQ(f->size(), QSize(962, 420)); // room below for the tape the input gives
    EXPECT_EQ(f->GB_Eingabe->geometry(), QRect(0, 0, 962, 65));
    EXPECT_EQ(f->Edit_Eingabe->parentWidget(), f->GB_Eingabe);
    EXPECT_EQ(f->Edit_RWort->parentWidget(), f->GBox_Tafel);
    EXPECT_EQ(f->GBox_Tafel->title(), "Band");
    EXPECT_EQ(f->Label_Hinweis->text(), "^  Position des S/L-Kopfs");
    EXPECT_EQ(f->BitBtn_kopieren->iconSize(), QSize(40, 39));
    EXPECT_TRUE(f->Edit_LWort->isReadOnly());
    EXPECT_FALSE(f->Edit_Eingabe->isReadOnly());
    for (const char* name :
         {"GB_Eingabe", "Edit_Eingabe", "Label_Hinweis", "GBox_Tafel", "Edit_LWort", "Edit_Zeichen",
          "Edit_RWort", "BitBtn_kopieren", "BitBtn_nehmen", "Button_loeschen", "Button_Exit",
          "Label_BandGelesen"})
        EXPECT_NE(f->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The tab order is a ring: the input leads to the copy button, the exit button to the display
    // fields, and the right word back to the input.
    EXPECT_EQ(NaechsterTabStop(f->Edit_Eingabe), f->BitBtn_kopieren);
    EXPECT_EQ(NaechsterTabStop(f->Button_Exit), f->Edit_LWort);
    EXPECT_EQ(NaechsterTabStop(f->Edit_Zeichen), f->Edit_RWort);
    EXPECT_EQ(NaechsterTabStop(f->Edit_RWort), f->Edit_Eingabe);
}

// One input text and the tape it must give: the left word, the symbol under the head and the right
// word.
struct BandFall {
    const char* eingabe;
    std::string links;
    char zeichen;
    std::string rechts;
};

// The first "^" marks the head and vanishes from the tape; the symbol after it lands under the
// head, or a blank if nothing follows. Without a "^" the first symbol is under the head. So
// "a^b^c" gives "a", 'b' and "^c", where the second "^" stays as a symbol.
TEST_F(EditorTest, UebernehmenPutsTheInputOnTheTapeAtPositionZero) {
    const BandFall faelle[] = {
        {"", "", ' ', ""},         {"abc^", "abc", ' ', ""},  {"^x", "", 'x', ""},
        {"xyz", "", 'x', "yz"},    {"a^b^c", "a", 'b', "^c"}, {"a b^ c", "a b", ' ', "c"},
        {"a_^_b", "a_", '_', "b"}, // "_" is an ordinary symbol here
        {"^", "", ' ', ""},
    };
    TForm2* f = Bandeditor();
    int erwartet = 0;
    for (const BandFall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        // A foreign tape with the head away from 0 is set before each case, so that even the cases
        // giving an empty tape prove that the old cells and the old position were replaced.
        Maschine->Band->Setzen("q", 'r', "s");
        Maschine->Band->GeheZu(5);
        // Taken before the click, this is what the field showed until then; it is compared below
        // with the text recorded during the event.
        const QString vorher = f->Edit_LWort->text();
        f->Edit_Eingabe->setText(QString::fromLatin1(fall.eingabe));
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(Maschine->Band->LWort(), fall.links);
        EXPECT_EQ(Maschine->Band->Zeichen(), fall.zeichen);
        EXPECT_EQ(Maschine->Band->RWort(), fall.rechts);
        EXPECT_EQ(Maschine->Band->Position(), 0);
        EXPECT_EQ(f->Edit_Eingabe->text(), QString::fromLatin1(fall.eingabe));
        // Each click reports exactly one change, for an empty input too, so the expected count
        // rises by one per case.
        EXPECT_EQ(aenderungen, ++erwartet);
        EXPECT_EQ(absender, f);
        // The main window is told first; the editor redraws its own fields after that.
        EXPECT_EQ(lwortBeimEreignis, vorher);
        // The symbol field puts one blank in front of the symbol, so 'x' is shown as " x".
        EXPECT_EQ(f->Edit_Zeichen->text(), QString(QLatin1Char(' ')) + QLatin1Char(fall.zeichen));
        EXPECT_EQ(f->Edit_RWort->text(), QString::fromStdString(fall.rechts));
    }
}

TEST_F(EditorTest, LeftWordIsPaddedTo34CellsAndALongerOneShownWhole) {
    TForm2* f = Bandeditor();
    struct Fall {
        std::string links;
        QString gezeigt;
    };
    // 40 symbols are more than the 34 cells of padding, so this word gets no blanks in front and
    // is not cut either. The word of exactly 34 above it in the table is the border case with no
    // room for padding.
    const std::string vierzig(40, 'w');
    const Fall faelle[] = {
        {"abc", QString(31, QLatin1Char(' ')) + "abc"},
        {"", QString(34, QLatin1Char(' '))},
        {std::string(34, 'v'), QString(34, QLatin1Char('v'))},
        {vierzig, QString::fromStdString(vierzig)},
    };
    for (const Fall& fall : faelle) {
        // The "^" after the word makes all of it the left word, and the blank after the mark is
        // the symbol under the head. For the empty word the input is just "^ ".
        f->Edit_Eingabe->setText(QString::fromStdString(fall.links) + "^ ");
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(f->Edit_LWort->text(), fall.gezeigt);
        EXPECT_EQ(f->Edit_Zeichen->text(), "  "); // a blank under the head: two spaces
    }
}

TEST_F(EditorTest, ATapeTooLongToEditAsTextIsNotCopiedAndShownAroundTheHead) {
    TForm2* f = Bandeditor();
    // one cell above the limit; a tape at the limit is copied as it is
    const std::string links(60000, 'l');
    // 60000 cells on the left, one under the head and kMaxBandText - 60000 on the right add up to
    // kMaxBandText + 1, the smallest tape that is refused.
    const std::string rechts(kMaxBandText - links.size(), 'r');
    Maschine->Band->Setzen(links, 'k', rechts);
    Klick(f->BitBtn_kopieren);
    // The refused copy leaves the input empty rather than holding part of the tape, which a later
    // "Uebernehmen" would write back as if it were the whole. The hint below the input gives the
    // reason and the number of cells.
    EXPECT_TRUE(f->Edit_Eingabe->text().isEmpty());
    EXPECT_EQ(f->Label_BandHinweise->text().toStdString(), BandZuLangText(kMaxBandText + 1));
    EXPECT_TRUE(f->Label_BandHinweise->text().startsWith("Das Band hat 100.001 Zellen: zu lang"));
    // The tape was set directly on the machine, so the fields are redrawn here before they are
    // read.
    f->Anzeigen();
    // Of a long tape each side shows only the kBandTextFenster cells next to the head. The dots
    // stand at the outer end, in front of the left word and behind the right one.
    EXPECT_EQ(f->Edit_LWort->text(), "..." + QString(kBandTextFenster, QLatin1Char('l')));
    EXPECT_EQ(f->Edit_Zeichen->text(), " k");
    EXPECT_EQ(f->Edit_RWort->text(), QString(kBandTextFenster, QLatin1Char('r')) + "...");
    // nothing typed: closing asks nothing; a typed tape replaces the long one
    EXPECT_FALSE(f->EingabeOffen());
    f->Edit_Eingabe->setText("a^b");
    // Changing the text is enough to remove the hint about the long tape; no button is needed for
    // it.
    EXPECT_TRUE(f->Label_BandHinweise->text().isEmpty());
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "a");
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Edit_Eingabe->text(), "a^b");

    // Dropping one cell on the right brings the tape to exactly kMaxBandText cells, which is still
    // copied. The text is one character longer than that because of the head mark.
    Maschine->Band->Setzen(links, 'k', rechts.substr(1));
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Edit_Eingabe->text().size(), kMaxBandText + 1); // the cells and the "^"
}

TEST_F(EditorTest, KopierenThenUebernehmenGivesBackTheCellsAtPositionZero) {
    TForm2* f = Bandeditor();
    // The first three members are the tape that is copied, the last three the tape expected after
    // taking the copied text over again.
    struct Fall {
        std::string links;
        char zeichen;
        std::string rechts;
        std::string linksDanach;
        char zeichenDanach;
        std::string rechtsDanach;
    };
    const Fall faelle[] = {
        {"ab", 'c', "de", "ab", 'c', "de"},
        {" _ ", ' ', "x ", " _ ", ' ', "x "},
        {"", 'q', "", "", 'q', ""},
        // A "^" left of the head is taken as the head mark.
        {"a^b", 'c', "d", "a", 'b', "^cd"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.links);
        Maschine->Band->Setzen(fall.links, fall.zeichen, fall.rechts);
        Klick(f->BitBtn_kopieren);
        // The copied text is the left word, "^", the symbol and the right word, with nothing
        // escaped. The last case therefore gives "a^b^cd", which is split at its first "^" when it
        // is read back, so the head moves from 'c' to 'b'.
        EXPECT_EQ(f->Edit_Eingabe->text(), ZuQString(fall.links) + QLatin1Char('^') +
                                               ZuQString(fall.zeichen) + ZuQString(fall.rechts));
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(Maschine->Band->LWort(), fall.linksDanach);
        EXPECT_EQ(Maschine->Band->Zeichen(), fall.zeichenDanach);
        EXPECT_EQ(Maschine->Band->RWort(), fall.rechtsDanach);
        EXPECT_EQ(Maschine->Band->Position(), 0);
    }

    // Away from position 0: the cells come back, the position becomes 0.
    Maschine->Band->Setzen("ab", 'c', "de");
    // 'c' is at position 0 and 'd' at 1, so position 2 is 'e'. The left word has grown to "abcd"
    // and the right word is empty.
    Maschine->Band->GeheZu(2);
    ASSERT_EQ(Maschine->Band->Zeichen(), 'e');
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Edit_Eingabe->text(), "abcd^e");
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "abcd");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'e');
    EXPECT_EQ(Maschine->Band->RWort(), "");
    EXPECT_EQ(Maschine->Band->Position(), 0);

    // Longer than a line edit holds by default (32767 characters): no cell is lost.
    const std::string links(40000, 'l'), rechts(40000, 'r');
    // These 80001 cells are below kMaxBandText, so the whole tape is copied. With the head mark
    // the text has 80002 characters, and a shorter limit in the line edit would cut the right
    // word.
    Maschine->Band->Setzen(links, 'm', rechts);
    Klick(f->BitBtn_kopieren);
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), links);
    EXPECT_EQ(Maschine->Band->Zeichen(), 'm');
    EXPECT_EQ(Maschine->Band->RWort(), rechts);
    EXPECT_EQ(f->Edit_LWort->text().size(), 40000);
}

// The editor reads the tape into its input when it goes from hidden to visible. A second show() on
// an open window must not do so, or it would overwrite what the user is typing.
TEST_F(EditorTest, BandEditorBindsWhenItBecomesVisibleOnly) {
    TForm2* f = Bandeditor();
    EXPECT_EQ(f->Band(), Maschine->Band);
    // Set directly on the machine, without telling the editor, so the fields below still show the
    // earlier empty tape.
    Maschine->Band->Setzen("ab", 'c', "d");
    f->Edit_Eingabe->setText("typed");
    f->show(); // already visible: no new binding, the input stays
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "typed");
    EXPECT_EQ(f->Edit_LWort->text().trimmed(), "");

    // Clearing empties the input only. The tape keeps its cells, as the "ab^cd" after reopening
    // shows, and no change is reported.
    Klick(f->Button_loeschen);
    EXPECT_EQ(f->Edit_Eingabe->text(), "");
    EXPECT_EQ(aenderungen, 0);

    // Hiding the window first is what makes the next show() a real change of visibility, and with
    // it a new reading of the tape.
    Klick(f->Button_Exit);
    EXPECT_FALSE(f->isVisible());
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "ab^cd");
    // Two symbols with 32 blanks in front fill the 34 cells.
    EXPECT_EQ(f->Edit_LWort->text(), QString(32, QLatin1Char(' ')) + "ab");
    EXPECT_EQ(f->Edit_Zeichen->text(), " c");
    EXPECT_EQ(f->Edit_RWort->text(), "d");
    EXPECT_EQ(aenderungen, 0);
}

// A tape cell is one byte, read as Latin-1: U+00E4 becomes the byte E4 and U+00F6 the byte F6. The
// euro sign, U+20AC, has no such byte, so an input that contains it is refused as a whole.
TEST_F(EditorTest, BandEditorCrossesLatin1AndRefusesOtherCharacters) {
    TForm2* f = Bandeditor();
    f->Edit_Eingabe->setText(QString::fromUtf8("\u00e4^\u00f6<b>"));
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "\xe4");
    EXPECT_EQ(Maschine->Band->Zeichen(), '\xf6');
    // Markup characters are ordinary symbols and must reach the tape and the field as typed.
    EXPECT_EQ(Maschine->Band->RWort(), "<b>");
    EXPECT_EQ(f->Edit_LWort->text(), QString(33, QLatin1Char(' ')) + QString::fromUtf8("\u00e4"));
    EXPECT_EQ(f->Edit_Zeichen->text(), QString::fromUtf8(" \u00f6"));
    EXPECT_EQ(f->Edit_RWort->text(), "<b>");
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Edit_Eingabe->text(), QString::fromUtf8("\u00e4^\u00f6<b>"));

    const QString fremd = QString::fromUtf8("x^\u20ac");
    f->Edit_Eingabe->setText(fremd);
    BoxInhalt box;
    // This comes before the click, since a modal box holds up the click until it is closed.
    BoxLesen(&box);
    Klick(f->BitBtn_nehmen);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "Eingabefehler");
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
    EXPECT_EQ(f->Edit_Eingabe->text(), fremd);
    // The tape is still the one from the first input, and the count stays at 1: a refused input
    // neither writes a part of itself nor reports a change.
    EXPECT_EQ(Maschine->Band->LWort(), "\xe4");
    EXPECT_EQ(Maschine->Band->Zeichen(), '\xf6');
    EXPECT_EQ(aenderungen, 1);
}

// ---------------------------------------------------------------- with the main window

TEST_F(EditorTest, MainWindowFollowsEveryEditorChange) {
    auto* tafelKnopf = Control<QPushButton>(Form1, "Button_Tafel");
    auto* bandKnopf = Control<QPushButton>(Form1, "Button_Band");
    auto* memo = Control<QPlainTextEdit>(Form1, "Memo_Tafel");
    auto* schritte = Control<QLineEdit>(Form1, "Edit_Schritte");
    auto* position = Control<QLineEdit>(Form1, "Edit_Position");
    ASSERT_TRUE(tafelKnopf && bandKnopf && memo && schritte && position);

    // A count other than 0 is needed to tell the two editors apart: changes to the table keep the
    // 5, a new tape sets it to 0.
    Maschine->Schritte = 5;
    Klick(tafelKnopf);
    ASSERT_TRUE(Form4->isVisible());
    Form4->Edit_Eingabe->setText("Z0 a : b R Z1");
    Klick(Form4->BitBtn_nehmen);
    // The two blanks at the end are the separator and the empty place of the breakpoint star.
    EXPECT_EQ(Zeilen(memo), QStringList{"Z0 a : b R Z1  "});
    Klick(Form4->BitBtn_vor);
    Klick(Form4->Button_Delete);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(schritte->text(), "5"); // "Tafel-Editor" leaves the step count alone

    Klick(bandKnopf);
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_EQ(Maschine->Schritte, 5); // opening only to look changes nothing
    EXPECT_EQ(schritte->text(), "5");
    Form2->Edit_Eingabe->setText("ab^c");
    Klick(Form2->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Schritte, 0); // a new tape starts at step 0
    EXPECT_EQ(schritte->text(), "0");
    EXPECT_EQ(position->text(), "0");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'c');
}

// Lauf() returns only when the run has ended, so the takeover has to come from a timer that fires
// in the pause between two steps. The test needs the main window's step handler for that.
TEST_F(EditorTest, AnInstructionTakenOverDuringARunActsFromTheNextStep) {
    auto* tafelKnopf = Control<QPushButton>(Form1, "Button_Tafel");
    ASSERT_NE(tafelKnopf, nullptr);
    ASSERT_TRUE(Maschine->OnSchritt) << "the main window pauses between the steps of a run";
    Befehl("Z0 _ : a R Z0"); // writes "a" to the right for ever
    Maschine->Warten = 1;
    Klick(tafelKnopf);
    // State and symbol are the same as in the running instruction, so this one replaces it; S ends
    // the run as soon as it is carried out.
    Form4->Edit_Eingabe->setText("Z0 _ : b S Z0");
    // Two steps in, the learner replaces the instruction; a guard ends a run that goes on.
    QTimer::singleShot(250, Form4, [] { Klick(Form4->BitBtn_nehmen); });
    // If the new instruction had no effect, the run would not end by itself. The guard then stops
    // it and leaves Unterbrochen set, which the check after the run reports.
    QTimer::singleShot(5000, Form4, [] { Maschine->Unterbrochen = true; });
    Maschine->Lauf();
    EXPECT_TRUE(Maschine->Gestoppt);
    EXPECT_FALSE(Maschine->Unterbrochen);
    const std::string links(Maschine->Band->LWort());
    // How many times "a" is written depends on timing, so only the shape is checked: at least one
    // "a", nothing else to the left, and "b" under the head, because S does not move it.
    ASSERT_GE(links.size(), 1u);
    EXPECT_EQ(links.find_first_not_of('a'), std::string::npos) << links;
    EXPECT_EQ(Maschine->Band->Zeichen(), 'b');
    // Each "a" took one step and the final "b" one more, so two "a" mean three steps.
    EXPECT_EQ(Maschine->Schritte, static_cast<std::int32_t>(links.size()) + 1);
}

} // namespace
