#pragma once
// The windows that follow the machine while it runs (the state diagram, the tape over time,
// and every further one) register here, and the main window tells them all from one place,
// its refresh; none of them is named there. Each draws at its own frame rate through TTakt.

#include <QElapsedTimer>
#include <QObject>

#include <functional>

class QTimer;
class TBandverlauf;

namespace Folgen {

/// What a following window offers.
struct TFolger {
    /// Told after every step and every change (from the main window's refresh): takes what
    /// it needs of the machine and asks its TTakt for a drawing. Must not throw.
    std::function<void()> Nachfuehren;
    /// For a full-speed run, which does not refresh after each step: the picture that takes
    /// its rows inside the fast loop while the window follows (nullptr: none). May be empty.
    std::function<TBandverlauf*()> Aufzeichnung;
};

/// Registers a window; it leaves the list when it is destroyed.
void Anmelden(QObject* fenster, TFolger folger);
/// Tells every registered window, in the order they registered (the main window's refresh).
void Alle();
/// The picture a full-speed run fills, of the first window that offers one now.
TBandverlauf* Aufzeichnung();

} // namespace Folgen

/// The throttle of a following window: a drawing asked for runs from the event loop, no sooner
/// than `abstand` milliseconds after the last began, and a second request while one is pending
/// changes nothing.
class TTakt {
public:
    /// `zeichnen` runs from the timer of `eltern` (it is owned by it).
    TTakt(QObject* eltern, std::function<void()> zeichnen);
    /// Asks for a drawing `abstand` ms after the last one began (at once when longer ago).
    void Anstossen(qint64 abstand);
    /// Asks for a drawing at once (from the event loop).
    void Sofort();
    /// A drawing begins now: a pending request is dropped, its time starts.
    void Begonnen();
    /// Milliseconds since the last drawing began.
    qint64 SeitBeginn() const { return letztes_.elapsed(); }
    bool Wartet() const;

private:
    QTimer* timer_;
    QElapsedTimer letztes_;
};
