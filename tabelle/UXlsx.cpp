/*
 * Turns a task and the results of its machines into a workbook with two sheets and returns the
 * bytes as a string. Small helpers write a text, a number or a coloured mark into one cell, while
 * XlsxBericht alone decides rows and columns. The workbook passes through a temporary file, which
 * the library must finish before it is read back and which is deleted on each way out. A failure
 * comes back as an empty string with a German sentence in fehler. Without ZELLOMAT_XLSX the same
 * two functions exist, but only report that no such file can be written.
 */
#include "tabelle/UXlsx.h"

#include "model/grundlagen/UText.h"

#ifdef ZELLOMAT_XLSX
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#endif

#include <cstdint>

#ifdef ZELLOMAT_XLSX

namespace {

constexpr lxw_color_t kGruen = 0xC6EFCE, kGruenSchrift = 0x006100;
constexpr lxw_color_t kRot = 0xFFC7CE, kRotSchrift = 0x9C0006;
// The marks beside "ja" and "nein", for a table printed without colour.
constexpr const char* kJa = "\xE2\x9C\x93 ja";     // check mark
constexpr const char* kNein = "\xE2\x9C\x97 nein"; // ballot x

// The formats of the cells: text ("@", so that a spreadsheet keeps "0011" as it stands),
// the header, passed, failed.
struct TFormate {
    // The workbook owns the formats: nothing here frees them, and workbook_close ends their life.
    lxw_format* text;
    lxw_format* kopf;
    lxw_format* ja;
    lxw_format* nein;
};

lxw_format* Farbig(lxw_workbook* buch, lxw_color_t grund, lxw_color_t schrift) {
    lxw_format* f = workbook_add_format(buch);
    format_set_num_format(f, "@");
    format_set_bg_color(f, grund);
    format_set_font_color(f, schrift);
    return f;
}

// Every text goes in as a string cell: none is taken for a formula or a number.
void Text(lxw_worksheet* blatt, lxw_row_t zeile, lxw_col_t spalte, const std::string& text,
          lxw_format* format) {
    worksheet_write_string(blatt, zeile, spalte, text.c_str(), format);
}

void Zahl(lxw_worksheet* blatt, lxw_row_t zeile, lxw_col_t spalte, std::int64_t n) {
    // A count becomes a double, exact up to 2^53; nullptr keeps the default format, so the cell
    // stays a number that a spreadsheet can add up.
    worksheet_write_number(blatt, zeile, spalte, static_cast<double>(n), nullptr);
}

void JaNein(lxw_worksheet* blatt, lxw_row_t zeile, lxw_col_t spalte, bool ja, const TFormate& f) {
    Text(blatt, zeile, spalte, ja ? kJa : kNein, ja ? f.ja : f.nein);
}

void Kopf(lxw_worksheet* blatt, lxw_row_t zeile, const std::vector<std::string>& namen,
          const TFormate& f) {
    // Name i lands in column i, so the order of namen must match the column numbers used for the
    // rows below it.
    for (std::size_t i = 0; i < namen.size(); ++i)
        Text(blatt, zeile, static_cast<lxw_col_t>(i), namen[i], f.kopf);
}

} // namespace

bool XlsxMoeglich() {
    return true;
}

