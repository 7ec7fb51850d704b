#include "ui/UViewTafel.h"

#include "model/eingabe/ULesung.h"
#include "model/grundlagen/UFehler.h"
#include "model/lauf/UAnfang.h"
#include "model/unterricht/UPruefung.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <algorithm>
#include <string>

namespace {

// The list shows this many findings at most; a larger table gets a last line with the rest.
constexpr std::size_t kMaxBefunde = 1000;

// The first character of the text outside the 8-bit characters, as a refusal.
QString NichtLatin1(const QString& text) {
    // Places count from 1: in "Z0 € : B" the sign has index 3 and is reported as Stelle 4.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i].unicode() > 0xFF)
            return QStringLiteral("Wird abgelehnt: Stelle %1: das Zeichen %2 gibt es auf dem "
                                  "Band nicht (nur 8-Bit-Zeichen)")
                .arg(i + 1)
                .arg(text[i]);
    return {};
}

// Works on its own copy and cuts only at the end; a space inside stays, as it can be a tape
// symbol.
std::string OhneBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

} // namespace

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
        EditorBildKnopf(this, "BitBtn_kopieren", "&Kopieren", 12, 128, 165, 49, Qt::UpArrow);
    BitBtn_nehmen =
        EditorBildKnopf(this, "BitBtn_nehmen", "&Uebernehmen", 216, 128, 177, 49, Qt::DownArrow);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(336, 328, 193, 201);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(2);

    BitBtn_vor = EditorBildKnopf(Panel1, "BitBtn_vor", "&Auswahl", 12, 24, 165, 49, Qt::RightArrow);
    BitBtn_vor->setToolTip(QStringLiteral("Waehlt den naechsten Befehl der Tafel aus (nach dem "
                                          "letzten wieder den ersten); die Auswahl ist in der "
                                          "Liste markiert und steht im Feld darueber"));
    Button_Delete = EditorKnopf(Panel1, "Button_Delete", "&Loeschen", 16, 128, 161, 49);
    Button_Exit = EditorKnopf(this, "Button_Exit", "E&xit", 405, 576, 83, 33);

    Label_GelesenTitel = new QLabel(QStringLiteral("Gelesen:"), this);
    Label_GelesenTitel->setObjectName(QStringLiteral("Label_GelesenTitel"));
    Label_GelesenTitel->setTextFormat(Qt::PlainText);
    Label_GelesenTitel->setGeometry(24, 101, 104, 24);
    Label_GelesenTitel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_GelesenTitel->setFont(SansSchrift(15, true));
    TextFarbe(Label_GelesenTitel, Fenstertext());

    // The instruction in the tape font, a refusal's reason in two lines of small print.
    Label_Gelesen = new QLabel(this);
    Label_Gelesen->setObjectName(QStringLiteral("Label_Gelesen"));
    Label_Gelesen->setTextFormat(Qt::PlainText);
    Label_Gelesen->setGeometry(128, 101, 408, 27);
    Label_Gelesen->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Gelesen->setWordWrap(true);
    TextFarbe(Label_Gelesen, Fenstertext());

    // The column right of the original window: the reader's hints beside the input, the
    // checks of the whole table beside the table.
    Label_Hinweise = new QLabel(this);
    Label_Hinweise->setObjectName(QStringLiteral("Label_Hinweise"));
    Label_Hinweise->setTextFormat(Qt::PlainText);
    Label_Hinweise->setGeometry(552, 40, 336, 168);
    Label_Hinweise->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_Hinweise->setWordWrap(true);
    Label_Hinweise->setFont(SansSchrift(15, true));

    Button_Pruefen = EditorKnopf(this, "Button_Pruefen", "&Pruefen", 552, 216, 161, 33);

    Liste_Befunde = new QListWidget(this);
    Liste_Befunde->setObjectName(QStringLiteral("Liste_Befunde"));
    Liste_Befunde->setGeometry(552, 256, 336, 377);
    Liste_Befunde->setFont(SansSchrift(15));
    Liste_Befunde->setWordWrap(true);
    Liste_Befunde->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Liste_Befunde->setUniformItemSizes(false);
    TextFarbe(Liste_Befunde, Fenstertext());

    setTabOrder(Edit_Eingabe, BitBtn_kopieren);
    setTabOrder(BitBtn_kopieren, BitBtn_nehmen);
    setTabOrder(BitBtn_nehmen, BitBtn_vor);
    setTabOrder(BitBtn_vor, Button_Delete);
    setTabOrder(Button_Delete, Button_Exit);
    setTabOrder(Button_Exit, Button_Pruefen);
    setTabOrder(Button_Pruefen, Liste_Befunde);

    connect(BitBtn_vor, &QPushButton::clicked, this, [this] { BitBtn_vorClick(BitBtn_vor); });
    connect(Button_Delete, &QPushButton::clicked, this,
            [this] { Button_DeleteClick(Button_Delete); });
    connect(BitBtn_kopieren, &QPushButton::clicked, this,
            [this] { BitBtn_kopierenClick(BitBtn_kopieren); });
    connect(BitBtn_nehmen, &QPushButton::clicked, this,
            [this] { BitBtn_nehmenClick(BitBtn_nehmen); });
    connect(Button_Exit, &QPushButton::clicked, this, [this] { Button_ExitClick(Button_Exit); });
    connect(Button_Pruefen, &QPushButton::clicked, this,
            [this] { Button_PruefenClick(Button_Pruefen); });
    connect(Edit_Eingabe, &QLineEdit::textChanged, this, [this] {
        uebernommen_.clear();
        Vorschau();
    });
    connect(Edit_Eingabe, &QLineEdit::returnPressed, this,
            [this] { BitBtn_nehmenClick(BitBtn_nehmen); });
    const auto befund = [this](QListWidgetItem* eintrag) {
        Geschuetzt([this, eintrag] { Waehlen(eintrag->data(Qt::UserRole).toInt()); });
    };
    connect(Liste_Befunde, &QListWidget::itemClicked, this, befund);
    connect(Liste_Befunde, &QListWidget::itemActivated, this, befund);

    move(681, 168);
    resize(904, 698);
    stand_ = Edit_Eingabe->text();
    Zoom::Anmelden(this);
    Vorschau();
    qApp->installEventFilter(this);
}

