/*
 * Checks a class's submitted machines against the cases of one task, spread over threads, and
 * writes the outcome as plain text, CSV or JUnit XML. KlassePruefen lays out all result slots
 * first, lets each job fill the slot of its own case, and gives the display names at the end; the
 * report functions only read. Slot k of a machine belongs to case k of the task, so a report needs
 * the same task the check was run with. A submission that could not be read stays in the reports
 * with its message.
 */
#include "model/unterricht/UBericht.h"

#include "model/datei/UPlattform.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UVerteilen.h"
#include "model/unterricht/UBewertung.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

std::int32_t TMaschinenErgebnis::Bestanden() const {
    return static_cast<std::int32_t>(std::count_if(
        Faelle.begin(), Faelle.end(), [](const TFallErgebnis& f) { return f.Bestanden(); }));
}

namespace {

// The file name without folder, or the whole path where two files share that name.
void NamenGeben(std::vector<TMaschinenErgebnis>& alle) {
    // Counting comes first, because whether a short name is unique is known only after all paths
    // are seen. "a/m.txt", "b/m.txt" and "c/n.txt" give the two full paths and "n.txt". A path
    // with no file name part is shown whole.
    std::map<std::string, int> wieOft;
    for (const TMaschinenErgebnis& m : alle)
        ++wieOft[Plattform::OhneOrdner(m.Datei)];
    for (TMaschinenErgebnis& m : alle) {
        const std::string kurz = Plattform::OhneOrdner(m.Datei);
        m.Name = NameLesbar(wieOft[kurz] > 1 || kurz.empty() ? m.Datei : kurz);
    }
}

} // namespace

namespace {

// One submission while its cases run: read by the first case that needs it, shared by the
// others, let go after its last case, so that only about as many tables as there are
// threads are held at any time.
struct TAbgabe {
    // Lets one thread read the file while the submission's other cases wait for it to finish.
    std::once_flag gelesen;
    // Set at most once, under the flag, and then only read until the last case lets it go. Empty
    // after reading means that there is no machine.
    std::shared_ptr<const TFallVorlage> vorlage;
    // The cases not yet finished, failed ones included; whoever takes it to zero frees the table.
    std::atomic<std::size_t> offen{0};
};

// What the loader throws is caught here and becomes the message: an exception leaving
// std::call_once would leave the flag unset, and the next case would read the file again.
void Lesen(const TAbgabeLader& lader, TAbgabe& abgabe, TMaschinenErgebnis& m) {
    try {
        TMaschinenLesung gelesen = lader(m.Datei);
        // A loader may return neither a machine nor a message; a fixed text then stands in, so
        // that the reports have a reason to show.
        if (gelesen.Maschine)
            abgabe.vorlage = std::make_shared<const TFallVorlage>(std::move(gelesen.Maschine));
        else
            m.Fehler = gelesen.Fehler.empty() ? "keine Maschine" : gelesen.Fehler;
    } catch (const std::bad_alloc&) {
        m.Fehler = "nicht genug Speicher";
    } catch (const std::exception& e) {
        m.Fehler = e.what();
    } catch (...) {
        m.Fehler = "nicht lesbar";
    }
    if (!abgabe.vorlage) {
        // The file's own text may stand in the message: make it safe to show anywhere.
        m.Fehler = MeldungLesbar(m.Fehler);
        try {
            // Writes all slots of the submission at once, which is sound without a lock: its other
            // cases are still waiting in call_once and, finding no template afterwards, write
            // nothing themselves.
            m.Faelle.assign(m.Faelle.size(), DateiFehlerErgebnis(m.Fehler));
        } catch (const std::bad_alloc&) {
            // the cases keep their empty results ("abgebrochen"); the message says why
        }
    }
}

} // namespace

