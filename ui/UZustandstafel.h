#pragma once
// The state table as a grid: a row per state, a column per symbol, in each cell the
// instruction's right-hand side. A second editor of the machine's table: a cell is typed into
// and taken over with the table editor's strict reading. It follows the run like the diagram.

#include "model/unterricht/UZustandstafel.h"
#include "ui/UFolgen.h"
#include "ui/UProgramm.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFileDialog;
class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;
class TGitterModell;

/// The window "Zustandstafel": non-modal; closing it only hides it.
class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent = nullptr);
    ~TForm8() override;

    /// The grid: one row more than the states (to add one), one column more than the symbols
    /// (its heading takes a typed symbol by a double click).
    QTableView* Gitter_Tafel = nullptr;
    QPushButton* Button_Kopieren = nullptr;
    QPushButton* Button_Exportieren = nullptr;
    /// What became of the last cell typed (the refusal's sentence), else the findings that
    /// belong to no cell.
    QLabel* Label_Meldung = nullptr;
    QFileDialog* ExportDialog_Tafel = nullptr;

    /// Fired after the window changed the table, with the window as sender.
    TNotifyEvent OnAenderung;

    /// Called at every refresh of the main window: returns at once while the window is hidden;
    /// a change of the table or tape is shown at once, the run's marks at the next frame.
    void Nachfuehren();
    /// Rebuilds the grid from Maschine now (a new grid only when the table, the tape or the
    /// set of states changed; otherwise the marks).
    void Zeichnen();
    /// The grid shown.
    const TZustandsgitter& Gitter() const { return gitter_; }
    /// The state of the extra row at the bottom.
    std::int32_t NeuerZustand() const { return neuerZustand_; }
    /// The symbol of the extra column, once one was typed into its heading.
    std::optional<char> NeuesZeichen() const { return neuesZeichen_; }
    /// Gives the extra column its symbol (the heading's double click asks for it).
    void SpalteBenennen(char zeichen);

    /// A cell's typed text as read: an instruction to take over, a deletion (empty text), or
    /// a refusal with the place in the text (the sentence is in Label_Meldung then).
    struct TZellEingabe {
        bool Gueltig = false;
        bool Loeschen = false;
        TBefehl Befehl;
        int Stelle = 0;
    };
    /// Reads the typed right-hand side for the cell (row and column of the view) with the
    /// table editor's strict reading; changes nothing. Throws EIntOverflow for a number of
    /// ten or more digits, as the table editor does.
    TZellEingabe Lesen(int zeile, int spalte, const QString& text);
    /// Carries out what Lesen gave (nothing for a refusal): a change made by hand.
    void Anwenden(int zeile, int spalte, const TZellEingabe& eingabe);
    /// Lesen, then Anwenden; false for a refused text, stelle then says where in the text.
    bool Uebernehmen(int zeile, int spalte, const QString& text, int* stelle = nullptr);
    /// Deletes the cell's instruction; nothing for an empty cell.
    void Loeschen(int zeile, int spalte);
    /// The selected cells (their bounding rectangle), or the whole grid when nothing is
    /// selected, as tab-separated text and HTML on the clipboard. Returns the text.
    QString Kopieren(bool ganz = false);
    /// "Exportieren": CSV, HTML table or LaTeX tabular, by the filter chosen or the ending.
    void Button_ExportierenClick(void* Sender);

    /// The state and symbol of a cell of the view; nullopt for the extra column without a
    /// symbol or out of range.
    std::optional<std::pair<std::int32_t, char>> Paar(int zeile, int spalte) const;
    /// The cell of the view that executes next and the one executed last ((-1, -1) for none).
    std::pair<int, int> NaechsteZelle() const { return naechste_; }
    std::pair<int, int> LetzteZelle() const { return letzte_; }
    int AktuelleZeile() const { return aktuell_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objekt, QEvent* event) override;

private:
    friend class TGitterModell;
    void Aufbauen();
    /// The table, the tape or the machine's state changed since the grid was built: a change
    /// by hand (a typed state, an undo) moves the findings and may add or drop a row.
    bool Veraltet() const;
    void NeuBauen();
    void MarkenSetzen();
    void Geaendert();

    TGitterModell* modell_ = nullptr;
    std::unique_ptr<TTakt> takt_;
    TZustandsgitter gitter_;
    std::int32_t neuerZustand_ = 0;
    std::optional<char> neuesZeichen_;
    std::vector<std::int32_t> zusatzZustaende_;
    // What the grid was built from, to rebuild only when it changed.
    const TTafel* tafel_ = nullptr;
    const TBand* band_ = nullptr;
    std::uint64_t tafelStand_ = 0, bandStand_ = 0;
    // The session's count of changes that were no step (a typed state changes neither count
    // above).
    std::uint64_t aenderungen_ = 0;
    bool gebaut_ = false;
    int aktuell_ = -1;
    std::pair<int, int> naechste_{-1, -1}, letzte_{-1, -1};
};

extern TForm8* Form8;
