#pragma once
// The task sheet: what a sheet for a task (a test file) holds, for the pupil to fill in or
// filled in as the answer key, and the sheet as HTML for the front ends to print or save.
// The title and the text come from the test file, the start tapes from its cases, the
// headings of the state table from the teacher's machine (or a number of empty rows and
// columns), the configuration table from a run of the teacher's machine on one input.

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UKonfiguration.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TMaschine;

/// The teacher's choices.
struct TBlattWahl {
    /// The answer key: state table, diagram and configurations filled in.
    bool Loesung = false;
    /// Empty rows and columns of the state table when no machine gives its headings (or
    /// when set, in place of the machine's).
    std::int32_t Zeilen = 0;
    std::int32_t Spalten = 0;
    /// How many cases are shown as start tapes (one or two in the usual sheet).
    std::size_t Faelle = 2;
    /// The input of the configuration table (tape notation, Latin-1); the first case's
    /// input when not given.
    std::optional<std::string> Eingabe;
};

/// A start tape: the case's input, its start state and the cells to draw (a blank margin
/// on each side), the head's cell among them.
struct TBlattBand {
    std::string Eingabe; ///< UTF-8, as in the test file
    std::int32_t Start = 0;
    std::vector<std::string> Zellen; ///< UTF-8, one symbol each, the blank as ""
    std::size_t Kopf = 0;
};

/// The sheet's content, every text UTF-8.
struct TAufgabenblatt {
    std::string Titel;
    std::string Aufgabentext;
    bool Loesung = false;
    std::vector<TBlattBand> Baender;
    /// The state table: row headings ("Z0"; "" in an empty row), column headings (the
    /// symbols, the blank as "□"), and for the answer key the cells ("b R Z1").
    std::vector<std::string> Zeilenkoepfe;
    std::vector<std::string> Spaltenkoepfe;
    std::vector<std::vector<std::string>> Zellen;
    /// The configuration table: its input and start state, the rows left empty for the
    /// pupil, and for the answer key the configurations.
    std::string KonfigEingabe;
    std::int32_t KonfigStart = 0;
    std::size_t KonfigLeerzeilen = 0;
    TKonfigurationsfolge Konfigurationen;
    bool KonfigGehalten = true;
    /// Whether a diagram of the teacher's machine belongs in the diagram box.
    bool MitDiagramm = false;
    /// Whether the title says "(Loesung)" when the sheet is filled in.
    bool Loesungsvermerk = true;
};

/// The sheet for a task; `maschine` is the teacher's machine (nullptr: none), required for
/// the answer key. Throws std::runtime_error (German) for an answer key without a machine.
TAufgabenblatt AufgabenblattMachen(const TAufgabe& aufgabe, const TMaschine* maschine,
                                   const TBlattWahl& wahl);

/// The worksheet of a machine without a task, filled in: `titel` (Latin-1) as its title, the
/// machine's tape as the start tape, its table, its diagram and the configurations of its run
/// from that tape in its state (at most a million steps).
TAufgabenblatt MaschinenblattMachen(const TMaschine& maschine, const std::string& titel);

/// The sheet as HTML (UTF-8) of the kind Qt's rich text reads and writes to OpenDocument:
/// tables with borders, the diagram as the image `diagrammBild` (its name in the document,
/// `breite` pixels wide; the box stays empty when the name is empty) and empty space as
/// the image `leerBild` of `leerHoehe` pixels.
std::string AufgabenblattHtml(const TAufgabenblatt& blatt, const std::string& diagrammBild,
                              int breite, const std::string& leerBild, int leerHoehe);
