// The main window and the other tools' formats: "Laden" offers them and names the states it
// mapped, "Speichern" then writes a machine file, "Exportieren" writes any of the formats and
// asks when one leaves something out; the diagram shows the file's names.

#include "ProgrammTest.h"
#include "ui/UDiagramm.h"
#include "ui/UViewTafel.h"

#include "model/eingabe/ULesung.h"
#include "model/formate/UFormat.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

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
    EXPECT_EQ(namen.indexOf("Exportieren1"), namen.indexOf("SpeichernUnter1") + 1);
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
    Menue("SpeichernUnter1")->trigger();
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

// At the end of a run, the reason line says whether the file's tool accepts there.
TEST_F(Formate, GrundNenntAnnahme) {
    BoxInhalt box;
    LadenMitBox(kFormate + "gerade-einsen.jff", &box);
    Maschine->Warten = 0;
    for (int i = 0; i < 2; ++i)
        Control<QPushButton>(Form1, "Button_Schritt")->click();
    EXPECT_EQ(Control<QLabel>(Form1, "Label_Grund")->text(),
              "Kein Befehl fuer Z2 und _: Z2 (ja) nimmt an");
}

// A turingmachine.io document's places of the states are the diagram's layout.
TEST_F(Formate, DiagrammBehaeltDieLageDesDokuments) {
    BoxInhalt box;
    LadenMitBox(kFormate + "dokument-mit-ankern.yaml", &box);
    Form5->Zeichnen();
    EXPECT_NE(Form5->Dot().find("\"Z0\" [label=\"Z0\\nlesen\"] [pos=\"1.389,-1.667!\"]"),
              std::string::npos)
        << Form5->Dot();
    EXPECT_NE(Form5->Dot().find("layout=neato"), std::string::npos);
    // Laid out: the legend, no message of Graphviz.
    EXPECT_FALSE(Form5->Label_Meldung->text().contains("Graphviz"))
        << Form5->Label_Meldung->text().toStdString();
}

// The table editor's checks start where the machine starts, not where the run stands.
TEST_F(Formate, TafelPruefungVomAnfang) {
    BoxInhalt box;
    LadenMitBox(kFormate + "gerade-einsen.jff", &box);
    Maschine->Warten = 0;
    Control<QPushButton>(Form1, "Button_Schritt")->click();
    ASSERT_EQ(Maschine->Zustand, 2);
    Form4->show();
    QApplication::processEvents();
    QTest::mouseClick(Form4->Button_Pruefen, Qt::LeftButton);
    ASSERT_GT(Form4->Liste_Befunde->count(), 0);
    for (int i = 0; i < Form4->Liste_Befunde->count(); ++i)
        EXPECT_FALSE(Form4->Liste_Befunde->item(i)->text().contains("nie erreicht"))
            << Form4->Liste_Befunde->item(i)->text().toStdString();
    Form4->close();
}

// After steps, the export writes the machine as it starts (what "Schritt zurueck" reaches),
// not the state and tape it has now.
TEST_F(Formate, ExportierenSchreibtDenAnfang) {
    BoxInhalt box;
    LadenMitBox(kFormate + "binaer-plus-eins.yaml", &box);
    Maschine->Warten = 0;
    for (int i = 0; i < 5; ++i)
        Control<QPushButton>(Form1, "Button_Schritt")->click();
    ASSERT_EQ(Maschine->Schritte, 5);
    ASSERT_EQ(Maschine->Zustand, 1);
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    for (const char* name : {"anfang.yaml", "anfang.jff"}) {
        const bool jflap = std::string(name) == "anfang.jff";
        ModalBeantworten([&](QWidget* w) {
            if (jflap) // JFLAP leaves the tape out and asks
                ModalBeantworten([&](QWidget* f) {
                    qobject_cast<QMessageBox*>(f)->button(QMessageBox::Yes)->click();
                });
            Waehlen(w, ordner.filePath(name));
        });
        Menue("Exportieren1")->trigger();
        const TGeleseneMaschine g = MaschineAusDatei(ordner.filePath(name).toStdString());
        EXPECT_EQ(g.Import.Namen.at(static_cast<std::size_t>(g.Maschine->Zustand)), "rechts")
            << name;
        if (!jflap) {
            EXPECT_EQ(std::string(1, g.Maschine->Band->Zeichen()) + g.Maschine->Band->RWort(),
                      "1011");
        }
    }
    EXPECT_EQ(Maschine->Schritte, 5); // the machine itself stays where it is
}

// A machine file saved after a run does not know its start: the export asks, "Ja" takes Z0
// with the tape as stored.
TEST_F(Formate, ExportierenNachGespeichertemLaufFragtNachDemAnfang) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    {
        TMaschine m;
        for (const char* z : {"Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 1 : 0 L Z1"})
            m.Tafel->Einfuegen(BefehlAusText(z, m.Band->Bewegungen()));
        m.Band->Setzen("", '1', "1");
        m.Zustand = 1;
        m.Schritte = 7;
        m.SpeichernInDatei(ordner.filePath("gelaufen.tm").toStdString());
    }
    ModalBeantworten([&](QWidget* w) { Waehlen(w, ordner.filePath("gelaufen.tm")); });
    Menue("Laden1")->trigger();
    ASSERT_EQ(Maschine->Schritte, 7);
    QString frage;
    ModalBeantworten([&](QWidget* w) {
        ModalBeantworten([&](QWidget* f) {
            auto* box = qobject_cast<QMessageBox*>(f);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "ExportStartFrage");
            frage = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        Waehlen(w, ordner.filePath("gelaufen.txt"));
    });
    Menue("Exportieren1")->trigger();
    EXPECT_TRUE(frage.contains("nach 7 Schritten gespeichert")) << frage.toStdString();
    const TGeleseneMaschine g = MaschineAusDatei(ordner.filePath("gelaufen.txt").toStdString());
    EXPECT_EQ(g.Maschine->Zustand, 0);
    EXPECT_EQ(g.Maschine->Tafel->Count(), 3);
    EXPECT_EQ(std::string(1, g.Maschine->Band->Zeichen()) + g.Maschine->Band->RWort(), "11");
}

} // namespace