TForm4::~TForm4() = default;

bool TForm4::event(QEvent* e) {
    const bool ergebnis = QWidget::event(e);
    // A restored minimised window gets a spontaneous show: that is no new showing.
    if (e->type() == QEvent::Show && !e->spontaneous()) {
        FormShow(this);
        // Each opening is for typing: the input has the focus, not the last button.
        Edit_Eingabe->setFocus(Qt::OtherFocusReason);
    }
    return ergebnis;
}

// Watches which program window becomes active; this window binds again when it becomes the
// active one after another program window was.
bool TForm4::eventFilter(QObject* objekt, QEvent* e) {
    // A click on a line of the list selects that instruction; a double click also copies it.
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) &&
        Memo_Tafel && objekt == Memo_Tafel->viewport()) {
        const auto* maus = static_cast<QMouseEvent*>(e);
        if (maus->button() == Qt::LeftButton) {
            const QPoint punkt = maus->position().toPoint();
            // For a point below the text this gives the nearest position, in the last line, which
            // is why the rectangle is compared next.
            const QTextCursor cursor = Memo_Tafel->cursorForPosition(punkt);
            const QRect zeile = Memo_Tafel->cursorRect(cursor);
            // Below the last line is no line.
            if (punkt.y() <= zeile.bottom()) {
                const std::int32_t index = cursor.blockNumber();
                const bool doppelt = e->type() == QEvent::MouseButtonDblClick;
                Geschuetzt([this, index, doppelt] {
                    // Has to come first, because copying takes the instruction at Auswahl.
                    Waehlen(index);
                    if (doppelt)
                        BitBtn_kopierenClick(BitBtn_kopieren);
                });
            }
        }
        // The click is not swallowed, so the list can still place its cursor and mark text.
        return false;
    }
    if (e->type() == QEvent::WindowActivate && objekt->isWidgetType()) {
        auto* fenster = static_cast<QWidget*>(objekt);
        // Child widgets get this event too and are left out by isWindow. Modal dialogs, popups and
        // tool tips do not count as a change of window: coming back from a modal box keeps the
        // selection and the confirmation.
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
        // The selection starts again at the first instruction, or at -1 in an empty table; the
        // input field is not touched.
        Auswahl = tafel_ && tafel_->Count() > 0 ? 0 : -1;
        uebernommen_.clear();
        Anzeigen();
    });
}

