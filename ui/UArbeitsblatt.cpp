/*
 * Draws a machine's worksheet on A4 pages and brings it to a PDF file, a print preview or, from
 * the command line, a file without any window. ArbeitsblattZeichnen does the drawing for both the
 * PDF and the preview: it takes the page layout from ArbeitsblattMachen, puts tape and diagram on
 * the first page and spreads the table over as many pages as the layout counts. DruckenMitFrage
 * first asks which sheet is wanted when a task is open. ArbeitsblattAufruf checks the arguments,
 * creates the application object that drawing needs and only then calls the function that writes
 * the file.
 */
#include "ui/UArbeitsblatt.h"

#include "layout/ULayout.h"
#include "model/grundlagen/UText.h"
#include "model/lauf/UVerlauf.h"
#include "model/unterricht/UArbeitsblatt.h"
#include "model/unterricht/UDiagramm.h"
#include "ui/UAufgabenblatt.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZeichnen.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace {

constexpr double kBreite = kBlattBreite;
constexpr double kZeile = kBlattZeile;

QFont Sans(double groesse, bool fett = false) {
    QFont f = SansSchrift(static_cast<int>(groesse), fett);
    return f;
}

QFont Fest(double groesse, bool fett = false) {
    return FesteSchrift(static_cast<int>(groesse), fett);
}

