#include "ui/haupt.h"

#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QApplication>

std::shared_ptr<TMaschine> Maschine;
TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    Maschine = std::make_shared<TMaschine>();
}

TForm1::~TForm1() = default;

void TForm1::Anzeigen() {}
void TForm1::NachSchritt(void*) {}
void TForm1::EditorGeaendert(void*) { Anzeigen(); }

void Programmstart() {
    QApplication::setApplicationName(QString::fromLatin1(kAnwendungsTitel));
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form4 = new TForm4();
}
