#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/datei/UDatei.h"
#include "model/eingabe/UStatusEingabe.h"
#include "model/formate/UAnnahme.h"
#include "model/formate/USitzungDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "model/lauf/UAnfang.h"
#include "ui/UArbeitsblatt.h"
#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UHilfe.h"
#include "ui/UInfo.h"
#include "ui/UKonfigurationen.h"
#include "ui/UTesten.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
#include "ui/UZeichnen.h"
#include "ui/UZustandstafel.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <chrono>
#include <exception>

using namespace Haupt;

// ---------------------------------------------------------------------------------------------
// Buttons and fields

void TForm1::GrundZeigen(const TLaufende& ende) {
    SetzeText(Label_Grund, ZuAnzeige(GrundMitAnnahme(ende, sitzung_.Import())));
}

void TForm1::FehlerAlsGrund() {
    // Called from a catch block: the message as the error box will show it.
    sitzung_.NachFehler();
    try {
        throw;
    } catch (const std::exception& e) {
        if (!gBeenden)
            SetzeText(Label_Grund, ZuAnzeige(FehlerMeldung(FehlerText(e))));
        throw;
    }
}

void TForm1::Button_Bd_sichernClick(void*) {
    sitzung_.BandSichern();
    Anzeigen();
}

void TForm1::Button_Bd_zurueckClick(void*) {
    if (!sitzung_.BandZurueck())
        return;
    GrundZeigen({});
    Anzeigen();
    if (Form2)
        Form2->Anzeigen();
}

void TForm1::Button_ResetClick(void*) {
    sitzung_.Ruecksetzen();
    Anzeigen();
}

