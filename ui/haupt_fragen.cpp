// The main window keeps the learner's work: the modified mark in the title, the question
// before "Neu", "Laden" or closing would throw changes made by hand away, and the machine
// file the program was started with.

#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QMessageBox>

using namespace Haupt;

bool TForm1::Vorher() {
    // A text typed into an editor and not taken over is work not saved either.
    if ((Form4 && !Form4->EingabeKlaeren()) || (Form2 && !Form2->EingabeKlaeren()) || gBeenden)
        return false;
    if (!sitzung_.Geaendert())
        return true;
    // Modal as the file dialogs are: a run in progress waits under the box and goes on after
    // the answer, unless the answer ends it.
    QMessageBox frage(QMessageBox::Warning, QString::fromLatin1(kAnwendungsTitel),
                      QStringLiteral("Die Maschine wurde geaendert. Die Aenderungen speichern?"),
                      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    frage.setObjectName(QStringLiteral("Frage_Speichern"));
    frage.setDefaultButton(QMessageBox::Save);
    frage.setEscapeButton(QMessageBox::Cancel);
    const int antwort = frage.exec();
    if (gBeenden)
        return false;
    switch (antwort) {
    case QMessageBox::Discard:
        return true;
    case QMessageBox::Save: {
        bool gespeichert = false;
        // A failed save shows its box and stops, as a cancelled dialog does.
        Geschuetzt([&] { gespeichert = Speichern(); });
        return gespeichert && !gBeenden;
    }
    default:
        return false;
    }
}

bool TForm1::Speichern() {
    // A machine from another tool's file, or a new one, has no .tm file of its own yet.
    const QFileInfo datei(Dateipfad());
    if (MaschinenDatei.empty() || datei.suffix().compare(QStringLiteral("tm"), Qt::CaseInsensitive))
        return SpeichernMitDialog();
    Maschine->SpeichernInDatei(MaschinenDatei);
    setWindowModified(false);
    return true;
}

void TForm1::EditorenLeeren() {
    if (Form2)
        Form2->MaschineErsetzt();
    if (Form4)
        Form4->MaschineErsetzt();
}

void StartdateiLaden(const QStringList& argumente) {
    if (argumente.size() < 2 || Form1 == nullptr)
        return;
    const QString pfad = argumente.at(1);
    Geschuetzt([&] { Form1->DateiLaden(pfad); });
}
