// Building a machine by drawing in the state diagram (Form5): new states by double click,
// arrows by dragging a state onto another one, labels typed at the arrow, moving, deleting
// and the context menu, each a change by hand that the table and the main window show.
#include "ProgrammTest.h"

#include "model/eingabe/UBandLesung.h"
#include "model/formate/USitzungDatei.h"
#include "model/unterricht/UZeichnung.h"
#include "ui/UDiagramm.h"
#include "ui/UViewTafel.h"
#include "ui/UZeichnen.h"

#include <QAction>
#include <QGraphicsPathItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <set>
#include <string>

namespace {

const std::string kBeispiele = ZELLOMAT_BEISPIELE;

std::set<std::string> Befehle(const TTafel& t) {
    std::set<std::string> s;
    for (std::int32_t i = 0; i < t.Count(); ++i)
        s.insert(AlsText(t.Befehl(i)));
    return s;
}

class Zeichnen : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Control<QAction>(Form1, "Diagramm1")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form5));
        Form5->Zeichnen();
        view_ = Form5->View_Diagramm;
        edit_ = Control<QLineEdit>(Form5, "Edit_Beschriftung");
    }

    QWidget* Flaeche() const { return view_->viewport(); }

    // Where the layout put the state, in the view.
    QPoint Ort(std::int32_t zustand) const {
        for (const TLayoutKnoten& k : Form5->Layout().Knoten)
            if (k.Name == KnotenName(zustand))
                return view_->mapFromScene(QPointF(k.Mitte.X, k.Mitte.Y));
        ADD_FAILURE() << "no state " << zustand;
        return {};
    }
    bool Gezeigt(std::int32_t zustand) const {
        for (const TDiagrammKnoten& k : Form5->Diagramm().Knoten)
            if (k.Zustand == zustand)
                return true;
        return false;
    }

    // A double click on an empty place; the new state's number.
    std::int32_t NeuerZustand(QPoint wo) {
        const std::size_t vorher = Form5->Diagramm().Knoten.size();
        QTest::mouseDClick(Flaeche(), Qt::LeftButton, {}, wo);
        EXPECT_EQ(Form5->Diagramm().Knoten.size(), vorher + 1);
        return Form5->Zeichner()->GewaehlterZustand().value_or(-1);
    }

    // Drags the state along the points and lets go at the last one.
    void Ziehen(std::int32_t zustand, std::initializer_list<QPoint> weg) {
        QTest::mousePress(Flaeche(), Qt::LeftButton, {}, Ort(zustand));
        QPoint zuletzt;
        for (const QPoint p : weg) {
            QTest::mouseMove(Flaeche(), p);
            zuletzt = p;
        }
        QTest::mouseRelease(Flaeche(), Qt::LeftButton, {}, zuletzt);
    }

    // An arrow from one state to another (or itself) with its label typed and taken over.
    void Pfeil(std::int32_t von, std::int32_t nach, const char* text) {
        const QPoint a = Ort(von);
        const QPoint b = Ort(nach);
        if (von == nach)
            Ziehen(von, {a + QPoint(20, 0), a + QPoint(90, 0), a + QPoint(2, 2)});
        else
            Ziehen(von, {a + QPoint(10, 0), (a + b) / 2, b});
        ASSERT_TRUE(edit_->isVisible()) << von << " -> " << nach;
        edit_->setText(QString::fromLatin1(text));
        QTest::keyClick(edit_, Qt::Key_Return);
    }

    // The arrow's line from one state to another, as the scene shows it.
    QGraphicsPathItem* Linie(std::int32_t von, std::int32_t nach) const {
        for (QGraphicsItem* item : view_->scene()->items())
            if (item->data(Zeichen::kArt).toInt() == Zeichen::kKante &&
                item->data(Zeichen::kZustand).toInt() == von &&
                item->data(Zeichen::kNach).toInt() == nach)
                return qgraphicsitem_cast<QGraphicsPathItem*>(item);
        ADD_FAILURE() << "no arrow Z" << von << " -> Z" << nach;
        return nullptr;
    }
    QGraphicsSimpleTextItem* Zeile(std::int32_t von) const {
        for (QGraphicsItem* item : view_->scene()->items())
            if (item->data(Zeichen::kArt).toInt() == Zeichen::kZeile &&
                item->data(Zeichen::kZustand).toInt() == von)
                return qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item);
        ADD_FAILURE() << "no label of Z" << von;
        return nullptr;
    }

    QGraphicsView* view_ = nullptr;
    QLineEdit* edit_ = nullptr;
};

