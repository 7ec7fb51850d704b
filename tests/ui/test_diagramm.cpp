// The state diagram (Form5) on the running program: opened from the menu, it shows every
// state and instruction, follows steps, runs and edits of the table, and exports SVG, PNG
// and DOT that other programs read back.
#include "ProgrammTest.h"

#include "layout/ULayout.h"
#include "ui/UDiagramm.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <set>

namespace {

const std::string kBeispiele = ZELLOMAT_BEISPIELE;

// Processes events until the condition holds, at most five seconds.
bool Bis(const std::function<bool()>& bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > 5000)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The line of an instruction in the diagram, and where the diagram marks it.
std::string Zeile(const TBefehl& b) {
    return ZeilenText({b.Zeichen, b.NeuZeichen, b.Bewegung, b.Haltepunkt});
}

struct Marke {
    std::int32_t Von = 0;
    std::int32_t Nach = 0;
    std::string Text;
    bool operator==(const Marke&) const = default;
};

std::optional<Marke> Markiert(const TDiagramm& d, int TDiagrammKante::*welche) {
    for (const TDiagrammKante& k : d.Kanten)
        if (k.*welche >= 0)
            return Marke{k.Von, k.Nach, ZeilenText(k.Zeilen[static_cast<std::size_t>(k.*welche)])};
    return std::nullopt;
}

std::optional<Marke> AlsMarke(const TBefehl* b) {
    if (b == nullptr)
        return std::nullopt;
    return Marke{b->Zustand, b->FolgeZustand, Zeile(*b)};
}

std::optional<std::int32_t> AktuellerKnoten(const TDiagramm& d) {
    for (const TDiagrammKnoten& k : d.Knoten)
        if (k.Aktuell)
            return k.Zustand;
    return std::nullopt;
}

// The window shows the machine as it is: its state, the instruction it executed last and
// the one it executes next.
bool ZeigtMaschine() {
    const TDiagramm& d = Form5->Diagramm();
    const TBefehl* letzter =
        Maschine->LetzterGueltig
            ? Maschine->Tafel->Suchen(Maschine->LetzterZustand, Maschine->LetztesZeichen)
            : nullptr;
    return AktuellerKnoten(d) == Maschine->Zustand &&
           Markiert(d, &TDiagrammKante::Zuletzt) == AlsMarke(letzter) &&
           Markiert(d, &TDiagrammKante::Naechste) == AlsMarke(Maschine->AktuellerBefehl());
}

class Diagramm : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Menue("Diagramm1")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form5));
    }

    QAction* Menue(const char* name) { return Control<QAction>(Form1, name); }

    void Laden(const std::string& datei) {
        Maschine->LadenAusDatei(kBeispiele + "/" + datei);
        Maschine->Warten = 0;
        Form1->Anzeigen();
    }

    // Answers the next file dialog with the name, noting the dialog's filter and title.
    void DateiWaehlen(const QString& name) {
        ModalBeantworten([this, name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            filter_ = dialog->nameFilters().join(QStringLiteral(";;"));
            titel_ = dialog->windowTitle();
            Waehlen(dialog, name);
        });
    }

    QString filter_;
    QString titel_;
};

} // namespace

TEST_F(Diagramm, MenuOpensTheWindowBetweenNeuAndInfoAndItShowsEveryStateAndInstruction) {
    QStringList menue;
    for (QAction* a : Form1->menuBar()->actions())
        menue << a->objectName();
    EXPECT_EQ(menue.indexOf("Diagramm1"), menue.indexOf("Neu1") + 1);
    EXPECT_LT(menue.indexOf("Diagramm1"), menue.indexOf("Info1"));
    EXPECT_EQ(Menue("Diagramm1")->text(), "Dia&gramm");
    EXPECT_EQ(Form5->objectName(), "Form5");
    EXPECT_FALSE(Form5->isModal());
    EXPECT_TRUE(Form1->isEnabled());

    Laden("palindrom.tm");
    ASSERT_TRUE(Bis([] { return Form5->Diagramm().Kanten.size() > 1; }));

    // Read back by Graphviz from the DOT, and placed in the layout: every state named by an
    // instruction, and every instruction as a line of the edge from its state to its next.
    const TDotInhalt dot = DotLesen(Form5->Dot());
    std::set<std::string> knoten(dot.Knoten.begin(), dot.Knoten.end());
    std::set<std::string> gelegt;
    for (const TLayoutKnoten& k : Form5->Layout().Knoten)
        gelegt.insert(k.Name);
    const TTafel& tafel = *Maschine->Tafel;
    ASSERT_GT(tafel.Count(), 10);
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        for (std::int32_t z : {b.Zustand, b.FolgeZustand}) {
            EXPECT_TRUE(knoten.count(KnotenName(z))) << z;
            EXPECT_TRUE(gelegt.count(KnotenName(z))) << z;
        }
        const auto kante =
            std::find_if(dot.Kanten.begin(), dot.Kanten.end(), [&](const TDotInhalt::Kante& k) {
                return k.Von == KnotenName(b.Zustand) && k.Nach == KnotenName(b.FolgeZustand);
            });
        ASSERT_NE(kante, dot.Kanten.end()) << AlsText(&b);
        EXPECT_NE(kante->Beschriftung.find(Zeile(b) + "\\l"), std::string::npos)
            << AlsText(&b) << " in " << kante->Beschriftung;
    }
    EXPECT_EQ(knoten.size(), gelegt.size());
    // The halting instructions lead into the final states "ja" (Z6) and "nein" (Z7).
    for (const TDiagrammKnoten& k : Form5->Diagramm().Knoten)
        EXPECT_EQ(k.Endzustand, k.Zustand == 6 || k.Zustand == 7) << k.Zustand;
    EXPECT_TRUE(ZeigtMaschine());
}

