// The table editor (Form4) and the tape editor (Form2), driven through their buttons on the
// running program; the last tests also go through the main window's buttons.
#include "ProgrammTest.h"

#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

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
#include <QTimer>

#include <ostream>
#include <string>

// Readable QString values in failure messages.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

void Klick(QPushButton* knopf) {
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

/// The next control that the Tab key reaches from w.
QWidget* NaechsterTabStop(QWidget* w) {
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible());
    return w;
}

QStringList Zeilen(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QStringList TafelTexte(const TTafel& tafel) {
    QStringList texte;
    for (std::int32_t i = 0; i < tafel.Count(); ++i)
        texte << ZuQString(AlsText(tafel.Befehl(i)));
    return texte;
}

void Einfuegen(const char* text) {
    auto befehl = BefehlAusText(text, Maschine->Band->Bewegungen());
    ASSERT_NE(befehl, nullptr) << text;
    Maschine->Tafel->Einfuegen(std::move(befehl));
}

class EditorTest : public ProgrammTest {
protected:
    /// Shows the table editor with OnAenderung counting its calls and senders.
    TForm4* Tafeleditor() {
        Form4->OnAenderung = [this](void* sender) {
            ++aenderungen;
            absender = sender;
        };
        Form4->show();
        QApplication::processEvents();
        return Form4;
    }
    /// Shows the tape editor with OnAenderung counting its calls; the handler notes what the
    /// editor's own tape fields showed at that moment.
    TForm2* Bandeditor() {
        Form2->OnAenderung = [this](void* sender) {
            ++aenderungen;
            absender = sender;
            lwortBeimEreignis = Form2->Edit_LWort->text();
        };
        Form2->show();
        QApplication::processEvents();
        return Form2;
    }
    /// Types the text into the table editor and clicks "Uebernehmen".
    void Uebernehmen(const QString& text) {
        Form4->Edit_Eingabe->setText(text);
        Klick(Form4->BitBtn_nehmen);
    }

    int aenderungen = 0;
    void* absender = nullptr;
    QString lwortBeimEreignis;
};

TEST_F(EditorTest, EditorsStartHiddenAndTheTapeEditorIsBoundFromItsCreation) {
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
    EXPECT_EQ(NaechsterTabStop(f->Liste_Befunde), f->Edit_Eingabe);
}

TEST_F(EditorTest, EmptyTableShowsNothingAndItsButtonsDoNothing) {
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    EXPECT_EQ(f->Memo_Tafel->toPlainText(), "");
    EXPECT_EQ(f->Label_Anzahl->text(), "0");
    EXPECT_EQ(f->Auswahl, -1);
    Klick(f->BitBtn_vor);
    Klick(f->Button_Delete);
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Auswahl, -1);
    EXPECT_EQ(f->Edit_Befehl->text(), "");
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z0 A : B R Z1 *");
    EXPECT_EQ(aenderungen, 0);
}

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
    EXPECT_EQ(absender, f->BitBtn_nehmen);

    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 A : B R Z1 *");
    EXPECT_EQ(aenderungen, 1);
}

TEST_F(EditorTest, TakeOverInsertsInKeyOrderAndReplacesSameStateAndSymbol) {
    TForm4* f = Tafeleditor();
    Uebernehmen("Z1 b : c L Z0");
    Uebernehmen("Z0 a : a R Z1");
    Uebernehmen("Z0 b : b N Z0");
    EXPECT_EQ(Zeilen(f->Memo_Tafel),
              (QStringList{"Z0 a : a R Z1  ", "Z0 b : b N Z0  ", "Z1 b : c L Z0  "}));

    Uebernehmen("z0b:xsz7*");
    EXPECT_EQ(Zeilen(f->Memo_Tafel),
              (QStringList{"Z0 a : a R Z1  ", "Z0 b : x S Z7 *", "Z1 b : c L Z0  "}));
    EXPECT_EQ(f->Label_Anzahl->text(), "3");
    EXPECT_EQ(Maschine->Tafel->Count(), 3);
    EXPECT_EQ(aenderungen, 4);
}

