#pragma once
// What the program's windows share: the application title, the top-level error handler and the
// wrapper that every handler runs through, the program's own message boxes, the crossing of
// texts between the model's 8-bit characters and Qt, and the fixed-pitch tape font.

#include "model/grundlagen/UAnzeige.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>

class QLabel;
class QLayout;
class QPushButton;
class QWidget;

/// The application title: caption of every message box and name of the program.
inline constexpr const char* kAnwendungsTitel = "Zellomat  V 0.nix";

/// The top-level error handler: a modal box captioned with the application title, with the
/// error icon and the message, a full stop appended when its last character sorts after
/// the full stop.
void FehlerAnzeigen(const std::string& meldung);
/// The message shown for an exception ("Out of memory" for std::bad_alloc).
std::string FehlerText(const std::exception& e);

/// Runs a handler's body so that no exception ever unwinds through Qt's frames: a failure
/// ends the body and reaches the top-level error handler; the program goes on.
template <class F> void Geschuetzt(F&& rumpf) noexcept {
    try {
        try {
            rumpf();
        } catch (const std::exception& e) {
            FehlerAnzeigen(FehlerText(e));
        } catch (...) {
            FehlerAnzeigen("Unknown error");
        }
    } catch (...) {
        // Showing the box itself failed (out of memory): nothing more can be done safely.
    }
}

/// The program's input-error box "Eingabefehler": modal, no icon, one OK button.
void EingabefehlerZeigen(QWidget* eltern);
/// The program's information box: modal, no icon, one OK button.
void InfoZeigen(QWidget* eltern, const QString& text);

/// The answers to the question before an editor closes with a text not taken over.
enum class TEingabeAntwort { Uebernehmen, Verwerfen, Abbrechen };
/// Asks "Eingabe uebernehmen?" in a modal box with "Uebernehmen", "Verwerfen" and
/// "Abbrechen"; Return, Esc and the box's close button answer "Abbrechen", which changes
/// nothing.
TEingabeAntwort EingabeFragen(QWidget* eltern);
/// Whether an editor may close while its input holds a text not taken over: asks
/// EingabeFragen. "Uebernehmen" runs uebernehmen and lets the window close unless offen still
/// holds (the text was refused); "Verwerfen" runs verwerfen and lets it close; "Abbrechen"
/// keeps it open.
bool EditorDarfSchliessen(QWidget* fenster, const std::function<void()>& uebernehmen,
                          const std::function<bool()>& offen,
                          const std::function<void()>& verwerfen);

/// Model text (8-bit characters) as a Qt text: byte n is code point n (Latin-1).
QString ZuQString(std::string_view text);
QString ZuQString(char zeichen);
/// Model text for a display field (tape cells, instructions shown, never an edit field the
/// learner types in): every symbol takes exactly one cell. Codes without a visible glyph of
/// their own (control codes, 127 to 160, the soft hyphen) show as a stand-in from the tape
/// font (the pictures of the old PC character set for 1 to 31); all other codes as Latin-1.
QString ZuAnzeige(std::string_view text);
QString ZuAnzeige(char zeichen);
/// The stand-in shown for one symbol code.
QChar AnzeigeZeichen(unsigned char code);
/// A symbol in the state diagram's labels, as UTF-8: as the main window shows it, the blank
/// as "_".
std::string DiagrammZeichen(char zeichen);
/// A Qt text as 8-bit characters; nullopt when a character lies outside Latin-1, which is
/// never replaced silently.
std::optional<std::string> AusQString(const QString& text);

/// A file name from a dialog as the model takes it: UTF-8 on every system (the model turns it
/// into the system's own name). On Windows QFile::encodeName would give the ANSI code page and
/// lose every character outside it; elsewhere it gives the bytes the file system holds.
std::string NameFuerModell(const QString& pfad);

/// "Courier New" with a fixed-pitch fallback, so that tape cells line up.
QFont FesteSchrift(int pixel, bool fett);

/// "MS Sans Serif" with a proportional sans-serif fallback of Arial's metrics, for captions
/// and labels.
QFont SansSchrift(int pixel, bool fett = false, bool kursiv = false);
/// The desktop-background colour of the group boxes and panels of all three windows.
QColor DesktopFarbe();
/// Fills the widget's background with the desktop colour and keeps its text in the
/// window-text colour.
void DesktopHintergrund(QWidget* w);
/// Sets the colour of the widget's own text (WindowText and ButtonText roles).
void TextFarbe(QWidget* w, const QColor& farbe);
/// The 40 x 39 picture of a picture button: a red rounded square with a white triangle
/// pointing in the given direction (Qt::UpArrow, Qt::DownArrow, Qt::RightArrow).
QIcon KnopfBild(Qt::ArrowType richtung);

/// The palette's window-text colour.
QColor Fenstertext();
/// A button of a window laid out in rows (diagram, tape over time), added to reihe; it is
/// never the default button, so Return stays with the window's own keys.
QPushButton* ReihenKnopf(QWidget* eltern, QLayout* reihe, const char* name, const char* text);
/// A button of an editor window at a fixed place, its caption in "MS Sans Serif" 20 px in
/// the window-text colour.
QPushButton* EditorKnopf(QWidget* eltern, const char* name, const char* text, int x, int y, int b,
                         int h);
/// The same with the program's own picture (KnopfBild) of a triangle pointing in richtung.
QPushButton* EditorBildKnopf(QWidget* eltern, const char* name, const char* text, int x, int y,
                             int b, int h, Qt::ArrowType richtung);
/// The label keeps its place and grows when the font in use needs more room than the label
/// was laid out with (a label sizes itself to its text).
void Mitwachsen(QLabel* l);
/// Sets up an editor window: name, caption, the button-face background, and closing it
/// only hides it (only the main window ends the program).
void EditorFenster(QWidget* fenster, const char* name, const char* titel);
/// Places a window that is about to be shown beside the main window (right of it, else left
/// of it, where the screen's room allows), so that it does not cover the tape and the table;
/// where neither side has room, at the screen's right edge. Its size is kept, up to the room.
void Daneben(QWidget* fenster, const QWidget* hauptfenster);
