// The main window's runs: Schritt, Lauf, Stopp, the full-speed run and the step back.

#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "ui/UFolgen.h"
#include "ui/UGemeinsam.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <chrono>
#include <cstdint>
#include <exception>

using namespace Haupt;

namespace {
// A piece of the full-speed run lasts about this long; then pending events are processed.
constexpr std::chrono::milliseconds kStueckZeit{15};
// The window shows the machine at most once in this many milliseconds while the run goes on;
// a refresh waits for the end of a piece, which makes about 24 a second (measured by
// bench_fenster, BM_AnzeigeRateSchnelllauf).
constexpr qint64 kAnzeigeAbstandMs = 33;

QString Geschwindigkeit(double schritteJeSekunde) {
    if (schritteJeSekunde >= 1e6)
        return QStringLiteral("Schnelllauf: %1 Mio. Schritte je Sekunde")
            .arg(QLocale(QLocale::German).toString(schritteJeSekunde / 1e6, 'f', 1));
    return QStringLiteral("Schnelllauf: %1 Schritte je Sekunde")
        .arg(static_cast<qint64>(schritteJeSekunde));
}
} // namespace

void TForm1::Button_SchrittClick(void*) {
    GrundZeigen({});
    TLaufende ende;
    try {
        ende = sitzung_.Schritt();
    } catch (...) {
        FehlerAlsGrund();
    }
    if (gBeenden)
        return;
    GrundZeigen(ende);
    Anzeigen();
}

void TForm1::Button_LaufClick(void*) {
    GrundZeigen({});
    TLaufende ende;
    try {
        ende = sitzung_.Lauf();
    } catch (...) {
        FehlerAlsGrund();
    }
    if (gBeenden)
        return;
    GrundZeigen(ende);
    if (gewuenschteZeile_ != markierteZeile_)
        MarkiereZeile(gewuenschteZeile_); // the mark stands where the run ended
}

void TForm1::Button_StoppClick(void*) {
    sitzung_.Stopp();
    zurueckAbbrechen_ = true; // a long step back ends too
}

void TForm1::Button_SchnelllaufClick(void*) {
    const std::shared_ptr<TMaschine> m = Maschine;
    GrundZeigen({});
    sitzung_.SchnelllaufBeginnen();
    QElapsedTimer uhr;
    uhr.start();
    qint64 letzteAnzeige = 0;
    std::int64_t schritteBeiAnzeige = 0;
    TLaufende ende;
    try {
        for (;;) {
            // The tape over time, while shown, takes its rows inside the run.
            ende = sitzung_.SchnelllaufWeiter(INT64_MAX, kStueckZeit, Folgen::Aufzeichnung());
            if (ende.Art != TEnde::Keins)
                break;
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (gBeenden) {
                // The window is closing: end the run, touch no window.
                m->Unterbrochen = true;
                sitzung_.SchnelllaufBeenden();
                return;
            }
            const qint64 jetzt = uhr.elapsed();
            if (jetzt - letzteAnzeige >= kAnzeigeAbstandMs) {
                const std::int64_t schritte = sitzung_.SchnelllaufSchritte();
                SetzeText(Label_Grund,
                          Geschwindigkeit(static_cast<double>(schritte - schritteBeiAnzeige) *
                                          1000.0 / static_cast<double>(jetzt - letzteAnzeige)));
                letzteAnzeige = jetzt;
                schritteBeiAnzeige = schritte;
                SchrittAnzeigen();
            }
        }
    } catch (...) {
        // The window shows the machine as the failing step left it; then the failure is
        // reported, as after Lauf.
        if (!gBeenden)
            Geschuetzt([&] { Anzeigen(); });
        FehlerAlsGrund();
    }
    if (gBeenden)
        return;
    Anzeigen();
    GrundZeigen(ende);
    if (gewuenschteZeile_ != markierteZeile_)
        MarkiereZeile(gewuenschteZeile_); // the mark stands where the run ended
}

void TForm1::Button_ZurueckClick(void*) {
    ZurueckUm(1);
}

void TForm1::ZurueckUm(std::int64_t anzahl) {
    if (zurueckLaeuft_)
        return; // a click while the last one still replays
    const std::shared_ptr<TMaschine> halter = Maschine;
    GrundZeigen({});
    // The last steps go back at once; a deeper one replays a stretch of the run, shows how
    // far it is and keeps the window answering, and Stopp (Escape) cancels it, leaving the
    // machine as it was.
    zurueckLaeuft_ = true;
    zurueckAbbrechen_ = false;
    struct Ende {
        bool& an;
        ~Ende() { an = false; }
    } ende{zurueckLaeuft_};
    QElapsedTimer uhr;
    uhr.start();
    const auto fortschritt = [&](std::int64_t getan, std::int64_t gesamt) {
        if (uhr.elapsed() >= kAnzeigeAbstandMs) {
            uhr.restart();
            SetzeText(Label_Grund, QStringLiteral("Schritt zurueck: %1 % (Stopp bricht ab)")
                                       .arg(gesamt > 0 ? getan * 100 / gesamt : 100));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        return !zurueckAbbrechen_ && !gBeenden && Maschine == halter;
    };
    const TZurueck ergebnis = sitzung_.Zurueck(anzahl, fortschritt);
    if (gBeenden)
        return;
    GrundZeigen({});
    if (ergebnis != TZurueck::Zurueck && zurueckAbbrechen_)
        SetzeText(Label_Grund, QStringLiteral("Schritt zurueck abgebrochen"));
    else if (ergebnis != TZurueck::Zurueck)
        SetzeText(Label_Grund, QStringLiteral("Kein Schritt zum Zuruecknehmen"));
    Anzeigen();
}

void TForm1::ZurueckZu(std::int64_t schritt) {
    const std::int64_t anzahl = sitzung_.Verlauf().Anzahl() - schritt;
    if (anzahl > 0)
        ZurueckUm(anzahl);
}