TEST_F(Diagramm, MarksFollowAStepARunAndAHiddenWindowCatchesUpWhenShown) {
    Laden("palindrom.tm");
    ASSERT_TRUE(Bis(ZeigtMaschine));
    EXPECT_FALSE(Markiert(Form5->Diagramm(), &TDiagrammKante::Zuletzt).has_value());
    ASSERT_TRUE(Markiert(Form5->Diagramm(), &TDiagrammKante::Naechste).has_value());

    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Schritt"), Qt::LeftButton);
    EXPECT_EQ(Maschine->Schritte, 1);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    EXPECT_EQ(Markiert(Form5->Diagramm(), &TDiagrammKante::Zuletzt), (Marke{0, 1, "a : _ R"}));

    // During a run the diagram keeps up: in the middle of it (inside a step's handler, as
    // the pause between steps processes events) it shows the machine of that moment.
    const TNotifyEvent nachSchritt = Maschine->OnSchritt;
    bool mittenImLauf = false;
    Maschine->OnSchritt = [&](void* sender) {
        nachSchritt(sender);
        if (Maschine->Schritte == 12)
            mittenImLauf = Bis(ZeigtMaschine);
    };
    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Lauf"), Qt::LeftButton);
    EXPECT_TRUE(mittenImLauf);
    ASSERT_TRUE(Maschine->Gestoppt);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    EXPECT_EQ(AktuellerKnoten(Form5->Diagramm()), 6);

    // A hidden window is not redrawn; shown again it shows the machine as it is now.
    Form5->hide();
    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Reset"), Qt::LeftButton);
    Maschine->Zustand = 3;
    Form1->Anzeigen();
    QTest::qWait(80);
    EXPECT_EQ(AktuellerKnoten(Form5->Diagramm()), 6);
    Menue("Diagramm1")->trigger();
    EXPECT_TRUE(Bis(ZeigtMaschine));
}

TEST_F(Diagramm, MarksFollowAStepBack) {
    Laden("palindrom.tm");
    Form1->EditorGeaendert(nullptr); // a change that is no step: the history begins here
    ASSERT_TRUE(Bis(ZeigtMaschine));
    auto* schritt = Form1->findChild<QPushButton*>("Button_Schritt");
    QTest::mouseClick(schritt, Qt::LeftButton);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    const auto nachEinem = Markiert(Form5->Diagramm(), &TDiagrammKante::Zuletzt);
    const auto naechsteNachEinem = Markiert(Form5->Diagramm(), &TDiagrammKante::Naechste);
    ASSERT_TRUE(nachEinem.has_value());
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(schritt, Qt::LeftButton);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    ASSERT_EQ(Maschine->Schritte, 4);

    // Three steps back: the marks of the machine after the first step again.
    auto* zurueck = Form1->findChild<QPushButton*>("Button_Zurueck");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(zurueck, Qt::LeftButton);
    ASSERT_EQ(Maschine->Schritte, 1);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    EXPECT_EQ(Markiert(Form5->Diagramm(), &TDiagrammKante::Zuletzt), nachEinem);
    EXPECT_EQ(Markiert(Form5->Diagramm(), &TDiagrammKante::Naechste), naechsteNachEinem);

    // Back to the beginning: nothing executed last.
    QTest::mouseClick(zurueck, Qt::LeftButton);
    ASSERT_EQ(Maschine->Schritte, 0);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    EXPECT_FALSE(Markiert(Form5->Diagramm(), &TDiagrammKante::Zuletzt).has_value());
}

