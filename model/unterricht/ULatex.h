#pragma once
// The LaTeX conventions of everything the program writes for an exam (the configuration
// sequence, the state table, the diagram's TikZ), so that a teacher can paste them into one
// document: symbols in \texttt, the blank as $\square$ (package amssymb), states in math
// mode as $z_{1}$ or $Z_{1}$, the step relation as $\vdash$. The texts are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTafel;

/// How states are written: z_{1} (lower case, as most textbooks) or Z_{1}.
struct TLatexStil {
    bool GrossZ = false;
};

/// The packages the texts need, as a comment line for the top of a pasted piece.
inline constexpr const char* kLatexPakete = "% braucht \\usepackage{amssymb}";

/// Tape symbols (Latin-1) in text mode: letters and digits as they are, LaTeX's special
/// characters escaped, the blank as $\square$, a control character by its stand-in's code
/// ("\textbf{?}"), everything else as UTF-8. Not yet inside \texttt.
std::string LatexZeichen(std::string_view latin1);

/// A run of symbols as \texttt{...}; the empty run as the empty text.
std::string LatexSymbole(std::string_view latin1);

/// A state in math mode: "$z_{1}$" ("$Z_{-3}$").
std::string LatexZustand(std::int32_t zustand, const TLatexStil& stil);

/// A text (UTF-8) for text mode: LaTeX's special characters escaped, line ends as "\\".
std::string LatexText(std::string_view utf8);

/// The rows and columns of a state table as exams draw it: every state that occurs (also
/// as a target only), ascending; every symbol read or written, by code, the blank last
/// (the blank alone for an empty table).
struct TRaster {
    std::vector<std::int32_t> Zustaende;
    std::vector<char> Zeichen;
};
TRaster RasterVon(const TTafel& tafel);

/// The state table as a LaTeX tabular: a row per state, a column per symbol, each cell the
/// instruction that counts for the pair ("\texttt{b} R $z_{1}$"), empty without one.
std::string TafelAlsLatex(const TTafel& tafel, const TLatexStil& stil);
