// The main window and the other tools' formats: "Laden" offers them and names the states it
// mapped, "Speichern" then writes a machine file, "Exportieren" writes any of the formats and
// asks when one leaves something out; the diagram shows the file's names.

#include "ProgrammTest.h"
#include "ui/UDiagramm.h"

#include "model/formate/UFormat.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

const QString kFormate = QStringLiteral(ZELLOMAT_TESTDATEN "/../../model/daten/formate/");

class Formate : public FensterTest {
protected:
    static QAction* Menue(const char* name) { return Control<QAction>(Form1, name); }
    static QString Tafel() { return Control<QPlainTextEdit>(Form1, "Memo_Tafel")->toPlainText(); }
    /// "Laden" of the file; the box that follows is read into *box.
    static void LadenMitBox(const QString& pfad, BoxInhalt* box) {
        ModalBeantworten([pfad, box](QWidget* w) {
            BoxLesen(box);
            Waehlen(w, pfad);
        });
        Menue("Laden1")->trigger();
    }
};

TEST_F(Formate, LadenBietetDieFormateAnUndExportierenFolgtAufSpeichern) {
    const QStringList filter = Control<QFileDialog>(Form1, "OpenDialog1")->nameFilters();
    for (const char* name :
         {"Turingmaschine", "JFLAP-Datei", "turingmachine.io", "Textformat", "Busy-Beaver-Text"})
        EXPECT_EQ(filter.filter(QRegularExpression(QStringLiteral("^") + name + " \\(")).size(), 1)
            << name;
    QStringList namen;
    for (QAction* a : Control<QMenuBar>(Form1, "MainMenu1")->actions())
        namen << a->objectName();
    ASSERT_GE(namen.indexOf("Speichern1"), 0);
    EXPECT_EQ(namen.indexOf("Exportieren1"), namen.indexOf("Speichern1") + 1);
    EXPECT_EQ(Menue("Exportieren1")->text(), "E&xportieren");
}

// A JFLAP file is loaded with its states mapped and named; the title says the machine is
// saved as .tm, Speichern proposes that name, and afterwards the title is the machine file's.
TEST_F(Formate, JflapLadenUndAlsTmSpeichern) {
    BoxInhalt box;
    LadenMitBox(kFormate + "gerade-einsen.jff", &box);
    ASSERT_TRUE(box.Gesehen);
    EXPECT_TRUE(box.Text.contains("Z0 = gerade, Z1 = nein, Z2 = ja, Z3 = ungerade"))
        << box.Text.toStdString();
    EXPECT_TRUE(box.Text.contains("Annehmend (Ja): Z2.")) << box.Text.toStdString();
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gerade-einsen.jff (Speichern als .tm)");
    EXPECT_TRUE(Tafel().startsWith("Z0 0 : 0 R Z0")) << Tafel().toStdString();
    EXPECT_EQ(Maschine->Tafel->Count(), 6);
    // The diagram names the states.
    Form5->Zeichnen();
    EXPECT_NE(Form5->Dot().find("\"Z3\" [label=\"Z3\\nungerade\"]"), std::string::npos)
        << Form5->Dot();

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QString vorgeschlagen;
    ModalBeantworten([&](QWidget* w) {
        vorgeschlagen =
            QFileInfo(qobject_cast<QFileDialog*>(w)->selectedFiles().value(0)).fileName();
        Waehlen(w, ordner.filePath("gerade-einsen.tm"));
    });
    Menue("Speichern1")->trigger();
    EXPECT_EQ(vorgeschlagen, "gerade-einsen.tm");
    EXPECT_EQ(GezeigterTitel(), "Zellomat V 0.nix  : gerade-einsen.tm");
    TMaschine gespeichert;
    gespeichert.LadenAusDatei(ordner.filePath("gerade-einsen.tm").toStdString());
    EXPECT_EQ(gespeichert.Tafel->Count(), 6);
}

// A malformed file of another format is refused with its place; the machine, its table and
// the title stay as they were.
TEST_F(Formate, FehlerhafteDateiAendertNichts) {
    BoxInhalt box;
    LadenMitBox(kFormate + "binaer-plus-eins.yaml", &box);
    ASSERT_TRUE(box.Gesehen);
    const QString titel = Form1->windowTitle();
    const QString tafel = Tafel();
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile kaputt(ordner.filePath("abgabe.dat"));
    ASSERT_TRUE(kaputt.open(QIODevice::WriteOnly));
    kaputt.write("<structure><type>turing</type><automaton><state id=\"0\"><initial/></state>\n"
                 "<transition><from>0</from><to>0</to><read>ab</read><write/><move>R</move>"
                 "</transition></automaton></structure>");
    kaputt.close();
    BoxInhalt fehler;
    LadenMitBox(kaputt.fileName(), &fehler);
    ASSERT_TRUE(fehler.Gesehen);
    EXPECT_EQ(fehler.Text, "Zeile 2: \"ab\" ist mehr als ein Zeichen; hier ist jedes Zeichen ein "
                           "einzelnes Zeichen aus Latin-1.");
    EXPECT_EQ(fehler.Icon, QMessageBox::Critical);
    EXPECT_EQ(Form1->windowTitle(), titel);
    EXPECT_EQ(Tafel(), tafel);
    EXPECT_EQ(Maschine->Band->Zeichen(), '1');
}

// Exportieren: the format by the extension, or by the filter for another name; a format that
// leaves something out asks first, and "Nein" writes nothing.
TEST_F(Formate, ExportierenFragtWennEtwasFehlt) {
    BoxInhalt box;
    LadenMitBox(kFormate + "endet-auf-b.txt", &box);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());

    QString frage;
    ModalBeantworten([&](QWidget* w) {
        ModalBeantworten([&](QWidget* f) {
            auto* box = qobject_cast<QMessageBox*>(f);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "ExportFrage");
            frage = box->text();
            box->button(QMessageBox::No)->click();
        });
        Waehlen(w, ordner.filePath("abgabe.jff"));
    });
    Menue("Exportieren1")->trigger();
    EXPECT_TRUE(frage.contains("der Haltepunkt eines Befehls")) << frage.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath("abgabe.jff")));

    ModalBeantworten([&](QWidget* w) {
        ModalBeantworten(
            [&](QWidget* f) { qobject_cast<QMessageBox*>(f)->button(QMessageBox::Yes)->click(); });
        Waehlen(w, ordner.filePath("abgabe.jff"));
    });
    Menue("Exportieren1")->trigger();
    const TGeleseneMaschine jff = MaschineAusDatei(ordner.filePath("abgabe.jff").toStdString());
    EXPECT_EQ(jff.Import.Namen[1], "pruefen");
}

// A format that cannot hold the machine refuses with the instruction, and writes nothing.
TEST_F(Formate, ExportierenLehntAbWasDasFormatNichtHaltenKann) {
    BoxInhalt box;
    LadenMitBox(kFormate + "endet-auf-b.txt", &box);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    BoxInhalt fehler;
    ModalBeantworten([&](QWidget* w) {
        BoxLesen(&fehler);
        Waehlen(w, ordner.filePath("biber.bb"));
    });
    Menue("Exportieren1")->trigger();
    ASSERT_TRUE(fehler.Gesehen);
    EXPECT_TRUE(fehler.Text.startsWith("Befehl 2 (Z0 a : a R Z0): der Busy-Beaver-Text kennt nur"))
        << fehler.Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ordner.filePath("biber.bb")));
}

} // namespace
