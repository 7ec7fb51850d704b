/*
 * Runs the loaded test cases on the program's machine and shows a table of results, a
 * counterexample and a summary. Uebernehmen takes over a file and sizes ergebnisse_ and fertig_ to
 * its cases; Button_TPruefenClick copies the machine and starts takt_, whose ticks call Weiter,
 * and each finished case goes to ErgebnisNehmen. Both arrays share their index with
 * aufgabe_.Faelle, and the model is told after each change of them. The table's pointer and
 * Stand(), noted at the start, later tell Nachfuehren whether the results still belong to the
 * table.
 */
#include "ui/UTesten.h"

#include "model/datei/UPlattform.h"
#include "model/unterricht/UBewertung.h"
#include "ui/UFolgen.h"
#include "ui/UGemeinsam.h"
#include "ui/UMusterDialog.h"
#include "ui/UProgramm.h"
#include "ui/UTestenModell.h"
#include "ui/UZoom.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

TForm6* Form6 = nullptr;

namespace {

// One portion of a run: about this long, then the window processes its events.
constexpr qint64 kPortionMs = 15;
// Steps a case may take between two looks at the clock in Weiter. A larger number lets a portion
// overrun kPortionMs further, a smaller one spends more time on the clock.
constexpr std::int64_t kSchritteJeHappen = 20000;

// The window hands its own column constants to the model, as in modell_->Text(zeile,
// kSpalteBestanden). If the two lists drifted apart, the wrong column would be read without an
// error.
static_assert(int{TForm6::kSpalteFall} == int{TFaelleModell::kSpalteFall} &&
                  int{TForm6::kSpalteErgebnis} == int{TFaelleModell::kSpalteErgebnis} &&
                  int{TForm6::kSpalteBestanden} == int{TFaelleModell::kSpalteBestanden} &&
                  int{TForm6::kSpalten} == int{TFaelleModell::kSpalten},
              "the window's columns are the model's");

} // namespace

