// The full-speed run, the step back and runs that can never end, driven through the main
// window's buttons and keys.
#include "ProgrammTest.h"

#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <string>
#include <vector>

namespace {

// A binary counter: it never halts, never repeats a configuration and never runs off into
// the blank cells, so only Stopp (or closing) ends it.
void Zaehler() {
    // State 0 carries to the left, state 1 walks back to the right end. From a blank tape step 1
    // writes "1", step 2 turns back, step 3 makes the 1 a 0 and step 4 writes a new 1 before it:
    // "10". The six rows cover both states with each of the three signs, so no instruction is ever
    // missing.
    Befehl(0, '1', '0', 'L', 0);
    Befehl(0, '0', '1', 'R', 1);
    Befehl(0, ' ', '1', 'R', 1);
    Befehl(1, '0', '0', 'R', 1);
    Befehl(1, '1', '1', 'R', 1);
    Befehl(1, ' ', ' ', 'L', 0);
}

// Everything that makes the machine: state, step count, position and every cell.
struct Stand {
    std::int32_t Zustand;
    std::int32_t Schritte;
    std::int32_t Position;
    std::string Band;
    bool operator==(const Stand&) const = default;
};

Stand Jetzt() {
    const TBand& b = *Maschine->Band;
    // The brackets mark the head's cell, as in "a[ ]". Without them the same signs with the head
    // on another cell would give the same text.
    return {Maschine->Zustand, Maschine->Schritte, b.Position(),
            std::string(b.LWort()) + '[' + b.Zeichen() + ']' + b.RWort()};
}

// GoogleTest finds this function through the type's namespace and uses it in failure messages in
// place of raw bytes.
void PrintTo(const Stand& s, std::ostream* os) {
    *os << "Z" << s.Zustand << " n=" << s.Schritte << " p=" << s.Position << " " << s.Band;
}

// Drives the main window's buttons and compares what it shows with the machine behind it. Ende is
// public because the PrintTo outside the class needs it.
class Schnelllauf : public FensterTest {
public:
    // The end of a run, as the window and the machine show it.
    struct Ende {
        QString Bild;
        QString Grund;
        // Within this struct the name hides the global Maschine; what is stored is a copy of the
        // values, so it stays as it was when the machine runs on.
        Stand Maschine;
        bool Gestoppt;
        bool operator==(const Ende&) const = default;
    };

protected:
    bool KannZurueck() { return Knopf("Button_Zurueck")->isEnabled(); }

    // Everything the window shows of the machine's tape and status.
    QString Bild() {
        // The bars keep neighbouring fields apart: without them "1" and "23" would look the same
        // as "12" and "3".
        QString s;
        for (const char* name : {"Edit_Zustand", "Edit_Position", "Edit_Schritte"})
            s += Feld(name)->text() + QLatin1Char('|');
        return s + Control<QLabel>(Form1, "SText_LWort")->text() + Feld("Edit_Zeichen")->text() +
               Control<QLabel>(Form1, "SText_RWort")->text() + QLatin1Char('|') +
               Feld("Edit_Befehl")->text();
    }

