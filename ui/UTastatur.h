#pragma once
// The keyboard for every window of the program: Alt alone gives the menu bar the focus (as
// in every desktop program, whatever Qt's style does by default), and the control with the
// focus carries a clearly visible frame.

/// Installs both for the application. Call once a QApplication exists and before the main
/// window is made (its menu bar asks the style at its creation); calling it again does
/// nothing.
void TastaturEinrichten();
