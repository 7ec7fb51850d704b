/*
 * Shows a machine's instruction table as an editable grid that follows the run. The model keeps no
 * data of its own: it reads the window's grid and marks, so a change there shows only once the
 * model has sent its signal. A typed cell goes from the delegate through Lesen to Anwenden, past
 * Qt's setData. Refreshes enter through Nachfuehren, which redraws at once when Veraltet sees a
 * change and otherwise asks takt_ for a later frame; both ways end in Zeichnen. There NeuBauen
 * must come before MarkenSetzen, as the marks are row and column numbers of the current grid.
 */
#include "ui/UZustandstafel.h"

#include "model/unterricht/UGitterAenderung.h"
#include "ui/UFolgen.h"
#include "ui/UGemeinsam.h"
#include "ui/UZoom.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

TForm8* Form8 = nullptr;

namespace {

// 33 ms between frames is about 30 a second.
constexpr int kBildAbstandMs = 33;
// The table list's mark for the current state's row and the cell that executes next, the
// diagram's red for the cell executed last.
const QColor kNaechste(0xFF, 0xE0, 0x60);
// Paler than kNaechste, for the rest of the current state's row, so that the cell executing next
// still stands out in it.
const QColor kZeile(0xFF, 0xF4, 0xC4);
const QColor kZuletzt(0xD3, 0x2F, 0x2F);
// For a cell with a finding, or a pair that the table holds more than once.
const QColor kBefund(0xFF, 0xE0, 0xB2);
const QColor kNeu(0xF0, 0xF0, 0xF0);

QString Text(const std::string& t) {
    return ZuAnzeige(t);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The grid as Qt's table model

class TGitterModell : public QAbstractTableModel {
public:
    // The window is Qt parent and data source at once. It has to set its fields first and signal
    // afterwards, because the view calls back into data() for the new values.
    explicit TGitterModell(TForm8* fenster) : QAbstractTableModel(fenster), f_(fenster) {}

    // One row beyond the grid: with 3 states the rows are 0 to 3, and row 3 is the one for a new
    // state. A valid parent gets 0, since the cells of a table have no children.
    int rowCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : f_->gitter_.Zeilen() + 1;
    }
    int columnCount(const QModelIndex& eltern = {}) const override {
        return eltern.isValid() ? 0 : f_->gitter_.Spalten() + 1;
    }

    QVariant data(const QModelIndex& index, int rolle) const override {
        // The view asks for the extra row and column too, so the grid is queried here with indexes
        // one past its last row or column. A null zelle is treated as a cell without an
        // instruction.
        const int z = index.row(), s = index.column();
        const TZustandsgitter& g = f_->gitter_;
        const TGitterZelle* zelle = g.Zelle(z, s);
        switch (rolle) {
        case Qt::DisplayRole: {
            if (zelle == nullptr)
                return QString();
            QString t = Text(g.ZellText(z, s));
            // A pair held twice shows its text followed by " (2x)".
            if (zelle->Anzahl > 1)
                t += QStringLiteral(" (%1x)").arg(zelle->Anzahl);
            return t;
        }
        // Without the "(2x)" of the display: this text fills the editor and is read back by Lesen,
        // which expects a bare right-hand side.
        case Qt::EditRole:
            return zelle ? ZuQString(g.ZellText(z, s)) : QString();
        case Qt::ToolTipRole: {
            QStringList zeilen;
            if (zelle && zelle->Anzahl > 1)
                zeilen << QStringLiteral("Die Tafel haelt %1 Befehle fuer dieses Paar; es gilt "
                                         "der letzte (Zeile %2)")
                              .arg(zelle->Anzahl)
                              .arg(zelle->Index + 1);
            for (const std::string& b : g.Befunde(z, s))
                zeilen << Text(b);
            // Only for cells inside the grid; an empty cell with findings shows those instead.
            if (zelle == nullptr && z < g.Zeilen() && s < g.Spalten() && zeilen.isEmpty())
                zeilen << QStringLiteral("Kein Befehl: die Maschine haelt hier");
            return zeilen.isEmpty() ? QVariant() : QVariant(zeilen.join(QLatin1Char('\n')));
        }
        // The first match wins. A cell that was executed last and also comes next is red, and the
        // current row keeps its yellow even in the extra column and over a finding. Marks of (-1,
        // -1) match no cell.
        case Qt::BackgroundRole:
            if (std::pair(z, s) == f_->letzte_)
                return kZuletzt;
            if (std::pair(z, s) == f_->naechste_)
                return kNaechste;
            if (z == f_->aktuell_)
                return kZeile;
            if (z >= g.Zeilen() || s >= g.Spalten())
                return kNeu;
            if (!g.Befunde(z, s).empty() || (zelle && zelle->Anzahl > 1))
                return kBefund;
            return {};
        case Qt::ForegroundRole:
            if (std::pair(z, s) == f_->letzte_)
                return QColor(Qt::white);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override {
        const TZustandsgitter& g = f_->gitter_;
        if (rolle == Qt::DisplayRole) {
            // The row past the last state is headed with neuerZustand_, the state that an
            // instruction typed there will get.
            if (richtung == Qt::Vertical)
                return abschnitt < g.Zeilen()
                           ? Text(TZustandsgitter::ZeilenKopf(
                                 g.Zustaende()[static_cast<std::size_t>(abschnitt)]))
                           : Text(TZustandsgitter::ZeilenKopf(f_->neuerZustand_));
            if (abschnitt < g.Spalten())
                return Text(
                    TZustandsgitter::SpaltenKopf(g.Zeichen()[static_cast<std::size_t>(abschnitt)]));
            return f_->neuesZeichen_ ? Text(TZustandsgitter::SpaltenKopf(*f_->neuesZeichen_))
                                     : QStringLiteral("+");
        }
        if (rolle == Qt::ToolTipRole) {
            if (richtung == Qt::Vertical && abschnitt >= g.Zeilen())
                return QStringLiteral("Ein neuer Zustand: er entsteht, sobald eine Zelle dieser "
                                      "Zeile uebernommen wird");
            if (richtung == Qt::Horizontal && abschnitt >= g.Spalten())
                return QStringLiteral("Doppelklick: das Zeichen einer neuen Spalte eingeben");
        }
        // The heading takes the strong yellow while its row takes the paler one, so a change of
        // aktuell_ needs KopfGeaendert as well as ZeileGeaendert.
        if (rolle == Qt::BackgroundRole && richtung == Qt::Vertical && abschnitt == f_->aktuell_)
            return kNaechste;
        return {};
    }

    // The extra row and column are editable too. A cell in a column that has no symbol yet can be
    // opened, and Lesen then refuses its text.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    // Taking over goes through the window (the delegate), never through setData.
    bool setData(const QModelIndex&, const QVariant&, int) override { return false; }

    // A reset makes the view drop its selection, its current cell and an open editor. NeuBauen
    // therefore keeps it for changed rows, columns or a changed extra heading, and Geaendert puts
    // the cursor back afterwards.
    void Neu() {
        beginResetModel();
        endResetModel();
    }
    // Callers pass -1 for "no row" and old row numbers without checking them; the range test here
    // turns those calls into nothing.
    void ZeileGeaendert(int z) {
        if (z >= 0 && z < rowCount())
            emit dataChanged(index(z, 0), index(z, columnCount() - 1));
    }
    void ZelleGeaendert(std::pair<int, int> zelle) {
        if (zelle.first >= 0 && zelle.first < rowCount() && zelle.second >= 0 &&
            zelle.second < columnCount())
            emit dataChanged(index(zelle.first, zelle.second), index(zelle.first, zelle.second));
    }
    void KopfGeaendert(int z) {
        if (z >= 0 && z < rowCount())
            emit headerDataChanged(Qt::Vertical, z, z);
    }

private:
    TForm8* f_;
};

// ---------------------------------------------------------------------------------------------
// The cell's editor: Return takes over (a refused text stays, the cursor at the mistake),
// Escape and leaving the cell keep the cell as it was.

namespace {

class TZellDelegat : public QStyledItemDelegate {
public:
    explicit TZellDelegat(TForm8* fenster) : QStyledItemDelegate(fenster), f_(fenster) {}

    QWidget* createEditor(QWidget* eltern, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* e = new QLineEdit(eltern);
        e->setObjectName(QStringLiteral("Edit_Zelle"));
        e->setFont(FesteSchrift(15, true));
        e->setFrame(false);
        // The event filter is handed only the widget, so the cell's place travels with it as
        // properties, in row and column numbers of the view.
        e->setProperty("zeile", index.row());
        e->setProperty("spalte", index.column());
        return e;
    }
    // With everything selected, the first key typed replaces the old text.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* e = static_cast<QLineEdit*>(editor);
        e->setText(index.data(Qt::EditRole).toString());
        e->selectAll();
    }
    // Qt commits an editor by itself, for instance when the current cell changes. Doing nothing
    // here leaves Return, Enter and Tab in eventFilter as the editor's only ways to change the
    // table.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        // Deleted later: until then only the open cell's editor carries the name.
        editor->setObjectName(QString());
        QStyledItemDelegate::destroyEditor(editor, index);
    }

protected:
    // The line edit's events do not reach the base class's filter, whose own handling of Return,
    // Tab and lost focus would commit and close the editor even for a refused text.
    bool eventFilter(QObject* objekt, QEvent* event) override {
        auto* e = qobject_cast<QLineEdit*>(objekt);
        if (e == nullptr)
            return QStyledItemDelegate::eventFilter(objekt, event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Escape leaves the cell (and stops no run) while a cell is being typed into.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // Once the override is accepted, Qt sends Escape as an ordinary key press, which
                // the branch further down handles.
                event->accept();
                return true;
            }
        }
        if (event->type() == QEvent::KeyPress) {
            const int taste = static_cast<QKeyEvent*>(event)->key();
            if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Tab) {
                const int z = e->property("zeile").toInt(), s = e->property("spalte").toInt();
                // Starts as a refusal at place 0. If Lesen throws and Geschuetzt returns, it is
                // still that, so the editor stays open with the cursor at the start.
                TForm8::TZellEingabe eingabe;
                const QString text = e->text();
                // Read before the editor closes, so that a refused text stays in it.
                Geschuetzt([&] { eingabe = f_->Lesen(z, s, text); });
                if (!eingabe.Gueltig) {
                    e->setCursorPosition(eingabe.Stelle);
                    return true;
                }
                // Closed before Anwenden, which may rebuild the grid and reset the model under an
                // open editor. z, s and eingabe are copies and do not need the editor any more.
                emit closeEditor(e, NoHint);
                Geschuetzt([&] { f_->Anwenden(z, s, eingabe); });
                if (taste == Qt::Key_Tab) {
                    // Asked for again after Anwenden, because the rebuild may have moved the
                    // cursor to another row. From column 2 Tab goes to column 3; past the last
                    // column siblingAtColumn gives an invalid index and the cursor stays.
                    const QModelIndex jetzt = f_->Gitter_Tafel->currentIndex();
                    const QModelIndex rechts = jetzt.siblingAtColumn(jetzt.column() + 1);
                    if (rechts.isValid())
                        f_->Gitter_Tafel->setCurrentIndex(rechts);
                }
                return true;
            }
            if (taste == Qt::Key_Escape) {
                emit closeEditor(e, RevertModelCache);
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut) {
            // Leaving the cell takes nothing over, unless a box of this program took the focus.
            if (QApplication::activeModalWidget() == nullptr)
                emit closeEditor(e, RevertModelCache);
            return false;
        }
        return false;
    }

private:
    TForm8* f_;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The window

TForm8::TForm8(QWidget* parent) : QWidget(parent) {
    EditorFenster(this, "Form8", "Zustandstafel");
    Aufbauen();
}

// The view goes before the model it shows. Deleting a child takes it off its parent's list, so
// QWidget's destructor does not delete these two a second time.
TForm8::~TForm8() {
    // The view and the model read the grid, which as a member goes before the children do.
    delete Gitter_Tafel;
    delete modell_;
}

// Called once, from the constructor. takt_ has to exist before the window signs up with Folgen at
// the end, since Nachfuehren, handed over there, uses it.
void TForm8::Aufbauen() {
    auto* spalte = new QVBoxLayout(this);
    auto* reihe = new QHBoxLayout();
    spalte->addLayout(reihe);
    Button_Kopieren = ReihenKnopf(this, reihe, "Button_Kopieren", "&Kopieren");
    Button_Kopieren->setToolTip(
        QStringLiteral("Die ganze Tafel als Tabelle kopieren (Strg+C: die markierten Zellen)"));
    Button_Exportieren = ReihenKnopf(this, reihe, "Button_Exportieren", "&Exportieren");
    reihe->addStretch(1);
    connect(Button_Kopieren, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Kopieren(true); }); });
    connect(Button_Exportieren, &QPushButton::clicked, this,
            [this] { Geschuetzt([&] { Button_ExportierenClick(Button_Exportieren); }); });

    modell_ = new TGitterModell(this);
    Gitter_Tafel = new QTableView(this);
    Gitter_Tafel->setObjectName(QStringLiteral("Gitter_Tafel"));
    Gitter_Tafel->setModel(modell_);
    Gitter_Tafel->setItemDelegate(new TZellDelegat(this));
    Gitter_Tafel->setFont(FesteSchrift(15, true));
    Gitter_Tafel->horizontalHeader()->setFont(FesteSchrift(15, true));
    Gitter_Tafel->verticalHeader()->setFont(FesteSchrift(15, true));
    Gitter_Tafel->setEditTriggers(QAbstractItemView::AnyKeyPressed |
                                  QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::DoubleClicked);
    // The selection is one block, so the bounding rectangle that Kopieren works out matches what
    // was marked.
    Gitter_Tafel->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Fixed sizes: a grid of hundreds of rows opens without measuring every cell.
    Gitter_Tafel->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Gitter_Tafel->horizontalHeader()->setDefaultSectionSize(110);
    Gitter_Tafel->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Gitter_Tafel->verticalHeader()->setDefaultSectionSize(26);
    Gitter_Tafel->verticalHeader()->setMinimumWidth(80);
    Gitter_Tafel->setWordWrap(false);
    Gitter_Tafel->installEventFilter(this);
    Gitter_Tafel->horizontalHeader()->viewport()->installEventFilter(this);
    connect(
        Gitter_Tafel->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int s) {
            Geschuetzt([&] {
                // Only the heading after the last symbol asks for a new one; a double click on any
                // other heading does nothing.
                if (s != gitter_.Spalten())
                    return;
                bool ok = false;
                const QString text = QInputDialog::getText(
                    this, QStringLiteral("Neue Spalte"),
                    QStringLiteral("Zeichen der neuen Spalte (_ fuer das Leerzeichen):"),
                    QLineEdit::Normal, QString(), &ok);
                if (!ok)
                    return;
                // Empty text, two or more characters and characters without an 8-bit form are
                // refused alike, and the extra column keeps its heading.
                const std::optional<std::string> t = AusQString(text);
                if (!t || t->size() != 1) {
                    Label_Meldung->setText(
                        QStringLiteral("Wird abgelehnt: eine Spalte hat genau ein 8-Bit-Zeichen"));
                    return;
                }
                // The underscore stands for the blank, so typing it names the blank's column and
                // not one for the underscore itself.
                SpalteBenennen((*t)[0] == '_' ? ' ' : (*t)[0]);
            });
        });
    spalte->addWidget(Gitter_Tafel, 1);

    Label_Meldung = new QLabel(this);
    Label_Meldung->setObjectName(QStringLiteral("Label_Meldung"));
    Label_Meldung->setTextFormat(Qt::PlainText);
    Label_Meldung->setWordWrap(true);
    spalte->addWidget(Label_Meldung);

    ExportDialog_Tafel = new QFileDialog(this);
    ExportDialog_Tafel->setObjectName(QStringLiteral("ExportDialog_Tafel"));
    ExportDialog_Tafel->setOption(QFileDialog::DontUseNativeDialog);
    ExportDialog_Tafel->setAcceptMode(QFileDialog::AcceptSave);
    ExportDialog_Tafel->setFileMode(QFileDialog::AnyFile);
    // Button_ExportierenClick recognises the chosen filter by the words "HTML" and "LaTeX" at its
    // start, so these names cannot be reworded or translated without changing the tests there.
    ExportDialog_Tafel->setNameFilters({QStringLiteral("CSV-Tabelle (*.csv)"),
                                        QStringLiteral("HTML-Tabelle (*.html *.htm)"),
                                        QStringLiteral("LaTeX-Tabelle (*.tex)")});
    ExportDialog_Tafel->setWindowTitle(QStringLiteral("Zustandstafel exportieren"));
    ExportDialog_Tafel->setModal(true);

    takt_ = std::make_unique<TTakt>(this, [this] {
        if (!isHidden()) // hidden since the frame was asked for: showing it again redraws
            Geschuetzt([&] { Zeichnen(); });
    });

    resize(760, 520);
    // Follows the run with the other windows: a change at once, the marks at its frame rate.
    Folgen::Anmelden(this, {[this] { Nachfuehren(); }, {}});
    Zoom::Anmelden(this);
}

