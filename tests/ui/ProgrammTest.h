#pragma once
// Fixture for the window tests: starts the program exactly as main does and answers the
// modal boxes and dialogs the program opens.

#include "ui/haupt.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

class ProgrammTest : public ::testing::Test {
protected:
    /// Programmstart, then Form1 shown and the pending events processed.
    void SetUp() override;
    /// Closes and destroys the windows.
    void TearDown() override;

    /// Finds a control of a window by its objectName; fails the test when it is missing.
    template <class T> static T* Control(QWidget* fenster, const char* name) {
        T* w = fenster->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << "missing control " << name;
        return w;
    }
};

/// The same with the main window active, as the learner has it, and its controls at hand.
class FensterTest : public ProgrammTest {
protected:
    void SetUp() override {
        ProgrammTest::SetUp();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    static QLineEdit* Feld(const char* name) { return Control<QLineEdit>(Form1, name); }
    static QLabel* Text(const char* name) { return Control<QLabel>(Form1, name); }
    static QPushButton* Knopf(const char* name) { return Control<QPushButton>(Form1, name); }
    /// "Laden" through the menu, with the file chosen in the open dialog.
    static void Laden(const QString& pfad);
    /// The reason line under the control group.
    static QString Grund() { return Control<QLabel>(Form1, "Label_Grund")->text(); }
};

/// Puts the instruction into the machine's table (Einfuegen: in key order, replacing one of the
/// same state and symbol).
void Befehl(std::int32_t zustand, char zeichen, char neu, char bewegung, std::int32_t folge,
            bool halt = false);
/// The same from the notation ("Z0 a : b R Z1"); fails the test when the text is none.
void Befehl(const char* notation);

/// Processes events (sleeping in the event loop between them) until `bedingung` holds, at
/// most `ms` milliseconds. Its result fails the GoogleTest test on a timeout when asserted:
///     ASSERT_TRUE(WartenBis([&] { return box.Gesehen; }));
/// (Qt Test's QTRY_VERIFY only returns on a timeout, and GoogleTest never sees it.)
::testing::AssertionResult WartenBis(const std::function<bool()>& bedingung, int ms = 5000);

/// The main window's title as the window manager shows it: Qt's modified mark ("*") in place
/// of the "[*]" placeholder, or nothing there.
QString GezeigterTitel();

/// Arranges that the next modal widget (box or dialog) that opens is handed to antwort, which
/// must close it (accept, reject, click a button). Returns at once; the answer runs from the
/// event loop of the modal widget. Call before the action that opens it.
void ModalBeantworten(std::function<void(QWidget*)> antwort);
/// Chooses the name in an open file dialog (with the filter, when given) and confirms it. The
/// name field takes the name only while it has no focus, as it has right after the dialog
/// opened. Fails the test when w is no file dialog.
void Waehlen(QWidget* w, const QString& name, const QString& filter = {});
/// An answer for ModalBeantworten: chooses pfad in the file dialog and accepts it (Waehlen).
std::function<void(QWidget*)> DateiAntwort(const QString& pfad);

/// The text and caption of the next message box, which is then closed with OK.
struct BoxInhalt {
    QString Titel;
    QString Text;
    int Icon = -1; // QMessageBox::Icon
    bool Gesehen = false;
};
/// Arranges that the next message box is read into *inhalt and closed with OK.
void BoxLesen(BoxInhalt* inhalt);
