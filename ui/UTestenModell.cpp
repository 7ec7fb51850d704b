/*
 * Answers the table view's requests for texts, colours and tips straight from the window's cases,
 * results and flags, which it holds by reference and never changes. Neu, ErgebnisseGeleert,
 * ErgebnisDa and Laufend read that data back or make the view do so, so the window has to update
 * it before calling them. Along the way they keep, for each column, the row with the longest text,
 * so that a column can be sized from one row.
 */
#include "ui/UTestenModell.h"

#include "ui/UGemeinsam.h"

#include <QBrush>
#include <QColor>

namespace {

const QColor kGruen(190, 240, 190);
const QColor kRot(255, 190, 190);

// Counts the characters of n in decimal, minus sign included, without building a string: -120
// starts at 2 for the sign and one digit, and 120 is divided twice, giving 4.
std::size_t Stellen(std::int64_t n) {
    std::size_t s = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++s;
    return s;
}

} // namespace

TFaelleModell::TFaelleModell(const TAufgabe& aufgabe, const std::vector<TFallErgebnis>& ergebnisse,
                             const std::vector<unsigned char>& fertig, QObject* parent)
    : QAbstractTableModel(parent), aufgabe_(aufgabe), ergebnisse_(ergebnisse), fertig_(fertig) {
    // Row 0 is a valid row, so the zeros from the array's initialiser would not mean "empty"; -1
    // does.
    laengste_.fill(-1);
}

int TFaelleModell::rowCount(const QModelIndex& eltern) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return eltern.isValid() ? 0 : static_cast<int>(aufgabe_.Faelle.size());
}

int TFaelleModell::columnCount(const QModelIndex& eltern) const {
    return eltern.isValid() ? 0 : kSpalten;
}

Qt::ItemFlags TFaelleModell::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant TFaelleModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const {
    if (richtung != Qt::Horizontal || rolle != Qt::DisplayRole || abschnitt < 0 ||
        abschnitt >= kSpalten)
        return {};
    static const char* const kKopf[kSpalten] = {"Fall",     "Eingabe",  "Erwartet",
                                                "Ergebnis", "Schritte", "Bestanden"};
    return QString::fromLatin1(kKopf[abschnitt]);
}

QString TFaelleModell::Text(int zeile, int spalte) const {
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= aufgabe_.Faelle.size())
        return {};
    const auto i = static_cast<std::size_t>(zeile);
    const TFall& fall = aufgabe_.Faelle[i];
    // A result is read only once its flag is set; the size check comes first, so a flag list
    // shorter than the cases counts as "not yet come".
    const bool da = i < fertig_.size() && fertig_[i] != 0;
    switch (spalte) {
    case kSpalteFall:
        return QString::number(fall.Nummer);
    case kSpalteEingabe:
        return ZuAnzeige(fall.Eingabe);
    case kSpalteErwartet:
        return ZuAnzeige(ErwartungText(fall.Erwartet));
    case kSpalteErgebnis:
        return da ? ZuAnzeige(ergebnisse_[i].Ergebnis) : QString();
    case kSpalteSchritte:
        // A finished case shows its final count; otherwise only the row under way shows a number,
        // the one last given to Laufend.
        if (da)
            return QString::number(ergebnisse_[i].Schritte);
        return laufend_ == zeile ? QString::number(laufSchritte_) : QString();
    case kSpalteBestanden:
        return da ? GrundText(ergebnisse_[i]) : QString();
    default:
        return {};
    }
}

QVariant TFaelleModell::data(const QModelIndex& index, int rolle) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int zeile = index.row();
    const int spalte = index.column();
    const auto i = static_cast<std::size_t>(zeile);
    const bool da = i < fertig_.size() && fertig_[i] != 0;
    switch (rolle) {
    case Qt::DisplayRole:
        return Text(zeile, spalte);
    case Qt::BackgroundRole:
        if (da && (spalte == kSpalteErgebnis || spalte == kSpalteBestanden))
            return QBrush(ergebnisse_[i].Bestanden() ? kGruen : kRot);
        return {};
    case Qt::ToolTipRole:
        if (da && spalte == kSpalteErgebnis && !ergebnisse_[i].Meldung.empty())
            return ZuQString(ergebnisse_[i].Meldung);
        if (da && spalte == kSpalteBestanden)
            return GrundText(ergebnisse_[i]);
        return {};
    default:
        return {};
    }
}

