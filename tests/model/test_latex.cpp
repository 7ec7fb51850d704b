// The LaTeX for an exam: the state table as a tabular, the diagram as TikZ at the places
// given, and all three pieces (with the configurations) compiled together by pdflatex where
// TeX Live with TikZ is installed.

#include "MaschinenHilfe.h"

#include "model/unterricht/UKonfiguration.h"
#include "model/unterricht/ULatex.h"
#include "model/unterricht/UTikz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

// Two states and their way back, a loop, a halt in Z2, symbols LaTeX reads as commands.
void Maschine(TMaschine& m) {
    hilfe::Tafel(m, {"Z0 # : _ R Z1", "Z1 _ : $ L Z0", "Z0 _ : _ R Z0", "Z1 $ : % S Z2"});
}

TEST(Latex, TafelAlsTabular) {
    TMaschine m;
    Maschine(m);
    // The symbol % is only ever written, yet it gets a column, which stays empty; likewise Z2 has
    // no instruction but keeps its row. The blank's column comes last.
    EXPECT_EQ(TafelAlsLatex(*m.Tafel, {}),
              "% braucht \\usepackage{amssymb}\n"
              "\\begin{tabular}{|c|c|c|c|c|}\n"
              "\\hline\n"
              " & \\texttt{\\#} & \\texttt{\\$} & \\texttt{\\%} & \\texttt{$\\square$} \\\\ "
              "\\hline\n"
              "$z_{0}$ & \\texttt{$\\square$} R $z_{1}$ &  &  & \\texttt{$\\square$} R $z_{0}$ "
              "\\\\ \\hline\n"
              "$z_{1}$ &  & \\texttt{\\%} S $z_{2}$ &  & \\texttt{\\$} L $z_{0}$ \\\\ \\hline\n"
              "$z_{2}$ &  &  &  &  \\\\ \\hline\n"
              "\\end{tabular}\n");
}

TEST(Latex, DiagrammAlsTikzAnDenGezeigtenStellen) {
    TMaschine m;
    Maschine(m);
    TDiagramm d = TDiagramm::AusTafel(*m.Tafel);
    // Names go by position, so "ja" lands on Z2 and becomes the second line of its node; the empty
    // names add nothing to Z0 and Z1.
    d.Benennen({"", "", "ja"});
    const std::string tikz =
        DiagrammAlsTikz(d, {{0, {0, 0}}, {1, {3.25, -1.5}}, {2, {6, 0}}}, {.GrossZ = true});
    // Only fragments are searched for, so their order is not fixed. Z0 and Z1 point at each other
    // and both edges bend, while the one-way edge from Z1 to Z2 stays straight.
    for (const char* teil : {
             "\\begin{tikzpicture}",
             "\\node[state] (z0) at (0.00,0.00) {$Z_{0}$};",
             "\\node[state] (z1) at (3.25,-1.50) {$Z_{1}$};",
             "\\node[state, accepting, align=center] (z2) at (6.00,0.00) "
             "{$Z_{2}$\\\\ {\\scriptsize ja}};",
             "(z0) edge [bend left=15] node[align=center] {\\texttt{\\#} : "
             "\\texttt{$\\square$} R} (z1)",
             "(z1) edge [bend left=15] node[align=center] {\\texttt{$\\square$} : "
             "\\texttt{\\$} L} (z0)",
             "(z0) edge [loop above] node[align=center] {\\texttt{$\\square$} : "
             "\\texttt{$\\square$} R} ()",
             "(z1) edge node[align=center] {\\texttt{\\$} : \\texttt{\\%} S} (z2)",
             "\\end{tikzpicture}",
         })
        EXPECT_NE(tikz.find(teil), std::string::npos) << teil << "\n" << tikz;
}

#ifndef _WIN32
// Collects what the shell command prints to standard output. A failed popen gives the same empty
// text as a silent command, and the exit status from pclose is dropped, so a caller that needs it
// must have the command print it.
std::string Ausgabe(const std::string& befehl) {
    std::string text;
    if (FILE* p = popen(befehl.c_str(), "r")) {
        char puffer[512];
        while (std::fgets(puffer, sizeof puffer, p))
            text += puffer;
        pclose(p);
    }
    return text;
}

TEST(Latex, AlleDreiUebersetzenMitPdflatex) {
    // Both lookups print a path only when they find something, so empty output means the tool or
    // the TikZ library is absent and the test is skipped.
    if (Ausgabe("command -v pdflatex").empty() ||
        Ausgabe("kpsewhich tikzlibraryautomata.code.tex").empty())
        GTEST_SKIP() << "pdflatex mit TikZ (texlive-latex-base, texlive-pictures) fehlt";
    TMaschine m;
    Maschine(m);
    const TDiagramm d = TDiagramm::AusTafel(*m.Tafel);
    bool gehalten = false;
    // Backslash and brace on the tape reach the configurations and must be escaped to compile. The
    // run is short: Z0 reads #, moves right into Z1, and Z1 has no instruction for a, so it halts
    // after one step, well under the limit of 20.
    m.Band->Setzen("", '#', "a\\{");
    const TKonfigurationsfolge folge = KonfigurationenEinesLaufs(m, 20, gehalten);
    // The process id keeps test processes running at the same time out of each other's directory.
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("zellomat-latex-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    {
        // The enclosing block closes the stream, so the whole text is on disk before pdflatex
        // reads it.
        std::ofstream tex(ordner / "pruefung.tex");
        tex << "\\documentclass{article}\n\\usepackage[T1]{fontenc}\n"
               "\\usepackage{amssymb,tikz}\n\\usetikzlibrary{automata}\n"
               "\\begin{document}\n"
            << TafelAlsLatex(*m.Tafel, {}) << "\n\n"
            << DiagrammAlsTikz(d, {{0, {0, 0}}, {1, {3, 0}}, {2, {6, 0}}}, {}) << "\n\n"
            << FolgeAlsLatex(folge, {.GrossZ = true}) << "\\end{document}\n";
    }
    // pdflatex writes into the current directory, hence the cd. The echo follows a semicolon and
    // so runs after a failure too, putting the exit status at the end of the log.
    const std::string log = Ausgabe("cd '" + ordner.string() +
                                    "' && pdflatex -interaction=nonstopmode -halt-on-error "
                                    "pruefung.tex 2>&1; echo \"rc=$?\"");
    // EXPECT rather than ASSERT lets a failed check still reach the removal of the directory.
    EXPECT_NE(log.find("rc=0"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(ordner / "pruefung.pdf"));
    std::filesystem::remove_all(ordner);
}
#endif

} // namespace
