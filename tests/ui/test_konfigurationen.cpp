// The configurations (Form9) on the running program: opened from the menu, it shows the run
// from the history's beginning line by line, follows steps and a step back, costs nothing
// while closed, copies text and LaTeX and saves either.
#include "ProgrammTest.h"

#include "model/eingabe/ULesung.h"
#include "model/lauf/UVerlauf.h"
#include "ui/UKonfigurationen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives each test a short run that ends by itself: four steps, one per command, from Z0 on "ab" to
// Z2, for which the table has no command.
class Konfigurationen : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        // Moves right over its word "ab", then writes c behind a blank.
        for (const char* zeile :
             {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z1", "Z1 _ : c N Z2"})
            Maschine->Tafel->Anhaengen(BefehlAusText(zeile, Maschine->Band->Bewegungen()));
        Maschine->Band->Setzen("", 'a', "b");
        Maschine->Warten = 0;
        // Table and tape were set directly in the model, so the window is told here, as after a
        // change in an editor.
        Form1->EditorGeaendert(nullptr);
    }

    // Reads the rows from the list's model, so rows scrolled out of view count too. Only the
    // padding at both ends is trimmed; the spaces inside a row remain and must match.
    static QStringList Zeilen() {
        QStringList zeilen;
        QAbstractItemModel* m = Form9->Liste_Konfigurationen->model();
        for (int i = 0; i < m->rowCount(); ++i)
            zeilen << m->data(m->index(i, 0)).toString().trimmed();
        return zeilen;
    }
};

TEST_F(Konfigurationen, FolgtDemLaufVomMenueAus) {
    EXPECT_EQ(Control<QAction>(Form1, "Konfigurationen1")->text(), "&Konfigurationen");
    Knopf("Button_Schritt")->click();
    // Closed, it has taken nothing.
    EXPECT_EQ(Form9->Folge().Zeilen(), 0u);

    Control<QAction>(Form1, "Konfigurationen1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form9));
    EXPECT_EQ(Form9->windowTitle(), "Konfigurationen");
    // The first step was made while the window was closed, yet both rows are there: opening it
    // fills the list from the history.
    EXPECT_EQ(Zeilen(), (QStringList{"0    Z0 ab", "1  \u22A2 a Z0 b"}));

    for (int i = 0; i < 3; ++i)
        Knopf("Button_Schritt")->click();
    Form9->Aktualisieren(); // what its next frame does
    // The square is a blank cell. In row 2 the head has passed "ab" and reads a blank; row 3 keeps
    // that blank in the left word; in row 4 the N command writes c without moving.
    EXPECT_EQ(Zeilen(), (QStringList{"0    Z0 ab", "1  \u22A2 a Z0 b", "2  \u22A2 ab Z0 \u25A1",
                                     "3  \u22A2 ab\u25A1 Z1 \u25A1", "4  \u22A2 ab\u25A1 Z2 c"}));
    // One more configuration than steps, since the starting one counts as row 0.
    EXPECT_EQ(Form9->Label_KAnzahl->text(), "5 Konfigurationen, 4 Schritte");

    Knopf("Button_Zurueck")->click();
    Form9->Aktualisieren();
    EXPECT_EQ(Zeilen().size(), 4);
    EXPECT_EQ(Zeilen().back(), "3  \u22A2 ab\u25A1 Z1 \u25A1");
}

TEST_F(Konfigurationen, KopiertTextUndLatexUndSpeichertBeides) {
    Knopf("Button_Schritt")->click();
    Control<QAction>(Form1, "Konfigurationen1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form9));

    // Matters for the LaTeX, where the state is expected as $Z_{0}$; the plain text reads Z0.
    Form9->Check_GrossZ->setChecked(true);
    Form9->Button_KKopieren->click();
    // The clipboard owns this object, and the loop below reads it again, so nothing in between may
    // copy something else.
    const QMimeData* daten = QApplication::clipboard()->mimeData();
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(daten->text(), "0    Z0 ab\n1  \u22A2 a Z0 b\n");
    const QString latex = QString::fromUtf8(daten->data("text/x-tex"));
    EXPECT_TRUE(latex.contains("1 & $\\vdash$ \\texttt{a}\\,$Z_{0}$\\,\\texttt{b} \\\\"))
        << latex.toStdString();

    QTemporaryDir ordner;
    for (const char* name : {"folge.txt", "folge.tex"}) {
        const QString pfad = ordner.filePath(name);
        // One answer serves one dialog, so it is set anew in each pass before the click. The
        // ending of the chosen name decides between text and LaTeX.
        ModalBeantworten(DateiAntwort(pfad));
        Form9->Button_KSpeichern->click();
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << name;
        const QString inhalt = QString::fromUtf8(datei.readAll());
        if (pfad.endsWith(".tex"))
            EXPECT_EQ(inhalt, latex);
        else
            EXPECT_EQ(inhalt, daten->text());
    }
}

} // namespace