TForm6::TForm6(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form6", "Testfaelle");
    // Results of a table that has changed are out of date: told with every refresh.
    Folgen::Anmelden(this, {[this] { Nachfuehren(); }, {}});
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
    Button_Erzeugen = knopf("Button_Erzeugen", "Aus Musterloesung erzeugen...");
    Button_Gegenbeispiel = knopf("Button_Gegenbeispiel", "Aufs Band");
    Button_Gegenbeispiel->setToolTip(
        QStringLiteral("Das Gegenbeispiel aufs Band der Maschine legen, zum Verfolgen Schritt "
                       "fuer Schritt"));
    Label_Gegenbeispiel = new QLabel(this);
    Label_Gegenbeispiel->setObjectName(QStringLiteral("Label_Gegenbeispiel"));
    Label_Gegenbeispiel->setTextFormat(Qt::PlainText);
    Label_Gegenbeispiel->setWordWrap(true);
    Label_Gegenbeispiel->setFont(SansSchrift(17, true));
    Label_Gegenbeispiel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Label and button stay hidden until GegenbeispielZeigen has a failed case to show.
    Label_Gegenbeispiel->hide();
    Button_Gegenbeispiel->hide();
    Dialog_Muster = new TMusterDialog(this);
    SaveDialog_Muster = new QFileDialog(this);
    SaveDialog_Muster->setObjectName(QStringLiteral("SaveDialog_Muster"));
    SaveDialog_Muster->setOption(QFileDialog::DontUseNativeDialog);
    SaveDialog_Muster->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog_Muster->setNameFilter(QStringLiteral("Testfaelle (*.tmtest)"));
    SaveDialog_Muster->setDefaultSuffix(QStringLiteral("tmtest"));

    // The model gets the containers once; later changes are told to it through Neu,
    // ErgebnisseGeleert, ErgebnisDa and Laufend.
    modell_ = new TFaelleModell(aufgabe_, ergebnisse_, fertig_, this);
    Tabelle_Faelle = new QTableView(this);
    Tabelle_Faelle->setModel(modell_);
    // Read before the zoom is registered and kept, so that each zoom scales from the same base and
    // roundings do not add up.
    zeilenHoehe_ = Tabelle_Faelle->verticalHeader()->defaultSectionSize();
    Tabelle_Faelle->setObjectName(QStringLiteral("Tabelle_Faelle"));
    Tabelle_Faelle->verticalHeader()->setVisible(false);
    // Every row as high as the font: the view never measures the rows.
    Tabelle_Faelle->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Sizing a column to its contents looks at the rows in view only; the model names the
    // row with the longest text (SpaltenAnpassen).
    Tabelle_Faelle->horizontalHeader()->setResizeContentsPrecision(0);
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
    knoepfe->addWidget(Button_Erzeugen);
    knoepfe->addStretch();
    knoepfe->addWidget(Button_TExit);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(Label_TTitel);
    spalte->addLayout(knoepfe);
    auto* gegenbeispiel = new QHBoxLayout;
    gegenbeispiel->addWidget(Label_Gegenbeispiel, 1);
    gegenbeispiel->addWidget(Button_Gegenbeispiel);
    spalte->addLayout(gegenbeispiel);
    spalte->addWidget(Tabelle_Faelle, 1);
    spalte->addWidget(Label_TGrund);
    spalte->addWidget(Label_TErgebnis);

    // Both timers have an interval of 0: they fire whenever the event loop has dealt with the
    // waiting events. Loading and checking thus move on in portions while the window still answers
    // to clicks.
    ladeTakt_ = new QTimer(this);
    ladeTakt_->setInterval(0);
    connect(ladeTakt_, &QTimer::timeout, this, [this] { Geschuetzt([this] { LadenWeiter(); }); });
    takt_ = new QTimer(this);
    takt_->setInterval(0);
    connect(takt_, &QTimer::timeout, this, [this] { Geschuetzt([this] { Weiter(); }); });
    // The click handlers and FallAufsBand call Geschuetzt themselves, so their connections need no
    // wrapper; the timers and close() get theirs here.
    connect(Button_TLaden, &QPushButton::clicked, this,
            [this] { Button_TLadenClick(Button_TLaden); });
    connect(Button_TPruefen, &QPushButton::clicked, this,
            [this] { Button_TPruefenClick(Button_TPruefen); });
    connect(Button_TStopp, &QPushButton::clicked, this,
            [this] { Button_TStoppClick(Button_TStopp); });
    connect(Button_TExit, &QPushButton::clicked, this, [this] { Geschuetzt([this] { close(); }); });
    connect(Button_Erzeugen, &QPushButton::clicked, this,
            [this] { Button_ErzeugenClick(Button_Erzeugen); });
    // The index is read at the click, so it is the counterexample of that moment; FallAufsBand
    // turns -1 away.
    connect(Button_Gegenbeispiel, &QPushButton::clicked, this,
            [this] { FallAufsBand(gegenbeispiel_); });
    connect(Tabelle_Faelle, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { FallAufsBand(index.row()); });
    connect(Tabelle_Faelle->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { GrundZeigen(); });
    KnoepfeSetzen();
    Zoom::Anmelden(this, [this](double f) {
        // Adding 0.5 rounds to the nearest pixel: a height of 30 at factor 1.25 gives 37.5 + 0.5,
        // so 38.
        Tabelle_Faelle->verticalHeader()->setDefaultSectionSize(
            static_cast<int>(zeilenHoehe_ * f + 0.5));
        SpaltenAnpassen(); // in the new size of the font
    });
}

TForm6::~TForm6() = default;

void TForm6::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Closing the window ends the run; minimising it does not.
    if (!e->spontaneous()) {
        // Stopping goes through the button's handler, so the case in progress is still entered in
        // the results; without a run the handler returns at once.
        LadenAbbrechen();
        Button_TStoppClick(this);
    }
}

void TForm6::Oeffnen() {
    show();
    raise();
    activateWindow();
}

// Works from the present state alone, so it has to be called after each change of geladen_, of the
// run or of the loading. Generating cases needs no loaded file, hence the shorter condition for
// its button.
void TForm6::KnoepfeSetzen() {
    Button_TPruefen->setEnabled(geladen_ && !Laeuft() && !LadenLaeuft());
    Button_TStopp->setEnabled(Laeuft());
    Button_Erzeugen->setEnabled(!Laeuft());
}

bool TForm6::DateiLaden(const std::string& name) {
    // Both end before aufgabe_ is replaced: the run in progress was made from it, and laufIndex_
    // counts in the old list.
    LadenAbbrechen();
    Button_TStoppClick(this);
    return Uebernehmen(AufgabeLaden(name));
}

