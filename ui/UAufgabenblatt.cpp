#include "ui/UAufgabenblatt.h"

#include "layout/ULayout.h"
#include "model/unterricht/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextDocumentWriter>
#include <QToolBar>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kDiagrammBreite = 600; // in the document's pixels, about 16 cm on the page
constexpr int kLeerHoehe = 320;      // the empty diagram box
const char* const kDiagramm = "diagramm.png";
const char* const kLeer = "leer.png";

// The diagram at twice the size it is shown, or a null image when it cannot be drawn.
QImage Diagramm(const TTafel& tafel, int& breite) {
    std::string svg;
    try {
        svg = Rendern(AlsDot(TDiagramm::AusTafel(tafel), false, DiagrammZeichen), "svg");
    } catch (const std::exception&) {
        return {};
    }
    QSvgRenderer bild(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const QSizeF natur = bild.viewBoxF().size();
    if (!bild.isValid() || natur.isEmpty())
        return {};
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
    int breite = kDiagrammBreite;
    QImage diagramm;
    if (blatt.MitDiagramm && tafel != nullptr)
        diagramm = Diagramm(*tafel, breite);
    if (!diagramm.isNull())
        dok->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kDiagramm)),
                         diagramm);
    QImage leer(1, 1, QImage::Format_ARGB32);
    leer.fill(Qt::white);
    dok->addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kLeer)), leer);
    dok->setHtml(QString::fromStdString(AufgabenblattHtml(
        blatt, diagramm.isNull() ? std::string() : kDiagramm, breite, kLeer, kLeerHoehe)));
    dok->setMetaInformation(QTextDocument::DocumentTitle, QString::fromStdString(blatt.Titel));
    return dok;
}

void AufgabenblattDrucken(QTextDocument& dokument, QPagedPaintDevice& geraet) {
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    dokument.print(&geraet);
}

void AufgabenblattSchreiben(const TAufgabenblatt& blatt, const TTafel* tafel,
                            const std::string& ausgabe) {
    const QString pfad = QFile::decodeName(QByteArray::fromStdString(ausgabe));
    const bool odt = pfad.endsWith(QLatin1String(".odt"), Qt::CaseInsensitive);
    const std::unique_ptr<QTextDocument> dok = AufgabenblattDokument(blatt, tafel);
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
        if (datei.write(puffer.data()) != puffer.data().size())
            throw fehler();
    } else {
        QPdfWriter pdf(&datei);
        pdf.setResolution(300);
        pdf.setTitle(QString::fromStdString(blatt.Titel));
        pdf.setCreator(QString::fromLatin1(kAnwendungsTitel));
        AufgabenblattDrucken(*dok, pdf);
    }
    if (datei.error() != QFileDevice::NoError || !datei.commit())
        throw fehler();
}

void AufgabenblattVorschau(QWidget* eltern, const TAufgabe& aufgabe, const TMaschine& maschine) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(ZuQString(aufgabe.Titel));
    QPrintPreviewDialog vorschau(&drucker, eltern);
    vorschau.setObjectName(QStringLiteral("Vorschau_Aufgabenblatt"));
    vorschau.setWindowTitle(QStringLiteral("Arbeitsblatt: ") + drucker.docName());
    auto* loesung = new QAction(QStringLiteral("Mit Loesung"), &vorschau);
    loesung->setObjectName(QStringLiteral("Aktion_Loesung"));
    loesung->setCheckable(true);
    if (auto* leiste = vorschau.findChild<QToolBar*>())
        leiste->addAction(loesung);
    QObject::connect(loesung, &QAction::toggled, &vorschau, [&vorschau] {
        if (auto* bild = vorschau.findChild<QPrintPreviewWidget*>())
            bild->updatePreview();
    });
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        Geschuetzt([&] {
            TBlattWahl wahl;
            wahl.Loesung = loesung->isChecked();
            const TAufgabenblatt blatt = AufgabenblattMachen(aufgabe, &maschine, wahl);
            const std::unique_ptr<QTextDocument> dok =
                AufgabenblattDokument(blatt, maschine.Tafel.get());
            AufgabenblattDrucken(*dok, *p);
        });
    });
    vorschau.exec();
}
