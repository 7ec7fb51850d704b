// The state table as a grid, driven as a pupil does: the examples' grids against their
// tables, cells typed and taken over or refused, undo and redo from every window, the run's
// marks, copy and export.

#include "HauptfensterTest.h"

#include "ui/UArbeitsblatt.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZustandstafel.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <set>

namespace {

const QString kBeispiele = QStringLiteral(ZELLOMAT_BEISPIELE);

// Processes events until the condition holds; false after five seconds.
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

class Zustandstafel : public Hauptfenster {
protected:
    QTableView* Gitter() { return Form8->Gitter_Tafel; }
    QAbstractItemModel* Modell() { return Gitter()->model(); }

    void Oeffnen() {
        Menue("Zustandstafel1")->trigger();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form8));
        Form8->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form8));
    }

    // The cell of the state and symbol in the view.
    QModelIndex Zelle(std::int32_t zustand, char zeichen) {
        return Modell()->index(Form8->Gitter().Zeile(zustand), Form8->Gitter().Spalte(zeichen));
    }
    QString Text(const QModelIndex& i) { return i.data(Qt::DisplayRole).toString(); }

    // Selects the cell and types the text into it, then the key (Return, Escape).
    void Tippen(const QModelIndex& zelle, const QString& text, Qt::Key taste = Qt::Key_Return) {
        ASSERT_TRUE(zelle.isValid());
        Gitter()->setFocus();
        Gitter()->setCurrentIndex(zelle);
        QTest::keyClick(Gitter(), Qt::Key_F2);
        auto* editor = Gitter()->findChild<QLineEdit*>("Edit_Zelle");
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, taste);
        QApplication::processEvents();
    }

    QLineEdit* OffenerEditor() {
        auto* e = Gitter()->findChild<QLineEdit*>("Edit_Zelle");
        return e && e->isVisible() ? e : nullptr;
    }

    std::vector<std::string> Tafel() {
        std::vector<std::string> t;
        for (std::int32_t i = 0; i < Maschine->Tafel->Count(); ++i)
            t.push_back(AlsText(Maschine->Tafel->Befehl(i)));
        return t;
    }
};

} // namespace

TEST_F(Zustandstafel, TheExamplesGridsHoldEveryInstructionInItsCellAndNothingElse) {
    Oeffnen();
    for (const auto& eintrag : std::filesystem::directory_iterator(kBeispiele.toStdString())) {
        if (eintrag.path().extension() != ".tm")
            continue;
        const QString pfad = QString::fromStdString(eintrag.path().string());
        Laden(pfad);
        ASSERT_TRUE(Bis([&] { return Form8->Gitter().Zeilen() > 0 && Modell()->rowCount() > 1; }));
        ASSERT_TRUE(Bis([&] {
            const TBefehl* b = Maschine->Tafel->Befehl(0);
            return b && Form8->Gitter().Zelle(Form8->Gitter().Zeile(b->Zustand),
                                              Form8->Gitter().Spalte(b->Zeichen));
        })) << pfad.toStdString();
        const TTafel& tafel = *Maschine->Tafel;
        std::set<std::pair<int, int>> belegt;
        for (std::int32_t i = 0; i < tafel.Count(); ++i) {
            const TBefehl& b = *tafel.Befehl(i);
            const QModelIndex z = Zelle(b.Zustand, b.Zeichen);
            ASSERT_TRUE(z.isValid()) << AlsText(&b);
            // The headings say which state and symbol the cell is.
            EXPECT_EQ(Modell()->headerData(z.row(), Qt::Vertical).toString(),
                      QStringLiteral("Z%1").arg(b.Zustand));
            EXPECT_EQ(Modell()->headerData(z.column(), Qt::Horizontal).toString(),
                      b.Zeichen == ' ' ? QStringLiteral("_") : QString(QLatin1Char(b.Zeichen)));
            // The cell is the instruction's right-hand side.
            const QString zeile = ZuQString(AlsText(&b)).trimmed();
            EXPECT_EQ(Text(z), zeile.mid(zeile.indexOf(QStringLiteral(" : ")) + 3))
                << pfad.toStdString();
            belegt.insert({z.row(), z.column()});
        }
        int voll = 0;
        for (int r = 0; r < Modell()->rowCount(); ++r)
            for (int c = 0; c < Modell()->columnCount(); ++c)
                voll += Text(Modell()->index(r, c)).isEmpty() ? 0 : 1;
        EXPECT_EQ(voll, static_cast<int>(belegt.size())) << pfad.toStdString();
        // The blank first, an empty row and column to add.
        EXPECT_EQ(Modell()->headerData(0, Qt::Horizontal).toString(), "_");
        EXPECT_EQ(Modell()->columnCount(), Form8->Gitter().Spalten() + 1);
        EXPECT_EQ(Modell()->rowCount(), Form8->Gitter().Zeilen() + 1);
    }
}

