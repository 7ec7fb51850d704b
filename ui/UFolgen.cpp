/*
 * Keeps one process-wide list of windows that want to hear about the machine, and throttles their
 * drawing. Anmelden adds an entry that the window's own destruction removes again; Alle and
 * Aufzeichnung walk the list in order of registration. TTakt wraps a single-shot timer, and
 * Begonnen has to be called as a drawing starts, because the next wait is measured from it.
 */
#include "ui/UFolgen.h"

#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace Folgen {
namespace {

struct TEintrag {
    QObject* fenster;
    TFolger folger;
};

std::vector<TEintrag>& Liste() {
    static std::vector<TEintrag> liste;
    return liste;
}

} // namespace

void Anmelden(QObject* fenster, TFolger folger) {
    Liste().push_back({fenster, std::move(folger)});
    QObject::connect(fenster, &QObject::destroyed, [fenster] {
        std::erase_if(Liste(), [fenster](const TEintrag& e) { return e.fenster == fenster; });
    });
}

void Alle() {
    // A window may be destroyed or registered while it is told: the list is copied.
    const std::vector<TEintrag> liste = Liste();
    for (const TEintrag& e : liste)
        if (e.folger.Nachfuehren)
            e.folger.Nachfuehren();
}

TBandverlauf* Aufzeichnung() {
    for (const TEintrag& e : Liste())
        if (e.folger.Aufzeichnung)
            if (TBandverlauf* bild = e.folger.Aufzeichnung())
                return bild;
    return nullptr;
}

} // namespace Folgen

TTakt::TTakt(QObject* eltern, std::function<void()> zeichnen) : timer_(new QTimer(eltern)) {
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, eltern, std::move(zeichnen));
}

void TTakt::Anstossen(qint64 abstand) {
    if (timer_->isActive())
        return;
    // Before the first Begonnen the whole distance counts as elapsed, so the wait is 0. With
    // abstand 33, 10 ms elapsed give a wait of 23, and 50 ms give -17, raised to 0.
    const qint64 seit = letztes_.isValid() ? letztes_.elapsed() : abstand;
    timer_->start(static_cast<int>(std::max<qint64>(0, abstand - seit)));
}

void TTakt::Sofort() {
    // Restarts a timer already running, so a longer wait is cut short.
    timer_->start(0);
}

void TTakt::Begonnen() {
    timer_->stop();
    letztes_.start();
}

bool TTakt::Wartet() const {
    return timer_->isActive();
}
