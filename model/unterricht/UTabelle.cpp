/*
 * Builds the whole table as one string: title, summary with a row of totals, then a row for each
 * machine and case. Fields arrive at Zeile ready made, text through CsvFeld or CsvText and numbers
 * through Zahl. The summary's rows also count in jeFall how many machines passed each case, which
 * the row of totals prints afterwards. Heading, machine rows and totals must keep the same columns
 * in the same order.
 */
#include "model/unterricht/UTabelle.h"

#include "model/grundlagen/UText.h"
#include "model/unterricht/UBewertung.h"

namespace {

constexpr const char* kZeilenende = "\r\n";

// Joins without quoting or escaping, so a raw text holding ";" would split into two columns.
std::string Zeile(const std::vector<std::string>& felder) {
    std::string z;
    for (std::size_t i = 0; i < felder.size(); ++i) {
        if (i > 0)
            z += ';';
        z += felder[i];
    }
    return z + kZeilenende;
}

std::string Zahl(std::int64_t n) {
    return std::to_string(n);
}

} // namespace

std::string TabellenBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    // The byte order mark has to be the very first bytes, or a spreadsheet may not recognise the
    // text as UTF-8.
    std::string t = "\xEF\xBB\xBF";
    t += Zeile({CsvFeld("Aufgabe"), CsvFeld(Lesbar(aufgabe.Titel))});
    t += kZeilenende;

    // Decides on three extra columns in the heading, in each machine's row and in the totals. With
    // points and two cases each of these rows has 4 + 3 + 1 + 2 + 1 = 11 fields.
    const bool punkte = MitPunkten(aufgabe);
    std::vector<std::string> kopf = {CsvFeld("Name"), CsvFeld("bestanden"), CsvFeld("von"),
                                     CsvFeld("alle bestanden")};
    if (punkte) {
        kopf.push_back(CsvFeld("Punkte"));
        kopf.push_back(CsvFeld("von Punkten"));
        kopf.push_back(CsvFeld("Note"));
    }
    kopf.push_back(CsvFeld("Gegenbeispiel"));
    for (const TFall& fall : aufgabe.Faelle)
        kopf.push_back(CsvFeld(FallName(fall)));
    kopf.push_back(CsvFeld("Grund"));
    t += Zeile(kopf);
    std::vector<std::int32_t> jeFall(aufgabe.Faelle.size(), 0);
    for (const TMaschinenErgebnis& m : alle) {
        std::vector<std::string> z = {CsvFeld(m.Name), Zahl(m.Bestanden()), Zahl(m.Faelle.size()),
                                      CsvFeld(m.AlleBestanden() ? "ja" : "nein")};
        if (punkte) {
            const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
            z.push_back(Zahl(p.Erreicht));
            z.push_back(Zahl(p.Moeglich));
            z.push_back(CsvFeld(p.Note));
        }
        z.push_back(CsvFeld(GegenbeispielLesbar(aufgabe, m)));
        // Runs over the task's cases, not the machine's results, so that a machine with fewer
        // results still fills its columns: with 5 cases and 3 results the last two read "nein".
        for (std::size_t k = 0; k < aufgabe.Faelle.size(); ++k) {
            const bool ja = k < m.Faelle.size() && m.Faelle[k].Bestanden();
            jeFall[k] += ja ? 1 : 0;
            z.push_back(CsvFeld(ja ? "ja" : "nein"));
        }
        z.push_back(CsvFeld(m.Fehler));
        t += Zeile(z);
    }
    const TSumme s = Summe(alle);
    std::vector<std::string> summe = {CsvFeld("Summe"), Zahl(s.Bestanden), Zahl(s.Faelle),
                                      Zahl(s.AlleBestanden)};
    if (punkte) {
        std::int64_t erreicht = 0, moeglich = 0;
        for (const TMaschinenErgebnis& m : alle) {
            const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
            erreicht += p.Erreicht;
            moeglich += p.Moeglich;
        }
        summe.push_back(Zahl(erreicht));
        summe.push_back(Zahl(moeglich));
        // The totals have no mark, counterexample or reason; the empty fields here and below hold
        // those columns, so that the counts stand under their cases.
        summe.push_back(CsvFeld(""));
    }
    summe.push_back(CsvFeld(""));
    for (const std::int32_t n : jeFall)
        summe.push_back(Zahl(n));
    summe.push_back(CsvFeld(""));
    t += Zeile(summe);
    t += kZeilenende;

    t += Zeile({CsvFeld("Name"), CsvFeld("Fall"), CsvFeld("Zeile"), CsvFeld("Eingabe"),
                CsvFeld("Erwartet"), CsvFeld("Ergebnis"), CsvFeld("Schritte"), CsvFeld("Ausgang"),
                CsvFeld("bestanden"), CsvFeld("Grund")});
    for (const TMaschinenErgebnis& m : alle)
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            t += Zeile({CsvFeld(m.Name), Zahl(fall.Nummer), Zahl(fall.Zeile),
                        CsvText(Lesbar(fall.Eingabe)), CsvText(ErwartungLesbar(fall)),
                        CsvText(m.HatMaschine() ? Lesbar(r.Ergebnis) : "nicht geprueft"),
                        Zahl(r.Schritte),
                        CsvFeld(m.HatMaschine() ? AusgangText(r.Ausgang) : "nicht geprueft"),
                        CsvFeld(r.Bestanden() ? "ja" : "nein"), CsvFeld(GrundLesbar(m, k))});
        }
    return t;
}
