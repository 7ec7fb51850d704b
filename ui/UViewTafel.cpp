#include "ui/UViewTafel.h"

#include "ui/UGemeinsam.h"
#include "ui/haupt.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form4", "Tafel-Editor");
    setFont(SansSchrift(13));
    TextFarbe(this, Qt::red);

    GBox_Tafel = new QGroupBox(QStringLiteral("Tafel"), this);
    GBox_Tafel->setObjectName(QStringLiteral("GBox_Tafel"));
    GBox_Tafel->setGeometry(32, 216, 273, 417);
    GBox_Tafel->setFont(FesteSchrift(20, true));
    TextFarbe(GBox_Tafel, Fenstertext());
    DesktopHintergrund(GBox_Tafel);

    Edit_Befehl = new QLineEdit(GBox_Tafel);
    Edit_Befehl->setObjectName(QStringLiteral("Edit_Befehl"));
    Edit_Befehl->setGeometry(16, 40, 241, 31);
    Edit_Befehl->setReadOnly(true);
    Edit_Befehl->setFocusPolicy(Qt::ClickFocus);

    Memo_Tafel = new QPlainTextEdit(GBox_Tafel);
    Memo_Tafel->setObjectName(QStringLiteral("Memo_Tafel"));
    Memo_Tafel->setGeometry(16, 88, 241, 273);
    Memo_Tafel->setReadOnly(true);
    Memo_Tafel->setFocusPolicy(Qt::ClickFocus);
    Memo_Tafel->setLineWrapMode(QPlainTextEdit::NoWrap);

    Label_Anzahl = new QLabel(QStringLiteral("0"), GBox_Tafel);
    Label_Anzahl->setObjectName(QStringLiteral("Label_Anzahl"));
    Label_Anzahl->setTextFormat(Qt::PlainText);
    Label_Anzahl->move(72, 377);
    Label_Anzahl->adjustSize();

    Label2 = new QLabel(QStringLiteral("Befehlseingabe"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setTextFormat(Qt::PlainText);
    Label2->setGeometry(128, 8, 135, 25);
    Label2->setFont(SansSchrift(20));
    TextFarbe(Label2, Fenstertext());
    Mitwachsen(Label2);

    Edit_Eingabe = new QLineEdit(QStringLiteral("Z0 A : B R Z1 *"), this);
    Edit_Eingabe->setObjectName(QStringLiteral("Edit_Eingabe"));
    Edit_Eingabe->setGeometry(96, 40, 233, 31);
    Edit_Eingabe->setFont(FesteSchrift(20, true));

    Label3 = new QLabel(QStringLiteral("Beispiel :    Z0  a : b  R  Z1         (  Leerzeichen _ )"),
                        this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setTextFormat(Qt::PlainText);
    Label3->setGeometry(24, 80, 411, 20);
    Label3->setFont(SansSchrift(17, true));
    Mitwachsen(Label3);

    BitBtn_kopieren =
        EditorBildKnopf(this, "BitBtn_kopieren", "Kopieren", 12, 128, 165, 49, Qt::UpArrow);
    BitBtn_nehmen =
        EditorBildKnopf(this, "BitBtn_nehmen", "Uebernehmen", 216, 128, 177, 49, Qt::DownArrow);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(336, 328, 193, 201);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    BitBtn_vor = EditorBildKnopf(Panel1, "BitBtn_vor", "Auswahl", 12, 24, 165, 49, Qt::RightArrow);
    Button_Delete = EditorKnopf(Panel1, "Button_Delete", "Loeschen", 16, 128, 161, 49);
    Button_Exit = EditorKnopf(this, "Button_Exit", "Exit", 405, 576, 83, 33);

    setTabOrder(Edit_Eingabe, BitBtn_kopieren);
    setTabOrder(BitBtn_kopieren, BitBtn_nehmen);
    setTabOrder(BitBtn_nehmen, BitBtn_vor);
    setTabOrder(BitBtn_vor, Button_Delete);
    setTabOrder(Button_Delete, Button_Exit);

    connect(BitBtn_vor, &QPushButton::clicked, this, [this] { BitBtn_vorClick(BitBtn_vor); });
    connect(Button_Delete, &QPushButton::clicked, this,
            [this] { Button_DeleteClick(Button_Delete); });
    connect(BitBtn_kopieren, &QPushButton::clicked, this,
            [this] { BitBtn_kopierenClick(BitBtn_kopieren); });
    connect(BitBtn_nehmen, &QPushButton::clicked, this,
            [this] { BitBtn_nehmenClick(BitBtn_nehmen); });
    connect(Button_Exit, &QPushButton::clicked, this, [this] { Button_ExitClick(Button_Exit); });

    move(681, 168);
    resize(544, 698);
    qApp->installEventFilter(this);
}

TForm4::~TForm4() = default;

bool TForm4::event(QEvent* e) {
    const bool ergebnis = QWidget::event(e);
    // A restored minimised window gets a spontaneous show: that is no new showing.
    if (e->type() == QEvent::Show && !e->spontaneous())
        FormShow(this);
    return ergebnis;
}

// Watches which program window becomes active; this window binds again when it becomes the
// active one after another program window was.
bool TForm4::eventFilter(QObject* objekt, QEvent* e) {
    if (e->type() == QEvent::WindowActivate && objekt->isWidgetType()) {
        auto* fenster = static_cast<QWidget*>(objekt);
        if (fenster->isWindow() && !fenster->isModal() && fenster->windowType() != Qt::Popup &&
            fenster->windowType() != Qt::ToolTip) {
            const bool neu = aktivesFenster_ != fenster;
            aktivesFenster_ = fenster;
            if (fenster == this && neu)
                FormShow(this);
        }
    }
    return false;
}

void TForm4::FormShow(void*) {
    Geschuetzt([this] {
        tafel_ = Maschine ? Maschine->Tafel : nullptr;
        Auswahl = tafel_ && tafel_->Count() > 0 ? 0 : -1;
        Anzeigen();
    });
}

void TForm4::MaschineErsetzt() {
    FormShow(this);
}

void TForm4::Anzeigen() {
    const std::int32_t anzahl = tafel_ ? tafel_->Count() : 0;
    Edit_Befehl->setText(tafel_ ? ZuQString(AlsText(tafel_->Befehl(Auswahl))) : QString());
    QString liste;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        if (i > 0)
            liste += QLatin1Char('\n');
        liste += ZuQString(AlsText(tafel_->Befehl(i)));
    }
    Memo_Tafel->setPlainText(liste);
    Label_Anzahl->setText(QString::number(anzahl));
    Label_Anzahl->adjustSize();
}

void TForm4::BitBtn_vorClick(void*) {
    Geschuetzt([this] {
        if (!tafel_ || tafel_->Count() == 0)
            return;
        // ">=": a selection left beyond the end by a change elsewhere starts again at the
        // first instruction instead of running on past the end for ever.
        Auswahl = Auswahl + 1 >= tafel_->Count() ? 0 : Auswahl + 1;
        Edit_Befehl->setText(ZuQString(AlsText(tafel_->Befehl(Auswahl))));
    });
}

void TForm4::Button_DeleteClick(void* Sender) {
    Geschuetzt([this, Sender] {
        // Nothing selected, or a selection that a change elsewhere left beyond the end.
        if (!tafel_ || tafel_->Befehl(Auswahl) == nullptr)
            return;
        tafel_->Entfernen(Auswahl);
        if (tafel_->Count() == 0)
            Auswahl = -1;
        else if (Auswahl >= tafel_->Count())
            Auswahl = 0;
        Anzeigen();
        if (OnAenderung)
            OnAenderung(Sender);
    });
}

void TForm4::BitBtn_kopierenClick(void*) {
    Geschuetzt([this] {
        if (!tafel_ || Auswahl < 0)
            return;
        if (const TBefehl* befehl = tafel_->Befehl(Auswahl))
            Edit_Eingabe->setText(ZuQString(AlsText(befehl)));
    });
}

void TForm4::BitBtn_nehmenClick(void* Sender) {
    Geschuetzt([this, Sender] {
        if (!tafel_)
            return;
        const std::optional<std::string> text = AusQString(Edit_Eingabe->text());
        std::unique_ptr<TBefehl> befehl = text ? BefehlAusText(*text) : nullptr;
        if (!befehl) {
            EingabefehlerZeigen(this);
            Edit_Eingabe->setFocus();
            return;
        }
        // On an overflowing key Einfuegen throws before any change; befehl is freed here.
        tafel_->Einfuegen(befehl);
        Anzeigen();
        if (OnAenderung)
            OnAenderung(Sender);
    });
}

void TForm4::Button_ExitClick(void*) {
    Geschuetzt([this] { close(); });
}

std::unique_ptr<TBefehl> TForm4::BefehlAusText(std::string_view text) {
    return ::BefehlAusText(text, Maschine->Band->Bewegungen());
}
