/*
 * Turns a task sheet into one rich-text document and sends it to a PDF, an OpenDocument file or
 * the print preview. AufgabenblattDokument is the step common to all of them: it renders the
 * machine's diagram from SVG to an image, registers the image under a fixed name and sets the HTML
 * that refers to it. PDF and printer then go through AufgabenblattDrucken, which sets the page,
 * while the OpenDocument branch hands the document to its own writer. The preview keeps no sheet
 * between two paints: each paint request reads the tool bar's fields and builds content and
 * document anew.
 */
#include "ui/UAufgabenblatt.h"

#include "layout/ULayout.h"
#include "model/unterricht/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTextDocumentWriter>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kDiagrammBreite = 600; // in the document's pixels, about 16 cm on the page
constexpr int kLeerHoehe = 320;      // the empty diagram box
// The HTML refers to the images by these names and the document resolves them by the same names as
// URLs, so both sides must use the constants.
const char* const kDiagramm = "diagramm.png";
const char* const kLeer = "leer.png";

// The diagram at twice the size it is shown, or a null image when it cannot be drawn.
QImage Diagramm(const TTafel& tafel, int& breite) {
    std::string svg;
    // Layout and rendering may throw; a sheet without its diagram is still usable, so the failure
    // becomes a null image and the caller shows the empty box.
    try {
        svg = Rendern(AlsDot(TDiagramm::AusTafel(tafel), false, DiagrammZeichen), "svg");
    } catch (const std::exception&) {
        return {};
    }
    QSvgRenderer bild(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    // The natural width is a divisor below, so an empty size has to be turned away here along with
    // an SVG that did not load.
    const QSizeF natur = bild.viewBoxF().size();
    if (!bild.isValid() || natur.isEmpty())
        return {};
    // A diagram 250 wide is shown at 332 pixels and rendered at scale 2.656, 664 pixels wide; one
    // 800 wide would be 1064, is held at 600 and rendered 1200 wide. The doubled pixels keep lines
    // sharp in print.
    breite = std::min(kDiagrammBreite, static_cast<int>(natur.width() * 1.33));
    const double massstab = 2.0 * breite / natur.width();
    QImage img((natur * massstab).toSize(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter maler(&img);
    maler.setRenderHint(QPainter::Antialiasing);
    bild.render(&maler);
    return img;
}

} // namespace

std::unique_ptr<QTextDocument> AufgabenblattDokument(const TAufgabenblatt& blatt,
                                                     const TTafel* tafel) {
    auto dok = std::make_unique<QTextDocument>();
    dok->setDefaultFont(SansSchrift(13));
    // Diagramm changes this only when it succeeds; otherwise the empty box is as wide as the
    // widest diagram.
    int breite = kDiagrammBreite;
    QImage diagramm;
    if (blatt.MitDiagramm && tafel != nullptr)
        diagramm = Diagramm(*tafel, breite);
    if (!diagramm.isNull())
        dok->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kDiagramm)),
                         diagramm);
    // Width and height of the box go to the HTML as numbers, so a single white pixel is enough for
    // the image.
    QImage leer(1, 1, QImage::Format_ARGB32);
    leer.fill(Qt::white);
    dok->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kLeer)), leer);
    // An empty name tells the HTML that there is no diagram. The images are registered before this
    // call, so that they can be found when the text is laid out.
    dok->setHtml(QString::fromStdString(AufgabenblattHtml(
        blatt, diagramm.isNull() ? std::string() : kDiagramm, breite, kLeer, kLeerHoehe)));
    dok->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(blatt.Titel));
    return dok;
}

void AufgabenblattDrucken(QTextDocument& dokument, QPagedPaintDevice& geraet) {
    // This has to come before print, which takes the page size from the device to break the text
    // into pages.
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    dokument.print(&geraet);
}

void AufgabenblattSchreiben(const TAufgabenblatt& blatt, const TTafel* tafel,
                            const std::string& ausgabe) {
    const QString pfad = QFile::decodeName(QByteArray::fromStdString(ausgabe));
    const bool odt = pfad.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive);
    // The document is made before the file is opened, so an error in making it leaves nothing half
    // written.
    const std::unique_ptr<QTextDocument> dok = AufgabenblattDokument(blatt, tafel);
    // QSaveFile writes to a temporary file and replaces the target only in commit; every throw
    // before that discards the temporary file and leaves the old one.
    QSaveFile datei(pfad);
    const auto fehler = [&] {
        return std::runtime_error(
            "Das Arbeitsblatt " + ausgabe +
            " kann nicht geschrieben werden: " + datei.errorString().toStdString());
    };
    if (!datei.open(QIODevice::WriteOnly))
        throw fehler();
    if (odt) {
        // The writer closes its device: it writes to memory, the file takes the bytes.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        QTextDocumentWriter schreiber(&puffer, "odf");
        if (!schreiber.write(dok.get()))
            throw std::runtime_error("Das Arbeitsblatt " + ausgabe +
                                     " kann nicht als OpenDocument-Text erzeugt werden");
        // A short write counts as a failure too, for instance on a full disk.
        if (datei.write(puffer.data()) != puffer.data().size())
            throw fehler();
    } else {
        QPdfWriter pdf(&datei);
        pdf.setResolution(300);
        pdf.setTitle(QString::fromStdString(blatt.Titel));
        pdf.setCreator(QString::fromLatin1(kAnwendungsTitel));
        AufgabenblattDrucken(*dok, pdf);
    }
    // Printing returns no result, so errors of the PDF branch show only in the file's state. Both
    // branches meet here, and commit is the last step that can fail.
    if (datei.error() != QFileDevice::NoError || !datei.commit())
        throw fehler();
}

