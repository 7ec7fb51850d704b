/*
 * Shows a run as a picture of its tape: rows are steps or groups of steps, columns are cells or
 * groups of cells, with a band for the state at the left. Steps enter the sample aufzeichnung_
 * through Nachfuehren or directly from a full-speed run; Zeichnen then cuts the visible stretch
 * out of it and leaves ausschnitt_, bild_ and the cell size zx_ by zy_, on which clicks, symbols,
 * legend and export rely. Zooming and panning only change the bounds von_, bis_, links_ and
 * rechts_ and draw again. As long as ganz_ is set, the bounds follow the growing run. A sample too
 * long to make in one go is made in pieces by the timer aufbau_, with the progress shown
 * meanwhile.
 */
#include "ui/UBandverlauf.h"

#include "model/lauf/UBandbild.h"
#include "model/lauf/UVerlauf.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZoom.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

TForm7* Form7 = nullptr;

namespace {

// At most 10 pictures a second, and never more than a twentieth of the time spent drawing them:
// enough to watch a run grow, little enough that it keeps its speed.
constexpr qint64 kBildAbstandMs = 100;
constexpr qint64 kZeichnenAnteil = 20;
// A cell is drawn at most this many pixels wide and high at 100 %: about the tape display's.
constexpr int kGroessteZelle = 32;
// Symbols are written into cells from this size on.
constexpr int kLesbareZelle = 14;
// The smallest stretch a zoom shows.
constexpr double kWenigsteSchritte = 8;
constexpr double kWenigsteZellen = 8;
constexpr QRgb kKopf = kKopffarbe;
// The sample replayed from the history in pieces of this many steps.
constexpr std::int64_t kAufbauStueck = std::int64_t{1} << 18;

QLabel* Text(QWidget* eltern, const char* name) {
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    // Plain text keeps characters such as "<" from being read as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

// The cells the run has visited: the tape's stored cells, which a run never trims.
std::pair<std::int64_t, std::int64_t> Bereich(const TMaschine& m) {
    // Both ends belong to the range: with the head at 3, five cells to its left and two to its
    // right it is -2 to 5.
    const TBand& b = *m.Band;
    return {b.Position() - static_cast<std::int64_t>(b.LWortLaenge()),
            b.Position() + static_cast<std::int64_t>(b.RWortLaenge())};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The picture's area

TBildflaeche::TBildflaeche(TForm7* fenster) : QWidget(fenster), fenster_(fenster) {
    setObjectName(QStringLiteral("Bild_Verlauf"));
    setMinimumSize(200, 150);
    setAutoFillBackground(true);
    QPalette p = palette();
    // Cells are whole pixels, so the picture often leaves a margin at the right and below; it
    // shows this grey.
    p.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(p);
    setCursor(Qt::OpenHandCursor);
}

void TBildflaeche::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    // The finished image is only copied here, so uncovering the window costs no new cut through
    // the sample. The symbols are painted over it and are not part of bild_, which is why an
    // exported picture has none.
    maler.drawImage(0, 0, fenster_->Bild());
    fenster_->SymboleMalen(maler);
}

void TBildflaeche::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new size changes how many rows and columns fit. Going through Nachfuehren instead of
    // drawing directly spaces out the many events of a resize.
    Geschuetzt([&] { fenster_->Nachfuehren(); });
}

void TBildflaeche::wheelEvent(QWheelEvent* event) {
    // One notch of a usual wheel gives 120, a factor of about 1.2; turning back gives the
    // reciprocal. A purely horizontal turn has y = 0 and does nothing.
    const int schritte = event->angleDelta().y();
    if (schritte != 0)
        Geschuetzt([&] { fenster_->Zoomen(std::pow(1.0015, schritte), event->position()); });
    event->accept();
}

namespace {
// gDruck stays where the button went down and decides between click and drag; gLetzter moves along
// and gives the distance of each single move.
QPoint gDruck;
QPoint gLetzter;
bool gGezogen = false;
} // namespace

void TBildflaeche::mousePressEvent(QMouseEvent* event) {
    gDruck = gLetzter = event->position().toPoint();
    gGezogen = false;
    setCursor(Qt::ClosedHandCursor);
}

void TBildflaeche::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint jetzt = event->position().toPoint();
    // A hand that trembles should still click: a move by (2,1) has length 3 and is none yet, (2,2)
    // has 4 and starts a drag. The flag stays set until the next press, even if the pointer
    // returns.
    if ((jetzt - gDruck).manhattanLength() > 3)
        gGezogen = true;
    if (gGezogen)
        Geschuetzt([&] { fenster_->Verschieben(jetzt - gLetzter); });
    gLetzter = jetzt;
}

