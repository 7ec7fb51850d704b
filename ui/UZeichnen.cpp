/*
 * Turns mouse and key events on the diagram view into edits of the machine and of the drawing.
 * eventFilter maps pointer positions to scene coordinates; a press starts a drag, and its release
 * selects a state, moves it or opens the label input for an arrow. The input's meaning is held in
 * offen_ until Uebernehmen applies it or Verwerfen drops it. Successful edits run through
 * Gemeldet, which redraws by the callbacks in an_. Placed states live in one drawing shared by the
 * whole program, while the selection is kept as state numbers and read symbols, so that Gezeichnet
 * can frame it again after a redraw.
 */
#include "ui/UZeichnen.h"

#include "model/formate/UFormat.h"
#include "model/sitzung/UZeichnen.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include <cmath>
#include <string>

// The static local is built at the first call and shared by all callers, so a place set by one
// TZeichner is seen by another and by DiagrammOrte.
TZeichnung& DiagrammZeichnung() {
    static TZeichnung zeichnung;
    return zeichnung;
}

// Returns a copy as plain coordinate pairs by state number; later moves do not reach a map already
// handed out.
std::map<std::int32_t, std::pair<double, double>> DiagrammOrte() {
    std::map<std::int32_t, std::pair<double, double>> orte;
    for (const auto& [z, ort] : DiagrammZeichnung().AlleOrte())
        orte[z] = {ort.X, ort.Y};
    return orte;
}

