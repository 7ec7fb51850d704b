/*
 * Shows the machine as a state diagram, keeps its marks in step with a run and exports it as SVG,
 * PNG, TikZ or DOT. Zeichnen is the centre: it builds a fresh TDiagramm from the machine, has it
 * laid out and the scene rebuilt only when its structure or the user's arrangement changed, and
 * then lets MarkenSetzen recolour what differs. knoten_ and kanten_ run parallel to
 * diagramm_.Knoten and diagramm_.Kanten, and the arrow pictures point into layout_, so all of
 * these have to change together. Refreshes arrive through Folgen and are spaced by takt_, while
 * the exports work from diagramm_ and layout_ as last drawn.
 */
#include "ui/UDiagramm.h"

#include "model/unterricht/UTikz.h"

#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZeichnen.h"
#include "ui/UZoom.h"

#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QShowEvent>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

TForm5* Form5 = nullptr;

namespace {

// 25 frames a second: as often as anyone can follow the marks of a run, and little enough
// that a run at delay 0 keeps its speed.
constexpr qint64 kBildAbstandMs = 40;

const QColor kAktuell(0xFF, 0xD5, 0x4F);    // the current state's fill
const QColor kZuletzt(0xD3, 0x2F, 0x2F);    // the instruction executed last
const QColor kNaechste(0x15, 0x65, 0xC0);   // the instruction that executes next
const QColor kHaltepunkt(0x8E, 0x24, 0xAA); // lines of breakpoint instructions

const char* const kLegende = "gelb: aktueller Zustand     rot: zuletzt ausgefuehrt     "
                             "blau gestrichelt: als naechstes     *: Haltepunkt";

// Graphviz's fonts, in its units (points), which are the scene's units.
QFont KnotenSchrift() {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // A pixel size, because a point size would be scaled by the screen's resolution; one font
    // pixel is one scene unit here, so the text fits the circles that were laid out for it.
    f.setPixelSize(14);
    return f;
}

QFont ZeilenSchrift(bool fett) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(12);
    f.setBold(fett);
    return f;
}

// No flip is needed: layout_ counts y downwards, as the scene does. Only the TikZ export turns it
// round.
QPointF Punkt(const TPunkt& p) {
    return {p.X, p.Y};
}

} // namespace

TForm5::TForm5(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form5", "Zustandsdiagramm");
    Aufbauen();
}

TForm5::~TForm5() = default;

