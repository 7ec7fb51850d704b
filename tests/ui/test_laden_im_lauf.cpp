// A failed load nested in a run at delay 0: the error box shows, and the run goes on with its
// own machine.
#include "ZuverlaessigkeitTest.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

const QString kDaten = QStringLiteral(ZELLOMAT_TESTDATEN "/zuverlaessigkeit");

struct LadeFall {
    const char* name;
    const char* datei;
    const char* meldung;

    friend void PrintTo(const LadeFall& f, std::ostream* os) { *os << f.name; }
};

class LadenImLauf : public Zuverlaessigkeit, public ::testing::WithParamInterface<LadeFall> {};

TEST_P(LadenImLauf, FailureIsReportedAndTheRunGoesOn) {
    Maschine->Warten = 0;
    // Runs until stopped: to and fro over a word of 1s that grows at each turn, which the
    // endless-run check cannot tell from a machine that halts later.
    Befehl(0, '1', '1', 'R', 0);
    Befehl(0, ' ', '1', 'L', 1);
    Befehl(1, '1', '1', 'L', 1);
    Befehl(1, ' ', '1', 'R', 0);
    Form1->Anzeigen();
    const QString titel = Form1->windowTitle();
    const QString datei = kDaten + "/" + QString::fromLatin1(GetParam().datei);

    // Ends the run, and so the test, should it hang.
    QTimer wache;
    wache.setSingleShot(true);
    bool abgebrochen = false;
    QObject::connect(&wache, &QTimer::timeout, [&] {
        abgebrochen = true;
        if (QWidget* w = QApplication::activeModalWidget())
            w->close();
        Maschine->Unterbrochen = true;
    });
    wache.start(20000);

    BoxInhalt box;
    std::int32_t schritteBeiBox = -1;
    QPushButton* stopp = Knopf("Button_Stopp");
    QTimer::singleShot(30, Form1, [&] {
        ModalBeantworten([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EintippenUndWaehlen(dialog, datei);
            ModalBeantworten([&](QWidget* b) {
                auto* meldung = qobject_cast<QMessageBox*>(b);
                ASSERT_NE(meldung, nullptr);
                box.Text = meldung->text();
                box.Gesehen = true;
                schritteBeiBox = Maschine->Schritte;
                meldung->button(QMessageBox::Ok)->click();
                // The run goes on after the box: stop it a little later.
                QTimer::singleShot(50, stopp,
                                   [stopp] { QTest::mouseClick(stopp, Qt::LeftButton); });
            });
        });
        Form1->findChild<QAction*>("Laden1")->trigger();
    });
    QTest::mouseClick(Knopf("Button_Lauf"), Qt::LeftButton);

    EXPECT_FALSE(abgebrochen);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, GetParam().meldung);
    EXPECT_GT(schritteBeiBox, 0);
    EXPECT_GT(Maschine->Schritte, schritteBeiBox);
    EXPECT_TRUE(Maschine->Unterbrochen);
    EXPECT_EQ(Aufnehmen().Tafel, (std::vector<std::string>{"Z0 _ : 1 L Z1  ", "Z0 1 : 1 R Z0  ",
                                                           "Z1 _ : 1 R Z0  ", "Z1 1 : 1 L Z1  "}));
    // The run went on with its own tape: a word of 1s only, the head on it or next to it.
    const std::string wort =
        std::string(Maschine->Band->LWort()) + Maschine->Band->Zeichen() + Maschine->Band->RWort();
    EXPECT_EQ(wort.find_first_not_of(" 1"), std::string::npos);
    EXPECT_GT(std::count(wort.begin(), wort.end(), '1'), 2);
    EXPECT_EQ(Feld("Edit_Position")->text(), QString::number(Maschine->Band->Position()));
    EXPECT_EQ(Form1->windowTitle(), titel);
    EXPECT_EQ(Feld("Edit_Schritte")->text(), QString::number(Maschine->Schritte));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LadenImLauf,
    ::testing::Values(LadeFall{"FehlendeDatei", "gibt-es-nicht.tm", "File not found."},
                      LadeFall{"KaputteDatei", "kaputt.tm", "Invalid numeric input."}),
    [](const ::testing::TestParamInfo<LadeFall>& info) { return std::string(info.param.name); });

} // namespace