namespace {

// A drag shorter than this (in the view's pixels) is a click.
constexpr double kZiehen = 4;

// "Z12" gives 12; a lone "Z" or another first letter gives none. std::stoi throws when no number
// follows or when it does not fit an int, and both cases end as none too.
std::optional<std::int32_t> ZustandVonName(const std::string& name) {
    if (name.size() < 2 || name[0] != 'Z')
        return std::nullopt;
    try {
        return std::stoi(name.substr(1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A label line as the learner types it: the blank as "_", every other code as itself.
std::string Latin1(char zeichen) {
    return zeichen == ' ' ? std::string("_") : std::string(1, zeichen);
}

// Measured in scene units; a caller that needs pixels has to multiply by the view's scale.
double Abstand(QPointF a, QPointF b) {
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

// The window is the parent, so Qt destroys this object together with it.
TZeichner::TZeichner(QWidget* fenster, QGraphicsView* view, QLabel* meldung,
                     TDiagrammAnbindung anbindung)
    : QObject(fenster), fenster_(fenster), an_(std::move(anbindung)), view_(view),
      meldung_(meldung) {
    Button_Anordnen = new QPushButton(QStringLiteral("&Anordnen"), fenster);
    Button_Anordnen->setObjectName(QStringLiteral("Button_Anordnen"));
    Button_Anordnen->setToolTip(
        QStringLiteral("Das Diagramm neu anordnen; verschobene Zustaende bleiben, wo sie stehen"));
    connect(Button_Anordnen, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Anordnen(); }); });

    // A child of the viewport, not of the view: Eingabe positions it with mapFromScene, which
    // yields viewport coordinates.
    Edit_Beschriftung = new QLineEdit(view->viewport());
    Edit_Beschriftung->setObjectName(QStringLiteral("Edit_Beschriftung"));
    Edit_Beschriftung->setFont(FesteSchrift(13, false));
    Edit_Beschriftung->setMinimumWidth(110);
    Edit_Beschriftung->hide();
    Edit_Beschriftung->installEventFilter(this);
    connect(Edit_Beschriftung, &QLineEdit::returnPressed, this,
            [this] { Geschuetzt([&] { Uebernehmen(); }); });

    // Both filters are needed: mouse and context menu events arrive at the viewport, key presses
    // at the view.
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    view->viewport()->setContextMenuPolicy(Qt::DefaultContextMenu);

    // A new window belongs to a new program's machine; another machine forgets the drawing
    // of the old one.
    DiagrammZeichnung().Leeren();
    // The returned number is kept because the destructor needs it to unsubscribe.
    if (Sitzung)
        beobachter_ = Sitzung->Beobachten([this](TSitzung::TArt art) {
            if (art != TSitzung::TArt::NeueMaschine)
                return;
            TZeichnung& zeichnung = DiagrammZeichnung();
            // Emptied before the import's places are set, so that no place of the former machine
            // mixes with them.
            zeichnung.Leeren();
            // A file that holds a drawing (JFLAP's) brings its places.
            if (const TImport* import = Sitzung ? Sitzung->Import() : nullptr)
                for (const auto& [z, ort] : import->Orte)
                    zeichnung.Setzen(z, {ort.first, ort.second});
            // The selection and an open input name states of the former machine; left standing,
            // they would apply to equal numbers in the new one.
            zustand_.reset();
            befehl_.reset();
            Verwerfen();
        });
}

// The observer captured this, so it must be gone before the object is. The session may have ended
// earlier, hence the check.
TZeichner::~TZeichner() {
    if (Sitzung && beobachter_ >= 0)
        Sitzung->Abmelden(beobachter_);
}

// ---------------------------------------------------------------------------------------------
// The layout

void TZeichner::Ergaenzen(TDiagramm& diagramm) const {
    // The missing states are worked out from the machine's table, so without a machine the diagram
    // stays as it is.
    if (Maschine)
        DiagrammZeichnung().Ergaenzen(diagramm, *Maschine->Tafel);
}

std::string TZeichner::Dot(const TDiagramm& diagramm, const TZeichenText& zeichen) const {
    return AlsDotMitOrten(diagramm, DiagrammZeichnung(), false, zeichen);
}

// Compares the drawing's present mark with the one Layoutet noted; Anordnen overwrites the noted
// one to force a difference.
bool TZeichner::Veraendert() const {
    return DiagrammZeichnung().Stand() != gelegt_;
}

// Takes the shift from the first laid out state that has a place and applies it to the whole
// layout. A state placed at (100, 50) but laid out at (30, 20) gives dx = 70 and dy = 30. If no
// state has a place, both stay 0 and the layout keeps its position.
void TZeichner::Layoutet(TLayout& layout) {
    TZeichnung& zeichnung = DiagrammZeichnung();
    gelegt_ = zeichnung.Stand();
    // Graphviz moves the whole drawing to its corner: moved back onto the placed states.
    double dx = 0;
    double dy = 0;
    for (const TLayoutKnoten& k : layout.Knoten)
        if (const auto z = ZustandVonName(k.Name))
            if (const auto ort = zeichnung.Ort(*z)) {
                dx = ort->X - k.Mitte.X;
                dy = ort->Y - k.Mitte.Y;
                break;
            }
    // Nodes, curves, arrowheads and labels must all pass through this one shift, or the arrows
    // would come apart from their states.
    const auto schieben = [&](TPunkt& p) {
        p.X += dx;
        p.Y += dy;
    };
    // Collects the centres after the shift, by state number; nodes whose name is no state are
    // moved but not recorded.
    std::map<std::int32_t, TOrt> gezeigt;
    for (TLayoutKnoten& k : layout.Knoten) {
        schieben(k.Mitte);
        if (const auto z = ZustandVonName(k.Name))
            gezeigt[*z] = {k.Mitte.X, k.Mitte.Y};
    }
    for (TLayoutKante& k : layout.Kanten) {
        for (TPunkt& p : k.Kurve)
            schieben(p);
        if (k.Pfeilspitze)
            schieben(*k.Pfeilspitze);
        if (k.Beschriftung)
            schieben(*k.Beschriftung);
    }
    zeichnung.Gezeigt(std::move(gezeigt));
}

// A drag holds pointers to scene items and must not outlive a redraw that replaces them. The
// selection survives because it is stored by number and symbol, and choosing it again draws its
// frame into the new scene.
void TZeichner::Gezeichnet() {
    zug_.reset();
    Waehlen(zustand_, befehl_);
}

// Forgets the places last shown and sets the noted mark to the largest 64-bit value, so that
// Veraendert reports a change; both must happen before the redraw.
void TZeichner::Anordnen() {
    DiagrammZeichnung().Gezeigt({});
    gelegt_ = ~std::uint64_t{0};
    an_.Zeichnen();
    an_.Einpassen();
}

// ---------------------------------------------------------------------------------------------
// Where the pointer is

std::optional<TZeichner::Treffer> TZeichner::Getroffen(QPointF szene,
                                                       std::optional<std::int32_t> ohne) const {
    // Qt lists the items at a point from the topmost down, so the first state or label line found
    // is the one the learner sees. Other items, such as the selection's frame, are passed over.
    for (QGraphicsItem* item : view_->scene()->items(szene)) {
        const int art = item->data(Zeichen::kArt).toInt();
        if (art != Zeichen::kKnoten && art != Zeichen::kZeile)
            continue;
        Treffer t{art, item->data(Zeichen::kZustand).toInt(),
                  static_cast<char>(item->data(Zeichen::kZeichen).toInt())};
        // Loslassen excludes the dragged state here, so its own circle is no hit; whether a loop
        // is meant is decided there.
        if (art == Zeichen::kKnoten && ohne && t.Zustand == *ohne)
            continue;
        return t;
    }
    return std::nullopt;
}

// Reads the layout, not the scene items, so the answer does not change while a drag moves those
// items. None if the layout lacks the state.
std::optional<QPointF> TZeichner::Mitte(std::int32_t zustand) const {
    const std::string name = KnotenName(zustand);
    for (const TLayoutKnoten& k : an_.Layout().Knoten)
        if (k.Name == name)
            return QPointF(k.Mitte.X, k.Mitte.Y);
    return std::nullopt;
}

double TZeichner::Radius(std::int32_t zustand) const {
    const std::string name = KnotenName(zustand);
    for (const TLayoutKnoten& k : an_.Layout().Knoten)
        if (k.Name == name)
            return k.Breite / 2;
    // Stands in for a state the layout does not hold, so that the distance tests in a drag still
    // have a circle to work with.
    return 18;
}

// Remembers the choice and frames the matching items. An instruction is identified by its state
// and read symbol; empty arguments clear the selection.
void TZeichner::Waehlen(std::optional<std::int32_t> zustand,
                        std::optional<std::pair<std::int32_t, char>> befehl) {
    zustand_ = zustand;
    befehl_ = befehl;
    QRectF rahmen;
    std::vector<QGraphicsItem*> alt;
    for (QGraphicsItem* item : view_->scene()->items()) {
        const int art = item->data(Zeichen::kArt).toInt();
        const std::int32_t z = item->data(Zeichen::kZustand).toInt();
        const bool gewaehlt =
            (art == Zeichen::kKnoten && zustand && z == *zustand) ||
            (art == Zeichen::kZeile && befehl && z == befehl->first &&
             static_cast<char>(item->data(Zeichen::kZeichen).toInt()) == befehl->second);
        // A state or label line may consist of several items; the frame grows to enclose them all.
        if (gewaehlt)
            rahmen = rahmen.united(item->sceneBoundingRect());
        // Old frames are only collected here and deleted after the loop, so the loop reads no
        // deleted item.
        if (art == -1)
            alt.push_back(item);
    }
    for (QGraphicsItem* item : alt)
        delete item; // the scene lets it go
    // Without a matching item no frame is drawn, but the choice stays remembered for the next
    // redraw.
    if (!rahmen.isNull()) {
        auto* r = view_->scene()->addRect(rahmen.adjusted(-3, -3, 3, 3),
                                          QPen(QColor(0x15, 0x65, 0xC0), 1.5, Qt::DashLine));
        r->setData(Zeichen::kArt, -1); // the selection's frame, replaced at the next choice
    }
}

// ---------------------------------------------------------------------------------------------
// The mouse

void TZeichner::Druecken(QPointF szene) {
    // An empty place clears the selection and a label line is selected at once. A press on a state
    // only prepares a drag; whether it was a click is known at the release.
    const auto t = Getroffen(szene);
    if (!t) {
        Waehlen({}, {});
        return;
    }
    if (t->Art == Zeichen::kZeile) {
        Waehlen({}, std::pair{t->Zustand, t->Zeichen});
        return;
    }
    Zug zug;
    zug.Zustand = t->Zustand;
    zug.Anfang = szene;
    zug.Mitte = Mitte(t->Zustand).value_or(szene);
    // Keeps each item's starting position: Ziehen adds the whole offset to it, so steps do not
    // accumulate, and Loslassen uses it to put the items back.
    for (QGraphicsItem* item : view_->scene()->items())
        if (item->data(Zeichen::kArt).toInt() == Zeichen::kKnoten &&
            item->data(Zeichen::kZustand).toInt() == t->Zustand)
            zug.Teile.emplace_back(item, item->pos());
    zug_ = std::move(zug);
}

// Needs a running drag; eventFilter calls it only while zug_ is set.
void TZeichner::Ziehen(QPointF szene) {
    Zug& zug = *zug_;
    // The horizontal scale turns scene units into pixels: at scale 2, a move of 1.5 units is 3
    // pixels and still a click, while 2 units are 4 pixels and a drag.
    const double pixel = view_->transform().m11();
    if (!zug.Gezogen && Abstand(szene, zug.Anfang) * pixel < kZiehen)
        return;
    // Stays set for the rest of the drag, so returning to the starting point does not make it a
    // click again.
    zug.Gezogen = true;
    // Remembers that the pointer once left the circle. Coming back after that means a loop; a drag
    // that stayed inside is a small move.
    if (Abstand(szene, zug.Mitte) > Radius(zug.Zustand))
        zug.Draussen = true;
    // The state follows the pointer, and its arrows with it; they are laid out anew when it
    // is put down.
    const QPointF versatz = szene - zug.Anfang;
    for (const auto& [item, platz] : zug.Teile)
        item->setPos(platz + versatz);
    if (an_.KantenZiehen)
        an_.KantenZiehen(zug.Zustand, versatz);
}

// Decides what the drag meant: a click selects, a release on another state draws an arrow, a
// return to the own state draws a loop, and the rest moves the state. The drag is copied and ended
// first, so the redraws below find none running.
void TZeichner::Loslassen(QPointF szene) {
    const Zug zug = *zug_;
    zug_.reset();
    // Put back before the hit test, which then sees the states where the layout has them. For an
    // arrow the dragged state must not stay moved.
    for (const auto& [item, platz] : zug.Teile)
        item->setPos(platz);
    // An offset of zero returns the arrows to where they were drawn.
    if (zug.Gezogen && an_.KantenZiehen)
        an_.KantenZiehen(zug.Zustand, QPointF());
    if (!zug.Gezogen) {
        Waehlen(zug.Zustand, {});
        return;
    }
    std::optional<std::int32_t> nach;
    if (const auto t = Getroffen(szene, zug.Zustand); t && t->Art == Zeichen::kKnoten)
        nach = t->Zustand;
    else if (zug.Draussen && Abstand(szene, zug.Mitte) <= Radius(zug.Zustand))
        nach = zug.Zustand;
    if (nach) {
        // An arrow: its label is asked for at its middle (above the state for a loop).
        const QPointF ziel = Mitte(*nach).value_or(szene);
        // Halfway between the centres: (0, 0) and (100, 40) give (50, 20). For a loop both centres
        // are equal, and two radii are subtracted because y grows downwards: (50, 50) with radius
        // 18 gives (50, 14).
        QPointF platz = (zug.Mitte + ziel) / 2;
        if (*nach == zug.Zustand)
            platz -= QPointF(0, 2 * Radius(zug.Zustand));
        offen_ = Offen{false, zug.Zustand, *nach, std::nullopt};
        Eingabe(platz, QString());
        return;
    }
    // Adds the pointer's path to the old centre instead of taking the pointer itself, so the state
    // does not jump. Centre (100, 100), pressed at (105, 98) and released at (155, 148), gives
    // (150, 150).
    const QPointF neu = zug.Mitte + (szene - zug.Anfang);
    DiagrammZeichnung().Setzen(zug.Zustand, {neu.x(), neu.y()});
    an_.Zeichnen();
}

// An empty place gets a new state, a state opens the input for its number, and a label line opens
// its instruction for editing.
void TZeichner::Doppelklick(QPointF szene) {
    if (!Sitzung || !Maschine)
        return;
    const auto t = Getroffen(szene);
    if (!t) {
        const std::int32_t z =
            ZustandZeichnen(*Sitzung, DiagrammZeichnung(), {szene.x(), szene.y()});
        // Selected before the redraw: the number is remembered, and Gezeichnet frames the state
        // once it is drawn.
        Waehlen(z, {});
        an_.Zeichnen();
        return;
    }
    if (t->Art == Zeichen::kKnoten) {
        offen_ = Offen{true, t->Zustand, t->Zustand, std::nullopt};
        Eingabe(Mitte(t->Zustand).value_or(szene), QString::fromStdString(KnotenName(t->Zustand)));
        return;
    }
    const TBefehl* b = Maschine->Tafel->Suchen(t->Zustand, t->Zeichen);
    if (b == nullptr)
        return;
    // The old state and read symbol go along, so that PfeilZeichnen learns which instruction the
    // edited text replaces, even if the read symbol was changed.
    offen_ = Offen{false, b->Zustand, b->FolgeZustand, std::pair{b->Zustand, b->Zeichen}};
    const TDiagrammZeile zeile{b->Zeichen, b->NeuZeichen, b->Bewegung, b->Haltepunkt};
    Eingabe(szene, ZuQString(ZeilenText(zeile, Latin1)));
}

// ---------------------------------------------------------------------------------------------
// The input at an arrow or a state

void TZeichner::Eingabe(QPointF szene, const QString& text) {
    // offen_ must be set before this call, since the hint below depends on it. The input is
    // centred on the point: 110 by 24 pixels at (200, 100) puts its corner at (145, 88).
    Edit_Beschriftung->setText(text);
    Edit_Beschriftung->adjustSize();
    const QPoint mitte = view_->mapFromScene(szene);
    Edit_Beschriftung->move(
        mitte - QPoint(Edit_Beschriftung->width() / 2, Edit_Beschriftung->height() / 2));
    Edit_Beschriftung->show();
    Edit_Beschriftung->raise();
    Edit_Beschriftung->setFocus();
    Edit_Beschriftung->selectAll();
    meldung_->setText(offen_ && offen_->Nummer
                          ? QStringLiteral("Neue Nummer des Zustands, zum Beispiel Z4; "
                                           "Eingabe nimmt sie, Esc verwirft")
                          : QStringLiteral("Beschriftung: gelesen : geschrieben Kopfbefehl, zum "
                                           "Beispiel 0 : 1 R (* fuer Haltepunkt); Eingabe "
                                           "nimmt sie, Esc verwirft"));
}

// Applies the text to what offen_ describes. A refusal shows its reason and leaves the input and
// offen_ as they are, so the learner can correct the text and press Return again.
void TZeichner::Uebernehmen() {
    if (!offen_ || !Sitzung)
        return;
    const std::optional<std::string> text = AusQString(Edit_Beschriftung->text());
    const auto ablehnen = [this](const std::string& grund, std::size_t stelle) {
        meldung_->setText(QStringLiteral("Wird abgelehnt: ") + QString::fromStdString(grund));
        Edit_Beschriftung->setCursorPosition(static_cast<int>(stelle));
        Edit_Beschriftung->setFocus();
    };
    if (!text) {
        ablehnen("Ein Zeichen gibt es auf dem Band nicht", 0);
        return;
    }
    // A copy, because Verwerfen empties offen_ while its values are still needed afterwards.
    const Offen offen = *offen_;
    if (offen.Nummer) {
        const std::optional<std::int32_t> neu = FeldLesen(*text, kZustandGrenze, true);
        if (!neu) {
            ablehnen("Eine Zustandsnummer wie Z4 gehoert hierher", 0);
            return;
        }
        // Must be asked before the renumbering, while the old number can still be found. True if
        // the table or the machine's current state uses it; a state that is only drawn needs no
        // report of a changed table.
        const bool tafel = InTafel(*Maschine->Tafel, offen.Von) || Maschine->Zustand == offen.Von;
        if (const std::string grund =
                ZustandUmnummerieren(*Sitzung, DiagrammZeichnung(), offen.Von, *neu);
            !grund.empty()) {
            ablehnen(grund, 0);
            return;
        }
        Verwerfen();
        // The selection follows the state: with Z4 selected and renumbered to Z7, the redraw
        // frames Z7.
        if (zustand_ == offen.Von)
            zustand_ = *neu;
        Gemeldet(tafel);
        return;
    }
    const TUebernahme u = PfeilZeichnen(*Sitzung, offen.Von, offen.Nach, *text, offen.Ersetzt);
    if (!u.Angenommen) {
        ablehnen(u.Grund, u.Stelle);
        return;
    }
    Verwerfen();
    Waehlen({}, std::pair{u.Befehl.Zustand, u.Befehl.Zeichen});
    Gemeldet(true);
}

// Also runs when no input is open, as after a change of machine; the focus moves only if the input
// was visible. Back on the view, the Delete key works on the diagram again. It does not redraw;
// callers do that.
void TZeichner::Verwerfen() {
    offen_.reset();
    if (Edit_Beschriftung->isVisible()) {
        Edit_Beschriftung->hide();
        view_->setFocus();
    }
}

void TZeichner::Gemeldet(bool tafel) {
    if (tafel) {
        // The table editor does not follow changes made elsewhere, so it is refreshed here; while
        // hidden it can wait, as showing it redraws it.
        if (Form4 && !Form4->isHidden())
            Form4->Anzeigen();
        an_.Geaendert();
    }
    an_.Zeichnen();
}

// ---------------------------------------------------------------------------------------------
// Deleting and the context menu

void TZeichner::Loeschen() {
    // A selected instruction goes first, and only without one is the selected state deleted.
    if (!Sitzung || !Maschine)
        return;
    if (befehl_) {
        const auto befehl = *befehl_;
        befehl_.reset();
        if (BefehlLoeschen(*Sitzung, befehl.first, befehl.second))
            Gemeldet(true);
        return;
    }
    if (!zustand_)
        return;
    const std::int32_t z = *zustand_;
    const std::int32_t anzahl = BefehleMitZustand(*Maschine->Tafel, z);
    // Asks only from two instructions on. With one it deletes at once; with none the state is
    // merely drawn, and Gemeldet is told below that the table did not change.
    if (anzahl > 1 && QMessageBox::question(fenster_, QStringLiteral("Zustand loeschen"),
                                            QStringLiteral("%1 mit %2 Befehlen loeschen?")
                                                .arg(QString::fromStdString(KnotenName(z)))
                                                .arg(anzahl)) != QMessageBox::Yes)
        return;
    // Cleared before the redraw, which would otherwise keep a deleted state selected.
    zustand_.reset();
    ZustandLoeschen(*Sitzung, DiagrammZeichnung(), z);
    Gemeldet(anzahl > 0);
}

// Selects what was hit and builds its menu; nullptr on an empty place or without a machine. The
// caller runs the menu and disposes of it.
QMenu* TZeichner::Kontextmenue(QPointF szene) {
    const auto t = Getroffen(szene);
    if (!t || !Sitzung || !Maschine)
        return nullptr;
    auto* menue = new QMenu(fenster_);
    menue->setObjectName(QStringLiteral("Menu_Diagramm"));
    // The actions capture this number and the symbol by value, not the hit or the instruction
    // pointer, which do not last until an action is triggered.
    const std::int32_t z = t->Zustand;
    const char zeichen = t->Zeichen;
    if (t->Art == Zeichen::kKnoten) {
        Waehlen(z, {});
        connect(menue->addAction(QStringLiteral("Hier starten")), &QAction::triggered, this,
                [this, z] {
                    Geschuetzt([&] {
                        HierStarten(*Sitzung, z);
                        Gemeldet(true);
                    });
                });
        return menue;
    }
    Waehlen({}, std::pair{z, zeichen});
    const TBefehl* b = Maschine->Tafel->Suchen(z, zeichen);
    QAction* halt = menue->addAction(QStringLiteral("Haltepunkt"));
    halt->setCheckable(true);
    halt->setChecked(b != nullptr && b->Haltepunkt);
    connect(halt, &QAction::triggered, this, [this, z, zeichen] {
        Geschuetzt([&] {
            if (HaltepunktUmschalten(*Sitzung, z, zeichen))
                Gemeldet(true);
        });
    });
    connect(menue->addAction(QStringLiteral("Loeschen")), &QAction::triggered, this,
            [this, z, zeichen] {
                Geschuetzt([&] {
                    // Selected again explicitly, so that Loeschen takes its branch for
                    // instructions and cannot fall through to a state.
                    befehl_ = std::pair{z, zeichen};
                    Loeschen();
                });
            });
    return menue;
}

// ---------------------------------------------------------------------------------------------
// Events

bool TZeichner::eventFilter(QObject* objekt, QEvent* event) {
    // Returning true keeps an event from its receiver. Keys other than Escape pass on, so the line
    // edit handles typing and Return itself.
    if (objekt == Edit_Beschriftung) {
        // Escape belongs to the input, not to the window's shortcut.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Once accepted, Qt delivers Escape as an ordinary key press, which the next branch
            // handles.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            Verwerfen();
            an_.Zeichnen();
            return true;
        }
        return false;
    }
    if (objekt == view_) {
        if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(event)->key();
            if (taste == Qt::Key_Delete || taste == Qt::Key_Backspace) {
                Geschuetzt([&] { Loeschen(); });
                return true;
            }
        }
        return false;
    }
    if (objekt != view_->viewport())
        return false;
    bool genommen = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* maus = static_cast<QMouseEvent*>(event);
        if (maus->button() != Qt::LeftButton)
            return false;
        if (offen_) { // a click beside the open input drops it
            Verwerfen();
            an_.Zeichnen();
        }
        Geschuetzt([&] { Druecken(view_->mapToScene(maus->position().toPoint())); });
        // Taken only if a drag has begun; presses on a label line or an empty place are also
        // passed on to the view.
        genommen = zug_.has_value();
        break;
    }
    case QEvent::MouseMove:
        if (zug_) {
            Ziehen(view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint()));
            genommen = true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (zug_) {
            const QPointF szene =
                view_->mapToScene(static_cast<QMouseEvent*>(event)->position().toPoint());
            Geschuetzt([&] { Loslassen(szene); });
            genommen = true;
        }
        break;
    case QEvent::MouseButtonDblClick: {
        auto* maus = static_cast<QMouseEvent*>(event);
        if (maus->button() != Qt::LeftButton)
            return false;
        // Qt sends a double click in place of the second press, with one more release after it.
        // Without a drag that release does nothing here.
        zug_.reset();
        Geschuetzt([&] { Doppelklick(view_->mapToScene(maus->position().toPoint())); });
        genommen = true;
        break;
    }
    case QEvent::ContextMenu: {
        auto* kontext = static_cast<QContextMenuEvent*>(event);
        QMenu* menue = nullptr;
        Geschuetzt([&] { menue = Kontextmenue(view_->mapToScene(kontext->pos())); });
        if (menue) {
            menue->exec(kontext->globalPos());
            // By the time exec returns, the chosen action has been triggered; the deletion waits
            // for the event loop.
            menue->deleteLater();
        }
        genommen = true;
        break;
    }
    default:
        break;
    }
    return genommen;
}