QPointF Anfang(const QGraphicsPathItem* linie) {
    return linie->mapToScene(linie->path().pointAtPercent(0));
}
QPointF Ende(const QGraphicsPathItem* linie) {
    return linie->mapToScene(linie->path().pointAtPercent(1));
}

} // namespace

TEST_F(Zeichnen, TheBinaryIncrementMachineIsBuiltByDrawingAloneAndRuns) {
    // The new machine's state Z0 is shown; three more states are drawn beside it.
    ASSERT_TRUE(Gezeigt(0));
    const QPoint z0 = Ort(0);
    EXPECT_EQ(NeuerZustand(z0 + QPoint(150, 0)), 1);
    EXPECT_EQ(NeuerZustand(z0 + QPoint(150, 120)), 2);
    EXPECT_EQ(NeuerZustand(z0 + QPoint(300, 60)), 3);
    EXPECT_EQ(Maschine->Tafel->Count(), 0) << "states only in the drawing";

    // The table editor is open beside the diagram.
    QTest::mouseClick(Control<QPushButton>(Form1, "Button_Tafel"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form4));

    TMaschine beispiel;
    beispiel.LadenAusDatei(kBeispiele + "/binaer-plus-eins.tm");
    for (std::int32_t i = 0; i < beispiel.Tafel->Count(); ++i) {
        const TBefehl& b = *beispiel.Tafel->Befehl(i);
        std::string text = ZeilenText({b.Zeichen, b.NeuZeichen, b.Bewegung, b.Haltepunkt},
                                      [](char c) { return std::string(1, c == ' ' ? '_' : c); });
        Pfeil(b.Zustand, b.FolgeZustand, text.c_str());
        ASSERT_FALSE(edit_->isVisible())
            << text << ": " << Form5->Label_Meldung->text().toStdString();
    }
    EXPECT_EQ(Befehle(*Maschine->Tafel), Befehle(*beispiel.Tafel));
    // At once in the main window and the table editor; the machine is modified.
    EXPECT_EQ(Control<QLabel>(Form1, "Label_Anzahl")->text(),
              QString::number(beispiel.Tafel->Count()));
    EXPECT_EQ(Form4->Label_Anzahl->text(), QString::number(beispiel.Tafel->Count()));
    Form4->hide();
    EXPECT_TRUE(Sitzung->Geaendert());

    Sitzung->BandUebernehmen("1011");
    Maschine->Warten = 0;
    Control<QPushButton>(Form1, "Button_Lauf")->click();
    ASSERT_TRUE(WartenBis([] { return Maschine->Gestoppt; }));
    const TBand& band = *Maschine->Band;
    std::string wort = std::string(band.LWort()) + band.Zeichen() + band.RWort();
    wort.erase(0, wort.find_first_not_of(' '));
    wort.erase(wort.find_last_not_of(' ') + 1);
    EXPECT_EQ(wort, "1100");
}

TEST_F(Zeichnen, RefusedLabelsKeepTheInputWithTheSentenceAndEscapeDropsTheArrow) {
    Sitzung->Aendern({}, [](TMaschine& m) {
        m.Tafel->Einfuegen(BefehlAusText("Z0 a : a R Z1", m.Band->Bewegungen()));
    });
    Form5->Zeichnen();
    const std::set<std::string> vorher = Befehle(*Maschine->Tafel);
    struct Fall {
        const char* text;
        const char* satz; // a piece of the sentence shown
    } faelle[] = {
        {"a : b X", "Kopfbefehl"},
        {"a : b R", "Z0 hat schon einen Befehl"},
        {"3a : b R", "genau ein Zeichen"},
    };
    for (const Fall& f : faelle) {
        Pfeil(0, 1, f.text);
        EXPECT_TRUE(edit_->isVisible()) << f.text;
        EXPECT_TRUE(Form5->Label_Meldung->text().contains(QString::fromLatin1(f.satz)))
            << f.text << ": " << Form5->Label_Meldung->text().toStdString();
        QTest::keyClick(edit_, Qt::Key_Escape);
        EXPECT_FALSE(edit_->isVisible());
    }
    EXPECT_EQ(Befehle(*Maschine->Tafel), vorher);

    // A double click on the label edits it in place; on the state, its number.
    const TLayoutKante& kante = Form5->Layout().Kanten.at(0);
    ASSERT_TRUE(kante.Beschriftung);
    QTest::mouseDClick(Flaeche(), Qt::LeftButton, {},
                       view_->mapFromScene(QPointF(kante.Beschriftung->X, kante.Beschriftung->Y)));
    ASSERT_TRUE(edit_->isVisible());
    EXPECT_EQ(edit_->text(), "a : a R");
    edit_->setText("a : c L *");
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_EQ(Befehle(*Maschine->Tafel), (std::set<std::string>{"Z0 a : c L Z1 *"}));

    QTest::mouseDClick(Flaeche(), Qt::LeftButton, {}, Ort(1));
    ASSERT_TRUE(edit_->isVisible());
    edit_->setText("Z0");
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_TRUE(Form5->Label_Meldung->text().contains("Z0 gibt es schon"));
    edit_->setText("Z5");
    QTest::keyClick(edit_, Qt::Key_Return);
    EXPECT_EQ(Befehle(*Maschine->Tafel), (std::set<std::string>{"Z0 a : c L Z5 *"}));
}

