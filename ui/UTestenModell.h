#pragma once
// The rows of the window "Testfaelle": a table model over the loaded cases and their
// results, which makes a row's texts, colours and tips only when the view asks for them, so
// that a file of 100,000 cases costs no widget per cell. The window owns the cases and the
// results and tells the model what changed.

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UFalllauf.h"

#include <QAbstractTableModel>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TFaelleModell : public QAbstractTableModel {
public:
    /// Table columns.
    enum {
        kSpalteFall,
        kSpalteEingabe,
        kSpalteErwartet,
        kSpalteErgebnis,
        kSpalteSchritte,
        kSpalteBestanden,
        kSpalten
    };

    /// Over the window's cases, its results and which of them are decided (one flag per
    /// case); all three live as long as the model.
    TFaelleModell(const TAufgabe& aufgabe, const std::vector<TFallErgebnis>& ergebnisse,
                  const std::vector<unsigned char>& fertig, QObject* parent);

    int rowCount(const QModelIndex& eltern = {}) const override;
    int columnCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle = Qt::DisplayRole) const override;
    QVariant headerData(int abschnitt, Qt::Orientation richtung,
                        int rolle = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// Other cases were loaded: every row anew, no result, nothing under way.
    void Neu();
    /// Every result was cleared (a new run, or results out of date).
    void ErgebnisseGeleert();
    /// The result of the case in the row has come.
    void ErgebnisDa(std::size_t zeile);
    /// The case in the row is under way with this many steps; -1: none is.
    void Laufend(std::ptrdiff_t zeile, std::int32_t schritte);
    /// The row whose text in the column is the longest (in characters), -1 while the column
    /// is empty; for sizing the column without measuring every row.
    int LaengsteZeile(int spalte) const { return laengste_[static_cast<std::size_t>(spalte)]; }

    /// The text of a cell, as the view shows it.
    QString Text(int zeile, int spalte) const;
    /// The reason column's text: "ja", or "nein: " and what was wrong, in full.
    static QString GrundText(const TFallErgebnis& ergebnis);

private:
    void Merken(int zeile, int spalte, std::size_t laenge);

    const TAufgabe& aufgabe_;
    const std::vector<TFallErgebnis>& ergebnisse_;
    const std::vector<unsigned char>& fertig_;
    std::ptrdiff_t laufend_ = -1;
    std::int32_t laufSchritte_ = 0;
    std::array<int, kSpalten> laengste_{};
    std::array<std::size_t, kSpalten> laenge_{};
};
