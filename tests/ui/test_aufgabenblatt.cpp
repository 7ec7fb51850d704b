// The task sheet from the command line, read back: the PDF with pdftotext (and pdfimages for
// the diagram), the OpenDocument text by its content.xml; the pupil's sheet and the answer
// key part by part; the command line's faults; "Drucken" with a task loaded.
#include "ProgrammTest.h"

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UKonfiguration.h"
#include "ui/UTesten.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

const QString kBeispiele = QStringLiteral(ZELLOMAT_BEISPIELE);

// A task for the palindrome machine, with a text of two lines, the second indented.
QString AufgabeSchreiben(const QTemporaryDir& ordner) {
    const QString pfad = ordner.filePath("palindrom.tmtest");
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("Titel: Palindrome pruefen\n"
                "Ja: 6\nNein: 7\n"
                "Aufgabe:\n"
                "Die Maschine entscheidet, ob ein Wort ein Palindrom ist.\n"
                "    Sie haelt in Z6 fuer ja.\n"
                "Ende\n"
                "Fall \"abba\" -> ja\n"
                "Fall \"ab\" -> nein\n"
                "Fall \"b\" -> ja\n");
    return pfad;
}

struct TAusgang {
    int status = -1;
    QString fehler;
};

TAusgang Aufruf(const QStringList& argumente) {
    QProcess p;
    p.start(QStringLiteral(ZELLOMAT_PROGRAMM), argumente);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

QString Ausgabe(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The PDF's text in the page's layout, each run of blanks as one blank; with `flach`, every
// run of white space (line ends too) as one blank.
QString PdfText(const QString& pdf, bool flach = true) {
    QString text = Ausgabe("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (flach)
        return text.simplified();
    return text.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
}

// The images of the PDF wider than a few pixels (the empty box's spacer is one pixel).
int Bilder(const QString& pdf) {
    int n = 0;
    for (const QString& zeile : Ausgabe("pdfimages", {"-list", pdf}).split('\n')) {
        const QStringList teile = zeile.simplified().split(' ');
        if (teile.size() > 4 && teile[2] == "image" && teile[3].toInt() > 50)
            ++n;
    }
    return n;
}

QString OdtInhalt(const QString& odt) {
    return Ausgabe("python3", {"-c",
                               "import sys, zipfile; "
                               "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("
                               "'content.xml').decode('utf-8'))",
                               odt});
}

TEST(Aufgabenblatt, PdfFuerSchuelerUndAlsLoesung) {
    QTemporaryDir ordner;
    const QString aufgabe = AufgabeSchreiben(ordner);
    const QString maschine = kBeispiele + "/palindrom.tm";
    const QString schueler = ordner.filePath("blatt.pdf");
    const QString loesung = ordner.filePath("loesung.pdf");
    ASSERT_EQ(Aufruf({"--arbeitsblatt", schueler, "--aufgabe", aufgabe, maschine}).status, 0);
    ASSERT_EQ(
        Aufruf({"--arbeitsblatt", loesung, "--aufgabe", aufgabe, maschine, "--loesung"}).status, 0);

    const QString s = PdfText(schueler);
    const QString l = PdfText(loesung);
    for (const QString* text : {&s, &l}) {
        EXPECT_TRUE(text->startsWith("Palindrome pruefen")) << text->toStdString();
        EXPECT_TRUE(text->contains(QRegularExpression("Name: _+ Datum: _+")));
        EXPECT_TRUE(text->contains("Aufgabe Die Maschine entscheidet, ob ein Wort ein Palindrom "
                                   "ist. Sie haelt in Z6 fuer ja. Startband 1"));
        EXPECT_TRUE(text->contains("Startband 1 Eingabe \"abba\", Startzustand Z0, der Kopf "
                                   "steht auf der markierten Zelle. a b b a Kopf Startband 2"));
        EXPECT_TRUE(text->contains("Startband 2 Eingabe \"ab\""));
        EXPECT_FALSE(text->contains("Startband 3"));
        EXPECT_TRUE(text->contains("Zustandstafel Zustand a b \u25A1 Z0"));
        EXPECT_TRUE(text->contains(" Z7 Zustandsdiagramm"));
        EXPECT_TRUE(text->contains("Konfigurationsfolge Eingabe \"abba\", Startzustand Z0"));
    }
    // The line break and the indentation of the task's text kept.
    EXPECT_TRUE(PdfText(schueler, false).contains("Palindrom ist.\n Sie haelt"));

    EXPECT_FALSE(s.contains("Loesung"));
    EXPECT_TRUE(s.contains("Zustandstafel Zustand a b \u25A1 Z0 Z1 Z2 Z3 Z4 Z5 Z6 Z7 "
                           "Zustandsdiagramm"));
    EXPECT_FALSE(s.contains("\u22A2")); // the configuration table's rows stay empty
    EXPECT_FALSE(s.contains("Z0 abba"));
    EXPECT_EQ(Bilder(schueler), 0);

    EXPECT_TRUE(l.startsWith("Palindrome pruefen (Loesung)"));
    EXPECT_TRUE(l.contains("Z0 \u25A1 R Z1 \u25A1 R Z2 \u25A1 S Z6 Z1 a R Z1"));
    EXPECT_EQ(Bilder(loesung), 1);
    // Every configuration of the run on "abba", in order.
    TMaschine m;
    m.LadenAusDatei((kBeispiele + "/palindrom.tm").toStdString());
    m.Band->Setzen("", 'a', "bba");
    m.Zustand = 0;
    m.Schritte = 0;
    bool gehalten = false;
    const TKonfigurationsfolge folge = KonfigurationenEinesLaufs(m, 1000, gehalten);
    ASSERT_TRUE(gehalten);
    ASSERT_GT(folge.Anfang.size(), 10u);
    QString erwartet = "Schritt Konfiguration";
    for (std::size_t i = 0; i < folge.Anfang.size(); ++i)
        erwartet += QStringLiteral(" %1 %2%3")
                        .arg(i)
                        .arg(i == 0 ? "" : "\u22A2 ")
                        .arg(QString::fromStdString(KonfigurationText(folge.Anfang[i])));
    EXPECT_TRUE(l.contains(erwartet)) << l.toStdString() << "\n" << erwartet.toStdString();
}

TEST(Aufgabenblatt, OdtMitDemselbenInhalt) {
    QTemporaryDir ordner;
    const QString aufgabe = AufgabeSchreiben(ordner);
    const QString odt = ordner.filePath("blatt.odt");
    ASSERT_EQ(Aufruf({"--arbeitsblatt", odt, "--aufgabe", aufgabe, kBeispiele + "/palindrom.tm",
                      "--loesung", "--eingabe", "b"})
                  .status,
              0);
    const QString inhalt = OdtInhalt(odt);
    for (const char* teil : {"Palindrome pruefen (Loesung)", "Name: ", "Datum: ",
                             "Die Maschine entscheidet, ob ein Wort ein Palindrom ist.",
                             "Sie haelt in Z6 fuer ja.", "Startband 1", "Eingabe &quot;abba&quot;",
                             "Zustandstafel", "\u25A1 R Z1", "Zustandsdiagramm", "<draw:image",
                             "Konfigurationsfolge", "Eingabe &quot;b&quot;", "Z0 b"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(teil))) << teil;

    // Without a machine: empty rows and columns as chosen, nothing filled in.
    ASSERT_EQ(Aufruf({"--arbeitsblatt", odt, "--aufgabe", aufgabe, "--zeilen", "3", "--spalten",
                      "2", "--faelle", "1"})
                  .status,
              0);
    const QString leer = OdtInhalt(odt);
    EXPECT_TRUE(leer.contains("Zustandstafel"));
    EXPECT_FALSE(leer.contains("Startband 2"));
    EXPECT_FALSE(leer.contains(" R Z"));
    EXPECT_EQ(leer.count("<table:table-row"), 2 + 4 + 1 + 13); // tape, table, box, configurations
}

// The machine's own worksheet as OpenDocument text: title, tape, table, diagram, and the
// configurations of its run from its tape.
TEST(Aufgabenblatt, ArbeitsblattDerMaschineAlsOdt) {
    QTemporaryDir ordner;
    const QString odt = ordner.filePath("palindrom.odt");
    ASSERT_EQ(Aufruf({"--arbeitsblatt", odt, kBeispiele + "/palindrom.tm"}).status, 0);
    const QString inhalt = OdtInhalt(odt);
    for (const char* teil : {">palindrom.tm<", "Startband 1", "Eingabe &quot;^abbabba&quot;",
                             "Zustandstafel", "\u25A1 R Z1", "<draw:image", "Z0 abbabba"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(teil))) << teil;
    EXPECT_FALSE(inhalt.contains("(Loesung)"));
}

TEST(Aufgabenblatt, FehlerAufDerKommandozeile) {
    QTemporaryDir ordner;
    const QString aufgabe = AufgabeSchreiben(ordner);
    const QString pdf = ordner.filePath("blatt.pdf");
    struct TFall {
        QStringList argumente;
        QString meldung;
    };
    const TFall faelle[] = {
        {{"--arbeitsblatt", pdf, "--aufgabe", aufgabe, "--loesung"},
         "braucht das Arbeitsblatt die Maschine"},
        {{"--arbeitsblatt", pdf, "--aufgabe", ordner.filePath("fehlt.tmtest")},
         "fehlt.tmtest: Datei nicht gefunden"},
        {{"--arbeitsblatt", pdf, "--aufgabe", aufgabe, "--zeilen", "0"},
         "--zeilen braucht eine Zahl von 1 bis 50"},
        {{"--arbeitsblatt", pdf, "--aufgabe", aufgabe, "--bunt"}, "Unbekannte Angabe --bunt"},
        {{"--arbeitsblatt", pdf, "--aufgabe"}, "--aufgabe braucht einen Wert"},
        {{"--arbeitsblatt", ordner.filePath("m.odt"), ordner.filePath("fehlt.tm")}, "Die Maschine"},
        {{"--arbeitsblatt", pdf, "--aufgabe", aufgabe, ordner.filePath("fehlt.tm")},
         "Die Maschine"},
    };
    for (const TFall& f : faelle) {
        const TAusgang a = Aufruf(f.argumente);
        EXPECT_EQ(a.status, 1) << f.argumente.join(' ').toStdString();
        EXPECT_TRUE(a.fehler.contains(f.meldung)) << a.fehler.toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}

// What a print preview prints, as a PDF's text: the preview's printer turned to a file.
QString Gedruckt(QPrintPreviewDialog* vorschau, const QString& pdf) {
    vorschau->printer()->setOutputFormat(QPrinter::PdfFormat);
    vorschau->printer()->setOutputFileName(pdf);
    emit vorschau->paintRequested(vorschau->printer());
    return PdfText(pdf);
}

// "Drucken" with a task loaded: the question, then the task's sheet (the answer key a choice
// of the preview), or the machine's worksheet under the task's title, with the machine as it
// was at the start and not after its steps.
TEST_F(FensterTest, DruckenMitGeladenerAufgabe) {
    QTemporaryDir ordner;
    ASSERT_TRUE(Form6->DateiLaden(AufgabeSchreiben(ordner).toStdString()));
    Form1->DateiLaden(kBeispiele + "/palindrom.tm");
    for (int i = 0; i < 3; ++i)
        Knopf("Button_Schritt")->click();
    ASSERT_EQ(Maschine->Schritte, 3);

    for (const char* knopf : {"Button_Aufgabenblatt", "Button_Arbeitsblatt"}) {
        SCOPED_TRACE(knopf);
        QString frage, vorschau, titel, text, loesung, leer;
        ModalBeantworten([&](QWidget* w) {
            frage = w->objectName();
            ModalBeantworten([&](QWidget* v) {
                auto* dialog = qobject_cast<QPrintPreviewDialog*>(v);
                vorschau = v->objectName();
                titel = dialog->printer()->docName();
                text = Gedruckt(dialog, ordner.filePath("blatt.pdf"));
                if (auto* aktion = v->findChild<QAction*>("Aktion_Loesung")) {
                    aktion->setChecked(true);
                    v->findChild<QLineEdit*>("Edit_BlattEingabe")->setText("bab");
                    loesung = Gedruckt(dialog, ordner.filePath("loesung.pdf"));
                    aktion->setChecked(false);
                    v->findChild<QSpinBox*>("Spin_BlattZeilen")->setValue(3);
                    v->findChild<QSpinBox*>("Spin_BlattSpalten")->setValue(2);
                    leer = Gedruckt(dialog, ordner.filePath("leer.pdf"));
                }
                dialog->reject();
            });
            w->findChild<QPushButton*>(knopf)->click();
        });
        Control<QAction>(Form1, "Drucken1")->trigger();
        EXPECT_EQ(frage, "Frage_Drucken");
        EXPECT_EQ(titel, "Palindrome pruefen");
        EXPECT_TRUE(text.startsWith("Palindrome pruefen")) << text.toStdString();
        if (std::string(knopf) == "Button_Aufgabenblatt") {
            EXPECT_EQ(vorschau, "Vorschau_Aufgabenblatt");
            EXPECT_TRUE(text.contains("Startband 1 Eingabe \"abba\""));
            EXPECT_FALSE(text.contains("(Loesung)"));
            EXPECT_TRUE(loesung.startsWith("Palindrome pruefen (Loesung)"))
                << loesung.toStdString();
            EXPECT_TRUE(loesung.contains("Konfigurationsfolge Eingabe \"bab\""));
            EXPECT_TRUE(loesung.contains("0 Z0 bab 1 \u22A2 Z2 ab"));
            // An empty table of the size chosen: no states as headings.
            EXPECT_TRUE(leer.contains("Zustandstafel Zustand Zustandsdiagramm"))
                << leer.toStdString();
        } else {
            EXPECT_EQ(vorschau, "Vorschau_Arbeitsblatt");
            // The palindrome example's tape at its start, the head on its first cell in Z0.
            EXPECT_TRUE(text.contains("Zustand Z0")) << text.toStdString();
            EXPECT_TRUE(text.contains("Band (Kopf auf Position 0)"));
        }
    }
}

} // namespace
