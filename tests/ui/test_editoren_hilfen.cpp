// What the two editors show about what they read, the checks of the whole table, the usual
// keys and clicks, and one cell for every symbol in their display fields.
#include "ProgrammTest.h"

#include "model/grundlagen/UFehler.h"
#include "model/unterricht/UPruefung.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

#include <ostream>
#include <random>
#include <string>

// GoogleTest finds this overload through the namespace of QString, which is the global one; inside
// the unnamed namespace below it would not be found, and failures would not show the text
// readably.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The text of an instruction without a breakpoint ends in blanks where the star would be. Removing
// them lets it be compared with the short form, such as "Z0 1 : 1 R Z1".
std::string OhneBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

/// The point in the middle of line i of the list.
QPoint Zeile(QPlainTextEdit* memo, int i) {
    // Lines count from 0. The rectangle is that of a cursor at the start of the line, in
    // coordinates of the viewport, so clicks with this point must go to the viewport; the 20
    // pixels move it from the edge into the text.
    QTextCursor c(memo->document()->findBlockByNumber(i));
    return memo->cursorRect(c).center() + QPoint(20, 0);
}

// Opens either editor with its change handler set to one shared counter, so a test can tell a
// reported change from mere looking, previewing or a refusal.
class HilfenTest : public ProgrammTest {
protected:
    TForm4* Tafeleditor() {
        Form4->OnAenderung = [this](void*) { ++aenderungen; };
        Form4->show();
        // Showing a window queues events; they are handled here, so that clicks and focus checks
        // meet a finished window.
        QApplication::processEvents();
        return Form4;
    }
    TForm2* Bandeditor() {
        Form2->OnAenderung = [this](void*) { ++aenderungen; };
        Form2->show();
        QApplication::processEvents();
        return Form2;
    }
    // Gives the findings as shown, in list order, so a test can compare the whole list and notice
    // an extra entry as well as a missing one.
    QStringList Befunde() const {
        QStringList l;
        for (int i = 0; i < Form4->Liste_Befunde->count(); ++i)
            l << Form4->Liste_Befunde->item(i)->text();
        return l;
    }
    int aenderungen = 0;
};

// ---------------------------------------------------------------- table editor