void TForm1::Button_BandClick(void*) {
    // Each "Uebernehmen" keeps the new tape, for "Band zurueck".
    Form2->OnAenderung = [this](void* sender) { BandUebernommen(sender); };
    // Opening the editor only to look changes nothing; a tape taken over starts at step 0.
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

void TForm1::BandUebernommen(void*) {
    // The editor or the test window has made its change through the session (VonHand).
    if (!gBeenden)
        Anzeigen();
}

void TForm1::Button_TafelClick(void*) {
    // Every instruction taken over or deleted is a change by hand, made through the session.
    Form4->OnAenderung = [this](void*) {
        if (!gBeenden)
            Anzeigen();
    };
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

bool TForm1::FeldVerlassen(QLineEdit* edit, bool (TSitzung::*setzen)(std::string_view)) {
    const std::optional<std::string> text = AusQString(edit->text());
    if (text && (sitzung_.*setzen)(*text))
        return true;
    // Neither the box taking the focus nor the focus coming back counts as leaving a field.
    eingabeAbgewiesen_ = true;
    eingabefehlerOffen_ = true;
    struct Zurueck {
        bool& offen;
        ~Zurueck() { offen = false; }
    } zurueck{eingabefehlerOffen_};
    // The box says what the field takes; the next refresh (a step, a run) shows the
    // machine's value there again instead of the refused text.
    edit->setProperty(kAbgewiesen, true);
    abgewiesenGesehen_ = true;
    InfoZeigen(this, ZuQString(StatusFehlerText(edit == Edit_Zustand    ? TStatusFeld::Zustand
                                                : edit == Edit_Position ? TStatusFeld::Position
                                                                        : TStatusFeld::Warten)));
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

void TForm1::Edit_ZustandExit(void*) {
    if (FeldVerlassen(Edit_Zustand, &TSitzung::ZustandSetzen))
        Anzeigen();
}

void TForm1::Edit_PositionExit(void*) {
    if (FeldVerlassen(Edit_Position, &TSitzung::PositionSetzen))
        Anzeigen();
}

void TForm1::Edit_WartenExit(void*) {
    FeldVerlassen(Edit_Warten, &TSitzung::WartenSetzen);
}

// ---------------------------------------------------------------------------------------------
// Menu

void TForm1::DateinameInTitel(const QString& pfad) {
    QString name = QFileInfo(pfad).fileName();
    // "[*]" would be taken for the placeholder of the modified mark.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    // The modified mark follows the name.
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : ") + name + QStringLiteral("[*]"));
    MaschinenDatei = NameFuerModell(pfad);
}

QString TForm1::Dateipfad() const {
    return QFile::decodeName(QByteArray::fromStdString(MaschinenDatei));
}

bool TForm1::DialogAusfuehren(QFileDialog* dialog) {
    const bool gewaehlt = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
    // Return pressed while the name completion's list was open can leave that list on the
    // screen, holding the keyboard, with the main window inactive: close every popup of
    // the dialog and make the main window active again.
    for (QCompleter* ergaenzung : dialog->findChildren<QCompleter*>())
        if (QWidget* liste = ergaenzung->popup(); liste != nullptr && liste->isVisible())
            liste->hide();
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    dialog->hide();
    if (!gBeenden) {
        raise();
        activateWindow();
    }
    return gewaehlt;
}

void TForm1::Laden1Click(void*) {
    if (!Vorher())
        return;
    if (DialogAusfuehren(OpenDialog1))
        DateiLaden(OpenDialog1->selectedFiles().constFirst());
    Anzeigen();
}

void TForm1::DateiLaden(const QString& pfad) {
    OpenDialog1->selectFile(pfad);
    std::optional<std::string> bericht;
    try {
        bericht = SitzungLaden(sitzung_, NameFuerModell(pfad));
    } catch (...) {
        // Confirmed or cancelled, failed or not, the window shows the machine as it is;
        // then the failure is reported.
        const std::exception_ptr fehler = std::current_exception();
        Geschuetzt([&] { Anzeigen(); });
        std::rethrow_exception(fehler);
    }
    SetzeOnSchritt();
    DateinameInTitel(pfad);
    if (bericht)
        setWindowTitle(windowTitle() + QStringLiteral(" (Speichern als .tm)"));
    setWindowModified(false);
    GrundZeigen({});
    Anzeigen();
    EditorenLeeren();
    if (bericht)
        InfoZeigen(this, QString::fromStdString(*bericht));
}

void TForm1::Speichern1Click(void*) {
    Speichern();
}

void TForm1::SpeichernUnter1Click(void*) {
    SpeichernMitDialog();
}

bool TForm1::SpeichernMitDialog() {
    // The machine's own file is proposed, in its folder; a machine from another tool's file
    // is saved as a machine file of the same name.
    if (!MaschinenDatei.empty()) {
        const QFileInfo datei(Dateipfad());
        if (sitzung_.Import() && datei.suffix().compare("tm", Qt::CaseInsensitive))
            SaveDialog1->selectFile(datei.dir().filePath(datei.completeBaseName() + ".tm"));
        else
            SaveDialog1->selectFile(datei.filePath());
    }
    if (!DialogAusfuehren(SaveDialog1))
        return false;
    const QString pfad = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(pfad);
    sitzung_.Speichern(NameFuerModell(pfad));
    DateinameInTitel(pfad);
    setWindowModified(false);
    return true;
}

void TForm1::Drucken1Click(void*) {
    DruckenMitFrage(this, *Maschine, sitzung_.Verlauf(), MaschinenDatei,
                    Form6 != nullptr ? Form6->GeladeneAufgabe() : nullptr);
}

void TForm1::Exportieren1Click(void*) {
    // The filters are the table of formats without the machine file (Aufbauen).
    std::vector<TFormat> kFormate;
    for (const TFormatArt& art : Formate())
        if (art.Format != TFormat::Tm)
            kFormate.push_back(art.Format);
    const QStringList filter = ExportDialog1->nameFilters();
    const qsizetype gewaehlt =
        std::max<qsizetype>(0, filter.indexOf(ExportDialog1->selectedNameFilter()));
    ExportDialog1->selectFile(
        NamensVorschlag(FormatEndung(kFormate[static_cast<std::size_t>(gewaehlt)])));
    if (!DialogAusfuehren(ExportDialog1))
        return;
    QString pfad = ExportDialog1->selectedFiles().constFirst();
    // The format of the name's extension, else the one of the filter (its extension added).
    TFormat format;
    if (!FormatAusName(NameFuerModell(pfad), format) || format == TFormat::Tm) {
        const qsizetype nr =
            std::max<qsizetype>(0, filter.indexOf(ExportDialog1->selectedNameFilter()));
        format = kFormate[static_cast<std::size_t>(nr)];
        pfad += QLatin1Char('.') + QString::fromStdString(FormatEndung(format));
    }
    // The machine is written as it starts: where "Schritt zurueck" reaches back to; the
    // questions are the model's, as in the browser.
    bool vonZ0 = true;
    if (const std::string text = ExportStartFrage(sitzung_); !text.empty()) {
        QMessageBox frage(QMessageBox::Question, QApplication::applicationName(),
                          QString::fromStdString(text),
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        frage.setObjectName(QStringLiteral("ExportStartFrage"));
        frage.setDefaultButton(QMessageBox::Yes);
        const int antwort = frage.exec();
        if (antwort == QMessageBox::Cancel)
            return;
        vonZ0 = antwort == QMessageBox::Yes;
    }
    const TExport ergebnis = SitzungExportieren(sitzung_, format, vonZ0, DiagrammOrte());
    if (const std::string text = ExportAusgelassenFrage(format, ergebnis); !text.empty()) {
        QMessageBox frage(QMessageBox::Question, QApplication::applicationName(),
                          QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, this);
        frage.setObjectName(QStringLiteral("ExportFrage"));
        frage.setDefaultButton(QMessageBox::No);
        if (frage.exec() != QMessageBox::Yes)
            return;
    }
    TextInDatei(NameFuerModell(pfad), ergebnis.Text);
}

void TForm1::Neu1Click(void*) {
    if (!Vorher())
        return;
    sitzung_.Neu();
    GrundZeigen({});
    SetzeOnSchritt();
    Anzeigen();
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : neu.tm[*]"));
    setWindowModified(false);
    EditorenLeeren();
}

void TForm1::Info1Click(void*) {
    InfoZeigen(this, InfoText());
}

void TForm1::Diagramm1Click(void*) {
    // Every change drawn is a change by hand, made through the session.
    Form5->OnAenderung = [this](void*) {
        if (!gBeenden)
            Anzeigen();
    };
    if (Form5->isHidden())
        Daneben(Form5, this);
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}

void TForm1::Konfigurationen1Click(void*) {
    Form9->show();
    Form9->raise();
    Form9->activateWindow();
}

void TForm1::Zustandstafel1Click(void*) {
    // Every cell taken over or deleted is a change by hand, made through the session.
    Form8->OnAenderung = [this](void*) {
        if (gBeenden)
            return;
        Anzeigen();
        if (Form4 && Form4->isVisible())
            Form4->Anzeigen();
    };
    if (Form8->isHidden())
        Daneben(Form8, this);
    Form8->show();
    Form8->raise();
    Form8->activateWindow();
}

void TForm1::Rueckgaengig1Click(void*) {
    if (sitzung_.Rueckgaengig())
        NachRueckgaengig();
}

void TForm1::Wiederholen1Click(void*) {
    if (sitzung_.Wiederholen())
        NachRueckgaengig();
}

void TForm1::NachRueckgaengig() {
    // The session has marked the change and told its observers; the windows show it (the
    // grid with the windows that follow the run).
    Anzeigen();
    if (Form2 && Form2->isVisible())
        Form2->Anzeigen();
    if (Form4 && Form4->isVisible())
        Form4->Anzeigen();
}

void TForm1::Bandverlauf1Click(void*) {
    if (Form7->isHidden())
        Daneben(Form7, this);
    Form7->show();
    Form7->raise();
    Form7->activateWindow();
}

void TForm1::Testen1Click(void*) {
    if (Form6->isHidden())
        Daneben(Form6, this);
    Form6->Oeffnen();
}

void TForm1::Hilfe1Click(void*) {
    if (Hilfe == nullptr)
        Hilfe = new THilfe(this);
    Hilfe->show();
    Hilfe->raise();
    Hilfe->activateWindow();
}
