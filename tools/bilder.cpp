// Takes the pictures of the windows and the state diagram for the README from the real
// program on Qt's offscreen platform: zellomat_bilder <examples folder> <output folder>.
#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UHilfe.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZoom.h"
#include "ui/haupt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace {

void Klicken(QWidget* fenster, const char* name) {
    if (auto* knopf = fenster->findChild<QPushButton*>(QString::fromLatin1(name)))
        knopf->click();
    QApplication::processEvents();
}

bool Speichern(QWidget* fenster, const QString& datei) {
    QApplication::processEvents();
    if (!fenster->grab().save(datei)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(datei));
        return false;
    }
    std::printf("%s\n", qPrintable(datei));
    return true;
}

// The state diagram of the palindrome machine a few steps into its run: the current state,
// the instruction executed last and the one that executes next are marked.
bool Diagramm(const QDir& beispiele, const QDir& ziel) {
    try {
        Maschine->LadenAusDatei(beispiele.filePath("palindrom.tm").toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    Maschine->Warten = 0;
    Maschine->Gestoppt = false; // the run before halted it
    Form1->Anzeigen();
    for (int i = 0; i < 3; ++i)
        Klicken(Form1, "Button_Schritt");
    Form5->resize(1000, 640);
    Form5->show();
    Form5->Zeichnen();
    const bool ok = Speichern(Form5, ziel.filePath("diagramm.png"));
    Form5->hide();
    return ok;
}

// The tape over time of a busy beaver's whole run, through Schnelllauf with the window open.
bool Bandverlauf(const QDir& beispiele, const QDir& ziel, const char* name, const char* bild,
                 QSize groesse = {1000, 700}) {
    try {
        Maschine->LadenAusDatei(beispiele.filePath(QString::fromLatin1(name)).toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
    Maschine->Gestoppt = false;
    Form1->EditorGeaendert(nullptr);
    Form7->resize(groesse);
    Form7->show();
    QApplication::processEvents();
    Klicken(Form1, "Button_Schnelllauf");
    Form7->Zeichnen();
    const bool ok = Speichern(Form7, ziel.filePath(QString::fromLatin1(bild)));
    Form7->hide();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <examples folder> <output folder>\n", argv[0]);
        return 2;
    }
    const QDir beispiele(QString::fromLocal8Bit(argv[1]));
    const QDir ziel(QString::fromLocal8Bit(argv[2]));

    Programmstart();
    Form1->show();
    QApplication::processEvents();

    try {
        Maschine->LadenAusDatei(beispiele.filePath("palindrom.tm").toStdString());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Maschine->Warten = 0;
    Form1->Anzeigen();
    Klicken(Form1, "Button_Bd_sichern");
    // A few steps, so that the tape and the current instruction show a machine at work.
    for (int i = 0; i < 5; ++i)
        Klicken(Form1, "Button_Schritt");

    bool ok = Speichern(Form1, ziel.filePath("hauptfenster.png"));
    // The same on the projector, at 150 % (Ctrl+Plus twice).
    Zoom::Setzen(150);
    ok = Speichern(Form1, ziel.filePath("hauptfenster-150.png")) && ok;
    Zoom::Setzen(100);

    Klicken(Form1, "Button_Tafel");
    Klicken(Form4, "BitBtn_vor");
    Klicken(Form4, "BitBtn_vor");
    ok = Speichern(Form4, ziel.filePath("tafel-editor.png")) && ok;
    Form4->hide();

    Klicken(Form1, "Button_Band");
    ok = Speichern(Form2, ziel.filePath("band-editor.png")) && ok;
    Form2->hide();

    Klicken(Form1, "Button_Lauf");
    ok = Speichern(Form1, ziel.filePath("hauptfenster-gestoppt.png")) && ok;

    // "Ruecksetzen", "Band zurueck": the loaded tape again, ready for the same run.
    Klicken(Form1, "Button_Reset");
    Klicken(Form1, "Button_Bd_zurueck");
    ok = Speichern(Form1, ziel.filePath("hauptfenster-zurueck.png")) && ok;

    if (QAction* hilfe = Form1->findChild<QAction*>(QStringLiteral("Hilfe1")))
        hilfe->trigger();
    QApplication::processEvents();
    if (auto* fenster = Form1->findChild<THilfe*>(QStringLiteral("FormHilfe"))) {
        ok = Speichern(fenster, ziel.filePath("hilfe.png")) && ok;
        fenster->hide();
    }

    ok = Diagramm(beispiele, ziel) && ok;

    // The pupils' most common mistake, no halt for the blank after the word: Schnelllauf
    // ends the run that can never end and says why; "Schritt zurueck" is ready.
    Klicken(Form1, "Button_Reset");
    if (QAction* neu = Form1->findChild<QAction*>(QStringLiteral("Neu1")))
        neu->trigger();
    for (const char zeichen : {'1', ' '}) {
        auto befehl = std::make_unique<TBefehl>();
        befehl->Setzen(0, zeichen, zeichen, 'R', 0, false);
        Maschine->Tafel->Einfuegen(std::move(befehl));
    }
    Maschine->Band->Setzen("", '1', "11");
    Maschine->Warten = 0;
    Form1->EditorGeaendert(nullptr);
    Klicken(Form1, "Button_Schnelllauf");
    ok = Speichern(Form1, ziel.filePath("hauptfenster-endlos.png")) && ok;

    // A short run: cells as large as the tape display's, with their symbols.
    Klicken(Form1, "Button_Reset");
    ok = Bandverlauf(beispiele, ziel, "binaer-plus-eins.tm", "bandverlauf-kurz.png", {560, 520}) &&
         ok;
    Klicken(Form1, "Button_Reset");
    ok = Bandverlauf(beispiele, ziel, "fleissiger-biber-4.tm", "bandverlauf-biber-4.png") && ok;
    Klicken(Form1, "Button_Reset");
    ok = Bandverlauf(beispiele, ziel, "fleissiger-biber-5.tm", "bandverlauf-biber-5.png") && ok;

    Programmende();
    return ok ? 0 : 1;
}
