// Nothing the learner did is lost or shown out of step: the modified mark and the question
// before "Neu", "Laden" and closing; the editors' question before they close; the table list
// that cannot be typed into; the refresh before the pause; status fields wide enough for every
// value; the machine file named on the command line.
#include "ProgrammTest.h"

#include "model/maschine/UMaschine.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

// Readable QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '"' << l.join(QStringLiteral("\" | \"")).toStdString() << '"';
}

namespace {

const QString kKlein = QStringLiteral(ZELLOMAT_TESTDATEN "/klein.tm");

std::vector<std::string> Tafel(const TMaschine& m) {
    std::vector<std::string> texte;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        texte.push_back(BefehlOhneEnde(m.Tafel->Befehl(i)));
    return texte;
}

// Answers every modal widget that opens, in turn, with the next of the given answers, and
// notes the message boxes' texts. Ends its watch when it goes out of scope.
class Antworten {
public:
    using Antwort = std::function<void(QWidget*)>;
    explicit Antworten(std::vector<Antwort> antworten) : antworten_(std::move(antworten)) {
        QObject::connect(&uhr_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w == nullptr || w == zuletzt_)
                return;
            zuletzt_ = w;
            if (auto* box = qobject_cast<QMessageBox*>(w))
                Texte << box->text();
            else
                Texte << w->objectName();
            if (naechste_ < antworten_.size())
                antworten_[naechste_++](w);
            else
                w->close(); // more than the test expected: Texte tells
        });
        uhr_.start(5);
    }
    QStringList Texte;

private:
    std::vector<Antwort> antworten_;
    std::size_t naechste_ = 0;
    QPointer<QWidget> zuletzt_;
    QTimer uhr_;
};

// The answers, as the learner clicks them.
Antworten::Antwort Drueck(QMessageBox::StandardButton knopf) {
    return [knopf](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->button(knopf), nullptr);
        QTest::mouseClick(box->button(knopf), Qt::LeftButton);
    };
}
Antworten::Antwort Beschriftet(const char* text) {
    return [text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QLatin1String(text)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text;
        box->reject();
    };
}
Antworten::Antwort Datei(const QString& pfad) {
    return [pfad](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        if (QWidget* fokus = dialog->focusWidget())
            fokus->clearFocus();
        dialog->selectFile(pfad);
        static_cast<QDialog*>(dialog)->accept();
    };
}
Antworten::Antwort Verwerfen() {
    return [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
}

class Sicher : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
    }

    // An instruction taken over in the table editor, as the learner does it: the button,
    // the text, Return.
    void VonHand(const char* text = "Z0 _ : 1 R Z0") {
        Knopf("Button_Tafel")->click();
        Form4->Edit_Eingabe->setFocus();
        Form4->Edit_Eingabe->selectAll();
        QTest::keyClicks(Form4->Edit_Eingabe, QString::fromLatin1(text));
        QTest::keyClick(Form4->Edit_Eingabe, Qt::Key_Return);
        Form1->activateWindow();
        QApplication::processEvents();
    }

    // A value typed into a status field of the active main window, which is then left.
    void Tippen(const char* name, const char* text) {
        QLineEdit* feld = Feld(name);
        // On the offscreen platform a file dialog's activation can arrive after it closed.
        for (int i = 0; i < 50 && QApplication::focusWidget() != feld; ++i) {
            Form1->activateWindow();
            feld->setFocus(Qt::OtherFocusReason);
            QTest::qWait(10);
        }
        ASSERT_EQ(QApplication::focusWidget(), feld);
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(text));
        QTest::keyClick(feld, Qt::Key_Tab);
    }

    QString Pfad(const char* name) const { return ordner.filePath(QString::fromLatin1(name)); }

    QTemporaryDir ordner;
};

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
        Control<QAction>(Form1, "Speichern1")->trigger();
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

struct FrageFall {
    const char* name;
    Aktion aktion;
    // What the learner answers after the question's answer: the save dialog, then a box.
    enum { Speichern, SpeichernAbgebrochen, SpeichernFehlgeschlagen, Verwerfen, Abbrechen } antwort;
    bool weiter;

    friend void PrintTo(const FrageFall& f, std::ostream* os) { *os << f.name; }
};

class Frage : public Sicher, public ::testing::WithParamInterface<FrageFall> {};

