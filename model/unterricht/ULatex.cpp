/*
 * Produces the LaTeX pieces that the exam texts are put together from, and the state table as a
 * whole. Tape symbols come in as Latin-1 and leave as UTF-8, while free text is already UTF-8 and
 * is passed on byte by byte; both share one table of escapes. For the table, RasterVon first fixes
 * the rows and columns, and TafelAlsLatex then looks up each pair.
 */
#include "model/unterricht/ULatex.h"

#include "model/grundlagen/UText.h"
#include "model/maschine/UTafel.h"

#include <set>

namespace {

// A special character of LaTeX's text mode, escaped; nullptr for an ordinary one.
const char* Sonderzeichen(char c) {
    switch (c) {
    case '#':
        return "\\#";
    case '$':
        return "\\$";
    case '%':
        return "\\%";
    case '&':
        return "\\&";
    case '_':
        return "\\_";
    case '{':
        return "\\{";
    case '}':
        return "\\}";
    case '~':
        return "\\textasciitilde{}";
    case '^':
        return "\\textasciicircum{}";
    case '\\':
        return "\\textbackslash{}";
    case '-':
        return "-{}"; // no ligature "--"
    default:
        return nullptr;
    }
}

} // namespace

std::string LatexZeichen(std::string_view latin1) {
    std::string text;
    for (const char c : latin1) {
        // As unsigned, codes above 127 stay positive even where char is signed. That keeps umlauts
        // out of the control ranges, below 32 and 127 to 159; 160, the no-break space, becomes
        // LaTeX's own "~".
        const auto u = static_cast<unsigned char>(c);
        if (c == ' ')
            text += "$\\square$";
        else if (const char* s = Sonderzeichen(c))
            text += s;
        else if (u < 32 || (u >= 127 && u < 160))
            text += "\\textbf{?}";
        else if (u == 160)
            text += "~";
        else
            text += AlsUtf8(u);
    }
    return text;
}

std::string LatexSymbole(std::string_view latin1) {
    if (latin1.empty())
        return {};
    return "\\texttt{" + LatexZeichen(latin1) + "}";
}

std::string LatexZustand(std::int32_t zustand, const TLatexStil& stil) {
    // The braces keep the whole number in the subscript; without them "-3" or "12" would lower
    // just its first character.
    return std::string("$") + (stil.GrossZ ? "Z" : "z") + "_{" + std::to_string(zustand) + "}$";
}

std::string LatexText(std::string_view utf8) {
    std::string text;
    for (const char c : utf8) {
        // The line end has to be tested before the control characters, which are dropped further
        // down. The hyphen is also taken out early, so "--" in running text can still become a
        // dash.
        if (c == '\n')
            text += "\\\\\n";
        else if (c == '-')
            text += c;
        else if (const char* s = Sonderzeichen(c))
            text += s;
        else if (static_cast<unsigned char>(c) < 32 && c != '\t')
            continue;
        else
            text += c;
    }
    return text;
}

TRaster RasterVon(const TTafel& tafel) {
    std::set<std::int32_t> zustaende;
    // Unsigned codes sort umlauts after ASCII; with a signed char they would come first.
    std::set<unsigned char> zeichen;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        zustaende.insert(b.Zustand);
        zustaende.insert(b.FolgeZustand);
        zeichen.insert(static_cast<unsigned char>(b.Zeichen));
        zeichen.insert(static_cast<unsigned char>(b.NeuZeichen));
    }
    TRaster r;
    r.Zustaende.assign(zustaende.begin(), zustaende.end());
    for (const unsigned char c : zeichen)
        if (c != ' ')
            r.Zeichen.push_back(static_cast<char>(c));
    // The blank was held back above so that it can go last here. It also stands in when no other
    // symbol exists, so the table has at least one symbol column.
    if (zeichen.count(' ') || r.Zeichen.empty())
        r.Zeichen.push_back(' ');
    return r;
}

std::string TafelAlsLatex(const TTafel& tafel, const TLatexStil& stil) {
    const TRaster r = RasterVon(tafel);
    // Columns separated by rules: "|c|c|c|".
    std::string text = std::string(kLatexPakete) + "\n\\begin{tabular}{|c|";
    for (std::size_t i = 0; i < r.Zeichen.size(); ++i)
        text += "c|";
    text += "}\n\\hline\n";
    for (const char c : r.Zeichen)
        text += " & " + LatexSymbole(std::string(1, c));
    text += " \\\\ \\hline\n";
    for (const std::int32_t z : r.Zustaende) {
        text += LatexZustand(z, stil);
        for (const char c : r.Zeichen) {
            // The separator is written before the lookup, so a pair without an instruction still
            // fills its column.
            text += " & ";
            if (const TBefehl* b = tafel.Suchen(z, c))
                text += LatexSymbole(std::string(1, b->NeuZeichen)) + " " +
                        LatexZeichen(std::string(1, b->Bewegung)) + " " +
                        LatexZustand(b->FolgeZustand, stil);
        }
        text += " \\\\ \\hline\n";
    }
    return text + "\\end{tabular}\n";
}
