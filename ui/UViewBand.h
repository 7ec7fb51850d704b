#pragma once
// The tape editor: puts a word on the tape with the head on a marked cell.

#include "model/maschine/UMaschine.h"

#include <QLabel>
#include <QWidget>

#include <memory>
#include <string>

class QCloseEvent;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The tape a text will give, drawn as a row of boxes in the tape font: blanks are empty
/// boxes, the head cell has a red frame and its position 0 under it. After a caption, as many
/// cells as fit are drawn around the head; "..." marks cells beyond the edge.
class TBandZellen : public QLabel {
public:
    explicit TBandZellen(QWidget* parent = nullptr);
    /// The cells to show; nothing at all (no head either) when zeigen is false.
    void Setzen(std::string links, char zeichen, std::string rechts, bool zeigen = true);
    /// The cells as display text (one character each), the farthest left first.
    QString Zellen() const;
    /// Index of the head cell in Zellen(); -1 when nothing is shown.
    int Kopf() const { return zeigen_ ? static_cast<int>(links_.size()) : -1; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::string links_, rechts_;
    char zeichen_ = ' ';
    bool zeigen_ = false;
};

/// The window "Band-Editor". It works on the tape of Maschine, bound when the window is
/// created and each time it becomes visible. Its notation is one line: the cells left of the
/// head, "^", the cell under the head, the cells right of it; the blank is a space and "_" an
/// ordinary symbol. It does not redraw itself when the tape changes elsewhere.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    QGroupBox* GB_Eingabe = nullptr;
    QLineEdit* Edit_Eingabe = nullptr;
    QLabel* Label_Hinweis = nullptr;
    QGroupBox* GBox_Tafel = nullptr;
    QLineEdit* Edit_LWort = nullptr;
    QLineEdit* Edit_Zeichen = nullptr;
    QLineEdit* Edit_RWort = nullptr;
    QPushButton* BitBtn_kopieren = nullptr;
    QPushButton* BitBtn_nehmen = nullptr;
    QPushButton* Button_loeschen = nullptr;
    QPushButton* Button_Exit = nullptr;
    /// Under the tape fields: the tape the input will give.
    TBandZellen* Label_BandGelesen = nullptr;
    /// Under it: what the learner may not have meant (a blank under the head in front of
    /// the word, a further "^", a "_"), or why the input is refused.
    QLabel* Label_BandHinweise = nullptr;

    /// Fired after the window replaced the tape, with the window as sender; empty = skipped.
    TNotifyEvent OnAenderung;

    /// Binds to Maschine's tape, redraws it and copies it into the input field.
    void FormCreate(void* Sender);
    /// Redraws the three tape fields: the left word right-aligned in 34 cells (a longer one
    /// whole), " " and the symbol under the head, the right word.
    void Anzeigen();
    /// "Kopieren": the tape as it is now into the input field, in the notation.
    void BitBtn_kopierenClick(void* Sender);
    /// "Uebernehmen" (also Return in the input): replaces the tape by the input (position 0),
    /// then OnAenderung, then Anzeigen. A character outside Latin-1 shows "Eingabefehler" and
    /// changes nothing.
    void BitBtn_nehmenClick(void* Sender);
    /// Shows the tape the input will give and the hints (after every keystroke).
    void Vorschau();
    /// "Loeschen": empties the input field.
    void Button_loeschenClick(void* Sender);
    /// "Exit": closes (hides) the window, asking first as closing does.
    void Button_ExitClick(void* Sender);
    /// The input holds a text that was neither taken over nor copied from the tape: closing
    /// asks "Eingabe uebernehmen?". An empty input holds nothing to lose.
    bool EingabeOffen() const;

    /// Another machine came ("Neu", "Laden"): bind to its tape at once, redraw the tape
    /// fields and empty the input, whose text belonged to the former machine.
    void MaschineErsetzt();
    /// Before "Neu", "Laden" or closing the program: a text not taken over is unsaved work.
    /// Asks "Eingabe uebernehmen?" while the window is shown and holds one; false when the
    /// learner cancels.
    bool EingabeKlaeren();

    /// The tape the window works on.
    const std::shared_ptr<TBand>& Band() const { return band_; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    std::shared_ptr<TBand> band_;
    // The input's text as it was last copied from the tape or taken over.
    QString stand_;
};

extern TForm2* Form2;
