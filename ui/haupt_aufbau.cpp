#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "ui/UGemeinsam.h"
#include "ui/UHilfe.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZoom.h"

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
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>

using namespace Haupt;

namespace {

// The room a line edit has for its text: its contents less the frame, the text margins, the
// edit's own margin of 2 pixels on each side and the cursor.
int Textraum(const QLineEdit* e) {
    // The style option is filled by hand because QLineEdit keeps its own initStyleOption
    // protected. A lineWidth of 0 tells the style that there is no frame to subtract.
    QStyleOptionFrame option;
    option.initFrom(e);
    option.rect = e->rect();
    option.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect innen = e->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &option, e)
                            .marginsRemoved(e->textMargins());
    return innen.width() - 2 * 2 - 1;
}

// A status field shows every digit of its widest values without scrolling: where its font
// would need more room than the field has, the font becomes smaller.
void ZahlenPassen(QLineEdit* e) {
    QFont f = e->font();
    // Captures the font by reference, so each call measures the size the loop has just set. Both
    // ends of the 32-bit range are measured, since the minus sign adds width and digits may differ
    // in width in a proportional font.
    const auto breite = [&f] {
        const QFontMetrics fm(f);
        return std::max(fm.horizontalAdvance(QStringLiteral("-2147483648")),
                        fm.horizontalAdvance(QStringLiteral("2147483647")));
    };
    // Shrinks by one pixel at a time and stops at 8 pixels even if the numbers still do not fit. A
    // font set in points reports a pixel size of -1 and is therefore left as it is.
    while (f.pixelSize() > 8 && breite() > Textraum(e))
        f.setPixelSize(f.pixelSize() - 1);
    e->setFont(f);
}

} // namespace