TEST_F(Zustandstafel, ACellTakenOverIsAChangeByHandShownInEveryWindowAndARefusalKeepsTheText) {
    Befehl(0, 'a', 'b', 'R', 1);
    Form1->Anzeigen();
    Knopf("Button_Tafel")->click();
    Oeffnen();
    const auto memo = [] { return Control<QPlainTextEdit>(Form1, "Memo_Tafel")->toPlainText(); };

    // A new cell in an existing row and column.
    Tippen(Zelle(1, 'a'), "a L Z0 *");
    ASSERT_NE(Maschine->Tafel->Suchen(1, 'a'), nullptr);
    EXPECT_EQ(AlsText(Maschine->Tafel->Suchen(1, 'a')), "Z1 a : a L Z0 *");
    EXPECT_EQ(OffenerEditor(), nullptr);
    EXPECT_TRUE(Form1->isWindowModified());
    EXPECT_TRUE(memo().contains("Z1 a : a L Z0 *"));
    EXPECT_TRUE(Form4->Memo_Tafel->toPlainText().contains("Z1 a : a L Z0 *"));
    EXPECT_EQ(Text(Zelle(1, 'a')), "a L Z0 *");

    // Refused: the table stays, the text stays in the open cell, the sentence says where.
    const auto vorher = Tafel();
    Tippen(Zelle(0, 'a'), "b Q Z1");
    EXPECT_EQ(Tafel(), vorher);
    ASSERT_NE(OffenerEditor(), nullptr);
    EXPECT_EQ(OffenerEditor()->text(), "b Q Z1");
    EXPECT_EQ(OffenerEditor()->cursorPosition(), 2);
    EXPECT_TRUE(Form8->Label_Meldung->text().startsWith("Wird abgelehnt: Stelle 3"))
        << Form8->Label_Meldung->text().toStdString();
    // Escape leaves the cell as it was.
    QTest::keyClick(OffenerEditor(), Qt::Key_Escape);
    EXPECT_EQ(OffenerEditor(), nullptr);
    EXPECT_EQ(Text(Zelle(0, 'a')), "b R Z1");

    // Typing into a selected cell starts its editor with the key typed.
    Gitter()->setCurrentIndex(Zelle(0, 'a'));
    QTest::keyClicks(Gitter(), "c");
    ASSERT_NE(OffenerEditor(), nullptr);
    EXPECT_EQ(OffenerEditor()->text(), "c");
    QTest::keyClicks(OffenerEditor(), " N Z0");
    QTest::keyClick(OffenerEditor(), Qt::Key_Return);
    EXPECT_EQ(AlsText(Maschine->Tafel->Suchen(0, 'a')), "Z0 a : c N Z0  ");

    // Delete removes the instruction of the selected cell.
    Gitter()->setCurrentIndex(Zelle(1, 'a'));
    QTest::keyClick(Gitter(), Qt::Key_Delete);
    EXPECT_EQ(Maschine->Tafel->Suchen(1, 'a'), nullptr);
    EXPECT_FALSE(memo().contains("Z1 a"));
}