TEST_F(Diagramm, FollowsTheTableEditorAndNeu) {
    Laden("palindrom.tm");
    ASSERT_TRUE(Bis(ZeigtMaschine));
    const std::size_t kanten = Form5->Diagramm().Kanten.size();

    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Tafel"), Qt::LeftButton);
    Form4->Edit_Eingabe->setText("Z7 a : b R Z9 *");
    QTest::mouseClick(Form4->BitBtn_nehmen, Qt::LeftButton);
    Form4->hide();
    ASSERT_TRUE(Bis([&] { return Form5->Diagramm().Kanten.size() == kanten + 1; }));
    const TDotInhalt dot = DotLesen(Form5->Dot());
    EXPECT_NE(std::find(dot.Knoten.begin(), dot.Knoten.end(), "Z9"), dot.Knoten.end());
    EXPECT_TRUE(std::any_of(dot.Kanten.begin(), dot.Kanten.end(), [](const auto& k) {
        return k.Von == "Z7" && k.Nach == "Z9" && k.Beschriftung == "a : b R *\\l";
    }));
    EXPECT_TRUE(std::any_of(Form5->Layout().Knoten.begin(), Form5->Layout().Knoten.end(),
                            [](const TLayoutKnoten& k) { return k.Name == "Z9"; }));

    // "Neu": an empty table; the machine's state Z0 stays in sight, alone. The instruction
    // taken over above is thrown away ("Verwerfen").
    ModalBeantworten(
        [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Discard)->click(); });
    Menue("Neu1")->trigger();
    ASSERT_TRUE(Bis([] { return Form5->Diagramm().Kanten.empty(); }));
    ASSERT_EQ(Form5->Diagramm().Knoten.size(), 1u);
    EXPECT_TRUE(Form5->Diagramm().Knoten[0].Aktuell);
    EXPECT_EQ(Form5->Layout().Knoten.size(), 1u);
}

TEST_F(Diagramm, ExportsAreReadBackAndAFailedOneIsReported) {
    Laden("palindrom.tm");
    QTest::mouseClick(Form1->findChild<QPushButton*>("Button_Schritt"), Qt::LeftButton);
    ASSERT_TRUE(Bis(ZeigtMaschine));
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());

    // DOT: Graphviz reads the same states and edges, with the marks of the run when asked.
    Form5->CheckBox_Markierung->setChecked(true);
    DateiWaehlen(ordner.filePath("tafel")); // the dialog adds the extension
    QTest::mouseClick(Form5->Button_Dot, Qt::LeftButton);
    EXPECT_EQ(filter_, "Graphviz-DOT (*.dot *.gv)");
    EXPECT_EQ(titel_, "Diagramm als Graphviz-DOT speichern");
    QFile dotDatei(ordner.filePath("tafel.dot"));
    ASSERT_TRUE(dotDatei.open(QIODevice::ReadOnly));
    const std::string dotText = dotDatei.readAll().toStdString();
    const TDotInhalt dot = DotLesen(dotText);
    EXPECT_EQ(dot.Knoten.size(), Form5->Diagramm().Knoten.size());
    EXPECT_EQ(dot.Kanten.size(), Form5->Diagramm().Kanten.size());
    EXPECT_NE(dotText.find("fillcolor"), std::string::npos);

    // SVG: Qt's SVG renderer takes it, at the diagram's size in points.
    DateiWaehlen(ordner.filePath("tafel.svg"));
    QTest::mouseClick(Form5->Button_Svg, Qt::LeftButton);
    EXPECT_EQ(filter_, "SVG-Grafik (*.svg)");
    QSvgRenderer svg(ordner.filePath("tafel.svg"));
    EXPECT_TRUE(svg.isValid());
    EXPECT_NEAR(svg.viewBoxF().width(), Form5->Layout().Breite, 20);

    // PNG: the whole diagram, whatever the window's size.
    Form5->resize(300, 200);
    DateiWaehlen(ordner.filePath("tafel.png"));
    QTest::mouseClick(Form5->Button_Png, Qt::LeftButton);
    EXPECT_EQ(filter_, "PNG-Bild (*.png)");
    QImage png(ordner.filePath("tafel.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_GE(png.width(), Form5->Layout().Breite);
    EXPECT_GE(png.height(), Form5->Layout().Hoehe);

    // A folder that does not exist: a box says so, and nothing else happens.
    BoxInhalt box;
    ModalBeantworten([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        BoxLesen(&box);
        Waehlen(dialog, ordner.filePath("fehlt/tafel.dot"));
    });
    QTest::mouseClick(Form5->Button_Dot, Qt::LeftButton);
    EXPECT_TRUE(Bis([&] { return box.Gesehen; }));
    EXPECT_TRUE(box.Text.startsWith("Das Diagramm kann nicht gespeichert werden"))
        << box.Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath("fehlt")));
}

TEST_F(Diagramm, ZoomWithKeysAndWheelAndGanzeTafelFitsAgain) {
    Laden("palindrom.tm");
    ASSERT_TRUE(Bis(ZeigtMaschine));
    QGraphicsView* view = Form5->View_Diagramm;
    const auto massstab = [view] { return view->transform().m11(); };
    const auto ganz = [view] {
        return view->viewport()->rect().contains(
            view->mapFromScene(view->sceneRect()).boundingRect().adjusted(2, 2, -2, -2));
    };
    ASSERT_TRUE(ganz());
    const double anfang = massstab();

    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_GT(massstab(), anfang * 1.2);
    EXPECT_FALSE(ganz());
    QWheelEvent rad(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                    QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &rad);
    const double gross = massstab();
    EXPECT_GT(gross, anfang * 1.5);
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_LT(massstab(), gross);

    QTest::mouseClick(Form5->Button_Ganz, Qt::LeftButton);
    EXPECT_NEAR(massstab(), anfang, anfang * 0.05);
    EXPECT_TRUE(ganz());
}
