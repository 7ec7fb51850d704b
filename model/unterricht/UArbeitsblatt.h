#pragma once
// The worksheet of a machine, as far as it is no drawing: what stands on it (title, the line
// with state and size, the tape around the head, the diagram or the note in its place, the
// table as lines in the notation and/or as a grid) and where, shared out over columns and A4
// pages; the desktop draws it, the page lays it out in HTML, both from here. And the file name
// that a save dialog proposes for something made from the machine (its diagram, its worksheet).

#include "model/maschine/UMaschine.h"
#include "model/maschine/UTafel.h"
#include "model/unterricht/UZustandstafel.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TVerlauf;

/// A run of the table's lines: from Anfang up to, not including, Ende.
struct TBlattSpalte {
    std::size_t Anfang = 0;
    std::size_t Ende = 0;
};

/// The columns of one page, left to right.
struct TBlattSeite {
    std::vector<TBlattSpalte> Spalten;
};

/// Shares n lines out over pages: the first page has room for erste lines in a column (under
/// the title, the tape and the diagram), every further page for folgende. Lines that fit in
/// one column of the first page stay in one column; more go into two columns a page, the left
/// column filled first. Always at least one page (with no column for n = 0). Room for fewer
/// than one line counts as one line.
std::vector<TBlattSeite> BlattAufteilen(std::size_t n, std::size_t erste, std::size_t folgende);

/// The table's instructions in the notation, one line each, without the blanks at the end.
std::vector<std::string> BlattZeilen(const TTafel& tafel);

/// The worksheet's title: the file name of the machine without its folder; "neu.tm" for a
/// machine that has no file yet.
std::string BlattTitel(const std::string& maschinenDatei);

/// The name a save dialog proposes: the machine file's name with the given ending in place of
/// its own, in the folder of the machine file ("/u/palindrom.tm", "svg" gives
/// "/u/palindrom.svg"); "neu.<ending>" for a machine that has no file yet. Folders are separated
/// by "/" (and also "\" on Windows).
std::string DateiVorschlag(const std::string& maschinenDatei, const std::string& endung);

// ---- the whole sheet

// The sheet in units of its own: 1000 across the printable width of A4 (180 mm, 15 mm margins),
// so one unit is 0.18 mm; kBlattHoehe the printable height (267 mm) in the same units.
inline constexpr double kBlattBreite = 1000;
inline constexpr double kBlattHoehe = 1000.0 * 267 / 180;
inline constexpr double kBlattZeile = 24;         ///< one line of the list
inline constexpr double kBlattBandOben = 100;     ///< the tape's heading on the first page
inline constexpr double kBlattDiagrammOben = 240; ///< the diagram's box on the first page
inline constexpr double kBlattDiagrammHoehe = 560;
inline constexpr double kBlattTafelOben = 850;    ///< the table's first line on the first page
inline constexpr double kBlattFolgeOben = 70;     ///< the same on further pages
inline constexpr double kBlattFussHoehe = 40;     ///< the page number at the bottom
inline constexpr double kBlattSpalteBreite = 490; ///< a column of the list
inline constexpr double kBlattGitterKopf = 90;    ///< the grid's heading column
inline constexpr double kBlattGitterZelle = 130;  ///< a cell of the grid
inline constexpr double kBlattGitterZeile = 40;   ///< tall enough to write into by hand
/// Tape cells shown on either side of the head.
inline constexpr int kBlattZellenJeSeite = 12;
/// More states than this make a diagram too small to read on a page (and Graphviz takes a
/// minute for a thousand of them): the sheet names the diagram window's export instead.
inline constexpr std::size_t kBlattHoechstensZustaende = 300;

/// How the worksheet shows the table (the teacher chooses).
enum class TBlattTafel {
    Liste,  ///< the instructions in the notation
    Gitter, ///< the grid in place of the list
    Beides, ///< the list, then the grid on pages of its own
    Leer,   ///< the grid with its headings only, in place of the list
};

/// "liste", "gitter", "beides", "leer" (the command line's words, in the order of
/// TBlattTafel); nullopt for another word.
std::optional<TBlattTafel> BlattTafelAusWort(const std::string& wort);
const std::vector<std::string>& BlattTafelWoerter();
/// The choices as the print preview lists them, in the order of TBlattTafel.
const std::vector<std::string>& BlattTafelNamen();

/// The grid's texts laid out on pages: the pieces, the first starting at oben on its page,
/// every further one at folgeOben, none below unten.
struct TBlattGitter {
    std::vector<std::vector<std::string>> Texte;
    std::vector<TGitterStueck> Stuecke;
};
TBlattGitter BlattGitter(const TZustandsgitter& gitter, bool leer, double oben, double folgeOben,
                         double unten);

/// The tape on the sheet: the 2 * kBlattZellenJeSeite + 1 cells around the head (the head's in
/// the middle, blanks beyond the stored stretch), and whether more cells follow on either side.
struct TArbeitsblattBand {
    std::int32_t Position = 0;
    std::string Zellen;
    bool MehrLinks = false, MehrRechts = false;
};

/// Everything on the sheet but its title (the caller's: a file name or a test file's title)
/// and the diagram's picture (the front end's layout).
struct TArbeitsblatt {
    std::string Kopfzeile; ///< "Zustand Z0     Tafel: 5 Befehle"
    std::string BandTitel; ///< "Band (Kopf auf Position 0)"
    TArbeitsblattBand Band;
    /// In place of the diagram (the table is empty, too many states); empty: draw it.
    std::string DiagrammHinweis;
    std::vector<std::string> Zeilen; ///< the list's lines (none without the list)
    std::vector<TBlattSeite> Seiten; ///< the list's pages
    std::optional<TBlattGitter> Gitter;
    std::size_t GitterAb = 0; ///< the page of the grid's first piece
    std::size_t Gesamt = 1;   ///< pages in all
    double Unten = 0;         ///< the page number's line, in the sheet's units

    /// The top of the table's first line or row on page s.
    double TafelOben(std::size_t s) const { return s == 0 ? kBlattTafelOben : kBlattFolgeOben; }
};

/// The sheet of the machine as it is, for a printable page hoehe units high (kBlattHoehe for
/// A4; a printer's own area may differ a little).
TArbeitsblatt ArbeitsblattMachen(const TMaschine& maschine, TBlattTafel tafel,
                                 double hoehe = kBlattHoehe);

/// "Seite 2 von 3", the page number at the bottom after the title.
std::string BlattSeiteVon(std::size_t seite, std::size_t gesamt);

/// The machine "Drucken" puts on the sheet: the one at the history's beginning (where "Schritt
/// zurueck" reaches back to), made in `start`; the machine as it is when the history does not
/// fit it. Throws what a replayed step throws.
const TMaschine& BlattMaschine(const TMaschine& maschine, const TVerlauf& verlauf,
                               TMaschine& start);
