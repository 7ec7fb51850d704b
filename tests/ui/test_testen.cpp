// The window of test cases (Form6) on the running program: opened from the menu, a test file
// with a passing and a failing case, a run that is stopped, a faulty file, and a case put on
// the machine's tape by a double click.
#include "ProgrammTest.h"

#include "ui/UMusterDialog.h"
#include "ui/UTesten.h"
#include "ui/UViewTafel.h"
#include "ui/UZoom.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

namespace {

class Testen : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        ASSERT_TRUE(ordner.isValid());
        // Over the ones to the right, halt on the first blank in Z1; an x starts a binary
        // counter that counts for ever (Z2 adds one, Z3 goes back to the right end).
        for (const char* text :
             {"Z0 1 : 1 R Z0", "Z0 _ : _ S Z1", "Z0 x : 0 N Z3 *", "Z3 0 : 0 R Z3", "Z3 1 : 1 R Z3",
              "Z3 _ : _ L Z2", "Z2 1 : 0 L Z2", "Z2 0 : 1 R Z3", "Z2 _ : 1 R Z3"})
            Befehl(text);
        Maschine->Band->Setzen("ab", 'c', "de");
        Maschine->Zustand = 4;
    }

    // Writes the text unchanged and returns the full path. The stream is a temporary that closes
    // at the end of its statement, so the contents are on disk before the caller loads the file.
    std::string Datei(const char* name, const std::string& text) {
        const std::string pfad = ordner.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream(pfad, std::ios::binary) << text;
        return pfad;
    }

    QString Zelle(int zeile, int spalte) {
        return Form6->Tabelle_Faelle->model()->index(zeile, spalte).data().toString();
    }

    void Pruefen() {
        QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
        ASSERT_TRUE(WartenBis([&] { return !Form6->Laeuft(); }, 20000));
    }

    QTemporaryDir ordner;
};

TEST_F(Testen, MenuepunktOeffnetDasFenster) {
    const QList<QAction*> aktionen = Form1->menuBar()->actions();
    QStringList namen;
    // The names are collected in the order of the actions, so an index found in one list is valid
    // in the other.
    for (const QAction* a : aktionen)
        namen << a->objectName();
    const auto testen = namen.indexOf(QStringLiteral("Testen1"));
    // indexOf gives -1 for a missing entry, which must not be used as an index below.
    ASSERT_GE(testen, 0);
    EXPECT_EQ(aktionen[testen]->text(), QStringLiteral("&Testen"));
    EXPECT_LT(namen.indexOf(QStringLiteral("Neu1")), testen);
    EXPECT_GT(namen.indexOf(QStringLiteral("Info1")), testen);

    ASSERT_NE(Form6, nullptr);
    EXPECT_EQ(Form6->objectName(), QStringLiteral("Form6"));
    EXPECT_FALSE(Form6->isVisible());
    aktionen[testen]->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Form6->isVisible());
}

TEST_F(Testen, BestandenerUndNichtBestandenerFall) {
    ASSERT_TRUE(Form6->DateiLaden(Datei("a.tmtest", "Titel: Einsen\nJa: 1\n"
                                                    "Fall \"111\" -> ja Band \"111\"\n"
                                                    "Fall \"11\" -> Band \"1\"\n")));
    Form6->Oeffnen();
    EXPECT_EQ(Form6->Label_TTitel->text(), QStringLiteral("Einsen"));
    EXPECT_EQ(Form6->Tabelle_Faelle->model()->rowCount(), 2);
    EXPECT_EQ(Zelle(0, TForm6::kSpalteEingabe), QStringLiteral("111"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteErwartet), QStringLiteral("ja, Band 111"));
    EXPECT_FALSE(Form6->Button_TStopp->isEnabled());
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("2 Faelle, noch nicht geprueft"));

    Pruefen();
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("1 von 2 bestanden"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteErgebnis), QStringLiteral("ja (Z1), Band 111^ "));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteSchritte), QStringLiteral("4"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteBestanden), QStringLiteral("ja"));
    EXPECT_TRUE(Zelle(1, TForm6::kSpalteBestanden)
                    .startsWith(QStringLiteral("nein: Falsches Band: erwartet \"1")));
    const QAbstractItemModel* m = Form6->Tabelle_Faelle->model();
    const QColor gruen =
        m->index(0, TForm6::kSpalteBestanden).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor rot =
        m->index(1, TForm6::kSpalteBestanden).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_GT(gruen.green(), gruen.red());
    EXPECT_GT(rot.red(), rot.green());

    // The learner's machine is untouched.
    EXPECT_EQ(Maschine->Band->LWort(), "ab");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'c');
    EXPECT_EQ(Maschine->Zustand, 4);
    EXPECT_EQ(Maschine->Schritte, 0);
}

