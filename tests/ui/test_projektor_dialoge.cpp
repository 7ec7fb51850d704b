// The dialogs Qt lays out itself on the projector, on a screen of 1920 x 1080
// (daten/bildschirm.json): message boxes, file dialogs and the print preview's tool bar grow
// with the level, and the diagram window beside the main window stays on the screen.
#include "ProjektorTest.h"

#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <vector>

namespace {

// Message boxes and file dialogs do not join the zoom, yet grow with it: through the
// application's font.
TEST_F(Projektor, BoxesAndDialogsGrowWithTheLevel) {
    QMessageBox box(Form1);
    auto* dialog = Form1->findChild<QFileDialog*>("OpenDialog1");
    ASSERT_NE(dialog, nullptr);
    const int vorher = QFontInfo(box.font()).pixelSize();
    const int dialogVorher = QFontInfo(dialog->font()).pixelSize();
    Zoom::Setzen(150);
    QApplication::processEvents(); // Qt hands the application's font on through an event
    EXPECT_NEAR(QFontInfo(box.font()).pixelSize(), vorher * 1.5, 1);
    EXPECT_NEAR(QFontInfo(dialog->font()).pixelSize(), dialogVorher * 1.5, 1);
    Zoom::Zuruecksetzen();
    QApplication::processEvents();
    EXPECT_EQ(QFontInfo(box.font()).pixelSize(), vorher);
}

// The file list's columns fill its width, and none is narrower than its texts (Qt's own
// measure of them): no size, type or date is cut short. False while the folder is read.
bool SpaltenPassen(QTreeView* liste) {
    if (liste->model()->rowCount(liste->rootIndex()) == 0)
        return false;
    const QAbstractItemView* ansicht = liste;
    const QHeaderView* kopf = liste->header();
    int summe = 0;
    for (int i = 0; i < kopf->count(); ++i) {
        if (kopf->isSectionHidden(i))
            continue;
        if (kopf->sectionSize(i) < ansicht->sizeHintForColumn(i))
            return false;
        summe += kopf->sectionSize(i);
    }
    return summe >= liste->viewport()->width();
}

// File dialogs (size, and columns that show their texts whole) and the print preview's tool
// bar grow with the level; the diagram window opened beside the main window stays on the
// screen at every level.
TEST_F(Projektor, FileDialogsThePreviewsToolBarAndTheDiagramFollowEveryLevel) {
    QList<QFileDialog*> dialoge = {Form1->findChild<QFileDialog*>("OpenDialog1"),
                                   Form1->findChild<QFileDialog*>("SaveDialog1"),
                                   Form5->findChild<QFileDialog*>("SaveDialog_Diagramm")};
    struct Masse {
        QSize Groesse;
        bool Spalten = false;
    };
    const auto messen = [](QFileDialog* d) {
        d->show();
        QApplication::processEvents();
        Masse m{d->size(), false};
        auto* liste = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The folder is read in the background: its columns fit once it is there.
        m.Spalten = liste != nullptr && WartenBis([liste] { return SpaltenPassen(liste); }, 20000);
        d->hide();
        return m;
    };
    std::vector<Masse> basis;
    for (QFileDialog* d : dialoge) {
        ASSERT_NE(d, nullptr);
        basis.push_back(messen(d));
        EXPECT_TRUE(basis.back().Spalten) << d->objectName().toStdString();
    }
    const auto leisteBilder = [] {
        QSize bild;
        ModalBeantworten([&](QWidget* w) {
            auto* vorschau = qobject_cast<QPrintPreviewDialog*>(w);
            ASSERT_NE(vorschau, nullptr);
            if (auto* leiste = vorschau->findChild<QToolBar*>())
                bild = leiste->iconSize();
            vorschau->reject();
        });
        Control<QAction>(Form1, "Drucken1")->trigger();
        return bild;
    };
    const QSize bildBasis = leisteBilder();
    ASSERT_TRUE(bildBasis.isValid());
    const QRect platz = Form1->screen()->availableGeometry();
    for (const int stufe : {150, 200, 250}) {
        SCOPED_TRACE(stufe);
        Zoom::Setzen(stufe);
        QApplication::processEvents();
        const double f = stufe / 100.0;
        for (qsizetype i = 0; i < dialoge.size(); ++i) {
            const Masse m = messen(dialoge[i]);
            const QSize erwartet = (basis[i].Groesse * f).boundedTo(platz.size());
            EXPECT_NEAR(m.Groesse.width(), erwartet.width(), 2)
                << dialoge[i]->objectName().toStdString();
            EXPECT_NEAR(m.Groesse.height(), erwartet.height(), 2);
            EXPECT_TRUE(m.Spalten);
        }
        const QSize bild = leisteBilder();
        EXPECT_NEAR(bild.width(), bildBasis.width() * f, 1);
        Control<QAction>(Form1, "Diagramm1")->trigger();
        ASSERT_TRUE(WartenBis([] { return Form5->isVisible(); }));
        QApplication::processEvents();
        EXPECT_TRUE(platz.contains(Form5->frameGeometry()))
            << Form5->frameGeometry().width() << "x" << Form5->frameGeometry().height();
        Form5->hide();
    }
}

// "Laden" at 200 %: the file dialog's places list is twice as wide, with twice the text and
// rows grown with it; the icons of the places, the lists and the tool buttons are twice as
// large.
// Back at 100 % all is as before.
TEST_F(Projektor, TheLoadDialogsPlacesListAndIconsFollowTheLevel) {
    struct Masse {
        int Seite = 0, SeiteSchrift = 0, SeiteZeile = 0;
        QSize SeiteBilder, Dateibilder, Listenbilder, Knopfbilder;
    };
    const auto laden = [] {
        Masse m;
        ModalBeantworten([&m](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            auto* seite = dialog->findChild<QListView*>("sidebar");
            auto* dateien = dialog->findChild<QTreeView*>("treeView");
            auto* liste = dialog->findChild<QListView*>("listView");
            auto* knopf = dialog->findChild<QToolButton*>("backButton");
            ASSERT_TRUE(seite != nullptr && dateien != nullptr && liste != nullptr &&
                        knopf != nullptr);
            ASSERT_GT(seite->model()->rowCount(), 0);
            m = {seite->width(),           QFontInfo(seite->font()).pixelSize(),
                 seite->sizeHintForRow(0), seite->iconSize(),
                 dateien->iconSize(),      liste->iconSize(),
                 knopf->iconSize()};
            dialog->reject();
        });
        Control<QAction>(Form1, "Laden1")->trigger();
        return m;
    };
    const Masse basis = laden();
    ASSERT_GT(basis.Seite, 0);
    ASSERT_TRUE(basis.SeiteBilder.isValid() && basis.Dateibilder.isValid());
    Zoom::Setzen(200);
    QApplication::processEvents();
    const Masse gross = laden();
    EXPECT_NEAR(gross.Seite, 2 * basis.Seite, 2);
    EXPECT_NEAR(gross.SeiteSchrift, 2 * basis.SeiteSchrift, 1);
    EXPECT_GE(gross.SeiteZeile, basis.SeiteZeile * 3 / 2); // the style's own icons stay small
    EXPECT_EQ(gross.SeiteBilder, basis.SeiteBilder * 2);
    EXPECT_EQ(gross.Dateibilder, basis.Dateibilder * 2);
    EXPECT_EQ(gross.Listenbilder, basis.Listenbilder * 2);
    EXPECT_EQ(gross.Knopfbilder, basis.Knopfbilder * 2);
    Zoom::Zuruecksetzen();
    QApplication::processEvents();
    const Masse wieder = laden();
    EXPECT_EQ(wieder.Seite, basis.Seite);
    EXPECT_EQ(wieder.SeiteBilder, basis.SeiteBilder);
    EXPECT_EQ(wieder.Knopfbilder, basis.Knopfbilder);
}

} // namespace
