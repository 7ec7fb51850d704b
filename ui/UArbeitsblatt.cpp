#include "ui/UArbeitsblatt.h"

#include "layout/ULayout.h"
#include "model/unterricht/UArbeitsblatt.h"
#include "model/unterricht/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZeichnen.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

// The page in units of its own: 1000 across the printable width of A4 (180 mm), so one unit
// is 0.18 mm; the height follows from the page. Fonts are given in these units.
constexpr double kBreite = 1000;
constexpr double kZeile = 24;      // one line of the table
constexpr double kTafelOben = 850; // the table's first line on the first page
constexpr double kFolgeOben = 70;  // the same on further pages
constexpr double kFussHoehe = 40;  // the page number at the bottom
constexpr int kZellenJeSeite = 12; // tape cells shown on either side of the head
constexpr double kSpalteBreite = 490;
// More states than this make a diagram too small to read on a page, and Graphviz takes
// a minute for a thousand of them: the page names the window's export instead.
constexpr std::size_t kHoechstensZustaende = 300;

QFont Sans(double groesse, bool fett = false) {
    QFont f = SansSchrift(static_cast<int>(groesse), fett);
    return f;
}

QFont Fest(double groesse, bool fett = false) {
    return FesteSchrift(static_cast<int>(groesse), fett);
}

