#include "ui/haupt.h"
#include "ui/haupt_intern.h"

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "ui/UAenderungen.h"
#include "ui/UArbeitsblatt.h"
#include "ui/UBandverlauf.h"
#include "ui/UDiagramm.h"
#include "ui/UGemeinsam.h"
#include "ui/UHilfe.h"
#include "ui/UTesten.h"
#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"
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

namespace {
// The reason line's limits for the values typed into the status fields: a state needs a
// table key, a delay a pause that fits in 32 bits of milliseconds.
constexpr std::int32_t kZustandGrenze = 2147483;
constexpr std::int32_t kWartenGrenze = 21474836;
} // namespace

void TForm1::GrundZeigen(const TLaufende& ende) {
    SetzeText(Label_Grund, ZuAnzeige(GrundText(ende)));
}

void TForm1::FehlerAlsGrund() {
    // Called from a catch block: the message as the error box will show it.
    try {
        throw;
    } catch (const std::exception& e) {
        if (!gBeenden)
            SetzeText(Label_Grund, ZuAnzeige(FehlerMeldung(FehlerText(e))));
        throw;
    }
}

void TForm1::Button_Bd_sichernClick(void*) {
    bandSicherung_.Sichern(*Maschine);
    Anzeigen();
}

void TForm1::Button_Bd_zurueckClick(void*) {
    // A run in progress ends after its step, as with "Stopp".
    Maschine->Unterbrochen = true;
    TStandAenderung::TStand alt = TStandAenderung::TStand::Von(*Maschine);
    if (!bandSicherung_.Zurueck(*Maschine))
        return;
    Aenderungen::Aufnehmen(
        std::make_unique<TStandAenderung>(Maschine, std::move(alt), "Band zurueck"));
    VerlaufNeu();
    GrundZeigen({});
    Anzeigen();
    if (Form2)
        Form2->Anzeigen();
}

void TForm1::Button_ResetClick(void*) {
    Maschine->Gestoppt = false;
    Anzeigen();
}

void TForm1::Button_BandClick(void*) {
    // Each "Uebernehmen" keeps the new tape, for "Band zurueck".
    Form2->OnAenderung = [this](void* sender) { BandUebernommen(sender); };
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
    Maschine->Schritte = 0;
    EditorGeaendert(this);
}

void TForm1::BandUebernommen(void* Sender) {
    if (Maschine)
        bandSicherung_.Sichern(*Maschine);
    VonHandGeaendert();
    EditorGeaendert(Sender);
}

void TForm1::Button_TafelClick(void*) {
    // Every instruction taken over or deleted is a change made by hand.
    Form4->OnAenderung = [this](void* sender) {
        VonHandGeaendert();
        EditorGeaendert(sender);
    };
    Form4->show();
    Form4->raise();
    Form4->activateWindow();
}

void TForm1::Edit_ZustandExit(void*) {
    const std::int32_t vorher = Maschine->Zustand;
    if (LiesZahl(Maschine->Zustand, Edit_Zustand, -kZustandGrenze, kZustandGrenze, true)) {
        // Leaving the field unchanged (say, to click "Schritt zurueck") keeps the history.
        if (Maschine->Zustand != vorher) {
            Aenderungen::Aufnehmen(std::make_unique<TZahlAenderung>(
                Maschine, TZahlAenderung::TArt::Zustand, vorher, Maschine->Zustand));
            VerlaufNeu();
            VonHandGeaendert();
        }
        Anzeigen();
    }
}

void TForm1::Edit_PositionExit(void*) {
    std::int32_t p = 0;
    if (LiesZahl(p, Edit_Position)) {
        if (p != Maschine->Band->Position()) {
            const std::int32_t alt = Maschine->Band->Position();
            Maschine->Band->GeheZu(p);
            Aenderungen::Aufnehmen(
                std::make_unique<TZahlAenderung>(Maschine, TZahlAenderung::TArt::Position, alt, p));
            VerlaufNeu();
            VonHandGeaendert();
        }
        Anzeigen();
    }
}

void TForm1::Edit_WartenExit(void*) {
    // The delay is part of the machine file.
    const std::int32_t vorher = Maschine->Warten;
    if (LiesZahl(Maschine->Warten, Edit_Warten, -kWartenGrenze, kWartenGrenze) &&
        Maschine->Warten != vorher) {
        Aenderungen::Aufnehmen(std::make_unique<TZahlAenderung>(
            Maschine, TZahlAenderung::TArt::Warten, vorher, Maschine->Warten));
        VonHandGeaendert();
    }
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
    std::optional<TImport> import;
    try {
        TFormat format;
        if (FormatAusName(NameFuerModell(pfad), format) && format == TFormat::Tm) {
            Maschine->LadenAusDatei(NameFuerModell(pfad));
        } else {
            // Another tool's file (or one recognised by its content): read whole, then
            // taken over as a machine file is, into the same tape and table.
            TGeleseneMaschine gelesen = MaschineAusDatei(NameFuerModell(pfad));
            if (gelesen.Import.Format != TFormat::Tm)
                gelesen.Maschine->Warten = Maschine->Warten; // the formats hold no delay
            TLeseDatei text = TLeseDatei::AusText(Exportieren(*gelesen.Maschine, TFormat::Tm).Text);
            Maschine->Laden(text);
            if (gelesen.Import.Format != TFormat::Tm)
                import = std::move(gelesen.Import);
        }
    } catch (...) {
        // Confirmed or cancelled, failed or not, the window shows the machine as it is;
        // then the failure is reported.
        const std::exception_ptr fehler = std::current_exception();
        Aenderungen::Leeren();
        VerlaufNeu();
        Geschuetzt([&] { Anzeigen(); });
        std::rethrow_exception(fehler);
    }
    Aenderungen::Leeren();
    SetzeOnSchritt();
    import_ = std::move(import);
    Zustandsnamen = import_ ? import_->Namen : std::vector<std::string>{};
    DateinameInTitel(pfad);
    if (import_)
        setWindowTitle(windowTitle() + QStringLiteral(" (Speichern als .tm)"));
    setWindowModified(false);
    // "Band zurueck" returns to the tape just loaded.
    bandSicherung_.Sichern(*Maschine);
    VerlaufNeu();
    GrundZeigen({});
    Anzeigen();
    if (import_)
        InfoZeigen(this, QString::fromStdString(import_->Bericht()));
}