bool TForm6::Uebernehmen(TAufgabeGelesen gelesen) {
    // A faulty file changes nothing here: the cases and results loaded before stay in place, and
    // the fault is shown.
    if (!gelesen.Ok()) {
        std::string text = gelesen.FehlerText();
        // Trailing line breaks would show as empty lines below the message.
        while (!text.empty() && text.back() == '\n')
            text.pop_back();
        FehlerAnzeigen(text);
        return false;
    }
    // All of this must fit together before modell_->Neu(): one entry per case in both arrays, both
    // counters at 0, and -1 for no counterexample.
    aufgabe_ = std::move(gelesen.Aufgabe);
    geladen_ = true;
    ergebnisse_.assign(aufgabe_.Faelle.size(), TFallErgebnis());
    fertig_.assign(aufgabe_.Faelle.size(), 0);
    anzahlFertig_ = anzahlBestanden_ = 0;
    gegenbeispiel_ = -1;
    modell_->Neu();
    Label_TTitel->setText(ZuQString(aufgabe_.Titel));
    SpaltenAnpassen();
    GrundZeigen();
    Zaehlen();
    KnoepfeSetzen();
    return true;
}

void TForm6::SpaltenAnpassen() {
    // The header and the rows in view; then the row the model names as the longest text of
    // each column, so that no column is measured over all its rows.
    Tabelle_Faelle->resizeColumnsToContents();
    // A long tape (a busy beaver's) is elided rather than making the column run off; the
    // reason's column stretches over the rest.
    const int hoechstens = static_cast<int>(320 * Zoom::Faktor(this));
    // A column's width includes the grid line, but the size hint of a cell does not.
    const int gitter = Tabelle_Faelle->showGrid() ? 1 : 0;
    for (int spalte = 0; spalte < kSpalteBestanden; ++spalte) {
        int breite = Tabelle_Faelle->columnWidth(spalte);
        // A negative row means that the model names none for this column. At zoom 1, a width of 90
        // from the rows in view and a longest text of 400 give 400, which the cap cuts to 320.
        if (const int zeile = modell_->LaengsteZeile(spalte); zeile >= 0)
            breite = std::max(
                breite,
                Tabelle_Faelle->sizeHintForIndex(modell_->index(zeile, spalte)).width() + gitter);
        Tabelle_Faelle->setColumnWidth(spalte, std::min(breite, hoechstens));
    }
    // Sizing to the contents took the reason's column out of its stretch: it gets the rest of
    // the width again.
    Tabelle_Faelle->horizontalHeader()->setStretchLastSection(false);
    Tabelle_Faelle->horizontalHeader()->setStretchLastSection(true);
}

void TForm6::Nachfuehren() {
    // Nothing is cleared during a check: its cases work on the copied table. If the real one
    // changes meanwhile, the first refresh after the check finds the difference.
    if (Laeuft() || !Maschine || !Maschine->Tafel)
        return;
    // The pointer catches a table that was replaced, Stand() a change within the same one. The
    // stored pointer is compared here, not followed. Without results there is nothing to go out of
    // date.
    if (anzahlFertig_ == 0 ||
        (geprueftTafel_ == Maschine->Tafel.get() && geprueftStand_ == Maschine->Tafel->Stand()))
        return;
    // The results belong to a table that is gone: they are cleared, not shown as if true.
    ErgebnisseLeeren();
    // The clearing set anzahlFertig_ to 0, so later refreshes return early; this flag keeps the
    // hint in Zaehlen until the next check starts.
    veraltet_ = true;
    GrundZeigen();
    Zaehlen();
}

// Assigning instead of clearing keeps one entry per case, which ErgebnisNehmen indexes without a
// check. The labels are left to the callers.
void TForm6::ErgebnisseLeeren() {
    ergebnisse_.assign(aufgabe_.Faelle.size(), TFallErgebnis());
    fertig_.assign(aufgabe_.Faelle.size(), 0);
    anzahlFertig_ = anzahlBestanden_ = 0;
    gegenbeispiel_ = -1;
    modell_->ErgebnisseGeleert();
}