TEST_F(Zustandstafel, ANewRowAndANewColumnComeWhenACellInThemIsTakenOver) {
    Befehl(0, 'a', 'a', 'R', 1);
    Form1->Anzeigen();
    Oeffnen();
    const int zeilen = Form8->Gitter().Zeilen();
    EXPECT_EQ(Form8->NeuerZustand(), 2);
    EXPECT_EQ(Modell()->headerData(zeilen, Qt::Vertical).toString(), "Z2");
    Tippen(Modell()->index(zeilen, 0), "_ S Z2");
    EXPECT_EQ(AlsText(Maschine->Tafel->Suchen(2, ' ')), "Z2 _ : _ S Z2  ");
    EXPECT_EQ(Form8->Gitter().Zeilen(), zeilen + 1);

    // The extra column first needs its symbol, typed into its heading.
    const int spalte = Form8->Gitter().Spalten();
    Tippen(Modell()->index(0, spalte), "x R Z0");
    EXPECT_NE(OffenerEditor(), nullptr);
    EXPECT_TRUE(Form8->Label_Meldung->text().contains("Kopf"))
        << Form8->Label_Meldung->text().toStdString();
    QTest::keyClick(OffenerEditor(), Qt::Key_Escape);
    ModalBeantworten([](QWidget* w) {
        auto* frage = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(frage, nullptr);
        frage->setTextValue("q");
        frage->accept();
    });
    QHeaderView* kopf = Gitter()->horizontalHeader();
    const QPoint mitte(kopf->sectionViewportPosition(spalte) + kopf->sectionSize(spalte) / 2,
                       kopf->height() / 2);
    QTest::mouseDClick(kopf->viewport(), Qt::LeftButton, {}, mitte);
    ASSERT_TRUE(Bis([&] { return Form8->NeuesZeichen().has_value(); }));
    EXPECT_EQ(Modell()->headerData(spalte, Qt::Horizontal).toString(), "q");
    Tippen(Modell()->index(Form8->Gitter().Zeile(0), spalte), "x R Z0");
    EXPECT_EQ(AlsText(Maschine->Tafel->Suchen(0, 'q')), "Z0 q : x R Z0  ");
    EXPECT_GE(Form8->Gitter().Spalte('q'), 0);
    EXPECT_FALSE(Form8->NeuesZeichen().has_value());
}

TEST_F(Zustandstafel, UndoAndRedoWorkForEachKindOfChangeFromEveryWindow) {
    Befehl(0, 'a', 'b', 'R', 1);
    Form1->Anzeigen();
    QAction* rueck = Menue("Rueckgaengig1");
    QAction* wieder = Menue("Wiederholen1");
    EXPECT_FALSE(rueck->isEnabled());
    Oeffnen();
    const auto anfang = Tafel();

    // A cell of the grid, undone with Ctrl+Z in the grid, redone with Ctrl+Y in the main
    // window and with Ctrl+Shift+Z in the grid.
    Tippen(Zelle(0, 'a'), "x L Z0");
    const auto geaendert = Tafel();
    ASSERT_NE(geaendert, anfang);
    EXPECT_TRUE(rueck->isEnabled());
    QTest::keyClick(Gitter(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Tafel(), anfang);
    EXPECT_EQ(Text(Zelle(0, 'a')), "b R Z1");
    EXPECT_TRUE(wieder->isEnabled());
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Tafel(), geaendert);
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
    Form8->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form8));
    QTest::keyClick(Gitter(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Tafel(), geaendert);

    // The table editor's takeover and delete, undone from the table editor's window.
    Knopf("Button_Tafel")->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form4));
    Form4->Edit_Eingabe->setText("Z3 c : d N Z3");
    Form4->BitBtn_nehmen->click();
    ASSERT_NE(Maschine->Tafel->Suchen(3, 'c'), nullptr);
    ASSERT_TRUE(Bis([&] { return Form8->Gitter().Zeile(3) >= 0; })); // shows in the grid
    EXPECT_EQ(Text(Zelle(3, 'c')), "d N Z3");
    Form4->Waehlen(0);
    Form4->Button_Delete->click();
    EXPECT_EQ(Maschine->Tafel->Count(), 1);
    QTest::keyClick(Form4->Button_Delete, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Maschine->Tafel->Count(), 2);
    EXPECT_EQ(Form4->Label_Anzahl->text(), "2"); // the editor shows it at once
    QTest::keyClick(Form4->Button_Delete, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Maschine->Tafel->Suchen(3, 'c'), nullptr);
    EXPECT_EQ(Tafel(), geaendert);

    // The tape editor's takeover, undone from the main window.
    Knopf("Button_Band")->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    const std::string band =
        std::string(Maschine->Band->LWort()) + Maschine->Band->Zeichen() + Maschine->Band->RWort();
    Form2->Edit_Eingabe->setText("abba");
    Form2->BitBtn_nehmen->click();
    EXPECT_EQ(Maschine->Band->Zeichen(), 'a');
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(std::string(Maschine->Band->LWort()) + Maschine->Band->Zeichen() +
                  Maschine->Band->RWort(),
              band);
    QTest::keyClick(Form1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Maschine->Band->RWort(), "bba");

    // Steps are no changes; Neu empties the list.
    Knopf("Button_Schritt")->click();
    EXPECT_TRUE(rueck->isEnabled());
    EXPECT_EQ(rueck->toolTip(), "Band uebernommen");
    // The editors are closed first: their inputs hold no untaken text to ask about.
    Form2->hide();
    Form4->hide();
    ModalBeantworten([](QWidget* w) {
        for (auto* knopf : w->findChildren<QPushButton*>())
            if (knopf->text().contains("Verwerfen"))
                knopf->click();
    });
    Menue("Neu1")->trigger();
    EXPECT_FALSE(rueck->isEnabled());
    EXPECT_FALSE(wieder->isEnabled());
}