// The tape: the cells around the head, the head's cell framed in red with its position.
void BandZeichnen(QPainter& maler, const TBand& band, double y) {
    maler.setFont(Sans(18, true));
    maler.setPen(Qt::black);
    maler.drawText(QRectF(0, y, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Band (Kopf auf Position %1)").arg(band.Position()));
    const double zelle = kBreite / (2 * kZellenJeSeite + 3);
    const double oben = y + 34;
    const double hoehe = 44;
    const std::string links(band.LWort());
    const std::string rechts(band.RWort());
    maler.setFont(Fest(24, true));
    for (int i = -kZellenJeSeite; i <= kZellenJeSeite; ++i) {
        char c = ' ';
        if (i < 0 && static_cast<std::size_t>(-i) <= links.size())
            c = links[links.size() - static_cast<std::size_t>(-i)];
        else if (i == 0)
            c = band.Zeichen();
        else if (i > 0 && static_cast<std::size_t>(i) <= rechts.size())
            c = rechts[static_cast<std::size_t>(i) - 1];
        const QRectF r(zelle * (i + kZellenJeSeite + 1), oben, zelle, hoehe);
        maler.setPen(QPen(Qt::black, 1.5));
        maler.setBrush(Qt::NoBrush);
        maler.drawRect(r);
        maler.drawText(r, Qt::AlignCenter, ZuAnzeige(c));
    }
    maler.setFont(Sans(20, true));
    const auto weiter = [&](bool mehr, double x) {
        if (mehr)
            maler.drawText(QRectF(x, oben, zelle, hoehe), Qt::AlignCenter, QStringLiteral("..."));
    };
    weiter(links.size() > kZellenJeSeite, 0);
    weiter(rechts.size() > kZellenJeSeite, zelle * (2 * kZellenJeSeite + 2));
    // The head: a thick red frame, an arrow above it, "Kopf" under it.
    const QRectF kopf(zelle * (kZellenJeSeite + 1), oben, zelle, hoehe);
    maler.setPen(QPen(Qt::red, 5));
    maler.drawRect(kopf);
    maler.setBrush(Qt::red);
    maler.setPen(Qt::NoPen);
    const double mitte = kopf.center().x();
    maler.drawPolygon(QPolygonF(
        {QPointF(mitte - 9, oben - 14), QPointF(mitte + 9, oben - 14), QPointF(mitte, oben - 3)}));
    maler.setPen(Qt::red);
    maler.setFont(Sans(16, true));
    maler.drawText(QRectF(kopf.left() - 40, oben + hoehe + 2, kopf.width() + 80, 22),
                   Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Kopf"));
}

// The state diagram, fitted into the box, never drawn larger than its natural size.
void DiagrammZeichnen(QPainter& maler, const TTafel& tafel, const QRectF& kasten) {
    maler.setPen(Qt::black);
    maler.setFont(Sans(18, true));
    maler.drawText(QRectF(kasten.left(), kasten.top(), kasten.width(), 26),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zustandsdiagramm"));
    const QRectF platz = kasten.adjusted(0, 34, 0, 0);
    maler.setFont(Sans(16));
    if (tafel.Count() == 0) {
        maler.drawText(platz, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Die Tafel ist leer."));
        return;
    }
    const TDiagramm diagramm = TDiagramm::AusTafel(tafel);
    if (diagramm.Knoten.size() > kHoechstensZustaende) {
        maler.drawText(platz, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       QStringLiteral("%1 Zustaende sind zu viele fuer ein Blatt: das Diagramm "
                                      "im Fenster \"Diagramm\" als SVG speichern.")
                           .arg(diagramm.Knoten.size()));
        return;
    }
    std::string svg;
    try {
        // The program's machine is drawn as its diagram shows it, at the states' places.
        const bool gezeichnet = Maschine && &tafel == Maschine->Tafel.get();
        svg = Rendern(gezeichnet
                          ? AlsDotMitOrten(diagramm, DiagrammZeichnung(), false, DiagrammZeichen)
                          : AlsDot(diagramm, false, DiagrammZeichen),
                      "svg");
    } catch (const ELayoutFehler& e) {
        maler.drawText(platz, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                       QString::fromUtf8(e.what()));
        return;
    }
    QSvgRenderer bild(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    const QSizeF natur = bild.viewBoxF().size(); // in points
    if (!bild.isValid() || natur.isEmpty())
        return;
    // One point is 0.3528 mm, about two of the page's units.
    const double massstab =
        std::min({platz.width() / natur.width(), platz.height() / natur.height(), 0.3528 / 0.18});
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
        const QString text =
            fm.elidedText(ZuAnzeige(zeilen[i]), Qt::ElideRight, kSpalteBreite - 10);
        maler.drawText(
            QRectF(x, y + kZeile * static_cast<double>(i - spalte.Anfang), kSpalteBreite, kZeile),
            Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

} // namespace

void ArbeitsblattZeichnen(QPagedPaintDevice& geraet, const TMaschine& maschine,
                          const std::string& maschinenDatei) {
    geraet.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter maler;
    if (!maler.begin(&geraet))
        throw std::runtime_error("Das Arbeitsblatt kann nicht gezeichnet werden");
    maler.setRenderHint(QPainter::Antialiasing);
    const QRect flaeche(0, 0, geraet.width(), geraet.height()); // the printable area
    const double hoehe = kBreite * flaeche.height() / flaeche.width();
    maler.setViewport(0, 0, flaeche.width(), flaeche.height());
    maler.setWindow(0, 0, static_cast<int>(kBreite), static_cast<int>(hoehe));

    const QString titel = ZuQString(BlattTitel(maschinenDatei));
    const std::vector<std::string> zeilen = BlattZeilen(*maschine.Tafel);
    const auto platz = [](double oben, double unten) {
        return static_cast<std::size_t>(std::max(1.0, (unten - oben) / kZeile));
    };
    const double unten = hoehe - kFussHoehe;
    const std::vector<TBlattSeite> seiten =
        BlattAufteilen(zeilen.size(), platz(kTafelOben, unten), platz(kFolgeOben, unten));

    for (std::size_t s = 0; s < seiten.size(); ++s) {
        if (s > 0 && !geraet.newPage())
            throw std::runtime_error("Das Arbeitsblatt kann keine weitere Seite anlegen");
        maler.setPen(Qt::black);
        double tafelOben = kFolgeOben;
        if (s == 0) {
            maler.setFont(Sans(36, true));
            maler.drawText(QRectF(0, 0, kBreite, 48), Qt::AlignLeft | Qt::AlignVCenter, titel);
            maler.setFont(Sans(17));
            maler.drawText(QRectF(0, 50, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                           QStringLiteral("Zustand Z%1     Tafel: %2 Befehle")
                               .arg(maschine.Zustand)
                               .arg(zeilen.size()));
            BandZeichnen(maler, *maschine.Band, 100);
            DiagrammZeichnen(maler, *maschine.Tafel, QRectF(0, 240, kBreite, 560));
            tafelOben = kTafelOben;
        } else {
            maler.setFont(Sans(20, true));
            maler.drawText(QRectF(0, 0, kBreite, 30), Qt::AlignLeft | Qt::AlignVCenter,
                           titel + QStringLiteral(": Tafel (Fortsetzung)"));
        }
        maler.setFont(Sans(18, true));
        maler.drawText(QRectF(0, tafelOben - 34, kBreite, 26), Qt::AlignLeft | Qt::AlignVCenter,
                       s == 0 ? QStringLiteral("Tafel") : QString());
        const std::vector<TBlattSpalte>& spalten = seiten[s].Spalten;
        for (std::size_t sp = 0; sp < spalten.size(); ++sp)
            SpalteZeichnen(maler, zeilen, spalten[sp], static_cast<double>(sp) * (kBreite / 2),
                           tafelOben);
        if (spalten.size() == 2) {
            maler.setPen(QPen(Qt::gray, 1));
            maler.drawLine(QPointF(kBreite / 2 - 8, tafelOben),
                           QPointF(kBreite / 2 - 8, unten - 10));
        }
        maler.setPen(Qt::black);
        maler.setFont(Sans(15));
        maler.drawText(
            QRectF(0, unten, kBreite, kFussHoehe), Qt::AlignCenter,
            QStringLiteral("%1     Seite %2 von %3").arg(titel).arg(s + 1).arg(seiten.size()));
    }
    maler.end();
}

void ArbeitsblattAlsPdf(const std::string& maschinenDatei, const std::string& pdfDatei) {
    TMaschine maschine;
    try {
        maschine.LadenAusDatei(maschinenDatei);
    } catch (const std::exception& e) {
        throw std::runtime_error("Die Maschine " + maschinenDatei +
                                 " kann nicht gelesen werden: " + e.what());
    }
    const QString pfad = QFile::decodeName(QByteArray::fromStdString(pdfDatei));
    QSaveFile datei(pfad);
    const auto fehler = [&] {
        return std::runtime_error(
            "Das Arbeitsblatt " + pdfDatei +
            " kann nicht geschrieben werden: " + datei.errorString().toStdString());
    };
    if (!datei.open(QIODevice::WriteOnly))
        throw fehler();
    {
        QPdfWriter pdf(&datei);
        pdf.setResolution(300);
        pdf.setTitle(ZuQString(BlattTitel(maschinenDatei)));
        pdf.setCreator(QString::fromLatin1(kAnwendungsTitel));
        ArbeitsblattZeichnen(pdf, maschine, maschinenDatei);
    }
    if (datei.error() != QFileDevice::NoError || !datei.commit())
        throw fehler();
}

void ArbeitsblattVorschau(QWidget* eltern, const TMaschine& maschine,
                          const std::string& maschinenDatei) {
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(ZuQString(BlattTitel(maschinenDatei)));
    drucker.setOutputFileName(
        QFile::decodeName(QByteArray::fromStdString(DateiVorschlag(maschinenDatei, "pdf"))));
    QPrintPreviewDialog vorschau(&drucker, eltern);
    vorschau.setObjectName(QStringLiteral("Vorschau_Arbeitsblatt"));
    vorschau.setWindowTitle(QStringLiteral("Arbeitsblatt: ") + drucker.docName());
    QObject::connect(&vorschau, &QPrintPreviewDialog::paintRequested, &vorschau, [&](QPrinter* p) {
        Geschuetzt([&] { ArbeitsblattZeichnen(*p, maschine, maschinenDatei); });
    });
    vorschau.exec();
}

std::optional<int> ArbeitsblattAufruf(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--arbeitsblatt") != 0)
        return std::nullopt;
    if (argc != 4) {
        std::fputs("Aufruf: zellomat --arbeitsblatt AUSGABE.pdf DATEI.tm\n", stderr);
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int n = 1;
    QGuiApplication app(n, argv);
    try {
        ArbeitsblattAlsPdf(argv[3], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zellomat: %s\n", FehlerMeldung(e.what()).c_str());
        return 1;
    }
    return 0;
}