// The order matters: zeichner_ is handed View_Diagramm and Label_Meldung, so both must exist
// before it, and its own button can join the bottom row only after it has been made.
void TForm5::Aufbauen() {
    auto* spalte = new QVBoxLayout(this);
    auto* reihe = new QHBoxLayout();
    spalte->addLayout(reihe);
    Button_Ganz = ReihenKnopf(this, reihe, "Button_Ganz", "&Ganze Tafel");
    reihe->addStretch(1);
    Button_Svg = ReihenKnopf(this, reihe, "Button_Svg", "Als S&VG speichern");
    Button_Png = ReihenKnopf(this, reihe, "Button_Png", "Als &PNG speichern");
    Button_Dot = ReihenKnopf(this, reihe, "Button_Dot", "Als &DOT speichern");
    CheckBox_Markierung = new QCheckBox(QStringLiteral("mit &Markierung"), this);
    CheckBox_Markierung->setObjectName(QStringLiteral("CheckBox_Markierung"));
    CheckBox_Markierung->setToolTip(
        QStringLiteral("Die Farben des Laufs (aktueller Zustand, letzter und naechster Befehl) "
                       "mit speichern"));
    reihe->addWidget(CheckBox_Markierung);
    const std::pair<QPushButton*, void (TForm5::*)(void*)> knoepfe[] = {
        {Button_Ganz, &TForm5::Button_GanzClick},
        {Button_Svg, &TForm5::Button_SvgClick},
        {Button_Png, &TForm5::Button_PngClick},
        {Button_Dot, &TForm5::Button_DotClick},
    };
    for (const auto& [knopf, handler] : knoepfe) {
        // Copied into plain variables because C++17 lambdas cannot capture structured bindings.
        QPushButton* k = knopf;
        const auto h = handler;
        // The handlers report failure by throwing, and Qt does not support exceptions that leave a
        // slot, so each call goes through Geschuetzt.
        connect(k, &QPushButton::clicked, this,
                [this, k, h] { Geschuetzt([&] { (this->*h)(k); }); });
    }

    szene_ = new QGraphicsScene(this);
    View_Diagramm = new QGraphicsView(szene_, this);
    View_Diagramm->setObjectName(QStringLiteral("View_Diagramm"));
    View_Diagramm->setRenderHint(QPainter::Antialiasing);
    View_Diagramm->setDragMode(QGraphicsView::ScrollHandDrag);
    // Makes scale() in Zoomen keep the scene point under the pointer in place, so the wheel zooms
    // to where the user points.
    View_Diagramm->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    View_Diagramm->setBackgroundBrush(Qt::white);
    // Two filters are needed: wheel and resize events arrive at the viewport, key presses at the
    // view itself. eventFilter tells them apart by the object.
    View_Diagramm->viewport()->installEventFilter(this);
    View_Diagramm->installEventFilter(this);
    spalte->addWidget(View_Diagramm, 1);

    Label_Meldung = new QLabel(QString::fromLatin1(kLegende), this);
    Label_Meldung->setObjectName(QStringLiteral("Label_Meldung"));
    // The label also shows the text of layout errors, which must not be taken for markup if it
    // contains angle brackets.
    Label_Meldung->setTextFormat(Qt::PlainText);
    Label_Meldung->setWordWrap(true);
    // Under the diagram beside the legend: "Anordnen" and the export for LaTeX.
    auto* unten = new QHBoxLayout();
    spalte->addLayout(unten);
    unten->addWidget(Label_Meldung, 1);
    // The callbacks let zeichner_ ask for a redraw, read the layout by reference at the moment it
    // needs it, announce a change, fit the view and bend arrows during a drag, without knowing
    // this window's type.
    zeichner_ = std::make_unique<TZeichner>(
        this, View_Diagramm, Label_Meldung,
        TDiagrammAnbindung{[this] { Zeichnen(); }, [this]() -> const TLayout& { return layout_; },
                           [this] {
                               if (OnAenderung)
                                   OnAenderung(this);
                           },
                           [this] { Button_GanzClick(this); },
                           [this](std::int32_t z, QPointF v) { KantenZiehen(z, v); }});
    unten->addWidget(zeichner_->Button_Anordnen, 0, Qt::AlignTop);
    Button_Tikz = ReihenKnopf(this, unten, "Button_Tikz", "Als &TikZ speichern");
    connect(Button_Tikz, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_TikzClick(Button_Tikz); }); });

    SaveDialog_Diagramm = new QFileDialog(this);
    SaveDialog_Diagramm->setObjectName(QStringLiteral("SaveDialog_Diagramm"));
    SaveDialog_Diagramm->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog_Diagramm->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog_Diagramm->setFileMode(QFileDialog::AnyFile);
    SaveDialog_Diagramm->setModal(true);

    takt_ = std::make_unique<TTakt>(this, [this] {
        if (!isHidden()) // hidden since the frame was asked for: showing it again redraws
            Geschuetzt([&] { Zeichnen(); });
    });
    // The diagram follows the run at its own frame rate.
    Folgen::Anmelden(this, {[this] { Nachfuehren(); }, {}});

    resize(900, 600);
    Zoom::Anmelden(this);
}

// ---------------------------------------------------------------------------------------------
// Following the machine

void TForm5::Nachfuehren() {
    // Nothing is drawn for a window nobody sees; showEvent catches up with one full Zeichnen when
    // it is shown again.
    if (isHidden() || isMinimized())
        return;
    // Only asks for a frame. The drawing happens later in the callback given to takt_, so many
    // refreshes in quick succession need not each cause a drawing.
    takt_->Anstossen(kBildAbstandMs);
}

