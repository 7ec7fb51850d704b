/*
 * Lays a machine table out as a grid of states by symbols, reads a cell's typed text back into an
 * instruction, and turns stretches of the grid into text for export. The constructor does the main
 * work once: it gathers states and symbols, fixes rows and columns, then fills sparse maps that
 * the query methods look up. The grid is a snapshot, so a changed table needs a new one. For
 * export, GitterTexte makes rows of strings with their headings, and the functions for TSV, HTML,
 * CSV and LaTeX format those strings without touching the grid; GitterAufteilen works on sizes
 * alone.
 */
#include "model/unterricht/UZustandstafel.h"

#include "model/grundlagen/UText.h"
#include "model/unterricht/UPruefung.h"

#include <algorithm>
#include <bitset>

namespace {

std::string OhneBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

} // namespace

// Rows and columns have to be settled before the cells are filled, since a cell's key is built
// from its row and column index.
TZustandsgitter::TZustandsgitter(const TTafel& tafel, std::int32_t aktuell,
                                 std::string_view bandSymbole, bool befunde,
                                 const std::vector<std::int32_t>& zusatzZustaende,
                                 std::string_view zusatzZeichen) {
    // One bit per byte value: duplicates vanish, and walking the codes upwards later gives sorted
    // columns. The casts to unsigned char keep symbols above 127 from becoming negative indices
    // where char is signed.
    std::bitset<256> symbole;
    symbole.set(static_cast<unsigned char>(' '));
    for (const char c : bandSymbole)
        symbole.set(static_cast<unsigned char>(c));
    for (const char c : zusatzZeichen)
        symbole.set(static_cast<unsigned char>(c));
    // Upper bound before duplicates go: two states per instruction, the current one and the
    // extras.
    zustaende_.reserve(static_cast<std::size_t>(tafel.Count()) * 2 + 1 + zusatzZustaende.size());
    zustaende_.push_back(aktuell);
    zustaende_.insert(zustaende_.end(), zusatzZustaende.begin(), zusatzZustaende.end());
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        zustaende_.push_back(b.Zustand);
        zustaende_.push_back(b.FolgeZustand);
        symbole.set(static_cast<unsigned char>(b.Zeichen));
        symbole.set(static_cast<unsigned char>(b.NeuZeichen));
    }
    // Zeile searches this list by halving and takes the position as the row number, so it must be
    // sorted and free of duplicates. Current state 5 with instructions from 0 to 2 and from 2 to 0
    // gives 5 0 2 2 0, which becomes 0 2 5.
    std::sort(zustaende_.begin(), zustaende_.end());
    zustaende_.erase(std::unique(zustaende_.begin(), zustaende_.end()), zustaende_.end());
    // The blank first, then by code.
    std::fill(std::begin(spalteVon_), std::end(spalteVon_), -1);
    zeichen_ += ' ';
    for (int code = 0; code < 256; ++code)
        if (symbole.test(static_cast<std::size_t>(code)) && code != ' ')
            zeichen_ += static_cast<char>(code);
    // The reverse of zeichen_, so that Spalte needs no search. Codes without a column keep the -1
    // from above; a 0 would mean the blank's column.
    for (std::size_t s = 0; s < zeichen_.size(); ++s)
        spalteVon_[static_cast<unsigned char>(zeichen_[s])] = static_cast<std::int32_t>(s);

    zellen_.reserve(static_cast<std::size_t>(tafel.Count()));
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl& b = *tafel.Befehl(i);
        // Both lookups succeed, as this state and symbol were gathered above. A cell created here
        // starts with Index -1, which tells the first entry of a key from a repeated one: entries
        // 2 and 5 with the same key end as Anzahl 2 and Index 5.
        TGitterZelle& z = zellen_[Stelle(Zeile(b.Zustand), Spalte(b.Zeichen))];
        // The lookups find the last entry of a key: that one runs.
        z.Anzahl = z.Index < 0 ? 1 : z.Anzahl + 1;
        z.Befehl = b;
        z.Index = i;
    }

    if (!befunde)
        return;
    for (const TBefund& f : TafelPruefen(tafel, aktuell, bandSymbole)) {
        std::int32_t zeile = -1, spalte = -1;
        if (f.Art == TBefundArt::Fehlt) {
            // A missing instruction has no table entry to look up, so the finding's own state and
            // symbol lead to the cell.
            zeile = Zeile(f.Zustand);
            spalte = Spalte(f.Zeichen);
        } else if (f.Art != TBefundArt::KeinHalt && f.Art != TBefundArt::Bereich) {
            // The remaining kinds point at an entry, whose key gives the cell. Without an entry
            // both indices stay -1.
            if (const TBefehl* b = tafel.Befehl(f.Index)) {
                zeile = Zeile(b->Zustand);
                spalte = Spalte(b->Zeichen);
            }
        }
        // A finding without a row or column in this grid goes to the general list instead of being
        // dropped.
        if (zeile >= 0 && spalte >= 0)
            befunde_[Stelle(zeile, spalte)].push_back(f.Text);
        else
            allgemein_.push_back(f.Text);
    }
}

