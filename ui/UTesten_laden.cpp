// The test window's reading of a file a piece at a time: first the file's bytes, then the
// model's reader over them, each in slices of a few milliseconds from the event loop, so that
// a file of 100,000 cases does not hold the window.
#include "ui/UTesten.h"

#include "model/datei/UPlattform.h"
#include "model/grundlagen/UFehler.h"
#include "model/unterricht/UAufgabeLeser.h"
#include "model/unterricht/UMuster.h"
#include "ui/UGemeinsam.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace {

// One slice of the reading: about this long, then the window processes its events.
constexpr qint64 kLadenMs = 8;
constexpr std::size_t kStueck = 65536;

} // namespace

TForm6::TLaden::~TLaden() = default;

void TForm6::DateiLesen(const std::string& name) {
    LadenAbbrechen();
    Button_TStoppClick(this);
    auto laden = std::make_unique<TLaden>();
    laden->Name = name;
    laden->Vorher = Label_TErgebnis->text();
    laden_ = std::move(laden);
    KnoepfeSetzen();
    LadenWeiter(); // a small file is read in this first slice
    if (laden_)
        ladeTakt_->start();
}

void TForm6::LadenAbbrechen() {
    if (!laden_)
        return;
    ladeTakt_->stop();
    Label_TErgebnis->setText(laden_->Vorher);
    laden_.reset();
    KnoepfeSetzen();
}

void TForm6::LadenWeiter() {
    if (!laden_)
        return;
    TLaden& l = *laden_;
    QElapsedTimer uhr;
    uhr.start();
    TAufgabeGelesen gelesen;
    bool fertig = false;
    try {
        if (!l.Datei.Offen() && !l.Leser)
            l.Datei = Plattform::TDatei::ZumLesen(l.Name);
        while (!fertig && uhr.elapsed() < kLadenMs) {
            if (!l.Leser) {
                char puffer[kStueck];
                if (const std::size_t n = l.Datei.Lesen(puffer, sizeof puffer)) {
                    l.Text.append(puffer, n);
                    continue;
                }
                l.Datei.Schliessen();
                l.Leser = std::make_unique<TAufgabenLeser>(std::move(l.Text), l.Name);
            }
            if (l.Leser->Weiter(kStueck)) {
                gelesen = l.Leser->Ergebnis();
                // The cases of "Muster:", from the file beside it, as AufgabeLaden does.
                if (gelesen.Ok() && !gelesen.Aufgabe.Muster.empty())
                    MusterEinsetzen(gelesen, false);
                fertig = true;
            }
        }
    } catch (const EInOutError& e) {
        gelesen = TAufgabeGelesen();
        gelesen.Aufgabe.Datei = l.Name;
        gelesen.Fehler.push_back({0, std::string("Datei nicht lesbar: ") + e.what()});
        fertig = true;
    } catch (...) {
        // Out of memory, say: the reading ends, and the fault is shown as any other.
        LadenAbbrechen();
        throw;
    }
    if (!fertig) {
        const std::size_t von = l.Leser ? l.Leser->Groesse() : 0;
        const std::size_t anteil = von == 0 ? 0 : l.Leser->Gelesen() * 100 / von;
        Label_TErgebnis->setText(QStringLiteral("Lade Testfaelle: %1 %").arg(anteil));
        return;
    }
    const QString vorher = l.Vorher;
    ladeTakt_->stop();
    laden_.reset();
    // A faulty file replaces nothing: the status line of the cases shown stays.
    if (!Uebernehmen(std::move(gelesen))) {
        Label_TErgebnis->setText(vorher);
        KnoepfeSetzen();
    }
}
