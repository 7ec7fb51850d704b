#include "ui/UViewTafel.h"

#include "ui/haupt.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Form4")); }
TForm4::~TForm4() = default;
void TForm4::MaschineErsetzt() {}

std::unique_ptr<TBefehl> TForm4::BefehlAusText(std::string_view text) {
    return ::BefehlAusText(text, Maschine->Band->Bewegungen());
}