TEST_P(Frage, AnsweredEachWay) {
    const FrageFall& f = GetParam();
    VonHand();
    const QString titel = Form1->windowTitle();
    const QString gesichert = Pfad("gesichert.tm");

    std::vector<Antworten::Antwort> folge;
    switch (f.antwort) {
    case FrageFall::Speichern:
        folge = {Drueck(QMessageBox::Save), Datei(gesichert)};
        break;
    case FrageFall::SpeichernAbgebrochen:
        folge = {Drueck(QMessageBox::Save), Verwerfen()};
        break;
    case FrageFall::SpeichernFehlgeschlagen:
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
    if (f.weiter && f.aktion == Aktion::Laden)
        folge.push_back(Datei(kKlein));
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
    EXPECT_EQ(antworten.Texte.size(), static_cast<qsizetype>(folge.size()))
        << antworten.Texte.join(" | ").toStdString();

    if (f.antwort == FrageFall::Speichern) {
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
        ASSERT_NE(box, nullptr);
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
    Maschine->Warten = 0;

    std::int32_t schritteBeiFrage = -1;
    std::int32_t schritteNachAbbrechen = -1;
    Antworten antworten({[&](QWidget* w) {
                             schritteBeiFrage = Maschine->Schritte;
                             Drueck(QMessageBox::Cancel)(w);
                             // The run goes on: close again a little later.
                             QTimer::singleShot(100, Form1, [&] {
                                 schritteNachAbbrechen = Maschine->Schritte;
                                 Form1->close();
                             });
                         },
                         Drueck(QMessageBox::Discard)});
    QTimer::singleShot(50, Form1, [] { Form1->close(); });
    Knopf("Button_Lauf")->click(); // hangs here if closing does not end the run

    EXPECT_EQ(antworten.Texte.size(), 2);
    EXPECT_GT(schritteBeiFrage, 0);
    EXPECT_GT(schritteNachAbbrechen, schritteBeiFrage);
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_FALSE(Form1->isVisible());
}

// ---------------------------------------------------------------------------------------------
// The editors' question

enum class Editor { Band, Tafel };
enum class Weg { Exit, Fenster };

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
    QWidget* fenster = band ? static_cast<QWidget*>(Form2) : static_cast<QWidget*>(Form4);
    QLineEdit* eingabe = band ? Form2->Edit_Eingabe : Form4->Edit_Eingabe;
    Knopf(band ? "Button_Band" : "Button_Tafel")->click();
    ASSERT_TRUE(fenster->isVisible());
    const QString text = band ? QStringLiteral("ab^c") : QStringLiteral("Z0 _ : 1 R Z0");
    if (f.getippt) {
        eingabe->setFocus();
        eingabe->selectAll();
        QTest::keyClicks(eingabe, text);
    }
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
    const bool imModell = band ? Maschine->Band->Zeichen() == 'c' && Maschine->Band->LWort() == "ab"
                               : Maschine->Tafel->Count() == 1;
    EXPECT_EQ(imModell, f.uebernommen);
    EXPECT_EQ(Form1->isWindowModified(), f.uebernommen);
    if (!f.zu) { // "Abbrechen": the editor keeps the text
        EXPECT_EQ(eingabe->text(), vorher);
    }
}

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
    QTest::keyClicks(Form2->Edit_Eingabe, "x^yz");
    QTest::keyClick(Form2->Edit_Eingabe, Qt::Key_Return);
    EXPECT_EQ(Maschine->Band->LWort(), "x");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'y');
    EXPECT_EQ(Maschine->Band->RWort(), "z");
    EXPECT_TRUE(Form2->isVisible()); // Return takes over and leaves the window open
    VonHand("Z1 a : b R Z2");
    Antworten antworten({});
    QTest::mouseClick(Form2->Button_Exit, Qt::LeftButton);
    // A different text that reads as the instruction the table holds.
    Form4->Edit_Eingabe->setText("z1 a : b r z2");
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
    Antworten antworten({Beschriftet("Uebernehmen"), Drueck(QMessageBox::Ok)});
    QTest::mouseClick(Form4->Button_Exit, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(antworten.Texte, (QStringList{"Eingabe uebernehmen?", "Eingabefehler"}));
    EXPECT_TRUE(Form4->isVisible());
    EXPECT_EQ(Form4->Edit_Eingabe->text(), "Z0 ohne Doppelpunkt");
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
}

// ---------------------------------------------------------------------------------------------
// The main window shows the machine as it is

TEST_F(Sicher, TheTableListCannotBeTypedIntoButCopiedFrom) {
    VonHand("Z0 _ : 1 R Z0");
    auto* memo = Control<QPlainTextEdit>(Form1, "Memo_Tafel");
    const QString tafel = memo->toPlainText();
    ASSERT_FALSE(tafel.isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("Z9 x : y L Z9"));
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), tafel);
    // Selecting and copying still work.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), tafel);
}

