#include "ui/UArbeitsblattGitter.h"

#include "ui/UGemeinsam.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {
constexpr double kBreite = 1000;
constexpr double kKopfBreite = 90;
constexpr double kZellBreite = 130;
// Tall enough to write into by hand.
constexpr double kZeilenHoehe = 40;
} // namespace

std::optional<TBlattTafel> BlattTafelAusWort(const std::string& wort) {
    if (wort == "liste")
        return TBlattTafel::Liste;
    if (wort == "gitter")
        return TBlattTafel::Gitter;
    if (wort == "beides")
        return TBlattTafel::Beides;
    if (wort == "leer")
        return TBlattTafel::Leer;
    return std::nullopt;
}

QStringList BlattTafelNamen() {
    return {QStringLiteral("Tafel als Liste"), QStringLiteral("Tafel als Gitter"),
            QStringLiteral("Liste und Gitter"), QStringLiteral("Leeres Gitter")};
}

TBlattGitter BlattGitter(const TZustandsgitter& gitter, bool leer, double oben, double folgeOben,
                         double unten) {
    TBlattGitter b;
    b.Texte = GitterTexte(gitter, GanzesGitter(gitter), leer);
    const auto zeilen = [&](double von) {
        // The heading row takes one row of the room.
        return static_cast<std::size_t>(std::max(1.0, (unten - von) / kZeilenHoehe - 1));
    };
    const auto spalten = static_cast<std::size_t>((kBreite - kKopfBreite) / kZellBreite);
    b.Stuecke = GitterAufteilen(b.Texte.size() - 1, b.Texte.front().size() - 1, zeilen(oben),
                                zeilen(folgeOben), spalten);
    return b;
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
        const QRectF r(x, oben, breite, kZeilenHoehe);
        maler.setFont(kopf ? fett : normal);
        maler.drawRect(r);
        const QFontMetricsF fm(maler.font());
        maler.drawText(r.adjusted(6, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       fm.elidedText(ZuAnzeige(text), Qt::ElideRight, breite - 10));
    };
    // The heading row: the corner, then the symbols of this band of columns.
    zelle(0, y, kKopfBreite, t[0][0], true);
    for (std::size_t s = stueck.SpalteVon; s < stueck.SpalteBis; ++s)
        zelle(kKopfBreite + kZellBreite * static_cast<double>(s - stueck.SpalteVon), y, kZellBreite,
              t[0][s + 1], true);
    for (std::size_t z = stueck.ZeileVon; z < stueck.ZeileBis; ++z) {
        const double oben = y + kZeilenHoehe * static_cast<double>(z - stueck.ZeileVon + 1);
        zelle(0, oben, kKopfBreite, t[z + 1][0], true);
        for (std::size_t s = stueck.SpalteVon; s < stueck.SpalteBis; ++s)
            zelle(kKopfBreite + kZellBreite * static_cast<double>(s - stueck.SpalteVon), oben,
                  kZellBreite, t[z + 1][s + 1], false);
    }
}
