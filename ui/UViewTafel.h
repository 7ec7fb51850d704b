#pragma once
// The table editor: instructions are typed, replaced, browsed, copied back and deleted.

#include "model/maschine/UMaschine.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QCloseEvent;
class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

/// The window "Tafel-Editor". It works on the table of Maschine, bound each time the window
/// is shown or becomes the active window; every binding selects the first instruction again.
/// It does not redraw itself when the table changes elsewhere.
class TVerlauf;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    QGroupBox* GBox_Tafel = nullptr;
    QLineEdit* Edit_Befehl = nullptr;
    QPlainTextEdit* Memo_Tafel = nullptr;
    QLabel* Label_Anzahl = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit_Eingabe = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* BitBtn_kopieren = nullptr;
    QPushButton* BitBtn_nehmen = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn_vor = nullptr;
    QPushButton* Button_Delete = nullptr;
    QPushButton* Button_Exit = nullptr;
    /// Under the input: the instruction the text gives, or that and why it is refused; after
    /// "Uebernehmen" the instruction taken over and the one it replaced.
    QLabel* Label_Gelesen = nullptr;
    /// Its caption: "Gelesen:", after "Uebernehmen" "Uebernommen:".
    QLabel* Label_GelesenTitel = nullptr;
    /// Beside the input: what the reader skipped, replaced or defaulted, one line each.
    QLabel* Label_Hinweise = nullptr;
    QPushButton* Button_Pruefen = nullptr;
    QListWidget* Liste_Befunde = nullptr;

    /// Index in the table of the selected instruction, -1 for none. An index, not a
    /// reference: an insertion or deletion in front of it selects another instruction.
    std::int32_t Auswahl = -1;

    /// Fired after the window changed the table, with the button as sender; empty = skipped.
    TNotifyEvent OnAenderung;
    /// The main window's history: the checks start where it begins (set by the main window;
    /// without it, from the machine as it is).
    const TVerlauf* Verlauf = nullptr;

    /// Binds to Maschine's table, selects its first instruction (or none) and redraws.
    void FormShow(void* Sender);
    /// Redraws the selected instruction, the list and the count from the bound table.
    void Anzeigen();
    /// "Auswahl": selects the next instruction, after the last one the first.
    void BitBtn_vorClick(void* Sender);
    /// "Loeschen": deletes the selected instruction; the one after it (or the first) is
    /// selected then.
    void Button_DeleteClick(void* Sender);
    /// "Kopieren": the selected instruction into the input field.
    void BitBtn_kopierenClick(void* Sender);
    /// "Uebernehmen": reads the input field and inserts the instruction in key order,
    /// replacing one with the same state and read symbol; Label_Gelesen then names the one it
    /// replaced. A rejected text, or a state without a table key, shows "Eingabefehler",
    /// gives the focus back to the input and changes nothing. Return in the input does the
    /// same.
    void BitBtn_nehmenClick(void* Sender);
    /// "Pruefen": checks the whole table for a run from the machine's state on its tape and
    /// lists the findings; from then on the list follows every change made here.
    void Button_PruefenClick(void* Sender);
    /// Shows what the reader makes of the input text (after every keystroke).
    void Vorschau();
    /// Selects the instruction at the index as "Auswahl" would reach it (no redraw of the
    /// list, no OnAenderung); an index out of range does nothing.
    void Waehlen(std::int32_t index);
    /// "Exit": hides the window, asking first as closing does; the input text stays for the
    /// next opening.
    void Button_ExitClick(void* Sender);
    /// The input holds a text that was typed and not taken over: neither the text the input
    /// had last (at the start, after "Kopieren") nor an instruction the table holds exactly
    /// as the text reads. Closing then asks "Eingabe uebernehmen?".
    bool EingabeOffen() const;

    /// Reads an instruction from the notation with the head commands of Maschine's tape:
    /// nullptr for a rejected text, EIntOverflow for a number of ten or more digits.
    std::unique_ptr<TBefehl> BefehlAusText(std::string_view text);

    /// Another machine came ("Neu", "Laden"): bind to its table at once, as a show does, and
    /// empty the input, whose text belonged to the former machine.
    void MaschineErsetzt();
    /// Before "Neu", "Laden" or closing the program: a text not taken over is unsaved work.
    /// Asks "Eingabe uebernehmen?" while the window is shown and holds one; false when the
    /// learner cancels (or the text taken over is refused).
    bool EingabeKlaeren();

    /// The table the window works on; none before the window was first shown.
    const std::shared_ptr<TTafel>& Tafel() const { return tafel_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BefundeZeigen();
    /// Marks the selected instruction's line in the list (and scrolls it into view).
    void AuswahlMarkieren();
    void GelesenZeigen(const QString& text, bool befehl);

    std::shared_ptr<TTafel> tafel_;
    bool geprueft_ = false;
    // After "Uebernehmen", until the input changes: what was taken over and replaced.
    std::string uebernommen_;
    // The program window that was active last. Modal boxes and dialogs do not count: coming
    // back from one is no new activation, so a box does not reset the selection.
    QPointer<QWidget> aktivesFenster_;
    // The input's text at the start and after the last "Kopieren".
    QString stand_;
};

extern TForm4* Form4;
