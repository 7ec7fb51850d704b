/*
 * Turns a machine's run into a list of configurations and prints that list as text or LaTeX. One
 * collector replays a recorded history with the help of its checkpoints; the other runs a copy of
 * the machine twice, first to count the steps and then to collect. Both keep the whole run if it
 * has at most 2 * jeEnde configurations, otherwise its two ends and the size of the gap. The
 * printing functions work on the finished list and need no machine.
 */
#include "model/unterricht/UKonfiguration.h"

#include "model/grundlagen/UText.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UMaschine.h"

#include <algorithm>
#include <exception>
#include <memory>

namespace {

constexpr const char* kLeer = "\xE2\x96\xA1";   // □
constexpr const char* kFolgt = "\xE2\x8A\xA2";  // ⊢
constexpr const char* kPunkte = "\xE2\x8B\xAE"; // ⋮

// The cells as UTF-8: the blank as the square, printable ASCII as it is (the common case, and
// a long run's lines are long), every other symbol as Lesbar shows it.
void Zellen(std::string& text, const std::string& latin1) {
    text.reserve(text.size() + latin1.size() * 2);
    for (const char c : latin1) {
        if (c == ' ')
            text += kLeer;
        else if (c > ' ' && c < 0x7F)
            text += c;
        else
            text += Lesbar(std::string_view(&c, 1));
    }
}

// Steps a replayed machine on; false when a step fails or makes no progress.
bool Weiter(TMaschine& m) {
    // Progress is read from the step count; without this test a step that did nothing would enter
    // the same configuration twice.
    const std::int32_t vorher = m.Schritte;
    m.Schritt();
    return m.Schritte != vorher;
}

} // namespace

TKonfigZeile KonfigurationVon(const TMaschine& m) {
    const TBand& band = *m.Band;
    TKonfigZeile k;
    k.Schritt = m.Schritte;
    k.Zustand = m.Zustand;
    const std::string_view links = band.LWort();
    // Blanks are cut on the outer side alone, so those next to the head stay. Left "  a ", head
    // blank and right "b  " give Links "a " and Rechts " b". A left side of nothing but blanks
    // leaves Links empty.
    const std::size_t erste = links.find_first_not_of(' ');
    if (erste != std::string_view::npos)
        k.Links = std::string(links.substr(erste));
    k.Rechts = band.Zeichen();
    std::string rechts = band.RWort();
    const std::size_t letzte = rechts.find_last_not_of(' ');
    if (letzte != std::string::npos)
        k.Rechts.append(rechts, 0, letzte + 1);
    return k;
}

std::string KonfigurationText(const TKonfigZeile& k) {
    std::string text;
    if (!k.Links.empty()) {
        Zellen(text, k.Links);
        text += ' ';
    }
    text += "Z" + std::to_string(k.Zustand) + " ";
    Zellen(text, k.Rechts);
    return text;
}

std::string KonfigurationLatex(const TKonfigZeile& k, const TLatexStil& stil) {
    std::string text;
    if (!k.Links.empty())
        text = LatexSymbole(k.Links) + "\\,";
    return text + LatexZustand(k.Zustand, stil) + "\\," + LatexSymbole(k.Rechts);
}

