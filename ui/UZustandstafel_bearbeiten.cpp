// The state-table window's editing, copy and export (the window itself in UZustandstafel.cpp).
#include "ui/UZustandstafel.h"

#include "model/lauf/URueckgaengig.h"
#include "ui/UGemeinsam.h"
#include "ui/UProgramm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QSaveFile>
#include <QTableView>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {
QString Text(const std::string& t) {
    return ZuAnzeige(t);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Editing

std::optional<std::pair<std::int32_t, char>> TForm8::Paar(int zeile, int spalte) const {
    // The upper bounds are included because the view is one row and one column larger than the
    // grid: with 3 states and 2 symbols, rows 0 to 3 and columns 0 to 2 pass. An invalid index,
    // with row and column -1, gives nullopt.
    if (zeile < 0 || zeile > gitter_.Zeilen() || spalte < 0 || spalte > gitter_.Spalten())
        return std::nullopt;
    const std::int32_t zustand = zeile < gitter_.Zeilen()
                                     ? gitter_.Zustaende()[static_cast<std::size_t>(zeile)]
                                     : neuerZustand_;
    if (spalte < gitter_.Spalten())
        return std::pair(zustand, gitter_.Zeichen()[static_cast<std::size_t>(spalte)]);
    if (neuesZeichen_)
        return std::pair(zustand, *neuesZeichen_);
    return std::nullopt;
}

void TForm8::SpalteBenennen(char zeichen) {
    // A symbol that has a column gets no second one; the cursor goes to that column instead. Row 0
    // exists even in an empty grid, as the extra row.
    if (gitter_.Spalte(zeichen) >= 0) {
        Label_Meldung->setText(QStringLiteral("Die Spalte %1 gibt es schon")
                                   .arg(Text(TZustandsgitter::SpaltenKopf(zeichen))));
        Gitter_Tafel->setCurrentIndex(Gitter_Tafel->model()->index(0, gitter_.Spalte(zeichen)));
        return;
    }
    // Only remembered in the window, the machine's table is untouched. The column becomes a
    // regular one when a later rebuild finds the symbol in the grid, and NeuBauen then empties
    // this field. Until then just the heading changes, so just the heading is signalled.
    neuesZeichen_ = zeichen;
    emit Gitter_Tafel->model()->headerDataChanged(Qt::Horizontal, gitter_.Spalten(),
                                                  gitter_.Spalten());
}

TForm8::TZellEingabe TForm8::Lesen(int zeile, int spalte, const QString& text) {
    // Starts as a refusal at place 0; the early returns below hand it back like that unless they
    // set more.
    TZellEingabe e;
    if (!Maschine)
        return e;
    const auto paar = Paar(zeile, spalte);
    if (!paar) {
        Label_Meldung->setText(QStringLiteral(
            "Wird abgelehnt: erst das Zeichen der neuen Spalte in ihren Kopf schreiben "
            "(Doppelklick auf +)"));
        QApplication::beep();
        return e;
    }
    // Blanks alone count as empty. The test stands before the strict reading, which is for
    // instructions and not for deletions.
    if (text.trimmed().isEmpty()) {
        e.Gueltig = e.Loeschen = true;
        return e;
    }
    const std::optional<std::string> t = AusQString(text);
    if (!t) {
        // Looks for the first character beyond 8 bits to place the cursor there. In "1 €" that is
        // index 2, which the message counts from 1 and calls Stelle 3.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i].unicode() > 0xFF) {
                e.Stelle = static_cast<int>(i);
                break;
            }
        Label_Meldung->setText(QStringLiteral("Wird abgelehnt: Stelle %1: das Zeichen gibt es "
                                              "auf dem Band nicht (nur 8-Bit-Zeichen)")
                                   .arg(e.Stelle + 1));
        QApplication::beep();
        return e;
    }
    const TUebernahme u = ZelleLesen(paar->first, paar->second, *t, Maschine->Band->Bewegungen());
    if (!u.Angenommen) {
        // Thrown before the label is touched, so an overflow leaves through the exception alone,
        // also out of Uebernehmen.
        if (u.Ueberlauf)
            throw EIntOverflow();
        e.Stelle = static_cast<int>(u.Stelle);
        Label_Meldung->setText(QStringLiteral("Wird abgelehnt: Stelle %1: %2")
                                   .arg(u.Stelle + 1)
                                   .arg(ZuAnzeige(u.Grund)));
        QApplication::beep();
        return e;
    }
    e.Gueltig = true;
    e.Befehl = u.Befehl;
    return e;
}