void TBildflaeche::mouseReleaseEvent(QMouseEvent* event) {
    setCursor(Qt::OpenHandCursor);
    // The end of a drag is not a click; otherwise each pan would also replace the text of the row.
    if (!gGezogen)
        Geschuetzt([&] { fenster_->Klick(event->position().toPoint()); });
}

void TBildflaeche::mouseDoubleClickEvent(QMouseEvent* event) {
    Geschuetzt([&] { fenster_->Doppelklick(event->position().toPoint()); });
}

// ---------------------------------------------------------------------------------------------
// The window

TForm7::TForm7(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form7", "Bandverlauf");
    Aufbauen();
}

TForm7::~TForm7() = default;

void TForm7::Aufbauen() {
    auto* spalte = new QVBoxLayout(this);
    auto* reihe = new QHBoxLayout();
    spalte->addLayout(reihe);
    Button_Ganz = ReihenKnopf(this, reihe, "Button_Ganz", "&Ganzer Lauf");
    Label_Massstab = Text(this, "Label_Massstab");
    reihe->addWidget(Label_Massstab, 1);
    Button_Png = ReihenKnopf(this, reihe, "Button_Png", "Als &PNG speichern");
    connect(Button_Ganz, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_GanzClick(Button_Ganz); }); });
    connect(Button_Png, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_PngClick(Button_Png); }); });

    Bild_Verlauf = new TBildflaeche(this);
    spalte->addWidget(Bild_Verlauf, 1);
    Label_Legende = Text(this, "Label_Legende");
    spalte->addWidget(Label_Legende);
    Label_Zeile = Text(this, "Label_Zeile");
    Label_Zeile->setText(QString::fromStdString(Zeilenhinweis()));
    // Neither line holds the window's width: it can be made narrower again.
    for (QLabel* l : {Label_Legende, Label_Zeile, Label_Massstab}) {
        l->setMinimumWidth(1);
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    }
    spalte->addWidget(Label_Zeile);

    SaveDialog_Bandverlauf = new QFileDialog(this);
    SaveDialog_Bandverlauf->setObjectName(QStringLiteral("SaveDialog_Bandverlauf"));
    SaveDialog_Bandverlauf->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog_Bandverlauf->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog_Bandverlauf->setFileMode(QFileDialog::AnyFile);
    SaveDialog_Bandverlauf->setNameFilter(QStringLiteral("PNG-Bild (*.png)"));
    SaveDialog_Bandverlauf->setDefaultSuffix(QStringLiteral("png"));
    SaveDialog_Bandverlauf->setWindowTitle(QStringLiteral("Bandverlauf als PNG speichern"));
    SaveDialog_Bandverlauf->setModal(true);

    // With interval 0 and a single shot, the next piece runs once the waiting events are handled,
    // so the window stays usable while a long sample is made.
    aufbau_ = new QTimer(this);
    aufbau_->setSingleShot(true);
    aufbau_->setInterval(0);
    connect(aufbau_, &QTimer::timeout, this, [this] {
        // The window may have been hidden between start and timeout.
        if (Folgt())
            Geschuetzt([&] { Zeichnen(); });
    });
    takt_ = std::make_unique<TTakt>(this, [this] {
        if (Folgt())
            Geschuetzt([&] { Zeichnen(); });
    });
    // The picture takes each step and, in a full-speed run, its rows inside the fast loop.
    Folgen::Anmelden(
        this, {[this] { Nachfuehren(); }, [this] { return Folgt() ? &aufzeichnung_ : nullptr; }});
    resize(900, 650);
    // The picture is drawn again for the new size of its lines.
    Zoom::Anmelden(this, [this](double) {
        if (Folgt())
            takt_->Sofort();
    });
}

