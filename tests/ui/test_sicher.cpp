// Nothing the learner did is lost: the modified mark and the question before "Neu", "Laden"
// and closing, also during a run; the editors' question before they close.
#include "SicherTest.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The modified mark

TEST_F(Sicher, ChangesMadeByHandMarkTheTitleStepsAndFilesDoNot) {
    const auto markiert = [] {
        return Form1->isWindowModified() && GezeigterTitel().endsWith(QLatin1Char('*'));
    };
    EXPECT_FALSE(markiert());
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  :  neu.tm");

    // A loaded machine that runs is not edited.
    Laden(kKlein);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
    Maschine->Warten = 0;
    Knopf("Button_Schritt")->click();
    Knopf("Button_Lauf")->click();
    EXPECT_GT(Maschine->Schritte, 1);
    EXPECT_FALSE(markiert());

    // Each change by hand marks it; "Speichern" and "Neu" clear the mark.
    const std::function<void()> aenderungen[] = {
        [this] { VonHand(); },
        [this] { // an instruction deleted in the table editor
            Knopf("Button_Tafel")->click();
            QTest::mouseClick(Form4->Button_Delete, Qt::LeftButton);
        },
        [this] { // a tape taken over in the tape editor
            Knopf("Button_Band")->click();
            Form2->Edit_Eingabe->setText("1^11");
            QTest::mouseClick(Form2->BitBtn_nehmen, Qt::LeftButton);
        },
        [this] { Tippen("Edit_Position", "5"); }, // a typed value that changes the machine
        [this] { Tippen("Edit_Warten", "3"); },
        [this] { Tippen("Edit_Zustand", "Z4"); },
    };
    int i = 0;
    for (const auto& aendern : aenderungen) {
        SCOPED_TRACE(i++);
        Antworten antworten({Datei(Pfad("gesichert.tm"))});
        aendern();
        EXPECT_TRUE(markiert());
        Control<QAction>(Form1, "SpeichernUnter1")->trigger();
        EXPECT_FALSE(markiert());
        EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gesichert.tm");
    }

    // A status field left with the value it had changes nothing.
    Tippen("Edit_Zustand", "4");
    Tippen("Edit_Warten", "3");
    EXPECT_FALSE(markiert());

    VonHand();
    ASSERT_TRUE(markiert());
    {
        Antworten antworten({Drueck(QMessageBox::Discard)});
        Control<QAction>(Form1, "Neu1")->trigger();
    }
    EXPECT_FALSE(markiert());
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : neu.tm");
}

TEST_F(Sicher, WithoutChangesNothingIsAsked) {
    Laden(kKlein);
    // One answer for three actions. The comparison at the end covers "Laden", "Neu" and closing
    // together: a question at any of them would add its text to the list.
    Antworten antworten({Datei(kKlein)});
    Control<QAction>(Form1, "Laden1")->trigger(); // only the file dialog
    Control<QAction>(Form1, "Neu1")->trigger();
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
    Form1->close();
    QApplication::processEvents();
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(antworten.Texte, QStringList{"OpenDialog1"});
}

// ---------------------------------------------------------------------------------------------
// The question before the machine is replaced or the program ends

enum class Aktion { Neu, Laden, Schliessen };

// One case: the action tried, the answers given and the outcome. In the table below weiter is true
// exactly for Speichern and Verwerfen; a save that is cancelled or fails must stop the action just
// as Abbrechen does, or the changes would be gone.
struct FrageFall {
    const char* name;
    Aktion aktion;
    // What the learner answers after the question's answer: the save dialog, then a box.
    enum { Speichern, SpeichernAbgebrochen, SpeichernFehlgeschlagen, Verwerfen, Abbrechen } antwort;
    bool weiter;

    // GoogleTest finds this friend through the argument's type and prints the case's name in
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const FrageFall& f, std::ostream* os) { *os << f.name; }
};

class Frage : public Sicher, public ::testing::WithParamInterface<FrageFall> {};

