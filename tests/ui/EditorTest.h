#pragma once
// What the tests of the two editors share: the editors shown with their change events
// counted, a click on a button, the Tab order, the lines of a list, and an instruction put
// into the table.
#include "ProgrammTest.h"

#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>

#include <ostream>
#include <utility>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

inline void Klick(QPushButton* knopf) {
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
}

/// The next control that the Tab key reaches from w.
inline QWidget* NaechsterTabStop(QWidget* w) {
    do
        w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisible());
    return w;
}

inline QStringList Zeilen(const QPlainTextEdit* memo) {
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

class EditorTest : public ProgrammTest {
protected:
    /// Shows the table editor with OnAenderung counting its calls and senders.
    TForm4* Tafeleditor() {
        Form4->OnAenderung = [this](void* sender) {
            ++aenderungen;
            absender = sender;
        };
        Form4->show();
        QApplication::processEvents();
        return Form4;
    }
    /// Shows the tape editor with OnAenderung counting its calls; the handler notes what the
    /// editor's own tape fields showed at that moment.
    TForm2* Bandeditor() {
        Form2->OnAenderung = [this](void* sender) {
            ++aenderungen;
            absender = sender;
            lwortBeimEreignis = Form2->Edit_LWort->text();
        };
        Form2->show();
        QApplication::processEvents();
        return Form2;
    }

    int aenderungen = 0;
    void* absender = nullptr;
    QString lwortBeimEreignis;
};

} // namespace