// ---------------------------------------------------------------------------------------------
// Following the machine

bool TForm7::Folgt() const {
    // A window that is not seen neither samples nor draws. Nothing is lost by that, as the sample
    // is brought up to date from the history when the window is shown.
    return !isHidden() && !isMinimized();
}

// Brings the sample up to the history's end; false when the time ran out first. The clock is read
// only after a piece, so each call gets on by at least one piece and may overrun by the length of
// one. Without a machine or history there is nothing to do, which counts as finished.
bool TForm7::Aufnehmen() {
    if (Verlauf == nullptr || !Maschine)
        return true;
    QElapsedTimer uhr;
    uhr.start();
    while (!aufzeichnung_.NachfuehrenHoechstens(*Verlauf, *Maschine, kAufbauStueck))
        if (uhr.elapsed() >= AufbauZeitMs)
            return false;
    return true;
}

bool TForm7::BautAuf() const {
    return aufzeichnung_.Aufbau().gesamt > 0;
}

// Emptying the cut as well as the image keeps clicks, symbols and export from using rows of the
// former picture.
void TForm7::AufbauZeigen() {
    // The progress instead of the picture; the next piece from the event loop.
    ausschnitt_ = {};
    bild_ = QImage();
    Label_Massstab->setText(QString::fromStdString(Aufbautext(aufzeichnung_.Aufbau())));
    Label_Massstab->setToolTip({});
    LegendeZeigen();
    Bild_Verlauf->update();
    // The timeout calls Zeichnen, which comes back here until Aufnehmen reports that it is
    // finished.
    aufbau_->start();
}

// Recognises another start of the history by comparing it with the one last seen. beginnGesehen_
// covers the first call, when beginn_ holds no start yet. A new start drops the chosen stretch and
// the text of the clicked row, as both belonged to the former run.
bool TForm7::NeuerAnfang() {
    if (Verlauf == nullptr || (beginnGesehen_ && beginn_ == Verlauf->Beginn()))
        return false;
    beginnGesehen_ = true;
    beginn_ = Verlauf->Beginn();
    Label_Zeile->setText(QString::fromStdString(Zeilenhinweis()));
    ganz_ = true;
    return true;
}

// Called after steps and on a change of size. It takes the steps at once but leaves the drawing to
// takt_, except after a new start.
void TForm7::Nachfuehren() {
    if (!Folgt())
        return;
    // While the sample is being made, its pieces take the steps too; another machine ends it.
    if (aufbau_->isActive()) {
        if (Verlauf != nullptr && Verlauf->Beginn() != beginn_)
            Zeichnen();
        return;
    }
    const bool fertig = Aufnehmen();
    // This has to run even when the sample is unfinished: it stores the start that the check above
    // compares with. Otherwise each further call during the build-up would take the machine for
    // another one and draw.
    const bool neu = NeuerAnfang();
    if (!fertig) {
        AufbauZeigen();
        return;
    }
    // A change that is no step: the former picture shows a machine that is gone.
    if (neu) {
        Zeichnen();
        return;
    }
    // A picture that took 40 ms is followed by the next after 800 ms at the earliest; one that
    // took 3 ms would allow 60, so the 100 ms hold.
    takt_->Anstossen(std::max(kBildAbstandMs, zeichenDauerMs_ * kZeichnenAnteil));
}