// Brings the picture up to date with the machine. The cheap path, taken for most frames of a run,
// replaces diagramm_ and repaints marks; the dear one lays out and rebuilds the scene. Without a
// machine the last picture stays.
void TForm5::Zeichnen() {
    takt_->Begonnen();
    if (!Maschine)
        return;
    TDiagramm neu = TDiagramm::AusMaschine(*Maschine);
    neu.Benennen(Zustandsnamen);
    neu.Platzieren(Zustandslagen);
    zeichner_->Ergaenzen(neu);
    const bool neuesLayout =
        !gezeichnet_ || !neu.GleicherAufbau(diagramm_) || zeichner_->Veraendert();
    // Taken over even when the layout stays, since the current state and the last and next
    // instruction are read from it. The comparison above has to come first, as it needs the
    // previous diagram.
    diagramm_ = std::move(neu);
    if (neuesLayout) {
        // Set before the layout is tried, so a diagram that cannot be laid out does not count as
        // undrawn and start another attempt at every frame merely for that reason.
        gezeichnet_ = true;
        try {
            layout_ = Layouten(zeichner_->Dot(diagramm_, DiagrammZeichen));
            zeichner_->Layoutet(layout_);
            Label_Meldung->setText(QString::fromLatin1(kLegende));
        } catch (const ELayoutFehler& e) {
            // An empty layout makes SzeneBauen produce an empty scene, and the message takes the
            // legend's place until a later layout succeeds.
            layout_ = {};
            Label_Meldung->setText(QString::fromUtf8(e.what()));
        }
        // Has to follow every change of layout_: until then the Lage pointers in kanten_ still
        // refer to the edges of the layout just replaced.
        SzeneBauen();
        zeichner_->Gezeichnet();
        // A new layout is fitted to the window only while the user has not zoomed; after that the
        // chosen view is kept.
        if (einpassen_)
            Button_GanzClick(this);
    }
    MarkenSetzen();
}

// SVG, PNG and DOT exports all start from this text, so the check box decides for all three
// whether the run's colours are included.
std::string TForm5::Dot() const {
    // The states stand where they were drawn.
    return AlsDotMitOrten(diagramm_, DiagrammZeichnung(), CheckBox_Markierung->isChecked(),
                          DiagrammZeichen);
}