void TForm1::Speichern1Click(void*) {
    SpeichernMitDialog();
}

bool TForm1::SpeichernMitDialog() {
    // The machine's own file is proposed, in its folder; a machine from another tool's file
    // is saved as a machine file of the same name.
    if (!MaschinenDatei.empty()) {
        const QFileInfo datei(Dateipfad());
        if (import_ && datei.suffix().compare("tm", Qt::CaseInsensitive))
            SaveDialog1->selectFile(datei.dir().filePath(datei.completeBaseName() + ".tm"));
        else
            SaveDialog1->selectFile(datei.filePath());
    }
    if (!DialogAusfuehren(SaveDialog1))
        return false;
    const QString pfad = SaveDialog1->selectedFiles().constFirst();
    SaveDialog1->selectFile(pfad);
    Maschine->SpeichernInDatei(NameFuerModell(pfad));
    DateinameInTitel(pfad);
    setWindowModified(false);
    return true;
}

void TForm1::Drucken1Click(void*) {
    ArbeitsblattVorschau(this, *Maschine, MaschinenDatei);
}

void TForm1::Exportieren1Click(void*) {
    static const TFormat kFormate[] = {TFormat::Jflap, TFormat::Yaml, TFormat::Text,
                                       TFormat::Biber};
    const QStringList filter = ExportDialog1->nameFilters();
    const qsizetype gewaehlt =
        std::max<qsizetype>(0, filter.indexOf(ExportDialog1->selectedNameFilter()));
    ExportDialog1->selectFile(NamensVorschlag(FormatEndung(kFormate[gewaehlt])));
    if (!DialogAusfuehren(ExportDialog1))
        return;
    QString pfad = ExportDialog1->selectedFiles().constFirst();
    // The format of the name's extension, else the one of the filter (its extension added).
    TFormat format;
    if (!FormatAusName(NameFuerModell(pfad), format) || format == TFormat::Tm) {
        const qsizetype nr =
            std::max<qsizetype>(0, filter.indexOf(ExportDialog1->selectedNameFilter()));
        format = kFormate[nr];
        pfad += QLatin1Char('.') + QString::fromStdString(FormatEndung(format));
    }
    const TExport ergebnis = Exportieren(*Maschine, format, import_ ? &*import_ : nullptr);
    if (!ergebnis.Ausgelassen.empty()) {
        QString liste;
        for (const std::string& was : ergebnis.Ausgelassen)
            liste += QStringLiteral("\n- ") + QString::fromStdString(was);
        QMessageBox frage(QMessageBox::Question, QApplication::applicationName(),
                          QStringLiteral("Die Datei im Format %1 haelt nicht:%2\n\nTrotzdem "
                                         "exportieren?")
                              .arg(QString::fromStdString(FormatName(format)), liste),
                          QMessageBox::Yes | QMessageBox::No, this);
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
    import_.reset();
    Zustandsnamen.clear();
    MaschinenDatei.clear();
    Maschine->Tafel->Leeren();
    Maschine->Create();
    Aenderungen::Leeren();
    bandSicherung_.Vergessen();
    VerlaufNeu();
    GrundZeigen({});
    SetzeOnSchritt();
    Anzeigen();
    setWindowTitle(QStringLiteral("Zellomat V 0.nix  : neu.tm[*]"));
    setWindowModified(false);
    if (Form2)
        Form2->MaschineErsetzt();
    if (Form4)
        Form4->MaschineErsetzt();
}

void TForm1::Info1Click(void*) {
    InfoZeigen(this, QStringLiteral("Arbeitsgruppe Zellomat:\r"
                                    "Praktikumsprojekt Turingmaschine, "
                                    "Fachbereich Informatik, Oktober 2003"));
}

void TForm1::Diagramm1Click(void*) {
    if (Form5->isHidden())
        Daneben(Form5, this);
    Form5->show();
    Form5->raise();
    Form5->activateWindow();
}

void TForm1::Zustandstafel1Click(void*) {
    // Every cell taken over or deleted is a change made by hand.
    Form8->OnAenderung = [this](void* sender) {
        VonHandGeaendert();
        EditorGeaendert(sender);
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
    Aenderungen::Rueckgaengig();
}

void TForm1::Wiederholen1Click(void*) {
    Aenderungen::Wiederholen();
}

void TForm1::NachRueckgaengig() {
    VonHandGeaendert();
    EditorGeaendert(this);
    if (Form2 && Form2->isVisible())
        Form2->Anzeigen();
    if (Form4 && Form4->isVisible())
        Form4->Anzeigen();
    if (Form8)
        Form8->Nachfuehren();
}

void TForm1::Bandverlauf1Click(void*) {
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
