/*
 * Gathers the content of a task sheet, or of a machine's own sheet, as plain data and turns that
 * data into HTML in a separate step. AufgabenblattMachen and MaschinenblattMachen fill a
 * TAufgabenblatt through the same helpers for tapes and state table; Latin-1 input becomes UTF-8
 * there. AufgabenblattHtml then works from the finished sheet alone: it runs no machine, but
 * escapes and lays out what it finds. The table's headings and cells have to be filled in step,
 * because the HTML takes its loop bounds from the headings and indexes the cells with them.
 */
#include "model/unterricht/UAufgabenblatt.h"

#include "model/eingabe/UBandLesung.h"
#include "model/grundlagen/UText.h"
#include "model/maschine/UMaschine.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr const char* kLeer = "\xE2\x96\xA1"; // □
constexpr std::int32_t kVorgabeZeilen = 4;
constexpr std::int32_t kVorgabeSpalten = 3;
constexpr std::size_t kRand = 2;               // blank cells beside a start tape's input
constexpr std::size_t kKonfigJeEnde = 20;      // configurations at each end in the key
constexpr std::size_t kHoechstLeerzeilen = 25; // empty rows of the configuration table
constexpr std::size_t kVorgabeLeerzeilen = 12; // without a machine to count them
// Cap on the simulated steps: a task's larger limit is cut down to it, and a machine's own sheet,
// which has no task, uses it as the limit itself.
constexpr std::int64_t kHoechstSchritte = 1000000;

// In headings and table cells a blank needs a visible sign; on a drawn tape Band leaves it as an
// empty string instead.
std::string Symbol(char c) {
    return c == ' ' ? std::string(kLeer) : Lesbar(std::string_view(&c, 1));
}

// The head's index is the length of margin and left part, taken before the head's cell is
// appended. With links "ab", zeichen 'c' and rechts "d" the row is two blanks, "abcd" and two
// blanks: eight cells with Kopf 4.
TBlattBand Band(const std::string& eingabe, std::int32_t start, const std::string& links,
                char zeichen, const std::string& rechts) {
    TBlattBand b;
    b.Eingabe = Lesbar(eingabe);
    b.Start = start;
    std::string zellen = std::string(kRand, ' ') + links;
    b.Kopf = zellen.size();
    zellen += zeichen;
    zellen += rechts;
    zellen += std::string(kRand, ' ');
    // The row is cut into cells while it is still Latin-1, where one byte is one symbol; in UTF-8
    // an umlaut takes two bytes and would be split.
    for (const char c : zellen)
        b.Zellen.push_back(c == ' ' ? std::string() : Lesbar(std::string_view(&c, 1)));
    return b;
}

// The caption keeps the input as it was written, while the cells are drawn from its split form.
TBlattBand Band(const TFall& fall) {
    const TBandText band = BandAusText(fall.Eingabe);
    return Band(fall.Eingabe, fall.Start, band.Links, band.Zeichen, band.Rechts);
}

// The order is symbol to write, move, next state; a written blank comes out as the box sign, as in
// "□ R Z1".
std::string Zelle(const TBefehl& b) {
    return Symbol(b.NeuZeichen) + " " + std::string(1, b.Bewegung) + " Z" +
           std::to_string(b.FolgeZustand);
}

// A machine with the input on its tape (head as the notation says) in the start state.
TMaschine MitEingabe(const TMaschine& lehrer, const std::string& eingabe, std::int32_t start) {
    // The input goes onto the tape of a new machine, so the teacher's machine keeps its own tape
    // and state.
    TMaschine m;
    m.Tafel = lehrer.Tafel;
    const TBandLesung band = BandLesen(eingabe);
    m.Band->Setzen(band.Links, band.Zeichen, band.Rechts);
    m.Zustand = start;
    return m;
}