// Takes the outstanding steps, settles the bounds, cuts the stretch out for the space there is and
// renders it. Zoom, pan, timers and showing the window all end here.
void TForm7::Zeichnen() {
    takt_->Begonnen();
    // This call does the waiting piece's work itself; AufbauZeigen starts the timer again if more
    // is left.
    aufbau_->stop();
    const bool fertig = Aufnehmen();
    NeuerAnfang();
    if (!fertig) {
        AufbauZeigen();
        return;
    }
    // Cleared first, so that with no machine or an empty sample the old picture vanishes too.
    ausschnitt_ = {};
    bild_ = QImage();
    if (Verlauf != nullptr && Maschine && aufzeichnung_.Spitze() >= 0) {
        const auto [links, rechts] = Bereich(*Maschine);
        const std::int64_t ende = aufzeichnung_.Spitze();
        // Following the run means taking its full extent anew at each drawing; a chosen stretch
        // keeps its bounds while the run goes on.
        if (ganz_) {
            von_ = 0;
            bis_ = static_cast<double>(ende);
            links_ = static_cast<double>(links);
            rechts_ = static_cast<double>(rechts);
        }
        const int hoehe = Bild_Verlauf->height();
        const int breite = Bild_Verlauf->width() - Bandbreite;
        // Rounding outwards keeps steps and cells that are only partly in view: 2.4 to 9.6 becomes
        // 2 to 10. Height and width are passed as the most rows and columns wanted, one pixel
        // each.
        ausschnitt_ = aufzeichnung_.Ausschnitt(
            *Verlauf, *Maschine, static_cast<std::int64_t>(std::floor(von_)),
            static_cast<std::int64_t>(std::ceil(bis_)),
            static_cast<std::int64_t>(std::floor(links_)),
            static_cast<std::int64_t>(std::ceil(rechts_)), hoehe, breite);
        const auto zeilen = static_cast<int>(ausschnitt_.zeilen.size());
        if (zeilen > 0 && ausschnitt_.spalten > 0) {
            // 150 rows in 600 pixels give 4 each, 40 columns in 800 give 20; both are above 1, so
            // the cells become 4 by 4. If one side is down to a single pixel, the other keeps its
            // size, so that a long narrow run still fills the window.
            zy_ = std::clamp(hoehe / zeilen, 1, GroessteZelle());
            zx_ = std::clamp(breite / ausschnitt_.spalten, 1, GroessteZelle());
            if (zx_ > 1 && zy_ > 1)
                zx_ = zy_ = std::min(zx_, zy_); // square cells where there is room
            bild_ = Malen(ausschnitt_, zx_, zy_);
        }
    }
    Label_Massstab->setText(
        QString::fromStdString(Massstabtext(ausschnitt_, aufzeichnung_.Spitze())));
    Label_Massstab->setToolTip(QString::fromStdString(Stichprobenhinweis(ausschnitt_)));
    LegendeZeigen();
    Bild_Verlauf->update();
    // Measured from Begonnen at the top; Nachfuehren derives the pause before the next picture
    // from it.
    zeichenDauerMs_ = takt_->SeitBeginn();
}