void TForm8::Anwenden(int zeile, int spalte, const TZellEingabe& e) {
    // zeile and spalte matter only for a deletion. An insertion takes state and symbol from
    // e.Befehl, so it reaches the right pair even if the rows have moved since Lesen.
    if (!e.Gueltig || !Maschine)
        return;
    if (e.Loeschen) {
        Loeschen(zeile, spalte);
        return;
    }
    // Unchanged: no change to record.
    const TBefehl* alt = Maschine->Tafel->Suchen(e.Befehl.Zustand, e.Befehl.Zeichen);
    // Both sides are compared as text. An equal instruction ends here, without an entry in the
    // session and without OnAenderung.
    if (alt && AlsText(alt) == AlsText(&e.Befehl)) {
        Label_Meldung->clear();
        return;
    }
    // With a session the change has to go through it, so that the session knows of it; only
    // without one is the table changed directly. In that case the table is given its own copy.
    if (Sitzung)
        Sitzung->BefehlEinfuegen(e.Befehl);
    else
        Maschine->Tafel->Einfuegen(std::make_unique<TBefehl>(e.Befehl));
    Label_Meldung->setText(QStringLiteral("Uebernommen: ") +
                           ZuAnzeige(AlsText(&e.Befehl)).trimmed());
    Geaendert();
}

bool TForm8::Uebernehmen(int zeile, int spalte, const QString& text, int* stelle) {
    const TZellEingabe e = Lesen(zeile, spalte, text);
    // Also written on success, where it is 0. If Lesen throws, the caller's value stays as it was.
    if (stelle)
        *stelle = e.Stelle;
    if (!e.Gueltig)
        return false;
    // true means the text was accepted, not that the table changed: an unchanged instruction or a
    // deletion in an empty cell gives true as well.
    Anwenden(zeile, spalte, e);
    return true;
}

void TForm8::Loeschen(int zeile, int spalte) {
    if (!Maschine)
        return;
    // If the table holds the pair more than once, one call removes only the instruction at this
    // Index and the others stay.
    const TGitterZelle* zelle = gitter_.Zelle(zeile, spalte);
    if (zelle == nullptr)
        return;
    const TBefehl* befehl = Maschine->Tafel->Befehl(zelle->Index);
    if (befehl == nullptr)
        return;
    // The message names the change as the undo list does.
    const std::string text = TTafelAenderung(nullptr, *befehl, zelle->Index, {}, -1).Text();
    // befehl and zelle point into the table and the grid, which the removal and the rebuild in
    // Geaendert change. The text is therefore made beforehand, and neither pointer is used from
    // here on.
    if (Sitzung)
        Sitzung->BefehlEntfernen(zelle->Index);
    else
        Maschine->Tafel->Entfernen(zelle->Index);
    Label_Meldung->setText(ZuAnzeige(text));
    Geaendert();
}

void TForm8::Geaendert() {
    // Read as state and symbol before Zeichnen, because rows may shift and a reset drops the
    // current cell. If state 6 was typed into the extra row, Zeile(6) then finds its regular row.
    // Where state or symbol has vanished, the cursor is not set.
    const QModelIndex stand = Gitter_Tafel->currentIndex();
    const auto paar = Paar(stand.row(), stand.column());
    Zeichnen();
    // The cursor stays on the same state and symbol, wherever its row went.
    if (paar) {
        const int z = gitter_.Zeile(paar->first), s = gitter_.Spalte(paar->second);
        if (z >= 0 && s >= 0)
            Gitter_Tafel->setCurrentIndex(Gitter_Tafel->model()->index(z, s));
    }
    // Comes last, so that a listener finds the new grid, marks and cursor in place.
    if (OnAenderung)
        OnAenderung(this);
}

bool TForm8::eventFilter(QObject* objekt, QEvent* event) {
    // Keys typed into a cell's editor go to the editor, not to the view.
    if (objekt == Gitter_Tafel && event->type() == QEvent::KeyPress) {
        auto* taste = static_cast<QKeyEvent*>(event);
        if (taste->matches(QKeySequence::Copy)) {
            Geschuetzt([&] { Kopieren(); });
            return true;
        }
        if (taste->key() == Qt::Key_Delete || taste->key() == Qt::Key_Backspace) {
            Geschuetzt([&] {
                // Suppose a deletion drops the row of state 3: state 5 then moves from row 4 to
                // row 3, and its pair still finds it where a stored row number would not.
                std::vector<std::pair<std::int32_t, char>> paare;
                for (const QModelIndex& i : Gitter_Tafel->selectionModel()->selectedIndexes())
                    if (gitter_.Zelle(i.row(), i.column()))
                        paare.push_back(*Paar(i.row(), i.column()));
                // Also reached when the selection holds nothing but empty cells.
                if (paare.empty() && Gitter_Tafel->currentIndex().isValid()) {
                    const QModelIndex i = Gitter_Tafel->currentIndex();
                    if (gitter_.Zelle(i.row(), i.column()))
                        paare.push_back(*Paar(i.row(), i.column()));
                }
                // By pair, as each deletion rebuilds the grid.
                for (const auto& [zustand, zeichen] : paare)
                    Loeschen(gitter_.Zeile(zustand), gitter_.Spalte(zeichen));
            });
            // Swallows the key, as the view would otherwise take Backspace for typing and open an
            // editor.
            return true;
        }
    }
    return QWidget::eventFilter(objekt, event);
}

