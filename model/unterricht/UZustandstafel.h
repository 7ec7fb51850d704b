#pragma once
// The machine table as the grid German classes write it: a row per state, a column per
// symbol, in each cell what the machine writes, where the head goes and which state follows.
// A second editor of the same table: a cell's text is read with the table editor's strict
// reading.

#include "model/eingabe/ULesung.h"
#include "model/maschine/UTafel.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// One cell that holds an instruction.
struct TGitterZelle {
    /// The entry that runs: the last one of the key in the table.
    TBefehl Befehl;
    std::int32_t Index = -1;
    /// How many entries the table holds with this key (more than 1 only in file order).
    std::int32_t Anzahl = 1;
};

struct TGitterAenderung;

/// The grid of a table. Rows: the states in ascending order (every state with an
/// instruction, every next state, the current state, and the extra ones asked for). Columns:
/// the blank first, then every symbol read or written by the table or standing on the tape
/// (and the extra ones asked for), ascending by code. The empty row and column for adding
/// are the front end's; they are not part of the grid.
class TZustandsgitter {
public:
    TZustandsgitter() = default;
    /// Builds the grid; with befunde the table check's findings for a run from the state
    /// aktuell on the tape's symbols go into their cells. Cost grows with the entries (and,
    /// with findings, entries times symbols), not with rows times columns.
    TZustandsgitter(const TTafel& tafel, std::int32_t aktuell, std::string_view bandSymbole,
                    bool befunde = true, const std::vector<std::int32_t>& zusatzZustaende = {},
                    std::string_view zusatzZeichen = {});

    const std::vector<std::int32_t>& Zustaende() const { return zustaende_; }
    /// The columns' symbols, the blank first.
    const std::string& Zeichen() const { return zeichen_; }
    std::int32_t Zeilen() const { return static_cast<std::int32_t>(zustaende_.size()); }
    std::int32_t Spalten() const { return static_cast<std::int32_t>(zeichen_.size()); }
    /// The row of the state, the column of the symbol; -1 when there is none.
    std::int32_t Zeile(std::int32_t zustand) const;
    std::int32_t Spalte(char zeichen) const;

    /// The cell's instruction; nullptr for an empty cell or one out of range.
    const TGitterZelle* Zelle(std::int32_t zeile, std::int32_t spalte) const;
    /// The cell's text: the right-hand side of the notation ("b R Z1", "b R Z1 *"), the
    /// blank as "_"; empty for an empty cell.
    std::string ZellText(std::int32_t zeile, std::int32_t spalte) const;
    /// The findings of the table check for the cell, one sentence each.
    std::vector<std::string> Befunde(std::int32_t zeile, std::int32_t spalte) const;
    /// Findings that belong to no cell (no S instruction reachable, a state without a key).
    const std::vector<std::string>& AllgemeineBefunde() const { return allgemein_; }

    /// "Z3" for state 3; "_" for the blank, the symbol itself otherwise.
    static std::string ZeilenKopf(std::int32_t zustand);
    static std::string SpaltenKopf(char zeichen);
    /// The right-hand side of the notation for an instruction.
    static std::string RechteSeite(const TBefehl& befehl);

private:
    friend TGitterAenderung GitterAenderung(const TZustandsgitter* alt, const TZustandsgitter& neu);
    std::int64_t Stelle(std::int32_t zeile, std::int32_t spalte) const {
        return static_cast<std::int64_t>(zeile) * 256 + spalte;
    }

    std::vector<std::int32_t> zustaende_;
    std::string zeichen_;
    std::int32_t spalteVon_[256] = {};
    std::unordered_map<std::int64_t, TGitterZelle> zellen_;
    std::unordered_map<std::int64_t, std::vector<std::string>> befunde_;
    std::vector<std::string> allgemein_;
};

/// The typed text of a cell read as the table editor reads "Z<state> <symbol> : <text>": the
/// instruction, or the refusal's sentence with the place in the typed text. A symbol that the
/// notation cannot name on the left (the "_" and ":" themselves) is refused.
TUebernahme ZelleLesen(std::int32_t zustand, char zeichen, std::string_view rechts,
                       const std::bitset<256>& Bewegungen);

/// A stretch of the grid: rows von..bis, columns von..bis (inclusive, indices of the grid).
struct TGitterBereich {
    std::int32_t ZeileVon = 0, ZeileBis = -1, SpalteVon = 0, SpalteBis = -1;
};

/// The whole grid as a stretch.
TGitterBereich GanzesGitter(const TZustandsgitter& gitter);

/// The stretch as texts with their headings: the first row the column headings (an empty
/// corner first), then a row per state with its heading. With leer the cells stay empty (the
/// worksheet's grid for pupils to fill in).
std::vector<std::vector<std::string>> GitterTexte(const TZustandsgitter& gitter,
                                                  const TGitterBereich& bereich, bool leer = false);

/// One piece of a grid on a worksheet page: rows and columns of GitterTexte (without the
/// heading row and column, which every piece repeats), on the page given (0 = the first
/// page the grid uses).
struct TGitterStueck {
    std::size_t Seite = 0;
    std::size_t ZeileVon = 0, ZeileBis = 0;   ///< from, not including Bis
    std::size_t SpalteVon = 0, SpalteBis = 0; ///< from, not including Bis
};

/// Shares a grid of zeilen x spalten cells out over pages: erste rows fit on the first page,
/// folgende on every further one, spaltenJeSeite columns across. Rows go down first, then the
/// next band of columns starts on a new page. Room for fewer than one row or column counts as
/// one. Always at least one piece.
std::vector<TGitterStueck> GitterAufteilen(std::size_t zeilen, std::size_t spalten,
                                           std::size_t erste, std::size_t folgende,
                                           std::size_t spaltenJeSeite);

/// Tab-separated, a line per row ended by "\n", UTF-8: pastes as a table into a word
/// processor or spreadsheet. A tab or line end inside a cell becomes a space.
std::string AlsTsv(const std::vector<std::vector<std::string>>& texte);
/// An HTML table (a fragment, UTF-8), headings as <th>.
std::string AlsHtmlTabelle(const std::vector<std::vector<std::string>>& texte);
/// CSV as the grader's spreadsheet has it: fields separated by ";", in double quotes, UTF-8
/// with a byte order mark, lines ended by CR LF. A field that a spreadsheet would take for a
/// formula (beginning with = + - @, a tab or CR) gets a leading apostrophe.
std::string AlsCsv(const std::vector<std::vector<std::string>>& texte);
/// A LaTeX tabular with a line between the headings and the cells, every special character
/// escaped; UTF-8.
std::string AlsLatex(const std::vector<std::vector<std::string>>& texte);