// The search stops at the first state that is not smaller, so equality must still be checked: with
// the states 0 2 5, looking for 3 stops at 5 and gives -1.
std::int32_t TZustandsgitter::Zeile(std::int32_t zustand) const {
    const auto it = std::lower_bound(zustaende_.begin(), zustaende_.end(), zustand);
    return it != zustaende_.end() && *it == zustand
               ? static_cast<std::int32_t>(it - zustaende_.begin())
               : -1;
}

std::int32_t TZustandsgitter::Spalte(char zeichen) const {
    return spalteVon_[static_cast<unsigned char>(zeichen)];
}

// The range check also keeps keys from being mistaken for one another: row 1 with column -1 would
// give 255, the key of row 0, column 255.
const TGitterZelle* TZustandsgitter::Zelle(std::int32_t zeile, std::int32_t spalte) const {
    if (zeile < 0 || zeile >= Zeilen() || spalte < 0 || spalte >= Spalten())
        return nullptr;
    const auto it = zellen_.find(Stelle(zeile, spalte));
    return it == zellen_.end() ? nullptr : &it->second;
}

std::string TZustandsgitter::ZellText(std::int32_t zeile, std::int32_t spalte) const {
    const TGitterZelle* z = Zelle(zeile, spalte);
    return z ? RechteSeite(z->Befehl) : std::string();
}

std::vector<std::string> TZustandsgitter::Befunde(std::int32_t zeile, std::int32_t spalte) const {
    const auto it = befunde_.find(Stelle(zeile, spalte));
    return it == befunde_.end() ? std::vector<std::string>{} : it->second;
}

std::string TZustandsgitter::ZeilenKopf(std::int32_t zustand) {
    return "Z" + std::to_string(zustand);
}

// The symbol "_" gets the same heading as the blank, which is why ZelleLesen refuses to edit its
// column.
std::string TZustandsgitter::SpaltenKopf(char zeichen) {
    return zeichen == ' ' ? std::string("_") : std::string(1, zeichen);
}

std::string TZustandsgitter::RechteSeite(const TBefehl& befehl) {
    // The notation's text from the right of the colon.
    const std::string t = OhneBlanks(AlsText(&befehl));
    // In "Z3 a : b R Z1" the separator stands at 4, and cutting at 7 leaves "b R Z1". A text
    // without the separator is returned whole.
    const std::size_t doppelpunkt = t.find(" : ");
    return doppelpunkt == std::string::npos ? t : t.substr(doppelpunkt + 3);
}