// Builds all items anew from layout_ and diagramm_. clear() deletes the old items, so the pointers
// in knoten_ and kanten_ are reset right after it. Slots for which the layout has no counterpart
// stay null, and MarkenSetzen and KantenZiehen skip those.
void TForm5::SzeneBauen() {
    szene_->clear();
    knoten_.assign(diagramm_.Knoten.size(), {});
    kanten_.assign(diagramm_.Kanten.size(), {});
    std::map<std::string, std::size_t> knotenNr;
    for (std::size_t i = 0; i < diagramm_.Knoten.size(); ++i)
        knotenNr[KnotenName(diagramm_.Knoten[i].Zustand)] = i;
    // The layout knows states only by name, so an arrow is found by its pair of names in order: A
    // to B and B to A are two entries. The diagram should hold one arrow per such pair, because a
    // second would take over the first one's entry.
    std::map<std::pair<std::string, std::string>, std::size_t> kantenNr;
    for (std::size_t i = 0; i < diagramm_.Kanten.size(); ++i)
        kantenNr[{KnotenName(diagramm_.Kanten[i].Von), KnotenName(diagramm_.Kanten[i].Nach)}] = i;

    const QPen linie(Qt::black, 1.2);
    for (const TLayoutKante& lk : layout_.Kanten) {
        const auto nr = kantenNr.find({lk.Von, lk.Nach});
        if (nr == kantenNr.end() || lk.Kurve.empty())
            continue;
        const TDiagrammKante& dk = diagramm_.Kanten[nr->second];
        KantenBild& bild = kanten_[nr->second];
        QPainterPath pfad(Punkt(lk.Kurve[0]));
        // The curve is a start point followed by triples, two control points and an end, for each
        // Bezier segment: 7 points give segments at i = 1 and i = 4. Writing i + 2 < size avoids
        // the unsigned underflow that size - 2 would have on a one-point curve.
        for (std::size_t i = 1; i + 2 < lk.Kurve.size(); i += 3)
            pfad.cubicTo(Punkt(lk.Kurve[i]), Punkt(lk.Kurve[i + 1]), Punkt(lk.Kurve[i + 2]));
        // Points into layout_.Kanten, not at a copy; KantenZiehen reads the undragged curve
        // through it.
        bild.Lage = &lk;
        bild.Von = dk.Von;
        bild.Nach = dk.Nach;
        bild.Linie = szene_->addPath(pfad, linie);
        bild.Linie->setData(Zeichen::kArt, Zeichen::kKante);
        bild.Linie->setData(Zeichen::kZustand, dk.Von);
        bild.Linie->setData(Zeichen::kNach, dk.Nach);
        // A dashed twin on the same path, added after the line and so drawn over it. MarkenSetzen
        // shows it only when the arrow carries both the last and the next instruction.
        bild.Zweite = szene_->addPath(pfad, QPen(kNaechste, 2, Qt::DashLine));
        bild.Zweite->setVisible(false);
        if (lk.Pfeilspitze) {
            // The arrowhead from the end of the curve to the tip.
            const QPointF spitze = Punkt(*lk.Pfeilspitze);
            const QPointF basis = Punkt(lk.Kurve.back());
            const QPointF r = spitze - basis;
            const double laenge = std::hypot(r.x(), r.y());
            // The direction turned by 90 degrees and cut to length 3.5, so the arrowhead's base is
            // 7 wide: r = (0, 10) gives (-3.5, 0). If tip and base coincide there is no direction,
            // and a fixed one avoids dividing by zero.
            const QPointF quer =
                laenge > 0 ? QPointF(-r.y(), r.x()) * (3.5 / laenge) : QPointF(0, 3.5);
            bild.Spitze = szene_->addPolygon(QPolygonF({spitze, basis + quer, basis - quer}), linie,
                                             QBrush(Qt::black));
        }
        if (lk.Beschriftung) {
            // The lines left-aligned in a block centred on the label's place.
            const QFont schrift = ZeilenSchrift(false);
            const QFontMetricsF fm(schrift);
            double breite = 0;
            std::vector<QString> texte;
            for (const TDiagrammZeile& z : dk.Zeilen) {
                texte.push_back(QString::fromStdString(ZeilenText(z, DiagrammZeichen)));
                breite = std::max(breite, fm.horizontalAdvance(texte.back()));
            }
            const double hoehe = fm.height() * static_cast<double>(texte.size());
            // Top left corner of the text block: three lines of height 15 make 45, so the first
            // starts 22.5 above the label's centre.
            const QPointF ecke = Punkt(*lk.Beschriftung) - QPointF(breite / 2, hoehe / 2);
            for (std::size_t i = 0; i < texte.size(); ++i) {
                auto* t = szene_->addSimpleText(texte[i], schrift);
                // Text is the dearest to paint: kept as a picture until it changes.
                t->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
                t->setPos(ecke + QPointF(0, fm.height() * static_cast<double>(i)));
                t->setBrush(dk.Zeilen[i].Haltepunkt ? kHaltepunkt : Qt::black);
                t->setData(Zeichen::kArt, Zeichen::kZeile);
                t->setData(Zeichen::kZustand, dk.Von);
                // The cast keeps the stored number within 0 to 255; a plain char may be signed and
                // would turn codes above 127 negative.
                t->setData(Zeichen::kZeichen, static_cast<unsigned char>(dk.Zeilen[i].Zeichen));
                bild.Zeilen.push_back(t);
                // The laid-out place is remembered because a drag shifts the lines relative to it,
                // not to where the previous move left them.
                bild.ZeilenOrte.push_back(t->pos());
            }
        }
    }

    const QFont knotenSchrift = KnotenSchrift();
    for (const TLayoutKnoten& lk : layout_.Knoten) {
        const auto nr = knotenNr.find(lk.Name);
        if (nr == knotenNr.end())
            continue;
        const TDiagrammKnoten& dk = diagramm_.Knoten[nr->second];
        // The layout gives centres, the ellipse needs a corner: centre 100 and width 54 put the
        // left edge at 73.
        const QRectF rahmen(lk.Mitte.X - lk.Breite / 2, lk.Mitte.Y - lk.Hoehe / 2, lk.Breite,
                            lk.Hoehe);
        QPen stift(Qt::black, 1.2, dk.Verwaist ? Qt::DashLine : Qt::SolidLine);
        knoten_[nr->second].Kreis = szene_->addEllipse(rahmen, stift, QBrush(Qt::white));
        QGraphicsItem* innen = nullptr;
        if (dk.Endzustand)
            innen = szene_->addEllipse(rahmen.adjusted(4, 4, -4, -4), stift);
        QString text = QString::fromStdString(lk.Name);
        if (!dk.Name.empty())
            text += QLatin1Char('\n') + QString::fromStdString(dk.Name);
        auto* name = szene_->addSimpleText(text, knotenSchrift);
        name->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        name->setPos(Punkt(lk.Mitte) - name->boundingRect().center());
        // What the drawing tools find under the pointer.
        for (QGraphicsItem* teil : {static_cast<QGraphicsItem*>(knoten_[nr->second].Kreis), innen,
                                    static_cast<QGraphicsItem*>(name)})
            if (teil) {
                teil->setData(Zeichen::kArt, Zeichen::kKnoten);
                teil->setData(Zeichen::kZustand, dk.Zustand);
            }
    }
    // Placed states may stand anywhere: the scene holds all that is drawn, with room to draw.
    szene_->setSceneRect(szene_->itemsBoundingRect().adjusted(-40, -40, 40, 40));
}