TEST_F(Testen, LangerFallLaesstSichStoppen) {
    // From x the machine goes to Z3 and then alternates between Z3 and Z2, neither of which leads
    // to Z1. With so high a Grenze the first case is still running when Stopp is clicked.
    ASSERT_TRUE(Form6->DateiLaden(Datei("lang.tmtest", "Grenze: 2000000000\n"
                                                       "Fall \"x\" -> Zustand 1\n"
                                                       "Fall \"1\" -> Zustand 1\n")));
    Form6->Oeffnen();
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    EXPECT_TRUE(Form6->Laeuft());
    EXPECT_TRUE(Form6->Button_TStopp->isEnabled());
    EXPECT_FALSE(Form6->Button_TPruefen->isEnabled());
    // The window keeps answering while the case runs.
    QTest::qWait(100);
    EXPECT_TRUE(Form6->Laeuft());
    EXPECT_TRUE(Form6->Label_TErgebnis->text().contains(QStringLiteral("laeuft: Fall 1 von 2")));
    QTest::mouseClick(Form6->Button_TStopp, Qt::LeftButton);
    // Checked without waiting: the run has ended by the time the click returns.
    EXPECT_FALSE(Form6->Laeuft());
    EXPECT_EQ(Zelle(0, TForm6::kSpalteBestanden), QStringLiteral("nein: Durch Stopp abgebrochen"));
    EXPECT_TRUE(Zelle(0, TForm6::kSpalteErgebnis).startsWith(QStringLiteral("abgebrochen nach ")));
    // Stopp ends the whole run, not just the current case. The second case would halt after two
    // steps, yet it stays without a result and is counted as not checked.
    EXPECT_EQ(Zelle(1, TForm6::kSpalteErgebnis), QString());
    EXPECT_EQ(Form6->Label_TErgebnis->text(),
              QStringLiteral("0 von 2 bestanden (1 nicht geprueft)"));
    EXPECT_TRUE(Form6->Button_TPruefen->isEnabled());
}

TEST_F(Testen, FehlerhafteDateiZeigtDateiUndZeile) {
    const std::string pfad = Datei("kaputt.tmtest", "Titel: x\nFall \"a\" -> ja\n");
    BoxInhalt box;
    BoxLesen(&box);
    EXPECT_FALSE(Form6->DateiLaden(pfad));
    ASSERT_TRUE(WartenBis([&] { return box.Gesehen; }));
    EXPECT_EQ(box.Text,
              QString::fromStdString(pfad + ":2: \"ja\" braucht vorher eine Zeile \"Ja:\" mit den "
                                            "Ja-Zustaenden."));
    EXPECT_FALSE(Form6->Button_TPruefen->isEnabled());
}

TEST_F(Testen, DoppelklickLegtDieEingabeAufsBand) {
    ASSERT_TRUE(Form6->DateiLaden(
        Datei("a.tmtest", "Fall \"1\" -> Zustand 1\nFall \"ab^cd\" Start 7 -> Zustand 1\n")));
    Form6->Oeffnen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form6));
    Maschine->Schritte = 12;
    Maschine->Gestoppt = true;
    QTableView* t = Form6->Tabelle_Faelle;
    const QRect rechteck = t->visualRect(t->model()->index(1, TForm6::kSpalteEingabe));
    // An item view takes a double click as the second press right after a click.
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, rechteck.center());
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, rechteck.center());

    EXPECT_EQ(Maschine->Band->LWort(), "ab");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'c');
    EXPECT_EQ(Maschine->Band->RWort(), "d");
    EXPECT_EQ(Maschine->Band->Position(), 0);
    EXPECT_EQ(Maschine->Zustand, 7);
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_FALSE(Maschine->Gestoppt);
    // The main window shows it at once.
    EXPECT_EQ(Control<QLineEdit>(Form1, "Edit_Zustand")->text(), QStringLiteral("7"));
    EXPECT_EQ(Control<QLineEdit>(Form1, "Edit_Zeichen")->text(), QStringLiteral("c"));
    // A case put on the tape is a change by hand: the title carries the modified mark.
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_TRUE(GezeigterTitel().endsWith(QLatin1Char('*')));
}

