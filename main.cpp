#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/haupt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Programmstart();
    Form1->show();
    // "zellomat palindrom.tm" (also the desktop entry's "%f"): the file is loaded at once.
    StartdateiLaden(QCoreApplication::arguments());
    const int ergebnis = QApplication::exec();
    // The event loop has returned, so no handler of a window is on the stack any more.
    Programmende();
    return ergebnis;
}