void TForm8::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, such as restoring a minimised window, and
    // needs no rebuild. When the program shows the window, updates may have been skipped while it
    // was hidden; clearing gebaut_ makes NeuBauen start without an earlier grid to compare with.
    if (!event->spontaneous())
        Geschuetzt([&] {
            gebaut_ = false;
            Zeichnen();
        });
}

// ---------------------------------------------------------------------------------------------
// Following the machine

void TForm8::Nachfuehren() {
    // The test for Maschine has to come before Veraltet, which dereferences it unchecked.
    if (isHidden() || !Maschine)
        return;
    // A change of the table, the tape or the state shows at once; the marks at the next frame.
    if (Veraltet()) {
        Zeichnen();
        return;
    }
    // A minimised window gets no frames for its marks, while a changed table is still taken in
    // above.
    if (!isMinimized())
        takt_->Anstossen(kBildAbstandMs);
}

void TForm8::Zeichnen() {
    takt_->Begonnen();
    if (!Maschine)
        return;
    // A step can lead to a state that has no row, and Veraltet does not notice steps. With rows
    // for states 0, 1 and 2 and the machine now in state 7, Zeile gives a value below 0 and the
    // grid is rebuilt with state 7 handed in.
    if (!gebaut_ || Veraltet() || gitter_.Zeile(Maschine->Zustand) < 0)
        NeuBauen();
    MarkenSetzen();
}

