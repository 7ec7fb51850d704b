#pragma once
// Drawing in the state diagram (Form5): a double click on an empty place makes a new state,
// dragging a state onto another one (or out and back onto its own place) draws an arrow and
// opens a small input for its label "a : b R", a double click on a label edits it and one on
// a state changes its number, Delete removes what is selected, dragging a state elsewhere
// moves it, and the context menu offers "Hier starten", "Haltepunkt" and "Loeschen". Every
// change of the table is a change by hand of the session (model/sitzung/UZeichnen.h).

#include "layout/ULayout.h"
#include "model/unterricht/UZeichnung.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <map>

#include <optional>
#include <utility>
#include <vector>

class QGraphicsItem;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

/// The program's drawing: kept while the machine stays open, forgotten with another machine
/// (a file read with places, JFLAP's, brings its own).
TZeichnung& DiagrammZeichnung();
/// The places of the states as the diagram shows them (empty before it was shown), for the
/// exports of formats that hold a drawing.
std::map<std::int32_t, std::pair<double, double>> DiagrammOrte();

/// What the items of the diagram's scene stand for (QGraphicsItem::data).
namespace Zeichen {
inline constexpr int kArt = 0;     ///< kKnoten or kZeile
inline constexpr int kZustand = 1; ///< the state; for a line the state of its instruction
inline constexpr int kZeichen = 2; ///< for a line: its read symbol's code
inline constexpr int kNach = 3;    ///< for an arrow's line: the state it leads to
inline constexpr int kKnoten = 1;
inline constexpr int kZeile = 2;
inline constexpr int kKante = 3; ///< an arrow's line (kZustand: where it starts)
} // namespace Zeichen

/// What the drawing tools need of the diagram's window.
struct TDiagrammAnbindung {
    /// Redraws the diagram from the machine (a new layout when the drawing changed).
    std::function<void()> Zeichnen;
    /// The layout shown.
    std::function<const TLayout&()> Layout;
    /// The table changed: the main window refreshes.
    std::function<void()> Geaendert;
    /// The whole diagram fitted to the window.
    std::function<void()> Einpassen;
    /// A state is dragged by versatz: its arrows follow (zero puts them back).
    std::function<void(std::int32_t, QPointF)> KantenZiehen;
};

class TZeichner : public QObject {
    Q_OBJECT
public:
    TZeichner(QWidget* fenster, QGraphicsView* view, QLabel* meldung, TDiagrammAnbindung anbindung);
    ~TZeichner() override;

    /// "Anordnen": lays the diagram out anew; the placed states keep their places.
    QPushButton* Button_Anordnen = nullptr;
    /// The small input at an arrow (its label) or a state (its number).
    QLineEdit* Edit_Beschriftung = nullptr;

    /// For Form5's drawing: the states only in the drawing added, the DOT with the places,
    /// the layout moved so that the placed states stand at their places.
    void Ergaenzen(TDiagramm& diagramm) const;
    std::string Dot(const TDiagramm& diagramm, const TZeichenText& zeichen) const;
    void Layoutet(TLayout& layout);
    /// True when the drawing changed since the last layout.
    bool Veraendert() const;
    /// After the scene was built: the selection shown again.
    void Gezeichnet();

    /// The context menu at a place of the scene ("Hier starten" on a state; "Haltepunkt" and
    /// "Loeschen" on an instruction's line); nullptr elsewhere. The caller owns it.
    QMenu* Kontextmenue(QPointF szene);
    /// The selection: a state, or an instruction (state and read symbol).
    std::optional<std::int32_t> GewaehlterZustand() const { return zustand_; }
    std::optional<std::pair<std::int32_t, char>> GewaehlterBefehl() const { return befehl_; }
    /// Delete: the selection removed (a question first when more than one instruction goes).
    void Loeschen();
    /// "Anordnen".
    void Anordnen();

protected:
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    struct Treffer {
        int Art = 0;
        std::int32_t Zustand = 0;
        char Zeichen = 0;
    };
    std::optional<Treffer> Getroffen(QPointF szene, std::optional<std::int32_t> ohne = {}) const;
    std::optional<QPointF> Mitte(std::int32_t zustand) const;
    double Radius(std::int32_t zustand) const;
    void Druecken(QPointF szene);
    void Ziehen(QPointF szene);
    void Loslassen(QPointF szene);
    void Doppelklick(QPointF szene);
    void Eingabe(QPointF szene, const QString& text);
    void Uebernehmen();
    void Verwerfen();
    /// After a change of the table: the editors and the main window follow, then the diagram.
    void Gemeldet(bool tafel);
    void Waehlen(std::optional<std::int32_t> zustand,
                 std::optional<std::pair<std::int32_t, char>> befehl);

    QWidget* fenster_;
    TDiagrammAnbindung an_;
    QGraphicsView* view_;
    QLabel* meldung_;
    int beobachter_ = -1;
    std::uint64_t gelegt_ = ~std::uint64_t{0}; // the drawing's Stand at the last layout

    // A state being dragged.
    struct Zug {
        std::int32_t Zustand = 0;
        QPointF Anfang;
        QPointF Mitte;
        bool Gezogen = false;
        bool Draussen = false;
        std::vector<std::pair<QGraphicsItem*, QPointF>> Teile; // with their places
    };
    std::optional<Zug> zug_;
    // What the input is for: an arrow (with the instruction edited) or a state's number.
    struct Offen {
        bool Nummer = false;
        std::int32_t Von = 0;
        std::int32_t Nach = 0;
        std::optional<std::pair<std::int32_t, char>> Ersetzt;
    };
    std::optional<Offen> offen_;
    std::optional<std::int32_t> zustand_;
    std::optional<std::pair<std::int32_t, char>> befehl_;
};