// A text whose reading skipped, replaced or defaulted anything is refused by Return and by
// "Uebernehmen": the table stays, the text stays, the preview says why, and the cursor stands
// at the first place concerned. Lower case, extra spaces and a control code are no guess.
TEST_F(HilfenTest, GeratenesWirdNichtUebernommen) {
    // This instruction is the witness for the refusals. Most texts below have its pair, Z0 and
    // '1', so one accepted by mistake would replace it even though the count stayed at 1.
    Befehl("Z0 1 : 1 R Z1");
    TForm4* f = Tafeleditor();
    // Driven as a pupil does: typed, then Return or the button; the preview names the
    // fix, the cursor marks the place, no box asks for a click.
    const struct {
        const char* text;
        // Where the place begins, counted from 0, and how long it is. In "Z0 1 : 0 links Z1" the
        // word "links" begins at 9 and has 5 characters. Length 0 is a gap where something is
        // missing, and the cursor only stands there.
        int von, laenge;
        const char* grund;
    } abgelehnt[] = {
        {"Z0 1 : 0 links Z1", 9, 5, "'links' ist kein Kopfbefehl: L, R, N oder S"},
        {"Z0 1 : 0 X Z1", 9, 1, "'X' ist kein Kopfbefehl: L, R, N oder S"},
        {"Z0 1 : 0 R Z1 Z2", 14, 2,
         "Nach dem Folgezustand steht nichts mehr, nur ein * fuer den Haltepunkt: 'Z2' ist "
         "zu viel"},
        {"Z-1 1 : 0 L Z1", 1, 1,
         "Ein Minuszeichen gibt es in der Schreibweise nicht: die Zustaende heissen Z0, Z1, "
         "Z2, ..."},
        {"Z0 1 : 0 L Z", 12, 0, "Hinter dem Z fehlt die Nummer des Folgezustands, etwa Z1"},
    };
    for (const auto& a : abgelehnt) {
        SCOPED_TRACE(a.text);
        f->Edit_Eingabe->setFocus();
        // Selecting everything makes the first key replace the text of the case before.
        f->Edit_Eingabe->selectAll();
        QTest::keyClicks(f->Edit_Eingabe, a.text);
        EXPECT_EQ(f->Label_Gelesen->text(), QString("Wird abgelehnt: ") + a.grund);
        // The hint counts places from 1, the cursor from 0, so index 9 is shown as "Stelle 10".
        EXPECT_TRUE(
            f->Label_Hinweise->text().startsWith(QStringLiteral("Stelle %1: ").arg(a.von + 1)))
            << f->Label_Hinweise->text().toStdString();
        EXPECT_FALSE(f->Label_Hinweise->text().contains("zaehlt"));
        for (const bool knopf : {false, true}) {
            // The cursor is put back to the start before each attempt; otherwise the selection
            // left by Return would satisfy the check for the button.
            f->Edit_Eingabe->setCursorPosition(0);
            const QStringList boxen = BoxenBei([&] {
                if (knopf)
                    QTest::mouseClick(f->BitBtn_nehmen, Qt::LeftButton);
                else
                    QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return);
            });
            EXPECT_EQ(boxen, QStringList());
            EXPECT_EQ(Maschine->Tafel->Count(), 1);
            EXPECT_EQ(OhneBlanks(AlsText(Maschine->Tafel->Befehl(0))), "Z0 1 : 1 R Z1");
            EXPECT_EQ(f->Edit_Eingabe->text(), a.text);
            // A place with a length is selected. For "Z0 1 : 0 L Z" there is nothing to select,
            // and the cursor stands behind the Z, at 12.
            if (a.laenge > 0) {
                EXPECT_EQ(f->Edit_Eingabe->selectionStart(), a.von);
                EXPECT_EQ(f->Edit_Eingabe->selectedText().size(), a.laenge);
            } else {
                EXPECT_EQ(f->Edit_Eingabe->cursorPosition(), a.von);
            }
            // A click on the button must also leave the focus in the input, so that the pupil can
            // correct the text at once.
            EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
            EXPECT_EQ(f->Label_GelesenTitel->text(), "Gelesen:");
            EXPECT_EQ(f->Label_Gelesen->text(), QString("Wird abgelehnt: ") + a.grund);
        }
    }
    // An empty input is no mistake: no refusal, and Return does nothing.
    f->Edit_Eingabe->clear();
    EXPECT_EQ(f->Label_Gelesen->text(), "");
    EXPECT_EQ(f->Label_Hinweise->text(), "");
    EXPECT_EQ(BoxenBei([&] { QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return); }), QStringList());
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    // Two attempts for each of the refused texts and one Return on the empty input have reported
    // no change.
    EXPECT_EQ(aenderungen, 0);
    const struct {
        const char* text;
        const char* befehl;
    } angenommen[] = {
        {"z0 a : b r z1", "Z0 a : b R Z1"},
        {"  Z2    1  :   0 L   Z3  * ", "Z2 1 : 0 L Z3 *"},
        {"Z4 \x01 : a R Z1", "Z4 \x01 : a R Z1"},
    };
    for (const auto& a : angenommen) {
        SCOPED_TRACE(a.text);
        f->Edit_Eingabe->setText(ZuQString(a.text));
        QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return);
        // The three texts come in ascending order of their pairs, behind the "Z0 1" already there,
        // so the new instruction is the last one in the table each time.
        EXPECT_EQ(OhneBlanks(AlsText(Maschine->Tafel->Befehl(Maschine->Tafel->Count() - 1))),
                  a.befehl);
    }
    // One instruction from the start and three new pairs; none of them replaced another.
    EXPECT_EQ(Maschine->Tafel->Count(), 4);
    EXPECT_EQ(aenderungen, 3);
}