void TForm4::MaschineErsetzt() {
    Edit_Eingabe->clear();
    stand_.clear();
    FormShow(this);
}

void TForm4::Anzeigen() {
    const std::int32_t anzahl = tafel_ ? tafel_->Count() : 0;
    Edit_Befehl->setText(tafel_ ? ZuAnzeige(AlsText(tafel_->Befehl(Auswahl))) : QString());
    QString liste;
    for (std::int32_t i = 0; i < anzahl; ++i) {
        if (i > 0)
            liste += QLatin1Char('\n');
        liste += ZuAnzeige(AlsText(tafel_->Befehl(i)));
    }
    Memo_Tafel->setPlainText(liste);
    Label_Anzahl->setText(QString::number(anzahl));
    Label_Anzahl->adjustSize();
    AuswahlMarkieren();
    Vorschau(); // what "Uebernehmen" would replace may have changed
    if (geprueft_)
        BefundeZeigen();
}

void TForm4::BitBtn_vorClick(void*) {
    Geschuetzt([this] {
        if (!tafel_ || tafel_->Count() == 0)
            return;
        // ">=": a selection left beyond the end by a change elsewhere starts again at the
        // first instruction instead of running on past the end for ever.
        Auswahl = Auswahl + 1 >= tafel_->Count() ? 0 : Auswahl + 1;
        Edit_Befehl->setText(ZuAnzeige(AlsText(tafel_->Befehl(Auswahl))));
        AuswahlMarkieren();
    });
}

void TForm4::AuswahlMarkieren() {
    QList<QTextEdit::ExtraSelection> markiert;
    const QTextBlock zeile = Memo_Tafel->document()->findBlockByNumber(Auswahl);
    if (tafel_ && tafel_->Befehl(Auswahl) != nullptr && zeile.isValid()) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(zeile);
        s.format.setBackground(palette().color(QPalette::Highlight));
        s.format.setForeground(palette().color(QPalette::HighlightedText));
        s.format.setProperty(QTextFormat::FullWidthSelection, true);
        markiert << s;
        Memo_Tafel->setTextCursor(s.cursor);
        Memo_Tafel->ensureCursorVisible();
    }
    Memo_Tafel->setExtraSelections(markiert);
}

void TForm4::Button_DeleteClick(void* Sender) {
    Geschuetzt([this, Sender] {
        // Nothing selected, or a selection that a change elsewhere left beyond the end.
        if (!tafel_ || tafel_->Befehl(Auswahl) == nullptr)
            return;
        if (Sitzung && tafel_ == Maschine->Tafel) // a change by hand, undone through the session
            Sitzung->BefehlEntfernen(Auswahl);
        else // a table the machine no longer holds
            tafel_->Entfernen(Auswahl);
        uebernommen_.clear();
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
        if (const TBefehl* befehl = tafel_->Befehl(Auswahl)) {
            // The change signal runs Vorschau from inside setText; stand_ follows, so the copied
            // text does not count as open.
            Edit_Eingabe->setText(ZuQString(AlsText(befehl)));
            stand_ = Edit_Eingabe->text();
        }
    });
}