// Fills the first pixel line of each row and copies it down zy - 1 times. The cell size is passed
// in rather than read from zx_ and zy_, because the export uses its own.
QImage TForm7::Malen(const TAusschnitt& a, int zx, int zy) const {
    const int breite = Bandbreite + a.spalten * zx;
    const auto zeilen = static_cast<int>(a.zeilen.size());
    QImage bild(breite, zeilen * zy, QImage::Format_RGB32);
    // From 4 pixels on, a frame one pixel wide leaves at least 2 by 2 pixels of the symbol's
    // colour visible.
    const bool rahmen = zx >= 4 && zy >= 4;
    for (int y = 0; y < zeilen; ++y) {
        const TBildZeile& z = a.zeilen[static_cast<std::size_t>(y)];
        auto* linie = reinterpret_cast<QRgb*>(bild.scanLine(y * zy));
        // The state's colour takes the band except for its last pixel, which stays white and
        // separates it from the cells.
        std::fill(linie, linie + Bandbreite - 1, Zustandsfarbe(z.zustand));
        linie[Bandbreite - 1] = 0xFFFFFFFF;
        const char* zellen = a.zellen.data() + static_cast<std::size_t>(y) * a.spalten;
        QRgb* p = linie + Bandbreite;
        for (std::int32_t x = 0; x < a.spalten; ++x) {
            const QRgb f = Zeichenfarbe(zellen[x]);
            for (int i = 0; i < zx; ++i)
                *p++ = f;
        }
        // The head's cell: a dark frame where the cells are large, else a dark cell.
        const std::int64_t kx = KopfSpalte(a, static_cast<std::size_t>(y));
        // A negative column means that the head is outside the columns shown.
        const bool kopfDa = kx >= 0;
        QRgb* kopf = linie + Bandbreite + kx * zx;
        if (kopfDa && !rahmen)
            std::fill(kopf, kopf + zx, kKopf);
        // The dark cell is set before this copy so that it is carried down the whole row. The
        // frame has to come after it: its top edge, copied down, would fill the cell.
        for (int i = 1; i < zy; ++i)
            std::copy(linie, linie + breite, reinterpret_cast<QRgb*>(bild.scanLine(y * zy + i)));
        if (kopfDa && rahmen) {
            std::fill(kopf, kopf + zx, kKopf);
            std::fill(reinterpret_cast<QRgb*>(bild.scanLine(y * zy + zy - 1)) + (kopf - linie),
                      reinterpret_cast<QRgb*>(bild.scanLine(y * zy + zy - 1)) + (kopf - linie) + zx,
                      kKopf);
            for (int i = 0; i < zy; ++i) {
                auto* l = reinterpret_cast<QRgb*>(bild.scanLine(y * zy + i)) + (kopf - linie);
                l[0] = kKopf;
                l[zx - 1] = kKopf;
            }
        }
    }
    return bild;
}

int TForm7::GroessteZelle() const {
    return static_cast<int>(kGroessteZelle * Zoom::Faktor(this));
}

void TForm7::SymboleMalen(QPainter& maler) const {
    const TAusschnitt& a = ausschnitt_;
    // A cell that stands for several steps or several tape cells has no single symbol to write,
    // and in small cells the writing could not be read.
    if (!a.genau || a.schritteJeZeile != 1 || a.zellenJeSpalte != 1 ||
        std::min(zx_, zy_) < static_cast<int>(kLesbareZelle * Zoom::Faktor(this)))
        return;
    QFont schrift = FesteSchrift(10, true);
    // Two thirds of the cell, but at least 8 pixels: a cell of 32 gets 21, one of 14 gets 9.
    schrift.setPixelSize(std::max(8, std::min(zx_, zy_) * 2 / 3));
    maler.setFont(schrift);
    for (std::size_t y = 0; y < a.zeilen.size(); ++y)
        for (std::int32_t x = 0; x < a.spalten; ++x) {
            const char c = a.Zelle(y, x);
            if (c == ' ')
                continue;
            const QColor hinter = QColor::fromRgb(Zeichenfarbe(c));
            // White on dark colours and black on light ones, so the symbol can be read on whatever
            // colour its cell has.
            maler.setPen(hinter.lightness() < 128 ? Qt::white : Qt::black);
            maler.drawText(Zelle(y, x), Qt::AlignCenter,
                           QString(AnzeigeZeichen(static_cast<unsigned char>(c))));
        }
}

QRect TForm7::Zelle(std::size_t zeile, std::int32_t spalte) const {
    // The same arithmetic as in Malen; a change to one must be made in both, or the symbols leave
    // their cells.
    return {Bandbreite + spalte * zx_, static_cast<int>(zeile) * zy_, zx_, zy_};
}