TEST_F(EditorTest, AuswahlWrapsAndLoeschenSelectsTheFollowingOrTheFirst) {
    Einfuegen("Z0 a : a R Z1");
    Einfuegen("Z1 a : b R Z2");
    Einfuegen("Z2 a : c R Z3");
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->Auswahl, 0);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");

    Klick(f->BitBtn_vor);
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z2 a : c R Z3  ");
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");
    EXPECT_EQ(aenderungen, 0);

    // Deleting the middle one selects the one that followed it.
    Klick(f->BitBtn_vor);
    Klick(f->Button_Delete);
    EXPECT_EQ(Zeilen(f->Memo_Tafel), (QStringList{"Z0 a : a R Z1  ", "Z2 a : c R Z3  "}));
    EXPECT_EQ(f->Edit_Befehl->text(), "Z2 a : c R Z3  ");
    EXPECT_EQ(f->Label_Anzahl->text(), "2");
    EXPECT_EQ(aenderungen, 1);
    EXPECT_EQ(absender, f->Button_Delete);

    // Deleting the last one selects the first.
    Klick(f->Button_Delete);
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
    Einfuegen("Z0 a : a R Z1");
    Einfuegen("Z1 a : b R Z2");
    TForm4* f = Tafeleditor();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    Klick(f->BitBtn_vor);
    EXPECT_EQ(f->Auswahl, 1);

    Einfuegen("Z0 _ : x N Z0"); // changed elsewhere: the editor does not redraw by itself
    EXPECT_EQ(f->Label_Anzahl->text(), "2");

    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    EXPECT_EQ(f->Auswahl, 0);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 _ : x N Z0  ");
    EXPECT_EQ(f->Label_Anzahl->text(), "3");
}

TEST_F(EditorTest, KopierenThenUebernehmenLeavesTheTableAsItWas) {
    Einfuegen("Z0 _ : _ N Z0");
    Einfuegen("Z7 a : b L Z12 *");
    Einfuegen("Z999 : : x S Z0"); // written symbol ':' reads back unchanged
    Einfuegen("Z3 _ : \xe4 R Z4");
    TForm4* f = Tafeleditor();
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
    EXPECT_EQ(aenderungen, 4);
}

/// Two instructions, the second one selected: a failed take-over must keep all of it,
/// also once the box has closed and the editor is the active window again.
class FehlerTest : public EditorTest {
protected:
    TForm4* Vorbereiten() {
        Einfuegen("Z0 a : a R Z1");
        Einfuegen("Z1 a : b L Z0");
        TForm4* f = Tafeleditor();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        Klick(f->BitBtn_vor);
        return f;
    }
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
        EXPECT_EQ(aenderungen, 0);
    }
};

TEST_F(FehlerTest, RejectedTextShowsEingabefehlerAndChangesNothing) {
    TForm4* f = Vorbereiten();
    // The euro sign lies outside the 8-bit characters; the last two have a state without a
    // table key, which the table could not work with.
    for (const QString& text :
         {QStringLiteral("Z0 A B R Z1"), QStringLiteral("Z0 A : B R"), QStringLiteral(""),
          QString::fromUtf8("Z0 \u20ac : B R Z1"), QStringLiteral("Z2147484 A : B R Z1"),
          QStringLiteral("Z0 A : B R Z999999999")}) {
        SCOPED_TRACE(text.toStdString());
        f->Edit_Eingabe->setText(text);
        f->BitBtn_kopieren->setFocus();
        BoxInhalt box;
        BoxLesen(&box);
        Klick(f->BitBtn_nehmen);
        ASSERT_TRUE(box.Gesehen);
        EXPECT_EQ(box.Text, "Eingabefehler");
        EXPECT_EQ(box.Titel, kAnwendungsTitel);
        EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
        EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
        NichtsGeaendert(f, text);
    }
}