void TForm6::ErgebnisNehmen(std::size_t index, const TFallErgebnis& r) {
    // A case may be entered again, so an earlier pass is first taken out of the count. With 3
    // passed, replacing a pass by a failure gives 2, and by another pass 3 - 1 + 1 = 3.
    if (fertig_[index] == 0) {
        ++anzahlFertig_;
        fertig_[index] = 1;
    } else if (ergebnisse_[index].Bestanden()) {
        --anzahlBestanden_;
    }
    ergebnisse_[index] = r;
    if (r.Bestanden())
        ++anzahlBestanden_;
    // The counterexample: the failed case with the shortest input, the first of equal ones.
    const auto laenge = [this](std::size_t k) { return EingabeLaenge(aufgabe_.Faelle[k]); };
    // Failures with inputs of length 4, 2 and 2 at the indices 0, 3 and 5 leave 3, in whatever
    // order they arrive.
    if (!r.Bestanden()) {
        // Without a counterexample the cast turns -1 into a huge index. The test for < 0 therefore
        // stands first, and laenge(bisher) is then not evaluated.
        const auto bisher = static_cast<std::size_t>(gegenbeispiel_);
        if (gegenbeispiel_ < 0 || laenge(index) < laenge(bisher) ||
            (laenge(index) == laenge(bisher) && index < bisher))
            gegenbeispiel_ = static_cast<int>(index);
    }
    modell_->ErgebnisDa(index);
    GrundZeigen();
}

// Called when the selection changes and also when results do, since the selected case may just
// have got its reason. A current row can exist without a selection, so both are asked; without
// either, or without a reason, the label is emptied.
void TForm6::GrundZeigen() {
    const int zeile = Tabelle_Faelle->currentIndex().row();
    const QString grund = zeile >= 0 && Tabelle_Faelle->selectionModel()->hasSelection()
                              ? modell_->Text(zeile, kSpalteBestanden)
                              : QString();
    Label_TGrund->setText(
        grund.isEmpty()
            ? QString()
            : QStringLiteral("Fall %1: %2").arg(modell_->Text(zeile, kSpalteFall), grund));
}

void TForm6::Zaehlen() {
    const std::int32_t bestanden = anzahlBestanden_, fertig = anzahlFertig_;
    const auto n = static_cast<std::int32_t>(aufgabe_.Faelle.size());
    // The bare summary stays when every case is checked. The branches below are tried in order:
    // running, nothing checked, partly checked. With 10 cases and 4 checked after a stop, " (6
    // nicht geprueft)" is added.
    QString text = ZuQString(Zusammenfassung(bestanden, n));
    GegenbeispielZeigen();
    if (fertig > 0 && MitPunkten(aufgabe_))
        text += QStringLiteral("; ") + ZuQString(PunkteText(PunkteZaehlen(aufgabe_, ergebnisse_)));
    // laufIndex_ counts from 0, the cases shown to the user from 1.
    if (Laeuft())
        text += QStringLiteral(" (laeuft: Fall %1 von %2)").arg(laufIndex_ + 1).arg(n);
    else if (fertig == 0)
        text = (n == 1 ? QStringLiteral("1 Fall") : QStringLiteral("%1 Faelle").arg(n)) +
               QStringLiteral(", noch nicht geprueft");
    else if (fertig < n)
        text += QStringLiteral(" (%1 nicht geprueft)").arg(n - fertig);
    // Has to come after the branch for nothing checked, because that one assigns the text anew
    // instead of adding to it.
    if (veraltet_ && fertig == 0 && !Laeuft())
        text += QStringLiteral(" (die Ergebnisse waren veraltet: die Tafel wurde geaendert)");
    Label_TErgebnis->setText(text);
}

void TForm6::Button_TLadenClick(void*) {
    Geschuetzt([this] {
        if (OpenDialog_Test->exec() != QDialog::Accepted ||
            OpenDialog_Test->selectedFiles().isEmpty())
            return;
        const QString pfad = OpenDialog_Test->selectedFiles().constFirst();
        OpenDialog_Test->selectFile(pfad);
        DateiLesen(NameFuerModell(pfad));
    });
}