// ---------------------------------------------------------------------------------------------
// Copy and export

QString TForm8::Kopieren(bool ganz) {
    // The whole grid is the default; it stays if ganz is set or nothing is selected.
    TGitterBereich bereich = GanzesGitter(gitter_);
    const QModelIndexList auswahl =
        ganz ? QModelIndexList() : Gitter_Tafel->selectionModel()->selectedIndexes();
    if (!auswahl.isEmpty()) {
        // An inverted range, so that the first cell sets all four ends. Cells (1, 2) and (3, 4)
        // give rows 1 to 3 and columns 2 to 4.
        bereich = {std::numeric_limits<int>::max(), -1, std::numeric_limits<int>::max(), -1};
        for (const QModelIndex& i : auswahl) {
            bereich.ZeileVon = std::min(bereich.ZeileVon, i.row());
            bereich.ZeileBis = std::max(bereich.ZeileBis, i.row());
            bereich.SpalteVon = std::min(bereich.SpalteVon, i.column());
            bereich.SpalteBis = std::max(bereich.SpalteBis, i.column());
        }
        // Only the extra row or column selected: the whole grid.
        if (bereich.ZeileVon >= gitter_.Zeilen() || bereich.SpalteVon >= gitter_.Spalten())
            bereich = GanzesGitter(gitter_);
    }
    const auto texte = GitterTexte(gitter_, bereich);
    const std::string tsv = AlsTsv(texte);
    const std::string html = AlsHtmlTabelle(texte);
    // Not deleted here: the clipboard takes ownership in setMimeData. One object carries both
    // forms, and the program pasted into picks the one it understands.
    auto* daten = new QMimeData();
    const QString text = QString::fromUtf8(tsv.data(), static_cast<qsizetype>(tsv.size()));
    daten->setText(text);
    daten->setHtml(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())));
    QApplication::clipboard()->setMimeData(daten);
    return text;
}

void TForm8::Button_ExportierenClick(void*) {
    ExportDialog_Tafel->selectFile(NamensVorschlag("csv"));
    // exec() blocks until the dialog closes; cancelling leaves without writing.
    if (ExportDialog_Tafel->exec() != QDialog::Accepted ||
        ExportDialog_Tafel->selectedFiles().isEmpty())
        return;
    const QString pfad = ExportDialog_Tafel->selectedFiles().constFirst();
    const QString filter = ExportDialog_Tafel->selectedNameFilter();
    // The part after the last dot in lower case: "Tafel.HTM" gives "htm". A path without a dot
    // comes back whole, matches no ending, and the filter decides.
    const QString endung = pfad.section(QLatin1Char('.'), -1).toLower();
    const auto texte = GitterTexte(gitter_, GanzesGitter(gitter_));
    std::string inhalt;
    // A known ending beats the filter: "a.csv" is written as CSV even under the LaTeX filter. With
    // "a.txt" the filter decides, and CSV is what remains when neither points to LaTeX or HTML.
    if (endung == QLatin1String("tex") ||
        (endung != QLatin1String("csv") && !endung.startsWith(QLatin1String("htm")) &&
         filter.startsWith(QLatin1String("LaTeX"))))
        inhalt = AlsLatex(texte);
    else if (endung.startsWith(QLatin1String("htm")) ||
             (endung != QLatin1String("csv") && filter.startsWith(QLatin1String("HTML"))))
        inhalt = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Zustandstafel"
                 "</title></head><body>\n" +
                 AlsHtmlTabelle(texte) + "</body></html>\n";
    else
        inhalt = AlsCsv(texte);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failure
    // before that leaves an existing file as it was. A short write counts as a failure too, and
    // the three steps run strictly in this order. The exception ends up in the Geschuetzt around
    // the button's click.
    QSaveFile datei(pfad);
    const QByteArray bytes(inhalt.data(), static_cast<qsizetype>(inhalt.size()));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit())
        throw std::runtime_error("Die Tafel kann nicht gespeichert werden: " +
                                 datei.errorString().toStdString());
}
