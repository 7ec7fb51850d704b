#include "ui/UTesten.h"

#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"
#include "ui/UZoom.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TForm6* Form6 = nullptr;

namespace {

const QColor kGruen(190, 240, 190);
const QColor kRot(255, 190, 190);
// One portion of a run: about this long, then the window processes its events.
constexpr qint64 kPortionMs = 15;
constexpr std::int64_t kSchritteJeHappen = 20000;

QTableWidgetItem* Zelle(const QString& text) {
    auto* zelle = new QTableWidgetItem(text);
    zelle->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return zelle;
}

} // namespace

TForm6::TForm6(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form6", "Testfaelle");
    resize(900, 480);

    Label_TTitel = new QLabel(QStringLiteral("Keine Testdatei geladen"), this);
    Label_TTitel->setObjectName(QStringLiteral("Label_TTitel"));
    Label_TTitel->setTextFormat(Qt::PlainText);
    Label_TTitel->setFont(SansSchrift(17, true));

    const auto knopf = [this](const char* name, const char* text) {
        auto* k = new QPushButton(QString::fromLatin1(text), this);
        k->setObjectName(QString::fromLatin1(name));
        k->setFont(SansSchrift(17));
        return k;
    };
    Button_TLaden = knopf("Button_TLaden", "&Laden...");
    Button_TPruefen = knopf("Button_TPruefen", "&Pruefen");
    Button_TStopp = knopf("Button_TStopp", "&Stopp");
    Button_TExit = knopf("Button_TExit", "Exit");

    Tabelle_Faelle = new QTableWidget(0, kSpalten, this);
    zeilenHoehe_ = Tabelle_Faelle->verticalHeader()->defaultSectionSize();
    Tabelle_Faelle->setObjectName(QStringLiteral("Tabelle_Faelle"));
    Tabelle_Faelle->setHorizontalHeaderLabels(
        {QStringLiteral("Fall"), QStringLiteral("Eingabe"), QStringLiteral("Erwartet"),
         QStringLiteral("Ergebnis"), QStringLiteral("Schritte"), QStringLiteral("Bestanden")});
    Tabelle_Faelle->verticalHeader()->setVisible(false);
    Tabelle_Faelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabelle_Faelle->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabelle_Faelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns fill the window: the reason takes what the others leave.
    Tabelle_Faelle->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Tabelle_Faelle->horizontalHeader()->setStretchLastSection(true);
    static_assert(kSpalteBestanden == kSpalten - 1, "the reason is the last column");
    Tabelle_Faelle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Tabelle_Faelle->setTextElideMode(Qt::ElideRight);
    Tabelle_Faelle->setToolTip(
        QStringLiteral("Doppelklick: die Eingabe des Falls aufs Band der Maschine legen"));

    Label_TGrund = new QLabel(this);
    Label_TGrund->setObjectName(QStringLiteral("Label_TGrund"));
    Label_TGrund->setTextFormat(Qt::PlainText);
    Label_TGrund->setWordWrap(true);
    Label_TGrund->setFont(SansSchrift(17));
    Label_TGrund->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Label_TErgebnis = new QLabel(this);
    Label_TErgebnis->setObjectName(QStringLiteral("Label_TErgebnis"));
    Label_TErgebnis->setTextFormat(Qt::PlainText);
    Label_TErgebnis->setFont(SansSchrift(17, true));

    OpenDialog_Test = new QFileDialog(this);
    OpenDialog_Test->setObjectName(QStringLiteral("OpenDialog_Test"));
    OpenDialog_Test->setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog_Test->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog_Test->setFileMode(QFileDialog::ExistingFile);
    OpenDialog_Test->setNameFilter(QStringLiteral("Testfaelle (*.tmtest)"));
    OpenDialog_Test->setDefaultSuffix(QStringLiteral("tmtest"));

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Button_TLaden);
    knoepfe->addWidget(Button_TPruefen);
    knoepfe->addWidget(Button_TStopp);
    knoepfe->addStretch();
    knoepfe->addWidget(Button_TExit);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label_TTitel);
    spalte->addLayout(knoepfe);
    spalte->addWidget(Tabelle_Faelle, 1);
    spalte->addWidget(Label_TGrund);
    spalte->addWidget(Label_TErgebnis);

    takt_ = new QTimer(this);
    takt_->setInterval(0);
    connect(takt_, &QTimer::timeout, this, [this] { Geschuetzt([this] { Weiter(); }); });
    connect(Button_TLaden, &QPushButton::clicked, this,
            [this] { Button_TLadenClick(Button_TLaden); });
    connect(Button_TPruefen, &QPushButton::clicked, this,
            [this] { Button_TPruefenClick(Button_TPruefen); });
    connect(Button_TStopp, &QPushButton::clicked, this,
            [this] { Button_TStoppClick(Button_TStopp); });
    connect(Button_TExit, &QPushButton::clicked, this, [this] { Geschuetzt([this] { close(); }); });
    connect(Tabelle_Faelle, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int) { FallAufsBand(zeile); });
    connect(Tabelle_Faelle, &QTableWidget::itemSelectionChanged, this, [this] { GrundZeigen(); });
    KnoepfeSetzen();
    Zoom::Anmelden(this, [this](double f) {
        Tabelle_Faelle->verticalHeader()->setDefaultSectionSize(
            static_cast<int>(zeilenHoehe_ * f + 0.5));
    });
}

