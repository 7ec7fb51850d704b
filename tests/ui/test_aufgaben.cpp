// The task collection in the running program: the menu item opens the chooser with the tasks
// by level; every task of the collection loads through it (empty or start machine, cases in
// the test window, text in the panel); passing all cases marks the task; unsaved changes are
// asked about first; the worksheet is one click away.
#include "ProgrammTest.h"

#include "model/datei/UDatei.h"
#include "model/maschine/UMaschine.h"
#include "ui/UAufgaben.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UTesten.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <fstream>

#include <string>

namespace {

// Processes events until the condition holds or 20 s have passed; the caller asserts.
template <class F> bool Warten(F bedingung) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung() && uhr.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return bedingung();
}

class Aufgaben : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        QAction* aktion = Form1->findChild<QAction*>(QStringLiteral("Aufgaben1"));
        ASSERT_NE(aktion, nullptr);
        aktion->trigger();
        QApplication::processEvents();
        ASSERT_NE(Form10, nullptr);
    }

    // Selects the task's row and clicks "Waehlen".
    static void Waehlen(const std::string& name) {
        QTreeWidget* baum = Form10->Baum_Aufgaben;
        for (int i = 0; i < baum->topLevelItemCount(); ++i)
            for (int j = 0; j < baum->topLevelItem(i)->childCount(); ++j) {
                QTreeWidgetItem* z = baum->topLevelItem(i)->child(j);
                if (z->data(0, Qt::UserRole).toString().toStdString() == name)
                    baum->setCurrentItem(z);
            }
        ASSERT_EQ(baum->currentItem()->data(0, Qt::UserRole).toString().toStdString(), name);
        Form10->Button_AWaehlen->click();
        QApplication::processEvents();
    }

    static QString Stand(const std::string& name) {
        QTreeWidget* baum = Form10->Baum_Aufgaben;
        for (int i = 0; i < baum->topLevelItemCount(); ++i)
            for (int j = 0; j < baum->topLevelItem(i)->childCount(); ++j) {
                QTreeWidgetItem* z = baum->topLevelItem(i)->child(j);
                if (z->data(0, Qt::UserRole).toString().toStdString() == name)
                    return z->text(1);
            }
        ADD_FAILURE() << "no row for " << name;
        return {};
    }
};

TEST_F(Aufgaben, MenuItemOpensTheChooserWithTheLevelsAndAPreview) {
    QAction* aktion = Form1->findChild<QAction*>(QStringLiteral("Aufgaben1"));
    EXPECT_EQ(aktion->text(), QStringLiteral("Aufgab&en"));
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_EQ(Form10->objectName(), QStringLiteral("Form10"));
    EXPECT_EQ(Form10->windowTitle(), QStringLiteral("Aufgaben"));
    QTreeWidget* baum = Form10->Baum_Aufgaben;
    ASSERT_EQ(baum->topLevelItemCount(), 3);
    EXPECT_EQ(baum->topLevelItem(0)->text(0), QStringLiteral("Einfach"));
    EXPECT_EQ(baum->topLevelItem(1)->text(0), QStringLiteral("Mittel"));
    EXPECT_EQ(baum->topLevelItem(2)->text(0), QStringLiteral("Anspruchsvoll"));
    int zeilen = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_GT(baum->topLevelItem(i)->childCount(), 0);
        zeilen += baum->topLevelItem(i)->childCount();
    }
    EXPECT_EQ(static_cast<std::size_t>(zeilen), Form10->Aufgaben().size());
    // The first task is selected and previewed with its title and text.
    const TAufgabe& erste = Form10->Aufgaben().front().Gelesen.Aufgabe;
    EXPECT_EQ(baum->currentItem()->text(0), ZuQString(erste.Titel));
    EXPECT_TRUE(Form10->Memo_AVorschau->toPlainText().contains(ZuQString(erste.Aufgabentext)));
    // Selecting another task previews it; a level heading previews nothing.
    baum->setCurrentItem(baum->topLevelItem(2)->child(0));
    EXPECT_TRUE(Form10->Memo_AVorschau->toPlainText().startsWith(baum->currentItem()->text(0)));
    baum->setCurrentItem(baum->topLevelItem(1));
    EXPECT_TRUE(Form10->Memo_AVorschau->toPlainText().isEmpty());
    EXPECT_FALSE(Form10->Button_AWaehlen->isEnabled());
    EXPECT_EQ(Form10->Label_AStand->text(),
              QStringLiteral("0 von %1 Aufgaben bestanden").arg(Form10->Aufgaben().size()));
}