void TForm4::BitBtn_nehmenClick(void* Sender) {
    Geschuetzt([this, Sender] {
        if (!tafel_)
            return;
        // The same reading as the preview, so that what was shown is what is taken over.
        const std::optional<std::string> text = AusQString(Edit_Eingabe->text());
        const TLesung lesung = text ? BefehlLesen(*text, Maschine->Band->Bewegungen()) : TLesung{};
        const TUebernahme uebernahme = Uebernahme(lesung);
        if (!uebernahme.Angenommen) {
            // The table stays as it was, the text too. The preview already says why in one
            // sentence: no box for that, only the cursor at the place concerned. A number
            // too large to be read at all still reaches the error box.
            Edit_Eingabe->setFocus();
            if (text && !uebernahme.Leer) {
                const int von = static_cast<int>(uebernahme.Stelle);
                const int laenge =
                    lesung.Ablehnung ? static_cast<int>(lesung.Ablehnung->Laenge) : 0;
                if (laenge > 0)
                    Edit_Eingabe->setSelection(von, laenge);
                else
                    Edit_Eingabe->setCursorPosition(von);
            }
            if (uebernahme.Ueberlauf)
                throw EIntOverflow();
            return;
        }
        // Throws, as Einfuegen would, while the table holds an entry without a key.
        const std::string ersetzt =
            AlsText(tafel_->Suchen(lesung.Befehl.Zustand, lesung.Befehl.Zeichen));
        // On an overflowing key Einfuegen throws before any change.
        if (Sitzung && tafel_ == Maschine->Tafel) // a change by hand, undone through the session
            Sitzung->BefehlEinfuegen(lesung.Befehl);
        else // a table the machine no longer holds
            tafel_->Einfuegen(std::make_unique<TBefehl>(lesung.Befehl));
        uebernommen_ = OhneBlanks(AlsText(&lesung.Befehl));
        if (!ersetzt.empty())
            uebernommen_ += ", ersetzt: " + OhneBlanks(ersetzt);
        Anzeigen();
        if (OnAenderung)
            OnAenderung(Sender);
    });
}

void TForm4::Vorschau() {
    Geschuetzt([this] {
        if (!Maschine)
            return;
        const QString eingabe = Edit_Eingabe->text();
        const std::optional<std::string> text = AusQString(eingabe);
        if (!text) {
            GelesenZeigen(NichtLatin1(eingabe), false);
            Label_Hinweise->clear();
            return;
        }
        const TLesung lesung = BefehlLesen(*text, Maschine->Band->Bewegungen());
        GelesenZeigen(ZuAnzeige(uebernommen_.empty() ? VorschauText(lesung) : uebernommen_),
                      lesung.Uebernehmbar());
        QStringList zeilen;
        for (const std::string& zeile : HinweisZeilen(lesung))
            zeilen << ZuAnzeige(zeile);
        if (lesung.Uebernehmbar() && tafel_ && uebernommen_.empty()) {
            try {
                const TBefehl* alt = tafel_->Suchen(lesung.Befehl.Zustand, lesung.Befehl.Zeichen);
                if (alt != nullptr)
                    zeilen << ZuAnzeige("Ersetzt beim Uebernehmen: " + OhneBlanks(AlsText(alt)));
            } catch (const EIntOverflow&) {
                // A table with an entry without a key: "Pruefen" names it.
            }
        }
        Label_Hinweise->setText(zeilen.join(QLatin1Char('\n')));
    });
}

void TForm4::GelesenZeigen(const QString& text, bool befehl) {
    Label_GelesenTitel->setText(uebernommen_.empty() ? QStringLiteral("Gelesen:")
                                                     : QStringLiteral("Uebernommen:"));
    // The caption and the line read as one sentence: the line starts a space after the
    // caption, however wide the caption is in the font at hand.
    // Places at 100 % scaled by the zoom.
    const double f = Zoom::Faktor(this);
    const QRect titel = Label_GelesenTitel->geometry();
    const int breite = Label_GelesenTitel->fontMetrics().horizontalAdvance(
        Label_GelesenTitel->text() + QLatin1Char(' '));
    Label_GelesenTitel->resize(std::max(static_cast<int>(104 * f), breite), titel.height());
    // With zoom 1, the caption at 24 and breite = 110, the line starts at max(128, 134) = 134 and
    // gets 536 - 134 = 402 of width, so its right edge stays at 536.
    const int links = std::max(static_cast<int>(128 * f), titel.left() + breite);
    Label_Gelesen->setGeometry(links, titel.top(), static_cast<int>(536 * f) - links,
                               Label_Gelesen->height());
    Zoom::Schrift(Label_Gelesen, befehl ? FesteSchrift(17, true) : SansSchrift(12, true));
    Label_Gelesen->setText(text);
}