    // Hides the function of the base class and adds what these tests need afterwards: no waiting
    // between steps, a machine that is not halted, a refreshed window and the keyboard focus in
    // it.
    void Laden(const QString& pfad) {
        FensterTest::Laden(pfad);
        Maschine->Warten = 0;
        // A halted machine stays halted when another is loaded.
        if (Maschine->Gestoppt)
            Knopf("Button_Reset")->click();
        // The fields of the machine were changed directly, past the window, so it has to be told
        // to show them.
        Form1->Anzeigen();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    // Hides the free function of the same name in the class, which is why the tests write ::Jetzt
    // for the machine alone.
    Ende Jetzt() { return {Bild(), Grund(), ::Jetzt(), Maschine->Gestoppt}; }
};

void PrintTo(const Schnelllauf::Ende& e, std::ostream* os) {
    *os << e.Bild.toStdString() << " / " << e.Grund.toStdString() << " / ";
    PrintTo(e.Maschine, os);
}

// ---------------------------------------------------------------------------------------------
// Schnelllauf

TEST_F(Schnelllauf, EndsExactlyAsLaufDoes) {
    // Loaded machines that halt (a breakpoint stops the palindrome on its way), and ones
    // built here that end by a missing instruction.
    struct Fall {
        const char* datei; // nullptr: the table below
        bool haltepunkt;
    };
    for (const Fall fall : {Fall{"fleissiger-biber-4.tm", false}, Fall{"palindrom.tm", false},
                            Fall{"palindrom.tm", true}, Fall{nullptr, false}}) {
        SCOPED_TRACE(fall.datei ? fall.datei : "table");
        // Runs before both kinds of run, so that they start from the same machine; otherwise the
        // second would begin where the first had ended.
        const auto vorbereiten = [&] {
            if (fall.datei) {
                Laden(QStringLiteral(ZELLOMAT_BEISPIELE "/") + QString::fromLatin1(fall.datei));
            } else {
                Control<QAction>(Form1, "Neu1")->trigger();
                // Two steps from a blank tape: a is written, then b to its right, and the head
                // stands on the a again in state 2, for which the table has nothing.
                Befehl(0, ' ', 'a', 'R', 1);
                Befehl(1, ' ', 'b', 'L', 2); // Z2 on a: no instruction
                Maschine->Warten = 0;
            }
            if (fall.haltepunkt) {
                TTafel& tafel = *Maschine->Tafel;
                // A copy of the table's last instruction, changed just in its breakpoint, is
                // handed to the table.
                auto b = std::make_unique<TBefehl>(*tafel.Befehl(tafel.Count() - 1));
                b->Haltepunkt = true;
                tafel.Einfuegen(std::move(b));
            }
            Form1->Anzeigen();
        };
        vorbereiten();
        // The click returns when the run is over, so the state can be read in the next line.
        Knopf("Button_Lauf")->click();
        const Ende lauf = Jetzt();
        // Rules out that two runs without a stated reason count as equal.
        EXPECT_FALSE(lauf.Grund.isEmpty());
        vorbereiten();
        Knopf("Button_Schnelllauf")->click();
        EXPECT_EQ(Jetzt(), lauf);
    }
}

TEST_F(Schnelllauf, BusyBeaverHaltsUntouchedByTheEndlessRunCheck) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "47 million steps take minutes under the sanitizers; the default build runs it";
#endif
    Laden(QStringLiteral(ZELLOMAT_BEISPIELE "/fleissiger-biber-5.tm"));
    Knopf("Button_Schnelllauf")->click();
    EXPECT_TRUE(Maschine->Gestoppt);
    // The known step count of the five-state busy beaver. The run is long and visits many
    // configurations, so a check for endless runs that judged too early would cut it short and
    // miss this number.
    EXPECT_EQ(Maschine->Schritte, 47176870);
    EXPECT_TRUE(Grund().startsWith("Stopp-Befehl, Endzustand Z")) << Grund().toStdString();
    EXPECT_EQ(Feld("Edit_Schritte")->text(), "47176870");
    // One step back after Ruecksetzen: the machine before the halting instruction.
    Knopf("Button_Reset")->click();
    // The history still has to hold the last step after millions of others; going back also undoes
    // the halt.
    Knopf("Button_Zurueck")->click();
    EXPECT_EQ(Maschine->Schritte, 47176869);
    EXPECT_FALSE(Maschine->Gestoppt);
    EXPECT_EQ(Feld("Edit_Schritte")->text(), "47176869");
}

TEST_F(Schnelllauf, StoppEscapeAndShiftF5EndItAndTheWindowShowsTheMachine) {
    Zaehler();
    Form1->Anzeigen();
    const std::function<void()> stopps[] = {
        [this] { Knopf("Button_Stopp")->click(); },
        [] { QTest::keyClick(Form1, Qt::Key_Escape); },
        [] { QTest::keyClick(Form1, Qt::Key_F5, Qt::ShiftModifier); },
    };
    for (const auto& stopp : stopps) {
        // The counter is not set back between the three ways of stopping; it goes on where the
        // last one left it, so progress is measured from here.
        const std::int32_t vorher = Maschine->Schritte;
        // Set before the run starts, because the key press below returns at the run's end. The
        // timer can fire in between only if the run lets events through.
        QTimer::singleShot(60, Form1, stopp);
        QTest::keyClick(Form1, Qt::Key_F5, Qt::ControlModifier);
        EXPECT_GT(Maschine->Schritte, vorher);
        EXPECT_EQ(Grund(), "Durch Stopp unterbrochen");
        // Fields and machine have to agree after the stop; the fields could still show a refresh
        // from the middle of the run.
        EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
        EXPECT_EQ(Feld("Edit_Position")->text(), QString::number(Maschine->Band->Position()));
        EXPECT_EQ(Control<QLabel>(Form1, "SText_RWort")->text(),
                  ZuAnzeige(RechtsText(Maschine->Band->RWortAnfang(33))));
    }
    // Shift+F10 takes back the last step of the run.
    const std::int32_t schritte = Maschine->Schritte;
    // An interrupted run can be undone step by step like a finished one.
    QTest::keyClick(Form1, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(Maschine->Schritte, schritte - 1);
    EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(schritte - 1));
}

TEST_F(Schnelllauf, ShowsItsSpeedAndTheMachineWhileItRuns) {
    Zaehler();
    Form1->Anzeigen();
    QString grund;
    QString schritte;
    // The texts are read in the midst of the run and then the run is stopped, as the counter would
    // not end by itself. The local variables are captured by reference and outlive the run.
    QTimer::singleShot(150, Form1, [&] {
        grund = Grund();
        schritte = Feld("Edit_Schritte")->text();
        Knopf("Button_Stopp")->click();
    });
    Knopf("Button_Schnelllauf")->click();
    // Matches both "850 Schritte je Sekunde" and "12,5 Mio. Schritte je Sekunde".
    EXPECT_TRUE(QRegularExpression("^Schnelllauf: [0-9,]+( Mio\\.)? Schritte je Sekunde$")
                    .match(grund)
                    .hasMatch())
        << grund.toStdString();
    EXPECT_GT(schritte.toLongLong(), 0) << "the window was refreshed during the run";
}

TEST_F(Schnelllauf, AFailureIsReportedAsAfterLauf) {
    // The step count overflows after three steps.
    const auto vorbereiten = [] {
        Control<QAction>(Form1, "Neu1")->trigger();
        Zaehler();
        Maschine->Warten = 0;
        // Three steps reach the largest value of the 32-bit counter, and the fourth cannot be
        // counted. The check below expects the count to stay at that value rather than turn
        // negative.
        Maschine->Schritte = INT32_MAX - 3;
        Form1->Anzeigen();
    };
    std::vector<QString> enden;
    for (const char* knopf : {"Button_Lauf", "Button_Schnelllauf"}) {
        vorbereiten();
        BoxInhalt box;
        // Set up before the click, since the message box blocks it until it is answered.
        BoxLesen(&box);
        Knopf(knopf)->click();
        EXPECT_TRUE(box.Gesehen) << knopf;
        EXPECT_EQ(box.Text, Grund());
        EXPECT_EQ(Maschine->Schritte, INT32_MAX);
        enden.push_back(Bild() + Grund());
    }
    // Fields and reason have to be the same after both runs, although they start from a freshly
    // built machine each time.
    EXPECT_EQ(enden[0], enden[1]);
}

TEST_F(Schnelllauf, AnEditorsTakeoverDuringItActsOnTheRunAndStartsTheHistory) {
    Zaehler();
    Form1->Anzeigen();
    QTimer::singleShot(60, Form1, [] {
        // The table editor's takeover: every instruction now halts in Z7.
        Maschine->Tafel->Leeren();
        // The takeover comes at an unknown moment, with the counter in either state and on any of
        // its three signs. All six pairs are filled, so whichever is next, the following step
        // keeps the sign and halts.
        for (const std::int32_t z : {0, 1})
            for (const char c : {'0', '1', ' '})
                Befehl(z, c, c, 'S', 7);
        Form1->EditorGeaendert(Form4);
    });
    Knopf("Button_Schnelllauf")->click();
    EXPECT_EQ(Grund(), "Stopp-Befehl, Endzustand Z7");
    // The step count after the halt. One step belongs to the new table, so going back leads to
    // this number less one and no further.
    const std::int32_t schritte = Maschine->Schritte;
    Knopf("Button_Reset")->click();
    // The one step since the takeover can be undone, nothing before it.
    ASSERT_TRUE(KannZurueck());
    Knopf("Button_Zurueck")->click();
    EXPECT_EQ(Maschine->Schritte, schritte - 1);
    EXPECT_FALSE(KannZurueck());
}

TEST_F(Schnelllauf, ClosingTheWindowEndsTheRunPromptly) {
    Zaehler();
    Form1->Anzeigen();
    QTimer::singleShot(50, Form1, [] { Form1->close(); });
    Knopf("Button_Schnelllauf")->click(); // hangs here if closing does not end it
    // Closing is noted on the machine as an interruption, and the positive step count below shows
    // that the run had begun before.
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_GT(Maschine->Schritte, 0);
    EXPECT_FALSE(Form1->isVisible());
}

// ---------------------------------------------------------------------------------------------
// Schritt zurueck

TEST_F(Schnelllauf, StepsBackRetraceSingleStepsLaufAndSchnelllaufExactly) {
    EXPECT_FALSE(KannZurueck());
    EXPECT_TRUE(Knopf("Button_Zurueck")->toolTip().contains("Umschalt+F10"));
    EXPECT_TRUE(Knopf("Button_Schnelllauf")->toolTip().contains("Strg+F5"));
    Laden(QStringLiteral(ZELLOMAT_BEISPIELE "/fleissiger-biber-4.tm"));
    EXPECT_FALSE(KannZurueck());
    // The machine after each step, by single steps.
    std::vector<Stand> staende{::Jetzt()};
    while (!Maschine->Gestoppt) {
        Knopf("Button_Schritt")->click();
        staende.push_back(::Jetzt());
    }
    // The start and 107 steps, the known length of this four-state busy beaver.
    ASSERT_EQ(staende.size(), 108u);

    for (const char* lauf : {"Button_Schritt", "Button_Lauf", "Button_Schnelllauf"}) {
        SCOPED_TRACE(lauf);
        // The first pass uses the single steps already taken above; the other two load the machine
        // again. The comparison goes through std::string, since two char pointers would be
        // compared by address.
        if (lauf != std::string("Button_Schritt")) {
            Laden(QStringLiteral(ZELLOMAT_BEISPIELE "/fleissiger-biber-4.tm"));
            Knopf(lauf)->click();
        }
        ASSERT_TRUE(Maschine->Gestoppt);
        EXPECT_EQ(::Jetzt(), staende.back());
        Knopf("Button_Reset")->click();
        ASSERT_TRUE(KannZurueck());
        // Back all the way.
        for (std::size_t i = staende.size() - 1; i-- > 0;) {
            Knopf("Button_Zurueck")->click();
            // The loop begins with i = 106 and ends with 0, so it goes back 107 times. A fatal
            // check is used because after one wrong state all the following ones would fail as
            // well.
            ASSERT_EQ(::Jetzt(), staende[i]) << "after stepping back to step " << i;
            EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(i));
        }
        EXPECT_FALSE(KannZurueck());
        EXPECT_TRUE(Grund().isEmpty());
        // From the start the same run again.
        Knopf("Button_Schritt")->click();
        // After going all the way back the machine has to be usable as if freshly loaded, with a
        // history that grows again.
        EXPECT_EQ(::Jetzt(), staende[1]);
        EXPECT_TRUE(KannZurueck());
    }
}

