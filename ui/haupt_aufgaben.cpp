// The main window's side of the task collection: the menu item "Aufgaben" makes the chooser
// (Form10) once and connects what it asks of the main window.
#include "ui/UAufgaben.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/haupt.h"

void TForm1::Aufgaben1Click(void*) {
    if (Form10 == nullptr) {
        Form10 = new TForm10(this);
        Form10->OnNeu = [this] {
            // "Neu" asks about unsaved changes; a machine still marked modified means
            // "Abbrechen".
            Neu1Click(Form10);
            return !isWindowModified();
        };
        Form10->OnErsetzt = [this] {
            EditorGeaendert(Form10);
            if (Form2 != nullptr)
                Form2->MaschineErsetzt();
            if (Form4 != nullptr)
                Form4->MaschineErsetzt();
        };
        Form10->OnDateiname = [this](const std::string& datei) {
            DateinameInTitel(QString::fromStdString(datei));
            setWindowModified(false);
        };
        Form10->OnTesten = [this] { Testen1Click(Form10); };
    }
    if (Form10->isHidden())
        Daneben(Form10, this);
    Form10->Oeffnen();
}