void TForm4::Waehlen(std::int32_t index) {
    if (!tafel_ || tafel_->Befehl(index) == nullptr)
        return;
    Auswahl = index;
    Edit_Befehl->setText(ZuAnzeige(AlsText(tafel_->Befehl(Auswahl))));
    AuswahlMarkieren();
}

void TForm4::Button_PruefenClick(void*) {
    Geschuetzt([this] {
        if (!tafel_)
            return;
        geprueft_ = true;
        BefundeZeigen();
    });
}

void TForm4::BefundeZeigen() {
    Liste_Befunde->clear();
    if (!tafel_ || !Maschine)
        return;
    // From where the machine starts, not from where a run has left it.
    const TAnfang anfang =
        Verlauf ? AnfangVon(*Verlauf, *Maschine) : TAnfang{Maschine->Zustand, *Maschine->Band, 0};
    const TBand& band = anfang.Band;
    std::string symbole(band.LWort());
    symbole += band.Zeichen();
    symbole += band.RWort();
    const std::vector<TBefund> befunde = TafelPruefen(*tafel_, anfang.PruefZustand(), symbole);
    const auto eintrag = [this](const QString& text, std::int32_t index) {
        auto* e = new QListWidgetItem(text, Liste_Befunde);
        e->setData(Qt::UserRole, index);
    };
    if (befunde.empty())
        eintrag(QStringLiteral("Keine Befunde fuer den Start in Z%1").arg(anfang.PruefZustand()),
                -1);
    for (std::size_t i = 0; i < befunde.size() && i < kMaxBefunde; ++i)
        eintrag(ZuAnzeige(befunde[i].Text), befunde[i].Index);
    if (befunde.size() > kMaxBefunde)
        eintrag(QStringLiteral("... und %1 weitere Befunde").arg(befunde.size() - kMaxBefunde), -1);
}

void TForm4::Button_ExitClick(void*) {
    Geschuetzt([this] { close(); });
}

// Maschine must be set. The leading "::" picks the free function of the same name rather than this
// method.
std::unique_ptr<TBefehl> TForm4::BefehlAusText(std::string_view text) {
    return ::BefehlAusText(text, Maschine->Band->Bewegungen());
}

bool TForm4::EingabeOffen() const {
    const QString eingabe = Edit_Eingabe->text();
    // stand_ is not moved by a takeover, so a text taken over is recognised by the comparison with
    // the table further down.
    if (eingabe.isEmpty() || eingabe == stand_)
        return false;
    const std::optional<std::string> text = AusQString(eingabe);
    if (!text || !tafel_ || !Maschine)
        return true;
    // Taken over already: the table holds the instruction exactly as the text reads.
    const TLesung lesung = BefehlLesen(*text, Maschine->Band->Bewegungen());
    // Counts as open, so that closing asks instead of dropping a half typed instruction.
    if (!lesung.Uebernehmbar())
        return true;
    // The key is state and symbol; an entry with the same key but another action also leaves the
    // input open.
    const TBefehl* inTafel = tafel_->Suchen(lesung.Befehl.Zustand, lesung.Befehl.Zeichen);
    return inTafel == nullptr || AlsText(inTafel) != AlsText(&lesung.Befehl);
}

bool TForm4::EingabeKlaeren() {
    bool offen = false;
    Geschuetzt([&] { offen = isVisible() && EingabeOffen(); });
    return !offen ||
           EditorDarfSchliessen(
               this, [this] { BitBtn_nehmenClick(BitBtn_nehmen); },
               [this] { return EingabeOffen(); }, [this] { Edit_Eingabe->setText(stand_); });
}

void TForm4::closeEvent(QCloseEvent* e) {
    if (!EingabeKlaeren()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