// The results come in the order of dateien, however the threads take the jobs, because each job
// works out its place from its number.
std::vector<TMaschinenErgebnis> KlassePruefen(const TAufgabe& aufgabe,
                                              const std::vector<std::string>& dateien,
                                              const TAbgabeLader& lader, unsigned threads) {
    std::vector<TMaschinenErgebnis> alle(dateien.size());
    const std::size_t jeMaschine = aufgabe.Faelle.size();
    // Made at full size in one go: a once_flag and an atomic can be neither copied nor moved, so
    // this vector cannot grow.
    std::vector<TAbgabe> abgaben(dateien.size());
    for (std::size_t i = 0; i < dateien.size(); ++i) {
        alle[i].Datei = dateien[i];
        // The slots have to exist before the threads start. Jobs then write to different elements
        // and need no lock, which a vector still growing would not allow.
        alle[i].Faelle.resize(jeMaschine);
        abgaben[i].offen = jeMaschine;
    }
    // A test file without cases still reads every submission, to say which hold no machine.
    const std::size_t jobs = dateien.size() * std::max<std::size_t>(jeMaschine, 1);
    Verteilen(jobs, threads, [&](std::size_t job) {
        // Jobs run through the cases of one submission after another: with 3 cases, job 7 is case
        // 1 of submission 2, both counted from 0. Neighbouring jobs thus share a table, which
        // keeps few of them in memory.
        const std::size_t i = jeMaschine == 0 ? job : job / jeMaschine;
        TAbgabe& abgabe = abgaben[i];
        TMaschinenErgebnis& m = alle[i];
        std::call_once(abgabe.gelesen, [&] { Lesen(lader, abgabe, m); });
        // Without cases there is one job per submission and reading was all it had to do.
        // Returning here also avoids the remainder by zero below.
        if (jeMaschine == 0) {
            abgabe.vorlage.reset();
            return;
        }
        const std::size_t k = job % jeMaschine;
        if (abgabe.vorlage) {
            try {
                m.Faelle[k] = FallPruefen(abgabe.vorlage, aufgabe, aufgabe.Faelle[k]);
            } catch (...) {
                // not even the result could be made: the case stays "abgebrochen"
            }
        }
        // fetch_sub gives the value before the subtraction, so 1 marks the last case and nobody
        // else uses the template any more. It stands outside the try block so that a failed case
        // is counted too; otherwise the table would be held until the end.
        if (abgabe.offen.fetch_sub(1) == 1)
            abgabe.vorlage.reset();
    });
    NamenGeben(alle);
    return alle;
}

// The same check with MaschineLesen as the loader.
std::vector<TMaschinenErgebnis>
KlassePruefen(const TAufgabe& aufgabe, const std::vector<std::string>& dateien, unsigned threads) {
    return KlassePruefen(aufgabe, dateien, MaschineLesen, threads);
}

// Cases of unreadable submissions count in the total as well: two submissions of five cases make
// ten, even if one of them holds no machine.
TSumme Summe(const std::vector<TMaschinenErgebnis>& alle) {
    TSumme s;
    for (const TMaschinenErgebnis& m : alle) {
        ++s.Maschinen;
        s.AlleBestanden += m.AlleBestanden() ? 1 : 0;
        s.Faelle += static_cast<std::int32_t>(m.Faelle.size());
        s.Bestanden += m.Bestanden();
    }
    return s;
}

std::string FallName(const TFall& fall) {
    return "Fall " + std::to_string(fall.Nummer) + " \"" + Lesbar(fall.Eingabe) + "\"";
}

std::string ErwartungLesbar(const TFall& fall) {
    return Lesbar(ErwartungText(fall.Erwartet));
}

// The index k is not checked and has to be below the number of results; without a machine the slot
// is not looked at.
std::string ErgebnisLesbar(const TMaschinenErgebnis& m, std::size_t k) {
    if (!m.HatMaschine())
        return "nicht geprueft";
    const TFallErgebnis& r = m.Faelle[k];
    return Lesbar(r.Ergebnis) + ", " + SchritteText(r.Schritte);
}

// The submission's message was made showable when Lesen stored it, so only the case's own message
// is converted here.
std::string GrundLesbar(const TMaschinenErgebnis& m, std::size_t k) {
    if (!m.HatMaschine())
        return m.Fehler;
    return Lesbar(m.Faelle[k].Meldung);
}

namespace {

// Pads a UTF-8 text with blanks to the width in characters.
std::size_t Zeichen(const std::string& text) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped: "für" has four bytes
    // but counts three, so columns with umlauts line up.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// A text longer than the width is left whole: the columns after it shift, but nothing is cut off.
std::string Breit(const std::string& text, std::size_t breite) {
    const std::size_t n = Zeichen(text);
    return n >= breite ? text : text + std::string(breite - n, ' ');
}

// Blanks go in front, so that numbers line up at their last digit.
std::string Rechts(const std::string& text, std::size_t breite) {
    const std::size_t n = Zeichen(text);
    return n >= breite ? text : std::string(breite - n, ' ') + text;
}

std::string Xml(const std::string& text) {
    return HtmlText(text);
}

} // namespace

