#pragma once
// The window "Testfaelle": loads a test file (tmtest), runs its cases on copies of the
// program's machine and shows what each case did.

#include "model/datei/UPlattform.h"
#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UFalllauf.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QFileDialog;
class QHideEvent;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class TAufgabenLeser;
class TFaelleModell;
class TMusterDialog;

/// The window. The cases run on a copy of Maschine taken when "Pruefen" is clicked, in
/// portions of a few milliseconds between which the window processes its events; the
/// learner's machine is never touched by a run. A double click on a case puts its input on
/// the machine's tape with the case's start state, as the tape editor's "Uebernehmen" does.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    /// Table columns.
    enum {
        kSpalteFall,
        kSpalteEingabe,
        kSpalteErwartet,
        kSpalteErgebnis,
        kSpalteSchritte,
        kSpalteBestanden,
        kSpalten
    };

    QLabel* Label_TTitel = nullptr;
    QPushButton* Button_TLaden = nullptr;
    QPushButton* Button_TPruefen = nullptr;
    QPushButton* Button_TStopp = nullptr;
    QPushButton* Button_TExit = nullptr;
    /// The cases, one row each, on a model that makes a row's texts when they are shown.
    QTableView* Tabelle_Faelle = nullptr;
    /// Under the list: the full reason of the selected case ("Fall 3: nein: ...").
    QLabel* Label_TGrund = nullptr;
    QLabel* Label_TErgebnis = nullptr;
    QFileDialog* OpenDialog_Test = nullptr;
    /// Above the list: the failed case with the shortest input (the first of equal ones),
    /// "Gegenbeispiel: abba: erwartet ja, deine Maschine haelt in Z7 (nein) nach 12
    /// Schritten" and why it stopped; hidden while there is none.
    QLabel* Label_Gegenbeispiel = nullptr;
    /// "Aufs Band": puts the counterexample on the tape, as a double click on its row does.
    QPushButton* Button_Gegenbeispiel = nullptr;
    /// "Aus Musterloesung erzeugen...": makes a test file from the loaded machine.
    QPushButton* Button_Erzeugen = nullptr;
    TMusterDialog* Dialog_Muster = nullptr;
    QFileDialog* SaveDialog_Muster = nullptr;
    /// Fired after a double click has put a case on the machine's tape (the main window
    /// connects its refresh, as for the tape editor's "Uebernehmen"); unassigned: skipped.
    std::function<void(void* Sender)> OnBandGelegt;
    /// Fired when "Pruefen" has run every case to its end (not when stopped), with the
    /// test file's name as it was loaded and whether every case passed; unassigned: skipped.
    std::function<void(const std::string& Datei, bool AlleBestanden)> OnGeprueft;

    /// Shows the window and brings it to the front (the menu item "Testen").
    void Oeffnen();
    /// Reads a test file and lists its cases (a run under way is stopped first). A faulty
    /// or unreadable file shows its faults with file and line in the error box and keeps
    /// the cases shown before. True when the file was read.
    bool DateiLaden(const std::string& name);
    /// The same a piece at a time (what "Laden" does): the file is read in slices of a few
    /// milliseconds between which the window answers, the status line showing "Lade
    /// Testfaelle: N %"; "Pruefen" waits for the end. A small file is read at once. Closing
    /// the window or loading another file ends the reading and keeps the cases shown before,
    /// as a faulty file does.
    void DateiLesen(const std::string& name);
    /// Whether a file is being read by DateiLesen.
    bool LadenLaeuft() const { return laden_ != nullptr; }
    /// "Laden": chooses a test file in OpenDialog_Test and reads it.
    void Button_TLadenClick(void* Sender);
    /// "Pruefen": runs every case on a copy of Maschine.
    void Button_TPruefenClick(void* Sender);
    /// "Stopp": ends the case under way as "abgebrochen" and runs no further case. Closing
    /// the window does the same.
    void Button_TStoppClick(void* Sender);
    /// Puts the input of the case in the row on Maschine's tape (position 0) with the case's
    /// start state, no steps counted and the halt cleared, then refreshes the main window.
    void FallAufsBand(int zeile);
    /// "Aus Musterloesung erzeugen...": the dialog with proposals for the loaded machine,
    /// then the test file to write (the hand-written cases of an existing one kept), which
    /// is then loaded.
    void Button_ErzeugenClick(void* Sender);
    /// The row of the counterexample, -1 while there is none.
    int GegenbeispielZeile() const { return gegenbeispiel_; }
    /// The test file read last, nullptr before any.
    const TAufgabe* GeladeneAufgabe() const { return geladen_ ? &aufgabe_ : nullptr; }
    /// Whether cases are running.
    bool Laeuft() const { return lauf_ != nullptr; }
    /// Called at the main window's refreshes: results checked on a table that has changed
    /// since (another machine, an instruction taken over or deleted) are cleared, and the
    /// line says they were out of date. Steps change no table and keep them.
    void Nachfuehren();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void Weiter();
    /// One slice of DateiLesen's reading; at the end the cases are taken.
    void LadenWeiter();
    /// Ends DateiLesen's reading, the status line as before it.
    void LadenAbbrechen();
    /// Shows a read file's cases, or its faults (then keeping what was shown): true for cases.
    bool Uebernehmen(TAufgabeGelesen gelesen);
    /// Takes a case's result: counted, the counterexample checked, its row shown anew.
    void ErgebnisNehmen(std::size_t index, const TFallErgebnis& ergebnis);
    /// Every result cleared.
    void ErgebnisseLeeren();
    void Zaehlen();
    void KnoepfeSetzen();
    /// Every column as wide as its contents at the zoom level (a long tape elided), the
    /// reason's column taking the rest.
    void SpaltenAnpassen();
    void GrundZeigen();
    void GegenbeispielZeigen();

    TAufgabe aufgabe_;
    bool geladen_ = false;
    // One result per case, and whether it has come (a result not yet come counts as failed
    // for the points, as an undecided case does).
    std::vector<TFallErgebnis> ergebnisse_;
    std::vector<unsigned char> fertig_;
    std::int32_t anzahlFertig_ = 0;
    std::int32_t anzahlBestanden_ = 0;
    TFaelleModell* modell_ = nullptr;
    // The run: the machine's table shared by the cases, the case under way and its index.
    std::shared_ptr<const TFallVorlage> vorlage_;
    std::unique_ptr<TFallLauf> lauf_;
    std::size_t laufIndex_ = 0;
    QTimer* takt_ = nullptr;
    int zeilenHoehe_ = 0; // a row's height at 100 %
    int gegenbeispiel_ = -1;
    // The table the results were checked on, and its change count then.
    const void* geprueftTafel_ = nullptr;
    std::uint64_t geprueftStand_ = 0;
    bool veraltet_ = false;
    // The reading of DateiLesen, while it lasts: the file, its bytes read so far, then the
    // reader over them.
    struct TLaden {
        ~TLaden();
        std::string Name;
        Plattform::TDatei Datei;
        std::string Text;
        std::unique_ptr<TAufgabenLeser> Leser;
        QString Vorher; // the status line before the reading
    };
    std::unique_ptr<TLaden> laden_;
    QTimer* ladeTakt_ = nullptr;
};

extern TForm6* Form6;
