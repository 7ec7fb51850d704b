// The tape over time (Form7) on the running program: opened from the menu, its picture's
// pixels match the machine's configurations step by step; it follows Schritt, Lauf and
// Schnelllauf, groups a long run, loses rows on a step back, sends the machine back on a
// double click and saves the shown stretch as PNG. Closed, it records nothing.
#include "ProgrammTest.h"
#include "tests/model/Konfiguration.h"

#include "model/eingabe/ULesung.h"
#include "model/lauf/UVerlauf.h"
#include "ui/UBandverlauf.h"
#include "ui/UProgramm.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A binary counter: adds one at its last digit, then walks back to it.
const char* const kZaehler[] = {"Z0 1 : 0 L Z0", "Z0 0 : 1 R Z1", "Z0 _ : 1 R Z1",
                                "Z1 0 : 0 R Z1", "Z1 1 : 1 R Z1", "Z1 _ : _ L Z0"};

void TafelSetzen(TMaschine& m) {
    for (const char* zeile : kZaehler)
        m.Tafel->Anhaengen(BefehlAusText(zeile, m.Band->Bewegungen()));
    m.Band->Setzen("", '0', "");
}

class Bandverlauf : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        TafelSetzen(*Maschine);
        Maschine->Warten = 0;
        Form1->EditorGeaendert(nullptr);
    }

    void Oeffnen() {
        Control<QAction>(Form1, "Bandverlauf1")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form7));
        Form7->Zeichnen();
    }

    static QPoint Mitte(std::size_t zeile) { return Form7->Zelle(zeile, 0).center(); }
};

// The configurations of the counter's first n steps.
std::vector<TKonfiguration> Konfigurationen(int n) {
    TMaschine m;
    TafelSetzen(m);
    std::vector<TKonfiguration> k{TKonfiguration::Von(m)};
    for (int i = 0; i < n; ++i) {
        m.Schritt();
        k.push_back(TKonfiguration::Von(m));
    }
    return k;
}

} // namespace

TEST_F(Bandverlauf, MenuAfterDiagrammOpensTheWindowWhosePixelsAreTheConfigurations) {
    QStringList menue;
    for (QAction* a : Control<QMenu>(Form1, "Ansicht1")->actions())
        menue << a->objectName();
    EXPECT_EQ(menue,
              (QStringList{"Diagramm1", "Zustandstafel1", "Bandverlauf1", "Konfigurationen1"}));
    EXPECT_EQ(Control<QAction>(Form1, "Bandverlauf1")->text(), "&Bandverlauf");

    // Closed, the window records nothing.
    for (int i = 0; i < 5; ++i)
        Knopf("Button_Schritt")->click();
    EXPECT_EQ(Form7->Aufzeichnung().Zeilen(), 0u);
    Oeffnen();
    EXPECT_EQ(Form7->objectName(), "Form7");
    EXPECT_FALSE(Form7->isModal());
    // Opened, it catches up from the history's beginning, then follows each step.
    for (int i = 0; i < 25; ++i)
        Knopf("Button_Schritt")->click();
    Form7->Zeichnen();
    const std::vector<TKonfiguration> soll = Konfigurationen(30);
    const TAusschnitt& a = Form7->Ausschnitt();
    ASSERT_EQ(a.zeilen.size(), 31u);
    ASSERT_EQ(a.schritteJeZeile, 1);
    ASSERT_EQ(a.zellenJeSpalte, 1);
    EXPECT_EQ(Form7->findChild<QLabel*>("Label_Massstab")->text().left(19), "1 Zeile = 1 Schritt");

    // Every cell's pixels in the symbol's colour (the blank white, each symbol its own), the
    // head's cell marked dark, the state's colour in the band at the left.
    const QImage bild = Form7->Bild();
    std::map<char, QRgb> farbe{{' ', qRgb(255, 255, 255)}};
    std::map<std::int32_t, QRgb> zustandsfarbe;
    for (std::size_t y = 0; y < a.zeilen.size(); ++y) {
        const TKonfiguration& k = soll[y];
        for (std::int32_t x = 0; x < a.spalten; ++x) {
            const std::int64_t p = a.links + x;
            const QRect r = Form7->Zelle(y, x);
            const QRgb innen = bild.pixel(r.center());
            const auto [it, neu] = farbe.emplace(k.Zelle(p), innen);
            EXPECT_EQ(innen, it->second) << "step " << y << " cell " << p;
            const QRgb ecke = bild.pixel(r.topLeft());
            if (p == k.kopf)
                EXPECT_LT(qGray(ecke), 60) << "head at step " << y;
            else
                EXPECT_EQ(ecke, innen) << "step " << y << " cell " << p;
        }
        const QRgb band = bild.pixel(0, Form7->Zelle(y, 0).center().y());
        const auto [it, neu] = zustandsfarbe.emplace(k.zustand, band);
        EXPECT_EQ(band, it->second) << "state band at step " << y;
    }
    ASSERT_EQ(farbe.size(), 3u);
    EXPECT_NE(farbe['0'], farbe['1']);
    EXPECT_NE(farbe['0'], farbe[' ']);
    EXPECT_NE(farbe['1'], farbe[' ']);
    ASSERT_EQ(zustandsfarbe.size(), 2u);
    EXPECT_NE(zustandsfarbe[0], zustandsfarbe[1]);
}