TEST_F(Schnelllauf, HistoryStartsAfreshAtEveryChangeThatIsNoStep) {
    Zaehler();
    Form1->Anzeigen();
    Form1->activateWindow();
    struct Fall {
        const char* name;
        std::function<void()> aenderung;
        bool neu; // whether the history starts afresh
    };
    const auto tippen = [this](const char* feld, const char* text) {
        QLineEdit* edit = Feld(feld);
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Knopf("Button_Schritt")->setFocus(Qt::TabFocusReason);
    };
    const Fall faelle[] = {
        {"typed state", [&] { tippen("Edit_Zustand", "1"); }, true},
        {"typed position", [&] { tippen("Edit_Position", "-3"); }, true},
        {"field left unchanged", [&] { tippen("Edit_Zustand", "0"); }, false},
        {"Band sichern", [this] { Knopf("Button_Bd_sichern")->click(); }, false},
        {"Band zurueck", [this] { Knopf("Button_Bd_zurueck")->click(); }, true},
        // Opening the tape editor only to look changes nothing.
        {"Band-Editor button", [this] { Knopf("Button_Band")->click(); }, false},
        {"tape editor's takeover",
         [] {
             Form2->Edit_Eingabe->setText("1^01");
             Form2->BitBtn_nehmen->click();
         },
         true},
        // After the changes by hand above, "Laden" asks first: "Verwerfen".
        {"Laden",
         [] {
             ModalBeantworten([](QWidget* w) {
                 static_cast<QMessageBox*>(w)->button(QMessageBox::Discard)->click();
                 ModalBeantworten([](QWidget* d) {
                     auto* dialog = static_cast<QFileDialog*>(d);
                     if (QWidget* fokus = dialog->focusWidget())
                         fokus->clearFocus();
                     dialog->selectFile(QStringLiteral(ZELLOMAT_BEISPIELE "/palindrom.tm"));
                     static_cast<QDialog*>(dialog)->accept();
                 });
             });
             Control<QAction>(Form1, "Laden1")->trigger();
         },
         true},
        {"Neu", // nothing changed by hand since "Laden": no question
         [] {
             Control<QAction>(Form1, "Neu1")->trigger();
             Zaehler();
             Form1->Anzeigen();
         },
         true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Maschine->Zustand = 0;
        Maschine->Warten = 0;
        Form1->activateWindow();
        Knopf("Button_Schritt")->setFocus();
        Knopf("Button_Schritt")->click();
        Knopf("Button_Schritt")->click();
        ASSERT_TRUE(KannZurueck());
        fall.aenderung();
        QCoreApplication::processEvents();
        if (fall.name == std::string("Laden") || fall.name == std::string("Band zurueck") ||
            fall.name == std::string("Band-Editor button"))
            Form2->hide();
        EXPECT_EQ(KannZurueck(), !fall.neu);
        const Stand vorher = ::Jetzt();
        Knopf("Button_Zurueck")->click();
        if (fall.neu)
            EXPECT_EQ(::Jetzt(), vorher) << "a step back across the change";
        else
            EXPECT_EQ(::Jetzt().Schritte, vorher.Schritte - 1);
        if (fall.name == std::string("typed state")) {
            // Leaving a field whose value is unchanged keeps the history: focus in the
            // field, then a click on "Schritt zurueck" steps back.
            Knopf("Button_Schritt")->click();
            Feld("Edit_Zustand")->setFocus(Qt::OtherFocusReason);
            QTest::mouseClick(Knopf("Button_Zurueck"), Qt::LeftButton);
            EXPECT_EQ(::Jetzt(), vorher);
        }
    }
}

TEST_F(Schnelllauf, RuecksetzenKeepsTheHistoryTheTableEditorStartsItAfresh) {
    // Step 1 writes a and goes right, step 2 writes b and halts in state 2.
    Befehl(0, ' ', 'a', 'R', 1);
    Befehl(1, ' ', 'b', 'S', 2);
    Maschine->Warten = 0;
    Form1->Anzeigen();
    Knopf("Button_Lauf")->click();
    ASSERT_TRUE(Maschine->Gestoppt);
    Knopf("Button_Reset")->click();
    Knopf("Button_Zurueck")->click();
    // State 1, one step done, head at position 1: the b is gone from the head's cell and the a
    // remains to its left.
    EXPECT_EQ(::Jetzt(), (Stand{1, 1, 1, "a[ ]"}));
    Knopf("Button_Tafel")->click();
    Form1->EditorGeaendert(Form4); // the table editor's takeover
    EXPECT_FALSE(KannZurueck());
}

// ---------------------------------------------------------------------------------------------
// Runs that can never end

TEST_F(Schnelllauf, EndlessRunsEndLaufAndSchnelllaufWithTheirSentence) {
    struct Fall {
        const char* name;
        std::vector<TBefehl> tafel;
        const char* satz; // a regular expression
    };
    const auto b = [](std::int32_t z, char c, char n, char bew, std::int32_t f) {
        TBefehl t;
        t.Setzen(z, c, n, bew, f, false);
        return t;
    };
    const Fall faelle[] = {
        {"writes as it runs right",
         {b(0, ' ', '1', 'R', 0)},
         "^Endlos: der Kopf laeuft nach rechts ins Leere$"},
        {"two states running left",
         {b(0, ' ', 'x', 'L', 1), b(1, ' ', 'y', 'L', 0)},
         "^Endlos: der Kopf laeuft nach links ins Leere$"},
        {"back and forth on a word", // Z0 walks right over the a's, Z1 back
         {b(0, 'a', 'a', 'R', 0), b(0, ' ', ' ', 'L', 1), b(1, 'a', 'a', 'L', 1),
          b(1, ' ', ' ', 'R', 0)},
         "^(Endlosschleife|Endlos erkannt bei Schritt [0-9]+): Schritt [0-9]+ wiederholt Schritt "
         "[0-9]+$"},
    };
    for (const Fall& fall : faelle) {
        for (const char* knopf : {"Button_Lauf", "Button_Schnelllauf"}) {
            SCOPED_TRACE(std::string(fall.name) + " / " + knopf);
            Control<QAction>(Form1, "Neu1")->trigger();
            for (const TBefehl& t : fall.tafel)
                Befehl(t.Zustand, t.Zeichen, t.NeuZeichen, t.Bewegung, t.FolgeZustand);
            if (fall.name == std::string("back and forth on a word"))
                Maschine->Band->Setzen("", 'a', "aaa");
            Maschine->Warten = 0;
            Form1->Anzeigen();
            Knopf(knopf)->click();
            EXPECT_TRUE(QRegularExpression(fall.satz).match(Grund()).hasMatch())
                << Grund().toStdString();
            EXPECT_LT(Maschine->Schritte, 100000) << "found soon after it began";
            EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
            // The steps that led there can be undone.
            EXPECT_TRUE(KannZurueck());
        }
    }
}

// The sentence names the first repetition, under Lauf and under Schnelllauf, and the step
// the machine stands at, which the step field shows, when the check saw the loop later.
TEST_F(Schnelllauf, TheLoopsStepsNumberTheFirstRepetition) {
    const auto paar = [this](const char* wiederholung) {
        const QString satz = Grund();
        const QString erkannt =
            QStringLiteral("Endlos erkannt bei Schritt %1: ").arg(Feld("Edit_Schritte")->text());
        EXPECT_TRUE(satz == erkannt + wiederholung ||
                    satz == QStringLiteral("Endlosschleife: ") + wiederholung)
            << satz.toStdString();
    };
    for (const char* knopf : {"Button_Lauf", "Button_Schnelllauf"}) {
        SCOPED_TRACE(knopf);
        // Z0 and Z1 swap the head cell between x and y without moving: the configuration
        // of step 3 is that of step 1.
        Control<QAction>(Form1, "Neu1")->trigger();
        Befehl(0, ' ', 'x', 'N', 1);
        Befehl(1, 'x', 'y', 'N', 0);
        Befehl(0, 'y', 'x', 'N', 1);
        Maschine->Warten = 0;
        Form1->Anzeigen();
        Knopf(knopf)->click();
        paar("Schritt 3 wiederholt Schritt 1");
        // One step right and back on the tape "1": step 2 is the start again.
        Control<QAction>(Form1, "Neu1")->trigger();
        Befehl(0, '1', '1', 'R', 1);
        Befehl(1, ' ', ' ', 'L', 0);
        Maschine->Band->Setzen("", '1', "");
        Maschine->Warten = 0;
        Form1->Anzeigen();
        Knopf(knopf)->click();
        paar("Schritt 2 wiederholt Schritt 0");
    }
}

} // namespace