TEST_F(Aufgaben, EveryTaskLoadsThroughTheChooser) {
    ASSERT_GE(Form10->Aufgaben().size(), 24u);
    for (const TSammlungsAufgabe& a : Form10->Aufgaben()) {
        const std::string& name = a.Eintrag.Name;
        SCOPED_TRACE(name);
        Form1->Aufgaben1Click(nullptr);
        Waehlen(name);
        EXPECT_EQ(Form10->Gewaehlt(), name);
        EXPECT_FALSE(Form10->isVisible());
        const TAufgabe& aufgabe = a.Gelesen.Aufgabe;
        // The panel shows the task.
        EXPECT_TRUE(Form10->Tafel->isVisible());
        EXPECT_EQ(Form10->Tafel->Label_ATitel->text(), ZuQString(aufgabe.Titel));
        EXPECT_EQ(Form10->Tafel->Memo_Aufgabe->toPlainText(), ZuQString(aufgabe.Aufgabentext));
        // The test window holds its cases.
        EXPECT_EQ(Form6->Label_TTitel->text(), ZuQString(aufgabe.Titel));
        EXPECT_EQ(Form6->Tabelle_Faelle->model()->rowCount(),
                  static_cast<int>(aufgabe.Faelle.size()));
        EXPECT_TRUE(Form6->Button_TPruefen->isEnabled());
        // The machine: the start machine's table, or none.
        if (a.Startmaschine.isEmpty()) {
            EXPECT_EQ(Maschine->Tafel->Count(), 0);
        } else {
            TMaschine start;
            start.LadenAusDatei(NameFuerModell(a.Startmaschine));
            EXPECT_GT(start.Tafel->Count(), 0);
            EXPECT_EQ(Maschine->Tafel->Count(), start.Tafel->Count());
        }
        EXPECT_EQ(Maschine->Zustand, 0);
        EXPECT_EQ(MaschinenDatei, name + ".tm");
        EXPECT_TRUE(GezeigterTitel().endsWith(QString::fromStdString(name) + ".tm"));
    }
}

TEST_F(Aufgaben, PassingAllCasesMarksTheTaskAndFailingDoesNot) {
    Waehlen("paritaet");
    // The empty machine passes no case: no mark.
    Form10->Tafel->Button_APruefen->click();
    ASSERT_TRUE(Warten([] { return !Form6->Laeuft(); }));
    EXPECT_TRUE(Form6->isVisible());
    EXPECT_TRUE(Stand("paritaet").isEmpty());
    EXPECT_FALSE(Form10->Bestanden("paritaet"));

    // The teacher's solution passes them all.
    Form1->DateiLaden(QStringLiteral(ZELLOMAT_LOESUNGEN "/paritaet.tm"));
    Form10->Tafel->Button_APruefen->click();
    ASSERT_TRUE(Warten([] { return !Form6->Laeuft(); }));
    const int faelle = Form6->Tabelle_Faelle->model()->rowCount();
    EXPECT_GT(faelle, 8); // the hand-written cases and the generated ones
    EXPECT_EQ(Form6->Label_TErgebnis->text(), QStringLiteral("%1 von %1 bestanden").arg(faelle));
    EXPECT_TRUE(Form10->Bestanden("paritaet"));
    EXPECT_EQ(Stand("paritaet"), QStringLiteral("bestanden"));
    EXPECT_EQ(Form10->Label_AStand->text(),
              QStringLiteral("1 von %1 Aufgaben bestanden").arg(Form10->Aufgaben().size()));

    // The mark stays when another task is chosen and failed, and when the list is read again.
    Form1->Aufgaben1Click(nullptr);
    Waehlen("anbn");
    Form10->Tafel->Button_APruefen->click();
    ASSERT_TRUE(Warten([] { return !Form6->Laeuft(); }));
    EXPECT_FALSE(Form10->Bestanden("anbn"));
    Form10->SammlungLaden(SammlungsOrdner());
    EXPECT_EQ(Stand("paritaet"), QStringLiteral("bestanden"));
    EXPECT_TRUE(Stand("anbn").isEmpty());
}

