#pragma once
// The program's zoom, for the projector: one level for all windows, from 100 % to 250 %.
//
// A window joins with one call, Zoom::Anmelden(this), at the end of its constructor, once its
// controls have their places and fonts as at 100 %. The zoom then remembers that layout and
// scales it at every change of the level: the window's size, the places and sizes of the
// controls it places itself (controls under a QLayout are left to the layout, whose margins
// and spacing are scaled instead), every font set on a control, and the icons of buttons.
// The window gets Ctrl+Plus (also Ctrl+=), Ctrl+Minus and Ctrl+0, which change the level of
// every window. A window that sets a font later (after Anmelden) sets it through
// Zoom::Schrift, and one that paints its own cells asks Zoom::Faktor for its scale.
//
// A window joined as a slide (the main window) can be enlarged or maximised freely: its
// central widget's controls are scaled to fill the room, keeping their proportions, and
// centred; the level of the other windows follows it. No window is made larger than the
// available room of the screen it is on (it gets the largest scale that fits, never less
// than 100 %), and a window that is shown or scaled is moved back onto its screen.
//
// File dialogs and the print preview do not join: the application's font carries the level
// to them, and at each showing the zoom scales a file dialog's size, its places list's width
// and the icons of its lists, tool buttons and folder field, fits its list's columns to their
// texts, and scales the preview's tool bar icons.

#include <functional>
#include <optional>

class QFont;
#include <QStringList>
class QWidget;

namespace Zoom {

inline constexpr int kMinimum = 100;
inline constexpr int kMaximum = 250;
/// The steps of Ctrl+Plus and Ctrl+Minus, in per cent.
inline constexpr int kStufen[] = {100, 125, 150, 175, 200, 225, 250};

/// Joins a window (see above) and scales it to the current level at once. nachher, if given,
/// runs after each scaling of this window with its new factor (for what the window draws
/// itself: a diagram's view, row heights). Calling it again for the same window does nothing.
void Anmelden(QWidget* fenster, std::function<void(double)> nachher = {});
/// The same for the main window: a slide whose central widget scales with the window's size.
void AlsFolieAnmelden(QWidget* fenster, std::function<void(double)> nachher = {});

/// The level in per cent (100 to 250): what the keys set, or what the main window's size
/// gives when the learner enlarges it.
double Stufe();
/// Sets the level (clamped to 100 to 250) and scales every window that joined.
void Setzen(double prozent);
/// The next step up or down from the level; Ctrl+0: 100 %.
void Groesser();
void Kleiner();
void Zuruecksetzen();

/// The level the command line asks for with "--zoom 150" (100 without the option), which is
/// then taken out of argumente, so that what remains names the file to load. A value that is
/// no number from 100 to 250 is reported on stderr in German: nullopt.
std::optional<double> AusArgumenten(QStringList& argumente);

/// The scale of the window w belongs to (1.0 for a window that did not join).
double Faktor(const QWidget* w);
/// Sets a font given at 100 % on a control of a window that joined: it is scaled now and at
/// every later change of the level.
void Schrift(QWidget* w, const QFont& schrift);

} // namespace Zoom