// `versatz` is the whole distance from the laid-out place, not the step since the last call. Every
// call starts from the curve in layout_, so moves do not add up, and a zero offset restores the
// arrow.
void TForm5::KantenZiehen(std::int32_t zustand, QPointF versatz) {
    // Only the arrows at the dragged state are touched, so a move of the pointer stays cheap.
    // The curve bends: its points move by the share of their place along it, the end at the
    // state fully, the other end not at all; a loop moves as a whole.
    for (KantenBild& bild : kanten_) {
        if (bild.Lage == nullptr || bild.Linie == nullptr ||
            (bild.Von != zustand && bild.Nach != zustand))
            continue;
        const std::vector<TPunkt>& kurve = bild.Lage->Kurve;
        // For a four-point curve leaving the dragged state the shares are 1, 2/3, 1/3 and 0; for
        // one arriving there they run the other way.
        const auto anteil = [&](double t) {
            if (bild.Von == bild.Nach)
                return 1.0;
            return bild.Von == zustand ? 1.0 - t : t;
        };
        // At least 1, so that a curve of a single point does not lead to a division by zero.
        const double letzter = static_cast<double>(std::max<std::size_t>(kurve.size() - 1, 1));
        const auto punkt = [&](std::size_t i) {
            return Punkt(kurve[i]) + versatz * anteil(static_cast<double>(i) / letzter);
        };
        QPainterPath pfad(punkt(0));
        for (std::size_t i = 1; i + 2 < kurve.size(); i += 3)
            pfad.cubicTo(punkt(i), punkt(i + 1), punkt(i + 2));
        bild.Linie->setPath(pfad);
        bild.Zweite->setPath(pfad);
        // The polygon was built in scene coordinates with its item at the origin, so the position
        // is purely an offset. The head moves fully when the target state or a loop is dragged,
        // and not at all when only the source is; it is not turned.
        if (bild.Spitze)
            bild.Spitze->setPos(versatz * anteil(1.0));
        // The label goes with the middle of the curve: dragging a state by 40 moves it by 20, or
        // by the full 40 on a loop.
        const QPointF mitte = versatz * anteil(0.5);
        for (std::size_t i = 0; i < bild.Zeilen.size(); ++i)
            bild.Zeilen[i]->setPos(bild.ZeilenOrte[i] + mitte);
    }
}