// Waits for the run of the cases to end; a run that does not end fails the test.
void LaufAbwarten() {
    QElapsedTimer uhr;
    uhr.start();
    while (Form6->Laeuft() && uhr.elapsed() < 60000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(Form6->Laeuft());
}

TEST_F(Testen, GegenbeispielUndPunkte) {
    ASSERT_TRUE(Form6->DateiLaden(Datei("p.tmtest", "Ja: 1\nGrenze: 1000\n"
                                                    "Noten: 1 ab 90 %, 2 ab 50 %, 3 ab 0 %\n"
                                                    "Fall \"111\" -> ja\n"
                                                    "Fall \"1x\" -> ja Punkte 2\n"
                                                    "Fall \"x\" -> ja\n"
                                                    "Fall \"11\" -> Zustand 5\n")));
    Form6->Oeffnen();
    EXPECT_FALSE(Form6->Label_Gegenbeispiel->isVisible());
    EXPECT_FALSE(Form6->Button_Gegenbeispiel->isVisible());
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    LaufAbwarten();
    EXPECT_EQ(Form6->Label_TErgebnis->text(),
              QStringLiteral("1 von 4 bestanden; 1 von 5 Punkten (20 %), Note 3"));
    // "x" is the shortest failed input.
    EXPECT_EQ(Form6->GegenbeispielZeile(), 2);
    EXPECT_TRUE(Form6->Label_Gegenbeispiel->isVisible());
    EXPECT_TRUE(Form6->Label_Gegenbeispiel->text().startsWith(
        QStringLiteral("Gegenbeispiel: x: erwartet ja, deine Maschine haelt nicht (")))
        << Form6->Label_Gegenbeispiel->text().toStdString();
    EXPECT_EQ(Form6->Button_Gegenbeispiel->text(), QStringLiteral("Aufs Band"));

    Maschine->Schritte = 3;
    QTest::mouseClick(Form6->Button_Gegenbeispiel, Qt::LeftButton);
    EXPECT_EQ(Maschine->Band->LWort(), "");
    EXPECT_EQ(Maschine->Band->Zeichen(), 'x');
    EXPECT_EQ(Maschine->Band->RWort(), "");
    EXPECT_EQ(Maschine->Zustand, 0);
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_EQ(Control<QLineEdit>(Form1, "Edit_Zeichen")->text(), QStringLiteral("x"));
}

TEST_F(Testen, AusMusterloesungErzeugen) {
    const QString pfad = ordner.filePath(QStringLiteral("erzeugt.tmtest"));
    Form6->Oeffnen();
    EXPECT_EQ(Form6->Button_Erzeugen->text(), QStringLiteral("Aus Musterloesung erzeugen..."));
    bool gesehen = false;
    ModalBeantworten([&](QWidget* w) {
        auto* d = qobject_cast<TMusterDialog*>(w);
        ASSERT_NE(d, nullptr);
        gesehen = true;
        // The proposals: the symbols the table reads, 6, 10000, the states it halts in (Z0
        // on a 0, which has no instruction, Z1 at the end of the ones, Z3 on a second x).
        EXPECT_EQ(d->Edit_MAlphabet->text(), QStringLiteral("01x"));
        EXPECT_EQ(d->Spin_MBis->value(), 6);
        EXPECT_EQ(d->Spin_MGrenze->value(), 10000);
        EXPECT_EQ(d->Label_MHalt->text(), QStringLiteral("Die Maschine haelt in: 0, 1, 3"));
        EXPECT_TRUE(d->Radio_MJaNein->isChecked());
        d->Edit_MAlphabet->setText(QStringLiteral("x1"));
        d->Spin_MBis->setValue(2);
        d->Spin_MGrenze->setValue(500);
        d->Edit_MJa->setText(QStringLiteral("1"));
        d->Edit_MNein->setText(QStringLiteral("0"));
        ModalBeantworten(DateiAntwort(pfad));
        d->accept();
    });
    QTest::mouseClick(Form6->Button_Erzeugen, Qt::LeftButton);
    ASSERT_TRUE(gesehen);

    std::ifstream datei(pfad.toStdString());
    std::stringstream text;
    text << datei.rdbuf();
    EXPECT_NE(text.str().find("# Erzeugt aus neue Maschine (0 Bytes, "), std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("Fall \"1x\" -> haelt nicht\n"), std::string::npos) << text.str();
    // The file is loaded, and the machine it was made from passes it.
    ASSERT_EQ(Form6->Tabelle_Faelle->model()->rowCount(), 7);
    EXPECT_EQ(Zelle(0, TForm6::kSpalteEingabe), QString());
    EXPECT_EQ(Zelle(0, TForm6::kSpalteErwartet), QStringLiteral("ja"));
    EXPECT_EQ(Zelle(3, TForm6::kSpalteEingabe), QStringLiteral("11"));
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    LaufAbwarten();
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("7 von 7 bestanden"));
    EXPECT_EQ(Form6->GegenbeispielZeile(), -1);
    EXPECT_FALSE(Form6->Label_Gegenbeispiel->isVisible());
}