// Makes one change by hand, scripts the expected dialogs in order, triggers the action and then
// checks dialogs, saved file and window. LadenSpeichern, for example, expects three dialogs: the
// question, the save dialog and the open dialog.
TEST_P(Frage, AnsweredEachWay) {
    const FrageFall& f = GetParam();
    VonHand();
    // Taken after the change, so a stopped action is compared with the title of the modified
    // machine.
    const QString titel = Form1->windowTitle();
    const QString gesichert = Pfad("gesichert.tm");

    std::vector<Antworten::Antwort> folge;
    switch (f.antwort) {
    case FrageFall::Speichern:
        folge = {Drueck(QMessageBox::Save), Datei(gesichert)};
        break;
    case FrageFall::SpeichernAbgebrochen:
        // Verwerfen() here is the helper that answers the save dialog; the enumerator
        // FrageFall::Verwerfen further down stands for the question's Discard button.
        folge = {Drueck(QMessageBox::Save), Verwerfen()};
        break;
    case FrageFall::SpeichernFehlgeschlagen:
        // The test creates no folder "fehlt", so writing there is expected to fail. The error box
        // that follows needs the third answer.
        folge = {Drueck(QMessageBox::Save), Datei(Pfad("fehlt/gesichert.tm")),
                 Drueck(QMessageBox::Ok)};
        break;
    case FrageFall::Verwerfen:
        folge = {Drueck(QMessageBox::Discard)};
        break;
    case FrageFall::Abbrechen:
        folge = {Drueck(QMessageBox::Cancel)};
        break;
    }
    // Only a "Laden" that goes on reaches the open dialog. In the stopped cases an answer for it
    // would stay unused and the count below would not match.
    if (f.weiter && f.aktion == Aktion::Laden)
        folge.push_back(Datei(kKlein));
    // Has to exist before the action starts, because the dialogs are answered while trigger() or
    // close() is still running.
    Antworten antworten(folge);
    switch (f.aktion) {
    case Aktion::Neu:
        Control<QAction>(Form1, "Neu1")->trigger();
        break;
    case Aktion::Laden:
        Control<QAction>(Form1, "Laden1")->trigger();
        break;
    case Aktion::Schliessen:
        Form1->close();
        QApplication::processEvents();
        break;
    }

    // The question in German, with Qt's German buttons.
    ASSERT_FALSE(antworten.Texte.isEmpty());
    EXPECT_EQ(antworten.Texte.first(), "Die Maschine wurde geaendert. Die Aenderungen speichern?");
    if (f.antwort == FrageFall::SpeichernFehlgeschlagen) {
        EXPECT_EQ(antworten.Texte.last(), "Invalid filename.");
    }
    // As many dialogs as scripted answers: 1 for NeuAbbrechen, 3 for
    // SchliessenSpeichernFehlgeschlagen. This catches a dialog left out as well as one too many.
    EXPECT_EQ(antworten.Texte.size(), static_cast<qsizetype>(folge.size()))
        << antworten.Texte.join(" | ").toStdString();

    if (f.antwort == FrageFall::Speichern) {
        // Read back into a separate machine, since the one in the window may already be emptied or
        // replaced. The file must hold the instruction entered before the action.
        TMaschine gelesen;
        gelesen.LadenAusDatei(gesichert.toStdString());
        EXPECT_EQ(Tafel(gelesen), std::vector<std::string>{"Z0 _ : 1 R Z0"});
    }
    if (!f.weiter) {
        // Everything as it was.
        EXPECT_EQ(Tafel(*Maschine), std::vector<std::string>{"Z0 _ : 1 R Z0"});
        EXPECT_TRUE(Form1->isWindowModified());
        EXPECT_EQ(Form1->windowTitle(), titel);
        EXPECT_TRUE(Form1->isVisible());
        return;
    }
    switch (f.aktion) {
    case Aktion::Neu:
        EXPECT_EQ(Maschine->Tafel->Count(), 0);
        EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : neu.tm");
        break;
    case Aktion::Laden:
        EXPECT_EQ(Maschine->Tafel->Count(), 4); // klein.tm
        EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
        break;
    case Aktion::Schliessen:
        EXPECT_FALSE(Form1->isVisible());
        break;
    }
    // Closed after "Verwerfen": the changes were never saved.
    EXPECT_EQ(Form1->isWindowModified(),
              f.aktion == Aktion::Schliessen && f.antwort == FrageFall::Verwerfen);
}

