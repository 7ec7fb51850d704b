/*
 * Lets the user edit a machine's tape as one line of text, with a live picture of the tape that
 * line would give. Data runs in a circle: the tape is bound, shown in three fields and copied into
 * the input; a change of the input is parsed for the preview; taking it over writes the parsed
 * cells back to the tape and redraws the fields. Preview and take-over use the same parser, so
 * they agree. Two members carry the state: band_, the tape worked on, and stand_, the last input
 * text that was in step with it.
 */
#include "ui/UViewBand.h"

#include "model/eingabe/UBandLesung.h"
#include "model/eingabe/UBandText.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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
    // Cells keep their left-to-right order even if the application runs with a right-to-left
    // layout.
    f->setLayoutDirection(Qt::LeftToRight);
    return f;
}

} // namespace

TBandZellen::TBandZellen(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setFont(FesteSchrift(20, true));
}

void TBandZellen::Setzen(std::string links, char zeichen, std::string rechts, bool zeigen) {
    links_ = std::move(links);
    zeichen_ = zeichen;
    rechts_ = std::move(rechts);
    zeigen_ = zeigen;
    // Zellen() reads the members, so they are stored first.
    setText(Zellen()); // the cells as text too, for whoever reads the label; drawn as boxes
    // QLabel does nothing when the text stays the same, yet the head may have moved: "a" left of
    // 'b' and 'a' left of "b" both give the text "ab". The explicit repaint covers that case.
    update();
}

QString TBandZellen::Zellen() const {
    if (!zeigen_)
        return {};
    return ZuAnzeige(links_) + ZuAnzeige(zeichen_) + ZuAnzeige(rechts_);
}