TEST_F(Bandverlauf, ClickShowsTheRowDoubleClickAndStepBackGoBack) {
    Oeffnen();
    for (int i = 0; i < 20; ++i)
        Knopf("Button_Schritt")->click();
    Form7->Zeichnen();
    const std::vector<TKonfiguration> soll = Konfigurationen(20);
    QWidget* flaeche = Form7->Bild_Verlauf;

    QTest::mouseClick(flaeche, Qt::LeftButton, {}, Mitte(7));
    EXPECT_EQ(Form7->Label_Zeile->text(),
              QStringLiteral("Schritt 7:  Zustand %1,  Kopf auf Position %2")
                  .arg(soll[7].zustand)
                  .arg(soll[7].kopf));

    // "Schritt zurueck" removes the last row.
    Knopf("Button_Zurueck")->click();
    Form7->Zeichnen();
    EXPECT_EQ(Form7->Ausschnitt().zeilen.size(), 20u);
    EXPECT_EQ(Form7->Ausschnitt().zeilen.back().n, 19);

    // A double click on row 7: the machine as it was after step 7, with its history.
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, Mitte(7));
    EXPECT_EQ(Maschine->Schritte, 7);
    EXPECT_EQ(TKonfiguration::Von(*Maschine).kopf, soll[7].kopf);
    EXPECT_EQ(TKonfiguration::Von(*Maschine).zustand, soll[7].zustand);
    EXPECT_EQ(Form1->Verlauf().Anzahl(), 7);
    Form7->Zeichnen();
    EXPECT_EQ(Form7->Ausschnitt().zeilen.size(), 8u);
    // The steps go on from there as before.
    for (int i = 0; i < 13; ++i)
        Knopf("Button_Schritt")->click();
    EXPECT_EQ(TKonfiguration::Von(*Maschine).zellen, soll[20].zellen);
}