// The last argument names the tests after the name field, so names must be unique and made of
// letters, digits or underscores. The cancelled save is tried with "Neu" and closing, the failed
// save with "Laden" and closing.
INSTANTIATE_TEST_SUITE_P(
    Faelle, Frage,
    ::testing::Values(
        FrageFall{"NeuSpeichern", Aktion::Neu, FrageFall::Speichern, true},
        FrageFall{"NeuVerwerfen", Aktion::Neu, FrageFall::Verwerfen, true},
        FrageFall{"NeuAbbrechen", Aktion::Neu, FrageFall::Abbrechen, false},
        FrageFall{"NeuSpeichernAbgebrochen", Aktion::Neu, FrageFall::SpeichernAbgebrochen, false},
        FrageFall{"LadenSpeichern", Aktion::Laden, FrageFall::Speichern, true},
        FrageFall{"LadenVerwerfen", Aktion::Laden, FrageFall::Verwerfen, true},
        FrageFall{"LadenAbbrechen", Aktion::Laden, FrageFall::Abbrechen, false},
        FrageFall{"LadenSpeichernFehlgeschlagen", Aktion::Laden, FrageFall::SpeichernFehlgeschlagen,
                  false},
        FrageFall{"SchliessenSpeichern", Aktion::Schliessen, FrageFall::Speichern, true},
        FrageFall{"SchliessenVerwerfen", Aktion::Schliessen, FrageFall::Verwerfen, true},
        FrageFall{"SchliessenAbbrechen", Aktion::Schliessen, FrageFall::Abbrechen, false},
        FrageFall{"SchliessenSpeichernAbgebrochen", Aktion::Schliessen,
                  FrageFall::SpeichernAbgebrochen, false},
        FrageFall{"SchliessenSpeichernFehlgeschlagen", Aktion::Schliessen,
                  FrageFall::SpeichernFehlgeschlagen, false}),
    [](const ::testing::TestParamInfo<FrageFall>& info) { return std::string(info.param.name); });