// Relies on knoten_ and kanten_ matching diagramm_ in size and order, which holds because Zeichnen
// calls SzeneBauen first whenever the structure differs. The pictures remember the marks last
// painted.
void TForm5::MarkenSetzen() {
    // Only what changed is touched, so a frame of a run repaints little.
    for (std::size_t i = 0; i < knoten_.size(); ++i) {
        KnotenBild& bild = knoten_[i];
        const bool aktuell = diagramm_.Knoten[i].Aktuell;
        if (bild.Kreis == nullptr || bild.Aktuell == aktuell)
            continue;
        bild.Aktuell = aktuell;
        bild.Kreis->setBrush(aktuell ? kAktuell : Qt::white);
    }
    for (std::size_t i = 0; i < kanten_.size(); ++i) {
        KantenBild& bild = kanten_[i];
        const TDiagrammKante& dk = diagramm_.Kanten[i];
        if (bild.Linie == nullptr || (bild.Zuletzt == dk.Zuletzt && bild.Naechste == dk.Naechste))
            continue;
        bild.Zuletzt = dk.Zuletzt;
        bild.Naechste = dk.Naechste;
        const bool zuletzt = dk.Zuletzt >= 0;
        const bool naechste = dk.Naechste >= 0;
        QPen stift(Qt::black, 1.2);
        // When both marks fall on one arrow, the line turns solid red and the blue dashes of
        // Zweite are laid over it.
        if (zuletzt)
            stift = QPen(kZuletzt, 3);
        else if (naechste)
            stift = QPen(kNaechste, 2, Qt::DashLine);
        bild.Linie->setPen(stift);
        bild.Zweite->setVisible(zuletzt && naechste);
        if (bild.Spitze) {
            bild.Spitze->setPen(QPen(stift.color(), 1.2));
            bild.Spitze->setBrush(stift.color());
        }
        for (std::size_t z = 0; z < bild.Zeilen.size(); ++z) {
            const int n = static_cast<int>(z);
            const bool marke = n == dk.Zuletzt || n == dk.Naechste;
            // Later choices win: a breakpoint's colour gives way to blue, and blue to red if the
            // line is both last and next.
            QColor farbe = dk.Zeilen[z].Haltepunkt ? kHaltepunkt : QColor(Qt::black);
            if (n == dk.Zuletzt)
                farbe = kZuletzt;
            else if (n == dk.Naechste)
                farbe = kNaechste;
            bild.Zeilen[z]->setBrush(farbe);
            // A new font changes the item's geometry and spoils its cached picture, so it is set
            // only when the weight really changes.
            if (bild.Zeilen[z]->font().bold() != marke)
                bild.Zeilen[z]->setFont(ZeilenSchrift(marke));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Zoom and pan

void TForm5::Button_GanzClick(void*) {
    // From here on the view stays fitted: new layouts and resizes fit it again until Zoomen clears
    // the flag.
    einpassen_ = true;
    View_Diagramm->fitInView(szene_->sceneRect(), Qt::KeepAspectRatio);
    // A small diagram is not blown up beyond twice its size.
    const double massstab = View_Diagramm->transform().m11();
    // scale() multiplies the present transform, so a fitted scale of 5 takes the factor 0.4 to end
    // at 2.
    if (massstab > 2.0)
        View_Diagramm->scale(2.0 / massstab, 2.0 / massstab);
}

// Ends the automatic fitting, even if the step is then refused. A step beyond the limits is
// dropped whole, not shortened: at scale 18 a factor of 1.25 would give 22.5, so the view stays at
// 18.
void TForm5::Zoomen(double faktor) {
    einpassen_ = false;
    const double massstab = View_Diagramm->transform().m11() * faktor;
    if (massstab < 0.02 || massstab > 20)
        return;
    View_Diagramm->scale(faktor, faktor);
}

void TForm5::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Geschuetzt([&] { Zeichnen(); });
}

void TForm5::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        // 1.25 and 0.8 are reciprocal, so one key press undoes the other.
        Zoomen(1.25);
        return;
    case Qt::Key_Minus:
        Zoomen(0.8);
        return;
    case Qt::Key_0:
        Button_GanzClick(this);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Takes wheel turns and zoom keys away from the view, and fits it again after a resize. All other
// events go on to their usual handling.
bool TForm5::eventFilter(QObject* objekt, QEvent* event) {
    if (objekt == View_Diagramm->viewport() && event->type() == QEvent::Wheel) {
        const auto* rad = static_cast<QWheelEvent*>(event);
        const int schritte = rad->angleDelta().y();
        // Exponential, so turning back by the same angle restores the scale: a common notch of 120
        // enlarges by about 1.2, and -120 shrinks by the same factor.
        if (schritte != 0)
            Zoomen(std::pow(1.0015, schritte));
        // Swallowed even without vertical movement, so the view never scrolls by the wheel.
        return true;
    }
    // The filter sees the event before the view has dealt with it, so fitting waits for the next
    // turn of the event loop. The flag is tested again there because the user may have zoomed
    // meanwhile.
    if (objekt == View_Diagramm->viewport() && event->type() == QEvent::Resize && einpassen_)
        QTimer::singleShot(0, this, [this] {
            if (einpassen_)
                Button_GanzClick(this);
        });
    if (objekt == View_Diagramm && event->type() == QEvent::KeyPress) {
        // The view scrolls with the arrow keys itself; the zoom keys go to the window.
        const int taste = static_cast<QKeyEvent*>(event)->key();
        if (taste == Qt::Key_Plus || taste == Qt::Key_Equal || taste == Qt::Key_Minus ||
            taste == Qt::Key_0) {
            keyPressEvent(static_cast<QKeyEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

// ---------------------------------------------------------------------------------------------
// Exports

QString TForm5::DateiWaehlen(const QString& titel, const QString& filter, const QString& endung) {
    // One dialog serves all exports, so title, filter, suffix and suggested name are set each
    // time. An empty result means the user cancelled, and the callers then return without a
    // message.
    SaveDialog_Diagramm->setWindowTitle(titel);
    SaveDialog_Diagramm->setNameFilter(filter);
    SaveDialog_Diagramm->setDefaultSuffix(endung);
    SaveDialog_Diagramm->selectFile(NamensVorschlag(endung.toStdString()));
    if (SaveDialog_Diagramm->exec() != QDialog::Accepted ||
        SaveDialog_Diagramm->selectedFiles().isEmpty())
        return {};
    return SaveDialog_Diagramm->selectedFiles().constFirst();
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so after a failed
// or short write an existing file keeps its old content.
void TForm5::Schreiben(const QString& pfad, const QByteArray& daten) {
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(daten) != daten.size() || !datei.commit())
        throw std::runtime_error("Das Diagramm kann nicht gespeichert werden: " +
                                 datei.errorString().toStdString());
}

// Renders the exported SVG rather than the scene, so the window's zoom and scroll position have no
// effect on the picture.
QImage TForm5::Bild() const {
    const std::string svg = Rendern(Dot(), "svg");
    QSvgRenderer zeichnung(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const QSizeF natur = zeichnung.viewBoxF().size(); // in points
    if (!zeichnung.isValid() || natur.isEmpty())
        throw std::runtime_error("Das Diagramm kann nicht als PNG-Bild erzeugt werden");
    // Twice the natural size at 96 dpi keeps every label sharp; a huge graph gets its natural
    // size, and one too large for a picture is refused.
    constexpr double kNatur = 96.0 / 72.0;
    constexpr double kGrenze = 16000;
    double massstab = 2 * kNatur;
    // 600 by 400 points become 1600 by 1067 pixels. 6000 by 1000 would need about 43 million, so
    // that falls back to 8000 by 1333. A width of 13000 exceeds the side limit even at natural
    // size and throws.
    if (natur.width() * natur.height() * massstab * massstab > 40e6)
        massstab = kNatur;
    if (std::max(natur.width(), natur.height()) * massstab > kGrenze)
        throw std::runtime_error("Das Diagramm ist fuer ein PNG-Bild zu gross; "
                                 "bitte als SVG speichern");
    QImage bild((natur * massstab).toSize(), QImage::Format_ARGB32);
    if (bild.isNull())
        throw std::runtime_error("Das Diagramm kann nicht als PNG-Bild erzeugt werden");
    // A new QImage has uninitialised pixels, so the background must be filled before painting.
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setRenderHint(QPainter::TextAntialiasing);
    zeichnung.render(&maler, QRectF(bild.rect()));
    return bild;
}

void TForm5::Button_SvgClick(void*) {
    const QString pfad = DateiWaehlen(QStringLiteral("Diagramm als SVG speichern"),
                                      QStringLiteral("SVG-Grafik (*.svg)"), QStringLiteral("svg"));
    if (pfad.isEmpty())
        return;
    const std::string svg = Rendern(Dot(), "svg");
    Schreiben(pfad, QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
}

void TForm5::Button_PngClick(void*) {
    const QString pfad = DateiWaehlen(QStringLiteral("Diagramm als PNG speichern"),
                                      QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("png"));
    if (pfad.isEmpty())
        return;
    // Encoded in memory first: if rendering or encoding fails, the exception comes before the
    // target file is touched.
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    if (!Bild().save(&puffer, "PNG"))
        throw std::runtime_error("Das Diagramm kann nicht als PNG-Bild erzeugt werden");
    Schreiben(pfad, daten);
}

std::string TForm5::Tikz() const {
    // The places the window shows: Graphviz's points (y downwards) as centimetres (y upwards).
    std::map<std::int32_t, TTikzLage> lagen;
    // 72 points are 2.54 cm, so a centre at (72, 144) becomes (2.54, -5.08). A state the layout
    // does not contain gets no entry.
    for (const TDiagrammKnoten& k : diagramm_.Knoten)
        for (const TLayoutKnoten& l : layout_.Knoten)
            if (l.Name == KnotenName(k.Zustand))
                lagen[k.Zustand] = {l.Mitte.X * 2.54 / 72, -l.Mitte.Y * 2.54 / 72};
    return DiagrammAlsTikz(diagramm_, lagen, {});
}

void TForm5::Button_TikzClick(void*) {
    // Tikz takes its places from layout_, which is empty before the first drawing and after a
    // failed layout. Testing this first spares the user choosing a file for nothing.
    if (layout_.Knoten.empty())
        throw std::runtime_error("Es gibt noch kein Diagramm zum Speichern");
    const QString pfad =
        DateiWaehlen(QStringLiteral("Diagramm als TikZ (LaTeX) speichern"),
                     QStringLiteral("LaTeX mit TikZ (*.tex)"), QStringLiteral("tex"));
    if (pfad.isEmpty())
        return;
    const std::string tikz = Tikz();
    Schreiben(pfad, QByteArray(tikz.data(), static_cast<qsizetype>(tikz.size())));
}

void TForm5::Button_DotClick(void*) {
    const QString pfad =
        DateiWaehlen(QStringLiteral("Diagramm als Graphviz-DOT speichern"),
                     QStringLiteral("Graphviz-DOT (*.dot *.gv)"), QStringLiteral("dot"));
    if (pfad.isEmpty())
        return;
    const std::string dot = Dot();
    Schreiben(pfad, QByteArray(dot.data(), static_cast<qsizetype>(dot.size())));
}
