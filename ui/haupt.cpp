#include "ui/haupt.h"

#include "model/UFehler.h"
#include "model/UZahl.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <chrono>
#include <exception>

std::shared_ptr<TMaschine> Maschine;
TForm1* Form1 = nullptr;

namespace {

// Set when the main window is being closed: pauses end at once, steps neither wait nor
// refresh, and the run in progress ends, so the program quits promptly.
bool gBeenden = false;

constexpr std::size_t kZellenJeSeite = 33;

// The window's design size (942 x 593 with the menu bar) and the colours of its areas.
constexpr int kBreite = 942;
constexpr int kHoehe = 568; // under the menu bar
const QColor kSilber(0xC0, 0xC0, 0xC0);

// The millisecond tick: 32 bits that wrap around.
std::uint32_t Tick() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void SetzeText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

void SetzeText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// Every control has a fixed place and size: a text change then never asks the parent for a
// new layout, which keeps the refresh after every step cheap.
void Platz(QWidget* w, int x, int y, int breite, int hoehe) {
    w->setFixedSize(breite, hoehe);
    w->move(x, y);
}

void Sichtbar(QWidget* w, bool sichtbar) {
    if (w->isHidden() == sichtbar)
        w->setVisible(sichtbar);
}

bool Gleich(const TBefehl& a, const TBefehl& b) {
    return a.Zustand == b.Zustand && a.FolgeZustand == b.FolgeZustand && a.Zeichen == b.Zeichen &&
           a.NeuZeichen == b.NeuZeichen && a.Bewegung == b.Bewegung && a.Haltepunkt == b.Haltepunkt;
}

QFont Schrift(int pixel, bool fett) {
    QFont f = QApplication::font();
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

void Hintergrund(QWidget* w, const QColor& farbe, const QColor& schrift) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::WindowText, schrift);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLineEdit* Feld(QWidget* eltern, const char* name, const QFont& schrift) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(schrift);
    return e;
}

QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Eats the mouse press that is being delivered: a click that moved the focus out of a field
// whose exit was refused (a box was shown) must not go on to click the control.
class PresseSchlucken : public QObject {
public:
    explicit PresseSchlucken(QWidget* ziel) : QObject(ziel) {
        ziel->installEventFilter(this);
        // The press in progress is delivered before any timer runs; afterwards this is inert.
        QTimer::singleShot(0, this, [this] {
            aktiv_ = false;
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (aktiv_ && (event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonDblClick)) {
            aktiv_ = false;
            return true;
        }
        return false;
    }

private:
    bool aktiv_ = true;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Module routines

std::string LinksText(std::string_view s) {
    if (s.size() > kZellenJeSeite)
        s = s.substr(s.size() - kZellenJeSeite);
    std::string r;
    r.reserve(kZellenJeSeite + 1);
    r.push_back('<');
    r.append(kZellenJeSeite - s.size(), ' ');
    r.append(s);
    return r;
}

std::string RechtsText(std::string_view s) {
    if (s.size() > kZellenJeSeite)
        s = s.substr(0, kZellenJeSeite);
    std::string r;
    r.reserve(kZellenJeSeite + 1);
    r.append(s);
    r.append(kZellenJeSeite - s.size(), ' ');
    r.push_back('>');
    return r;
}

void Warte(std::int32_t n) {
    const std::uint32_t t0 = Tick();
    const std::int32_t d = Pruef::Mal(n, 100);
    for (;;) {
        if (gBeenden)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint32_t vergangen = Tick() - t0;
        if (d <= 0 || vergangen >= static_cast<std::uint32_t>(d) || gBeenden)
            return;
        // Sleep in the event loop until the next event or the end of the pause; the timer
        // only wakes the loop, the end is decided by the tick above.
        QTimer wecker;
        wecker.setSingleShot(true);
        wecker.setTimerType(Qt::PreciseTimer);
        wecker.start(static_cast<int>(static_cast<std::uint32_t>(d) - vergangen));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

void Programmstart() {
    QApplication::setApplicationName(QString::fromLatin1(kAnwendungsTitel));
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form4 = new TForm4();
}

void Programmende() {
    delete Form4;
    delete Form2;
    delete Form1;
    Form4 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    gBeenden = false;
    setObjectName(QStringLiteral("Form1"));
    Aufbauen();
    Geschuetzt([&] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::Aufbauen() {
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  :  neu.tm"));
    QFont normal = QApplication::font();
    normal.setPixelSize(13);
    setFont(normal);

    auto* mitte = new QWidget(this);
    mitte->setObjectName(QStringLiteral("Zentrale"));
    mitte->setFixedSize(kBreite, kHoehe);
    setCentralWidget(mitte);

    const QFont band = FesteSchrift(20, true);
    const QFont fett10 = Schrift(17, true);
    const QFont fett12 = Schrift(20, true);
    const QFontMetrics fm(band);
    const int zelle = fm.horizontalAdvance(QLatin1Char('W'));

    // Tape strip: the head cell in the middle, 34 characters on either side, 4 pixels apart.
    GBox_Band = new QGroupBox(QStringLiteral("Band"), mitte);
    GBox_Band->setObjectName(QStringLiteral("GBox_Band"));
    GBox_Band->setFont(band);
    Platz(GBox_Band, 0, 0, kBreite, 65);
    Hintergrund(GBox_Band, DesktopFarbe(), Qt::white);

    Edit_Zeichen = Feld(GBox_Band, "Edit_Zeichen", band);
    Edit_Zeichen->setReadOnly(true);
    Edit_Zeichen->setFocusPolicy(Qt::ClickFocus);
    Edit_Zeichen->setAlignment(Qt::AlignCenter);
    const int kopfBreite = zelle + 14;
    const int kopfX = (kBreite - kopfBreite) / 2;
    Platz(Edit_Zeichen, kopfX, 26, kopfBreite, fm.height() + 10);

    const int wortBreite = zelle * 34 + 2;
    const int wortY = 26 + (fm.height() + 10 - fm.height()) / 2 - 1;
    SText_LWort = Beschriftung(mitte, "SText_LWort", QString());
    SText_LWort->setFont(band);
    SText_LWort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Platz(SText_LWort, kopfX - 4 - wortBreite, wortY, wortBreite, fm.height() + 2);
    SText_RWort = Beschriftung(mitte, "SText_RWort", QString());
    SText_RWort->setFont(band);
    SText_RWort->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Platz(SText_RWort, kopfX + kopfBreite + 4, wortY, wortBreite, fm.height() + 2);
    for (QLabel* l : {SText_LWort, SText_RWort}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
        l->raise();
    }

    // Table group on the left.
    const int obenY = 73;
    const int untenY = kHoehe - 8;
    GBox_Tafel = new QGroupBox(QStringLiteral("Tafel"), mitte);
    GBox_Tafel->setObjectName(QStringLiteral("GBox_Tafel"));
    GBox_Tafel->setFont(band);
    Platz(GBox_Tafel, 8, obenY, 392, untenY - obenY);
    Hintergrund(GBox_Tafel, DesktopFarbe(), Qt::white);
    Edit_Befehl = Feld(GBox_Tafel, "Edit_Befehl", band);
    Edit_Befehl->setFocusPolicy(Qt::ClickFocus);
    Platz(Edit_Befehl, 12, 30, 368, fm.height() + 10);
    Memo_Tafel = new QPlainTextEdit(GBox_Tafel);
    Memo_Tafel->setObjectName(QStringLiteral("Memo_Tafel"));
    Memo_Tafel->setFont(band);
    Memo_Tafel->setFocusPolicy(Qt::ClickFocus);
    Memo_Tafel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo_Tafel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo_Tafel->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Tafel->setUndoRedoEnabled(false);
    const int memoY = 30 + fm.height() + 18;
    const int anzahlHoehe = fm.height() + 4;
    const int gruppenHoehe = untenY - obenY;
    Platz(Memo_Tafel, 12, memoY, 368, gruppenHoehe - memoY - anzahlHoehe - 14);
    Label_Anzahl = Beschriftung(GBox_Tafel, "Label_Anzahl", QStringLiteral("0"));
    Label_Anzahl->setFont(band);
    Platz(Label_Anzahl, 14, gruppenHoehe - anzahlHoehe - 6, 200, anzahlHoehe);

    // Status panel right of the table.
    const int rechtsX = 412;
    const int rechtsBreite = kBreite - rechtsX - 10;
    Panel_Status = new QFrame(mitte);
    Panel_Status->setObjectName(QStringLiteral("Panel_Status"));
    Panel_Status->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel_Status->setLineWidth(2);
    Platz(Panel_Status, rechtsX, obenY + 8, rechtsBreite, 88);
    Hintergrund(Panel_Status, DesktopFarbe(), Qt::white);
    const int spalte = (rechtsBreite - 16) / 4;
    struct Status {
        QLabel*& label;
        const char* labelName;
        const char* text;
        QLineEdit*& edit;
        const char* editName;
    };
    const Status status[] = {
        {L_Zustand, "L_Zustand", "Zustand", Edit_Zustand, "Edit_Zustand"},
        {L_Position, "L_Position", "Position", Edit_Position, "Edit_Position"},
        {L_Schritte, "L_Schritte", "Schritte", Edit_Schritte, "Edit_Schritte"},
        {L_Verzoegern, "L_Verzoegern", "Verzoegerung", Edit_Warten, "Edit_Warten"},
    };
    int x = 10;
    for (const Status& s : status) {
        s.label = Beschriftung(Panel_Status, s.labelName, QString::fromLatin1(s.text));
        s.label->setFont(Schrift(15, true));
        Platz(s.label, x, 10, spalte - 8, 24);
        s.edit = Feld(Panel_Status, s.editName, fett12);
        s.edit->setText(QStringLiteral("0"));
        Platz(s.edit, x, 40, spalte - 10, 36);
        x += spalte;
    }
    for (QLineEdit* e : {Edit_Zustand, Edit_Position, Edit_Warten})
        e->installEventFilter(this);

    // Halt message and reset button under the status panel.
    Label_Stop = Beschriftung(mitte, "Label_Stop",
                              QStringLiteral("Verarbeitung  durch Stopp-Befehl beendet"));
    // Bold 12 pt as far as the message fits beside the reset button.
    const int resetBreite = 130;
    const int stopBreite = rechtsBreite - resetBreite - 8;
    for (int pixel = 20; pixel >= 10; --pixel) {
        Label_Stop->setFont(Schrift(pixel, true));
        if (QFontMetrics(Label_Stop->font()).horizontalAdvance(Label_Stop->text()) < stopBreite)
            break;
    }
    {
        QPalette p = Label_Stop->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        Label_Stop->setPalette(p);
    }
    Platz(Label_Stop, rechtsX, obenY + 112, stopBreite, 34);
    Label_Stop->hide();
    Button_Reset = Knopf(mitte, "Button_Reset", "&Ruecksetzen");
    Button_Reset->setFont(Schrift(15, false));
    Platz(Button_Reset, rechtsX + rechtsBreite - resetBreite, obenY + 110, resetBreite, 38);
    connect(Button_Reset, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_ResetClick(Button_Reset); }); });

    // Control group: three columns of buttons.
    GBox_Bedienfeld = new QGroupBox(QStringLiteral("Bedienfeld"), mitte);
    GBox_Bedienfeld->setObjectName(QStringLiteral("GBox_Bedienfeld"));
    GBox_Bedienfeld->setFont(fett10);
    Platz(GBox_Bedienfeld, rechtsX, obenY + 162, rechtsBreite, 196);
    Hintergrund(GBox_Bedienfeld, kSilber, Qt::black);
    const QFont knopfSchrift = Schrift(15, false);
    struct Taste {
        QPushButton*& knopf;
        const char* name;
        const char* text;
        int spalte;
        int zeile;
        void (TForm1::*handler)(void*);
    };
    const Taste tasten[] = {
        {Button_Schritt, "Button_Schritt", "&Schritt", 0, 0, &TForm1::Button_SchrittClick},
        {Button_Lauf, "Button_Lauf", "&Lauf", 0, 1, &TForm1::Button_LaufClick},
        {Button_Stopp, "Button_Stopp", "Stopp", 0, 2, &TForm1::Button_StoppClick},
        {Button_Band, "Button_Band", "Band-Editor", 1, 0, &TForm1::Button_BandClick},
        {Button_Bd_sichern, "Button_Bd_sichern", "Band sichern", 1, 1, nullptr},
        {Button_Bd_zurueck, "Button_Bd_zurueck", "Band zurueck", 1, 2, nullptr},
        {Button_Tafel, "Button_Tafel", "Tafel-Editor", 2, 0, &TForm1::Button_TafelClick},
    };
    const int tasteBreite = (rechtsBreite - 4 * 16) / 3;
    for (const Taste& t : tasten) {
        t.knopf = Knopf(GBox_Bedienfeld, t.name, t.text);
        t.knopf->setFont(knopfSchrift);
        Platz(t.knopf, 16 + t.spalte * (tasteBreite + 16), 36 + t.zeile * 52, tasteBreite, 40);
        if (t.handler == nullptr) {
            t.knopf->setEnabled(false);
            t.knopf->setFocusPolicy(Qt::NoFocus);
            continue;
        }
        QPushButton* knopf = t.knopf;
        const auto handler = t.handler;
        connect(knopf, &QPushButton::clicked, this,
                [this, knopf, handler] { Geschuetzt([&] { (this->*handler)(knopf); }); });
    }

    // Tab order.
    QWidget* const kette[] = {Button_Schritt, Button_Lauf,   Button_Band,   Button_Tafel,
                              Button_Stopp,   Edit_Position, Edit_Schritte, Edit_Warten,
                              Edit_Zustand,   Button_Reset};
    for (std::size_t i = 0; i + 1 < std::size(kette); ++i)
        QWidget::setTabOrder(kette[i], kette[i + 1]);

    // Menu: four commands directly in the menu bar.
    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    struct Befehl {
        QAction*& aktion;
        const char* name;
        const char* text;
        void (TForm1::*handler)(void*);
    };
    const Befehl befehle[] = {
        {Laden1, "Laden1", "Laden", &TForm1::Laden1Click},
        {Speichern1, "Speichern1", "Speichern", &TForm1::Speichern1Click},
        {Neu1, "Neu1", "Neu", &TForm1::Neu1Click},
        {Info1, "Info1", "Info", &TForm1::Info1Click},
    };
    for (const Befehl& b : befehle) {
        b.aktion = menu->addAction(QString::fromLatin1(b.text));
        b.aktion->setObjectName(QString::fromLatin1(b.name));
        QAction* aktion = b.aktion;
        const auto handler = b.handler;
        connect(aktion, &QAction::triggered, this,
                [this, aktion, handler] { Geschuetzt([&] { (this->*handler)(aktion); }); });
    }

    // File dialogs, kept by the window so that each proposes the name last chosen in it.
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    OpenDialog1->setNameFilter(QStringLiteral("Turingmaschine (*.tm)"));
    OpenDialog1->setDefaultSuffix(QStringLiteral("tm"));
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(QStringLiteral("Turingmaschinen (*.tm)"));
    SaveDialog1->setDefaultSuffix(QStringLiteral("tm"));
    for (QFileDialog* dialog : {OpenDialog1, SaveDialog1}) {
        dialog->setWindowTitle(QString());
        dialog->setModal(true);
    }

    zeichnenSpaeter_ = new QTimer(this);
    zeichnenSpaeter_->setSingleShot(true);
    connect(zeichnenSpaeter_, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });

    adjustSize();
}

// ---------------------------------------------------------------------------------------------
// Refresh

void TForm1::Anzeigen() {
    const TMaschine& m = *Maschine;
    SetzeText(Edit_Zustand, QString::number(m.Zustand));
    SetzeText(Edit_Position, QString::number(m.Band->Position()));
    SetzeText(Edit_Schritte, QString::number(m.Schritte));
    SetzeText(Edit_Warten, QString::number(m.Warten));
    ZeigeBand();
    ZeigeTafel();
    const bool gestoppt = Maschine->Gestoppt;
    Sichtbar(Label_Stop, gestoppt);
    Sichtbar(Button_Reset, gestoppt);
    Sichtbar(GBox_Bedienfeld, !gestoppt);
}

void TForm1::ZeigeBand() {
    const TBand& band = *Maschine->Band;
    SetzeText(SText_LWort, ZuQString(LinksText(band.LWortEnde(kZellenJeSeite))));
    SetzeText(Edit_Zeichen, ZuQString(band.Zeichen()));
    SetzeText(SText_RWort, ZuQString(RechtsText(band.RWortAnfang(kZellenJeSeite))));
}

void TForm1::ZeigeTafel() {
    const TTafel& tafel = *Maschine->Tafel;
    const std::int32_t anzahl = tafel.Count();
    SetzeText(Label_Anzahl, QString::number(anzahl));

    // The list is rebuilt only when it would read differently: the entries changed, or
    // something was typed into it.
    bool neu = Memo_Tafel->document()->isModified() ||
               gezeigteTafel_.size() != static_cast<std::size_t>(anzahl);
    for (std::int32_t i = 0; !neu && i < anzahl; ++i)
        neu = !Gleich(gezeigteTafel_[static_cast<std::size_t>(i)], *tafel.Befehl(i));
    if (neu) {
        gezeigteTafel_.clear();
        gezeigteTafel_.reserve(static_cast<std::size_t>(anzahl));
        QString text;
        for (std::int32_t i = 0; i < anzahl; ++i) {
            const TBefehl* b = tafel.Befehl(i);
            gezeigteTafel_.push_back(*b);
            if (i > 0)
                text += QLatin1Char('\n');
            text += ZuQString(AlsText(b));
        }
        Memo_Tafel->setPlainText(text);
        Memo_Tafel->document()->setModified(false);
    }

    SetzeText(Edit_Befehl, ZuQString(AlsText(Maschine->AktuellerBefehl())));
}

void TForm1::NachSchritt(void*) {
    if (!gBeenden)
        Warte(Maschine->Warten);
    if (gBeenden) {
        // The window is closing: end the run, touch no window.
        Maschine->Unterbrochen = true;
        return;
    }
    Anzeigen();
}

void TForm1::EditorGeaendert(void*) {
    if (!gBeenden)
        Anzeigen();
}

bool TForm1::LiesZahl(std::int32_t& ziel, QLineEdit* edit) {
    const std::optional<std::string> text = AusQString(edit->text());
    const std::optional<std::int32_t> zahl = text ? ZahlAusEingabe(*text) : std::nullopt;
    if (zahl) {
        ziel = *zahl;
        return true;
    }
    // Neither the box taking the focus nor the focus coming back counts as leaving a field.
    eingabeAbgewiesen_ = true;
    eingabefehlerOffen_ = true;
    struct Zurueck {
        bool& offen;
        ~Zurueck() { offen = false; }
    } zurueck{eingabefehlerOffen_};
    EingabefehlerZeigen(this);
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Creation, show and close

namespace {
// The machine's OnSchritt pointing at a window's NachSchritt.
struct NachSchrittAufruf {
    TForm1* fenster;
    void operator()(void* sender) const { fenster->NachSchritt(sender); }
};
} // namespace

void TForm1::SetzeOnSchritt() {
    // "Neu" and "Laden" may run inside the pause of a step, that is inside the very handler
    // they would assign: an assignment that changes nothing is left out, so the handler in
    // progress is never destroyed under its own feet.
    if (const auto* da = Maschine->OnSchritt.target<NachSchrittAufruf>(); da && da->fenster == this)
        return;
    Maschine->OnSchritt = NachSchrittAufruf{this};
}

void TForm1::FormCreate(void*) {
    // The machine made before stays alive as long as an editor still holds its tape or table.
    Maschine = std::make_shared<TMaschine>();
    SetzeOnSchritt();
    Anzeigen();
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        constexpr qint64 kBildAbstandMs = 16;
        if (letztesZeichnen_.isValid() && letztesZeichnen_.elapsed() < kBildAbstandMs) {
            // The dirty region stays with the window's repaint manager, which posts no further
            // request until this one is delivered: deliver it when the frame time has passed.
            if (!zeichnenSpaeter_->isActive())
                zeichnenSpaeter_->start(
                    static_cast<int>(kBildAbstandMs - letztesZeichnen_.elapsed()));
            return true;
        }
        letztesZeichnen_.start();
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring a minimised window shows it spontaneously: that must not throw the machine
    // away. The program never hides the main window, so only the first show counts.
    if (event->spontaneous() || ersteAnzeigeErledigt_)
        return;
    ersteAnzeigeErledigt_ = true;
    Geschuetzt([&] { FormCreate(this); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A run in progress ends after its current step without waiting or refreshing; the
    // event loop ends once every handler on the stack has returned.
    gBeenden = true;
    if (Maschine)
        Maschine->Unterbrochen = true;
    event->accept();
    for (QWidget* editor : {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form4)})
        if (editor)
            editor->hide();
    QCoreApplication::quit();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !eingabefehlerOffen_ && !gBeenden) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        const bool verlassen = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                               grund == Qt::MouseFocusReason || grund == Qt::OtherFocusReason;
        QWidget* neu = QApplication::focusWidget();
        if (verlassen && neu != nullptr && neu != watched && neu->window() == this) {
            eingabeAbgewiesen_ = false;
            Geschuetzt([&] {
                try {
                    if (watched == Edit_Zustand)
                        Edit_ZustandExit(Edit_Zustand);
                    else if (watched == Edit_Position)
                        Edit_PositionExit(Edit_Position);
                    else if (watched == Edit_Warten)
                        Edit_WartenExit(Edit_Warten);
                } catch (...) {
                    eingabeAbgewiesen_ = true;
                    throw;
                }
            });
            if (eingabeAbgewiesen_ && grund == Qt::MouseFocusReason)
                new PresseSchlucken(neu);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Buttons and fields

void TForm1::Button_SchrittClick(void*) {
    const std::shared_ptr<TMaschine> m = Maschine;
    m->Schritt();
    if (!gBeenden)
        Anzeigen();
}

void TForm1::Button_LaufClick(void*) {
    const std::shared_ptr<TMaschine> m = Maschine;
    m->Lauf();
}

void TForm1::Button_StoppClick(void*) {
    Maschine->Unterbrochen = true;
}

void TForm1::Button_ResetClick(void*) {
    Maschine->Gestoppt = false;
    Anzeigen();
}

void TForm1::Button_BandClick(void*) {
    Form2->OnAenderung = [this](void* sender) { EditorGeaendert(sender); };
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    Maschine->Schritte = 0;
    EditorGeaendert(this);
}

void TForm1::Button_TafelClick(void*) {
    Form4->OnAenderung = [this](void* sender) { EditorGeaendert(sender); };
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::Edit_ZustandExit(void*) {
    if (LiesZahl(Maschine->Zustand, Edit_Zustand))
        Anzeigen();
}

void TForm1::Edit_PositionExit(void*) {
    std::int32_t p = 0;
    if (LiesZahl(p, Edit_Position)) {
        Maschine->Band->GeheZu(p);
        Anzeigen();
    }
}

void TForm1::Edit_WartenExit(void*) {
    LiesZahl(Maschine->Warten, Edit_Warten);
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::DateinameInTitel(const QString& pfad) {
    QString name = QFileInfo(pfad).fileName();
    // "[*]" would be taken for the placeholder of the modified mark.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : ") + name);
}

namespace {
// The model takes names as UTF-8 on every system and turns them into the system's own names
// itself. On Windows QFile::encodeName would give the ANSI code page and lose every character
// outside it; elsewhere it gives the bytes the file system holds.
std::string NameFuerModell(const QString& pfad) {
#ifdef Q_OS_WIN
    return pfad.toStdString();
#else
    return QFile::encodeName(pfad).toStdString();
#endif
}
} // namespace

void TForm1::Laden1Click(void*) {
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty()) {
        const QString pfad = OpenDialog1->selectedFiles().constFirst();
        OpenDialog1->selectFile(pfad);
        try {
            Maschine->LadenAusDatei(NameFuerModell(pfad));
        } catch (...) {
            // Confirmed or cancelled, failed or not, the window shows the machine as it is;
            // then the failure is reported.
            const std::exception_ptr fehler = std::current_exception();
            Geschuetzt([&] { Anzeigen(); });
            std::rethrow_exception(fehler);
        }
        SetzeOnSchritt();
        DateinameInTitel(pfad);
    }
    Anzeigen();
}

void TForm1::Speichern1Click(void*) {
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString pfad = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(pfad);
    Maschine->SpeichernInDatei(NameFuerModell(pfad));
    DateinameInTitel(pfad);
}

void TForm1::Neu1Click(void*) {
    Maschine->Tafel->Leeren();
    Maschine->Create();
    SetzeOnSchritt();
    Anzeigen();
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : neu.tm"));
    if (Form2)
        Form2->MaschineErsetzt();
    if (Form4)
        Form4->MaschineErsetzt();
}

void TForm1::Info1Click(void*) {
    InfoZeigen(this, QStringLiteral("Arbeitsgruppe Zellomat:\r"
                                    "Praktikumsprojekt Turingmaschine, "
                                    "Fachbereich Informatik, Oktober 2003"));
}