void TForm7::LegendeZeigen() {
    // The symbols present in the stretch shown and the states of its rows, each with its colour.
    const TLegende legende = Legende(ausschnitt_);
    QFont schrift = FesteSchrift(13, false);
    schrift.setPixelSize(static_cast<int>(13 * Zoom::Faktor(this)));
    const QFontMetrics fm(schrift);
    // At least one pixel wide, since a painter cannot work on an empty pixmap.
    QPixmap bild(std::max(1, Label_Legende->width()), fm.height() + 6);
    bild.fill(palette().color(QPalette::Window));
    QPainter maler(&bild);
    maler.setFont(schrift);
    int x = 2;
    for (const TLegendenEintrag& e : legende.zeichen) {
        // The blank would show nothing beside its colour, so its name is written instead.
        const QString name = e.zeichen == ' '
                                 ? QString::fromStdString(e.name)
                                 : QString(AnzeigeZeichen(static_cast<unsigned char>(e.zeichen)));
        // An entry is drawn whole or not at all; the first that does not fit ends the list.
        if (x + fm.height() + fm.horizontalAdvance(name) + 10 > bild.width())
            break;
        const QRect feld(x, 3, fm.height(), fm.height());
        maler.fillRect(feld, QColor::fromRgb(e.farbe));
        maler.setPen(Qt::black);
        maler.drawRect(feld.adjusted(0, 0, -1, -1));
        x += fm.height() + 4;
        maler.drawText(x, 3 + fm.ascent(), name);
        x += fm.horizontalAdvance(name) + 12;
    }
    if (!legende.zustaende.empty()) {
        const QString titel = QStringLiteral("Zustand:");
        x += 8;
        maler.setPen(Qt::black);
        maler.drawText(x, 3 + fm.ascent(), titel);
        x += fm.horizontalAdvance(titel) + 6;
    }
    for (const TLegendenEintrag& e : legende.zustaende) {
        const QString name = QString::fromStdString(e.name);
        if (x + fm.height() + fm.horizontalAdvance(name) + 10 > bild.width())
            break;
        // Half as wide as a symbol's field, which tells the two kinds of entry apart.
        const QRect feld(x, 3, fm.height() / 2, fm.height());
        maler.fillRect(feld, QColor::fromRgb(e.farbe));
        maler.setPen(Qt::black);
        maler.drawRect(feld.adjusted(0, 0, -1, -1));
        x += feld.width() + 4;
        maler.drawText(x, 3 + fm.ascent(), name);
        x += fm.horizontalAdvance(name) + 10;
    }
    // The painter must be finished before the label takes the pixmap.
    maler.end();
    Label_Legende->setPixmap(bild);
}

// ---------------------------------------------------------------------------------------------
// Zoom, pan and clicks

void TForm7::Button_GanzClick(void*) {
    ganz_ = true;
    Zeichnen();
}