TEST_F(Testen, MusterDialogNurDasBand) {
    TMusterDialog d;
    d.Edit_MAlphabet->setText(QStringLiteral("ab"));
    const std::pair<QRadioButton*, std::pair<bool, bool>> arten[] = {
        {d.Radio_MJaNein, {false, true}},
        {d.Radio_MBand, {true, true}},
        {d.Radio_MNurBand, {true, false}},
    };
    d.Edit_MJa->setText(QStringLiteral("1"));
    d.Edit_MNein->setText(QStringLiteral("2"));
    for (const auto& [knopf, soll] : arten) {
        SCOPED_TRACE(knopf->objectName().toStdString());
        knopf->setChecked(true);
        TMusterVorgabe v;
        std::string fehler;
        ASSERT_TRUE(d.Vorgabe(v, fehler)) << fehler;
        EXPECT_EQ(v.Band, soll.first);
        EXPECT_EQ(v.Zustand, soll.second);
        EXPECT_EQ(v.Ja.empty(), soll.first);
    }
}

} // namespace

namespace {

void BisFertig() {
    for (int i = 0; i < 4000 && Form6->Laeuft(); ++i)
        QTest::qWait(5);
    ASSERT_FALSE(Form6->Laeuft());
}

// The teacher's "4 von 7 bestanden" for a machine that no longer exists: results of a table
// that changed are cleared and the line says so; a step keeps them.
TEST_F(Testen, ResultsOfAChangedTableAreClearedAndSaySo) {
    ASSERT_TRUE(Form6->DateiLaden(Datei("a.tmtest", "Titel: Einsen\nJa: 1\n"
                                                    "Fall \"111\" -> ja Band \"111\"\n"
                                                    "Fall \"11\" -> Band \"1\"\n")));
    Form6->Oeffnen();
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    BisFertig();
    ASSERT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("1 von 2 bestanden"));
    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Schritt"), Qt::LeftButton);
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("1 von 2 bestanden"));

    const QString veraltet = QStringLiteral(
        "2 Faelle, noch nicht geprueft (die Ergebnisse waren veraltet: die Tafel wurde geaendert)");
    // An instruction taken over in the table editor.
    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Tafel"), Qt::LeftButton);
    Form4->Edit_Eingabe->setText(QStringLiteral("Z1 _ : _ N Z1"));
    QTest::mouseClick(Form4->BitBtn_nehmen, Qt::LeftButton);
    EXPECT_EQ(Form6->Label_TErgebnis->text(), veraltet);
    EXPECT_EQ(Zelle(0, TForm6::kSpalteBestanden), QString());
    EXPECT_EQ(Zelle(1, TForm6::kSpalteErgebnis), QString());
    Form4->hide();

    // Checked again, then another machine: cleared again.
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    BisFertig();
    ASSERT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("1 von 2 bestanden"));
    // Neu asks about the change by hand: it is thrown away.
    ModalBeantworten(
        [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Discard)->click(); });
    Form1->findChild<QAction*>("Neu1")->trigger();
    EXPECT_EQ(Form6->Label_TErgebnis->text(), veraltet);
}