std::string XlsxBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle,
                        std::string& fehler) {
    // The library writes a file: one of its own in the temporary folder, read back whole.
    std::string pfad = (std::filesystem::temp_directory_path() / "zellomat-XXXXXX").string();
    // mkstemp replaces the six X inside pfad itself, hence data(), and creates the file under that
    // unique name. If it fails there is no file to remove yet.
    const int kennung = mkstemp(pfad.data());
    if (kennung < 0) {
        fehler = "Die Tabelle kann nicht angelegt werden (kein Platz im temporaeren Ordner)";
        return {};
    }
    // Only the name is needed from here on, as the library opens the file itself; the descriptor
    // would otherwise stay open.
    close(kennung);
    // Deletes the file on each return below. It refers to pfad, which therefore has to be declared
    // earlier and stay unchanged; datei, declared later, is closed before the deletion.
    struct Weg {
        const std::string& pfad;
        ~Weg() { std::remove(pfad.c_str()); }
    } weg{pfad};
    lxw_workbook* buch = workbook_new(pfad.c_str());
    if (buch == nullptr) {
        fehler = "Die Tabelle kann nicht angelegt werden";
        return {};
    }
    TFormate f{};
    f.text = workbook_add_format(buch);
    format_set_num_format(f.text, "@");
    f.kopf = workbook_add_format(buch);
    format_set_bold(f.kopf);
    format_set_num_format(f.kopf, "@");
    f.ja = Farbig(buch, kGruen, kGruenSchrift);
    f.nein = Farbig(buch, kRot, kRotSchrift);

    lxw_worksheet* uebersicht = workbook_add_worksheet(buch, "Uebersicht");
    Text(uebersicht, 0, 0, "Aufgabe", f.kopf);
    Text(uebersicht, 0, 1, Lesbar(aufgabe.Titel), f.text);
    // Four fixed columns, one per case, then the reason: with 3 cases these take columns 4 to 6
    // and "Grund" column 7, which is where 4 + k and 4 + size() point below.
    std::vector<std::string> kopf = {"Name", "bestanden", "von", "alle bestanden"};
    for (const TFall& fall : aufgabe.Faelle)
        kopf.push_back(FallName(fall));
    kopf.push_back("Grund");
    Kopf(uebersicht, 2, kopf, f);
    // Counts, per case, the machines that passed it, for the row "Summe".
    std::vector<std::int32_t> jeFall(aufgabe.Faelle.size(), 0);
    lxw_row_t zeile = 3;
    for (const TMaschinenErgebnis& m : alle) {
        Text(uebersicht, zeile, 0, m.Name, f.text);
        Zahl(uebersicht, zeile, 1, m.Bestanden());
        Zahl(uebersicht, zeile, 2, static_cast<std::int64_t>(m.Faelle.size()));
        JaNein(uebersicht, zeile, 3, m.AlleBestanden(), f);
        for (std::size_t k = 0; k < aufgabe.Faelle.size(); ++k) {
            // A machine may hold fewer results than the task has cases; a case without a result
            // counts as failed, and the bound is tested before the access.
            const bool ja = k < m.Faelle.size() && m.Faelle[k].Bestanden();
            jeFall[k] += ja ? 1 : 0;
            JaNein(uebersicht, zeile, static_cast<lxw_col_t>(4 + k), ja, f);
        }
        if (!m.Fehler.empty())
            Text(uebersicht, zeile, static_cast<lxw_col_t>(4 + aufgabe.Faelle.size()), m.Fehler,
                 f.text);
        ++zeile;
    }
    const TSumme s = Summe(alle);
    // zeile now stands just behind the last machine, or at row 3 if there is none.
    Text(uebersicht, zeile, 0, "Summe", f.kopf);
    Zahl(uebersicht, zeile, 1, s.Bestanden);
    Zahl(uebersicht, zeile, 2, s.Faelle);
    Zahl(uebersicht, zeile, 3, s.AlleBestanden);
    for (std::size_t k = 0; k < jeFall.size(); ++k)
        Zahl(uebersicht, zeile, static_cast<lxw_col_t>(4 + k), jeFall[k]);
    worksheet_set_column(uebersicht, 0, 0, 24, nullptr);
    // Keeps rows 0 to 2 and the name column in view while scrolling.
    worksheet_freeze_panes(uebersicht, 3, 1);

    lxw_worksheet* faelle = workbook_add_worksheet(buch, "Faelle");
    Kopf(faelle, 0,
         {"Name", "Fall", "Zeile", "Eingabe", "Erwartet", "Ergebnis", "Schritte", "Ausgang",
          "bestanden", "Grund"},
         f);
    zeile = 1;
    // zeile runs on across the machines, so their rows follow each other without gaps. Both bounds
    // are needed because m.Faelle[k] and aufgabe.Faelle[k] are read as a pair.
    for (const TMaschinenErgebnis& m : alle)
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            Text(faelle, zeile, 0, m.Name, f.text);
            Zahl(faelle, zeile, 1, fall.Nummer);
            Zahl(faelle, zeile, 2, fall.Zeile);
            Text(faelle, zeile, 3, Lesbar(fall.Eingabe), f.text);
            Text(faelle, zeile, 4, ErwartungLesbar(fall), f.text);
            Text(faelle, zeile, 5, m.HatMaschine() ? Lesbar(r.Ergebnis) : "nicht geprueft", f.text);
            Zahl(faelle, zeile, 6, r.Schritte);
            Text(faelle, zeile, 7, m.HatMaschine() ? AusgangText(r.Ausgang) : "nicht geprueft",
                 f.text);
            JaNein(faelle, zeile, 8, r.Bestanden(), f);
            Text(faelle, zeile, 9, GrundLesbar(m, k), f.text);
            ++zeile;
        }
    worksheet_set_column(faelle, 0, 0, 24, nullptr);
    worksheet_set_column(faelle, 3, 5, 18, nullptr);
    worksheet_set_column(faelle, 9, 9, 60, nullptr);
    worksheet_freeze_panes(faelle, 1, 1);

    // Only this call writes the finished file, so reading must come after it; it also frees the
    // workbook, even when it fails.
    if (workbook_close(buch) != LXW_NO_ERROR) {
        fehler = "Die Tabelle kann nicht erzeugt werden";
        return {};
    }
    std::ifstream datei(pfad, std::ios::binary);
    std::string daten((std::istreambuf_iterator<char>(datei)), std::istreambuf_iterator<char>());
    // A file that could not be opened also gives an empty string, so this one test covers both.
    if (daten.empty()) {
        fehler = "Die Tabelle kann nicht erzeugt werden";
        return {};
    }
    return daten;
}

#else

bool XlsxMoeglich() {
    return false;
}

std::string XlsxBericht(const TAufgabe&, const std::vector<TMaschinenErgebnis>&,
                        std::string& fehler) {
    fehler = "Dieser Pruefer ist ohne libxlsxwriter gebaut und schreibt keine .xlsx-Dateien; "
             "--tabelle DATEI.csv schreibt die Tabelle als CSV";
    return {};
}

#endif
