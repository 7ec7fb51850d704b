#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/UFehler.h"
#include "model/UZahl.h"
#include "ui/UGemeinsam.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <chrono>
#include <exception>

using namespace Haupt;

// ---------------------------------------------------------------------------------------------
// Buttons and fields

void TForm1::Button_SchrittClick(void*) {
    const std::shared_ptr<TMaschine> m = Maschine;
    m->Schritt();
    if (!gBeenden)
        Anzeigen();
}

void TForm1::Button_LaufClick(void*) {
    const std::shared_ptr<TMaschine> m = Maschine;
    m->Lauf();
}

void TForm1::Button_StoppClick(void*) {
    Maschine->Unterbrochen = true;
}

void TForm1::Button_ResetClick(void*) {
    Maschine->Gestoppt = false;
    Anzeigen();
}

void TForm1::Button_BandClick(void*) {
    Form2->OnAenderung = [this](void* sender) { EditorGeaendert(sender); };
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    Maschine->Schritte = 0;
    EditorGeaendert(this);
}

void TForm1::Button_TafelClick(void*) {
    Form4->OnAenderung = [this](void* sender) { EditorGeaendert(sender); };
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::Edit_ZustandExit(void*) {
    if (LiesZahl(Maschine->Zustand, Edit_Zustand))
        Anzeigen();
}

void TForm1::Edit_PositionExit(void*) {
    std::int32_t p = 0;
    if (LiesZahl(p, Edit_Position)) {
        Maschine->Band->GeheZu(p);
        Anzeigen();
    }
}

void TForm1::Edit_WartenExit(void*) {
    LiesZahl(Maschine->Warten, Edit_Warten);
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::DateinameInTitel(const QString& pfad) {
    QString name = QFileInfo(pfad).fileName();
    // "[*]" would be taken for the placeholder of the modified mark.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : ") + name);
}

void TForm1::Laden1Click(void*) {
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty()) {
        const QString pfad = OpenDialog1->selectedFiles().constFirst();
        OpenDialog1->selectFile(pfad);
        try {
            Maschine->LadenAusDatei(QFile::encodeName(pfad).toStdString());
        } catch (...) {
            // Confirmed or cancelled, failed or not, the window shows the machine as it is;
            // then the failure is reported.
            const std::exception_ptr fehler = std::current_exception();
            Geschuetzt([&] { Anzeigen(); });
            std::rethrow_exception(fehler);
        }
        SetzeOnSchritt();
        DateinameInTitel(pfad);
    }
    Anzeigen();
}

void TForm1::Speichern1Click(void*) {
    if (SaveDialog1->exec() != QDialog::Accepted || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString pfad = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(pfad);
    Maschine->SpeichernInDatei(QFile::encodeName(pfad).toStdString());
    DateinameInTitel(pfad);
}

void TForm1::Neu1Click(void*) {
    Maschine->Tafel->Leeren();
    Maschine->Create();
    SetzeOnSchritt();
    Anzeigen();
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : neu.tm"));
    if (Form2)
        Form2->MaschineErsetzt();
    if (Form4)
        Form4->MaschineErsetzt();
}

void TForm1::Info1Click(void*) {
    InfoZeigen(this, QStringLiteral("Arbeitsgruppe Zellomat:\r"
                                    "Praktikumsprojekt Turingmaschine, "
                                    "Fachbereich Informatik, Oktober 2003"));
}