void TForm1::Aufbauen() {
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  :  neu.tm[*]"));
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
    // Reached with Tab too (the arrow keys then scroll it), and Tab leaves it again.
    Memo_Tafel->setFocusPolicy(Qt::StrongFocus);
    Memo_Tafel->setTabChangesFocus(true);
    // The list shows the table; instructions are changed in the table editor. Selecting and
    // copying still work.
    Memo_Tafel->setReadOnly(true);
    Memo_Tafel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A table longer than the list can show gets a scroll bar; the current instruction's
    // line is kept in view by the refresh.
    Memo_Tafel->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
        s.label->setFont(SansSchrift(17, true)); // bold 10 pt at 120 pixels per inch
        Platz(s.label, x, 10, spalte - 8, 24);
        s.edit = Feld(Panel_Status, s.editName, fett12);
        s.edit->setText(QStringLiteral("0"));
        Platz(s.edit, x, 40, spalte - 10, 36);
        ZahlenPassen(s.edit);
        x += spalte;
    }
    for (QLineEdit* e : {Edit_Zustand, Edit_Position, Edit_Warten}) {
        e->installEventFilter(this);
        // Typing again after a refusal is a new text, left alone while it is typed.
        connect(e, &QLineEdit::textEdited, e,
                [e] { e->setProperty("zellomat_abgewiesen", false); });
    }
    // The step count is shown, never read: typing there would only mislead.
    Edit_Schritte->setReadOnly(true);

    // Halt message and reset button under the status panel.
    Label_Stop = Beschriftung(mitte, "Label_Stop",
                              QStringLiteral("Verarbeitung  durch Stopp-Befehl beendet"));
    // Bold 12 pt; the message gets the room it needs.
    Label_Stop->setFont(SansSchrift(20, true));
    const int stopBreite =
        QFontMetrics(Label_Stop->font()).horizontalAdvance(Label_Stop->text()) + 4;
    {
        QPalette p = Label_Stop->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        Label_Stop->setPalette(p);
    }
    Label_Stop->hide();
    Button_Reset = Knopf(mitte, "Button_Reset", "&Ruecksetzen");
    Button_Reset->setFont(Schrift(15, false));
    Button_Reset->setToolTip(QStringLiteral("Den Stopp aufheben und weiterarbeiten (Alt+R)"));
    const int resetBreite = std::max(Button_Reset->sizeHint().width(), 100);
    if (stopBreite + 6 + resetBreite <= rechtsBreite) {
        Platz(Label_Stop, rechtsX, obenY + 112, stopBreite, 34);
        Platz(Button_Reset, rechtsX + rechtsBreite - resetBreite, obenY + 110, resetBreite, 38);
    } else {
        // A wider font: the message takes the whole row, the button the row under it (the
        // control group it overlaps is hidden whenever the two are shown).
        Platz(Label_Stop, rechtsX, obenY + 102, std::max(stopBreite, rechtsBreite), 30);
        Platz(Button_Reset, rechtsX + rechtsBreite - resetBreite, obenY + 134, resetBreite, 36);
    }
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
        const char* tipp;
    };
    const Taste tasten[] = {
        {Button_Schritt, "Button_Schritt", "&Schritt", 0, 0, &TForm1::Button_SchrittClick,
         "Einen Schritt ausfuehren (F10)"},
        {Button_Lauf, "Button_Lauf", "&Lauf", 0, 1, &TForm1::Button_LaufClick,
         "Die Maschine laufen lassen (F5)"},
        {Button_Stopp, "Button_Stopp", "Stopp", 0, 2, &TForm1::Button_StoppClick,
         "Den Lauf anhalten (Umschalt+F5 oder Esc)"},
        {Button_Band, "Button_Band", "Band-Editor", 1, 0, &TForm1::Button_BandClick,
         "Das Band eingeben (setzt die Schritte auf 0)"},
        {Button_Bd_sichern, "Button_Bd_sichern", "Band sichern", 1, 1,
         &TForm1::Button_Bd_sichernClick, "Band, Kopfposition, Zustand und Schritte merken"},
        {Button_Bd_zurueck, "Button_Bd_zurueck", "Band zurueck", 1, 2,
         &TForm1::Button_Bd_zurueckClick,
         "Das gemerkte Band mit Kopfposition, Zustand und Schritten zurueckholen"},
        {Button_Tafel, "Button_Tafel", "Tafel-Editor", 2, 0, &TForm1::Button_TafelClick,
         "Die Befehle der Tafel bearbeiten"},
        {Button_Schnelllauf, "Button_Schnelllauf", "Schnelllauf", 2, 1,
         &TForm1::Button_SchnelllaufClick,
         "Die Maschine mit voller Geschwindigkeit laufen lassen (Strg+F5)"},
        {Button_Zurueck, "Button_Zurueck", "Schritt zurueck", 2, 2, &TForm1::Button_ZurueckClick,
         "Den letzten Schritt zuruecknehmen (Umschalt+F10)"},
    };
    const int tasteBreite = (rechtsBreite - 4 * 16) / 3;
    for (const Taste& t : tasten) {
        t.knopf = Knopf(GBox_Bedienfeld, t.name, t.text);
        t.knopf->setFont(knopfSchrift);
        Platz(t.knopf, 16 + t.spalte * (tasteBreite + 16), 36 + t.zeile * 52, tasteBreite, 40);
        t.knopf->setToolTip(QString::fromLatin1(t.tipp));
        QPushButton* knopf = t.knopf;
        const auto handler = t.handler;
        connect(knopf, &QPushButton::clicked, this,
                [this, knopf, handler] { Geschuetzt([&] { (this->*handler)(knopf); }); });
    }

    // Why the last step or run ended, under the control group.
    Label_Grund = Beschriftung(mitte, "Label_Grund", QString());
    Label_Grund->setFont(SansSchrift(17, true));
    Platz(Label_Grund, rechtsX, obenY + 366, rechtsBreite, 28);

    // Tab order.
    QWidget* const kette[] = {
        Button_Schritt,    Button_Lauf,       Button_Band,        Button_Tafel,   Button_Stopp,
        Button_Bd_sichern, Button_Bd_zurueck, Button_Schnelllauf, Button_Zurueck, Edit_Position,
        Edit_Schritte,     Edit_Warten,       Edit_Zustand,       Memo_Tafel,     Button_Reset};
    for (std::size_t i = 0; i + 1 < std::size(kette); ++i)
        QWidget::setTabOrder(kette[i], kette[i + 1]);

    // Menu: the commands directly in the menu bar.
    QMenuBar* menu = menuBar();
    menu->setObjectName(QStringLiteral("MainMenu1"));
    struct Befehl {
        QAction*& aktion;
        const char* name;
        const char* text;
        void (TForm1::*handler)(void*);
        QKeySequence taste = {}; // none unless given
    };
    const Befehl befehle[] = {
        {Laden1, "Laden1", "L&aden", &TForm1::Laden1Click, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {Speichern1, "Speichern1", "Speic&hern", &TForm1::Speichern1Click,
         QKeySequence(Qt::CTRL | Qt::Key_S)},
        {SpeichernUnter1, "SpeichernUnter1", "Speichern &unter...", &TForm1::SpeichernUnter1Click,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {Exportieren1, "Exportieren1", "E&xportieren", &TForm1::Exportieren1Click},
        {Drucken1, "Drucken1", "&Drucken", &TForm1::Drucken1Click,
         QKeySequence(Qt::CTRL | Qt::Key_P)},
        {Neu1, "Neu1", "&Neu", &TForm1::Neu1Click, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {Rueckgaengig1, "Rueckgaengig1", "Rueckgaengig", &TForm1::Rueckgaengig1Click,
         QKeySequence(Qt::CTRL | Qt::Key_Z)},
        {Wiederholen1, "Wiederholen1", "Wiederholen", &TForm1::Wiederholen1Click,
         QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {Diagramm1, "Diagramm1", "Dia&gramm", &TForm1::Diagramm1Click},
        {Zustandstafel1, "Zustandstafel1", "&Zustandstafel", &TForm1::Zustandstafel1Click},
        {Bandverlauf1, "Bandverlauf1", "&Bandverlauf", &TForm1::Bandverlauf1Click},
        {Konfigurationen1, "Konfigurationen1", "&Konfigurationen", &TForm1::Konfigurationen1Click},
        {Testen1, "Testen1", "&Testen", &TForm1::Testen1Click},
        {Aufgaben1, "Aufgaben1", "Aufgab&en", &TForm1::Aufgaben1Click},
        {Hilfe1, "Hilfe1", "H&ilfe", &TForm1::Hilfe1Click, QKeySequence(Qt::Key_F1)},
        {Info1, "Info1", "In&fo", &TForm1::Info1Click},
    };
    // The editing commands and the windows that show the machine each under one menu, so
    // that the menu bar fits the window at 100 %.
    auto* bearbeiten = new QMenu(QStringLiteral("&Bearbeiten"), menu);
    bearbeiten->setObjectName(QStringLiteral("Bearbeiten1"));
    auto* fenster = new QMenu(QStringLiteral("Ansi&cht"), menu);
    fenster->setObjectName(QStringLiteral("Ansicht1"));
    const auto untermenue = [&](QAction* const& a) -> QMenu* {
        if (&a == &Rueckgaengig1 || &a == &Wiederholen1)
            return bearbeiten;
        if (&a == &Diagramm1 || &a == &Zustandstafel1 || &a == &Bandverlauf1 ||
            &a == &Konfigurationen1)
            return fenster;
        return nullptr;
    };
    for (const Befehl& b : befehle) {
        QMenu* unter = untermenue(b.aktion);
        if (unter == bearbeiten && bearbeiten->actions().isEmpty())
            menu->addMenu(bearbeiten);
        if (unter == fenster && fenster->actions().isEmpty())
            menu->addMenu(fenster);
        b.aktion = unter ? unter->addAction(QString::fromLatin1(b.text))
                         : menu->addAction(QString::fromLatin1(b.text));
        b.aktion->setObjectName(QString::fromLatin1(b.name));
        b.aktion->setShortcut(b.taste);
        QAction* aktion = b.aktion;
        const auto handler = b.handler;
        connect(aktion, &QAction::triggered, this,
                [this, aktion, handler] { Geschuetzt([&] { (this->*handler)(aktion); }); });
    }
    // F1 helps and Ctrl+O loads from every window of the program, undo and redo work in each
    // of them.
    Hilfe1->setShortcutContext(Qt::ApplicationShortcut);
    Laden1->setShortcutContext(Qt::ApplicationShortcut);
    Wiederholen1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* a : {Rueckgaengig1, Wiederholen1})
        a->setShortcutContext(Qt::ApplicationShortcut);
    AktionenAuffrischen();

    // File dialogs, kept by the window so that each proposes the name last chosen in it.
    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1->setFileMode(QFileDialog::AnyFile);
    // First every machine file of every format, then each format (the table of formats), then
    // every file: a file with another extension is recognised by its content. The filters
    // show their patterns.
    QStringList laden{QString::fromStdString(AlleFormateFilter())};
    QStringList exportieren;
    for (const TFormatArt& art : Formate()) {
        laden << QString::fromStdString(Filtertext(art));
        if (art.Format != TFormat::Tm)
            exportieren << QString::fromStdString(Filtertext(art));
    }
    laden << QStringLiteral("Alle Dateien (*)");
    OpenDialog1->setNameFilters(laden);
    OpenDialog1->setDefaultSuffix(QStringLiteral("tm"));
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite);
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setNameFilter(QStringLiteral("Turingmaschinen (*.tm)"));
    SaveDialog1->setOption(QFileDialog::HideNameFilterDetails);
    SaveDialog1->setDefaultSuffix(QStringLiteral("tm"));
    ExportDialog1 = new QFileDialog(this);
    ExportDialog1->setObjectName(QStringLiteral("ExportDialog1"));
    ExportDialog1->setOption(QFileDialog::DontUseNativeDialog);
    ExportDialog1->setAcceptMode(QFileDialog::AcceptSave);
    ExportDialog1->setFileMode(QFileDialog::AnyFile);
    ExportDialog1->setNameFilters(exportieren);
    for (QFileDialog* dialog : {OpenDialog1, SaveDialog1, ExportDialog1}) {
        dialog->setWindowTitle(QString());
        dialog->setModal(true);
    }

    // The keys of the buttons: they click a button only while it is shown and enabled, and
    // like its access key they move no focus, so a value typed into a field is not applied.
    struct Kurzwahl {
        QKeySequence taste;
        QPushButton* knopf;
    };
    const Kurzwahl kurzwahlen[] = {
        {QKeySequence(Qt::Key_F10), Button_Schritt},
        {QKeySequence(Qt::Key_F5), Button_Lauf},
        {QKeySequence(Qt::SHIFT | Qt::Key_F5), Button_Stopp},
        {QKeySequence(Qt::Key_Escape), Button_Stopp},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), Button_Schnelllauf},
        {QKeySequence(Qt::SHIFT | Qt::Key_F10), Button_Zurueck},
    };
    for (const Kurzwahl& k : kurzwahlen) {
        // From every window of the program; a modal box or dialog keeps its keys.
        auto* kurz = new QShortcut(k.taste, this, nullptr, nullptr, Qt::ApplicationShortcut);
        QPushButton* knopf = k.knopf;
        connect(kurz, &QShortcut::activated, this, [this, knopf] {
            if (knopf->isVisibleTo(this) && knopf->isEnabled())
                knopf->click();
        });
    }

    markierenSpaeter_ = new QTimer(this);
    markierenSpaeter_->setSingleShot(true);
    connect(markierenSpaeter_, &QTimer::timeout, this, [this] {
        if (gewuenschteZeile_ != markierteZeile_)
            MarkiereZeile(gewuenschteZeile_);
    });

    zeichnenSpaeter_ = new QTimer(this);
    zeichnenSpaeter_->setSingleShot(true);
    connect(zeichnenSpaeter_, &QTimer::timeout, this, [this] {
        QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    });

    // The level in the menu bar's corner while it is not 100 %: the teacher sees where the
    // projector stands.
    auto* stufe = new QLabel(menu);
    stufe->setObjectName(QStringLiteral("Label_Zoom"));
    stufe->setTextFormat(Qt::PlainText);
    stufe->setContentsMargins(0, 0, 8, 0);
    stufe->hide();
    menu->setCornerWidget(stufe, Qt::TopRightCorner);

    adjustSize();
    Zoom::AlsFolieAnmelden(this, [stufe](double) {
        const int prozent = static_cast<int>(std::lround(Zoom::Stufe()));
        stufe->setText(QStringLiteral("Zoom %1 %").arg(prozent));
        stufe->setVisible(prozent != Zoom::kMinimum);
    });
}
