#include "ui/UArbeitsblatt.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZoom.h"
#include "ui/haupt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // "--arbeitsblatt AUSGABE.pdf DATEI.tm" writes the worksheet and ends, without a window.
    if (const auto status = ArbeitsblattAufruf(argc, argv))
        return *status;
    QApplication app(argc, argv);
    QStringList argumente = QApplication::arguments();
    const auto zoom = Zoom::AusArgumenten(argumente);
    if (!zoom)
        return 1;
    Programmstart();
    Zoom::Setzen(*zoom);
    Form1->show();
    // "zellomat palindrom.tm" (also the desktop entry's "%f"): the file is loaded at once.
    StartdateiLaden(argumente);
    const int ergebnis = QApplication::exec();
    // The event loop has returned, so no handler of a window is on the stack any more.
    Programmende();
    return ergebnis;
}
