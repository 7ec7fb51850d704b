#pragma once
// The task collection in the program. The chooser "Aufgaben" (Form10) lists the tasks by
// level with their titles and shows a preview of the selected task's text; choosing one
// (after the question about unsaved changes) starts an empty machine or the task's start
// machine, loads the task's cases into the test window and shows its text in the panel
// "Aufgabe" beside the main window, from which "Pruefen" and the worksheet are one click
// away. Which tasks passed all their cases is marked in the chooser for as long as the
// program runs; nothing is written to disk.

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/USammlung.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <set>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/// The folder of the collection (the one holding sammlung.txt): share/zellomat/aufgaben
/// beside the program's folder as the package installs it, else the source tree's aufgaben/
/// the program was built from. Empty when neither holds the list.
QString SammlungsOrdner();

/// The panel beside the main window with the chosen task's title and text.
class TAufgabenTafel : public QWidget {
    Q_OBJECT
public:
    explicit TAufgabenTafel(QWidget* parent);

    QLabel* Label_ATitel = nullptr;
    QPlainTextEdit* Memo_Aufgabe = nullptr;
    /// Opens the test window and runs the task's cases on the machine.
    QPushButton* Button_APruefen = nullptr;
    /// The worksheet of the machine (print preview).
    QPushButton* Button_AArbeitsblatt = nullptr;
    /// Back to the chooser.
    QPushButton* Button_AListe = nullptr;
    QPushButton* Button_AExit = nullptr;

    void Zeigen(const QString& titel, const QString& text);
};

/// One task of the collection as read for the chooser.
struct TSammlungsAufgabe {
    TSammlungsEintrag Eintrag;
    TAufgabeGelesen Gelesen;
    QString Testdatei;
    QString Startmaschine; ///< empty when the task starts with an empty machine
};

class TForm10 : public QWidget {
    Q_OBJECT
public:
    explicit TForm10(QWidget* parent = nullptr);
    ~TForm10() override;

    /// The tasks: a branch per level, in it a row per task (title, and "bestanden" in the
    /// second column once the task passed all its cases). A row's data is the task's name.
    QTreeWidget* Baum_Aufgaben = nullptr;
    QPlainTextEdit* Memo_AVorschau = nullptr;
    QPushButton* Button_AWaehlen = nullptr;
    QPushButton* Button_ASchliessen = nullptr;
    /// Under the list: "3 von 27 Aufgaben bestanden", or why no collection was found.
    QLabel* Label_AStand = nullptr;
    /// The panel of the chosen task (a window of its own, hidden until a task is chosen).
    TAufgabenTafel* Tafel = nullptr;

    // What the main window does for the chooser (it connects these when it makes the window).
    /// Before a task replaces the machine: asks about unsaved changes and starts an empty
    /// machine, as "Neu"; false when the learner cancelled. Unassigned: nothing is chosen.
    std::function<bool()> OnNeu;
    /// After the task's start machine replaced the machine's tape and table: the windows
    /// show it.
    std::function<void()> OnErsetzt;
    /// The machine is the task's now: its file name ("paritaet.tm") in the title, unmodified.
    std::function<void(const std::string& Datei)> OnDateiname;
    /// Opens the test window beside the main window.
    std::function<void()> OnTesten;

    /// Shows the window and brings it to the front; reads the collection the first time.
    void Oeffnen();
    /// Reads the collection from the folder (sammlung.txt and every task's test file). A
    /// task whose test file has faults is listed with them in the preview and cannot be
    /// chosen. False (with the reason under the list) when the list cannot be read.
    bool SammlungLaden(const QString& ordner);
    /// Chooses the task: asks first when the machine holds unsaved changes ("Abbrechen"
    /// keeps everything as it was and returns false), then the empty or start machine, the
    /// cases in the test window and the panel. False, with a box, for a task whose test file
    /// has faults; a start machine that cannot be read throws its file error before anything
    /// changes (the "Waehlen" handler shows it in a box).
    bool AufgabeWaehlen(const std::string& name);
    /// "Waehlen": the selected task (a double click on a task does the same).
    void Button_AWaehlenClick(void* Sender);
    /// Whether the task passed all its cases since the program started.
    bool Bestanden(const std::string& name) const { return bestanden_.count(name) > 0; }
    const std::vector<TSammlungsAufgabe>& Aufgaben() const { return aufgaben_; }
    /// The name of the task chosen last; empty before.
    const std::string& Gewaehlt() const { return gewaehlt_; }

private:
    void VorschauZeigen();
    void StandZeigen();
    void Geprueft(const std::string& datei, bool alle);
    const TSammlungsAufgabe* Suchen(const std::string& name) const;
    QTreeWidgetItem* Zeile(const std::string& name) const;

    std::vector<TSammlungsAufgabe> aufgaben_;
    bool gelesen_ = false;
    std::set<std::string> bestanden_;
    std::string gewaehlt_;
};

extern TForm10* Form10;