TForm6::~TForm6() = default;

void TForm6::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Closing the window ends the run; minimising it does not.
    if (!e->spontaneous())
        Button_TStoppClick(this);
}

void TForm6::Oeffnen() {
    show();
    raise();
    activateWindow();
}

void TForm6::KnoepfeSetzen() {
    Button_TPruefen->setEnabled(geladen_ && !Laeuft());
    Button_TStopp->setEnabled(Laeuft());
}

bool TForm6::DateiLaden(const std::string& name) {
    Button_TStoppClick(this);
    const TAufgabeGelesen gelesen = AufgabeLaden(name);
    if (!gelesen.Ok()) {
        std::string text = gelesen.FehlerText();
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        FehlerAnzeigen(text);
        return false;
    }
    aufgabe_ = gelesen.Aufgabe;
    geladen_ = true;
    ergebnisse_.clear();
    ergebnisse_.resize(aufgabe_.Faelle.size());
    Label_TTitel->setText(ZuQString(aufgabe_.Titel));
    Tabelle_Faelle->setRowCount(static_cast<int>(aufgabe_.Faelle.size()));
    for (std::size_t i = 0; i < aufgabe_.Faelle.size(); ++i)
        FallZeigen(i);
    Tabelle_Faelle->resizeColumnsToContents();
    // A long tape (a busy beaver's) is elided rather than making the column run off; the
    // reason's column stretches over the rest.
    const int hoechstens = static_cast<int>(320 * Zoom::Faktor(this));
    for (int spalte = 0; spalte < kSpalteBestanden; ++spalte)
        Tabelle_Faelle->setColumnWidth(spalte,
                                       std::min(Tabelle_Faelle->columnWidth(spalte), hoechstens));
    // Sizing to the contents took the reason's column out of its stretch: it gets the rest of
    // the width again.
    Tabelle_Faelle->horizontalHeader()->setStretchLastSection(false);
    Tabelle_Faelle->horizontalHeader()->setStretchLastSection(true);
    GrundZeigen();
    Zaehlen();
    KnoepfeSetzen();
    return true;
}

void TForm6::FallZeigen(std::size_t index) {
    const TFall& fall = aufgabe_.Faelle[index];
    const int zeile = static_cast<int>(index);
    Tabelle_Faelle->setItem(zeile, kSpalteFall, Zelle(QString::number(fall.Nummer)));
    Tabelle_Faelle->setItem(zeile, kSpalteEingabe, Zelle(ZuAnzeige(fall.Eingabe)));
    Tabelle_Faelle->setItem(zeile, kSpalteErwartet, Zelle(ZuAnzeige(ErwartungText(fall.Erwartet))));
    for (int spalte : {kSpalteErgebnis, kSpalteSchritte, kSpalteBestanden})
        Tabelle_Faelle->setItem(zeile, spalte, Zelle(QString()));
}

void TForm6::ErgebnisZeigen(std::size_t index, const TFallErgebnis& r) {
    const int zeile = static_cast<int>(index);
    auto* ergebnis = Zelle(ZuAnzeige(r.Ergebnis));
    if (!r.Meldung.empty())
        ergebnis->setToolTip(ZuQString(r.Meldung));
    Tabelle_Faelle->setItem(zeile, kSpalteErgebnis, ergebnis);
    Tabelle_Faelle->setItem(zeile, kSpalteSchritte, Zelle(QString::number(r.Schritte)));
    auto* bestanden = Zelle(GrundText(r));
    bestanden->setToolTip(bestanden->text());
    const QColor farbe = r.Bestanden() ? kGruen : kRot;
    bestanden->setBackground(farbe);
    ergebnis->setBackground(farbe);
    Tabelle_Faelle->setItem(zeile, kSpalteBestanden, bestanden);
    GrundZeigen();
}

QString TForm6::GrundText(const TFallErgebnis& r) {
    if (r.Bestanden())
        return QStringLiteral("ja");
    return QStringLiteral("nein: ") +
           ZuAnzeige(r.Meldung.empty() ? AusgangText(r.Ausgang) : r.Meldung);
}

void TForm6::GrundZeigen() {
    const int zeile = Tabelle_Faelle->currentRow();
    const QTableWidgetItem* grund = zeile >= 0 && Tabelle_Faelle->selectionModel()->hasSelection()
                                        ? Tabelle_Faelle->item(zeile, kSpalteBestanden)
                                        : nullptr;
    Label_TGrund->setText(
        grund == nullptr || grund->text().isEmpty()
            ? QString()
            : QStringLiteral("Fall %1: %2")
                  .arg(Tabelle_Faelle->item(zeile, kSpalteFall)->text(), grund->text()));
}