TEST_F(Zustandstafel, TheRunIsMarkedAsInTheDiagramAndTheTableList) {
    Befehl(0, 'a', 'b', 'R', 1);
    Befehl(1, 'a', 'b', 'R', 0);
    Befehl(0, ' ', ' ', 'S', 0);
    Knopf("Button_Band")->click();
    Form2->Edit_Eingabe->setText("aa");
    Form2->BitBtn_nehmen->click();
    Oeffnen();
    ASSERT_TRUE(Bis([&] {
        return Form8->NaechsteZelle() == std::pair(Zelle(0, 'a').row(), Zelle(0, 'a').column());
    }));
    EXPECT_EQ(Form8->LetzteZelle(), std::pair(-1, -1));
    const QColor naechste(0xFF, 0xE0, 0x60), zuletzt(0xD3, 0x2F, 0x2F);
    EXPECT_EQ(Zelle(0, 'a').data(Qt::BackgroundRole).value<QColor>(), naechste);

    Knopf("Button_Schritt")->click();
    ASSERT_TRUE(Bis([&] {
        return Form8->LetzteZelle() == std::pair(Zelle(0, 'a').row(), Zelle(0, 'a').column());
    }));
    EXPECT_EQ(Form8->AktuelleZeile(), Form8->Gitter().Zeile(1));
    EXPECT_EQ(Zelle(0, 'a').data(Qt::BackgroundRole).value<QColor>(), zuletzt);
    EXPECT_EQ(Zelle(1, 'a').data(Qt::BackgroundRole).value<QColor>(), naechste);
    EXPECT_EQ(Modell()
                  ->headerData(Form8->Gitter().Zeile(1), Qt::Vertical, Qt::BackgroundRole)
                  .value<QColor>(),
              naechste);

    // The run ends with the S instruction of Z0 on the blank: executed last, and next.
    Maschine->Warten = 0;
    Knopf("Button_Lauf")->click();
    const std::pair<int, int> halt(Zelle(0, ' ').row(), Zelle(0, ' ').column());
    ASSERT_TRUE(Bis([&] { return Form8->LetzteZelle() == halt; }));
    EXPECT_EQ(Form8->NaechsteZelle(), halt);
    EXPECT_EQ(Form8->AktuelleZeile(), Form8->Gitter().Zeile(0));
    EXPECT_EQ(Zelle(1, 'a').data(Qt::BackgroundRole).value<QColor>(), QColor());
}

