#include "ui/UViewBand.h"

#include "ui/UGemeinsam.h"
#include "ui/haupt.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

TForm2* Form2 = nullptr;

namespace {

// A tape field: one character is one cell, and a tape of any length fits (QLineEdit would
// cut it at 32767 characters).
QLineEdit* Bandfeld(QWidget* eltern, const char* name, int x, int y, int b, int h, bool lesen) {
    auto* f = new QLineEdit(eltern);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(x, y, b, h);
    f->setFont(FesteSchrift(20, true));
    f->setReadOnly(lesen);
    f->setMaxLength(std::numeric_limits<int>::max());
    f->setLayoutDirection(Qt::LeftToRight);
    return f;
}

} // namespace

TForm2::TForm2(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form2", "Band-Editor");
    setFont(SansSchrift(14));
    TextFarbe(this, Fenstertext());

    GB_Eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    GB_Eingabe->setObjectName(QStringLiteral("GB_Eingabe"));
    GB_Eingabe->setFont(SansSchrift(17));
    DesktopHintergrund(GB_Eingabe);

    Edit_Eingabe = Bandfeld(GB_Eingabe, "Edit_Eingabe", 8, 18, 921, 31, false);

    Label_Hinweis = new QLabel(QStringLiteral("^  Position des S/L-Kopfs"), this);
    Label_Hinweis->setObjectName(QStringLiteral("Label_Hinweis"));
    Label_Hinweis->setTextFormat(Qt::PlainText);
    Label_Hinweis->setGeometry(704, 72, 194, 20);
    Label_Hinweis->setFont(SansSchrift(17, false, true));
    TextFarbe(Label_Hinweis, Qt::red);
    Mitwachsen(Label_Hinweis);

    GBox_Tafel = new QGroupBox(QStringLiteral("Band"), this);
    GBox_Tafel->setObjectName(QStringLiteral("GBox_Tafel"));
    GBox_Tafel->setGeometry(0, 161, 954, 65);
    GBox_Tafel->setFont(SansSchrift(17));
    DesktopHintergrund(GBox_Tafel);

    Edit_LWort = Bandfeld(GBox_Tafel, "Edit_LWort", 8, 18, 425, 31, true);
    Edit_Zeichen = Bandfeld(GBox_Tafel, "Edit_Zeichen", 446, 18, 35, 31, true);
    Edit_RWort = Bandfeld(GBox_Tafel, "Edit_RWort", 496, 18, 425, 31, true);

    BitBtn_kopieren =
        EditorBildKnopf(this, "BitBtn_kopieren", "Kopieren", 264, 80, 177, 49, Qt::UpArrow);
    BitBtn_nehmen =
        EditorBildKnopf(this, "BitBtn_nehmen", "Uebernehmen", 488, 80, 177, 49, Qt::DownArrow);
    Button_loeschen = EditorKnopf(this, "Button_loeschen", "Loeschen", 80, 80, 97, 33);
    Button_Exit = EditorKnopf(this, "Button_Exit", "Exit", 816, 240, 83, 33);

    setTabOrder(Edit_Eingabe, BitBtn_kopieren);
    setTabOrder(BitBtn_kopieren, BitBtn_nehmen);
    setTabOrder(BitBtn_nehmen, Button_loeschen);
    setTabOrder(Button_loeschen, Button_Exit);
    setTabOrder(Button_Exit, Edit_LWort);
    setTabOrder(Edit_LWort, Edit_Zeichen);
    setTabOrder(Edit_Zeichen, Edit_RWort);

    connect(BitBtn_kopieren, &QPushButton::clicked, this,
            [this] { BitBtn_kopierenClick(BitBtn_kopieren); });
    connect(BitBtn_nehmen, &QPushButton::clicked, this,
            [this] { BitBtn_nehmenClick(BitBtn_nehmen); });
    connect(Button_loeschen, &QPushButton::clicked, this,
            [this] { Button_loeschenClick(Button_loeschen); });
    connect(Button_Exit, &QPushButton::clicked, this, [this] { Button_ExitClick(Button_Exit); });

    move(251, 360);
    resize(962, 320);
    GB_Eingabe->setGeometry(0, 0, width(), 65);

    FormCreate(this);
}

TForm2::~TForm2() = default;

bool TForm2::event(QEvent* e) {
    const bool ergebnis = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
        // A restored minimised window gets a spontaneous show: it did not become visible.
        if (!e->spontaneous())
            FormCreate(this);
        break;
    case QEvent::Resize:
        if (GB_Eingabe)
            GB_Eingabe->setGeometry(0, 0, width(), 65); // aligned to the top over the full width
        break;
    default:
        break;
    }
    return ergebnis;
}

void TForm2::FormCreate(void* Sender) {
    Geschuetzt([this, Sender] {
        band_ = Maschine ? Maschine->Band : nullptr;
        Anzeigen();
        BitBtn_kopierenClick(Sender);
    });
}

void TForm2::MaschineErsetzt() {
    Geschuetzt([this] {
        band_ = Maschine ? Maschine->Band : nullptr;
        Anzeigen();
    });
}

void TForm2::Anzeigen() {
    if (!band_) {
        Edit_LWort->clear();
        Edit_Zeichen->clear();
        Edit_RWort->clear();
        return;
    }
    const std::string_view links = band_->LWort();
    QString text = ZuQString(links);
    if (links.size() < 34)
        text.prepend(QString(static_cast<qsizetype>(34 - links.size()), QLatin1Char(' ')));
    Edit_LWort->setText(text); // the cursor at the end keeps the cells next to the head in view
    Edit_Zeichen->setText(QLatin1Char(' ') + ZuQString(band_->Zeichen()));
    Edit_RWort->setText(ZuQString(band_->RWort()));
    Edit_RWort->setCursorPosition(0); // the cells next to the head in view
}

void TForm2::BitBtn_kopierenClick(void*) {
    Geschuetzt([this] {
        if (!band_)
            return;
        std::string text(band_->LWort());
        text += '^';
        text += band_->Zeichen();
        text += band_->RWort();
        Edit_Eingabe->setText(ZuQString(text));
    });
}

void TForm2::BitBtn_nehmenClick(void*) {
    Geschuetzt([this] {
        if (!band_)
            return;
        const std::optional<std::string> text = AusQString(Edit_Eingabe->text());
        if (!text) {
            EingabefehlerZeigen(this);
            Edit_Eingabe->setFocus();
            return;
        }
        std::string_view rest = *text;
        std::string_view links;
        if (const std::size_t kopf = rest.find('^'); kopf != std::string_view::npos) {
            links = rest.substr(0, kopf);
            rest.remove_prefix(kopf + 1);
        }
        char zeichen = ' ';
        if (!rest.empty()) {
            zeichen = rest.front();
            rest.remove_prefix(1);
        }
        band_->Setzen(links, zeichen, rest);
        if (OnAenderung)
            OnAenderung(this);
        Anzeigen();
    });
}

void TForm2::Button_loeschenClick(void*) {
    Geschuetzt([this] { Edit_Eingabe->clear(); });
}

void TForm2::Button_ExitClick(void*) {
    Geschuetzt([this] { close(); });
}
