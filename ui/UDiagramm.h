#pragma once
// The state diagram: the machine's table as a graph of states laid out by Graphviz, with the
// current state, the instruction executed last and the one that executes next marked. It
// follows the machine at the main window's refreshes, at most at screen rate.

#include "layout/ULayout.h"
#include "model/unterricht/UDiagramm.h"
#include "ui/UFolgen.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QFileDialog;
class QGraphicsEllipseItem;
class QGraphicsItem;
class QGraphicsPathItem;
class QGraphicsPolygonItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QLabel;
class QPushButton;
class QTimer;

class TZeichner;

/// The window "Zustandsdiagramm": non-modal; closing it only hides it. Drawing in it builds
/// the table (ui/UZeichnen.h).
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);
    ~TForm5() override;

    QGraphicsView* View_Diagramm = nullptr;
    QPushButton* Button_Ganz = nullptr;
    QPushButton* Button_Svg = nullptr;
    QPushButton* Button_Png = nullptr;
    QPushButton* Button_Dot = nullptr;
    QPushButton* Button_Tikz = nullptr;
    /// "mit Markierung": the exports keep the run's colours; unchecked (the default) they
    /// show the plain diagram.
    QCheckBox* CheckBox_Markierung = nullptr;
    QLabel* Label_Meldung = nullptr;
    /// The save dialog of the three exports, set up for the format at each use.
    QFileDialog* SaveDialog_Diagramm = nullptr;
    /// After a change of the table made by drawing (through the session): the main window
    /// refreshes.
    TNotifyEvent OnAenderung;
    /// The drawing tools (Button_Anordnen, Edit_Beschriftung, the mouse).
    TZeichner* Zeichner() const { return zeichner_.get(); }

    /// Called at every refresh of the main window (the window is registered with Folgen):
    /// returns at once while the window is hidden or minimised (showing it again redraws);
    /// otherwise the diagram is redrawn from Maschine at the next frame, at most about 30 times a
    /// second, so a fast run is not slowed by it.
    void Nachfuehren();
    /// Redraws the diagram from Maschine now: a new layout only when the states or the
    /// instructions changed, otherwise only the marks.
    void Zeichnen();

    /// The graph shown, with its marks.
    const TDiagramm& Diagramm() const { return diagramm_; }
    /// The layout shown (empty while there is none).
    const TLayout& Layout() const { return layout_; }
    /// While a state is dragged: the arrows at it (lines, heads, labels) follow it by versatz
    /// (in the scene's units); a versatz of zero puts them back where the layout has them.
    void KantenZiehen(std::int32_t zustand, QPointF versatz);
    /// The DOT text of the graph shown, with its marks when "mit Markierung" is checked
    /// (what the exports save).
    std::string Dot() const;

    /// "Ganze Tafel": the whole diagram fits the window.
    void Button_GanzClick(void* Sender);
    /// The exports: a save dialog, then the file; a failure is shown in a box.
    void Button_SvgClick(void* Sender);
    void Button_PngClick(void* Sender);
    void Button_DotClick(void* Sender);
    /// "Als TikZ speichern": the diagram as a tikzpicture (library automata) with the states
    /// where the window shows them (Tikz()).
    void Button_TikzClick(void* Sender);
    /// The TikZ of the diagram shown, at the places of its layout.
    std::string Tikz() const;
    /// Enlarges (faktor > 1) or shrinks the view around its centre.
    void Zoomen(double faktor);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    struct KnotenBild {
        QGraphicsEllipseItem* Kreis = nullptr;
        bool Aktuell = false;
    };
    struct KantenBild {
        QGraphicsPathItem* Linie = nullptr;
        QGraphicsPathItem* Zweite = nullptr; // the next mark beside the last one (a loop)
        QGraphicsPolygonItem* Spitze = nullptr;
        std::vector<QGraphicsSimpleTextItem*> Zeilen;
        std::vector<QPointF> ZeilenOrte;    // the lines' places in the layout
        const TLayoutKante* Lage = nullptr; // the curve in layout_
        std::int32_t Von = 0;
        std::int32_t Nach = 0;
        int Zuletzt = -2;
        int Naechste = -2;
    };

    void Aufbauen();
    void SzeneBauen();
    void MarkenSetzen();
    /// The whole diagram as the exports have it (Dot), drawn by Graphviz at twice its natural
    /// size at 96 dpi (at its natural size when that would be very large), whatever the
    /// window's size. Throws std::runtime_error for a graph too large for a picture.
    QImage Bild() const;
    /// Asks for a file name in the save dialog; empty when cancelled.
    QString DateiWaehlen(const QString& titel, const QString& filter, const QString& endung);
    void Schreiben(const QString& pfad, const QByteArray& daten);

    QGraphicsScene* szene_ = nullptr;
    std::unique_ptr<TTakt> takt_;
    TDiagramm diagramm_;
    TLayout layout_;
    bool gezeichnet_ = false;
    // Until the learner zooms, every new layout is fitted to the window.
    bool einpassen_ = true;
    std::vector<KnotenBild> knoten_;
    std::vector<KantenBild> kanten_;
    std::unique_ptr<TZeichner> zeichner_;
};

extern TForm5* Form5;
