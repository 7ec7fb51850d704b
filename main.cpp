#include "ui/haupt.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Programmstart();
    Form1->show();
    return QApplication::exec();
}
