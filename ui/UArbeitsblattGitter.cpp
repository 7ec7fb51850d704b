/*
 * Draws one piece of a state table's grid onto a painter and turns the names of the table forms
 * into a Qt list. The model chooses which rows and columns a piece covers; the drawing repeats the
 * column and row headings on each piece, so it can be read without the others.
 */
#include "ui/UArbeitsblattGitter.h"

#include "ui/UGemeinsam.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

QStringList BlattTafelListe() {
    QStringList namen;
    for (const std::string& n : BlattTafelNamen())
        namen << QString::fromStdString(n);
    return namen;
}

void GitterStueckZeichnen(QPainter& maler, const TBlattGitter& blatt, const TGitterStueck& stueck,
                          double y) {
    const auto& t = blatt.Texte;
    maler.setPen(QPen(Qt::black, 1.5));
    maler.setBrush(Qt::NoBrush);
    const QFont normal = FesteSchrift(19, false);
    const QFont fett = FesteSchrift(19, true);
    const auto zelle = [&](double x, double oben, double breite, const std::string& text,
                           bool kopf) {
        const QRectF r(x, oben, breite, kBlattGitterZeile);
        maler.setFont(kopf ? fett : normal);
        maler.drawRect(r);
        // Measured after setFont, because bold headings run wider. The 10 is the left inset of 6
        // plus the right one of 4.
        const QFontMetricsF fm(maler.font());
        maler.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(ZuAnzeige(text), Qt::ElideRight, breite - 10));
    };
    // The heading row: the corner, then the symbols of this band of columns.
    zelle(0, y, kBlattGitterKopf, t[0][0], true);
    for (std::size_t s = stueck.SpalteVon; s < stueck.SpalteBis; ++s)
        zelle(kBlattGitterKopf + kBlattGitterZelle * static_cast<double>(s - stueck.SpalteVon), y,
              kBlattGitterZelle, t[0][s + 1], true);
    for (std::size_t z = stueck.ZeileVon; z < stueck.ZeileBis; ++z) {
        // The + 1 leaves room for the heading row: with ZeileVon 20, row 20 lies one line below y
        // and reads t[21].
        const double oben = y + kBlattGitterZeile * static_cast<double>(z - stueck.ZeileVon + 1);
        zelle(0, oben, kBlattGitterKopf, t[z + 1][0], true);
        for (std::size_t s = stueck.SpalteVon; s < stueck.SpalteBis; ++s)
            zelle(kBlattGitterKopf + kBlattGitterZelle * static_cast<double>(s - stueck.SpalteVon),
                  oben, kBlattGitterZelle, t[z + 1][s + 1], false);
    }
}