void TForm6::Button_TPruefenClick(void*) {
    Geschuetzt([this] {
        // Repeats the button's conditions and adds the machine, so that the handler holds to them
        // whatever calls it.
        if (!geladen_ || Laeuft() || LadenLaeuft() || !Maschine)
            return;
        // The table is copied once and shared by every case.
        vorlage_ = std::make_shared<const TFallVorlage>(*Maschine);
        // Noted together with the copy, so that Nachfuehren compares with the very table the cases
        // run on.
        geprueftTafel_ = Maschine->Tafel.get();
        geprueftStand_ = Maschine->Tafel->Stand();
        veraltet_ = false;
        // The counters must be at 0 before the first case, since ErgebnisNehmen counts on from
        // them.
        ErgebnisseLeeren();
        laufIndex_ = 0;
        // A file without cases ends here: Faelle[0] below needs one, and the timer is not started.
        if (aufgabe_.Faelle.empty()) {
            vorlage_.reset();
            return;
        }
        lauf_ = std::make_unique<TFallLauf>(vorlage_, aufgabe_, aufgabe_.Faelle[0]);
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
    // Fits as many cases into a portion as the time allows: at 2 ms a case, about eight. A case
    // that needs longer keeps its state in lauf_ and goes on at the next tick.
    while (lauf_ && uhr.elapsed() < kPortionMs) {
        // False means that the case is still undecided after these steps; the loop then looks at
        // the clock before giving it more.
        if (!lauf_->Weiter(kSchritteJeHappen))
            continue;
        // Taken before the reset, which destroys the run together with its result.
        ErgebnisNehmen(laufIndex_, lauf_->Ergebnis());
        lauf_.reset();
        // After the last case the index equals the number of cases and lauf_ stays empty, which
        // ends the loop and takes the branch for a finished check.
        if (++laufIndex_ < aufgabe_.Faelle.size())
            lauf_ = std::make_unique<TFallLauf>(vorlage_, aufgabe_, aufgabe_.Faelle[laufIndex_]);
    }
    if (lauf_) {
        // A case still undecided shows its step count so far; the counters wait for its result.
        modell_->Laufend(static_cast<std::ptrdiff_t>(laufIndex_), lauf_->Schritte());
    } else {
        takt_->stop();
        // No further case needs the copied table, so this window lets go of it.
        vorlage_.reset();
        KnoepfeSetzen();
        SpaltenAnpassen(); // the results' texts
        Zaehlen();
        // Comes after the counts and buttons are final. A check stopped by hand does not come
        // through here and is not reported. The second argument is true when all cases passed: 9
        // of 10 gives false.
        if (OnGeprueft && laufIndex_ >= aufgabe_.Faelle.size())
            OnGeprueft(aufgabe_.Datei,
                       anzahlBestanden_ == static_cast<std::int32_t>(aufgabe_.Faelle.size()));
        return;
    }
    Zaehlen();
}

void TForm6::Button_TStoppClick(void*) {
    Geschuetzt([this] {
        // DateiLaden and hideEvent call this whether or not a check runs.
        if (!lauf_)
            return;
        takt_->stop();
        // Abbrechen comes before Ergebnis, so that the undecided case has an outcome to enter. It
        // then counts as checked: stopping in the fifth of ten cases leaves five as not checked.
        lauf_->Abbrechen();
        ErgebnisNehmen(laufIndex_, lauf_->Ergebnis());
        lauf_.reset();
        vorlage_.reset();
        KnoepfeSetzen();
        Zaehlen();
    });
}

void TForm6::FallAufsBand(int zeile) {
    Geschuetzt([this, zeile] {
        // The row may be -1, when there is no counterexample; that and a row past the list do
        // nothing.
        if (!Maschine || zeile < 0 || static_cast<std::size_t>(zeile) >= aufgabe_.Faelle.size())
            return;
        const TFall& fall = aufgabe_.Faelle[static_cast<std::size_t>(zeile)];
        // As the tape editor takes a tape over: the cells, position 0, then the main
        // window's refresh; here also the case's start state, to follow it step by step. A
        // change by hand through the session, kept for "Band zurueck".
        if (Sitzung != nullptr && Maschine == Sitzung->Geteilt()) {
            Sitzung->FallAufsBand(fall.Eingabe, fall.Start);
        } else {
            // Without the session, the tape, state, step count and stop mark are all set here;
            // otherwise the case would go on from what an earlier run left behind.
            const TBandText band = BandAusText(fall.Eingabe);
            Maschine->Band->Setzen(band.Links, band.Zeichen, band.Rechts);
            Maschine->Zustand = fall.Start;
            Maschine->Schritte = 0;
            Maschine->Gestoppt = false;
        }
        // This window does not know the main window and asks for the refresh through this event,
        // if one is connected.
        if (OnBandGelegt)
            OnBandGelegt(this);
    });
}

void TForm6::GegenbeispielZeigen() {
    // The cases not yet decided cannot be a counterexample (ErgebnisNehmen keeps it).
    Label_Gegenbeispiel->setVisible(gegenbeispiel_ >= 0);
    Button_Gegenbeispiel->setVisible(gegenbeispiel_ >= 0);
    // Also keeps -1 from being used as an index below.
    if (gegenbeispiel_ < 0) {
        Label_Gegenbeispiel->clear();
        return;
    }
    const auto k = static_cast<std::size_t>(gegenbeispiel_);
    const TFallErgebnis& r = ergebnisse_[k];
    std::string text = "Gegenbeispiel: " + GegenbeispielText(aufgabe_, aufgabe_.Faelle[k], r);
    // When there is no reason to add, the bracket is left out.
    if (const std::string grund = GegenbeispielGrund(r); !grund.empty())
        text += " (" + grund + ")";
    Label_Gegenbeispiel->setText(ZuAnzeige(text));
}

void TForm6::Button_ErzeugenClick(void*) {
    Geschuetzt([this] {
        if (!Maschine || Laeuft())
            return;
        // Made anew for the present machine at each opening, replacing the entries of the last
        // use.
        Dialog_Muster->Vorschlagen(*Maschine);
        if (Dialog_Muster->exec() != QDialog::Accepted)
            return;
        TMusterVorgabe vorgabe;
        std::string fehler;
        if (!Dialog_Muster->Vorgabe(vorgabe, fehler)) {
            FehlerAnzeigen(fehler);
            return;
        }
        // Generated before a file name is asked for, so a fault ends the action without a needless
        // save dialog.
        const TErzeugung erzeugt = FaelleErzeugen(*Maschine, vorgabe);
        if (!erzeugt.Ok()) {
            FehlerAnzeigen(erzeugt.Fehler);
            return;
        }
        SaveDialog_Muster->selectFile(NamensVorschlag("tmtest"));
        if (SaveDialog_Muster->exec() != QDialog::Accepted ||
            SaveDialog_Muster->selectedFiles().isEmpty())
            return;
        const QString pfad = SaveDialog_Muster->selectedFiles().constFirst();
        // The hand-written cases of the file there stay above the new ones.
        std::string alt;
        if (QFile datei(pfad); datei.exists()) {
            // A missing file leaves alt empty. One that exists but cannot be read ends the action,
            // because writing on would replace its cases with the new ones alone.
            if (!datei.open(QIODevice::ReadOnly)) {
                FehlerAnzeigen("Die Testdatei ist nicht lesbar: " +
                               datei.errorString().toStdString());
                return;
            }
            alt = datei.readAll().toStdString();
        }
        // Describes the source of the cases: the machine file's name without its folder, its size
        // and today's date. A machine without a file goes in as "neue Maschine", with Bytes left
        // at its default.
        TMusterQuelle quelle;
        quelle.Name = MaschinenDatei.empty() ? std::string("neue Maschine")
                                             : Plattform::OhneOrdner(MaschinenDatei);
        if (!MaschinenDatei.empty())
            quelle.Bytes = static_cast<std::uint64_t>(
                QFileInfo(QString::fromStdString(MaschinenDatei)).size());
        quelle.Datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        // Old text and new cases are joined in memory first; if that fails, the file on disk has
        // not been touched.
        const TTestdateiText text = TestdateiSchreiben(alt, quelle, vorgabe, erzeugt.Faelle);
        if (!text.Fehler.empty()) {
            FehlerAnzeigen(text.Fehler);
            return;
        }
        const std::string name = NameFuerModell(pfad);
        Plattform::SicherSchreiben(name, [&text](Plattform::TDatei& datei) {
            datei.Schreiben(text.Text.data(), text.Text.size());
        });
        // Reads the written file back like any other, so the table shows what is now in it and the
        // old results are gone.
        DateiLaden(name);
    });
}