std::string MaschinenBericht(const TAufgabe& aufgabe, const TMaschinenErgebnis& m) {
    std::string text = NameLesbar(m.Datei) + "\n";
    const auto n = static_cast<std::int32_t>(m.Faelle.size());
    if (!m.HatMaschine()) {
        text += "  " + m.Fehler + "\n";
        text += "  " + Zusammenfassung(0, n) + " (kein Fall geprueft)\n";
        return text;
    }
    // Bounded by both lists, since k indexes the task's cases as well as the machine's results.
    for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
        const TFall& fall = aufgabe.Faelle[k];
        const TFallErgebnis& r = m.Faelle[k];
        text += "  " + Breit("Fall " + std::to_string(fall.Nummer), 8) + " " +
                Breit("\"" + Lesbar(fall.Eingabe) + "\"", 14) + " " +
                Breit(AusgangText(r.Ausgang), 17) + " erwartet " + ErwartungLesbar(fall) +
                "; Ergebnis " + ErgebnisLesbar(m, k) + "\n";
        if (!r.Bestanden())
            text += "           " + GrundLesbar(m, k) + "\n";
    }
    text += "  " + Zusammenfassung(m.Bestanden(), n) + "\n";
    if (MitPunkten(aufgabe))
        text += "  " + PunkteText(PunkteZaehlen(aufgabe, m.Faelle)) + "\n";
    // An empty text means that there is no counterexample to show.
    if (const std::string g = GegenbeispielLesbar(aufgabe, m); !g.empty())
        text += "  Gegenbeispiel: " + g + "\n";
    return text;
}

std::string Uebersicht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    // Starts at the length of the heading "Name" and grows to the longest name, counted in
    // characters as Breit counts them.
    std::size_t breite = 4;
    for (const TMaschinenErgebnis& m : alle)
        breite = std::max(breite, Zeichen(m.Name));
    std::string text = "Uebersicht: " + Lesbar(aufgabe.Titel) + "\n";
    const bool punkte = MitPunkten(aufgabe);
    text += "  " + Breit("Name", breite) + "  bestanden  von  alle bestanden" +
            (punkte ? "  Punkte  Note" : "") + "\n";
    for (const TMaschinenErgebnis& m : alle) {
        // The widths 9, 3 and 14 are the lengths of the headings "bestanden", "von" and "alle
        // bestanden". Without points the last column gets width 0, so that no blanks trail at the
        // line's end.
        text += "  " + Breit(m.Name, breite) + "  " + Rechts(std::to_string(m.Bestanden()), 9) +
                "  " + Rechts(std::to_string(m.Faelle.size()), 3) + "  " +
                Breit(m.AlleBestanden() ? "ja" : "nein", punkte ? 14 : 0);
        if (punkte) {
            const TPunkte p = PunkteZaehlen(aufgabe, m.Faelle);
            text += "  " + Breit(std::to_string(p.Erreicht) + "/" + std::to_string(p.Moeglich), 6) +
                    "  " + (p.Note.empty() ? "-" : p.Note);
        }
        if (!m.HatMaschine())
            text += "  (" + m.Fehler + ")";
        text += "\n";
    }
    const TSumme s = Summe(alle);
    text += "  " + std::to_string(s.AlleBestanden) + " von " + std::to_string(s.Maschinen) +
            " Maschinen bestehen alle Faelle; " + Zusammenfassung(s.Bestanden, s.Faelle) + "\n";
    // Collected before anything is written, so that the heading appears only if at least one
    // machine has a counterexample.
    std::string gegen;
    for (const TMaschinenErgebnis& m : alle)
        if (const std::string g = GegenbeispielLesbar(aufgabe, m); !g.empty())
            gegen += "  " + m.Name + ": " + g + "\n";
    if (!gegen.empty())
        text += "Gegenbeispiele (je Maschine der kuerzeste nicht bestandene Fall):\n" + gegen;
    return text;
}