// Adds one cell per column to every row, an empty one where there is no command, so that the grid
// stays rectangular for AufgabenblattHtml.
void Tafelkoepfe(TAufgabenblatt& blatt, const TMaschine& m, bool loesung) {
    const TTafel& tafel = *m.Tafel;
    const TRaster raster = RasterVon(tafel);
    for (const char c : raster.Zeichen)
        blatt.Spaltenkoepfe.push_back(Symbol(c));
    for (const std::int32_t z : raster.Zustaende) {
        blatt.Zeilenkoepfe.push_back("Z" + std::to_string(z));
        std::vector<std::string> reihe;
        for (const char c : raster.Zeichen) {
            // Without the solution nothing is looked up: the pupil's grid has the right size and
            // headings, but none of the machine's commands.
            const TBefehl* b = loesung ? tafel.Suchen(z, c) : nullptr;
            reihe.push_back(b != nullptr ? Zelle(*b) : std::string());
        }
        blatt.Zellen.push_back(std::move(reihe));
    }
}

// A text of several lines for a person to read: line ends stay line ends, a tab is four
// blanks, every other control character shows as its stand-in.
std::string TextLesbar(std::string_view latin1) {
    std::string text;
    // The bound is inclusive so that a text ending in a line end keeps its last, empty line: for
    // "a\n" the second pass starts at 2, equal to the size, and adds the line end. An empty text
    // takes one pass and stays empty.
    for (std::size_t anfang = 0; anfang <= latin1.size();) {
        std::size_t ende = latin1.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = latin1.size();
        std::string zeile(latin1.substr(anfang, ende - anfang));
        for (std::size_t i = 0; (i = zeile.find('\t', i)) != std::string::npos;)
            zeile.replace(i, 1, "    ");
        if (anfang > 0)
            text += '\n';
        text += Lesbar(zeile);
        anfang = ende + 1;
    }
    return text;
}

std::string Html(std::string_view utf8) {
    return HtmlText(utf8);
}

} // namespace

TAufgabenblatt AufgabenblattMachen(const TAufgabe& aufgabe, const TMaschine* maschine,
                                   const TBlattWahl& wahl) {
    if (wahl.Loesung && maschine == nullptr)
        throw std::runtime_error("Fuer die Loesung braucht das Arbeitsblatt die Maschine der "
                                 "Lehrkraft");
    TAufgabenblatt blatt;
    blatt.Titel = Lesbar(aufgabe.Titel);
    blatt.Aufgabentext = TextLesbar(aufgabe.Aufgabentext);
    blatt.Loesung = wahl.Loesung;
    for (std::size_t i = 0; i < std::min(wahl.Faelle, aufgabe.Faelle.size()); ++i)
        blatt.Baender.push_back(Band(aufgabe.Faelle[i]));

    // The machine gives the headings only if it has commands and neither count is set. One count
    // is enough to switch to the blank grid: Zeilen 6 with Spalten 0 gives 6 rows and the default
    // 3 columns.
    if (maschine != nullptr && maschine->Tafel->Count() > 0 && wahl.Zeilen <= 0 &&
        wahl.Spalten <= 0) {
        Tafelkoepfe(blatt, *maschine, wahl.Loesung);
    } else {
        const std::int32_t zeilen = wahl.Zeilen > 0 ? wahl.Zeilen : kVorgabeZeilen;
        const std::int32_t spalten = wahl.Spalten > 0 ? wahl.Spalten : kVorgabeSpalten;
        blatt.Zeilenkoepfe.assign(static_cast<std::size_t>(zeilen), std::string());
        blatt.Spaltenkoepfe.assign(static_cast<std::size_t>(spalten), std::string());
        blatt.Zellen.assign(static_cast<std::size_t>(zeilen),
                            std::vector<std::string>(static_cast<std::size_t>(spalten)));
    }

    // An input that is given but empty still counts as given; only a missing one falls back to the
    // first case, or to an empty tape when the task has no cases.
    const std::string eingabe =
        wahl.Eingabe ? *wahl.Eingabe
                     : (aufgabe.Faelle.empty() ? std::string() : aufgabe.Faelle[0].Eingabe);
    blatt.KonfigEingabe = Lesbar(eingabe);
    // The first case's start state goes with the first case's input only. A chosen input belongs
    // to no case and starts in the task's own state.
    blatt.KonfigStart =
        !wahl.Eingabe && !aufgabe.Faelle.empty() ? aufgabe.Faelle[0].Start : aufgabe.Start;
    blatt.KonfigLeerzeilen = kVorgabeLeerzeilen;
    if (maschine != nullptr) {
        // The run is made for the pupil's sheet too, because its length decides how many empty
        // rows are printed.
        const TMaschine m = MitEingabe(*maschine, eingabe, blatt.KonfigStart);
        const std::int64_t grenze = std::min<std::int64_t>(aufgabe.Grenze, kHoechstSchritte);
        TKonfigurationsfolge folge =
            KonfigurationenEinesLaufs(m, grenze, blatt.KonfigGehalten, kKonfigJeEnde);
        // Has to come before the move below, which empties folge. A sequence of 8 rows leaves 8
        // empty rows, one of 30 is cut to 25.
        blatt.KonfigLeerzeilen = std::min(folge.Zeilen(), kHoechstLeerzeilen);
        if (wahl.Loesung)
            blatt.Konfigurationen = std::move(folge);
        blatt.MitDiagramm = wahl.Loesung && maschine->Tafel->Count() > 0;
    }
    return blatt;
}