// Scales both directions about the point um, which keeps its place in the picture. With steps 0 to
// 100, the pointer a quarter down and factor 2, the anchor is 25 and the new stretch 12.5 to 62.5.
void TForm7::Zoomen(double faktor, QPointF um) {
    if (Verlauf == nullptr || !Maschine || aufzeichnung_.Spitze() < 0)
        return;
    const auto [links, rechts] = Bereich(*Maschine);
    const double ende = static_cast<double>(aufzeichnung_.Spitze());
    const double fy = std::clamp(um.y() / std::max(1, Bild_Verlauf->height()), 0.0, 1.0);
    const double fx =
        std::clamp((um.x() - Bandbreite) / std::max(1, Bild_Verlauf->width()), 0.0, 1.0);
    // Never fewer rows or columns than fill the picture with the largest cells: beyond that
    // an enlargement would only cut rows away. A stretch already shorter is not widened.
    const double gross = GroessteZelle();
    // With 640 pixels and cells of at most 32, 20 rows fill the picture, a distance of 19 between
    // first and last. A stretch of 30 enlarged twice therefore stops at 19 instead of 15, and one
    // of 12 stays at 12.
    const auto enger = [&](double jetzt, double wenigste, int platz) {
        const double fuellt = std::max(wenigste, std::ceil(platz / gross) - 1);
        return std::max(jetzt / faktor, std::min(jetzt, fuellt));
    };
    const double schritte = enger(bis_ - von_, kWenigsteSchritte, Bild_Verlauf->height());
    const double zellen =
        enger(rechts_ - links_, kWenigsteZellen, Bild_Verlauf->width() - Bandbreite);
    const double ankerN = von_ + fy * (bis_ - von_);
    const double ankerP = links_ + fx * (rechts_ - links_);
    von_ = ankerN - fy * schritte;
    bis_ = von_ + schritte;
    links_ = ankerP - fx * zellen;
    rechts_ = links_ + zellen;
    ganz_ = false;
    // Both directions have to cover the run; if only one does, the other still shows a chosen part
    // and must not jump.
    if (schritte >= ende && zellen >= static_cast<double>(rechts - links)) {
        ganz_ = true; // shrunk back to the whole run: follow it again
    } else {
        Verschieben({0, 0}); // keeps the view inside the run
        // Verschieben has drawn already.
        return;
    }
    Zeichnen();
}

// Shows the given steps over the full width of the tape. The steps are taken as passed, and the
// view stops following the run.
void TForm7::StreckeZeigen(std::int64_t von, std::int64_t bis) {
    if (!Maschine)
        return;
    const auto [links, rechts] = Bereich(*Maschine);
    ganz_ = false;
    von_ = static_cast<double>(von);
    bis_ = static_cast<double>(bis);
    links_ = static_cast<double>(links);
    rechts_ = static_cast<double>(rechts);
    Zeichnen();
}

void TForm7::Verschieben(QPointF pixel) {
    if (!Maschine || aufzeichnung_.Spitze() < 0)
        return;
    // Any pan fixes the view, so a growing run no longer moves it.
    ganz_ = false;
    const auto [links, rechts] = Bereich(*Maschine);
    const double ende = static_cast<double>(aufzeichnung_.Spitze());
    const double schritte = bis_ - von_;
    const double zellen = rechts_ - links_;
    // An empty cut counts as one row and one column, which keeps the divisions below from having
    // zero rows or columns.
    const double hoehe = std::max<std::size_t>(1, ausschnitt_.zeilen.size()) * zy_;
    const double breite = std::max(1, ausschnitt_.spalten) * zx_;
    // Pixels become steps by the scale of the current picture: 400 steps on 50 rows of 4 pixels
    // are 2 steps per pixel, so dragging down by 10 moves the start back by 20. The minus lets the
    // picture follow the pointer.
    von_ -= pixel.y() * schritte / hoehe;
    links_ -= pixel.x() * zellen / breite;
    // The inner maximum keeps the upper limit from falling below the lower one when the stretch is
    // longer than the run, which std::clamp does not allow. The ends are then set from the starts,
    // so panning never changes the length.
    von_ = std::clamp(von_, 0.0, std::max(0.0, ende - schritte));
    links_ = std::clamp(links_, static_cast<double>(links),
                        std::max(static_cast<double>(links), static_cast<double>(rechts) - zellen));
    bis_ = von_ + schritte;
    rechts_ = links_ + zellen;
    Zeichnen();
}

int TForm7::ZeileBei(QPoint punkt) const {
    // Negative values are turned away before the division, which rounds towards zero: -3 / 4 would
    // be row 0. The grey margin beside the picture belongs to no row either.
    if (zy_ <= 0 || punkt.y() < 0 || punkt.x() < 0 || punkt.x() >= bild_.width())
        return -1;
    const int zeile = punkt.y() / zy_;
    return zeile < static_cast<int>(ausschnitt_.zeilen.size()) ? zeile : -1;
}