TEST_F(Zeichnen, AMovedStateStaysThroughChangesAndAnordnenAndDeleteAsksForMoreThanOne) {
    const QPoint z0 = Ort(0);
    const std::int32_t z1 = NeuerZustand(z0 + QPoint(160, 0));
    Pfeil(0, z1, "_ : 1 R");
    Pfeil(z1, 0, "_ : 0 L");
    // Dragging Z1 to an empty place moves it.
    const QPoint ziel = Ort(z1) + QPoint(0, 140);
    const QPointF szeneZiel = view_->mapToScene(ziel);
    Ziehen(z1, {Ort(z1) + QPoint(10, 10), ziel});
    const auto ort = DiagrammZeichnung().Ort(z1);
    ASSERT_TRUE(ort);
    EXPECT_NEAR(ort->X, szeneZiel.x(), 2);
    EXPECT_NEAR(ort->Y, szeneZiel.y(), 2);
    Pfeil(z1, z1, "1 : 1 R");
    Control<QPushButton>(Form5, "Button_Anordnen")->click();
    EXPECT_EQ(DiagrammZeichnung().Ort(z1), ort);
    for (const TLayoutKnoten& k : Form5->Layout().Knoten)
        if (k.Name == KnotenName(z1)) {
            EXPECT_NEAR(k.Mitte.X, ort->X, 0.5);
            EXPECT_NEAR(k.Mitte.Y, ort->Y, 0.5);
        }

    // The context menu: "Hier starten" on a state, "Haltepunkt" on a line.
    const QPointF szene = view_->mapToScene(Ort(z1));
    std::unique_ptr<QMenu> menue(Form5->Zeichner()->Kontextmenue(szene));
    ASSERT_NE(menue, nullptr);
    ASSERT_EQ(menue->actions().size(), 1);
    EXPECT_EQ(menue->actions()[0]->text(), "Hier starten");
    menue->actions()[0]->trigger();
    EXPECT_EQ(Maschine->Zustand, z1);
    EXPECT_EQ(Control<QLineEdit>(Form1, "Edit_Zustand")->text(), QString::number(z1));

    // Delete on Z1 with its three instructions: asked first; "Nein" keeps them.
    Form5->activateWindow();
    QTest::mouseClick(Flaeche(), Qt::LeftButton, {}, Ort(z1));
    ASSERT_EQ(Form5->Zeichner()->GewaehlterZustand(), z1);
    ModalBeantworten([](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->text().contains("3 Befehlen"));
        box->button(QMessageBox::No)->click();
    });
    Form5->Zeichner()->Loeschen();
    EXPECT_EQ(Maschine->Tafel->Count(), 3);
    ModalBeantworten(
        [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    QTest::keyClick(view_, Qt::Key_Delete);
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
    // Only the machine's state keeps it in the diagram, dashed.
    ASSERT_TRUE(Gezeigt(z1));
    for (const TDiagrammKnoten& k : Form5->Diagramm().Knoten)
        EXPECT_EQ(k.Verwaist, k.Zustand == z1);
}

TEST_F(Zeichnen, TheArrowsOfADraggedStateFollowThePointerBeforeItIsPutDown) {
    const QPoint z0 = Ort(0);
    const std::int32_t z1 = NeuerZustand(z0 + QPoint(200, 0));
    Pfeil(0, z1, "_ : 1 R");
    Pfeil(z1, z1, "1 : 1 R");
    QGraphicsPathItem* hin = Linie(0, z1);
    QGraphicsPathItem* schleife = Linie(z1, z1);
    QGraphicsSimpleTextItem* zeile = Zeile(0);
    ASSERT_TRUE(hin && schleife && zeile);
    const QPointF anfang = Anfang(hin);
    const QPointF ende = Ende(hin);
    const QPointF schleifeEnde = Ende(schleife);
    const QPointF beschriftung = zeile->scenePos();
    const auto ort = DiagrammZeichnung().Ort(z1);
    ASSERT_TRUE(ort);

    // Z1 pressed and moved down 120 pixels: still held.
    const QPoint von = Ort(z1);
    const QPoint bis = von + QPoint(0, 120);
    const QPointF versatz = view_->mapToScene(bis) - view_->mapToScene(von);
    QTest::mousePress(Flaeche(), Qt::LeftButton, {}, von);
    QTest::mouseMove(Flaeche(), von + QPoint(0, 10));
    QTest::mouseMove(Flaeche(), bis);
    // The arrow into Z1 ends where Z1 is now, and still starts at Z0; its label went half
    // the way; the loop went along whole. Nothing was laid out anew.
    EXPECT_EQ(Linie(0, z1), hin);
    EXPECT_NEAR(Anfang(hin).x(), anfang.x(), 0.5);
    EXPECT_NEAR(Anfang(hin).y(), anfang.y(), 0.5);
    EXPECT_NEAR(Ende(hin).x(), ende.x() + versatz.x(), 0.5);
    EXPECT_NEAR(Ende(hin).y(), ende.y() + versatz.y(), 0.5);
    EXPECT_NEAR(zeile->scenePos().y(), beschriftung.y() + versatz.y() / 2, 0.5);
    EXPECT_NEAR(Ende(schleife).y(), schleifeEnde.y() + versatz.y(), 0.5);
    EXPECT_EQ(DiagrammZeichnung().Ort(z1), ort);

    // Put down: laid out with Z1 at its new place; the arrow still ends at it.
    QTest::mouseRelease(Flaeche(), Qt::LeftButton, {}, bis);
    ASSERT_TRUE(DiagrammZeichnung().Ort(z1));
    EXPECT_NEAR(DiagrammZeichnung().Ort(z1)->Y, ort->Y + versatz.y(), 1);
    const QPointF mitte = view_->mapToScene(Ort(z1));
    EXPECT_LT(std::hypot(Ende(Linie(0, z1)).x() - mitte.x(), Ende(Linie(0, z1)).y() - mitte.y()),
              40);
}

TEST_F(Zeichnen, AJflapFileKeepsTheDrawingAndAMachineFileIsLaidOutAnew) {
    const char* const jflap = R"(<?xml version="1.0" encoding="UTF-8"?>
<structure><type>turing</type><automaton>
  <state id="0" name="q0"><x>40</x><y>300</y><initial/></state>
  <state id="1" name="q1"><x>400</x><y>60</y></state>
  <transition><from>0</from><to>1</to><read>a</read><write>b</write><move>R</move></transition>
</automaton></structure>)";
    ASSERT_TRUE(SitzungLadenAusText(*Sitzung, "zwei.jff", jflap));
    Form1->Anzeigen();
    Form5->Zeichnen();
    std::map<std::string, TPunkt> mitte;
    for (const TLayoutKnoten& k : Form5->Layout().Knoten)
        mitte[k.Name] = k.Mitte;
    ASSERT_EQ(mitte.size(), 2u);
    EXPECT_NEAR(mitte["Z0"].X, 40, 0.5);
    EXPECT_NEAR(mitte["Z0"].Y, 300, 0.5);
    EXPECT_NEAR(mitte["Z1"].X, 400, 0.5);
    EXPECT_NEAR(mitte["Z1"].Y, 60, 0.5);
    // What the JFLAP export writes.
    EXPECT_EQ(DiagrammOrte().at(1), (std::pair<double, double>{400, 60}));

    Sitzung->LadenAusDatei(kBeispiele + "/binaer-plus-eins.tm");
    Form1->Anzeigen();
    Form5->Zeichnen();
    EXPECT_TRUE(DiagrammZeichnung().Orte().empty());
}
