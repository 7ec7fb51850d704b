#include "model/unterricht/ULatex.h"

#include "model/grundlagen/UText.h"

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
    return std::string("$") + (stil.GrossZ ? "Z" : "z") + "_{" + std::to_string(zustand) + "}$";
}

std::string LatexText(std::string_view utf8) {
    std::string text;
    for (const char c : utf8) {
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