// A long Schnelllauf with the window open: the rows come in groups, the whole run fits the
// picture, and a zoom into a stretch replays it exactly; "Ganzer Lauf" shows the whole again.
TEST_F(Bandverlauf, SchnelllaufInGruppenZoomUndPng) {
    Oeffnen();
    Form7->resize(700, 500);
    QApplication::processEvents();
    // The counter never halts: "Stopp" from a timer ends the run.
    QTimer::singleShot(150, Form1, [] { Form1->findChild<QPushButton*>("Button_Stopp")->click(); });
    Knopf("Button_Schnelllauf")->click();
    const std::int64_t n = Form1->Verlauf().Anzahl();
    ASSERT_GT(n, 10000);
    Form7->Zeichnen();
    const TAusschnitt& ganz = Form7->Ausschnitt();
    EXPECT_GT(ganz.schritteJeZeile, 1);
    EXPECT_LE(static_cast<int>(ganz.zeilen.size()), Form7->Bild_Verlauf->height());
    EXPECT_EQ(ganz.von, 0);
    EXPECT_GE(ganz.zeilen.back().n + ganz.schritteJeZeile, n);
    EXPECT_TRUE(ganz.genau);
    EXPECT_TRUE(Form7->Label_Massstab->text().startsWith(
        QStringLiteral("1 Zeile = %1 Schritte")
            .arg(QLocale(QLocale::German).toString(static_cast<qint64>(ganz.schritteJeZeile)))))
        << Form7->Label_Massstab->text().toStdString();

    // Zoomed in around the middle until one row is one step: exact, and the rows follow.
    for (int i = 0; i < 40 && Form7->Ausschnitt().schritteJeZeile > 1; ++i)
        Form7->Zoomen(2.0, QPointF(300, 250));
    const TAusschnitt& nah = Form7->Ausschnitt();
    ASSERT_EQ(nah.schritteJeZeile, 1);
    EXPECT_TRUE(nah.genau);
    EXPECT_GT(nah.von, 0);
    TMaschine kopie;
    TafelSetzen(kopie);
    for (std::int64_t i = 0; i < nah.von; ++i)
        kopie.Schritt();
    for (const TBildZeile& z : nah.zeilen) {
        ASSERT_EQ(z.kopf, kopie.Band->Position()) << z.n;
        ASSERT_EQ(z.zustand, kopie.Zustand) << z.n;
        kopie.Schritt();
    }

    // "Als PNG speichern" proposes the machine's name and writes the shown stretch: a row
    // of blocks per step.
    QTemporaryDir ordner;
    QString vorgeschlagen;
    ModalBeantworten([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        vorgeschlagen = dialog->selectedFiles().value(0);
        if (QWidget* fokus = dialog->focusWidget())
            fokus->clearFocus();
        dialog->selectFile(ordner.filePath("bild.png"));
        static_cast<QDialog*>(dialog)->accept();
    });
    Form7->Button_Png->click();
    EXPECT_TRUE(vorgeschlagen.endsWith("neu.png")) << vorgeschlagen.toStdString();
    QImage gespeichert(ordner.filePath("bild.png"));
    ASSERT_FALSE(gespeichert.isNull());
    EXPECT_EQ(gespeichert.height() % static_cast<int>(nah.zeilen.size()), 0);

    Form7->Button_Ganz->click();
    EXPECT_EQ(Form7->Ausschnitt().von, 0);
    EXPECT_GT(Form7->Ausschnitt().schritteJeZeile, 1);
}

namespace {

// After another machine the window shows nothing of the former one: the click's line is the
// hint again and the picture follows at once, without waiting for its throttle.
TEST_F(Bandverlauf, AnotherMachineClearsTheLineAndIsDrawnAtOnce) {
    Oeffnen();
    for (int i = 0; i < 6; ++i)
        QTest::mouseClick(Control<QPushButton>(Form1, "Button_Schritt"), Qt::LeftButton);
    Form7->Zeichnen();
    ASSERT_EQ(Form7->Ausschnitt().zeilen.size(), 7u);
    Form7->Klick(Mitte(3));
    ASSERT_TRUE(Form7->Label_Zeile->text().startsWith("Schritt 3:"));
    Control<QAction>(Form1, "Neu1")->trigger(); // nothing changed by hand: no question
    // No event loop in between: Neu's own refresh drew the new machine.
    EXPECT_FALSE(Form7->Label_Zeile->text().startsWith("Schritt"));
    EXPECT_LE(Form7->Ausschnitt().zeilen.size(), 1u);
}

// A short run fills the window with cells as large as the tape display's, with symbols in
// them; its legend does not hold the window's width.
TEST_F(Bandverlauf, AShortRunFillsTheWindowWithReadableCells) {
    Oeffnen();
    for (int i = 0; i < 17; ++i)
        QTest::mouseClick(Control<QPushButton>(Form1, "Button_Schritt"), Qt::LeftButton);
    Form7->Zeichnen();
    const QRect zelle = Form7->Zelle(0, 0);
    EXPECT_EQ(zelle.height(), std::min(Form7->GroessteZelle(),
                                       Form7->Bild_Verlauf->height() /
                                           static_cast<int>(Form7->Ausschnitt().zeilen.size())));
    EXPECT_GT(zelle.height(), 24); // larger than the former thumbnail's cap
    // The symbols are written into the cells: a cell of a 1 holds dark and light pixels.
    QImage bild(Form7->Bild_Verlauf->size(), QImage::Format_RGB32);
    Form7->Bild_Verlauf->render(&bild);
    const TAusschnitt& a = Form7->Ausschnitt();
    bool geschrieben = false;
    for (std::size_t y = 0; y < a.zeilen.size() && !geschrieben; ++y)
        for (std::int32_t x = 0; x < a.spalten && !geschrieben; ++x)
            if (a.Zelle(y, x) == '1') {
                const QRect r = Form7->Zelle(y, x).adjusted(3, 3, -3, -3);
                std::set<QRgb> farben;
                for (int py = r.top(); py <= r.bottom(); ++py)
                    for (int px = r.left(); px <= r.right(); ++px)
                        farben.insert(bild.pixel(px, py));
                geschrieben = farben.size() > 2;
            }
    EXPECT_TRUE(geschrieben);
    EXPECT_LT(Form7->minimumSizeHint().width(), 500);
    Form7->resize(1400, Form7->height());
    QApplication::processEvents();
    Form7->resize(600, Form7->height());
    QApplication::processEvents();
    EXPECT_LE(Form7->width(), 600);                  // narrower again
    EXPECT_EQ(Form7->Label_Massstab->toolTip(), ""); // exact: no sample to explain
}

} // namespace