// The tape: the cells around the head, the head's cell framed in red with its position.
void BandZeichnen(QPainter& maler, const TArbeitsblatt& blatt, double y) {
    maler.setFont(Sans(18, true));
    maler.setPen(Qt::black);
    maler.drawText(QRectF(0, y, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   ZuQString(blatt.BandTitel));
    const TArbeitsblattBand& band = blatt.Band;
    const auto zellen = static_cast<int>(band.Zellen.size());
    // Two columns more than there are cells: the outermost ones are kept for the dots that show a
    // longer tape. With 15 cells the width is shared by 17 columns, cell 0 stands in column 1 and
    // the right-hand dots in column 16.
    const double zelle = kBreite / (zellen + 2);
    const double oben = y + 34;
    const double hoehe = 44;
    maler.setFont(Fest(24, true));
    for (int i = 0; i < zellen; ++i) {
        const QRectF r(zelle * (i + 1), oben, zelle, hoehe);
        maler.setPen(QPen(Qt::black, 1.5));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(r);
        maler.drawText(r, Qt::AlignCenter, ZuAnzeige(band.Zellen[static_cast<std::size_t>(i)]));
    }
    maler.setFont(Sans(20, true));
    // Uses the font and pen set before the call; x is the left edge of an outer column, and
    // nothing is drawn where the tape does not go on.
    const auto weiter = [&](bool mehr, double x) {
        if (mehr)
            maler.drawText(QRectF(x, oben, zelle, hoehe), Qt::AlignCenter, QStringLiteral("..."));
    };
    weiter(band.MehrLinks, 0);
    weiter(band.MehrRechts, zelle * (zellen + 1));
    // The head: a thick red frame, an arrow above it, "Kopf" under it.
    const QRectF kopf(zelle * (kBlattZellenJeSeite + 1), oben, zelle, hoehe);
    // The frame comes after all the cells, or a neighbour's black edge would be drawn over it. Its
    // place is fixed, not searched for: the layout has to put exactly kBlattZellenJeSeite cells to
    // the left of the head. The brush must still be empty here, otherwise the frame would cover
    // the symbol.
    maler.setPen(QPen(Qt::red, 5));
    maler.drawRect(kopf);
    maler.setBrush(Qt::red);
    maler.setPen(Qt::NoPen);
    const double mitte = kopf.center().x();
    maler.drawPolygon(QPolygonF(
        {QPointF(mitte - 9, oben - 14), QPointF(mitte + 9, oben - 14), QPointF(mitte, oben - 3)}));
    maler.setPen(Qt::red);
    maler.setFont(Sans(16, true));
    // 40 units wider than the cell on both sides, so that the word stays centred under the head
    // and has room even when many cells make the columns narrow.
    maler.drawText(QRectF(kopf.left() - 40, oben + hoehe + 2, kopf.width() + 80, 22),
                   Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Kopf"));
}

// The state diagram, fitted into the box, never drawn larger than its natural size.
void DiagrammZeichnen(QPainter& maler, const TTafel& tafel, const std::string& hinweis,
                      const QRectF& kasten) {
    maler.setPen(Qt::black);
    maler.setFont(Sans(18, true));
    maler.drawText(QRectF(kasten.left(), kasten.top(), kasten.width(), 26),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zustandsdiagramm"));
    const QRectF platz = kasten.adjusted(0, 34, 0, 0);
    maler.setFont(Sans(16));
    // A hint from the layout takes the place of the diagram; Graphviz-style layout work is then
    // not started at all.
    if (!hinweis.empty()) {
        maler.drawText(platz, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ZuQString(hinweis));
        return;
    }
    const TDiagramm diagramm = TDiagramm::AusTafel(tafel);
    std::string svg;
    try {
        // The program's machine is drawn as its diagram shows it, at the states' places.
        const bool gezeichnet = Maschine && &tafel == Maschine->Tafel.get();
        // The test above compares addresses, not contents: a copy of the program's table, or a
        // machine loaded from a file for the command line, gets the automatic layout instead of
        // the places in the diagram window.
        svg = Rendern(gezeichnet
                          ? AlsDotMitOrten(diagramm, DiagrammZeichnung(), false, DiagrammZeichen)
                          : AlsDot(diagramm, false, DiagrammZeichen),
                      "svg");
    } catch (const ELayoutFehler& e) {
        // A failed layout costs only the picture: its message is printed in the box and the rest
        // of the sheet is still drawn.
        maler.drawText(platz, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       QString::fromUtf8(e.what()));
        return;
    }
    QSvgRenderer bild(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const QSizeF natur = bild.viewBoxF().size(); // in points
    // An empty size would be a divisor in the scale below, so the box stays blank instead.
    if (!bild.isValid() || natur.isEmpty())
        return;
    // One point is 0.3528 mm, about two of the page's units.
    const double massstab =
        std::min({platz.width() / natur.width(), platz.height() / natur.height(), 0.3528 / 0.18});
    // One factor for both directions keeps the proportions. For a box of 1000 by 400 units, a
    // picture of 200 by 100 points could grow 5 or 4 times, but the limit 0.3528 / 0.18 = 1.96
    // wins and gives 392 by 196; one of 1000 by 800 points is shrunk by 0.5 to 500 by 400.
    const QSizeF groesse = natur * massstab;
    bild.render(&maler, QRectF(platz.left() + (platz.width() - groesse.width()) / 2, platz.top(),
                               groesse.width(), groesse.height()));
}

void SpalteZeichnen(QPainter& maler, const std::vector<std::string>& zeilen, TBlattSpalte spalte,
                    double x, double y) {
    maler.setPen(Qt::black);
    maler.setFont(Fest(19));
    const QFontMetricsF fm(maler.font());
    for (std::size_t i = spalte.Anfang; i < spalte.Ende; ++i) {
        // A line too long for its column ends in an ellipsis instead of running into the next one;
        // the 10 units taken off leave a gap between the columns.
        const QString text =
            fm.elidedText(ZuAnzeige(zeilen[i]), Qt::ElideRight, kBlattSpalteBreite - 10);
        maler.drawText(QRectF(x, y + kZeile * static_cast<double>(i - spalte.Anfang),
                              kBlattSpalteBreite, kZeile),
                       Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

} // namespace

// Throws std::runtime_error when the device cannot be painted on or gives no further page. The
// caller must not have a painter active on the device, since this function sets the page layout
// and begins its own.
void ArbeitsblattZeichnen(QPagedPaintDevice& geraet, const TMaschine& maschine,
                          const std::string& maschinenDatei,
                          const std::optional<std::string>& titelText, TBlattTafel tafel) {
    // Has to come before begin, because the layout decides the size that width() and height()
    // report below.
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet))
        throw std::runtime_error("Das Arbeitsblatt kann nicht gezeichnet werden");
    maler.setRenderHint(QPainter::Antialiasing);
    const QRect flaeche(0, 0, geraet.width(), geraet.height()); // the printable area
    // The same scale in both directions: A4 less the margins is 180 by 267 mm, so the height is
    // about 1.483 times kBreite.
    const double hoehe = kBreite * flaeche.height() / flaeche.width();
    maler.setViewport(0, 0, flaeche.width(), flaeche.height());
    // From here on every coordinate is in page units, whatever the device's resolution, which is
    // why the PDF and the preview can share the drawing code.
    maler.setWindow(0, 0, static_cast<int>(kBreite), static_cast<int>(hoehe));

    // A title that is given wins even when it is empty; only a missing one is replaced by the
    // title made from the machine's file name.
    const QString titel = titelText ? ZuQString(*titelText) : ZuQString(BlattTitel(maschinenDatei));
    const TArbeitsblatt blatt = ArbeitsblattMachen(maschine, tafel, hoehe);
    const std::vector<std::string>& zeilen = blatt.Zeilen;
    const std::vector<TBlattSeite>& seiten = blatt.Seiten;
    const std::size_t gesamt = blatt.Gesamt;
    const double unten = blatt.Unten;

    for (std::size_t s = 0; s < gesamt; ++s) {
        // begin has already opened the first page, so a new one is asked for only from the second
        // on. If this throws, the painter's destructor ends the painting.
        if (s > 0 && !geraet.newPage())
            throw std::runtime_error("Das Arbeitsblatt kann keine weitere Seite anlegen");
        maler.setPen(Qt::black);
        const double tafelOben = blatt.TafelOben(s);
        if (s == 0) {
            maler.setFont(Sans(36, true));
            maler.drawText(QRectF(0, 0, kBreite, 48), Qt::AlignLeft | Qt::AlignVCenter, titel);
            maler.setFont(Sans(17));
            maler.drawText(QRectF(0, 50, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                           ZuQString(blatt.Kopfzeile));
            BandZeichnen(maler, blatt, kBlattBandOben);
            DiagrammZeichnen(maler, *maschine.Tafel, blatt.DiagrammHinweis,
                             QRectF(0, kBlattDiagrammOben, kBreite, kBlattDiagrammHoehe));
        } else {
            maler.setFont(Sans(20, true));
            maler.drawText(QRectF(0, 0, kBreite, 30), Qt::AlignLeft | Qt::AlignVCenter,
                           titel + QStringLiteral(": Tafel (Fortsetzung)"));
        }
        maler.setFont(Sans(18, true));
        maler.drawText(QRectF(0, tafelOben - 34, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                       s == 0 ? QStringLiteral("Tafel") : QString());
        // The pieces of the grid count their pages from GitterAb, not from the start of the sheet:
        // with GitterAb 1, a piece with Seite 2 is drawn when s is 3, on the fourth page.
        if (blatt.Gitter)
            for (const TGitterStueck& stueck : blatt.Gitter->Stuecke)
                if (blatt.GitterAb + stueck.Seite == s)
                    GitterStueckZeichnen(maler, *blatt.Gitter, stueck, tafelOben);
        // Gesamt can be larger than the number of pages with list columns, for example when grid
        // pages follow. Such pages take this empty list; being a named object of the same type, it
        // lets the reference below bind without a copy.
        static const std::vector<TBlattSpalte> keine;
        const std::vector<TBlattSpalte>& spalten = s < seiten.size() ? seiten[s].Spalten : keine;
        for (std::size_t sp = 0; sp < spalten.size(); ++sp)
            SpalteZeichnen(maler, zeilen, spalten[sp], static_cast<double>(sp) * (kBreite / 2),
                           tafelOben);
        // Only a page with two columns gets the dividing line, 8 units to the left of the second
        // column's start.
        if (spalten.size() == 2) {
            maler.setPen(QPen(Qt::gray, 1));
            maler.drawLine(QPointF(kBreite / 2 - 8, tafelOben),
                           QPointF(kBreite / 2 - 8, unten - 10));
        }
        // The grid or the grey line may have left another pen behind.
        maler.setPen(Qt::black);
        maler.setFont(Sans(15));
        maler.drawText(QRectF(0, unten, kBreite, kBlattFussHoehe), Qt::AlignCenter,
                       titel + QStringLiteral("     ") + ZuQString(BlattSeiteVon(s + 1, gesamt)));
    }
    maler.end();
}

// The machine is read before the output is opened, so a machine file that cannot be read leaves an
// existing PDF as it was. Every failure reaches the caller as an exception.
void ArbeitsblattAlsPdf(const std::string& maschinenDatei, const std::string& pdfDatei,
                        TBlattTafel tafel) {
    TMaschine maschine;
    try {
        maschine.LadenAusDatei(maschinenDatei);
    } catch (const std::exception& e) {
        throw std::runtime_error("Die Maschine " + maschinenDatei +
                                 " kann nicht gelesen werden: " + e.what());
    }
    const QString pfad = QFile::decodeName(QByteArray::fromStdString(pdfDatei));
    QSaveFile datei(pfad);
    // A lambda, so that errorString() is read when the error is thrown and not when the file is
    // set up.
    const auto fehler = [&] {
        return std::runtime_error(
            "Das Arbeitsblatt " + pdfDatei +
            " kann nicht geschrieben werden: " + datei.errorString().toStdString());
    };
    if (!datei.open(QIODevice::WriteOnly))
        throw fehler();
    {
        // The writer has a block of its own because it must be finished with the file before
        // commit. If the drawing throws, commit is never reached and QSaveFile drops what was
        // written.
        QPdfWriter pdf(&datei);
        pdf.setResolution(300);
        pdf.setTitle(ZuQString(BlattTitel(maschinenDatei)));
        pdf.setCreator(QString::fromLatin1(kAnwendungsTitel));
        ArbeitsblattZeichnen(pdf, maschine, maschinenDatei, std::nullopt, tafel);
    }
    // Only commit puts the new file in the place of the old one, so a half-written sheet never
    // replaces a good one.
    if (datei.error() != QFileDevice::NoError || !datei.commit())
        throw fehler();
}

void ArbeitsblattVorschau(QWidget* eltern, const TMaschine& maschine,
                          const std::string& maschinenDatei,
                          const std::optional<std::string>& titel) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(titel ? ZuQString(*titel) : ZuQString(BlattTitel(maschinenDatei)));
    drucker.setOutputFileName(
        QFile::decodeName(QByteArray::fromStdString(DateiVorschlag(maschinenDatei, "pdf"))));
    QPrintPreviewDialog vorschau(&drucker, eltern);
    vorschau.setObjectName(QStringLiteral("Vorschau_Arbeitsblatt"));
    vorschau.setWindowTitle(QStringLiteral("Arbeitsblatt: ") + drucker.docName());
    // The teacher chooses the table's form in the preview's tool bar.
    auto* auswahl = new QComboBox(&vorschau);
    auswahl->setObjectName(QStringLiteral("Auswahl_Tafel"));
    // The order of this list must match the values of TBlattTafel, because the chosen index is
    // cast to that type when the sheet is drawn.
    auswahl->addItems(BlattTafelListe());
    if (auto* leiste = vorschau.findChild<QToolBar*>())
        leiste->addWidget(auswahl);
    // Updating the preview makes the dialog emit paintRequested again, and the handler below then
    // reads the new choice.
    QObject::connect(auswahl, &QComboBox::currentIndexChanged, &vorschau, [&vorschau] {
        if (auto* bild = vorschau.findChild<QPrintPreviewWidget*>())
            bild->updatePreview();
    });
    // Called for the preview and again for the printing itself, each time with the whole sheet to
    // draw. The captured references stay valid because exec returns only after the dialog has
    // closed.
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        Geschuetzt([&] {
            ArbeitsblattZeichnen(*p, maschine, maschinenDatei, titel,
                                 static_cast<TBlattTafel>(auswahl->currentIndex()));
        });
    });
    vorschau.exec();
}

// Without a task the worksheet's preview opens at once. With one the user chooses, and cancelling
// or closing the question prints nothing.
void DruckenMitFrage(QWidget* eltern, const TMaschine& maschine, const TVerlauf& verlauf,
                     const std::string& maschinenDatei, const TAufgabe* aufgabe) {
    if (aufgabe != nullptr) {
        QMessageBox frage(QMessageBox::Question, QStringLiteral("Drucken"),
                          QStringLiteral("Welches Blatt soll gedruckt werden?"),
                          QMessageBox::Cancel, eltern);
        frage.setObjectName(QStringLiteral("Frage_Drucken"));
        QPushButton* aufgabenblatt =
            frage.addButton(QStringLiteral("&Aufgabenblatt"), QMessageBox::AcceptRole);
        aufgabenblatt->setObjectName(QStringLiteral("Button_Aufgabenblatt"));
        QPushButton* arbeitsblatt =
            frage.addButton(QStringLiteral("Arbeitsblatt der &Maschine"), QMessageBox::AcceptRole);
        arbeitsblatt->setObjectName(QStringLiteral("Button_Arbeitsblatt"));
        frage.setDefaultButton(aufgabenblatt);
        frage.exec();
        // Both buttons have the same role, so only the clicked button itself tells them apart.
        if (frage.clickedButton() == aufgabenblatt) {
            AufgabenblattVorschau(eltern, *aufgabe, maschine);
            return;
        }
        if (frage.clickedButton() != arbeitsblatt)
            return;
    }
    // Declared here and not inside the call, so that it outlives the preview if BlattMaschine
    // hands back a reference to it.
    TMaschine start;
    ArbeitsblattVorschau(eltern, BlattMaschine(maschine, verlauf, start), maschinenDatei,
                         aufgabe != nullptr ? std::optional<std::string>(aufgabe->Titel)
                                            : std::nullopt);
}

namespace {

const char* const kAufruf =
    "Aufruf: zellomat --arbeitsblatt AUSGABE.pdf DATEI.tm [--tafel=liste|gitter|beides|leer]\n"
    "        zellomat --arbeitsblatt AUSGABE.pdf|AUSGABE.odt --aufgabe AUFGABE.tmtest [DATEI.tm]\n"
    "                 [--loesung] [--eingabe WORT] [--zeilen N] [--spalten N] [--faelle N]\n";

// The task sheet's arguments after "--arbeitsblatt AUSGABE".
struct TBlattAufruf {
    // Maschine is a file name here and hides the program's global machine of the same name; it
    // stays empty when no machine file is given.
    std::string Ausgabe, Aufgabe, Maschine;
    TBlattWahl Wahl;
};

// A count from 1 to 50 for an option.
bool Anzahl(const char* text, std::int32_t& ziel) {
    char* ende = nullptr;
    const long n = std::strtol(text, &ende, 10);
    // Refuses text without a number ("abc"), text after it ("12x") and anything outside the range.
    // A number too large for long needs no check of its own: strtol returns the largest long,
    // which is over 50. ziel is written only on success.
    if (ende == text || *ende != '\0' || n < 1 || n > 50)
        return false;
    ziel = static_cast<std::int32_t>(n);
    return true;
}

// Reads the arguments; false with a German message when they are wrong.
bool BlattArgumente(int argc, char** argv, TBlattAufruf& a, std::string& fehler) {
    // Needs at least three entries in argv; ArbeitsblattAufruf checks the count before it calls
    // this.
    a.Ausgabe = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        // Checked once for all options with a value, so that each argv[++i] below stays inside the
        // array. The value is taken as it stands, even when it begins with a minus.
        const bool mitWert = arg == "--aufgabe" || arg == "--eingabe" || arg == "--zeilen" ||
                             arg == "--spalten" || arg == "--faelle";
        if (mitWert && i + 1 >= argc) {
            fehler = arg + " braucht einen Wert";
            return false;
        }
        if (arg == "--aufgabe") {
            a.Aufgabe = argv[++i];
        } else if (arg == "--loesung") {
            a.Wahl.Loesung = true;
        } else if (arg == "--eingabe") {
            a.Wahl.Eingabe = NameAlsLatin1(argv[++i]);
        } else if (arg == "--zeilen" || arg == "--spalten" || arg == "--faelle") {
            std::int32_t n = 0;
            if (!Anzahl(argv[++i], n)) {
                fehler = arg + " braucht eine Zahl von 1 bis 50";
                return false;
            }
            if (arg == "--zeilen")
                a.Wahl.Zeilen = n;
            else if (arg == "--spalten")
                a.Wahl.Spalten = n;
            else
                a.Wahl.Faelle = static_cast<std::size_t>(n);
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" is too short to get here and counts as the name of a machine file.
            fehler = "Unbekannte Angabe " + arg;
            return false;
        } else if (a.Maschine.empty()) {
            a.Maschine = arg;
        } else {
            fehler = "Mehr als eine Maschine angegeben";
            return false;
        }
    }
    // Still possible although the caller has seen the word: in "--eingabe --aufgabe" it is used up
    // as the value of --eingabe.
    if (a.Aufgabe.empty()) {
        fehler = "--aufgabe fehlt";
        return false;
    }
    return true;
}

// The machine's worksheet as OpenDocument text: the same parts as the PDF (title, tape,
// diagram, table), the table as the state table, with the configurations of its run.
void ArbeitsblattAlsOdt(const std::string& maschinenDatei, const std::string& odtDatei) {
    TMaschine maschine;
    try {
        maschine.LadenAusDatei(maschinenDatei);
    } catch (const std::exception& e) {
        throw std::runtime_error("Die Maschine " + maschinenDatei +
                                 " kann nicht gelesen werden: " + e.what());
    }
    AufgabenblattSchreiben(
        MaschinenblattMachen(maschine, NameAlsLatin1(BlattTitel(maschinenDatei))),
        maschine.Tafel.get(), odtDatei);
}

void AufgabenblattAlsDatei(const TBlattAufruf& a) {
    const TAufgabeGelesen gelesen = AufgabeLaden(a.Aufgabe, true);
    if (!gelesen.Ok()) {
        // Joins all the error lines into one message, with a line break before each but the first.
        std::string text;
        for (const std::string& z : gelesen.FehlerZeilen())
            text += (text.empty() ? "" : "\n") + z;
        throw std::runtime_error(text);
    }
    // Stays empty when no machine is named, and the sheet is then made with null pointers for
    // machine and table. It is declared at this level because its table is still used when the
    // sheet is written.
    std::optional<TMaschine> maschine;
    if (!a.Maschine.empty()) {
        maschine.emplace();
        try {
            maschine->LadenAusDatei(a.Maschine);
        } catch (const std::exception& e) {
            throw std::runtime_error("Die Maschine " + a.Maschine +
                                     " kann nicht gelesen werden: " + e.what());
        }
    }
    const TAufgabenblatt blatt =
        AufgabenblattMachen(gelesen.Aufgabe, maschine ? &*maschine : nullptr, a.Wahl);
    AufgabenblattSchreiben(blatt, maschine ? maschine->Tafel.get() : nullptr, a.Ausgabe);
}

} // namespace

// No value means that the call is not about a worksheet and the program can start as usual;
// otherwise the result is the exit code, 0 or 1.
std::optional<int> ArbeitsblattAufruf(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--arbeitsblatt") != 0)
        return std::nullopt;
    bool aufgabe = false;
    // Looked for ahead of the real parsing, since this option decides which of the two forms of
    // the call applies.
    for (int i = 3; i < argc; ++i)
        aufgabe = aufgabe || std::strcmp(argv[i], "--aufgabe") == 0;
    TBlattAufruf blatt;
    std::string fehler;
    // The machine's worksheet may name the table's form after the machine file.
    std::optional<TBlattTafel> tafel = TBlattTafel::Liste;
    // "--tafel=" has 8 characters, so "--tafel=gitter" passes on "gitter". Any other fifth entry
    // empties tafel, and the check below answers with the usage text.
    if (!aufgabe && argc == 5)
        tafel = std::strncmp(argv[4], "--tafel=", 8) == 0 ? BlattTafelAusWort(argv[4] + 8)
                                                          : std::nullopt;
    // The order matters: the count is tested first, so BlattArgumente can rely on argv[2], and it
    // runs only for a task sheet. fehler therefore stays empty for the machine's worksheet, which
    // gets the usage text alone.
    if (argc < 4 || (!aufgabe && argc != 4 && argc != 5) || !tafel ||
        (aufgabe && !BlattArgumente(argc, argv, blatt, fehler))) {
        if (!fehler.empty())
            std::fprintf(stderr, "zellomat: %s\n", fehler.c_str());
        std::fputs(kAufruf, stderr);
        return 1;
    }
    const bool odt =
        QString::fromLocal8Bit(argv[2]).endsWith(QLatin1String(".odt"), Qt::CaseInsensitive);
    // Must be set before the application object is created. It lets the call work without a
    // display, while a platform chosen by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt is shown only the program's name and so does not try to read the worksheet's arguments.
    // QGuiApplication keeps a reference to n, which must therefore live longer than app.
    int n = 1;
    QGuiApplication app(n, argv);
    try {
        if (aufgabe)
            AufgabenblattAlsDatei(blatt);
        else if (odt)
            ArbeitsblattAlsOdt(argv[3], argv[2]);
        else
            ArbeitsblattAlsPdf(argv[3], argv[2], *tafel);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellomat: %s\n", FehlerMeldung(e.what()).c_str());
        return 1;
    }
    return 0;
}