TEST_F(FehlerTest, OverflowReachesTheErrorBoxAndChangesNothing) {
    TForm4* f = Vorbereiten();
    // A ten-digit number overflows in the reader.
    for (const char* text : {"Z1234567890 A : B R Z1", "Z0 A : B R Z0000000000"}) {
        SCOPED_TRACE(text);
        f->Edit_Eingabe->setText(QString::fromLatin1(text));
        BoxInhalt box;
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
    EXPECT_EQ(Maschine->Tafel->Befehl(0)->Zeichen, '\xe4');
    EXPECT_EQ(Maschine->Tafel->Befehl(0)->NeuZeichen, '\xfc');
    EXPECT_EQ(Zeilen(f->Memo_Tafel), QStringList{QString::fromUtf8("Z0 \u00e4 : \u00fc R Z1  ")});
}

TEST_F(EditorTest, ExitHidesAndKeepsTheInput) {
    TForm4* f = Tafeleditor();
    f->Edit_Eingabe->setText("Z4 q : r L Z4");
    // A text not taken over: Exit asks first.
    ModalBeantworten([](QWidget* w) {
        for (QAbstractButton* b : static_cast<QMessageBox*>(w)->buttons())
            if (b->text() == "Uebernehmen")
                b->click();
    });
    Klick(f->Button_Exit);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(TafelTexte(*Maschine->Tafel), QStringList{"Z4 q : r L Z4  "});
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z4 q : r L Z4");
}

TEST_F(EditorTest, MaschineErsetztBindsBothEditorsToTheNewMachineAtOnce) {
    Einfuegen("Z0 a : a R Z1");
    Maschine->Band->Setzen("ab", 'c', "d");
    TForm4* f4 = Tafeleditor();
    TForm2* f2 = Bandeditor();
    f2->Edit_Eingabe->setText("x^yz");
    ASSERT_EQ(f4->Label_Anzahl->text(), "1");

    // What the main window's "Neu" does to the machine.
    Maschine->Tafel->Leeren();
    Maschine->Create();
    f4->MaschineErsetzt();
    f2->MaschineErsetzt();

    EXPECT_EQ(f4->Tafel(), Maschine->Tafel);
    EXPECT_EQ(f4->Label_Anzahl->text(), "0");
    EXPECT_EQ(f4->Auswahl, -1);
    EXPECT_EQ(f2->Band(), Maschine->Band);
    EXPECT_EQ(f2->Edit_LWort->text(), QString(34, QLatin1Char(' ')));
    EXPECT_EQ(f2->Edit_Zeichen->text(), "  ");
    EXPECT_EQ(f2->Edit_Eingabe->text(), "x^yz"); // kept, ready for the new tape

    f4->Edit_Eingabe->setText("Z0 _ : 1 R Z0");
    Klick(f4->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    Klick(f2->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "x");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'y');
}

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
    EXPECT_EQ(NaechsterTabStop(f->Edit_Eingabe), f->BitBtn_kopieren);
    EXPECT_EQ(NaechsterTabStop(f->Button_Exit), f->Edit_LWort);
    EXPECT_EQ(NaechsterTabStop(f->Edit_Zeichen), f->Edit_RWort);
    EXPECT_EQ(NaechsterTabStop(f->Edit_RWort), f->Edit_Eingabe);
}

struct BandFall {
    const char* eingabe;
    std::string links;
    char zeichen;
    std::string rechts;
};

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
        Maschine->Band->Setzen("q", 'r', "s");
        Maschine->Band->GeheZu(5);
        const QString vorher = f->Edit_LWort->text();
        f->Edit_Eingabe->setText(QString::fromLatin1(fall.eingabe));
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(Maschine->Band->LWort(), fall.links);
        EXPECT_EQ(Maschine->Band->Zeichen(), fall.zeichen);
        EXPECT_EQ(Maschine->Band->RWort(), fall.rechts);
        EXPECT_EQ(Maschine->Band->Position(), 0);
        EXPECT_EQ(f->Edit_Eingabe->text(), QString::fromLatin1(fall.eingabe));
        EXPECT_EQ(aenderungen, ++erwartet);
        EXPECT_EQ(absender, f);
        // The main window is told first; the editor redraws its own fields after that.
        EXPECT_EQ(lwortBeimEreignis, vorher);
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
    const std::string vierzig(40, 'w');
    const Fall faelle[] = {
        {"abc", QString(31, QLatin1Char(' ')) + "abc"},
        {"", QString(34, QLatin1Char(' '))},
        {std::string(34, 'v'), QString(34, QLatin1Char('v'))},
        {vierzig, QString::fromStdString(vierzig)},
    };
    for (const Fall& fall : faelle) {
        f->Edit_Eingabe->setText(QString::fromStdString(fall.links) + "^ ");
        Klick(f->BitBtn_nehmen);
        EXPECT_EQ(f->Edit_LWort->text(), fall.gezeigt);
        EXPECT_EQ(f->Edit_Zeichen->text(), "  "); // a blank under the head: two spaces
    }
}

TEST_F(EditorTest, KopierenThenUebernehmenGivesBackTheCellsAtPositionZero) {
    TForm2* f = Bandeditor();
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
    Maschine->Band->Setzen(links, 'm', rechts);
    Klick(f->BitBtn_kopieren);
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), links);
    EXPECT_EQ(Maschine->Band->Zeichen(), 'm');
    EXPECT_EQ(Maschine->Band->RWort(), rechts);
    EXPECT_EQ(f->Edit_LWort->text().size(), 40000);
}