// For any text, the preview shows exactly what Return ("Uebernehmen") then puts into the
// table, or that it is refused.
TEST_F(HilfenTest, VorschauIstWasUebernehmenEinfuegt) {
    TForm4* f = Tafeleditor();
    std::vector<std::string> texte = {
        "Z0 A : B R Z1 *",      "Z0 a : a X Z1",
        "Z0 ab : a R Z1",       "Z0 a : a R Z",
        "Z0 : a R Z1",          "Z0 A : B R Z-1",
        "Z10 AB : C R Z2",      "Z0 A : B R Z1 *x",
        "Z0 A B R Z1",          "",
        "Z1234567890 A:B R Z1", "Z3000000 a : b R Z1",
        "Z0 \x9c : \xad R Z1",
    };
    // The fixed seed gives the same texts on every run with the same library, so a failure can be
    // repeated.
    std::mt19937 zufall(1216);
    // Only characters that matter in an instruction, plus a tab and two bytes above 7F. The colon
    // is in twice and so is drawn more often, which brings more texts close to a valid form.
    const std::string alphabet = "Zz0123:: _*-aAbRLNSX\t\xe4\x9c";
    std::uniform_int_distribution<std::size_t> laenge(0, 16), wahl(0, alphabet.size() - 1);
    for (int n = 0; n < 120; ++n) {
        std::string t;
        // The length is drawn once, in the loop head, and lies between 0 and 16, so empty texts
        // occur too.
        for (std::size_t i = laenge(zufall); i > 0; --i)
            t += alphabet[wahl(zufall)];
        texte.push_back(t);
    }
    for (const std::string& text : texte) {
        SCOPED_TRACE(text);
        // With an empty table the count afterwards is 0 or 1 and tells directly whether the text
        // was taken, and no replacement can appear in the preview.
        Maschine->Tafel->Leeren();
        f->Anzeigen();
        f->Edit_Eingabe->setText(ZuQString(text));
        // Read before Return, because taking an instruction over changes this label.
        const QString vorschau = f->Label_Gelesen->text();
        const bool abgelehnt = vorschau.startsWith("Wird abgelehnt: ");
        EXPECT_EQ(f->Label_GelesenTitel->text(), "Gelesen:");
        const QStringList boxen =
            BoxenBei([f] { QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return); });
        // A text that is empty or only blanks is not announced as refused, but it is not inserted
        // either, so it belongs to this branch.
        if (abgelehnt || text.find_first_not_of(' ') == std::string::npos) {
            // Only a number too large to read reaches a box.
            EXPECT_TRUE(boxen.isEmpty() || boxen == QStringList{"Integer overflow."})
                << boxen.join(" | ").toStdString();
            EXPECT_EQ(Maschine->Tafel->Count(), 0);
        } else {
            ASSERT_EQ(Maschine->Tafel->Count(), 1);
            // The preview shows the display form without blanks at the end, so the stored
            // instruction is brought into the same form before the two are compared.
            EXPECT_EQ(vorschau, ZuAnzeige(OhneBlanks(AlsText(Maschine->Tafel->Befehl(0)))));
        }
    }
}

TEST_F(HilfenTest, HinweiseUndWasUebernehmenErsetzt) {
    Befehl("Z0 a : b R Z1");
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->Label_Gelesen->text(), "Z0 A : B R Z1 *"); // the opening text

    // State and symbol, Z0 and 'a', are those of the instruction in the table, and there can be
    // only one for a pair. The hint names the one that would be lost before Return is pressed.
    f->Edit_Eingabe->setText("Z0 a : c N Z1");
    EXPECT_EQ(f->Label_Gelesen->text(), "Z0 a : c N Z1");
    EXPECT_EQ(f->Label_Hinweise->text(), "Ersetzt beim Uebernehmen: Z0 a : b R Z1");

    QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return);
    EXPECT_EQ(aenderungen, 1);
    // The replacement keeps the count at 1 and is reported as a single change.
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_EQ(f->Label_GelesenTitel->text(), "Uebernommen:");
    EXPECT_EQ(f->Label_Gelesen->text(), "Z0 a : c N Z1, ersetzt: Z0 a : b R Z1");
    // Caption and line read as one sentence, "Uebernommen: Z0 ...", with its space.
    const QLabel* titel = f->Label_GelesenTitel;
    // The caption must be wide enough for its current text, and the next label must begin at least
    // one blank behind it, or the longer "Uebernommen:" would be cut off or run into the
    // instruction.
    EXPECT_GE(titel->width(), titel->fontMetrics().horizontalAdvance(titel->text()));
    EXPECT_GE(f->Label_Gelesen->x(),
              titel->x() + titel->fontMetrics().horizontalAdvance(titel->text() + " "));
    // The replacement is done and named in the line above, so the announcement must not stay.
    EXPECT_FALSE(f->Label_Hinweise->text().contains("Ersetzt"));

    // Typing again previews again; a new pair replaces nothing.
    f->Edit_Eingabe->setText("Z0 b : c N Z1");
    EXPECT_EQ(f->Label_GelesenTitel->text(), "Gelesen:");
    EXPECT_EQ(f->Label_Gelesen->text(), "Z0 b : c N Z1");
    EXPECT_EQ(f->Label_Hinweise->text(), "");
    QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return);
    EXPECT_EQ(f->Label_GelesenTitel->text(), "Uebernommen:");
    EXPECT_EQ(f->Label_Gelesen->text(), "Z0 b : c N Z1");

    f->Edit_Eingabe->setText(QString::fromUtf8("Z0 \u20ac : B R Z1"));
    EXPECT_EQ(f->Label_Gelesen->text(),
              QString::fromUtf8("Wird abgelehnt: Stelle 4: das Zeichen \u20ac gibt es auf dem "
                                "Band nicht (nur 8-Bit-Zeichen)"));
    f->Edit_Eingabe->setText("Z5000000 a : b R Z1");
    EXPECT_EQ(
        f->Label_Gelesen->text(),
        "Wird abgelehnt: Der Zustand '5000000' ist zu gross: die Nummern reichen bis 2147483");
}