namespace {
std::uint64_t SitzungsAenderungen() {
    // 0 stands for a machine that the session does not share, so switching between the two cases
    // can also count as a change.
    return Sitzung != nullptr && Maschine == Sitzung->Geteilt() ? Sitzung->Aenderungen() : 0;
}
} // namespace

bool TForm8::Veraltet() const {
    // The remembered tafel_ and band_ are only compared, never dereferenced, as their objects may
    // be gone by now. The pointers catch another table that happens to have the same count, the
    // counts catch edits to the same table. Maschine must not be null.
    const TMaschine& m = *Maschine;
    // Steps change none of these: a run keeps its grid and moves only the marks.
    return m.Tafel.get() != tafel_ || m.Tafel->Stand() != tafelStand_ || m.Band.get() != band_ ||
           m.Band->Stand() != bandStand_ || SitzungsAenderungen() != aenderungen_;
}

void TForm8::NeuBauen() {
    const TMaschine& m = *Maschine;
    // Has to run before tafel_ and band_ are overwritten, or a new machine would never be noticed.
    // On the first build both are null and the fields are reset without effect.
    if (m.Tafel.get() != tafel_ || m.Band.get() != band_) {
        // Another machine ("Neu", "Laden"): the extra column starts empty again.
        neuesZeichen_.reset();
        zusatzZustaende_.clear();
    }
    tafel_ = m.Tafel.get();
    band_ = m.Band.get();
    tafelStand_ = m.Tafel->Stand();
    bandStand_ = m.Band->Stand();
    aenderungen_ = SitzungsAenderungen();
    // Kept because gebaut_ is set at once, while the comparison below still needs to know whether
    // gitter_ holds an earlier build.
    const bool warGebaut = gebaut_;
    gebaut_ = true;
    // The whole tape goes in along with the table, the symbol under the head included: "ab", 'c'
    // and "d" give "abcd".
    std::string symbole(m.Band->LWort());
    symbole += m.Band->Zeichen();
    symbole += m.Band->RWort();
    TZustandsgitter neu(*m.Tafel, m.Zustand, symbole, true, zusatzZustaende_);
    // Remembered to notice a changed extra heading. If x was typed there and a cell then taken
    // over, x has its own column, neuesZeichen_ is emptied and the heading must go back to "+".
    const std::optional<char> spalteVorher = neuesZeichen_;
    if (neuesZeichen_ && neu.Spalte(*neuesZeichen_) >= 0)
        neuesZeichen_.reset(); // taken over: a column of its own now
    // With the same rows and columns only the cells that differ are told to the view: the
    // selection, the scroll position and an open cell stay.
    const TGitterAenderung aenderung = GitterAenderung(warGebaut ? &gitter_ : nullptr, neu);
    // Only now, as the comparison above still needed the old grid; neu is not used after this.
    gitter_ = std::move(neu);
    // back() is taken as the largest state, so this relies on Zustaende() being in ascending
    // order. States 0, 1 and 5 make the extra row 6, and no states at all make it 0. At
    // kZustandMax it stays there, so the number cannot run past the limit.
    const std::int32_t groesster = gitter_.Zustaende().empty() ? -1 : gitter_.Zustaende().back();
    neuerZustand_ = groesster < kZustandMax ? groesster + 1 : groesster;
    // The old marks are numbers in the old grid. Set to none, they make MarkenSetzen work them out
    // afresh instead of repainting rows that now mean something else. In the other branch rows and
    // columns are unchanged and the marks stay valid.
    if (aenderung.Neu || spalteVorher != neuesZeichen_) {
        aktuell_ = -1;
        naechste_ = letzte_ = {-1, -1};
        modell_->Neu();
    } else {
        for (const std::pair<int, int>& zelle : aenderung.Zellen)
            modell_->ZelleGeaendert(zelle);
    }
    QStringList allgemein;
    for (const std::string& b : gitter_.AllgemeineBefunde())
        allgemein << ZuAnzeige(b);
    Label_Meldung->setText(allgemein.join(QLatin1Char('\n')));
}