TEST_F(EditorTest, BandEditorBindsWhenItBecomesVisibleOnly) {
    TForm2* f = Bandeditor();
    EXPECT_EQ(f->Band(), Maschine->Band);
    Maschine->Band->Setzen("ab", 'c', "d");
    f->Edit_Eingabe->setText("typed");
    f->show(); // already visible: no new binding, the input stays
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "typed");
    EXPECT_EQ(f->Edit_LWort->text().trimmed(), "");

    Klick(f->Button_loeschen);
    EXPECT_EQ(f->Edit_Eingabe->text(), "");
    EXPECT_EQ(aenderungen, 0);

    Klick(f->Button_Exit);
    EXPECT_FALSE(f->isVisible());
    f->show();
    QApplication::processEvents();
    EXPECT_EQ(f->Edit_Eingabe->text(), "ab^cd");
    EXPECT_EQ(f->Edit_LWort->text(), QString(32, QLatin1Char(' ')) + "ab");
    EXPECT_EQ(f->Edit_Zeichen->text(), " c");
    EXPECT_EQ(f->Edit_RWort->text(), "d");
    EXPECT_EQ(aenderungen, 0);
}

TEST_F(EditorTest, BandEditorCrossesLatin1AndRefusesOtherCharacters) {
    TForm2* f = Bandeditor();
    f->Edit_Eingabe->setText(QString::fromUtf8("\u00e4^\u00f6<b>"));
    Klick(f->BitBtn_nehmen);
    EXPECT_EQ(Maschine->Band->LWort(), "\xe4");
    EXPECT_EQ(Maschine->Band->Zeichen(), '\xf6');
    EXPECT_EQ(Maschine->Band->RWort(), "<b>");
    EXPECT_EQ(f->Edit_LWort->text(), QString(33, QLatin1Char(' ')) + QString::fromUtf8("\u00e4"));
    EXPECT_EQ(f->Edit_Zeichen->text(), QString::fromUtf8(" \u00f6"));
    EXPECT_EQ(f->Edit_RWort->text(), "<b>");
    Klick(f->BitBtn_kopieren);
    EXPECT_EQ(f->Edit_Eingabe->text(), QString::fromUtf8("\u00e4^\u00f6<b>"));

    const QString fremd = QString::fromUtf8("x^\u20ac");
    f->Edit_Eingabe->setText(fremd);
    BoxInhalt box;
    BoxLesen(&box);
    Klick(f->BitBtn_nehmen);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "Eingabefehler");
    EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
    EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
    EXPECT_EQ(f->Edit_Eingabe->text(), fremd);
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

    Maschine->Schritte = 5;
    Klick(tafelKnopf);
    ASSERT_TRUE(Form4->isVisible());
    Form4->Edit_Eingabe->setText("Z0 a : b R Z1");
    Klick(Form4->BitBtn_nehmen);
    EXPECT_EQ(Zeilen(memo), QStringList{"Z0 a : b R Z1  "});
    Klick(Form4->BitBtn_vor);
    Klick(Form4->Button_Delete);
    EXPECT_EQ(memo->toPlainText(), "");
    EXPECT_EQ(schritte->text(), "5"); // "Tafel-Editor" leaves the step count alone

    Maschine->Band->GeheZu(7);
    Klick(bandKnopf);
    ASSERT_TRUE(Form2->isVisible());
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_EQ(schritte->text(), "0");
    EXPECT_EQ(position->text(), "7");
    Form2->Edit_Eingabe->setText("ab^c");
    Klick(Form2->BitBtn_nehmen);
    EXPECT_EQ(position->text(), "0");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'c');
}

TEST_F(EditorTest, AnInstructionTakenOverDuringARunActsFromTheNextStep) {
    auto* tafelKnopf = Control<QPushButton>(Form1, "Button_Tafel");
    ASSERT_NE(tafelKnopf, nullptr);
    ASSERT_TRUE(Maschine->OnSchritt) << "the main window pauses between the steps of a run";
    Einfuegen("Z0 _ : a R Z0"); // writes "a" to the right for ever
    Maschine->Warten = 1;
    Klick(tafelKnopf);
    Form4->Edit_Eingabe->setText("Z0 _ : b S Z0");
    // Two steps in, the learner replaces the instruction; a guard ends a run that goes on.
    QTimer::singleShot(250, Form4, [] { Klick(Form4->BitBtn_nehmen); });
    QTimer::singleShot(5000, Form4, [] { Maschine->Unterbrochen = true; });
    Maschine->Lauf();
    EXPECT_TRUE(Maschine->Gestoppt);
    EXPECT_FALSE(Maschine->Unterbrochen);
    const std::string links(Maschine->Band->LWort());
    ASSERT_GE(links.size(), 1u);
    EXPECT_EQ(links.find_first_not_of('a'), std::string::npos) << links;
    EXPECT_EQ(Maschine->Band->Zeichen(), 'b');
    EXPECT_EQ(Maschine->Schritte, static_cast<std::int32_t>(links.size()) + 1);
}

} // namespace
