#pragma once
// The run as a sequence of configurations ("a Z1 bba"), one a line with its step count, from
// the history's beginning to the machine now. It follows the machine at the main window's
// refreshes while it is shown and costs nothing while it is closed; the lines come from the
// model (UKonfiguration), which replays them from the history.

#include "model/unterricht/UKonfiguration.h"

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>

class QCheckBox;
class QFileDialog;
class QLabel;
class QListView;
class QPushButton;
class QTimer;
class TVerlauf;
class TKonfigurationsModell;

/// The window "Konfigurationen": non-modal; closing it only hides it.
class TForm9 : public QWidget {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent = nullptr);
    ~TForm9() override;

    QListView* Liste_Konfigurationen = nullptr;
    QLabel* Label_KAnzahl = nullptr;
    QCheckBox* Check_GrossZ = nullptr;
    QPushButton* Button_KKopieren = nullptr;
    QPushButton* Button_KSpeichern = nullptr;
    QFileDialog* SaveDialog_Konfigurationen = nullptr;

    /// The main window's history, which the window follows (set by the main window).
    const TVerlauf* Verlauf = nullptr;

    /// Called at every refresh of the main window: returns at once while the window is
    /// hidden or minimised (showing it catches up); otherwise shows the sequence anew at the
    /// next frame, at most 10 times a second and with at most a twentieth of the time spent.
    void Nachfuehren();
    /// Takes the sequence from the history now and shows it, the newest line in view.
    void Aktualisieren();
    /// Whether the window follows the machine (shown and not minimised).
    bool Folgt() const;
    /// The sequence shown.
    const TKonfigurationsfolge& Folge() const { return folge_; }
    /// The LaTeX style chosen ("Z gross").
    TLatexStil Stil() const;

    /// "Kopieren": the sequence on the clipboard as text (UTF-8, text/plain) and as LaTeX
    /// (text/x-tex).
    void Button_KKopierenClick(void* Sender);
    /// "Speichern": a save dialog, then the sequence as text (.txt) or LaTeX (.tex), by the
    /// filter or the name's extension; a failure is shown in a box.
    void Button_KSpeichernClick(void* Sender);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TKonfigurationsfolge folge_;
    TKonfigurationsModell* modell_ = nullptr;
    QTimer* takt_ = nullptr;
    QElapsedTimer letztes_;
    qint64 dauerMs_ = 0;
    bool gueltig_ = false;
};

extern TForm9* Form9;
