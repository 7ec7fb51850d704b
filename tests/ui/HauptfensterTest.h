#pragma once
// What the tests of the main window share: the window active with its controls at hand, its
// two appearances (working, halted), the status fields as shown, and a file dialog answered.
#include "ProgrammTest.h"

#include <QAction>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kTitel = QStringLiteral("Zellomat  V 0.nix");
const QString kDatenOrdner = QStringLiteral(ZELLOMAT_TESTDATEN);

inline QString Leer(int n) {
    return QString(n, QLatin1Char(' '));
}

class Hauptfenster : public FensterTest {
protected:
    QAction* Menue(const char* name) { return Control<QAction>(Form1, name); }
    QPlainTextEdit* Memo() { return Control<QPlainTextEdit>(Form1, "Memo_Tafel"); }

    bool Gestoppt() {
        return !Text("Label_Stop")->isHidden() && !Knopf("Button_Reset")->isHidden() &&
               Control<QGroupBox>(Form1, "GBox_Bedienfeld")->isHidden();
    }
    bool Arbeitend() {
        return Text("Label_Stop")->isHidden() && Knopf("Button_Reset")->isHidden() &&
               !Control<QGroupBox>(Form1, "GBox_Bedienfeld")->isHidden();
    }

    // The status fields as the window shows them.
    std::vector<QString> Status() {
        return {Feld("Edit_Zustand")->text(), Feld("Edit_Position")->text(),
                Feld("Edit_Schritte")->text(), Feld("Edit_Warten")->text()};
    }

    // Answers the next file dialog with the name and OK.
    static void DateiWaehlen(const QString& name) {
        ModalBeantworten([name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            Waehlen(dialog, name);
        });
    }
};

} // namespace
