#pragma once
// The tape over time: one row of pixels per step (or group of steps), one column per cell,
// a colour per symbol, the head marked in every row and the state as a band at the left
// edge. It follows the machine at the main window's refreshes while it is shown and costs
// nothing while it is closed; the picture itself comes from the model (TBandverlauf).

#include "model/lauf/UBandverlauf.h"
#include "model/maschine/UMaschine.h"
#include "ui/UFolgen.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class QFileDialog;
class QPainter;
class QLabel;
class QPushButton;
class QTimer;
class TVerlauf;
class TForm7;

/// The picture's area: draws the last picture made and passes mouse and wheel to the window.
class TBildflaeche : public QWidget {
public:
    explicit TBildflaeche(TForm7* fenster);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    TForm7* fenster_;
};

/// The window "Bandverlauf": non-modal; closing it only hides it.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;

    TBildflaeche* Bild_Verlauf = nullptr;
    QPushButton* Button_Ganz = nullptr;
    QPushButton* Button_Png = nullptr;
    QLabel* Label_Massstab = nullptr;
    QLabel* Label_Zeile = nullptr;
    QLabel* Label_Legende = nullptr;
    QFileDialog* SaveDialog_Bandverlauf = nullptr;

    /// The main window's history, which the picture follows (set by the main window).
    const TVerlauf* Verlauf = nullptr;
    /// A double click on a row: the machine is to go back to ZurueckZiel() steps after the
    /// history's beginning (connected by the main window).
    TNotifyEvent OnZurueck;
    std::int64_t ZurueckZiel() const { return ziel_; }

    /// Called at every refresh of the main window (the window is registered with Folgen):
    /// returns at once while the window is hidden or minimised (showing it catches up); otherwise
    /// takes the rows due and draws the picture anew at the next frame, at most 10 times a second
    /// and with at most a twentieth of the time spent drawing.
    void Nachfuehren();
    /// Takes the rows due and draws the picture now. After a long run the window did not follow,
    /// the rows are replayed from the history in pieces of at most AufbauZeitMs each, from the
    /// event loop, with the progress in Label_Massstab ("Bandverlauf wird aufgebaut: 42 %") until
    /// the picture is complete; hidden, the window makes no piece (it goes on when shown).
    void Zeichnen();
    /// The time one turn of the event loop may spend making the sample (at least one piece).
    int AufbauZeitMs = 30;
    /// Whether the sample is still being made from the history (the next piece is due).
    bool BautAuf() const;
    /// Whether the picture follows the machine (shown and not minimised).
    bool Folgt() const;
    /// The recording, for the full-speed run, which takes its rows itself.
    TBandverlauf& Aufzeichnung() { return aufzeichnung_; }
    /// The stretch shown and the picture made of it (one block of pixels per row and column,
    /// the state band on the left), as it is drawn.
    const TAusschnitt& Ausschnitt() const { return ausschnitt_; }
    const QImage& Bild() const { return bild_; }
    /// The pixels of one row and one column in Bild() (for the state band: x < Bandbreite).
    QRect Zelle(std::size_t zeile, std::int32_t spalte) const;
    static constexpr int Bandbreite = 8;
    /// Writes each cell's symbol into it where the cells are large enough to read and each
    /// shows one cell after one step exactly.
    void SymboleMalen(QPainter& maler) const;
    /// The largest cell, as large as the tape display's (scaled by the zoom).
    int GroessteZelle() const;
    /// The picture of the shown stretch at full resolution: a row per step and a column
    /// per cell (grouped only beyond 16384 of either).
    QImage VollesBild() const;

    /// "Ganzer Lauf": the whole run, following it as it grows.
    void Button_GanzClick(void* Sender);
    /// A save dialog, then the PNG file; a failure is shown in a box.
    void Button_PngClick(void* Sender);
    /// Enlarges (faktor > 1) or shrinks the view around a point of the picture.
    void Zoomen(double faktor, QPointF um);
    /// Shows the steps `von` to `bis` over all cells the run has visited.
    void StreckeZeigen(std::int64_t von, std::int64_t bis);
    /// Moves the view by a distance in pixels.
    void Verschieben(QPointF pixel);
    /// A click on a point of the picture: its row's step, state and head position.
    void Klick(QPoint punkt);
    /// A double click: the machine goes back to the row's step.
    void Doppelklick(QPoint punkt);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Aufbauen();
    /// Takes the rows due for at most AufbauZeitMs: false while the sample is still being made.
    bool Aufnehmen();
    void AufbauZeigen();
    /// The row under a point (-1: none).
    int ZeileBei(QPoint punkt) const;
    QImage Malen(const TAusschnitt& a, int zx, int zy) const;
    void LegendeZeigen();

    TBandverlauf aufzeichnung_;
    TAusschnitt ausschnitt_;
    QImage bild_;
    int zx_ = 1, zy_ = 1;
    // The view: whole run (following it) or a stretch of steps and cells.
    bool ganz_ = true;
    double von_ = 0, bis_ = 0, links_ = 0, rechts_ = 0;
    std::int64_t ziel_ = 0;
    std::unique_ptr<TTakt> takt_;
    QTimer* aufbau_ = nullptr; // the next piece of the sample
    // The history's beginning last drawn: a change that is no step (another machine, a
    // tape or a value typed) starts it afresh and is drawn at once.
    std::uint64_t beginn_ = 0;
    bool beginnGesehen_ = false;
    /// True (and the click's line reset, the view the whole run again) when the history
    /// began afresh since the last picture.
    bool NeuerAnfang();
    qint64 zeichenDauerMs_ = 0;
};

extern TForm7* Form7;