TEST_F(HilfenTest, ZustandOhneSchluesselKommtAuchNichtInDieLeereTafel) {
    TForm4* f = Tafeleditor();
    // One above the largest state allowed. The table is empty, so the refusal cannot depend on a
    // comparison with instructions already there.
    f->Edit_Eingabe->setText("Z2147484 a : b R Z0");
    // The focus starts on another control, so finding it in the input afterwards shows that the
    // refusal moved it there.
    f->BitBtn_kopieren->setFocus();
    EXPECT_EQ(BoxenBei([f] { QTest::mouseClick(f->BitBtn_nehmen, Qt::LeftButton); }),
              QStringList());
    EXPECT_EQ(f->focusWidget(), f->Edit_Eingabe);
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
    EXPECT_EQ(aenderungen, 0);
    // The largest state with a key goes in, and the table keeps working.
    f->Edit_Eingabe->setText("Z2147483 a : b R Z0");
    QTest::mouseClick(f->BitBtn_nehmen, Qt::LeftButton);
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_NO_THROW(Maschine->Tafel->Suchen(0, 'x'));
}

TEST_F(HilfenTest, KlickAufEineZeileWaehltDoppelklickKopiertAuch) {
    Befehl("Z0 a : a R Z1");
    Befehl("Z1 a : b R Z2");
    Befehl("Z2 a : c R Z3");
    TForm4* f = Tafeleditor();
    // The text area's mouse events arrive at its viewport, not at the widget around it.
    QWidget* flaeche = f->Memo_Tafel->viewport();

    // A single click selects the line and shows it, but leaves the input alone; the opening text
    // is still there. Only the double click further down copies as well.
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, Zeile(f->Memo_Tafel, 2));
    EXPECT_EQ(f->Auswahl, 2);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z2 a : c R Z3  ");
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z0 A : B R Z1 *");
    // "Auswahl" goes on from the clicked line, as from one it reached itself.
    QTest::mouseClick(f->BitBtn_vor, Qt::LeftButton);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z0 a : a R Z1  ");

    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, Zeile(f->Memo_Tafel, 1));
    EXPECT_EQ(f->Auswahl, 1);
    EXPECT_EQ(f->Edit_Eingabe->text(), "Z1 a : b R Z2  ");
    QTest::mouseClick(f->Button_Delete, Qt::LeftButton);
    EXPECT_EQ(Maschine->Tafel->Count(), 2);
    EXPECT_EQ(Maschine->Tafel->Befehl(1)->Zustand, 2);

    // Below the last line: nothing selected anew.
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, QPoint(20, flaeche->height() - 5));
    // The selection is still index 1, which is now the instruction of Z2.
    EXPECT_EQ(f->Auswahl, 1);
    EXPECT_EQ(aenderungen, 1); // only the deletion
}

