/*
 * Starts the program before each test and takes it down afterwards, and gives tests ways to fill
 * the machine's table, wait on a condition and answer modal widgets. An answer is armed first and
 * a timer hands it the widget later, from the event loop the widget runs. Message boxes, file
 * dialogs and loading through the menu all build on that one mechanism.
 */
#include "ProgrammTest.h"

#include "model/maschine/UBefehl.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

void ProgrammTest::SetUp() {
    Programmstart();
    Form1->show();
    QApplication::processEvents();
}

void ProgrammTest::TearDown() {
    for (QWidget* w :
         {static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form1)})
        if (w)
            w->hide();
    Programmende();
    Maschine.reset();
    QApplication::processEvents();
}

void Befehl(std::int32_t zustand, char zeichen, char neu, char bewegung, std::int32_t folge,
            bool halt) {
    auto b = std::make_unique<TBefehl>();
    b->Setzen(zustand, zeichen, neu, bewegung, folge, halt);
    Maschine->Tafel->Einfuegen(std::move(b));
}

void Befehl(const char* notation) {
    auto befehl = BefehlAusText(notation, Maschine->Band->Bewegungen());
    ASSERT_NE(befehl, nullptr) << notation;
    Maschine->Tafel->Einfuegen(std::move(befehl));
}

::testing::AssertionResult WartenBis(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    // The condition is tested before the clock, so one that already holds succeeds even with ms =
    // 0.
    while (!bedingung()) {
        if (uhr.elapsed() >= ms)
            return ::testing::AssertionFailure() << "still not so after " << ms << " ms";
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return ::testing::AssertionSuccess();
}

QString GezeigterTitel() {
    return Form1 && Form1->windowHandle() ? Form1->windowHandle()->title() : QString();
}

void ModalBeantworten(std::function<void(QWidget*)> antwort) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, antwort]() {
        if (QWidget* w = QApplication::activeModalWidget()) {
            // The timer stops before the answer runs; otherwise a further event loop inside the
            // answer could fire it again and answer twice. deleteLater, because the timer's own
            // slot is still executing.
            timer->stop();
            timer->deleteLater();
            antwort(w);
        }
    });
    timer->start();
}

void BoxLesen(BoxInhalt* inhalt) {
    ModalBeantworten([inhalt](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Another kind of widget is closed unread and Gesehen stays false, so a test waiting for
        // it times out.
        if (box == nullptr) {
            w->close();
            return;
        }
        inhalt->Titel = box->windowTitle();
        inhalt->Text = box->text();
        inhalt->Icon = box->icon();
        inhalt->Gesehen = true;
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
    });
}

void Waehlen(QWidget* w, const QString& name, const QString& filter) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    ASSERT_NE(dialog, nullptr);
    if (QWidget* fokus = dialog->focusWidget())
        fokus->clearFocus();
    if (!filter.isEmpty())
        dialog->selectNameFilter(filter);
    dialog->selectFile(name);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
}

std::function<void(QWidget*)> DateiAntwort(const QString& pfad) {
    return [pfad](QWidget* w) { Waehlen(w, pfad); };
}

void FensterTest::Laden(const QString& pfad) {
    ModalBeantworten(DateiAntwort(pfad));
    Control<QAction>(Form1, "Laden1")->trigger();
}