bool KonfigurationenAusVerlauf(const TVerlauf& verlauf, const TMaschine& maschine,
                               TKonfigurationsfolge& folge, std::size_t jeEnde) {
    // Cleared first and filled last: the result grows in `neu`, so each early return leaves the
    // caller an empty sequence and not half of one.
    folge = {};
    // With 0 the last part would begin at n + 1, past the end of the history.
    jeEnde = std::max<std::size_t>(jeEnde, 1);
    const std::int64_t n = verlauf.Anzahl();
    const auto rand = static_cast<std::int64_t>(jeEnde);
    TKonfigurationsfolge neu;
    try {
        TMaschine r;
        // The first configurations, replayed from the beginning.
        if (!verlauf.MaschineBei(maschine, 0, r))
            return false;
        // n steps have n + 1 configurations. With jeEnde 3, n = 5 gives 6 and all are taken; n = 9
        // gives 10, so 0 to 2 go to Anfang, 7 to 9 to Ende, and 7 - 3 = 4 are left out.
        const std::int64_t vorn = n + 1 <= 2 * rand ? n + 1 : rand;
        for (std::int64_t i = 0; i < vorn; ++i) {
            // The machine as restored is itself the first configuration, so no step is made before
            // it.
            if (i > 0 && !Weiter(r))
                return false;
            neu.Anfang.push_back(KonfigurationVon(r));
        }
        if (vorn < n + 1) {
            // The last ones, replayed from the nearest checkpoint before them.
            const std::int64_t ab = n + 1 - rand;
            if (!verlauf.MaschineBei(maschine, ab, r))
                return false;
            neu.Ausgelassen = ab - rand;
            for (std::int64_t i = ab; i <= n; ++i) {
                if (i > ab && !Weiter(r))
                    return false;
                neu.Ende.push_back(KonfigurationVon(r));
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    folge = std::move(neu);
    return true;
}

namespace {

// A copy of the machine to run: its own tape, the same table, not halted.
TMaschine Kopie(const TMaschine& maschine) {
    TMaschine r;
    r.Tafel = maschine.Tafel;
    // The tape is cloned because running writes to it; sharing the pointer as with the table would
    // change the caller's machine.
    r.Band = std::make_shared<TBand>(*maschine.Band);
    r.Zustand = maschine.Zustand;
    // The count is carried on, so the configurations are numbered from the machine's present step
    // and not from 0.
    r.Schritte = maschine.Schritte;
    return r;
}

// Steps the copy on when it can; false at a halt (no instruction, S executed) or a failure.
bool Gelaufen(TMaschine& r) {
    try {
        return !r.Gestoppt && r.AktuellerBefehl() != nullptr && Weiter(r);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TKonfigurationsfolge KonfigurationenEinesLaufs(const TMaschine& maschine, std::int64_t grenze,
                                               bool& gehalten, std::size_t jeEnde) {
    jeEnde = std::max<std::size_t>(jeEnde, 1);
    // First the number of steps, without taking configurations; then the run again, taking
    // only those shown.
    TMaschine r = Kopie(maschine);
    std::int64_t n = 0;
    while (n < grenze && Gelaufen(r))
        ++n;
    // Stopping before the limit counts as halted. If the limit is used up, the loop ends without
    // asking again, so a run that halts after exactly `grenze` steps is recognised by the flag or,
    // below, by the missing instruction.
    gehalten = n < grenze || r.Gestoppt;
    if (!gehalten) {
        try {
            gehalten = r.AktuellerBefehl() == nullptr;
        } catch (const std::exception&) {
        }
    }
    const auto rand = static_cast<std::int64_t>(jeEnde);
    TKonfigurationsfolge folge;
    // The counting pass has moved the first copy and written its tape, so the second pass starts
    // from a fresh one.
    r = Kopie(maschine);
    const bool alle = n + 1 <= 2 * rand;
    // The second pass needs n from the first to know where the end part begins: with n = 9 and
    // rand = 3, i > 6 selects 7, 8 and 9.
    for (std::int64_t i = 0; i <= n; ++i) {
        if (i > 0 && !Gelaufen(r))
            break;
        if (alle || i < rand)
            folge.Anfang.push_back(KonfigurationVon(r));
        else if (i > n - rand)
            folge.Ende.push_back(KonfigurationVon(r));
    }
    if (!alle)
        folge.Ausgelassen = n + 1 - 2 * rand;
    return folge;
}

std::string FolgeAlsText(const TKonfigurationsfolge& folge) {
    // The widest number sets the column. A negative count is made positive and multiplied by ten
    // so that its minus sign gets a place: -12 becomes 120, three characters wide.
    std::int64_t groesste = 0;
    for (const auto* teil : {&folge.Anfang, &folge.Ende})
        for (const TKonfigZeile& k : *teil)
            groesste = std::max(groesste, k.Schritt < 0 ? -k.Schritt * 10 : k.Schritt);
    const std::size_t breite = std::to_string(groesste).size();
    std::string text;
    bool erste = true;
    const auto zeile = [&](const TKonfigZeile& k) {
        const std::string nummer = std::to_string(k.Schritt);
        text.append(breite > nummer.size() ? breite - nummer.size() : 0, ' ');
        text += nummer;
        // Four spaces match the two spaces, sign and space of the later lines, so the
        // configurations line up. The flag is not reset at the gap, so the first line after it has
        // the sign too.
        text += erste ? "    " : std::string("  ") + kFolgt + " ";
        erste = false;
        text += KonfigurationText(k);
        text += '\n';
    };
    for (const TKonfigZeile& k : folge.Anfang)
        zeile(k);
    if (folge.Ausgelassen > 0)
        text += std::string(kPunkte) + " " + std::to_string(folge.Ausgelassen) +
                " Konfigurationen ausgelassen\n";
    for (const TKonfigZeile& k : folge.Ende)
        zeile(k);
    return text;
}

// Builds the same sequence as FolgeAlsText, but leaves the alignment to the tabular: the step is
// the right-aligned column, and the row for the gap leaves it empty.
std::string FolgeAlsLatex(const TKonfigurationsfolge& folge, const TLatexStil& stil) {
    std::string text = std::string(kLatexPakete) + "\n\\begin{tabular}{rl}\n";
    bool erste = true;
    const auto zeile = [&](const TKonfigZeile& k) {
        text += std::to_string(k.Schritt) + " & ";
        if (!erste)
            text += "$\\vdash$ ";
        erste = false;
        text += KonfigurationLatex(k, stil) + " \\\\\n";
    };
    for (const TKonfigZeile& k : folge.Anfang)
        zeile(k);
    if (folge.Ausgelassen > 0)
        text += " & $\\vdots$ " + std::to_string(folge.Ausgelassen) +
                " Konfigurationen ausgelassen \\\\\n";
    for (const TKonfigZeile& k : folge.Ende)
        zeile(k);
    return text + "\\end{tabular}\n";
}