TEST_F(Zustandstafel, CopyPutsTheSelectionOrTheWholeGridOnTheClipboardAsTextAndHtml) {
    Befehl(0, 'a', 'b', 'R', 1, true);
    Befehl(1, ' ', ' ', 'S', 1);
    Form1->Anzeigen();
    Oeffnen();
    // The whole grid: states 0 and 1, the blank, a and b.
    QTest::mouseClick(Form8->Button_Kopieren, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "\t_\ta\tb\nZ0\t\tb R Z1 *\t\nZ1\t_ S Z1\t\t\n");
    // A stretch selected by the pupil, copied with Ctrl+C.
    Gitter()->setFocus();
    Gitter()->selectionModel()->select(QItemSelection(Zelle(0, ' '), Zelle(1, 'a')),
                                       QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(Gitter(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "\t_\ta\nZ0\t\tb R Z1 *\nZ1\t_ S Z1\t\n");
    const QMimeData* daten = QApplication::clipboard()->mimeData();
    ASSERT_NE(daten, nullptr);
    EXPECT_TRUE(daten->html().contains("<td>b R Z1 *</td>")) << daten->html().toStdString();
}

TEST_F(Zustandstafel, ExportWritesCsvHtmlAndLatexByTheEndingChosen) {
    Befehl(0, '=', '-', 'R', 1);
    Form1->Anzeigen();
    Oeffnen();
    QTemporaryDir ordner;
    for (const char* endung : {"csv", "html", "tex"}) {
        const QString pfad = ordner.filePath(QStringLiteral("tafel.") + endung);
        DateiWaehlen(pfad);
        QTest::mouseClick(Form8->Button_Exportieren, Qt::LeftButton);
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << endung;
        const QByteArray inhalt = datei.readAll();
        if (QByteArray(endung) == "csv")
            EXPECT_TRUE(inhalt.contains("\"'- R Z1\"")) << inhalt.toStdString();
        else if (QByteArray(endung) == "html")
            EXPECT_TRUE(inhalt.contains("<td>- R Z1</td>")) << inhalt.toStdString();
        else
            EXPECT_TRUE(inhalt.startsWith("\\begin{tabular}")) << inhalt.toStdString();
    }
}

TEST(ZustandstafelBlatt, TheWorksheetShowsTheGridInPlaceOfTheListOrEmptyWithItsHeadingsOnly) {
    QTemporaryDir ordner;
    const QString maschine = kBeispiele + "/palindrom.tm";
    const auto text = [&](const char* tafel) {
        const QString pdf = ordner.filePath(QStringLiteral("%1.pdf").arg(tafel));
        QProcess p;
        p.start(QStringLiteral(ZELLOMAT_PROGRAMM),
                {"--arbeitsblatt", pdf, maschine, QStringLiteral("--tafel=") + tafel});
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        QProcess leser;
        leser.start(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"});
        EXPECT_TRUE(leser.waitForFinished(60000));
        QString t = QString::fromUtf8(leser.readAllStandardOutput());
        t.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
        return t;
    };
    // Palindrome: rows Z0 to Z7, columns _, a, b; Z0 reads "_ S Z6", "_ R Z1", "_ R Z2".
    const QString gitter = text("gitter");
    EXPECT_TRUE(gitter.contains(" _ a b\n")) << gitter.toStdString();
    EXPECT_TRUE(gitter.contains("Z0 _ S Z6 _ R Z1 _ R Z2\n")) << gitter.toStdString();
    EXPECT_FALSE(gitter.contains("Z0 a : _ R Z1")); // no list
    const QString leer = text("leer");
    EXPECT_TRUE(leer.contains(" _ a b\n")) << leer.toStdString();
    for (int z = 0; z <= 7; ++z)
        EXPECT_TRUE(leer.contains(QStringLiteral("\nZ%1\n").arg(z))) << z << leer.toStdString();
    EXPECT_FALSE(leer.contains("R Z1"));
    // Both: the list on the first page, the grid after it.
    const QString beides = text("beides");
    EXPECT_TRUE(beides.contains("Z0 a : _ R Z1"));
    EXPECT_GT(beides.indexOf("Z0 _ S Z6 _ R Z1"), beides.indexOf("Z0 a : _ R Z1"));
    // A word the command line does not know is refused.
    QProcess falsch;
    falsch.start(QStringLiteral(ZELLOMAT_PROGRAMM),
                 {"--arbeitsblatt", ordner.filePath("x.pdf"), maschine, "--tafel=bunt"});
    ASSERT_TRUE(falsch.waitForFinished(60000));
    EXPECT_EQ(falsch.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(falsch.readAllStandardError()).contains("--tafel="));
}

TEST_F(Zustandstafel, TypedStatePositionAndDelayAndBandZurueckAreUndoneAndRedone) {
    struct Fall {
        const char* feld;
        const char* text;
        std::function<std::int32_t()> wert;
    };
    const Fall faelle[] = {
        {"Edit_Zustand", "Z7", [] { return Maschine->Zustand; }},
        {"Edit_Position", "5", [] { return Maschine->Band->Position(); }},
        {"Edit_Warten", "3", [] { return Maschine->Warten; }},
    };
    QAction* rueck = Menue("Rueckgaengig1");
    QAction* wieder = Menue("Wiederholen1");
    for (const Fall& f : faelle) {
        const std::int32_t vorher = f.wert();
        QLineEdit* feld = Feld(f.feld);
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, f.text);
        QTest::keyClick(feld, Qt::Key_Tab); // leaving the field applies it
        ASSERT_NE(f.wert(), vorher) << f.feld;
        const std::int32_t nachher = f.wert();
        rueck->trigger();
        EXPECT_EQ(f.wert(), vorher) << f.feld;
        EXPECT_EQ(feld->text(), QString::number(vorher)) << f.feld;
        wieder->trigger();
        EXPECT_EQ(f.wert(), nachher) << f.feld;
    }

    // "Band zurueck" after two steps puts the tape, state and step count back; undone, the
    // machine is as after the steps again.
    Befehl(7, ' ', 'x', 'R', 8);
    Befehl(8, ' ', 'y', 'R', 7);
    Maschine->Warten = 0;
    Form1->Anzeigen();
    Knopf("Button_Bd_sichern")->click();
    Knopf("Button_Schritt")->click();
    Knopf("Button_Schritt")->click();
    const std::string nachSchritten =
        std::string(Maschine->Band->LWort()) + "|" + std::to_string(Maschine->Zustand);
    Knopf("Button_Bd_zurueck")->click();
    EXPECT_EQ(Maschine->Schritte, 0);
    EXPECT_EQ(rueck->toolTip(), "Band zurueck");
    rueck->trigger();
    EXPECT_EQ(std::string(Maschine->Band->LWort()) + "|" + std::to_string(Maschine->Zustand),
              nachSchritten);
    EXPECT_EQ(Maschine->Schritte, 2);
    EXPECT_TRUE(Form1->isWindowModified());
}

TEST_F(Zustandstafel, ATypedStateAndANewTapeShowAtOnceWithTheFindingsOfAFreshGrid) {
    // From Z0 the row of Z2 is unreachable; from Z2 it is not: the findings move with the
    // state typed into the main window.
    Befehl(0, 'a', 'b', 'R', 1);
    Befehl(1, 'b', 'b', 'S', 1);
    Befehl(2, 'a', 'a', 'R', 0);
    Form1->Anzeigen();
    Oeffnen();
    // The window's grid and every cell of its view against the model's grid of the machine
    // as it is now.
    const auto wieFrisch = [&](const char* schritt) {
        std::string symbole(Maschine->Band->LWort());
        symbole += Maschine->Band->Zeichen();
        symbole += Maschine->Band->RWort();
        const TZustandsgitter frisch(*Maschine->Tafel, Maschine->Zustand, symbole);
        const TZustandsgitter& g = Form8->Gitter();
        ASSERT_EQ(g.Zustaende(), frisch.Zustaende()) << schritt;
        ASSERT_EQ(g.Zeichen(), frisch.Zeichen()) << schritt;
        ASSERT_EQ(Modell()->rowCount(), frisch.Zeilen() + 1) << schritt;
        ASSERT_EQ(Modell()->columnCount(), frisch.Spalten() + 1) << schritt;
        EXPECT_EQ(g.AllgemeineBefunde(), frisch.AllgemeineBefunde()) << schritt;
        for (int z = 0; z < frisch.Zeilen(); ++z) {
            EXPECT_EQ(Modell()->headerData(z, Qt::Vertical).toString(),
                      ZuQString(TZustandsgitter::ZeilenKopf(frisch.Zustaende()[z])));
            for (int s = 0; s < frisch.Spalten(); ++s) {
                EXPECT_EQ(g.Befunde(z, s), frisch.Befunde(z, s)) << schritt << " " << z << "," << s;
                const QString tip = Modell()->index(z, s).data(Qt::ToolTipRole).toString();
                for (const std::string& b : frisch.Befunde(z, s))
                    EXPECT_TRUE(tip.contains(ZuAnzeige(b))) << schritt << ": " << b;
            }
        }
        // The current state's row is marked.
        EXPECT_EQ(Form8->AktuelleZeile(), frisch.Zeile(Maschine->Zustand)) << schritt;
        EXPECT_EQ(
            Modell()
                ->headerData(frisch.Zeile(Maschine->Zustand), Qt::Vertical, Qt::BackgroundRole)
                .value<QColor>(),
            QColor(0xFF, 0xE0, 0x60))
            << schritt;
    };
    const auto feldTippen = [&](const char* name, const QString& text) {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        QLineEdit* feld = Feld(name);
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab); // leaving the field applies it
        QApplication::processEvents();
    };
    wieFrisch("geoeffnet");
    const auto befundeZ2a = [] {
        return Form8->Gitter().Befunde(Form8->Gitter().Zeile(2), Form8->Gitter().Spalte('a'));
    };
    ASSERT_FALSE(befundeZ2a().empty()); // the fixture: Z2 a is unreachable from Z0

    // A state with a row of its own: no row more, the findings of a start there.
    feldTippen("Edit_Zustand", "Z2");
    ASSERT_EQ(Maschine->Zustand, 2);
    EXPECT_TRUE(befundeZ2a().empty());
    wieFrisch("Z2");

    // A state the table does not name: a new row, marked.
    feldTippen("Edit_Zustand", "7");
    ASSERT_EQ(Maschine->Zustand, 7);
    EXPECT_GE(Form8->Gitter().Zeile(7), 0);
    wieFrisch("Z7");

    // Undone from the main window: the row goes again.
    Menue("Rueckgaengig1")->trigger();
    ASSERT_EQ(Maschine->Zustand, 2);
    EXPECT_LT(Form8->Gitter().Zeile(7), 0);
    wieFrisch("rueckgaengig");

    // A new symbol on the tape: a new column.
    Knopf("Button_Band")->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form2));
    Form2->Edit_Eingabe->setText("acd");
    Form2->BitBtn_nehmen->click();
    QApplication::processEvents();
    EXPECT_GE(Form8->Gitter().Spalte('c'), 0);
    EXPECT_GE(Form8->Gitter().Spalte('d'), 0);
    wieFrisch("Band");

    // A position typed: the head on another cell, the grid as fresh.
    feldTippen("Edit_Position", "2");
    ASSERT_EQ(Maschine->Band->Position(), 2);
    wieFrisch("Position");

    // A cell edit that keeps rows and columns keeps the view's selection.
    const QModelIndex zelle = Zelle(1, 'a');
    Gitter()->setCurrentIndex(zelle);
    feldTippen("Edit_Zustand", "Z0");
    EXPECT_EQ(Gitter()->currentIndex(), zelle);
    wieFrisch("Z0");
}