// Every column as wide as its contents, at 100 % and at 200 %; the reason takes the rest.
TEST_F(Testen, ColumnsFitTheirContentsAtEveryZoomLevel) {
    ASSERT_TRUE(Form6->DateiLaden(Datei("a.tmtest", "Titel: Einsen\nJa: 1\n"
                                                    "Fall \"111\" -> ja Band \"111\"\n"
                                                    "Fall \"11\" -> Band \"1\"\n")));
    Form6->Oeffnen();
    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    BisFertig();
    QTableView* t = Form6->Tabelle_Faelle;
    for (const double stufe : {100.0, 200.0}) {
        SCOPED_TRACE(stufe);
        Zoom::Setzen(stufe);
        QApplication::processEvents();
        for (int spalte = 0; spalte < TForm6::kSpalteBestanden; ++spalte) {
            const QFontMetrics kopf(t->horizontalHeader()->font());
            EXPECT_GE(
                t->columnWidth(spalte),
                kopf.horizontalAdvance(t->model()->headerData(spalte, Qt::Horizontal).toString()))
                << spalte;
            for (int zeile = 0; zeile < t->model()->rowCount(); ++zeile)
                EXPECT_GE(t->columnWidth(spalte),
                          QFontMetrics(t->font()).horizontalAdvance(Zelle(zeile, spalte)))
                    << spalte << "/" << zeile;
        }
    }
    Zoom::Setzen(100);
}

} // namespace

namespace {

// A test file of 61 MB: n cases of 600 ones, expected "ja", then the last line given.
std::string Gross(const QTemporaryDir& ordner, const char* name, const char* titel, int n,
                  const std::string& zuletzt) {
    const std::string pfad = ordner.filePath(QString::fromLatin1(name)).toStdString();
    const std::string fall = "Fall \"" + std::string(600, '1') + "\" -> ja\n";
    std::string text = std::string("Titel: ") + titel + "\nJa: 1\nGrenze: 1000\n";
    text.reserve(text.size() + fall.size() * static_cast<std::size_t>(n) + zuletzt.size());
    for (int i = 0; i < n; ++i)
        text += fall;
    text += zuletzt;
    std::ofstream(pfad, std::ios::binary) << text;
    return pfad;
}

// "Laden" with 100,000 cases: read in slices with the progress in the status line, every row
// there with the right texts, and a run with the right results.
TEST_F(Testen, HunderttausendFaelleInScheibenGeladenUndGeprueft) {
    const std::string pfad = Gross(ordner, "gross.tmtest", "Gross", 99999, "Fall \"x\" -> ja\n");
    Form6->Oeffnen();
    Form6->DateiLesen(pfad);
    // 61 MB take more than one slice: the window answers meanwhile.
    ASSERT_TRUE(Form6->LadenLaeuft());
    EXPECT_FALSE(Form6->Button_TPruefen->isEnabled());
    QStringList stand;
    ASSERT_TRUE(WartenBis(
        [&] {
            if (Form6->LadenLaeuft())
                stand << Form6->Label_TErgebnis->text();
            return !Form6->LadenLaeuft();
        },
        120000));
    ASSERT_FALSE(stand.isEmpty());
    int vorher = 0;
    for (const QString& s : stand) {
        ASSERT_TRUE(s.startsWith(QStringLiteral("Lade Testfaelle: "))) << s.toStdString();
        const int prozent = s.mid(17).chopped(2).toInt();
        EXPECT_GE(prozent, vorher) << s.toStdString();
        EXPECT_LE(prozent, 100);
        vorher = prozent;
    }

    const QAbstractItemModel* m = Form6->Tabelle_Faelle->model();
    ASSERT_EQ(m->rowCount(), 100000);
    EXPECT_EQ(Form6->Label_TTitel->text(), QStringLiteral("Gross"));
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("100000 Faelle, noch nicht geprueft"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteFall), QStringLiteral("1"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteEingabe), QString(600, QLatin1Char('1')));
    EXPECT_EQ(Zelle(99999, TForm6::kSpalteFall), QStringLiteral("100000"));
    EXPECT_EQ(Zelle(99999, TForm6::kSpalteEingabe), QStringLiteral("x"));
    EXPECT_EQ(Zelle(99999, TForm6::kSpalteErwartet), QStringLiteral("ja"));
    // The widest case number is in the last row, far out of view: its column still fits it.
    QTableView* t = Form6->Tabelle_Faelle;
    EXPECT_GE(t->columnWidth(TForm6::kSpalteFall),
              t->sizeHintForIndex(m->index(99999, TForm6::kSpalteFall)).width());

