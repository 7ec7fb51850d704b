/*
 * Makes test cases from a model solution: it lists the words over an alphabet, runs the model on
 * each and records the outcome as what is expected. FaelleErzeugen is the core. VergleichAufbauen
 * wraps its cases in a new task, MusterEinsetzen appends them to a task already read, and
 * TestdateiSchreiben writes given cases below the hand-written part of a test file. Problems come
 * back as message texts, and the number of words is checked before the list is built.
 */
#include "model/unterricht/UMuster.h"

#include "model/datei/UPlattform.h"
#include "model/grundlagen/UText.h"
#include "model/grundlagen/UVerteilen.h"
#include "model/maschine/UMaschinenLesung.h"
#include "model/unterricht/UFalllauf.h"

#include <algorithm>
#include <atomic>
#include <bitset>
#include <set>
#include <thread>

// One bit per code sorts the symbols and removes duplicates at once: "baa" becomes "ab". The cast
// matters, since a negative char would turn into an index far outside the set.
std::string AlphabetOrdnen(std::string_view zeichen) {
    std::bitset<256> da;
    for (const char c : zeichen)
        da.set(static_cast<unsigned char>(c));
    std::string alphabet;
    for (std::size_t c = 0; c < 256; ++c)
        if (da.test(c))
            alphabet += static_cast<char>(c);
    return alphabet;
}

std::string GeleseneZeichen(const TMaschine& maschine) {
    std::string zeichen;
    // The blank is left out because FaelleErzeugen refuses an alphabet that contains it.
    for (std::int32_t i = 0; i < maschine.Tafel->Count(); ++i)
        if (const char c = maschine.Tafel->Befehl(i)->Zeichen; c != ' ')
            zeichen += c;
    return AlphabetOrdnen(zeichen);
}

// Adds up n to the power of each length from `von` to `bis`: n = 2 with lengths 1 to 3 gives 2 + 4
// + 8 = 14. Anything above the limit is returned as limit + 1, so callers can test for "too many"
// but must not show the number as a count.
std::uint64_t WoerterAnzahl(std::size_t n, std::int32_t von, std::int32_t bis) {
    std::uint64_t summe = 0, jeLaenge = 1;
    for (std::int32_t laenge = 0; laenge <= bis; ++laenge) {
        if (laenge >= von)
            summe += jeLaenge;
        if (summe > kHoechstensWoerter)
            return kHoechstensWoerter + 1;
        // Without symbols the empty word is the sole word, so longer lengths add nothing.
        if (n == 0)
            break;
        jeLaenge *= n;
        // Held just above the limit, the power cannot wrap round to a small number while lengths
        // below `von` are still being passed over.
        if (jeLaenge > kHoechstensWoerter)
            jeLaenge = kHoechstensWoerter + 1;
    }
    return summe;
}

std::vector<std::string> WoerterZaehlen(std::string_view alphabetText, std::int32_t von,
                                        std::int32_t bis) {
    // A repeated symbol would otherwise produce the same words several times.
    const std::string alphabet = AlphabetOrdnen(alphabetText);
    std::vector<std::string> woerter;
    for (std::int32_t laenge = std::max(von, 0); laenge <= bis; ++laenge) {
        if (alphabet.empty() && laenge > 0)
            break;
        // The word as digits of a number in base |alphabet|, counted up from "aaa...".
        std::vector<std::size_t> stelle(static_cast<std::size_t>(laenge), 0);
        for (;;) {
            std::string wort;
            for (const std::size_t s : stelle)
                wort += alphabet[s];
            woerter.push_back(std::move(wort));
            // Counts up by one from the right: places at the last symbol go back to the first, and
            // the next place to the left moves on. Over "ab" this gives aa, ab, ba, bb. When every
            // place was reset, i is 0 and the length is done; length 0 gets there at once, after
            // its single empty word.
            std::size_t i = stelle.size();
            while (i > 0 && stelle[i - 1] + 1 == alphabet.size())
                stelle[--i] = 0;
            if (i == 0)
                break;
            ++stelle[i - 1];
        }
    }
    return woerter;
}