// At delay 10 a step stays for a second: the window shows it during that second, and steps
// clicked meanwhile show at once.
TEST_F(Sicher, EveryStepIsShownBeforeItsPause) {
    for (const char* text : {"Z0 _ : 1 R Z0", "Z1 _ : 1 S Z2"})
        VonHand(text);
    ASSERT_EQ(Maschine->Warten, 10);
    QStringList gesehen;
    bool ersterZurueck = false;
    const auto sehen = [&] {
        gesehen << Feld("Edit_Schritte")->text() + "/" + Feld("Edit_Position")->text();
    };
    // Two further clicks while the first step's pause lasts, each looked at right after.
    QTimer::singleShot(100, Form1, [&] {
        sehen();
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(200, Form1, [&] {
        sehen();
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(300, Form1, [&] {
        sehen();
        EXPECT_FALSE(ersterZurueck);
        // The machine halts at the next step: its reason at once too.
        Maschine->Zustand = 1;
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(400, Form1, [&] {
        sehen();
        gesehen << Grund();
    });
    Knopf("Button_Schritt")->click();
    ersterZurueck = true;
    EXPECT_EQ(gesehen, (QStringList{"1/1", "2/2", "3/3", "4/3", "Stopp-Befehl, Endzustand Z2"}));
}

TEST_F(Sicher, StatusFieldsShowEveryDigitOfTheirWidestValues) {
    struct Feldwert {
        const char* feld;
        std::function<void(std::int32_t)> setzen;
    };
    const Feldwert felder[] = {
        {"Edit_Zustand",
         [](std::int32_t w) {
             Maschine->Zustand = w;
             Form1->Anzeigen();
         }},
        // The tape cannot reach that far: the value as the learner types it.
        {"Edit_Position",
         [](std::int32_t w) {
             Form1->findChild<QLineEdit*>("Edit_Position")->setText(QString::number(w));
         }},
        {"Edit_Schritte",
         [](std::int32_t w) {
             Maschine->Schritte = w;
             Form1->Anzeigen();
         }},
        {"Edit_Warten",
         [](std::int32_t w) {
             Maschine->Warten = w;
             Form1->Anzeigen();
         }},
    };
    for (const Feldwert& f : felder)
        for (const std::int32_t wert : {INT32_MIN, INT32_MAX}) {
            SCOPED_TRACE(std::string(f.feld) + " " + std::to_string(wert));
            f.setzen(wert);
            QLineEdit* e = Feld(f.feld);
            ASSERT_EQ(e->text(), QString::number(wert));
            // The text's width against the room inside the frame and the edit's margins.
            QStyleOptionFrame o;
            o.initFrom(e);
            o.rect = e->rect();
            o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
            const QRect innen = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
            EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()) + 1, innen.width() - 4);
            // Nothing scrolled: with the cursor at the end the first character is still at
            // the left edge.
            e->setCursorPosition(static_cast<int>(e->text().size()));
            EXPECT_EQ(e->cursorPositionAt(QPoint(innen.left() + 3, e->height() / 2)), 0);
            f.setzen(0);
        }
    // The font still of a readable size.
    EXPECT_GE(QFontInfo(Feld("Edit_Schritte")->font()).pixelSize(), 14);
}

TEST_F(Sicher, TheStateFieldReadsTheNotationsStates) {
    struct Fall {
        const char* text;
        std::int32_t zustand; // -1: refused with "Eingabefehler"
    };
    const Fall faelle[] = {{"Z3", 3},   {"z12", 12},   {"  Z7", 7},         {"Z0", 0},
                           {"5", 5},    {"Z", -1},     {"Z-3", -1},         {"ZZ3", -1},
                           {"Z3a", -1}, {"Z $10", -1}, {"Z99999999999", -1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        Maschine->Zustand = 42;
        Form1->Anzeigen();
        BoxInhalt box;
        if (f.zustand < 0)
            BoxLesen(&box);
        QLineEdit* feld = Feld("Edit_Zustand");
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(f.text));
        QTest::keyClick(feld, Qt::Key_Tab);
        if (f.zustand < 0) {
            QTRY_VERIFY(box.Gesehen);
            EXPECT_EQ(box.Text, "Eingabefehler");
            EXPECT_EQ(Maschine->Zustand, 42);
            Feld("Edit_Position")->setFocus(Qt::OtherFocusReason);
        } else {
            EXPECT_FALSE(box.Gesehen);
            EXPECT_EQ(Maschine->Zustand, f.zustand);
            EXPECT_EQ(feld->text(), QString::number(f.zustand));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The machine file named on the command line

TEST_F(Sicher, TheFileNamedAtStartIsLoadedWithTheMessagesOfLaden) {
    TMaschine klein;
    klein.LadenAusDatei(kKlein.toStdString());
    StartdateiLaden({QStringLiteral("zellomat"), kKlein});
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
    EXPECT_EQ(Tafel(*Maschine), Tafel(klein));
    EXPECT_FALSE(Form1->isWindowModified());
    // "Band zurueck" returns to the tape just loaded, as after "Laden".
    EXPECT_TRUE(Knopf("Button_Bd_zurueck")->isEnabled());

    BoxInhalt box;
    BoxLesen(&box);
    StartdateiLaden({QStringLiteral("zellomat"), Pfad("gibt-es-nicht.tm")});
    EXPECT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "File not found.");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");

    // Without a name the fresh machine stays.
    StartdateiLaden({QStringLiteral("zellomat")});
    EXPECT_EQ(Tafel(*Maschine), Tafel(klein));
}

} // namespace
