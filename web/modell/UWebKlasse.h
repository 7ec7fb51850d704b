#pragma once
// A whole class graded in the page, as zellomat-pruefen grades it: a test file (with its
// reference machine where it names one) or a reference machine compared on every word, the
// submissions added one by one (so that a worker can report its progress), and the reports
// of the grader: the summary rows, the terminal overview, the page to print, the table for
// spreadsheets. The methods are those of the JavaScript class Klasse (UWebBindung.cpp).

#include "model/unterricht/UBericht.h"

#include <emscripten/val.h>

#include <vector>

class TWebKlasse {
public:
    /// From a test file (bytes or text) and its name; muster the bytes of the reference
    /// machine its "Muster:" names (null or undefined when it names none).
    TWebKlasse(const emscripten::val& test, const emscripten::val& name,
               const emscripten::val& muster);
    /// From a reference machine compared on every word; optionen {alphabet, bis, grenze, ja,
    /// nein, band} as the grader's --alphabet, --bis (8), --grenze, --ja, --nein, --band.
    static TWebKlasse* AusMuster(const emscripten::val& bytes, const emscripten::val& name,
                                 const emscripten::val& optionen);

    emscripten::val Titel() const;
    double Faelle() const { return static_cast<double>(aufgabe_.Faelle.size()); }
    /// Reads one submission (a .tm file's bytes) and runs every case on it; returns its row.
    emscripten::val Hinzufuegen(const emscripten::val& bytes, const emscripten::val& name);
    /// The rows in the order of the names: [{name, bestanden, von, alle, punkte, moeglich,
    /// note, gegenbeispiel, fehler}] (punkte, moeglich, note only with points or marks).
    emscripten::val Zeilen() const;
    /// The grader's reports: the overview as text, the page to print, the spreadsheet table
    /// (Uint8Array, UTF-8 with byte order mark).
    emscripten::val Uebersicht() const;
    emscripten::val Html(const emscripten::val& datum) const;
    emscripten::val Tabelle() const;

private:
    TWebKlasse() = default;
    TAufgabe aufgabe_;
    std::vector<TMaschinenErgebnis> alle_;
};