// Puts the cell's key in front of the typed text and hands the full line to BefehlStreng, so that
// a cell obeys the same rules as a line in the table editor. Nothing is stored; the caller gets
// the instruction or the reason for the refusal.
TUebernahme ZelleLesen(std::int32_t zustand, char zeichen, std::string_view rechts,
                       const std::bitset<256>& Bewegungen) {
    TUebernahme ergebnis;
    if (zeichen == '_' || zeichen == ':') {
        ergebnis.Grund = std::string("Das Zeichen ") + zeichen +
                         " laesst sich in der Schreibweise nicht als gelesenes Zeichen "
                         "schreiben: diese Zelle bitte im Tafel-Editor nicht bearbeiten";
        return ergebnis;
    }
    if (const std::size_t doppelpunkt = rechts.find(':'); doppelpunkt != std::string_view::npos) {
        // A colon would move the split: the cell keeps its own pair.
        ergebnis.Grund = "In die Zelle gehoert nur die rechte Seite (etwa b R Z1), ohne "
                         "Doppelpunkt";
        ergebnis.Stelle = doppelpunkt;
        return ergebnis;
    }
    std::string text =
        TZustandsgitter::ZeilenKopf(zustand) + ' ' + TZustandsgitter::SpaltenKopf(zeichen) + " : ";
    // Length of the part the user did not type. For state 3 and symbol a, "Z3 a : " is 7 long, so
    // a mistake at 9 of the whole line is reported at 2 of the typed text.
    const std::size_t vorn = text.size();
    text += rechts;
    ergebnis = BefehlStreng(text, Bewegungen);
    // The place in the typed text; a mistake in front of it is one of its beginning.
    ergebnis.Stelle = ergebnis.Stelle > vorn ? ergebnis.Stelle - vorn : 0;
    // The line may be valid and yet name another key than the cell's; accepting it would change a
    // different cell. The result is reset first so that no accepted instruction remains in it.
    if (ergebnis.Angenommen &&
        (ergebnis.Befehl.Zustand != zustand || ergebnis.Befehl.Zeichen != zeichen)) {
        ergebnis = {};
        ergebnis.Grund = "Diese Zelle laesst sich in der Schreibweise nicht bearbeiten";
    }
    return ergebnis;
}

TGitterBereich GanzesGitter(const TZustandsgitter& gitter) {
    return {0, gitter.Zeilen() - 1, 0, gitter.Spalten() - 1};
}

std::vector<std::vector<std::string>> GitterTexte(const TZustandsgitter& gitter,
                                                  const TGitterBereich& bereich, bool leer) {
    // Clamping both ends lets callers pass a stretch larger than the grid. If nothing is left, the
    // loops do not run, and an empty stretch yields just the heading row with its corner.
    const std::int32_t zeileVon = std::max(0, bereich.ZeileVon);
    const std::int32_t zeileBis = std::min(gitter.Zeilen() - 1, bereich.ZeileBis);
    const std::int32_t spalteVon = std::max(0, bereich.SpalteVon);
    const std::int32_t spalteBis = std::min(gitter.Spalten() - 1, bereich.SpalteBis);
    std::vector<std::vector<std::string>> texte;
    std::vector<std::string> kopf{std::string()};
    for (std::int32_t s = spalteVon; s <= spalteBis; ++s)
        kopf.push_back(TZustandsgitter::SpaltenKopf(gitter.Zeichen()[static_cast<std::size_t>(s)]));
    texte.push_back(std::move(kopf));
    for (std::int32_t z = zeileVon; z <= zeileBis; ++z) {
        std::vector<std::string> zeile{
            TZustandsgitter::ZeilenKopf(gitter.Zustaende()[static_cast<std::size_t>(z)])};
        for (std::int32_t s = spalteVon; s <= spalteBis; ++s)
            zeile.push_back(leer ? std::string() : gitter.ZellText(z, s));
        texte.push_back(std::move(zeile));
    }
    return texte;
}

// Example: 10 rows and 5 columns, with 4 rows on the first page, 6 on further ones and 3 columns
// across, give four pieces: rows 0 to 4 and 4 to 10 for columns 0 to 3, then rows 0 to 6 and 6 to
// 10 for columns 3 to 5. The end index is not included.
std::vector<TGitterStueck> GitterAufteilen(std::size_t zeilen, std::size_t spalten,
                                           std::size_t erste, std::size_t folgende,
                                           std::size_t spaltenJeSeite) {
    // A zero here would keep the row or column position from advancing, and the loops would not
    // end.
    erste = std::max<std::size_t>(1, erste);
    folgende = std::max<std::size_t>(1, folgende);
    spaltenJeSeite = std::max<std::size_t>(1, spaltenJeSeite);
    std::vector<TGitterStueck> stuecke;
    std::size_t seite = 0;
    for (std::size_t sv = 0; sv < std::max<std::size_t>(spalten, 1); sv += spaltenJeSeite) {
        const std::size_t sb = std::min(spalten, sv + spaltenJeSeite);
        std::size_t zv = 0;
        // Tested at the end so that a grid without rows still gets a piece for its headings.
        do {
            // The smaller or larger room of the first page counts once for the whole grid, not
            // again for the next band of columns.
            const std::size_t platz = seite == 0 ? erste : folgende;
            const std::size_t zb = std::min(zeilen, zv + platz);
            stuecke.push_back({seite, zv, zb, sv, sb});
            ++seite;
            zv = zb;
        } while (zv < zeilen);
    }
    return stuecke;
}