void TBandZellen::paintEvent(QPaintEvent*) {
    if (!zeigen_)
        return;
    QPainter maler(this);
    const QFontMetrics fm(font());
    const int b = fm.horizontalAdvance(QLatin1Char('M')) + 8; // one cell with its frame
    const int h = fm.height() + 4;
    // The caption in front, then as many cells as fit, with room for "..." on each side.
    const QFont schrift = font();
    const double zoom = Zoom::Faktor(this);
    // Sizes are given for 100 % zoom; adding 0.5 rounds to the nearest whole number, so 14 at zoom
    // 1.25 gives 17.5 and becomes 18.
    const auto klein = [zoom](int pixel, bool fett) {
        return SansSchrift(static_cast<int>(pixel * zoom + 0.5), fett);
    };
    // The caption's font has to be set before its width is measured below, since the cells start
    // where the caption ends.
    maler.setFont(klein(17, false));
    maler.setPen(palette().color(QPalette::WindowText));
    const QString titel = QStringLiteral("Nach Uebernehmen:");
    const int links0 = maler.fontMetrics().horizontalAdvance(titel) + 12;
    maler.drawText(QRect(0, 1, links0, h), Qt::AlignLeft | Qt::AlignVCenter, titel);
    maler.setFont(schrift);
    // Two slots are taken off for the "..." on either side. With 760 pixels left and cells of 20,
    // that is 38 - 2 = 36 cells. The lower bound of 1 keeps the head cell drawn in a label that is
    // too narrow.
    const int n = std::max(1, (width() - links0) / b - 2);
    // Signed lengths, so that they can be compared and subtracted with n without unsigned
    // wrap-around.
    const auto links = static_cast<long long>(links_.size());
    const auto rechts = static_cast<long long>(rechts_.size());
    // The head in the middle, or further left when the left word is short.
    long long vorne = std::min<long long>(links, (n - 1) / 2);
    // The right side gets what the left side and the head cell leave over.
    const long long hinten = std::min<long long>(rechts, n - 1 - vorne);
    // A second pass gives the left side the room a short right word did not use. With n = 36, 100
    // cells on the left and 5 on the right: first 17 in front, then 5 behind, now 30 in front, and
    // 30 + 1 + 5 fills all 36.
    vorne = std::min<long long>(links, n - 1 - hinten);
    const int x0 = links0 + b; // the first slot is kept for "..."
    const QColor rahmen = palette().color(QPalette::WindowText);
    const auto zelle = [&](int slot, char c, bool kopf) {
        const QRect r(x0 + slot * b, 1, b - 2, h);
        maler.setPen(kopf ? QPen(Qt::red, 3) : QPen(rahmen, 1));
        // White box and black symbol are fixed together, so a symbol stays readable whatever
        // colours the palette has.
        maler.setBrush(Qt::white);
        maler.drawRect(r);
        maler.setPen(Qt::black);
        maler.drawText(r, Qt::AlignCenter, ZuAnzeige(c));
    };
    int slot = 0;
    if (vorne < links)
        maler.drawText(QRect(links0, 1, b, h), Qt::AlignCenter, QStringLiteral("..."));
    // Takes the cells nearest to the head: of 100 with room for 30, the indices 70 to 99.
    for (long long i = links - vorne; i < links; ++i)
        zelle(slot++, links_[static_cast<std::size_t>(i)], false);
    // Remembered before slot moves on, because the "0" is drawn under this box at the end.
    const int kopfSlot = slot;
    zelle(slot++, zeichen_, true);
    for (long long i = 0; i < hinten; ++i)
        zelle(slot++, rechts_[static_cast<std::size_t>(i)], false);
    if (hinten < rechts)
        maler.drawText(QRect(x0 + slot * b, 1, b, h), Qt::AlignCenter, QStringLiteral("..."));
    // The head's position: 0, as the tape will have it after "Uebernehmen".
    maler.setPen(Qt::red);
    maler.setFont(klein(14, true));
    maler.drawText(QRect(x0 + kopfSlot * b, h + 2, b - 2, height() - h - 2),
                   Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("0"));
}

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
        EditorBildKnopf(this, "BitBtn_kopieren", "&Kopieren", 264, 80, 177, 49, Qt::UpArrow);
    BitBtn_nehmen =
        EditorBildKnopf(this, "BitBtn_nehmen", "&Uebernehmen", 488, 80, 177, 49, Qt::DownArrow);
    Button_loeschen = EditorKnopf(this, "Button_loeschen", "&Loeschen", 80, 80, 97, 33);
    Button_Exit = EditorKnopf(this, "Button_Exit", "E&xit", 816, 240, 83, 33);

    // Below the original window, which grows by the room these two need.
    Label_BandGelesen = new TBandZellen(this);
    Label_BandGelesen->setObjectName(QStringLiteral("Label_BandGelesen"));
    Label_BandGelesen->setGeometry(8, 284, 946, 52);
    Label_BandHinweise = new QLabel(this);
    Label_BandHinweise->setObjectName(QStringLiteral("Label_BandHinweise"));
    Label_BandHinweise->setTextFormat(Qt::PlainText);
    Label_BandHinweise->setGeometry(8, 340, 946, 76);
    Label_BandHinweise->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label_BandHinweise->setWordWrap(true);
    Label_BandHinweise->setFont(SansSchrift(17, false, true));
    TextFarbe(Label_BandHinweise, Qt::red);

    // Each call continues from the widget the previous one ended with, which makes one chain:
    // input, buttons, then the read-only tape fields.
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
    // Changes made by the program count too, so the handlers that set or clear the input get a new
    // preview without asking for it. Setting the text it already has sends no signal.
    connect(Edit_Eingabe, &QLineEdit::textChanged, this, [this] { Vorschau(); });
    connect(Edit_Eingabe, &QLineEdit::returnPressed, this,
            [this] { BitBtn_nehmenClick(BitBtn_nehmen); });

    move(251, 360);
    // The height has to hold the hint label, which ends at 340 + 76 = 416.
    resize(962, 420);
    // Before the first show the resize event is still pending, so the width is applied here
    // directly.
    GB_Eingabe->setGeometry(0, 0, width(), 65);
    Zoom::Anmelden(this);

    // Comes after the connections, so that copying the tape into the input already fills the
    // preview.
    FormCreate(this);
}

TForm2::~TForm2() = default;

