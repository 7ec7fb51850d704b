#pragma once
// The main window and the program's start-up.
//
// How the windows and the machine meet: the program has one session (TSitzung, owned by the
// main window, the global Sitzung) and its machine, the global Maschine. The main window's
// handlers call the session and refresh (Anzeigen); the session keeps the history, the saved
// tape, the file and the modified mark. The machine fires OnSchritt after every step, which
// the main window answers with NachSchritt: the session records the step, then the refresh
// and the pause (Warte, which processes window events, so every handler can run nested in a
// run). The tape editor (Form2) and the table editor (Form4) change the machine's tape and
// table and fire their OnAenderung, which the main window hands to the session as a change by
// hand before its refresh. Every handler body runs through Geschuetzt, so a failure ends
// only the handler in progress (and a run it was nested in) and is shown in a box.

#include "model/formate/UFormat.h"
#include "model/maschine/UBandFenster.h"
#include "model/sitzung/USitzung.h"
#include "ui/UProgramm.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFileDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QAction;
class QTimer;

class TForm1;
class THilfe;

/// The main window.
extern TForm1* Form1;

/// Start-up once a QApplication exists: the application title, then Form1 (which makes the
/// machine), Form2, Form4, the state diagram Form5 and the test cases Form6 and the tape over time
/// Form7, all hidden. main shows Form1 and runs the event loop.
void Programmstart();
/// Loads the machine file the program was started with (the first argument after the
/// program's name, if any) as "Laden" does, with the same messages. Call once Form1 is shown.
void StartdateiLaden(const QStringList& argumente);
/// The end of the program once the event loop has returned (no window handler is on the
/// stack any more): destroys Form7, Form6, Form5, Form4, Form2 and Form1 and sets the globals to
/// nullptr.
void Programmende();