void TForm7::Klick(QPoint punkt) {
    const int zeile = ZeileBei(punkt);
    if (zeile < 0)
        return;
    const TBildZeile& z = ausschnitt_.zeilen[static_cast<std::size_t>(zeile)];
    Label_Zeile->setText(QString::fromStdString(Zeilentext(z)));
}

void TForm7::Doppelklick(QPoint punkt) {
    const int zeile = ZeileBei(punkt);
    if (zeile < 0)
        return;
    Klick(punkt);
    // The target is set before the call, because the handler receives only the window and has to
    // find the step there. For a row that stands for a group it is the group's first step.
    ziel_ = ausschnitt_.zeilen[static_cast<std::size_t>(zeile)].n;
    if (OnZurueck)
        OnZurueck(this);
}

void TForm7::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes the steps made while the window was hidden and draws them.
    Geschuetzt([&] { Zeichnen(); });
}

void TForm7::keyPressEvent(QKeyEvent* event) {
    // Keys have no pointer position, so they zoom about the middle of the picture.
    const QPointF mitte(Bild_Verlauf->width() / 2.0, Bild_Verlauf->height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        Geschuetzt([&] { Zoomen(2.0, mitte); });
        return;
    case Qt::Key_Minus:
        Geschuetzt([&] { Zoomen(0.5, mitte); });
        return;
    case Qt::Key_0:
        Geschuetzt([&] { Button_GanzClick(this); });
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---------------------------------------------------------------------------------------------
// Export

QImage TForm7::VollesBild() const {
    if (Verlauf == nullptr || !Maschine || ausschnitt_.zeilen.empty())
        return {};
    constexpr int kHoechstens = 16384;
    const TAusschnitt& s = ausschnitt_;
    // The last row's n is only the first step of its group: 90 with 10 steps per row reaches to
    // 99. The right edge is found likewise: from -4, 10 columns of 3 cells end at 25.
    const std::int64_t bis =
        s.zeilen.back().n + s.schritteJeZeile - 1; // the last group's steps too
    const std::int64_t rechts =
        s.links + static_cast<std::int64_t>(s.spalten) * s.zellenJeSpalte - 1;
    const TAusschnitt a = aufzeichnung_.Ausschnitt(*Verlauf, *Maschine, s.von, bis, s.links, rechts,
                                                   kHoechstens, kHoechstens);
    if (a.zeilen.empty())
        return {};
    const int groesste = std::max<int>(static_cast<int>(a.zeilen.size()), a.spalten);
    // Aims at about 2048 pixels for the longer side with whole pixels per cell: 300 rows get 6,
    // 100 would get 20 and are held at 8, and 5000 give 0, raised to 1.
    const int z = std::clamp(2048 / groesste, 1, 8);
    return Malen(a, z, z);
}

void TForm7::Button_PngClick(void*) {
    // The picture is made before the dialog opens: with nothing to save no name is asked for, and
    // what is saved is the state at the click.
    const QImage bild = VollesBild();
    if (bild.isNull())
        throw std::runtime_error("Es gibt noch keinen Bandverlauf zum Speichern");
    SaveDialog_Bandverlauf->selectFile(NamensVorschlag("png"));
    if (SaveDialog_Bandverlauf->exec() != QDialog::Accepted ||
        SaveDialog_Bandverlauf->selectedFiles().isEmpty())
        return;
    const QString pfad = SaveDialog_Bandverlauf->selectedFiles().constFirst();
    // Encoding to memory first separates its failure from one of the file, and no file is touched
    // until the bytes are complete.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, "PNG"))
        throw std::runtime_error("Der Bandverlauf kann nicht als PNG-Bild erzeugt werden");
    QSaveFile datei(pfad);
    // The steps run in this order and stop at the first failure; without commit a file already at
    // this path stays as it was.
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
        throw std::runtime_error("Der Bandverlauf kann nicht gespeichert werden: " +
                                 datei.errorString().toStdString());
}