bool TForm2::event(QEvent* e) {
    const bool ergebnis = QWidget::event(e);
    switch (e->type()) {
    case QEvent::Show:
        // A restored minimised window gets a spontaneous show: it did not become visible.
        if (!e->spontaneous()) {
            // This replaces the input by the tape's text. A mere restore must not get here, or a
            // half-typed line would be lost.
            FormCreate(this);
            // Each opening is for typing: the input has the focus, not the last button.
            Edit_Eingabe->setFocus(Qt::OtherFocusReason);
        }
        break;
    case QEvent::Resize:
        // An event can arrive before the constructor has made the group box; the pointer is null
        // until then. The height is rounded: 65 at zoom 1.5 gives 98.
        if (GB_Eingabe)
            // aligned to the top over the full width
            GB_Eingabe->setGeometry(0, 0, width(), static_cast<int>(65 * Zoom::Faktor(this) + 0.5));
        break;
    default:
        break;
    }
    return ergebnis;
}

void TForm2::FormCreate(void* Sender) {
    Geschuetzt([this, Sender] {
        // Shared ownership keeps this tape alive even if the machine is replaced while the window
        // still works on it.
        band_ = Maschine ? Maschine->Band : nullptr;
        Anzeigen();
        BitBtn_kopierenClick(Sender);
    });
}