/// The pause between steps: n tenths of a second while processing window events, at least
/// once per call; sleeps in the event loop between events, never ends early. Throws
/// EIntOverflow before anything else when n * 100 does not fit. Ends at once once the main
/// window is being closed.
void Warte(std::int32_t n);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// Refreshes everything the window shows from Maschine. A text is only set when it
    /// differs from what the control shows, and the table list is only rebuilt when the
    /// table or the list's text changed, so a refresh after every step stays cheap.
    /// Throws EIntOverflow from the lookup of the current instruction (a state out of the
    /// key range), leaving the current instruction and the appearance as they were.
    void Anzeigen();
    void ZeigeBand();
    void ZeigeTafel();
    /// Maschine's OnSchritt: the session records the step (and, during Lauf, watches for an
    /// endless run, ending the run on a finding), then the refresh, then the pause of
    /// Maschine->Warten: the window shows each step for the whole of its pause.
    void NachSchritt(void* Sender);
    /// A change that was no step and no change by hand (the editors' OnAenderung before the
    /// machine is marked): the history starts afresh, then the refresh.
    void EditorGeaendert(void* Sender);
    /// A tape taken over as the learner's input (the tape editor's "Uebernehmen", a test
    /// case put on the tape), which the window made through the session (VonHand, kept for
    /// "Band zurueck"): the refresh.
    void BandUebernommen(void* Sender);

    /// The session makes a new machine (the global Maschine), gives it NachSchritt and
    /// refreshes: at the end of the construction and at the first real show.
    void FormCreate(void* Sender);

    void Button_SchrittClick(void* Sender);
    void Button_LaufClick(void* Sender);
    void Button_StoppClick(void* Sender);
    /// Runs the machine at full speed in pieces, refreshing the window and processing
    /// events between them, until it ends as Lauf would (or can never end).
    void Button_SchnelllaufClick(void* Sender);
    /// Undoes the last step recorded in the history; ends a run in progress first.
    void Button_ZurueckClick(void* Sender);
    void Button_ResetClick(void* Sender);
    void Button_BandClick(void* Sender);
    void Button_TafelClick(void* Sender);
    /// Keeps a copy of the tape, the position, the state and the step count.
    void Button_Bd_sichernClick(void* Sender);
    /// Ends a run in progress (as "Stopp"), puts the kept copy back and refreshes.
    void Button_Bd_zurueckClick(void* Sender);
    void Edit_ZustandExit(void* Sender);
    void Edit_PositionExit(void* Sender);
    void Edit_WartenExit(void* Sender);
    /// Asks first when the machine holds changes made by hand (Vorher). Reads the other
    /// tools' formats too.
    void Laden1Click(void* Sender);
    /// Loads the named machine file as "Laden" does once a name was chosen: the title names
    /// it, the tape is kept for "Band zurueck". Throws the file's failure after the refresh.
    void DateiLaden(const QString& pfad);
    void Speichern1Click(void* Sender);
    void SpeichernUnter1Click(void* Sender);
    /// Writes the machine in one of the other tools' formats, chosen in ExportDialog1 by its
    /// filter or the name's extension; asks first when the format leaves something out.
    void Exportieren1Click(void* Sender);
    /// The print preview of the machine's worksheet.
    void Drucken1Click(void* Sender);
    /// Asks first when the machine holds changes made by hand (Vorher).
    void Neu1Click(void* Sender);
    void Diagramm1Click(void* Sender);
    /// Opens the state table as a grid (Form8).
    void Zustandstafel1Click(void* Sender);
    /// Undoes (redoes) the newest change made by hand, in every window (Ctrl+Z; Ctrl+Y and
    /// Ctrl+Shift+Z); a run in progress goes on with the table as it then is.
    void Rueckgaengig1Click(void* Sender);
    void Wiederholen1Click(void* Sender);
    /// After an undo or redo: a change made by hand, shown in every window.
    void NachRueckgaengig();
    /// Opens the tape over time (Form7).
    void Bandverlauf1Click(void* Sender);
    /// Opens the sequence of configurations (Form9).
    void Konfigurationen1Click(void* Sender);
    /// Goes back to the step of the history given (as repeated "Schritt zurueck" would);
    /// ends a run in progress first. The picture's double click.
    void ZurueckZu(std::int64_t schritt);
    /// Takes `anzahl` steps back: the last ones at once, a deeper one with its progress in
    /// Label_Grund, cancelled by Stopp (the machine then stays as it was).
    void ZurueckUm(std::int64_t anzahl);
    /// The steps since the last change that was no step, which the tape over time follows.
    const TVerlauf& Verlauf() const { return sitzung_.Verlauf(); }
    /// Opens the window of test cases (Form6).
    void Testen1Click(void* Sender);
    /// Opens the chooser of the task collection (Form10, ui/UAufgaben).
    void Aufgaben1Click(void* Sender);
    void Info1Click(void* Sender);
    /// Shows the help window with the Kurzanleitung (not modal).
    void Hilfe1Click(void* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The refresh of a step or of a run's frame: the table's mark follows at most once a
    /// frame while it runs.
    void SchrittAnzeigen();
    void Aufbauen();
    void SetzeOnSchritt();
    /// A status field left: its text handed to the session (`setzen`). On a text it refuses:
    /// the box "Eingabefehler", the focus back into the edit, false.
    bool FeldVerlassen(QLineEdit* edit, bool (TSitzung::*setzen)(std::string_view));
    /// The session told a change: the title's modified mark and the globals MaschinenDatei
    /// and Zustandsnamen follow it.
    void SitzungGeaendert(TSitzung::TArt art);
    /// "Rueckgaengig" and "Wiederholen" follow the session's undo list.
    void AktionenAuffrischen();
    /// Before the machine is replaced or the program ends: with changes made by hand, asks
    /// whether to save them ("Speichern", "Verwerfen", "Abbrechen"). True when the caller may
    /// go on: nothing to ask, "Verwerfen", or "Speichern" and the save succeeded.
    bool Vorher();
    /// Another machine came: both editors bind to it and their inputs are emptied.
    void EditorenLeeren();
    /// "Speichern" with its dialog; false when the dialog was cancelled. Throws the file's
    /// failure.
    bool SpeichernMitDialog();
    /// "Speichern": in place when the machine has its own .tm file, else with the dialog.
    /// False when the dialog was cancelled. Throws the file's failure.
    bool Speichern();
    /// Names the file in the title and makes it the machine's file (MaschinenDatei).
    void DateinameInTitel(const QString& pfad);
    /// MaschinenDatei as a path for the dialogs.
    QString Dateipfad() const;
    /// Runs a file dialog; afterwards no popup of it is left and the window is active again.
    bool DialogAusfuehren(QFileDialog* dialog);
    /// Label_Grund: the sentence for how a step or run ended (empty for none).
    void GrundZeigen(const TLaufende& ende);
    /// Label_Grund: the failure's message as the error box shows it; then passes it on.
    [[noreturn]] void FehlerAlsGrund();
    /// The status field's text, unless the learner is typing in it (it has the focus and
    /// was edited since the last refresh).
    void SetzeStatus(QLineEdit* edit, std::int32_t wert);
    /// Marks the line of the current instruction (index, -1 for none) in Memo_Tafel.
    void MarkiereZeile(std::int32_t index);

    // Tape strip
    QGroupBox* GBox_Band;
    QLabel* SText_LWort;
    QLineEdit* Edit_Zeichen;
    QLabel* SText_RWort;
    // Table
    QGroupBox* GBox_Tafel;
    QLineEdit* Edit_Befehl;
    QPlainTextEdit* Memo_Tafel;
    QLabel* Label_Anzahl;
    // Status
    QFrame* Panel_Status;
    QLabel* L_Zustand;
    QLabel* L_Position;
    QLabel* L_Schritte;
    QLabel* L_Verzoegern;
    QLineEdit* Edit_Zustand;
    QLineEdit* Edit_Position;
    QLineEdit* Edit_Schritte;
    QLineEdit* Edit_Warten;
    QLabel* Label_Stop;
    QPushButton* Button_Reset;
    // Controls
    QGroupBox* GBox_Bedienfeld;
    QPushButton* Button_Schritt;
    QPushButton* Button_Lauf;
    QPushButton* Button_Stopp;
    QPushButton* Button_Band;
    QPushButton* Button_Bd_sichern;
    QPushButton* Button_Bd_zurueck;
    QPushButton* Button_Tafel;
    QPushButton* Button_Schnelllauf;
    QPushButton* Button_Zurueck;
    QLabel* Label_Grund;
    // Menu and dialogs
    QAction* Laden1;
    QAction* Speichern1;
    QAction* SpeichernUnter1;
    QAction* Exportieren1;
    QAction* Drucken1;
    QAction* Neu1;
    QAction* Hilfe1;
    QAction* Diagramm1;
    QAction* Zustandstafel1;
    QAction* Rueckgaengig1 = nullptr;
    QAction* Wiederholen1 = nullptr;
    QAction* Bandverlauf1;
    QAction* Konfigurationen1;
    QAction* Testen1;
    QAction* Aufgaben1;
    QAction* Info1;
    THilfe* Hilfe = nullptr;
    QFileDialog* OpenDialog1;
    QFileDialog* SaveDialog1;
    QFileDialog* ExportDialog1;
    // The program's one machine with its history, saved tape, file and modified mark.
    TSitzung sitzung_;
    // A step back that replays a long stretch is under way; Stopp (Escape) cancels it.
    bool zurueckLaeuft_ = false;
    bool zurueckAbbrechen_ = false;
    // The line marked as the current instruction (-1: none), and the one the last refresh
    // asked for: during a run the mark follows at most once a frame, like the painting.
    std::int32_t markierteZeile_ = -1;
    std::int32_t gewuenschteZeile_ = -1;
    bool schrittAnzeige_ = false;
    QElapsedTimer letzteMarkierung_;
    QTimer* markierenSpaeter_ = nullptr;
    // What the table list shows, to rebuild it only when the table changed.
    std::vector<TBefehl> gezeigteTafel_;
    bool ersteAnzeigeErledigt_ = false;
    // Set while the question before closing is shown: a second close waits for its answer.
    bool frageOffen_ = false;
    bool eingabefehlerOffen_ = false;
    // Set when a field's exit showed a box (no number, or a failure).
    bool eingabeAbgewiesen_ = false;
    // Set once a status field has refused a typed text (its property kAbgewiesen).
    bool abgewiesenGesehen_ = false;
    // Painting is limited to about 60 frames a second: a fast run changes the texts after
    // every step, but the window is drawn only as often as anyone can see it.
    QElapsedTimer letztesZeichnen_;
    QTimer* zeichnenSpaeter_ = nullptr;
};
