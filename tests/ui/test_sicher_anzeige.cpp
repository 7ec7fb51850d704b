// The main window shows the machine as it is: the table list that cannot be typed into, the
// refresh before the pause, status fields wide enough for every value, the state field that
// reads "Z3"; the machine file named on the command line.
#include "SicherTest.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The main window shows the machine as it is

TEST_F(Sicher, TheTableListCannotBeTypedIntoButCopiedFrom) {
    VonHand("Z0 _ : 1 R Z0");
    auto* memo = Control<QPlainTextEdit>(Form1, "Memo_Tafel");
    const QString tafel = memo->toPlainText();
    ASSERT_FALSE(tafel.isEmpty());
    QApplication::clipboard()->setText(QStringLiteral("Z9 x : y L Z9"));
    memo->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), tafel);
    // Selecting and copying still work.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), tafel);
}

// At delay 10 a step stays for a second: the window shows it during that second, and steps
// clicked meanwhile show at once.
TEST_F(Sicher, EveryStepIsShownBeforeItsPause) {
    for (const char* text : {"Z0 _ : 1 R Z0", "Z1 _ : 1 S Z2"})
        VonHand(text);
    ASSERT_EQ(Maschine->Warten, 10);
    QStringList gesehen;
    bool ersterZurueck = false;
    const auto sehen = [&] {
        gesehen << Feld("Edit_Schritte")->text() + "/" + Feld("Edit_Position")->text();
    };
    // Two further clicks while the first step's pause lasts, each looked at right after.
    QTimer::singleShot(100, Form1, [&] {
        sehen();
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(200, Form1, [&] {
        sehen();
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(300, Form1, [&] {
        sehen();
        EXPECT_FALSE(ersterZurueck);
        // The machine halts at the next step: its reason at once too.
        Maschine->Zustand = 1;
        Knopf("Button_Schritt")->click();
    });
    QTimer::singleShot(400, Form1, [&] {
        sehen();
        gesehen << Grund();
    });
    Knopf("Button_Schritt")->click();
    ersterZurueck = true;
    EXPECT_EQ(gesehen, (QStringList{"1/1", "2/2", "3/3", "4/3", "Stopp-Befehl, Endzustand Z2"}));
}

TEST_F(Sicher, StatusFieldsShowEveryDigitOfTheirWidestValues) {
    struct Feldwert {
        const char* feld;
        std::function<void(std::int32_t)> setzen;
    };
    const Feldwert felder[] = {
        {"Edit_Zustand",
         [](std::int32_t w) {
             Maschine->Zustand = w;
             Form1->Anzeigen();
         }},
        // The tape cannot reach that far: the value as the learner types it.
        {"Edit_Position",
         [](std::int32_t w) {
             Form1->findChild<QLineEdit*>("Edit_Position")->setText(QString::number(w));
         }},
        {"Edit_Schritte",
         [](std::int32_t w) {
             Maschine->Schritte = w;
             Form1->Anzeigen();
         }},
        {"Edit_Warten",
         [](std::int32_t w) {
             Maschine->Warten = w;
             Form1->Anzeigen();
         }},
    };
    for (const Feldwert& f : felder)
        for (const std::int32_t wert : {INT32_MIN, INT32_MAX}) {
            SCOPED_TRACE(std::string(f.feld) + " " + std::to_string(wert));
            f.setzen(wert);
            QLineEdit* e = Feld(f.feld);
            ASSERT_EQ(e->text(), QString::number(wert));
            // The text's width against the room inside the frame and the edit's margins.
            QStyleOptionFrame o;
            o.initFrom(e);
            o.rect = e->rect();
            o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
            const QRect innen = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e);
            EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()) + 1, innen.width() - 4);
            // Nothing scrolled: with the cursor at the end the first character is still at
            // the left edge.
            e->setCursorPosition(static_cast<int>(e->text().size()));
            EXPECT_EQ(e->cursorPositionAt(QPoint(innen.left() + 3, e->height() / 2)), 0);
            f.setzen(0);
        }
    // The font still of a readable size.
    EXPECT_GE(QFontInfo(Feld("Edit_Schritte")->font()).pixelSize(), 14);
}

TEST_F(Sicher, TheStateFieldReadsTheNotationsStates) {
    struct Fall {
        const char* text;
        std::int32_t zustand; // -1: refused with "Eingabefehler"
    };
    const Fall faelle[] = {{"Z3", 3},   {"z12", 12},   {"  Z7", 7},         {"Z0", 0},
                           {"5", 5},    {"Z", -1},     {"Z-3", -1},         {"ZZ3", -1},
                           {"Z3a", -1}, {"Z $10", -1}, {"Z99999999999", -1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // After a box the main window must be made active again, as the learner's click does:
        // keys typed into an inactive window's field reach nothing.
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Maschine->Zustand = 42;
        Form1->Anzeigen();
        BoxInhalt box;
        if (f.zustand < 0)
            BoxLesen(&box);
        QLineEdit* feld = Feld("Edit_Zustand");
        feld->setFocus(Qt::OtherFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(f.text));
        QTest::keyClick(feld, Qt::Key_Tab);
        if (f.zustand < 0) {
            ASSERT_TRUE(WartenBis([&] { return box.Gesehen; }));
            EXPECT_TRUE(box.Text.startsWith("Eingabefehler\nEine ganze Zahl, etwa 3 oder Z3"));
            EXPECT_EQ(Maschine->Zustand, 42);
            Feld("Edit_Position")->setFocus(Qt::OtherFocusReason);
        } else {
            EXPECT_FALSE(box.Gesehen);
            EXPECT_EQ(Maschine->Zustand, f.zustand);
            EXPECT_EQ(feld->text(), QString::number(f.zustand));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The machine file named on the command line

TEST_F(Sicher, TheFileNamedAtStartIsLoadedWithTheMessagesOfLaden) {
    TMaschine klein;
    klein.LadenAusDatei(kKlein.toStdString());
    StartdateiLaden({QStringLiteral("zellomat"), kKlein});
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");
    EXPECT_EQ(Tafel(*Maschine), Tafel(klein));
    EXPECT_FALSE(Form1->isWindowModified());
    // "Band zurueck" returns to the tape just loaded, as after "Laden".
    EXPECT_TRUE(Knopf("Button_Bd_zurueck")->isEnabled());

    BoxInhalt box;
    BoxLesen(&box);
    StartdateiLaden({QStringLiteral("zellomat"), Pfad("gibt-es-nicht.tm")});
    EXPECT_TRUE(box.Gesehen);
    EXPECT_EQ(box.Text, "File not found.");
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : klein.tm");

    // Without a name the fresh machine stays.
    StartdateiLaden({QStringLiteral("zellomat")});
    EXPECT_EQ(Tafel(*Maschine), Tafel(klein));
}

} // namespace