void TForm2::MaschineErsetzt() {
    Geschuetzt([this] {
        // Bound before the input is cleared, because clearing can run Vorschau at once, and that
        // measures band_.
        band_ = Maschine ? Maschine->Band : nullptr;
        Edit_Eingabe->clear();
        stand_.clear();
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
    // A tape too long to edit as text shows the cells around the head.
    const bool lang = !BandAlsText(band_->LWortLaenge() + 1 + band_->RWortLaenge());
    const std::string_view links = lang ? band_->LWortEnde(kBandTextFenster) : band_->LWort();
    QString text = ZuAnzeige(links);
    if (lang && links.size() < band_->LWortLaenge())
        text.prepend(QStringLiteral("..."));
    // The check also protects the unsigned subtraction, which would wrap for more than 34 cells. A
    // word of 2 cells gets 32 spaces in front.
    if (links.size() < 34)
        text.prepend(QString(static_cast<qsizetype>(34 - links.size()), QLatin1Char(' ')));
    Edit_LWort->setText(text); // the cursor at the end keeps the cells next to the head in view
    Edit_Zeichen->setText(QLatin1Char(' ') + ZuAnzeige(band_->Zeichen()));
    QString rechts = ZuAnzeige(lang ? band_->RWortAnfang(kBandTextFenster) : band_->RWort());
    if (lang && band_->RWortLaenge() > kBandTextFenster)
        rechts += QStringLiteral("...");
    Edit_RWort->setText(rechts);
    Edit_RWort->setCursorPosition(0); // the cells next to the head in view
}

void TForm2::BitBtn_kopierenClick(void*) {
    Geschuetzt([this] {
        if (!band_)
            return;
        if (!BandAlsText(band_->LWortLaenge() + 1 + band_->RWortLaenge())) {
            // the input stays empty; Vorschau shows why
            Edit_Eingabe->clear();
            stand_.clear();
            // Called directly because clearing an input that is already empty sends no
            // textChanged.
            Vorschau();
            return;
        }
        // Left word "ab", 'c' under the head and "d" on the right become "ab^cd".
        std::string text(band_->LWort());
        text += '^';
        text += band_->Zeichen();
        text += band_->RWort();
        Edit_Eingabe->setText(ZuQString(text));
        // Read back from the field, so that EingabeOffen later compares two texts of the same
        // origin.
        stand_ = Edit_Eingabe->text();
    });
}

void TForm2::BitBtn_nehmenClick(void*) {
    Geschuetzt([this] {
        if (!band_)
            return;
        const std::optional<std::string> text = AusQString(Edit_Eingabe->text());
        // On refusal tape and stand_ both stay as they are, so the input still counts as not taken
        // over.
        if (!text) {
            EingabefehlerZeigen(this);
            Edit_Eingabe->setFocus();
            return;
        }
        // The same reading as the preview.
        const TBandLesung l = BandLesen(*text);
        // Identity of the tape decides, not its content: band_ may still be the tape of a former
        // machine, and then the current machine's step count must not be reset.
        if (Maschine && band_ == Maschine->Band) // a change by hand, through the session
            VonHand({.Sichern = true, .Text = "Band uebernommen"}, [&](TMaschine& m) {
                m.Band->Setzen(l.Links, l.Zeichen, l.Rechts);
                m.Schritte = 0; // a new tape: the count starts again
            });
        else // a tape the machine no longer holds
            band_->Setzen(l.Links, l.Zeichen, l.Rechts);
        // Set after the tape has changed: if that throws, the input remains open work.
        stand_ = Edit_Eingabe->text();
        if (OnAenderung)
            OnAenderung(this);
        // Redrawn after the listener has run, so anything it did to the tape shows as well.
        Anzeigen();
    });
}

void TForm2::Vorschau() {
    Geschuetzt([this] {
        const QString eingabe = Edit_Eingabe->text();
        const std::optional<std::string> text = AusQString(eingabe);
        if (!text) {
            Label_BandGelesen->Setzen({}, ' ', {}, false);
            // Names the first character above 0xFF, counting places from 1: in "ab€" the index 2
            // is reported as place 3, while "ä" (0xE4) passes.
            for (qsizetype i = 0; i < eingabe.size(); ++i)
                if (eingabe[i].unicode() > 0xFF) {
                    Label_BandHinweise->setText(
                        QStringLiteral("Wird abgelehnt: Stelle %1: das Zeichen %2 gibt es auf "
                                       "dem Band nicht (nur 8-Bit-Zeichen)")
                            .arg(i + 1)
                            .arg(eingabe[i]));
                    break;
                }
            return;
        }
        // Not const, because its two words are moved into the label at the end, after the hints
        // have been read.
        TBandLesung l = BandLesen(*text);
        QStringList zeilen;
        for (const std::string& h : l.Hinweise)
            zeilen << ZuQString(h);
        const std::size_t zellen = band_ ? band_->LWortLaenge() + 1 + band_->RWortLaenge() : 0;
        // An empty input is what copying leaves for a tape too long to edit. The reason disappears
        // as soon as something is typed.
        if (text->empty() && !BandAlsText(zellen))
            zeilen << ZuQString(BandZuLangText(zellen));
        Label_BandHinweise->setText(zeilen.join(QLatin1Char('\n')));
        Label_BandGelesen->Setzen(std::move(l.Links), l.Zeichen, std::move(l.Rechts));
    });
}

void TForm2::Button_loeschenClick(void*) {
    // stand_ is kept, so typing the former text again does not count as a change.
    Geschuetzt([this] { Edit_Eingabe->clear(); });
}

void TForm2::Button_ExitClick(void*) {
    // close() leads to closeEvent, so this button and the window's own close button ask the same
    // question.
    Geschuetzt([this] { close(); });
}

bool TForm2::EingabeOffen() const {
    const QString text = Edit_Eingabe->text();
    // With stand_ "ab^c", the input "ab^d" is open, while "ab^c" and an empty input are not.
    return !text.isEmpty() && text != stand_;
}

bool TForm2::EingabeKlaeren() {
    // A hidden window or a settled input answers true without a question. Otherwise three
    // callbacks go along: take over, test whether the text is still open, and go back to stand_.
    // The test is needed because taking over returns no result, and a refused text stays open.
    return !isVisible() || !EingabeOffen() ||
           EditorDarfSchliessen(
               this, [this] { BitBtn_nehmenClick(BitBtn_nehmen); },
               [this] { return EingabeOffen(); }, [this] { Edit_Eingabe->setText(stand_); });
}

void TForm2::closeEvent(QCloseEvent* e) {
    if (!EingabeKlaeren()) {
        // An ignored close event leaves the window open with its text untouched by this method.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