TEST_F(Aufgaben, UnsavedChangesAreAskedAboutFirst) {
    VonHand({}, [](TMaschine& m) {
        m.Tafel->Einfuegen(BefehlAusText("Z0 1 : 1 R Z0", m.Band->Bewegungen()));
    });
    ASSERT_TRUE(Form1->isWindowModified());
    ModalBeantworten([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("Frage_Speichern"));
        static_cast<QMessageBox*>(w)->button(QMessageBox::Cancel)->click();
    });
    Waehlen("anbn");
    // Cancelled: the machine is the learner's, the chooser stays, no panel.
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_TRUE(Form10->isVisible());
    EXPECT_FALSE(Form10->Tafel->isVisible());
    EXPECT_TRUE(Form10->Gewaehlt().empty());

    ModalBeantworten(
        [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Discard)->click(); });
    Waehlen("anbn");
    EXPECT_EQ(Form10->Gewaehlt(), "anbn");
    EXPECT_FALSE(Form1->isWindowModified());
    EXPECT_TRUE(Form10->Tafel->isVisible());
    EXPECT_EQ(Maschine->Tafel->Count(), 9); // the start machine with its gap
}

TEST_F(Aufgaben, TheWorksheetIsOneClickAway) {
    Waehlen("unaer-addition");
    QString vorschau, titel;
    ModalBeantworten([&](QWidget* w) {
        vorschau = w->objectName();
        titel = w->windowTitle();
        w->close();
    });
    Form10->Tafel->Button_AArbeitsblatt->click();
    // The task's sheet, not the machine's worksheet.
    EXPECT_EQ(vorschau, QStringLiteral("Vorschau_Aufgabenblatt"));
    EXPECT_EQ(titel, QStringLiteral("Arbeitsblatt: Zwei Strichzahlen addieren"));
    EXPECT_EQ(Form10->Tafel->Button_AArbeitsblatt->text(), QStringLiteral("&Arbeitsblatt"));
}

TEST_F(Aufgaben, BrokenFilesOfAFolderKeepTheLearnersMachine) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const auto schreiben = [&](const char* name, const std::string& text) {
        std::ofstream(ordner.filePath(QString::fromLatin1(name)).toStdString(), std::ios::binary)
            << text;
    };
    schreiben("sammlung.txt", "einfach kaputt\nmittel ohne-start\nmittel start-kaputt\n");
    schreiben("kaputt.tmtest", "Titel: Kaputt\nFall \"a\" -> vielleicht\n");
    schreiben("ohne-start.tmtest", "Titel: Ohne\nAufgabe:\nIn Z0.\nEnde\nFall \"\" -> Zustand 0\n");
    schreiben("start-kaputt.tmtest", "Titel: Start\nFall \"\" -> Zustand 0\n");
    schreiben("start-kaputt.tm", "hallo\n");
    ASSERT_TRUE(Form10->SammlungLaden(ordner.path()));
    ASSERT_EQ(Form10->Aufgaben().size(), 3u);
    Maschine->Tafel->Einfuegen(BefehlAusText("Z0 1 : 1 R Z0", Maschine->Band->Bewegungen()));

    // A faulty test file is listed under its name with its faults and cannot be chosen.
    QTreeWidget* baum = Form10->Baum_Aufgaben;
    baum->setCurrentItem(baum->topLevelItem(0)->child(0));
    EXPECT_EQ(baum->currentItem()->text(0), QStringLiteral("kaputt"));
    const QString vorschau = Form10->Memo_AVorschau->toPlainText();
    EXPECT_TRUE(vorschau.startsWith(QStringLiteral("Diese Aufgabe kann nicht geladen werden:\n")));
    EXPECT_TRUE(vorschau.contains(QStringLiteral("kaputt.tmtest, Zeile 2: Unbekannte Erwartung")))
        << vorschau.toStdString();
    EXPECT_FALSE(Form10->Button_AWaehlen->isEnabled());
    // A start machine that cannot be read: its box, and the machine stays the learner's.
    BoxInhalt box;
    BoxLesen(&box);
    Waehlen("start-kaputt");
    EXPECT_TRUE(box.Gesehen);
    EXPECT_FALSE(box.Text.isEmpty());
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    EXPECT_FALSE(Form10->Tafel->isVisible());
    // A sound task of the folder loads.
    Waehlen("ohne-start");
    EXPECT_EQ(Form10->Tafel->Memo_Aufgabe->toPlainText(), QStringLiteral("In Z0."));
    EXPECT_EQ(Maschine->Tafel->Count(), 0);
}

TEST_F(Aufgaben, AFolderWithoutTheListSaysSoAndOffersNothing) {
    EXPECT_FALSE(Form10->SammlungLaden(QStringLiteral(ZELLOMAT_LOESUNGEN)));
    EXPECT_EQ(Form10->Baum_Aufgaben->topLevelItemCount(), 0);
    EXPECT_FALSE(Form10->Button_AWaehlen->isEnabled());
    EXPECT_TRUE(Form10->Label_AStand->text().startsWith(
        QStringLiteral("Die Aufgabensammlung wurde nicht gefunden")));
}

} // namespace