TEST_F(HilfenTest, PruefenListetBefundeUndEinKlickWaehltDenBefehl) {
    Befehl("Z0 _ : 1 R Z1");
    Befehl("Z1 _ : 1 L Z0");
    Befehl("Z7 _ : _ S Z7");
    TForm4* f = Tafeleditor();
    EXPECT_EQ(f->Liste_Befunde->count(), 0); // nothing until "Pruefen"
    QTest::mouseClick(f->Button_Pruefen, Qt::LeftButton);
    const QStringList befunde{
        "Kein Befehl fuer Z0 und '1': dort haelt ein Lauf an mit \"Kein Befehl fuer Z0 und 1\"",
        "Kein Befehl fuer Z1 und '1': dort haelt ein Lauf an mit \"Kein Befehl fuer Z1 und 1\"",
        "Zeile 3 (Z7 _ : _ S Z7): Z7 wird von Z0 aus nie erreicht",
        "Kein S-Befehl erreichbar: ein Lauf endet nur an einem fehlenden Befehl, an einem "
        "Haltepunkt, mit Stopp oder an einer erkannten Endlosschleife"};
    // From Z0 the run writes '1' and moves between Z0 and Z1, so both can meet a '1' for which
    // they have no instruction. Z7 is named only by itself and is not reached, and so its S does
    // not count as a way to end.
    EXPECT_EQ(Befunde(), befunde);

    QListWidget* liste = f->Liste_Befunde;
    const auto klick = [liste](int zeile) {
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                          liste->visualItemRect(liste->item(zeile)).center());
    };
    // The finding speaks of "Zeile 3", counted from 1; the selection counts from 0 and becomes 2.
    klick(2);
    EXPECT_EQ(f->Auswahl, 2);
    EXPECT_EQ(f->Edit_Befehl->text(), "Z7 _ : _ S Z7  ");
    // A finding about a missing instruction has no line in its text, but it still selects one:
    // here the existing instruction of Z1.
    klick(1);
    EXPECT_EQ(f->Auswahl, 1);
    klick(3); // no instruction of its own
    EXPECT_EQ(f->Auswahl, 1);
    EXPECT_EQ(aenderungen, 0);

    // The list follows the changes made here, from the machine's current state.
    f->Edit_Eingabe->setText("Z0 1 : 1 S Z0");
    QTest::keyClick(f->Edit_Eingabe, Qt::Key_Return);
    EXPECT_EQ(Befunde(), (QStringList{befunde[1],
                                      "Zeile 4 (Z7 _ : _ S Z7): Z7 wird von Z0 aus nie erreicht"}));
    // The check starts from the machine's state, not from Z0. From Z7 its own S is reachable, so
    // the finding about the missing S does not come back.
    Maschine->Zustand = 7;
    QTest::mouseClick(f->Button_Pruefen, Qt::LeftButton);
    EXPECT_EQ(Befunde().size(), 4); // Z7 on '1', and the three instructions of Z0 and Z1
    // With Z7 alone no instruction writes a '1', so only the blank can occur, and for that there
    // is an instruction.
    Maschine->Tafel->Leeren();
    Befehl("Z7 _ : _ S Z7");
    Maschine->Zustand = 7;
    QTest::mouseClick(f->Button_Pruefen, Qt::LeftButton);
    EXPECT_EQ(Befunde(), QStringList{"Keine Befunde fuer den Start in Z7"});
}

// Display fields show each symbol as one cell; the input keeps the real characters.
TEST_F(HilfenTest, JedesZeichenEineZelleInDenAnzeigen) {
    Befehl("Z0 \x9c : \xad R Z1");
    TForm4* f4 = Tafeleditor();
    const std::string text = AlsText(Maschine->Tafel->Befehl(0));
    EXPECT_EQ(f4->Edit_Befehl->text(), ZuAnzeige(text));
    // One shown character for each byte, which keeps the columns aligned even for bytes that have
    // no visible sign of their own.
    EXPECT_EQ(f4->Edit_Befehl->text().size(), static_cast<qsizetype>(text.size()));
    EXPECT_FALSE(f4->Edit_Befehl->text().contains(QChar(0x9c)));
    EXPECT_EQ(f4->Memo_Tafel->toPlainText(), ZuAnzeige(text));
    QTest::mouseClick(f4->BitBtn_kopieren, Qt::LeftButton);
    EXPECT_EQ(f4->Edit_Eingabe->text(), ZuQString(text)); // the real bytes
    EXPECT_EQ(f4->Label_Gelesen->text(), ZuAnzeige(OhneBlanks(text)));

    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    Maschine->Band->Setzen("a\x0c", '\xad',
                           "\x9c"
                           "b");
    TForm2* f2 = Bandeditor();
    EXPECT_EQ(f2->Edit_LWort->text(), QString(32, QLatin1Char(' ')) + ZuAnzeige("a\x0c"));
    EXPECT_EQ(f2->Edit_Zeichen->text(), " " + ZuAnzeige('\xad'));
    EXPECT_EQ(f2->Edit_RWort->text(), ZuAnzeige("\x9c"
                                                "b"));
    // The input was filled when the editor opened, with the real characters, so taking it over
    // again gives the same bytes.
    EXPECT_EQ(f2->Edit_Eingabe->text(), ZuQString("a\x0c^\xad\x9c"
                                                  "b"));
    // The preview holds the cells from left to right without the "^"; where the head stands is
    // kept apart from them, in Kopf().
    EXPECT_EQ(f2->Label_BandGelesen->Zellen(), ZuAnzeige("a\x0c\xad\x9c"
                                                         "b"));
    EXPECT_EQ(f2->Label_BandGelesen->text(), f2->Label_BandGelesen->Zellen());
}