namespace {

// Once the cells are as large as the tape display's, `+` cuts no rows away: a short run stays
// whole, a longer one keeps the picture filled and every row can be dragged into view; `-`
// goes back to the whole run.
TEST_F(Bandverlauf, PlusAtTheLargestCellsKeepsEveryRowInReach) {
    Oeffnen();
    const int gross = Form7->GroessteZelle();
    Form7->resize(900, 900);
    QApplication::processEvents();
    ASSERT_GE(Form7->Bild_Verlauf->height(), 18 * gross);
    for (int i = 0; i < 17; ++i)
        QTest::mouseClick(Control<QPushButton>(Form1, "Button_Schritt"), Qt::LeftButton);
    Form7->Zeichnen();
    ASSERT_EQ(Form7->Zelle(0, 0).height(), gross);
    const std::size_t alle = Form7->Ausschnitt().zeilen.size();
    ASSERT_EQ(alle, 18u);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(Form7, Qt::Key_Plus);
    EXPECT_EQ(Form7->Ausschnitt().zeilen.size(), alle);
    EXPECT_EQ(Form7->Ausschnitt().zeilen.back().n, 17);
    EXPECT_EQ(Form7->Zelle(0, 0).height(), gross);

    // 60 steps do not fit at the largest cells: `+` enlarges up to them and then keeps the
    // picture full; the first and last rows are reached by dragging.
    for (int i = 17; i < 60; ++i)
        QTest::mouseClick(Control<QPushButton>(Form1, "Button_Schritt"), Qt::LeftButton);
    Form7->Zeichnen();
    ASSERT_LT(Form7->Zelle(0, 0).height(), gross);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Form7, Qt::Key_Plus);
    const int hoehe = Form7->Bild_Verlauf->height();
    const auto zeilen = static_cast<int>(Form7->Ausschnitt().zeilen.size());
    EXPECT_GE(Form7->Zelle(0, 0).height(), gross * 7 / 8); // a part row at each end at most
    EXPECT_GE(zeilen * Form7->Zelle(0, 0).height(), hoehe - gross);
    Form7->Verschieben({0, -100000.0});
    EXPECT_EQ(Form7->Ausschnitt().zeilen.back().n, 60);
    Form7->Verschieben({0, 100000.0});
    EXPECT_EQ(Form7->Ausschnitt().zeilen.front().n, 0);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(Form7, Qt::Key_Minus);
    EXPECT_EQ(Form7->Ausschnitt().zeilen.size(), 61u);
}