TAufgabenblatt MaschinenblattMachen(const TMaschine& maschine, const std::string& titel) {
    TAufgabenblatt blatt;
    blatt.Titel = Lesbar(titel);
    blatt.Loesung = true;
    // The title stays bare although the sheet is filled in, as there is no unsolved counterpart to
    // tell it from.
    blatt.Loesungsvermerk = false;
    // The tape's written stretch in the tape editor's notation ("ab^ba").
    const TBand& band = *maschine.Band;
    std::string links(band.LWort());
    // Only the outer blanks go; those between the head and the written cells stay, so distances to
    // the head hold. If all is blank, find gives npos and the minimum takes the whole size, which
    // erases everything.
    links.erase(0, std::min(links.find_first_not_of(' '), links.size()));
    std::string rechts = band.RWort();
    // For "ba" and two blanks the last symbol is at 1, so erasing starts at 2. If all is blank,
    // npos + 1 wraps round to 0 and the whole text goes.
    rechts.erase(std::min(rechts.find_last_not_of(' ') + 1, rechts.size()));
    const std::string notation = links + "^" + band.Zeichen() + rechts;
    // The parts are passed on as they are, so the notation built above is only a caption and need
    // not be parsed back.
    blatt.Baender.push_back(Band(notation, maschine.Zustand, links, band.Zeichen(), rechts));
    if (maschine.Tafel->Count() > 0)
        Tafelkoepfe(blatt, maschine, true);
    blatt.KonfigEingabe = Lesbar(notation);
    blatt.KonfigStart = maschine.Zustand;
    blatt.Konfigurationen =
        KonfigurationenEinesLaufs(maschine, kHoechstSchritte, blatt.KonfigGehalten, kKonfigJeEnde);
    blatt.MitDiagramm = maschine.Tafel->Count() > 0;
    return blatt;
}