// Each machine gets a row per case and then a "gesamt" row with its totals; whoever adds up the
// Schritte column has to leave those rows out, or the steps count twice.
std::string CsvBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    std::string text =
        "Maschine;Fall;Zeile;Eingabe;Erwartet;Ergebnis;Schritte;Ausgang;Bestanden;Meldung\r\n";
    for (const TMaschinenErgebnis& m : alle) {
        const std::string name = CsvFeld(NameLesbar(m.Datei));
        // 64 bits, as the steps of many long runs together can exceed 32 bits.
        std::int64_t schritte = 0;
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            schritte += r.Schritte;
            text += name + ";" + std::to_string(fall.Nummer) + ";" + std::to_string(fall.Zeile) +
                    ";" + CsvFeld(Lesbar(fall.Eingabe)) + ";" + CsvFeld(ErwartungLesbar(fall)) +
                    ";" + CsvFeld(m.HatMaschine() ? Lesbar(r.Ergebnis) : "nicht geprueft") + ";" +
                    std::to_string(r.Schritte) + ";" + CsvFeld(AusgangText(r.Ausgang)) + ";" +
                    (r.Bestanden() ? "ja" : "nein") + ";" + CsvFeld(GrundLesbar(m, k)) + "\r\n";
        }
        const auto n = static_cast<std::int32_t>(m.Faelle.size());
        // The four semicolons leave Zeile, Eingabe and Erwartet empty, so the summary falls under
        // Ergebnis and the row keeps the header's ten columns.
        text += name + ";\"gesamt\";;;;" + CsvFeld(Zusammenfassung(m.Bestanden(), n)) + ";" +
                std::to_string(schritte) + ";" +
                CsvFeld(!m.HatMaschine()    ? "nicht geprueft"
                        : m.AlleBestanden() ? "alle bestanden"
                                            : "nicht alle bestanden") +
                ";" + (m.AlleBestanden() ? "ja" : "nein") + ";" + CsvFeld(m.Fehler) + "\r\n";
    }
    return text;
}

std::string JunitBericht(const TAufgabe& aufgabe, const std::vector<TMaschinenErgebnis>& alle) {
    // The totals stand in the opening tag, so they are counted in a pass of their own before any
    // suite is written.
    std::int32_t tests = 0, fehlschlaege = 0, fehler = 0;
    for (const TMaschinenErgebnis& m : alle) {
        tests += static_cast<std::int32_t>(m.Faelle.size());
        // Cases not passed are failures if the machine could be read, and errors if not. A
        // readable machine with 3 of 5 cases passed adds 2 to the failures and nothing to the
        // errors.
        const std::int32_t falsch = static_cast<std::int32_t>(m.Faelle.size()) - m.Bestanden();
        (m.HatMaschine() ? fehlschlaege : fehler) += falsch;
    }
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x += "<testsuites name=\"" + Xml(Lesbar(aufgabe.Titel)) + "\" tests=\"" +
         std::to_string(tests) + "\" failures=\"" + std::to_string(fehlschlaege) + "\" errors=\"" +
         std::to_string(fehler) + "\">\n";
    for (const TMaschinenErgebnis& m : alle) {
        const std::int32_t n = static_cast<std::int32_t>(m.Faelle.size());
        const bool lesbar = m.HatMaschine();
        x += "  <testsuite name=\"" + Xml(NameLesbar(m.Datei)) + "\" tests=\"" + std::to_string(n) +
             "\" failures=\"" + std::to_string(lesbar ? n - m.Bestanden() : 0) + "\" errors=\"" +
             std::to_string(lesbar ? 0 : n) + "\">\n";
        for (std::size_t k = 0; k < m.Faelle.size() && k < aufgabe.Faelle.size(); ++k) {
            const TFall& fall = aufgabe.Faelle[k];
            const TFallErgebnis& r = m.Faelle[k];
            x += "    <testcase classname=\"" + Xml(m.Name) + "\" name=\"" +
                 Xml("Fall " + std::to_string(fall.Nummer) + ": \"" + Lesbar(fall.Eingabe) + "\"") +
                 "\"";
            // A passed case is an element without content; only the others carry a reason inside.
            if (r.Bestanden()) {
                x += "/>\n";
                continue;
            }
            // The same distinction as in the counts above, so that the elements agree with the
            // numbers in the tags.
            const char* art = lesbar ? "failure" : "error";
            x += ">\n      <" + std::string(art) + " message=\"" + Xml(GrundLesbar(m, k)) +
                 "\" type=\"" + Xml(lesbar ? AusgangText(r.Ausgang) : "nicht geprueft") +
                 "\">erwartet " + Xml(ErwartungLesbar(fall)) + "; Ergebnis " +
                 Xml(ErgebnisLesbar(m, k)) + "</" + art + ">\n    </testcase>\n";
        }
        x += "  </testsuite>\n";
    }
    x += "</testsuites>\n";
    return x;
}