// ---------------------------------------------------------------- tape editor

TEST_F(HilfenTest, BandVorschauIstWasUebernehmenAufsBandLegt) {
    TForm2* f = Bandeditor();
    // An empty tape is copied as the head mark and the blank under it. The preview therefore has
    // one cell, with the head on it.
    EXPECT_EQ(f->Edit_Eingabe->text(), "^ ");
    EXPECT_EQ(f->Label_BandGelesen->Zellen(), " ");
    EXPECT_EQ(f->Label_BandGelesen->Kopf(), 0);
    EXPECT_EQ(f->Label_BandHinweise->text(), "");

    struct Fall {
        const char* eingabe;
        // Index of the cell under the head, counted from 0 and so equal to the length of the left
        // word: "ab^c" gives 2.
        int kopf;
        int hinweise;
    };
    // A blank under the head before a word, a second "^" and a "_" each bring one hint; "^ a^_"
    // has all three. In "lang^" the head also stands on a blank, but behind the word, and that is
    // no reason for a hint.
    const Fall faelle[] = {
        {"^ 1011", 0, 1}, // typed after the opening text: the head on the blank in front
        {"^1011", 0, 0},  {"ab^c", 2, 0}, {"a^b^c", 1, 1}, {"x_y", 0, 1},
        {"^ a^_", 0, 3},  {"", 0, 0},     {"lang^", 4, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        f->Edit_Eingabe->setText(QString::fromLatin1(fall.eingabe));
        // Kept from before the click, so that the tape is compared with what was announced and not
        // with a preview drawn afterwards.
        const QString zellen = f->Label_BandGelesen->Zellen();
        EXPECT_EQ(f->Label_BandGelesen->Kopf(), fall.kopf);
        const QString hinweise = f->Label_BandHinweise->text();
        // The hints stand one to a line in a single label, so their number is the line breaks plus
        // one, or 0 for an empty label.
        EXPECT_EQ(hinweise.isEmpty() ? 0 : hinweise.count(QLatin1Char('\n')) + 1, fall.hinweise)
            << hinweise.toStdString();
        QTest::mouseClick(f->BitBtn_nehmen, Qt::LeftButton);
        const TBand& band = *Maschine->Band;
        // The left word, the symbol and the right word together are the whole tape, which must
        // match the preview cell by cell.
        EXPECT_EQ(zellen, ZuAnzeige(std::string(band.LWort()) + band.Zeichen() +
                                    std::string(band.RWort())));
        EXPECT_EQ(fall.kopf, static_cast<int>(band.LWort().size()));
    }
    f->Edit_Eingabe->setText("^ 1011");
    EXPECT_TRUE(
        f->Label_BandHinweise->text().startsWith("Der Kopf steht auf einem Leerfeld vor dem Wort"));

    f->Edit_Eingabe->setText(QString::fromUtf8("ab\u20ac"));
    // A refused text gives no tape, and -1 says that there is no cell for the head. The euro sign
    // is the third character, hence "Stelle 3".
    EXPECT_EQ(f->Label_BandGelesen->Kopf(), -1);
    EXPECT_TRUE(f->Label_BandHinweise->text().startsWith("Wird abgelehnt: Stelle 3"));
}

} // namespace
