#pragma once
// The program's one undo list of changes by hand, shared by every window: the editors record
// what they change, the actions "Rueckgaengig" and "Wiederholen" (Ctrl+Z, Ctrl+Y and
// Ctrl+Shift+Z in every window) undo and redo it.

#include "model/lauf/URueckgaengig.h"

#include <functional>
#include <memory>

class QAction;

namespace Aenderungen {

/// The list; emptied by "Neu" and "Laden".
TRueckgaengig& Liste();
/// Records a change that has been made (nullptr is ignored) and updates the actions.
void Aufnehmen(std::unique_ptr<TAenderung> aenderung);
/// Forgets every change ("Neu", "Laden").
void Leeren();
/// Undoes (redoes) the newest change and calls Nachher; false when there was none.
bool Rueckgaengig();
bool Wiederholen();
/// Called after an undo or redo changed the machine: the main window marks the change as one
/// made by hand and refreshes every window.
extern std::function<void()> Nachher;
/// The two actions, enabled while there is something to undo or redo; their tooltips name
/// the change.
void AktionenSetzen(QAction* rueckgaengig, QAction* wiederholen);

} // namespace Aenderungen