QString TFaelleModell::GrundText(const TFallErgebnis& r) {
    if (r.Bestanden())
        return QStringLiteral("ja");
    return QStringLiteral("nein: ") +
           ZuAnzeige(r.Meldung.empty() ? AusgangText(r.Ausgang) : r.Meldung);
}

void TFaelleModell::Merken(int zeile, int spalte, std::size_t laenge) {
    const auto s = static_cast<std::size_t>(spalte);
    // The strict comparison keeps the first of equally long rows: lengths 3, 5, 5 in rows 0 to 2
    // leave row 1. The test for -1 lets even an empty text claim an unused column.
    if (laengste_[s] < 0 || laenge > laenge_[s]) {
        laengste_[s] = zeile;
        laenge_[s] = laenge;
    }
}

void TFaelleModell::Neu() {
    beginResetModel();
    laufend_ = -1;
    laengste_.fill(-1);
    laenge_.fill(0);
    // One character per byte on the screen (ZuAnzeige): the lengths are the bytes'.
    for (std::size_t i = 0; i < aufgabe_.Faelle.size(); ++i) {
        const TFall& fall = aufgabe_.Faelle[i];
        const int zeile = static_cast<int>(i);
        Merken(zeile, kSpalteFall, Stellen(fall.Nummer));
        Merken(zeile, kSpalteEingabe, fall.Eingabe.size());
        Merken(zeile, kSpalteErwartet, ErwartungText(fall.Erwartet).size());
    }
    endResetModel();
}

void TFaelleModell::ErgebnisseGeleert() {
    laufend_ = -1;
    // The other three columns depend on the cases alone, so their longest rows stay valid.
    for (const int s : {kSpalteErgebnis, kSpalteSchritte, kSpalteBestanden}) {
        laengste_[static_cast<std::size_t>(s)] = -1;
        laenge_[static_cast<std::size_t>(s)] = 0;
    }
    // Without rows the last index would be row -1, hence the check.
    if (rowCount() > 0)
        emit dataChanged(index(0, kSpalteErgebnis), index(rowCount() - 1, kSpalteBestanden));
}

void TFaelleModell::ErgebnisDa(std::size_t zeile) {
    if (zeile >= aufgabe_.Faelle.size())
        return;
    const TFallErgebnis& r = ergebnisse_[zeile];
    const int z = static_cast<int>(zeile);
    if (laufend_ == z)
        laufend_ = -1;
    Merken(z, kSpalteErgebnis, r.Ergebnis.size());
    Merken(z, kSpalteSchritte, Stellen(r.Schritte));
    // Has to match GrundText: 2 is the length of "ja", 6 that of "nein: ", so a message of 10
    // bytes counts 16.
    Merken(z, kSpalteBestanden,
           r.Bestanden() ? 2 : 6 + (r.Meldung.empty() ? AusgangText(r.Ausgang) : r.Meldung).size());
    emit dataChanged(index(z, kSpalteErgebnis), index(z, kSpalteBestanden));
}

void TFaelleModell::Laufend(std::ptrdiff_t zeile, std::int32_t schritte) {
    // Both rows are announced, the old one so that its running count disappears and the new one so
    // that its count is shown. Going from row 4 to -1 refreshes row 4 only.
    const std::ptrdiff_t vorher = laufend_;
    laufend_ = zeile;
    laufSchritte_ = schritte;
    for (const std::ptrdiff_t z : {vorher, zeile})
        if (z >= 0 && z < rowCount())
            emit dataChanged(index(static_cast<int>(z), kSpalteSchritte),
                             index(static_cast<int>(z), kSpalteSchritte));
}
