/*
 * Holds the program's undo list and keeps two actions in step with it: the functions here that
 * change the list refresh both actions' enabled state and tooltips afterwards. Undo and redo then
 * call Nachher, but only when the list reports that something was done.
 */
#include "ui/UAenderungen.h"

#include "ui/UGemeinsam.h"

#include <QAction>
#include <QPointer>

namespace Aenderungen {

namespace {
TRueckgaengig gListe;
// A QPointer turns null when its action is destroyed, so Auffrischen skips an action that is gone
// or not yet set.
QPointer<QAction> gRueckgaengig;
QPointer<QAction> gWiederholen;

void Auffrischen() {
    if (gRueckgaengig) {
        gRueckgaengig->setEnabled(gListe.KannRueckgaengig());
        gRueckgaengig->setToolTip(ZuQString(gListe.NaechstesRueckgaengig()));
    }
    if (gWiederholen) {
        gWiederholen->setEnabled(gListe.KannWiederholen());
        gWiederholen->setToolTip(ZuQString(gListe.NaechstesWiederholen()));
    }
}
} // namespace

std::function<void()> Nachher;

TRueckgaengig& Liste() {
    return gListe;
}

void Aufnehmen(std::unique_ptr<TAenderung> aenderung) {
    gListe.Aufnehmen(std::move(aenderung));
    Auffrischen();
}

void Leeren() {
    gListe.Leeren();
    Auffrischen();
}

bool Rueckgaengig() {
    const bool getan = gListe.Rueckgaengig();
    Auffrischen();
    if (getan && Nachher)
        Nachher();
    return getan;
}

bool Wiederholen() {
    const bool getan = gListe.Wiederholen();
    Auffrischen();
    if (getan && Nachher)
        Nachher();
    return getan;
}

void AktionenSetzen(QAction* rueckgaengig, QAction* wiederholen) {
    gRueckgaengig = rueckgaengig;
    gWiederholen = wiederholen;
    Auffrischen();
}

} // namespace Aenderungen