// Opened after a long run it did not follow, the window replays its rows from the history in
// pieces from the event loop, the progress in the scale line: hidden, it makes none; a step in
// between is taken; the picture is the one made in one go. Another machine ends it at once.
TEST_F(Bandverlauf, OpenedAfterALongRunBuildsInPiecesWithProgress) {
    Form7->AufbauZeitMs = 0; // one piece per turn of the event loop
    // The session's full-speed run of 5 million steps, as Schnelllauf runs it (the counter never
    // halts), with the window closed.
    const auto laufen = [] {
        Sitzung->SchnelllaufBeginnen();
        Sitzung->SchnelllaufWeiter(5'000'000, std::chrono::nanoseconds::max(), nullptr);
    };
    laufen();
    const std::int64_t n = Form1->Verlauf().Anzahl();
    ASSERT_EQ(n, 5'000'000) << "several pieces to replay";
    Control<QAction>(Form1, "Bandverlauf1")->trigger();
    Form7->Zeichnen();
    ASSERT_TRUE(Form7->BautAuf());
    const auto prozent = [] {
        const QString t = Form7->Label_Massstab->text();
        EXPECT_TRUE(t.startsWith("Bandverlauf wird aufgebaut: ") && t.endsWith(" %"))
            << t.toStdString();
        return t.section(' ', 3, 3).toInt();
    };
    EXPECT_LT(prozent(), 100);
    EXPECT_TRUE(Form7->Ausschnitt().zeilen.empty());
    const std::int64_t erst = Form7->Aufzeichnung().Aufbau().getan;
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GT(Form7->Aufzeichnung().Aufbau().getan, erst);

    // Hidden, it makes no piece; a step meanwhile is replayed as well.
    Form7->close();
    const std::int64_t bisher = Form7->Aufzeichnung().Aufbau().getan;
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_EQ(Form7->Aufzeichnung().Aufbau().getan, bisher);
    QTest::mouseClick(Knopf("Button_Schritt"), Qt::LeftButton);
    Control<QAction>(Form1, "Bandverlauf1")->trigger();
    for (int i = 0; i < 100000 && Form7->BautAuf(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(Form7->BautAuf());
    EXPECT_TRUE(Form7->Label_Massstab->text().startsWith("1 Zeile = "))
        << Form7->Label_Massstab->text().toStdString();

    TBandverlauf ganz;
    ganz.Nachfuehren(Form1->Verlauf(), *Maschine);
    const TBandverlauf& stuecke = Form7->Aufzeichnung();
    ASSERT_EQ(stuecke.Spitze(), n + 1);
    EXPECT_EQ(stuecke.Zeilen(), ganz.Zeilen());
    EXPECT_EQ(stuecke.Zeilenabstand(), ganz.Zeilenabstand());
    EXPECT_EQ(stuecke.Spaltenabstand(), ganz.Spaltenabstand());
    const TAusschnitt& a = Form7->Ausschnitt();
    ASSERT_FALSE(a.zeilen.empty());
    const TAusschnitt b = ganz.Ausschnitt(Form1->Verlauf(), *Maschine, 0, n + 1, a.links,
                                          a.links + a.spalten * a.zellenJeSpalte - 1, 2048, 8192);
    const TAusschnitt c =
        stuecke.Ausschnitt(Form1->Verlauf(), *Maschine, 0, n + 1, a.links,
                           a.links + a.spalten * a.zellenJeSpalte - 1, 2048, 8192);
    EXPECT_EQ(c.zellen, b.zellen);
    ASSERT_EQ(c.zeilen.size(), b.zeilen.size());
    for (std::size_t i = 0; i < b.zeilen.size(); ++i)
        ASSERT_EQ(c.zeilen[i].kopf, b.zeilen[i].kopf) << i;

    // Again after a further run; another machine in between: drawn at once, nothing to make.
    Form7->close();
    laufen();
    Control<QAction>(Form1, "Bandverlauf1")->trigger();
    Form7->Zeichnen();
    ASSERT_TRUE(Form7->BautAuf());
    Control<QAction>(Form1, "Neu1")->trigger();
    EXPECT_FALSE(Form7->BautAuf());
    EXPECT_LE(Form7->Ausschnitt().zeilen.size(), 1u);
    EXPECT_FALSE(Form7->Label_Massstab->text().startsWith("Bandverlauf wird"));
}

} // namespace
