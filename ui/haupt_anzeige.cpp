// The main window's refresh: the status fields, the tape strip, the table list and its mark,
// after every step (NachSchritt) and every change.

#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/eingabe/UStatusEingabe.h"
#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "ui/UFolgen.h"
#include "ui/UGemeinsam.h"
#include "ui/UKonfigurationen.h"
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

using namespace Haupt;

// ---------------------------------------------------------------------------------------------
// Refresh

void TForm1::Anzeigen() {
    // The windows that follow the run, each at its own frame rate, also when this one fails.
    Folgen::Alle();
    const TMaschine& m = *Maschine;
    SetzeStatus(Edit_Zustand, m.Zustand);
    SetzeStatus(Edit_Position, m.Band->Position());
    SetzeStatus(Edit_Schritte, m.Schritte);
    SetzeStatus(Edit_Warten, m.Warten);
    if (Button_Bd_zurueck->isEnabled() != sitzung_.BandGesichert())
        Button_Bd_zurueck->setEnabled(sitzung_.BandGesichert());
    if (const bool zurueck = sitzung_.KannZurueck(); Button_Zurueck->isEnabled() != zurueck)
        Button_Zurueck->setEnabled(zurueck);
    ZeigeBand();
    ZeigeTafel();
    const bool gestoppt = Maschine->Gestoppt;
    Sichtbar(Label_Stop, gestoppt);
    Sichtbar(Button_Reset, gestoppt);
    Sichtbar(GBox_Bedienfeld, !gestoppt);
}

void TForm1::ZeigeBand() {
    const TBand& band = *Maschine->Band;
    SetzeText(SText_LWort, ZuAnzeige(LinksText(band.LWortEnde(kZellenJeSeite))));
    SetzeText(Edit_Zeichen, ZuAnzeige(band.Zeichen()));
    SetzeText(SText_RWort, ZuAnzeige(RechtsText(band.RWortAnfang(kZellenJeSeite))));
}

void TForm1::ZeigeTafel() {
    const TTafel& tafel = *Maschine->Tafel;
    const std::int32_t anzahl = tafel.Count();
    SetzeText(Label_Anzahl, QString::number(anzahl));

    // The list is rebuilt only when it would read differently: the entries changed, or
    // something was typed into it.
    bool neu = Memo_Tafel->document()->isModified() ||
               gezeigteTafel_.size() != static_cast<std::size_t>(anzahl);
    for (std::int32_t i = 0; !neu && i < anzahl; ++i)
        neu = gezeigteTafel_[static_cast<std::size_t>(i)] != *tafel.Befehl(i);
    if (neu) {
        gezeigteTafel_.clear();
        gezeigteTafel_.reserve(static_cast<std::size_t>(anzahl));
        QString text;
        for (std::int32_t i = 0; i < anzahl; ++i) {
            const TBefehl* b = tafel.Befehl(i);
            gezeigteTafel_.push_back(*b);
            if (i > 0)
                text += QLatin1Char('\n');
            text += ZuAnzeige(AlsText(b));
        }
        Memo_Tafel->setPlainText(text);
        Memo_Tafel->document()->setModified(false);
        Memo_Tafel->setExtraSelections({});
        markierteZeile_ = -1;
    }

    const std::int32_t aktuell = tafel.IndexVon(Maschine->Zustand, Maschine->Band->Zeichen());
    SetzeText(Edit_Befehl, ZuAnzeige(AlsText(tafel.Befehl(aktuell))));
    gewuenschteZeile_ = aktuell;
    if (aktuell == markierteZeile_)
        return;
    constexpr qint64 kBildAbstandMs = 16;
    if (schrittAnzeige_ && letzteMarkierung_.isValid() &&
        letzteMarkierung_.elapsed() < kBildAbstandMs) {
        if (!markierenSpaeter_->isActive())
            markierenSpaeter_->start(static_cast<int>(kBildAbstandMs));
        return;
    }
    MarkiereZeile(aktuell);
}

void TForm1::MarkiereZeile(std::int32_t index) {
    markierenSpaeter_->stop();
    letzteMarkierung_.start();
    markierteZeile_ = index;
    QList<QTextEdit::ExtraSelection> auswahl;
    const QTextBlock zeile = Memo_Tafel->document()->findBlockByNumber(index);
    if (index >= 0 && zeile.isValid()) {
        QTextEdit::ExtraSelection markierung;
        markierung.format.setBackground(QColor(0xFF, 0xE0, 0x60));
        markierung.format.setProperty(QTextFormat::FullWidthSelection, true);
        markierung.cursor = QTextCursor(zeile);
        auswahl.append(markierung);
        // The list's text cursor on the line keeps it scrolled into view.
        Memo_Tafel->setTextCursor(QTextCursor(zeile));
    }
    Memo_Tafel->setExtraSelections(auswahl);
}

void TForm1::SetzeStatus(QLineEdit* edit, std::int32_t wert) {
    // A number the learner is typing is left alone until the field is left; one refused
    // already gives way to the machine's value.
    if (edit->isModified() && edit->window()->focusWidget() == edit &&
        !edit->property(kAbgewiesen).toBool())
        return;
    // (The property is looked up by name: only after a field has refused a text, not at each
    // step of a run.)
    if (abgewiesenGesehen_ && edit->property(kAbgewiesen).toBool())
        edit->setProperty(kAbgewiesen, false);
    const QString text = QString::number(wert);
    if (edit->text() != text)
        edit->setText(text);
    edit->setModified(false);
}

void TForm1::SchrittAnzeigen() {
    schrittAnzeige_ = true;
    struct Ende {
        bool& an;
        ~Ende() { an = false; }
    } ende{schrittAnzeige_};
    Anzeigen();
}

void TForm1::NachSchritt(void*) {
    if (gBeenden) {
        // The window is closing: end the run, touch no window.
        Maschine->Unterbrochen = true;
        return;
    }
    TMaschine& m = *Maschine;
    // The history takes the step (and, in Lauf, the endless-run detector, ending the run
    // after this step's pause on a finding).
    sitzung_.NachSchritt();
    // First the window shows the step, then it stays so for the pause: the window never
    // shows a machine that no longer exists.
    SchrittAnzeigen();
    // A step that halted the machine says so at once, not only after its pause.
    if (m.Gestoppt) {
        TLaufende halt;
        halt.Art = TEnde::StoppBefehl;
        halt.Zustand = m.Zustand;
        GrundZeigen(halt);
    }
    Warte(m.Warten);
    if (gBeenden)
        Maschine->Unterbrochen = true;
}

void TForm1::EditorGeaendert(void*) {
    if (gBeenden)
        return;
    sitzung_.Aendern({.Markieren = false}, {});
    Anzeigen();
}
