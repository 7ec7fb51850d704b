#pragma once
// The run as a sequence of configurations in the notation of German textbooks: the written
// cells left of the head, the state, then the head's cell and the written cells right of it
// ("a Z1 bba"), the steps joined by "⊢". Blanks inside the written stretch show as "□",
// the blanks outside it are left out, the head's cell always shows (a blank as "□").

#include "model/unterricht/ULatex.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TBand;
class TMaschine;
class TVerlauf;

/// One configuration: the machine's step count, the cells left of the head (from the
/// leftmost written cell; Latin-1, the blank ' '), the state and the head's cell followed by
/// the cells right of it up to the rightmost written cell.
struct TKonfigZeile {
    std::int64_t Schritt = 0;
    std::string Links;
    std::int32_t Zustand = 0;
    std::string Rechts; ///< never empty: its first cell is the head's
};

/// The machine's configuration now.
TKonfigZeile KonfigurationVon(const TMaschine& maschine);

/// "a Z1 bba" in UTF-8: symbols shown as in the windows (Lesbar), the blank as "□".
std::string KonfigurationText(const TKonfigZeile& k);
/// "\texttt{a}\,$z_{1}$\,\texttt{bba}" in the conventions of ULatex.
std::string KonfigurationLatex(const TKonfigZeile& k, const TLatexStil& stil);

/// A sequence of configurations: all of a short run, or the first and the last of a long one
/// with the number of those left out between them.
struct TKonfigurationsfolge {
    std::vector<TKonfigZeile> Anfang;
    std::int64_t Ausgelassen = 0;
    std::vector<TKonfigZeile> Ende; ///< empty unless something was left out

    std::size_t Zeilen() const { return Anfang.size() + Ende.size(); }
};

/// How many configurations a long run shows at each end.
inline constexpr std::size_t kKonfigurationenJeEnde = 1000;

/// The configurations of the history from its beginning to its end (the machine now),
/// replayed from it: all of them when there are at most 2 * jeEnde, else the first and the
/// last jeEnde. False when the history does not fit the machine (its table changed) or a
/// replayed step fails; the sequence is then empty.
bool KonfigurationenAusVerlauf(const TVerlauf& verlauf, const TMaschine& maschine,
                               TKonfigurationsfolge& folge,
                               std::size_t jeEnde = kKonfigurationenJeEnde);

/// The configurations of a run of `maschine` (a copy is run; it keeps its own tape, state and
/// step count) for at most `grenze` steps, until it halts, collected in the same way.
/// `gehalten` tells whether it halted within the limit.
TKonfigurationsfolge KonfigurationenEinesLaufs(const TMaschine& maschine, std::int64_t grenze,
                                               bool& gehalten,
                                               std::size_t jeEnde = kKonfigurationenJeEnde);

/// The sequence as UTF-8 text, one configuration a line with its step count right-aligned in
/// front, "⊢" before every one but the first, and where configurations were left out a line
/// "⋮ N Konfigurationen ausgelassen". Each line ends with "\n".
std::string FolgeAlsText(const TKonfigurationsfolge& folge);
/// The sequence as a LaTeX tabular (step count, configuration), in the conventions of ULatex,
/// with the packages it needs as a comment line first.
std::string FolgeAlsLatex(const TKonfigurationsfolge& folge, const TLatexStil& stil);