void TForm6::Zaehlen() {
    std::int32_t bestanden = 0, fertig = 0;
    for (const auto& r : ergebnisse_) {
        if (r) {
            ++fertig;
            bestanden += r->Bestanden() ? 1 : 0;
        }
    }
    const auto n = static_cast<std::int32_t>(aufgabe_.Faelle.size());
    QString text = ZuQString(Zusammenfassung(bestanden, n));
    if (Laeuft())
        text += QStringLiteral(" (laeuft: Fall %1 von %2)").arg(laufIndex_ + 1).arg(n);
    else if (fertig == 0)
        text = (n == 1 ? QStringLiteral("1 Fall") : QStringLiteral("%1 Faelle").arg(n)) +
               QStringLiteral(", noch nicht geprueft");
    else if (fertig < n)
        text += QStringLiteral(" (%1 nicht geprueft)").arg(n - fertig);
    Label_TErgebnis->setText(text);
}

void TForm6::Button_TLadenClick(void*) {
    Geschuetzt([this] {
        if (OpenDialog_Test->exec() != QDialog::Accepted ||
            OpenDialog_Test->selectedFiles().isEmpty())
            return;
        const QString pfad = OpenDialog_Test->selectedFiles().constFirst();
        OpenDialog_Test->selectFile(pfad);
        DateiLaden(NameFuerModell(pfad));
    });
}

void TForm6::Button_TPruefenClick(void*) {
    Geschuetzt([this] {
        if (!geladen_ || Laeuft() || !Maschine)
            return;
        auto vorlage = std::make_unique<TMaschine>();
        MaschineKopieren(*Maschine, *vorlage);
        vorlage_ = std::move(vorlage);
        ergebnisse_.clear();
        ergebnisse_.resize(aufgabe_.Faelle.size());
        for (std::size_t i = 0; i < aufgabe_.Faelle.size(); ++i)
            FallZeigen(i);
        laufIndex_ = 0;
        if (aufgabe_.Faelle.empty())
            return;
        lauf_ = std::make_unique<TFallLauf>(*vorlage_, aufgabe_, aufgabe_.Faelle[0]);
        KnoepfeSetzen();
        Zaehlen();
        takt_->start();
    });
}

void TForm6::Weiter() {
    if (!lauf_)
        return;
    QElapsedTimer uhr;
    uhr.start();
    while (lauf_ && uhr.elapsed() < kPortionMs) {
        if (!lauf_->Weiter(kSchritteJeHappen))
            continue;
        ergebnisse_[laufIndex_] = std::make_unique<TFallErgebnis>(lauf_->Ergebnis());
        ErgebnisZeigen(laufIndex_, lauf_->Ergebnis());
        lauf_.reset();
        if (++laufIndex_ < aufgabe_.Faelle.size())
            lauf_ = std::make_unique<TFallLauf>(*vorlage_, aufgabe_, aufgabe_.Faelle[laufIndex_]);
    }
    if (lauf_) {
        Tabelle_Faelle->setItem(static_cast<int>(laufIndex_), kSpalteSchritte,
                                Zelle(QString::number(lauf_->Schritte())));
    } else {
        takt_->stop();
        vorlage_.reset();
        KnoepfeSetzen();
    }
    Zaehlen();
}

void TForm6::Button_TStoppClick(void*) {
    Geschuetzt([this] {
        if (!lauf_)
            return;
        takt_->stop();
        lauf_->Abbrechen();
        ergebnisse_[laufIndex_] = std::make_unique<TFallErgebnis>(lauf_->Ergebnis());
        ErgebnisZeigen(laufIndex_, lauf_->Ergebnis());
        lauf_.reset();
        vorlage_.reset();
        KnoepfeSetzen();
        Zaehlen();
    });
}

void TForm6::FallAufsBand(int zeile) {
    Geschuetzt([this, zeile] {
        if (!Maschine || zeile < 0 || static_cast<std::size_t>(zeile) >= aufgabe_.Faelle.size())
            return;
        const TFall& fall = aufgabe_.Faelle[static_cast<std::size_t>(zeile)];
        // As the tape editor takes a tape over: the cells, position 0, then the main
        // window's refresh; here also the case's start state, to follow it step by step. A
        // change by hand through the session, kept for "Band zurueck".
        if (Sitzung != nullptr && Maschine == Sitzung->Geteilt()) {
            Sitzung->FallAufsBand(fall.Eingabe, fall.Start);
        } else {
            const TBandText band = BandAusText(fall.Eingabe);
            Maschine->Band->Setzen(band.Links, band.Zeichen, band.Rechts);
            Maschine->Zustand = fall.Start;
            Maschine->Schritte = 0;
            Maschine->Gestoppt = false;
        }
        if (OnBandGelegt)
            OnBandGelegt(this);
    });
}