std::string AlsTsv(const std::vector<std::vector<std::string>>& texte) {
    std::string s;
    for (const auto& zeile : texte) {
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            if (i > 0)
                s += '\t';
            s += Lesbar(zeile[i]); // control codes (tab, line end) become their pictures
        }
        s += '\n';
    }
    return s;
}

std::string AlsHtmlTabelle(const std::vector<std::vector<std::string>>& texte) {
    std::string s = "<table border=\"1\" style=\"border-collapse:collapse\">\n";
    for (std::size_t z = 0; z < texte.size(); ++z) {
        s += "<tr>";
        for (std::size_t i = 0; i < texte[z].size(); ++i) {
            const char* tag = z == 0 || i == 0 ? "th" : "td";
            // Escaping comes last, so that symbols such as < and & appear as text and do not
            // become markup.
            s += std::string("<") + tag + ">" + HtmlText(Lesbar(texte[z][i])) + "</" + tag + ">";
        }
        s += "</tr>\n";
    }
    return s + "</table>\n";
}

std::string AlsCsv(const std::vector<std::vector<std::string>>& texte) {
    std::string s = "\xEF\xBB\xBF";
    for (const auto& zeile : texte) {
        for (std::size_t i = 0; i < zeile.size(); ++i) {
            if (i > 0)
                s += ';';
            const std::string& roh = zeile[i];
            // Tested on the raw text, because Lesbar replaces tab and CR and the test would miss
            // them afterwards. A column heading "=" becomes "'=", and a cell "+ R Z2" becomes "'+
            // R Z2".
            const bool formel = !roh.empty() && (roh[0] == '=' || roh[0] == '+' || roh[0] == '-' ||
                                                 roh[0] == '@' || roh[0] == '\t' || roh[0] == '\r');
            s += CsvFeld((formel ? "'" : "") + Lesbar(roh));
        }
        s += "\r\n";
    }
    return s;
}

namespace {
// Works byte by byte, which suits UTF-8: the bytes of a multi-byte character are above 127 and
// pass through unchanged. The result is built separately, so braces and backslashes added here are
// not escaped again.
std::string LatexText(std::string_view utf8) {
    std::string s;
    for (const char c : utf8) {
        switch (c) {
        case '\\':
            s += "\\textbackslash{}";
            break;
        case '{':
            s += "\\{";
            break;
        case '}':
            s += "\\}";
            break;
        case '$':
            s += "\\$";
            break;
        case '&':
            s += "\\&";
            break;
        case '#':
            s += "\\#";
            break;
        case '%':
            s += "\\%";
            break;
        case '_':
            s += "\\_";
            break;
        // A backslash before ^ or ~ would set an accent on what follows, so both need a named
        // command. The empty braces end the command's name before the next letter.
        case '^':
            s += "\\textasciicircum{}";
            break;
        case '~':
            s += "\\textasciitilde{}";
            break;
        case '<':
            s += "\\textless{}";
            break;
        case '>':
            s += "\\textgreater{}";
            break;
        case '|':
            s += "\\textbar{}";
            break;
        default:
            s += c;
        }
    }
    return s;
}
} // namespace

std::string AlsLatex(const std::vector<std::vector<std::string>>& texte) {
    // The first row fixes the number of columns, so the other rows should be no longer than it, as
    // GitterTexte delivers them. Three columns give "|l|l|l|".
    const std::size_t spalten = texte.empty() ? 0 : texte.front().size();
    std::string s = "\\begin{tabular}{|l|";
    for (std::size_t i = 1; i < spalten; ++i)
        s += "l|";
    s += "}\n\\hline\n";
    for (std::size_t z = 0; z < texte.size(); ++z) {
        for (std::size_t i = 0; i < texte[z].size(); ++i) {
            if (i > 0)
                s += " & ";
            s += "\\texttt{" + LatexText(Lesbar(texte[z][i])) + "}";
        }
        s += " \\\\\n\\hline\n";
        // A second line sets the headings apart from the cells.
        if (z == 0)
            s += "\\hline\n";
    }
    return s + "\\end{tabular}\n";
}