    QTest::mouseClick(Form6->Button_TPruefen, Qt::LeftButton);
    ASSERT_TRUE(WartenBis([&] { return !Form6->Laeuft(); }, 120000));
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("99999 von 100000 bestanden"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteSchritte), QStringLiteral("601"));
    EXPECT_EQ(Zelle(0, TForm6::kSpalteBestanden), QStringLiteral("ja"));
    EXPECT_EQ(Zelle(99998, TForm6::kSpalteBestanden), QStringLiteral("ja"));
    EXPECT_TRUE(Zelle(99999, TForm6::kSpalteBestanden).startsWith(QStringLiteral("nein: ")));
    EXPECT_EQ(Form6->GegenbeispielZeile(), 99999);
    EXPECT_TRUE(
        Form6->Label_Gegenbeispiel->text().startsWith(QStringLiteral("Gegenbeispiel: x: ")));
    // The reason of a selected row far down.
    t->selectRow(99999);
    EXPECT_EQ(Form6->Label_TGrund->text(),
              QStringLiteral("Fall 100000: ") + Zelle(99999, TForm6::kSpalteBestanden));
}

// What a reading in slices leaves when it does not come to an end: a faulty file, closing the
// window, another file loaded meanwhile. Each time the cases shown before stay.
TEST_F(Testen, EinAbgebrochenesOderFehlerhaftesLadenLaesstDieFaelle) {
    ASSERT_TRUE(Form6->DateiLaden(Datei("a.tmtest", "Titel: Einsen\nJa: 1\nFall \"111\" -> ja\n")));
    Form6->Oeffnen();
    const QString status = Form6->Label_TErgebnis->text();
    const auto unveraendert = [&](const char* titel, int zeilen) {
        EXPECT_FALSE(Form6->LadenLaeuft());
        EXPECT_EQ(Form6->Label_TTitel->text(), QString::fromLatin1(titel));
        EXPECT_EQ(Form6->Tabelle_Faelle->model()->rowCount(), zeilen);
        EXPECT_TRUE(Form6->Button_TPruefen->isEnabled());
    };

    BoxInhalt box;
    BoxLesen(&box);
    Form6->DateiLesen(
        Gross(ordner, "kaputt.tmtest", "Kaputt", 100000, "Fall \"a\" -> vielleicht\n"));
    ASSERT_TRUE(WartenBis([&] { return box.Gesehen; }, 120000));
    EXPECT_TRUE(box.Text.contains(QStringLiteral("kaputt.tmtest:100004: Unbekannte Erwartung")))
        << box.Text.toStdString();
    unveraendert("Einsen", 1);
    EXPECT_EQ(Form6->Label_TErgebnis->text(), status);

    const std::string gross = Gross(ordner, "gross.tmtest", "Gross", 100000, "");
    Form6->DateiLesen(gross);
    ASSERT_TRUE(Form6->LadenLaeuft());
    Form6->close();
    unveraendert("Einsen", 1);
    EXPECT_EQ(Form6->Label_TErgebnis->text(), status);
    QTest::qWait(50);
    unveraendert("Einsen", 1);

    Form6->Oeffnen();
    Form6->DateiLesen(gross);
    ASSERT_TRUE(Form6->LadenLaeuft());
    // A small file is read at once, and the large one never arrives.
    Form6->DateiLesen(
        Datei("b.tmtest", "Titel: Zwei\nJa: 1\nFall \"1\" -> ja\nFall \"11\" -> ja\n"));
    unveraendert("Zwei", 2);
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("2 Faelle, noch nicht geprueft"));
    QTest::qWait(50);
    unveraendert("Zwei", 2);
}

} // namespace
