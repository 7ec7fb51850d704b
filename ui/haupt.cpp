#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "model/unterricht/UArbeitsblatt.h"
#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UKonfigurationen.h"
#include "ui/UTastatur.h"
#include "ui/UTesten.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZustandstafel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QTranslator>

#include <chrono>
#include <exception>

std::shared_ptr<TMaschine> Maschine;
TSitzung* Sitzung = nullptr;

void VonHand(const TVonHand& art, const std::function<void(TMaschine&)>& aenderung) {
    if (Sitzung != nullptr && Maschine == Sitzung->Geteilt())
        Sitzung->Aendern(art, aenderung);
    else if (aenderung && Maschine)
        aenderung(*Maschine);
}
std::string MaschinenDatei;

QString NamensVorschlag(const std::string& endung) {
    return QFile::decodeName(QByteArray::fromStdString(DateiVorschlag(MaschinenDatei, endung)));
}
std::vector<std::string> Zustandsnamen;
std::vector<TLage> Zustandslagen;
TForm1* Form1 = nullptr;

bool Haupt::gBeenden = false;

using namespace Haupt;

namespace {

// The millisecond tick: 32 bits that wrap around.
std::uint32_t Tick() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

// Swallows the mouse press that moved the focus out of a field: a press on a control from a
// field whose exit was refused (a box was shown) must not go on to click the control.
class PresseSchlucken : public QObject {
public:
    explicit PresseSchlucken(QWidget* ziel) : QObject(ziel) {
        ziel->installEventFilter(this);
        // The press in progress is delivered before any timer runs; afterwards this is inert.
        QTimer::singleShot(0, this, [this] {
            aktiv_ = false;
            deleteLater();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (aktiv_ && (event->type() == QEvent::MouseButtonPress ||
                       event->type() == QEvent::MouseButtonDblClick)) {
            aktiv_ = false;
            return true;
        }
        return false;
    }

private:
    bool aktiv_ = true;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Module routines

void Warte(std::int32_t n) {
    const std::uint32_t t0 = Tick();
    const std::int32_t d = Pruef::Mal(n, 100);
    for (;;) {
        if (gBeenden)
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const std::uint32_t vergangen = Tick() - t0;
        if (d <= 0 || vergangen >= static_cast<std::uint32_t>(d) || gBeenden)
            return;
        // Sleep in the event loop until the next event or the end of the pause; the timer
        // only wakes the loop, the end is decided by the tick above.
        QTimer wecker;
        wecker.setSingleShot(true);
        wecker.setTimerType(Qt::PreciseTimer);
        wecker.start(static_cast<int>(static_cast<std::uint32_t>(d) - vergangen));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

namespace {

// The program keeps nothing between two runs: Qt's file dialogs would keep their folder
// history and view in Qt's settings file in the user's configuration folder. The user
// settings are sent where nothing can be read or written.
void KeineEinstellungen() {
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

// Qt's own texts (file dialogs, context menus, the buttons of boxes) in German, once per
// application.
void QtAufDeutsch() {
    const QString name = QStringLiteral("qtbase_de");
    if (qApp->findChild<QTranslator*>(name) != nullptr)
        return;
    auto* uebersetzung = new QTranslator(qApp);
    uebersetzung->setObjectName(name);
    if (uebersetzung->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzung);
    else
        delete uebersetzung; // without the translation Qt's texts stay English
}

} // namespace

void Programmstart() {
    QApplication::setApplicationName(QString::fromLatin1(kAnwendungsTitel));
    KeineEinstellungen();
    QtAufDeutsch();
    TastaturEinrichten();
    MaschinenDatei.clear();
    Form1 = new TForm1();
    Form2 = new TForm2();
    Form4 = new TForm4();
    Form4->Verlauf = &Form1->Verlauf();
    Form5 = new TForm5();
    Form6 = new TForm6();
    Form6->OnBandGelegt = [](void* sender) {
        if (Form1)
            Form1->BandUebernommen(sender);
    };
    Form7 = new TForm7();
    Form8 = new TForm8();
    Form7->Verlauf = &Form1->Verlauf();
    Form7->OnZurueck = [](void*) {
        if (Form1 && Form7)
            Form1->ZurueckZu(Form7->ZurueckZiel());
    };
    Form9 = new TForm9();
    Form9->Verlauf = &Form1->Verlauf();
}

void Programmende() {
    delete Form9;
    Form9 = nullptr;
    delete Form8;
    Form8 = nullptr;
    delete Form7;
    Form7 = nullptr;
    delete Form6;
    Form6 = nullptr;
    delete Form5;
    Form5 = nullptr;
    delete Form4;
    delete Form2;
    delete Form1;
    Form4 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The window

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    gBeenden = false;
    Sitzung = &sitzung_;
    sitzung_.Beobachten([this](TSitzung::TArt art) { SitzungGeaendert(art); });
    setObjectName(QStringLiteral("Form1"));
    Aufbauen();
    Geschuetzt([&] { FormCreate(this); });
}

TForm1::~TForm1() {
    if (Sitzung == &sitzung_)
        Sitzung = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Creation, show and close

namespace {
// The machine's OnSchritt pointing at a window's NachSchritt.
struct NachSchrittAufruf {
    TForm1* fenster;
    void operator()(void* sender) const { fenster->NachSchritt(sender); }
};
} // namespace

void TForm1::SetzeOnSchritt() {
    // "Neu" and "Laden" may run inside the pause of a step, that is inside the very handler
    // they would assign: an assignment that changes nothing is left out, so the handler in
    // progress is never destroyed under its own feet.
    if (const auto* da = Maschine->OnSchritt.target<NachSchrittAufruf>(); da && da->fenster == this)
        return;
    Maschine->OnSchritt = NachSchrittAufruf{this};
}

void TForm1::FormCreate(void*) {
    // The machine made before stays alive as long as an editor still holds its tape or table.
    sitzung_.Erzeugen();
    Maschine = sitzung_.Geteilt();
    SetzeOnSchritt();
    Anzeigen();
}

void TForm1::SitzungGeaendert(TSitzung::TArt art) {
    if (art == TSitzung::TArt::Schritt || art == TSitzung::TArt::Zurueck)
        return;
    setWindowModified(sitzung_.Geaendert());
    AktionenAuffrischen();
    MaschinenDatei = sitzung_.Datei();
    if (art == TSitzung::TArt::NeueMaschine) {
        Zustandsnamen = sitzung_.Zustandsnamen();
        // A file of another tool may place its states: the diagram starts from there.
        Zustandslagen.clear();
        if (const TImport* import = sitzung_.Import())
            for (const TImport::TPosition& p : import->Positionen)
                Zustandslagen.push_back({p.Zustand, p.X, p.Y});
    }
}

void TForm1::AktionenAuffrischen() {
    // Enabled while there is something to undo or redo; the tooltip names the change.
    if (Rueckgaengig1 == nullptr || Wiederholen1 == nullptr)
        return;
    Rueckgaengig1->setEnabled(sitzung_.KannRueckgaengig());
    Rueckgaengig1->setToolTip(ZuQString(sitzung_.RueckgaengigText()));
    Wiederholen1->setEnabled(sitzung_.KannWiederholen());
    Wiederholen1->setToolTip(ZuQString(sitzung_.WiederholenText()));
}

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::UpdateRequest) {
        constexpr qint64 kBildAbstandMs = 16;
        if (letztesZeichnen_.isValid() && letztesZeichnen_.elapsed() < kBildAbstandMs) {
            // The dirty region stays with the window's repaint manager, which posts no further
            // request until this one is delivered: deliver it when the frame time has passed.
            if (!zeichnenSpaeter_->isActive())
                zeichnenSpaeter_->start(
                    static_cast<int>(kBildAbstandMs - letztesZeichnen_.elapsed()));
            return true;
        }
        letztesZeichnen_.start();
    }
    return QMainWindow::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Restoring a minimised window shows it spontaneously: that must not throw the machine
    // away. The program never hides the main window, so only the first show counts.
    if (event->spontaneous() || ersteAnzeigeErledigt_)
        return;
    ersteAnzeigeErledigt_ = true;
    Geschuetzt([&] { FormCreate(this); });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // With changes made by hand the learner is asked first; "Abbrechen" (or a save that did
    // not happen) keeps the window open, and a run in progress goes on.
    if (frageOffen_ || gBeenden) {
        event->setAccepted(gBeenden);
        return;
    }
    bool weiter = false;
    {
        frageOffen_ = true;
        struct Zu {
            bool& offen;
            ~Zu() { offen = false; }
        } zu{frageOffen_};
        Geschuetzt([&] { weiter = Vorher(); });
    }
    if (!weiter) {
        event->ignore();
        return;
    }
    // A run in progress ends after its current step without waiting or refreshing; the
    // event loop ends once every handler on the stack has returned.
    gBeenden = true;
    if (Maschine)
        Maschine->Unterbrochen = true;
    event->accept();
    for (QWidget* editor :
         {static_cast<QWidget*>(Form2), static_cast<QWidget*>(Form4), static_cast<QWidget*>(Form5),
          static_cast<QWidget*>(Form7), static_cast<QWidget*>(Form8), static_cast<QWidget*>(Form9)})
        if (editor)
            editor->hide();
    QCoreApplication::quit();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !eingabefehlerOffen_ && !gBeenden) {
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(event)->reason();
        const bool verlassen = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason ||
                               grund == Qt::MouseFocusReason || grund == Qt::OtherFocusReason;
        QWidget* neu = QApplication::focusWidget();
        if (verlassen && neu != nullptr && neu != watched && neu->window() == this) {
            eingabeAbgewiesen_ = false;
            Geschuetzt([&] {
                try {
                    if (watched == Edit_Zustand)
                        Edit_ZustandExit(Edit_Zustand);
                    else if (watched == Edit_Position)
                        Edit_PositionExit(Edit_Position);
                    else if (watched == Edit_Warten)
                        Edit_WartenExit(Edit_Warten);
                } catch (...) {
                    eingabeAbgewiesen_ = true;
                    throw;
                }
            });
            if (eingabeAbgewiesen_ && grund == Qt::MouseFocusReason)
                new PresseSchlucken(neu);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
