#pragma once
// The main window and the program's start-up.
//
// How the windows and the machine meet: the program has one machine, the global Maschine.
// The main window (Form1) steps and runs it inside its click handlers; the machine fires
// OnSchritt after every step, which the main window answers with NachSchritt: the pause
// (Warte, which processes window events, so every handler can run nested in a run) and a
// refresh. The tape editor (Form2) and the table editor (Form4) change the machine's tape
// and table directly and fire their OnAenderung, which the main window answers with a
// refresh (EditorGeaendert).

#include "model/UMaschine.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TForm1;

/// The program's one machine. Replaced by each FormCreate of the main window; a machine
/// replaced while something still refers to its tape or table stays alive for it.
extern std::shared_ptr<TMaschine> Maschine;
/// The main window.
extern TForm1* Form1;

/// Start-up once a QApplication exists: the application title, then Form1 (which makes the
/// machine), Form2 and Form4, all hidden. main shows Form1 and runs the event loop.
void Programmstart();

/// The pause between steps: n tenths of a second while processing window events, at least
/// once per call. Throws EIntOverflow before anything else when n * 100 does not fit.
void Warte(std::int32_t n);
/// The main window's tape display: "<" and the 33 cells nearest the head (blank-padded),
/// and the 33 nearest cells followed by ">".
std::string LinksText(std::string_view s);
std::string RechtsText(std::string_view s);

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void Anzeigen();
    void NachSchritt(void* Sender);
    void EditorGeaendert(void* Sender);
};