TEST_F(Sicher, TheQuestionsButtonsSpeakGerman) {
    VonHand();
    QStringList knoepfe;
    Antworten antworten({[&knoepfe](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // ASSERT_NE leaves only this lambda, not the test, and works here because the lambda
        // returns void.
        ASSERT_NE(box, nullptr);
        // Asks by role, so the list has this order however the box arranges its buttons. The "&"
        // that marks a shortcut key is removed: "&Speichern" would read "Speichern".
        for (auto k : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            knoepfe << box->button(k)->text().remove(QLatin1Char('&'));
        box->button(QMessageBox::Cancel)->click();
    }});
    Control<QAction>(Form1, "Neu1")->trigger();
    EXPECT_EQ(knoepfe, (QStringList{"Speichern", "Verwerfen", "Abbrechen"}));
}

// A run goes on under the question; closing it with "Verwerfen" ends the run and the program
// promptly, "Abbrechen" lets the run go on.
TEST_F(Sicher, ClosingDuringARunAsksAndTheRunGoesOnOrEnds) {
    // Runs until stopped: to and fro over a growing word of 1s.
    for (const char* text : {"Z0 1 : 1 R Z0", "Z0 _ : 1 L Z1", "Z1 1 : 1 L Z1", "Z1 _ : 1 R Z0"})
        VonHand(text);
    // The four instructions cover both symbols in both states, so no reading halts the machine.
    // From an empty tape it writes a 1, goes left, writes a 1, returns right and so on, adding a 1
    // at alternating ends. Without a delay many steps fit into the short timer intervals below.
    Maschine->Warten = 0;

    // Start values no step count can have: if a callback never runs, the comparisons at the end
    // fail.
    std::int32_t schritteBeiFrage = -1;
    std::int32_t schritteNachAbbrechen = -1;
    Antworten antworten({[&](QWidget* w) {
                             // Read before Cancel is pressed, as the mark that the later count has
                             // to exceed.
                             schritteBeiFrage = Maschine->Schritte;
                             Drueck(QMessageBox::Cancel)(w);
                             // The run goes on: close again a little later.
                             QTimer::singleShot(100, Form1, [&] {
                                 schritteNachAbbrechen = Maschine->Schritte;
                                 Form1->close();
                             });
                         },
                         Drueck(QMessageBox::Discard)});
    // Set before the click, because click() returns only when the run has ended; the timers fire
    // during the run. The first close comes after about 50 ms, the second about 100 ms after
    // Cancel. The locals captured by reference stay alive meanwhile, as the test is still inside
    // click().
    QTimer::singleShot(50, Form1, [] { Form1->close(); });
    Knopf("Button_Lauf")->click(); // hangs here if closing does not end the run

    EXPECT_EQ(antworten.Texte.size(), 2);
    EXPECT_GT(schritteBeiFrage, 0);
    // Strictly more steps than at the question: the run really continued after "Abbrechen".
    EXPECT_GT(schritteNachAbbrechen, schritteBeiFrage);
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_FALSE(Form1->isVisible());
}

// ---------------------------------------------------------------------------------------------
// The editors' question

enum class Editor { Band, Tafel };
// Exit clicks the editor's own button, Fenster calls close() on the window; both must lead to the
// same question.
enum class Weg { Exit, Fenster };

// In the table below a question is expected exactly where getippt is set. "Uebernehmen" closes and
// changes the machine, "Verwerfen" closes only, "Abbrechen" does neither.
struct EditorFall {
    const char* name;
    Editor editor;
    Weg weg;
    const char* antwort; // nullptr: no question expected
    bool getippt;        // a text typed and not taken over
    bool zu;             // the editor closed afterwards
    bool uebernommen;    // the text reached the machine

    friend void PrintTo(const EditorFall& f, std::ostream* os) { *os << f.name; }
};

class EditorFrage : public Sicher, public ::testing::WithParamInterface<EditorFall> {};

TEST_P(EditorFrage, BeforeClosing) {
    const EditorFall& f = GetParam();
    const bool band = f.editor == Editor::Band;
    // The casts give both branches one type; the two form classes are different and the
    // conditional operator needs a common one.
    QWidget* fenster = band ? static_cast<QWidget*>(Form2) : static_cast<QWidget*>(Form4);
    QLineEdit* eingabe = band ? Form2->Edit_Eingabe : Form4->Edit_Eingabe;
    Knopf(band ? "Button_Band" : "Button_Tafel")->click();
    ASSERT_TRUE(fenster->isVisible());
    // The caret stands before the symbol under the head: "ab^c" gives the left word "ab" and the
    // symbol 'c'.
    const QString text = band ? QStringLiteral("ab^c") : QStringLiteral("Z0 _ : 1 R Z0");
    if (f.getippt) {
        eingabe->setFocus();
        // The first key then replaces what the field already held instead of adding to it.
        eingabe->selectAll();
        QTest::keyClicks(eingabe, text);
    }
    // Read after the typing, so "Abbrechen" is checked against the untaken text.
    const QString vorher = eingabe->text();

    std::vector<Antworten::Antwort> folge;
    if (f.antwort)
        folge.push_back(Beschriftet(f.antwort));
    Antworten antworten(folge);
    if (f.weg == Weg::Exit)
        QTest::mouseClick(band ? Form2->Button_Exit : Form4->Button_Exit, Qt::LeftButton);
    else
        fenster->close();
    QApplication::processEvents();

    EXPECT_EQ(antworten.Texte, f.antwort ? QStringList{"Eingabe uebernehmen?"} : QStringList{});
    EXPECT_EQ(fenster->isVisible(), !f.zu);
    // The table starts empty, so one instruction in it can only be the text taken over.
    const bool imModell = band ? Maschine->Band->Zeichen() == 'c' && Maschine->Band->LWort() == "ab"
                               : Maschine->Tafel->Count() == 1;
    EXPECT_EQ(imModell, f.uebernommen);
    // Text merely typed into an editor does not mark the machine; only taking it over does.
    EXPECT_EQ(Form1->isWindowModified(), f.uebernommen);
    if (!f.zu) { // "Abbrechen": the editor keeps the text
        EXPECT_EQ(eingabe->text(), vorher);
    }
}

// The two editors swap the ways of closing: "Uebernehmen" is tried with Exit for the tape and with
// the window for the table, and the other answers likewise. A new case should keep both ways
// covered for each answer.
INSTANTIATE_TEST_SUITE_P(
    Faelle, EditorFrage,
    ::testing::Values(
        EditorFall{"BandExitUebernehmen", Editor::Band, Weg::Exit, "Uebernehmen", true, true, true},
        EditorFall{"BandFensterVerwerfen", Editor::Band, Weg::Fenster, "Verwerfen", true, true,
                   false},
        EditorFall{"BandExitAbbrechen", Editor::Band, Weg::Exit, "Abbrechen", true, false, false},
        EditorFall{"BandOhneEingabe", Editor::Band, Weg::Fenster, nullptr, false, true, false},
        EditorFall{"TafelFensterUebernehmen", Editor::Tafel, Weg::Fenster, "Uebernehmen", true,
                   true, true},
        EditorFall{"TafelExitVerwerfen", Editor::Tafel, Weg::Exit, "Verwerfen", true, true, false},
        EditorFall{"TafelFensterAbbrechen", Editor::Tafel, Weg::Fenster, "Abbrechen", true, false,
                   false},
        EditorFall{"TafelOhneEingabe", Editor::Tafel, Weg::Exit, nullptr, false, true, false}),
    [](const ::testing::TestParamInfo<EditorFall>& info) { return std::string(info.param.name); });

TEST_F(Sicher, EditorsAskNotForWhatWasTakenOverOrCopied) {
    // Taken over with Return (the tape editor too), then closed: nothing to ask.
    Knopf("Button_Band")->click();
    Form2->Edit_Eingabe->setFocus();
    Form2->Edit_Eingabe->selectAll();
    // Read as left word "x", symbol 'y' under the head and right word "z".
    QTest::keyClicks(Form2->Edit_Eingabe, "x^yz");
    QTest::keyClick(Form2->Edit_Eingabe, Qt::Key_Return);
    EXPECT_EQ(Maschine->Band->LWort(), "x");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'y');
    EXPECT_EQ(Maschine->Band->RWort(), "z");
    EXPECT_TRUE(Form2->isVisible()); // Return takes over and leaves the window open
    VonHand("Z1 a : b R Z2");
    // No answers at all: from here on any question is unexpected. The check at the end covers all
    // three closings.
    Antworten antworten({});
    QTest::mouseClick(Form2->Button_Exit, Qt::LeftButton);
    // A different text that reads as the instruction the table holds.
    Form4->Edit_Eingabe->setText("z1 a : b r z2");
    // The field differs from "Z1 a : b R Z2" only in upper and lower case, so the question has to
    // depend on the instruction read, not on its spelling.
    QTest::mouseClick(Form4->Button_Exit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form4->isVisible());

    // A copied instruction is no typed text either.
    Knopf("Button_Tafel")->click();
    QTest::mouseClick(Form4->BitBtn_kopieren, Qt::LeftButton);
    Form4->close();
    EXPECT_FALSE(Form4->isVisible());
    EXPECT_TRUE(antworten.Texte.isEmpty()) << antworten.Texte.join(" | ").toStdString();
}

TEST_F(Sicher, TakingOverARefusedTextKeepsTheEditorOpen) {
    Knopf("Button_Tafel")->click();
    Form4->Edit_Eingabe->setFocus();
    Form4->Edit_Eingabe->selectAll();
    QTest::keyClicks(Form4->Edit_Eingabe, "Z0 ohne Doppelpunkt");
    Antworten antworten({Beschriftet("Uebernehmen")});
    QTest::mouseClick(Form4->Button_Exit, Qt::LeftButton);
    QApplication::processEvents();
    // The preview says why the text is refused: no second box.
    EXPECT_EQ(antworten.Texte, (QStringList{"Eingabe uebernehmen?"}));
    EXPECT_TRUE(Form4->Label_Gelesen->text().startsWith("Wird abgelehnt: "));
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "Z0 ohne Doppelpunkt");
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
}

} // namespace