void TForm8::MarkenSetzen() {
    const TMaschine& m = *Maschine;
    const int aktuell = gitter_.Zeile(m.Zustand);
    // Without a row or column for the state or symbol the pair holds a negative number, which
    // matches no cell and which ZelleGeaendert ignores.
    const std::pair<int, int> naechste{aktuell, gitter_.Spalte(m.Band->Zeichen())};
    std::pair<int, int> letzte{-1, -1};
    if (m.LetzterGueltig) {
        letzte = {gitter_.Zeile(m.LetzterZustand), gitter_.Spalte(m.LetztesZeichen)};
        // Half a place is no place: if only the row or only the column is found, the mark becomes
        // (-1, -1), the value that means none.
        if (letzte.first < 0 || letzte.second < 0)
            letzte = {-1, -1};
    }
    // A machine that loops in one cell lands here and causes no repainting.
    if (aktuell == aktuell_ && naechste == naechste_ && letzte == letzte_)
        return;
    // The old places are kept and the fields set before any signal goes out, since data() reads
    // the fields. Going from row 2 to row 5 repaints both rows and both headings; the four cell
    // signals then cover moves within one row, where only the symbol changed.
    const int alteZeile = aktuell_;
    const auto alteNaechste = naechste_, alteLetzte = letzte_;
    aktuell_ = aktuell;
    naechste_ = naechste;
    letzte_ = letzte;
    if (alteZeile != aktuell_) {
        modell_->ZeileGeaendert(alteZeile);
        modell_->ZeileGeaendert(aktuell_);
        modell_->KopfGeaendert(alteZeile);
        modell_->KopfGeaendert(aktuell_);
    }
    modell_->ZelleGeaendert(alteNaechste);
    modell_->ZelleGeaendert(alteLetzte);
    modell_->ZelleGeaendert(naechste_);
    modell_->ZelleGeaendert(letzte_);
}
