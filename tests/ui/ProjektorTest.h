#pragma once
// Fixture for the projector's tests, on a screen of 1920 x 1080 (daten/bildschirm.json): the
// palindrome machine loaded through the menu; the level back at 100 % after each test.
#include "ProgrammTest.h"

#include "ui/UDiagramm.h"
#include "ui/UTesten.h"
#include "ui/UZoom.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class Projektor : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        ASSERT_EQ(Form1->screen()->availableGeometry().size(), QSize(1920, 1080));
        // Through the menu, as the learner does: the window's history starts with the file.
        Laden(QStringLiteral(ZELLOMAT_BEISPIELE) + "/palindrom.tm");
    }
    void TearDown() override {
        Zoom::Zuruecksetzen();
        for (QWidget* w : {static_cast<QWidget*>(Form5), static_cast<QWidget*>(Form6)})
            w->hide();
        FensterTest::TearDown();
    }

    static void Zeigen(QWidget* fenster) {
        fenster->show();
        // The activations still queued from the dialog of the load come first.
        QTest::qWait(20);
        fenster->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    }
    static void Tasten(QWidget* fenster, Qt::Key taste, Qt::KeyboardModifiers mit = {}) {
        QWidget* ziel =
            QApplication::focusWidget() && QApplication::focusWidget()->window() == fenster
                ? QApplication::focusWidget()
                : fenster;
        QTest::keyClick(ziel, taste, mit);
        QApplication::processEvents();
    }
};