namespace {

bool Enthalten(const std::vector<std::int32_t>& liste, std::int32_t z) {
    return std::find(liste.begin(), liste.end(), z) != liste.end();
}

// A quotation mark inside the text is doubled: a"b becomes "a""b".
std::string Zitat(std::string_view text) {
    std::string z = "\"";
    for (const char c : text) {
        if (c == '"')
            z += '"';
        z += c;
    }
    return z + "\"";
}

std::string Liste(const std::vector<std::int32_t>& zustaende) {
    std::string text;
    for (const std::int32_t z : zustaende)
        text += (text.empty() ? "" : " ") + std::to_string(z);
    return text;
}

// For such a text Latin-1 and UTF-8 are the same bytes, so it needs no decision about the
// encoding.
bool NurAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

std::string Latin1AlsUtf8(std::string_view text) {
    std::string utf8;
    for (const char c : text)
        utf8 += AlsUtf8(static_cast<unsigned char>(c));
    return utf8;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kKopfKommentar = "# Testfaelle aus der Musterloesung ";
// TestdateiSchreiben finds the made block of an existing file by this text. If the wording
// changes, blocks in older files are no longer recognised and stay as if written by hand.
constexpr std::string_view kErzeugtAus = "# Erzeugt aus ";

std::string_view OhneEinzug(std::string_view zeile) {
    while (!zeile.empty() && (zeile.front() == ' ' || zeile.front() == '\t'))
        zeile.remove_prefix(1);
    return zeile;
}

} // namespace

TErzeugung FaelleErzeugen(const TMaschine& muster, const TMusterVorgabe& v) {
    TErzeugung e;
    const std::string alphabet = AlphabetOrdnen(v.Alphabet);
    if (alphabet.find_first_of(" ^") != std::string::npos) {
        e.Fehler = "Das Leerzeichen und \"^\" koennen nicht in den Eingaben stehen";
        return e;
    }
    if (v.Von < 0 || v.Bis < v.Von) {
        e.Fehler = "Die laengste Eingabe ist kuerzer als die kuerzeste";
        return e;
    }
    if (!v.Band && v.Ja.empty() && v.Nein.empty()) {
        e.Fehler = "Fuer ja/nein fehlen die Ja- und Nein-Zustaende";
        return e;
    }
    if (v.Grenze < 1) {
        e.Fehler = "Die Schrittgrenze muss mindestens 1 sein";
        return e;
    }
    // Checked before WoerterZaehlen, which holds all the words in memory.
    if (WoerterAnzahl(alphabet.size(), v.Von, v.Bis) > kHoechstensWoerter) {
        e.Fehler = "Zu viele Woerter (mehr als " + std::to_string(kHoechstensWoerter) +
                   "): bitte eine kleinere Laenge oder weniger Zeichen waehlen";
        return e;
    }
    const std::vector<std::string> woerter = WoerterZaehlen(alphabet, v.Von, v.Bis);
    TAufgabe leer;
    e.Faelle.resize(woerter.size());
    std::vector<TFallErgebnis> ergebnisse(woerter.size());
    // Both vectors have their full size beforehand and each call writes at its own index i alone,
    // so the calls can run in any order and need no lock.
    Verteilen(woerter.size(), 0, [&](std::size_t i) {
        TFall& fall = e.Faelle[i];
        fall.Nummer = static_cast<std::int32_t>(i) + 1;
        fall.Eingabe = woerter[i];
        fall.Start = v.Start;
        fall.Grenze = v.Grenze;
        fall.Punkte = v.Punkte;
        fall.Erzeugt = true;
        // A probe: each case first claims that the model does not halt. Passing confirms this, and
        // the expectation stays as it is; any other outcome but an error means a halt, whose state
        // and tape replace it below.
        fall.Erwartet.Art = TErwartung::TArt::HaeltNicht;
        ergebnisse[i] = FallPruefen(muster, leer, fall);
    });
    std::set<std::int32_t> halt;
    for (std::size_t i = 0; i < woerter.size(); ++i) {
        const TFallErgebnis& r = ergebnisse[i];
        TErwartung& soll = e.Faelle[i].Erwartet;
        // Evaluated in word order after all runs, so the message names the first failing word of
        // the list. One failure discards all cases.
        if (r.Ausgang == TFallAusgang::Fehler) {
            e.Fehler = "Die Musterloesung bricht bei " +
                       (woerter[i].empty() ? std::string("dem leeren Wort") : Zitat(woerter[i])) +
                       " ab: " + r.Meldung;
            e.Faelle.clear();
            return e;
        }
        if (r.Ausgang == TFallAusgang::Bestanden)
            continue; // no halt: "haelt nicht"
        soll.Art = TErwartung::TArt::Halt;
        halt.insert(r.Zustand);
        if (v.Band) {
            // With exactly one "^", that is the head's mark: it is removed and the outer blanks
            // are cut, so " a^b " becomes "ab" and a blank tape the empty text. With more than
            // one, the mark cannot be told from the symbols and the text stays unchanged.
            std::string band = r.Band;
            // The head's place does not count, unless the tape holds "^" itself.
            if (std::count(band.begin(), band.end(), '^') == 1) {
                band.erase(band.find('^'), 1);
                const auto anfang = band.find_first_not_of(' ');
                band = anfang == std::string::npos
                           ? std::string()
                           : band.substr(anfang, band.find_last_not_of(' ') - anfang + 1);
            }
            soll.Band = band;
            if (v.Zustand)
                soll.Zustand = r.Zustand;
        } else if (Enthalten(v.Ja, r.Zustand)) {
            // The Ja list is asked first, so a state in both lists counts as yes.
            soll.Ja = true;
        } else if (Enthalten(v.Nein, r.Zustand)) {
            soll.Nein = true;
        } else {
            // A halt in a state of neither list is not an error; the case then expects exactly
            // that state.
            soll.Zustand = r.Zustand;
        }
    }
    e.Haltezustaende.assign(halt.begin(), halt.end());
    return e;
}

bool VergleichAufbauen(const TMaschine& muster, const TMusterVorgabe& v, const std::string& name,
                       TAufgabe& aufgabe, std::string& fehler) {
    TErzeugung e = FaelleErzeugen(muster, v);
    if (!e.Ok()) {
        fehler = e.Fehler;
        return false;
    }
    // The caller's task is replaced after the cases were made successfully; on failure it keeps
    // its content and just `fehler` is set.
    aufgabe = TAufgabe();
    aufgabe.Datei = name;
    aufgabe.Titel = "Vergleich mit " + NameAlsLatin1(Plattform::OhneOrdner(name));
    aufgabe.Grenze = v.Grenze;
    aufgabe.Start = v.Start;
    aufgabe.JaZustaende = v.Ja;
    aufgabe.NeinZustaende = v.Nein;
    aufgabe.Faelle = std::move(e.Faelle);
    return true;
}

// Writes one case as a line, such as Fall "ab" -> Band "ba" Zustand 3. Start, limit and points
// appear when they differ from what `datei` gives as default, so `datei` must already hold the
// head values of the file that the line goes into.
std::string FallZeile(const TFall& fall, const TAufgabe& datei) {
    std::string z = "Fall " + Zitat(fall.Eingabe);
    if (fall.Start != datei.Start)
        z += " Start " + std::to_string(fall.Start);
    if (fall.Grenze != datei.Grenze)
        z += " Grenze " + std::to_string(fall.Grenze);
    z += " -> ";
    const TErwartung& e = fall.Erwartet;
    if (e.Art == TErwartung::TArt::HaeltNicht) {
        z += "haelt nicht";
    } else {
        std::string teile;
        const auto teil = [&teile](const std::string& t) {
            teile += (teile.empty() ? "" : " ") + t;
        };
        if (e.Ja)
            teil("ja");
        if (e.Nein)
            teil("nein");
        if (e.Band)
            teil("Band " + Zitat(*e.Band));
        if (e.Zustand)
            teil("Zustand " + std::to_string(*e.Zustand));
        z += teile;
    }
    // A made case is measured against the file's points per case, a hand-written one against 1.
    if (fall.Punkte != (fall.Erzeugt ? datei.PunkteJeFall : 1))
        z += " Punkte " + std::to_string(fall.Punkte);
    return z;
}

TTestdateiText TestdateiSchreiben(std::string_view alterText, const TMusterQuelle& quelle,
                                  const TMusterVorgabe& v, const std::vector<TFall>& faelle) {
    TTestdateiText ergebnis;
    // The former file down to its block of made cases, as lines.
    const bool altUtf8 =
        alterText.substr(0, kBom.size()) == kBom || (!NurAscii(alterText) && IstUtf8(alterText));
    // The mark was needed to judge the encoding; from here it would keep the first line from
    // matching the known beginnings.
    if (alterText.substr(0, kBom.size()) == kBom)
        alterText.remove_prefix(kBom.size());
    std::vector<std::string> zeilen;
    for (std::size_t anfang = 0; anfang < alterText.size();) {
        std::size_t ende = alterText.find('\n', anfang);
        if (ende == std::string_view::npos)
            ende = alterText.size();
        std::string_view zeile = alterText.substr(anfang, ende - anfang);
        if (!zeile.empty() && zeile.back() == '\r')
            zeile.remove_suffix(1);
        // Everything from this line on is replaced, including lines that someone added below it.
        if (OhneEinzug(zeile).substr(0, kErzeugtAus.size()) == kErzeugtAus)
            break;
        zeilen.emplace_back(zeile);
        anfang = ende + 1;
    }
    // The old head comment goes because a new one is written at the end. Blank lines at the end go
    // as well, since one is added again; otherwise both would pile up with each writing.
    if (!zeilen.empty() && zeilen.front().substr(0, kKopfKommentar.size()) == kKopfKommentar)
        zeilen.erase(zeilen.begin());
    while (!zeilen.empty() && OhneEinzug(zeilen.back()).empty())
        zeilen.pop_back();

    // What the kept part says, as the reader takes it (in Latin-1).
    std::string behalten;
    for (const std::string& z : zeilen)
        behalten += z + "\n";
    TAufgabeGelesen alt =
        AufgabeAusText(altUtf8 ? std::string(kBom) + behalten : behalten, "Testdatei");
    if (alt.Aufgabe.Faelle.empty() && alt.Fehler.size() == 1 && alt.Fehler[0].Zeile == 0)
        alt.Fehler.clear(); // "no case": the hand-written part may have none
    if (!alt.Ok()) {
        ergebnis.Fehler = "Die vorhandene Testdatei hat Fehler: " + alt.FehlerZeilen().front();
        return ergebnis;
    }
    TAufgabe& a = alt.Aufgabe;
    std::vector<std::string> kopf;
    if (!v.Band) {
        // Compares the given states with those in the file. An empty new list passes, a list
        // missing from the file becomes a head line, and two lists must hold the same states in
        // whatever order: "3 1" agrees with "1 3". A contradiction sets the error and ends the
        // writing.
        const auto pruefen = [&](const std::vector<std::int32_t>& alteListe,
                                 const std::vector<std::int32_t>& neu, const char* name) {
            if (neu.empty())
                return true;
            if (alteListe.empty()) {
                kopf.push_back(std::string(name) + ": " + Liste(neu));
                return true;
            }
            std::vector<std::int32_t> x = alteListe, y = neu;
            std::sort(x.begin(), x.end());
            std::sort(y.begin(), y.end());
            if (x == y)
                return true;
            ergebnis.Fehler = std::string("Die Testdatei nennt schon andere ") + name +
                              "-Zustaende (" + Liste(alteListe) + ") als angegeben (" + Liste(neu) +
                              ")";
            return false;
        };
        if (!pruefen(a.JaZustaende, v.Ja, "Ja") || !pruefen(a.NeinZustaende, v.Nein, "Nein"))
            return ergebnis;
        a.JaZustaende = v.Ja;
        a.NeinZustaende = v.Nein;
    }
    const bool neu = zeilen.empty();
    // The limit and the points go into the head just for a file with no kept lines. In an existing
    // head they would change the hand-written cases' defaults, so there FallZeile notes any
    // difference on each made case.
    if (neu && v.Grenze != a.Grenze) {
        kopf.insert(kopf.begin(), "Grenze: " + std::to_string(v.Grenze));
        a.Grenze = v.Grenze;
    }
    if (neu && v.Punkte != 1 && a.PunkteJeFall == 1) {
        kopf.push_back("Punkte je Fall " + std::to_string(v.Punkte));
        a.PunkteJeFall = v.Punkte;
    }
    // The head lines stand before the first hand-written case.
    std::size_t vor = zeilen.size();
    if (!a.Faelle.empty())
        vor = static_cast<std::size_t>(a.Faelle.front().Zeile - 1);
    zeilen.insert(zeilen.begin() + static_cast<std::ptrdiff_t>(vor), kopf.begin(), kopf.end());

    const std::string herkunft =
        quelle.Name + " (" + std::to_string(quelle.Bytes) + " Bytes, " + quelle.Datum + ")";
    std::string neuerTeil = std::string(kErzeugtAus) + herkunft + ": " +
                            std::to_string(faelle.size()) + " Woerter ueber \"" +
                            AlphabetOrdnen(v.Alphabet) + "\", Laenge " + std::to_string(v.Von) +
                            " bis " + std::to_string(v.Bis) +
                            (v.Band && !v.Zustand ? ", Band ohne Zustand" : "") + "\n";
    // `a` must have its final limit and points by now, as FallZeile leaves out what equals them.
    for (const TFall& fall : faelle)
        neuerTeil += FallZeile(fall, a) + "\n";

    std::string text = std::string(kKopfKommentar) + herkunft + "\n";
    for (const std::string& z : zeilen)
        text += z + "\n";
    if (!zeilen.empty())
        text += "\n";
    // One encoding for the whole file: UTF-8 as soon as one part needs more than ASCII.
    const bool utf8 = altUtf8 || !NurAscii(text) || !NurAscii(neuerTeil);
    if (!utf8) {
        ergebnis.Text = text + neuerTeil;
    } else {
        // Kept lines from a UTF-8 file are already encoded, and a second conversion would turn the
        // two bytes of an umlaut into four. So in that case the head comment is converted alone
        // and put in place of the first line; otherwise the whole text is Latin-1 and is converted
        // together.
        ergebnis.Text = std::string(kBom) +
                        (altUtf8 ? std::string(kKopfKommentar) + Latin1AlsUtf8(herkunft) + "\n" +
                                       text.substr(text.find('\n') + 1)
                                 : Latin1AlsUtf8(text)) +
                        Latin1AlsUtf8(neuerTeil);
    }
    return ergebnis;
}

// Takes the settings from the task itself. Without an alphabet, the symbols that the model reads
// are used; without Ja and Nein states, the tape is compared instead.
void MusterEinsetzen(TAufgabeGelesen& gelesen, const TMaschine& muster) {
    TAufgabe& a = gelesen.Aufgabe;
    TMusterVorgabe v;
    v.Alphabet = a.Woerter.empty() ? GeleseneZeichen(muster) : a.Woerter;
    v.Von = a.LaengeVon;
    v.Bis = a.LaengeBis;
    v.Start = a.Start;
    v.Grenze = a.Grenze;
    v.Ja = a.JaZustaende;
    v.Nein = a.NeinZustaende;
    v.Band = v.Ja.empty() && v.Nein.empty();
    v.Punkte = a.PunkteJeFall;
    TErzeugung e = FaelleErzeugen(muster, v);
    if (!e.Ok()) {
        gelesen.Fehler.push_back({0, "Musterloesung " + a.Muster + ": " + e.Fehler});
        return;
    }
    for (TFall& fall : e.Faelle) {
        // FaelleErzeugen numbers from 1, so the numbers are set again to follow the cases already
        // there: after three, the first made one is 4.
        fall.Nummer = static_cast<std::int32_t>(a.Faelle.size()) + 1;
        a.Faelle.push_back(std::move(fall));
    }
}

void MusterEinsetzen(TAufgabeGelesen& gelesen, bool deutsch) {
    const std::string& datei = gelesen.Aufgabe.Datei;
    // The model's name is taken relative to the task file's folder, found by cutting the bare file
    // name off the end: "kurs/a.txt" leaves "kurs/". A task file without a folder leaves the name
    // as it is.
    const std::string pfad = datei.substr(0, datei.size() - Plattform::OhneOrdner(datei).size()) +
                             gelesen.Aufgabe.Muster;
    const TMaschinenLesung m = MaschineLesen(pfad);
    if (!m.Ok()) {
        gelesen.Fehler.push_back({0, "Musterloesung " + gelesen.Aufgabe.Muster + ": " +
                                         (deutsch ? m.Fehler : "nicht lesbar: " + m.Fehler)});
        return;
    }
    MusterEinsetzen(gelesen, *m.Maschine);
}
