#include "ui/UViewBand.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Form2")); }
TForm2::~TForm2() = default;
void TForm2::MaschineErsetzt() {}
