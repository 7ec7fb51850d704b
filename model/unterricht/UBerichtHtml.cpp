/*
 * Builds the printable result page of a class as one string, from the head of the document to its
 * closing tag. No case is run here: the results come in finished, and points, marks,
 * counterexamples and the order of failed cases come from the functions of UBewertung. The loop
 * over the machines writes their rows and also counts in jeFall how many machines pass a case. The
 * totals row and the table of cases read those counts, so both must come after that loop. The last
 * part walks the machines again to list what failed.
 */
#include "model/unterricht/UBerichtHtml.h"

#include "model/grundlagen/UText.h"
#include "model/unterricht/UBewertung.h"

namespace {

// print-color-adjust keeps the green and red cells when printing, where browsers tend to drop
// backgrounds. white-space: pre on code shows runs of blanks in an input at their full width,
// which HTML would otherwise fold into one.
constexpr const char* kStil = R"(body { font-family: sans-serif; margin: 2em; color: #000; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #888; padding: 0.2em 0.5em; text-align: left; }
td.zahl, th.zahl { text-align: right; }
td.ja { background: #c8ecc8; text-align: center; }
td.nein { background: #f6c6c6; text-align: center; }
td.ja, td.nein, tr.summe { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
tr.summe th, tr.summe td { border-top: 2px solid #000; font-weight: bold; }
code { white-space: pre; }
ul { margin-top: 0.2em; }
@media print { body { margin: 0; } h2 { break-after: avoid; } tr { break-inside: avoid; } })";

// The marks print in black and white as well as in colour.
constexpr const char* kJa = "\xE2\x9C\x93";   // U+2713 check mark
constexpr const char* kNein = "\xE2\x9C\x97"; // U+2717 ballot X

// Puts inhalt in as it stands, because it may already be markup, such as the result of Code;
// escaping it here would show those tags as text. Plain text therefore has to go through HtmlText
// before the call.
std::string Zelle(const std::string& tag, const std::string& inhalt,
                  const std::string& klasse = "") {
    std::string z = "<" + tag;
    if (!klasse.empty())
        z += " class=\"" + klasse + "\"";
    return z + ">" + inhalt + "</" + tag + ">";
}

// Escapes its argument itself, so callers pass plain text; text already escaped would be escaped
// twice.
std::string Code(const std::string& text) {
    return "<code>" + HtmlText(text) + "</code>";
}

// Beyond so many cases (a comparison with a reference on every word) the page leaves out the
// column of each case and lists only the first failed cases of a machine.
constexpr std::size_t kFallSpalten = 60;
constexpr std::size_t kFehlschlaegeJeMaschine = 20;

} // namespace

std::string HtmlBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle,
                        const std::string& datum) {
    // Lesbar comes first and HtmlText second: the first turns the text into readable UTF-8, the
    // second escapes the result for HTML. The escaped title is used twice, in the head and as the
    // heading.
    const std::string titel = HtmlText(Lesbar(aufgabe.Titel));
    std::string h = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n";
    h += "<title>Ergebnisse: " + titel + "</title>\n<style>\n" + kStil + "\n</style>\n</head>\n";
    h += "<body>\n<h1>" + titel + "</h1>\n";
    h += "<p>Ergebnisse vom " + HtmlText(datum) + ", Testdatei " + Code(NameLesbar(aufgabe.Datei)) +
         ", " + std::to_string(aufgabe.Faelle.size()) + " Faelle. " + kJa + " bestanden, " + kNein +
         " nicht bestanden.</p>\n";

    // Machines by cases.
    const bool spalten = aufgabe.Faelle.size() <= kFallSpalten;
    // Decides on two more columns, Punkte and Note. The head, the machine rows and the totals row
    // each test it, and all three must agree or the columns shift. With 3 cases and points a row
    // has 1 + 3 + 3 + 2 + 1 = 10 cells.
    const bool punkte = MitPunkten(aufgabe);
    h += "<table class=\"uebersicht\">\n<thead>\n<tr><th>Name</th>";
    if (spalten)
        for (const TFall& fall : aufgabe.Faelle)
            h += "<th class=\"zahl\">" + std::to_string(fall.Nummer) + "</th>";
    h += "<th class=\"zahl\">bestanden</th><th class=\"zahl\">von</th>"
         "<th>alle bestanden</th>";
    if (punkte)
        h += "<th class=\"zahl\">Punkte</th><th>Note</th>";
    h += "<th>Gegenbeispiel</th></tr>\n</thead>\n<tbody>\n";
    std::vector<std::int32_t> jeFall(aufgabe.Faelle.size(), 0);
    for (const TMaschinenErgebnis& m : alle) {
        h += "<tr>" + Zelle("td", HtmlText(m.Name));
        for (std::size_t k = 0; k < aufgabe.Faelle.size(); ++k) {
            // A machine with fewer results than the test has cases fails the rest, instead of
            // being read past its end. The count goes on even when the case columns are left out.
            const bool ja = k < m.Faelle.size() && m.Faelle[k].Bestanden();
            jeFall[k] += ja ? 1 : 0;
            if (spalten)
                h += Zelle("td", ja ? kJa : kNein, ja ? "ja" : "nein");
        }
        h += Zelle("td", std::to_string(m.Bestanden()), "zahl") +
             Zelle("td", std::to_string(m.Faelle.size()), "zahl") +
             Zelle("td", m.AlleBestanden() ? "ja" : "nein");
        if (punkte) {
            const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
            h += Zelle("td", std::to_string(p.Erreicht) + " von " + std::to_string(p.Moeglich),
                       "zahl") +
                 Zelle("td", HtmlText(p.Note));
        }
        h += Zelle("td", HtmlText(GegenbeispielLesbar(aufgabe, m))) + "</tr>\n";
    }
    const TSumme s = Summe(alle);
    h += "</tbody>\n<tfoot>\n<tr class=\"summe\"><th>Summe</th>";
    // Follows the cell order of the machine rows: one count per case, then passed, of how many,
    // all passed.
    if (spalten)
        for (const std::int32_t n : jeFall)
            h += Zelle("td", std::to_string(n), "zahl");
    h += Zelle("td", std::to_string(s.Bestanden), "zahl") +
         Zelle("td", std::to_string(s.Faelle), "zahl") +
         Zelle("td", std::to_string(s.AlleBestanden) + " von " + std::to_string(s.Maschinen));
    if (punkte) {
        // Adds up in 64 bits, as the sum runs over the whole class. No mark is formed for the
        // class, so the Note cell stays empty.
        std::int64_t erreicht = 0, moeglich = 0;
        for (const TMaschinenErgebnis& m : alle) {
            const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
            erreicht += p.Erreicht;
            moeglich += p.Moeglich;
        }
        h += Zelle("td", std::to_string(erreicht) + " von " + std::to_string(moeglich), "zahl") +
             Zelle("td", "");
    }
    h += Zelle("td", "") + "</tr>\n</tfoot>\n</table>\n";
    h += "<p>" + std::to_string(s.AlleBestanden) + " von " + std::to_string(s.Maschinen) +
         " Maschinen bestehen alle Faelle; " + Zusammenfassung(s.Bestanden, s.Faelle) + ".</p>\n";

    // The cases.
    h += "<h2>Faelle</h2>\n<table class=\"faelle\">\n<thead>\n<tr><th class=\"zahl\">Fall</th>"
         "<th>Eingabe</th><th>erwartet</th><th class=\"zahl\">bestanden von</th></tr>\n"
         "</thead>\n<tbody>\n";
    for (std::size_t k = 0; k < aufgabe.Faelle.size() && spalten; ++k) {
        const TFall& fall = aufgabe.Faelle[k];
        // The quotes around the input make an empty one visible as "" and show where blanks at
        // either end stop.
        h +=
            "<tr>" + Zelle("td", std::to_string(fall.Nummer), "zahl") +
            Zelle("td", Code("\"" + Lesbar(fall.Eingabe) + "\"")) +
            Zelle("td", HtmlText(ErwartungLesbar(fall))) +
            Zelle("td", std::to_string(jeFall[k]) + " von " + std::to_string(alle.size()), "zahl") +
            "</tr>\n";
    }
    h += "</tbody>\n</table>\n";

    // Each failed case with its reason.
    h += "<h2>Nicht bestandene Faelle</h2>\n";
    bool keiner = true;
    for (const TMaschinenErgebnis& m : alle) {
        if (m.AlleBestanden())
            continue;
        keiner = false;
        h += "<h3>" + HtmlText(m.Name) + " (" +
             Zusammenfassung(m.Bestanden(), static_cast<std::int32_t>(m.Faelle.size())) +
             ")</h3>\n";
        // Without a machine there are no runs to explain, so the reason from the file stands in
        // place of the list. The jump comes before the list is opened, which leaves no element
        // unclosed.
        if (!m.HatMaschine()) {
            h += "<p>" + HtmlText(m.Fehler) + ": kein Fall geprueft.</p>\n";
            continue;
        }
        // Shortest input first: the first is the counterexample.
        const std::vector<std::size_t> falsch = FehlschlaegeGeordnet(aufgabe, m.Faelle);
        h += "<ul>\n";
        // The indices in falsch fit both the cases and the results. Its first entry is the same
        // case that GegenbeispielLesbar puts in the last column of the table above, so the two
        // places agree.
        for (std::size_t j = 0; j < falsch.size() && j < kFehlschlaegeJeMaschine; ++j) {
            const std::size_t k = falsch[j];
            h += std::string("<li>") + (j == 0 ? "<strong>Gegenbeispiel:</strong> " : "") +
                 HtmlText(FallName(aufgabe.Faelle[k])) + ": erwartet " +
                 HtmlText(ErwartungLesbar(aufgabe.Faelle[k])) + "; Ergebnis " +
                 HtmlText(ErgebnisLesbar(m, k)) + ".<br>" + HtmlText(GrundLesbar(m, k)) + "</li>\n";
        }
        // With 25 failed cases the list shows 20 and ends in "und 5 weitere".
        if (falsch.size() > kFehlschlaegeJeMaschine)
            h += "<li>und " + std::to_string(falsch.size() - kFehlschlaegeJeMaschine) +
                 " weitere</li>\n";
        h += "</ul>\n";
    }
    if (keiner)
        h += "<p>Keiner: alle Maschinen bestehen alle Faelle.</p>\n";
    h += "</body>\n</html>\n";
    return h;
}