// The handlers below hold references to the arguments and to locals of this function. That works
// because exec returns only when the dialog is closed, so all of them outlive the last paint
// request.
void AufgabenblattVorschau(QWidget* eltern, const TAufgabe& aufgabe, const TMaschine& maschine) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(ZuQString(aufgabe.Titel));
    QPrintPreviewDialog vorschau(&drucker, eltern);
    vorschau.setObjectName(QStringLiteral("Vorschau_Aufgabenblatt"));
    vorschau.setWindowTitle(QStringLiteral("Arbeitsblatt: ") + drucker.docName());
    auto* loesung = new QAction(QStringLiteral("Mit Loesung"), &vorschau);
    loesung->setObjectName(QStringLiteral("Aktion_Loesung"));
    loesung->setCheckable(true);
    // The teacher's further choices: the configurations' input, an empty table's size
    // (0: the machine's states and symbols).
    auto* eingabe = new QLineEdit(&vorschau);
    eingabe->setObjectName(QStringLiteral("Edit_BlattEingabe"));
    eingabe->setPlaceholderText(QStringLiteral("Eingabe (wie Fall 1)"));
    eingabe->setToolTip(QStringLiteral("Die Eingabe der Konfigurationstabelle"));
    eingabe->setMaximumWidth(160);
    const auto zahl = [&vorschau](const char* name, const char* tipp) {
        auto* feld = new QSpinBox(&vorschau);
        feld->setObjectName(QString::fromLatin1(name));
        feld->setRange(0, 50);
        // The special text replaces the number at the range's minimum, so 0 appears as "Tafel".
        feld->setSpecialValueText(QStringLiteral("Tafel"));
        feld->setToolTip(QString::fromLatin1(tipp));
        return feld;
    };
    QSpinBox* zeilen = zahl("Spin_BlattZeilen", "Leere Zeilen der Zustandstafel (Tafel: die "
                                                "Zustaende der Maschine)");
    QSpinBox* spalten = zahl("Spin_BlattSpalten", "Leere Spalten der Zustandstafel (Tafel: die "
                                                  "Zeichen der Maschine)");
    // The dialog has no function that returns its tool bar, so it is looked up among the children;
    // the fields belong to the dialog either way.
    if (auto* leiste = vorschau.findChild<QToolBar*>()) {
        leiste->addSeparator();
        leiste->addAction(loesung);
        leiste->addWidget(eingabe);
        leiste->addWidget(zeilen);
        leiste->addWidget(spalten);
    }
    // Updating the preview makes the dialog emit paintRequested, which runs the handler below with
    // the fields' new values.
    const auto neu = [&vorschau] {
        if (auto* bild = vorschau.findChild<QPrintPreviewWidget*>())
            bild->updatePreview();
    };
    QObject::connect(loesung, &QAction::toggled, &vorschau, neu);
    // The input takes effect on Enter or when the field loses the focus, not with each key, since
    // every update lays out the whole sheet again.
    QObject::connect(eingabe, &QLineEdit::editingFinished, &vorschau, neu);
    QObject::connect(zeilen, &QSpinBox::valueChanged, &vorschau, neu);
    QObject::connect(spalten, &QSpinBox::valueChanged, &vorschau, neu);
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        Geschuetzt([&] {
            TBlattWahl wahl;
            wahl.Loesung = loesung->isChecked();
            if (!eingabe->text().isEmpty()) {
                // No value comes back when a character has no counterpart on the tape; the sheet
                // is then not drawn, instead of showing a changed input.
                const std::optional<std::string> text = AusQString(eingabe->text());
                if (!text)
                    throw std::runtime_error("Die Eingabe enthaelt ein Zeichen, das es auf dem "
                                             "Band nicht gibt");
                wahl.Eingabe = *text;
            }
            if (zeilen->value() > 0 || spalten->value() > 0) {
                wahl.Zeilen = std::max(1, zeilen->value());
                wahl.Spalten = std::max(1, spalten->value());
            }
            const TAufgabenblatt blatt = AufgabenblattMachen(aufgabe, &maschine, wahl);
            const std::unique_ptr<QTextDocument> dok =
                AufgabenblattDokument(blatt, maschine.Tafel.get());
            AufgabenblattDrucken(*dok, *p);
        });
    });
    vorschau.exec();
}