std::string AufgabenblattHtml(const TAufgabenblatt& b, const std::string& diagrammBild, int breite,
                              const std::string& leerBild, int leerHoehe) {
    std::string h =
        "<html><head><meta charset=\"utf-8\"><title>" + Html(b.Titel) + "</title></head><body>\n";
    h += "<h1>" + Html(b.Titel) + (b.Loesung && b.Loesungsvermerk ? " (Loesung)" : "") + "</h1>\n";
    h += "<p>Name: ________________________________ &nbsp;&nbsp; Datum: ______________</p>\n";
    if (!b.Aufgabentext.empty()) {
        // The text as written: its line breaks and indentation kept.
        h += "<h2>Aufgabe</h2>\n<p style=\"white-space: pre-wrap\">" + Html(b.Aufgabentext) +
             "</p>\n";
    }
    for (std::size_t i = 0; i < b.Baender.size(); ++i) {
        const TBlattBand& band = b.Baender[i];
        h += "<h2>Startband " + std::to_string(i + 1) + "</h2>\n<p>Eingabe &quot;" +
             Html(band.Eingabe) + "&quot;, Startzustand Z" + std::to_string(band.Start) +
             ", der Kopf steht auf der markierten Zelle.</p>\n";
        h += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\"><tr>";
        for (std::size_t z = 0; z < band.Zellen.size(); ++z) {
            const bool kopf = z == band.Kopf;
            h += std::string("<td align=\"center\" width=\"28\"") +
                 (kopf ? " bgcolor=\"#ffd0d0\"" : "") + ">" +
                 (band.Zellen[z].empty() ? "&nbsp;" : Html(band.Zellen[z])) + "</td>";
        }
        h += "</tr><tr>";
        for (std::size_t z = 0; z < band.Zellen.size(); ++z)
            h += std::string("<td align=\"center\">") + (z == band.Kopf ? "Kopf" : "&nbsp;") +
                 "</td>";
        h += "</tr></table>\n";
    }

    h += "<h2>Zustandstafel</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
         "width=\"100%\"><tr><th>Zustand</th>";
    for (const std::string& s : b.Spaltenkoepfe)
        h += "<th>" + (s.empty() ? std::string("&nbsp;") : Html(s)) + "</th>";
    h += "</tr>\n";
    for (std::size_t z = 0; z < b.Zeilenkoepfe.size(); ++z) {
        h += "<tr><th>" +
             (b.Zeilenkoepfe[z].empty() ? std::string("&nbsp;") : Html(b.Zeilenkoepfe[z])) +
             "</th>";
        // The cells are indexed without a check: Zellen needs a row for each row heading, and each
        // row a cell for each column heading.
        for (std::size_t s = 0; s < b.Spaltenkoepfe.size(); ++s) {
            const std::string& zelle = b.Zellen[z][s];
            h += "<td align=\"center\">" + (zelle.empty() ? std::string("&nbsp;") : Html(zelle)) +
                 "</td>";
        }
        h += "</tr>\n";
    }
    h += "</table>\n";

    h += "<h2>Zustandsdiagramm</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
         "width=\"100%\"><tr><td align=\"center\">";
    // Without a diagram the empty image's height holds the box open, which leaves room to draw in.
    if (b.MitDiagramm && !diagrammBild.empty())
        h += "<img src=\"" + Html(diagrammBild) + "\" width=\"" + std::to_string(breite) + "\">";
    else
        h += "<img src=\"" + Html(leerBild) + "\" width=\"1\" height=\"" +
             std::to_string(leerHoehe) + "\">";
    h += "</td></tr></table>\n";

    h += "<h2>Konfigurationsfolge</h2>\n<p>Eingabe &quot;" + Html(b.KonfigEingabe) +
         "&quot;, Startzustand Z" + std::to_string(b.KonfigStart) +
         ": die Konfigurationen Schritt fuer Schritt (a Z1 bba).</p>\n"
         "<table border=\"1\" cellspacing=\"0\" cellpadding=\"5\" width=\"100%\">"
         "<tr><th width=\"12%\">Schritt</th><th>Konfiguration</th></tr>\n";
    // Puts both texts in unescaped so that entities such as &nbsp; get through; a caller with text
    // from the sheet has to pass it through Html first.
    const auto zeile = [&h](const std::string& schritt, const std::string& text) {
        h += "<tr><td align=\"right\">" + schritt + "</td><td>" + text + "</td></tr>\n";
    };
    if (b.Loesung) {
        // The start configuration has no predecessor and so no ⊢ in front. The flag is shared by
        // both loops below, so the rows after a gap keep their sign.
        bool erste = true;
        const auto konfig = [&](const TKonfigZeile& k) {
            zeile(std::to_string(k.Schritt),
                  (erste ? std::string() : std::string("\xE2\x8A\xA2 ")) +
                      Html(KonfigurationText(k)));
            erste = false;
        };
        for (const TKonfigZeile& k : b.Konfigurationen.Anfang)
            konfig(k);
        if (b.Konfigurationen.Ausgelassen > 0)
            zeile("", "\xE2\x8B\xAE " + std::to_string(b.Konfigurationen.Ausgelassen) +
                          " Konfigurationen ausgelassen");
        for (const TKonfigZeile& k : b.Konfigurationen.Ende)
            konfig(k);
        // Without this row the last configuration shown would read as the one in which the machine
        // halted.
        if (!b.KonfigGehalten)
            zeile("", "haelt nicht innerhalb der Grenze");
    } else {
        for (std::size_t i = 0; i < b.KonfigLeerzeilen; ++i)
            zeile("&nbsp;", "&nbsp;");
    }
    h += "</table>\n</body></html>\n";
    return h;
}
