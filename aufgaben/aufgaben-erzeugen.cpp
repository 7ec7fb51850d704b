// Writes the teacher's solutions (loesungen/) and the start machines with a gap (aufgaben/)
// of the task collection from their tables in the instruction notation, through the
// program's own model, so that the files are exactly what the program writes. Each solution
// is then run once on its typical input and its figures are printed (for the teacher notes
// in loesungen/README.md).
//
// Build and run from the repository root (after the model library is built):
//   g++ -std=c++20 -I. aufgaben/aufgaben-erzeugen.cpp
//       build/default/model/libzellomat_model.a -o /tmp/aufgaben-erzeugen   (one line)
//   /tmp/aufgaben-erzeugen aufgaben loesungen
// Then scripts/aufgaben-faelle.sh writes the test files' generated cases from the solutions
// again (the collection's test fails while a block is not what its solution gives).

#include "model/datei/UDatei.h"
#include "model/maschine/UMaschine.h"

#include <cstdio>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One row of either table, as plain data. The same name may stand in both tables, since main
// writes them to different directories, but within one table it must be unique or the later
// machine would be saved over the earlier one's file.
struct Maschine {
    // The file name without directory and ".tm". main also compares it with "endlos" to decide
    // whether a solution is run, so renaming that row means changing main too.
    const char* name;
    /// The typical input: the head stands on its first cell (a blank when empty).
    std::string band;
    // One instruction a line: state, symbol read, colon, symbol written, move, next state, with _
    // for the blank. "Z1 _ : 1 S Z2" writes a 1 on a blank in Z1, stays there and goes to Z2. No
    // two lines of a machine may have the same state and symbol read; Erzeugen rejects such a
    // table.
    std::vector<const char*> tafel;
};

// The solutions. States count from Z0 (the start).
const std::vector<Maschine> kLoesungen = {
    // ---- einfach
    {"wortende",
     "abba",
     {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ L Z1", "Z1 a : a S Z1", "Z1 b : b S Z1",
      "Z1 _ : _ S Z1"}},
    {"loeschen", "abba", {"Z0 a : _ R Z0", "Z0 b : _ R Z0", "Z0 _ : _ S Z1"}},
    {"markieren",
     "abab",
     {"Z0 a : X R Z0", "Z0 b : b R Z0", "Z0 _ : _ L Z1", "Z1 X : X L Z1", "Z1 b : b L Z1",
      "Z1 _ : _ R Z2", "Z2 X : X S Z2", "Z2 b : b S Z2", "Z2 _ : _ S Z2"}},
    {"unaer-plus-eins", "111", {"Z0 1 : 1 L Z1", "Z0 _ : 1 S Z2", "Z1 _ : 1 S Z2"}},
    {"unaer-minus-eins",
     "111",
     {"Z0 1 : _ R Z1", "Z0 _ : _ S Z1", "Z1 1 : 1 S Z1", "Z1 _ : _ S Z1"}},
    {"paritaet",
     "10110",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z1", "Z0 _ : _ S Z2", "Z1 0 : 0 R Z1", "Z1 1 : 1 R Z0",
      "Z1 _ : _ S Z3"}},
    {"endlos", "ab", {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : _ R Z0"}},
    {"binaer-plus-eins",
     "1011",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 0 : 1 L Z2", "Z1 1 : 0 L Z1",
      "Z1 _ : 1 S Z3", "Z2 0 : 0 L Z2", "Z2 1 : 1 L Z2", "Z2 _ : _ R Z3", "Z3 0 : 0 S Z3",
      "Z3 1 : 1 S Z3"}},
    {"biber-2", "", {"Z0 _ : 1 R Z1", "Z0 1 : 1 L Z1", "Z1 _ : 1 L Z0", "Z1 1 : 1 S Z2"}},
    // ---- mittel
    {"unaer-addition",
     "111+11",
     {"Z0 1 : 1 R Z0", "Z0 + : 1 R Z1", "Z1 1 : 1 R Z1", "Z1 _ : _ L Z2", "Z2 1 : _ L Z3",
      "Z3 1 : 1 L Z3", "Z3 _ : _ R Z4", "Z4 1 : 1 S Z4", "Z4 _ : _ S Z4"}},
    {"unaer-verdoppeln",
     "111",
     {"Z0 1 : X R Z1", "Z0 Y : Y L Z3", "Z0 _ : _ S Z5", "Z1 1 : 1 R Z1", "Z1 Y : Y R Z1",
      "Z1 _ : Y L Z2", "Z2 1 : 1 L Z2", "Z2 Y : Y L Z2", "Z2 X : X R Z0", "Z3 X : X L Z3",
      "Z3 _ : _ R Z4", "Z4 X : 1 R Z4", "Z4 Y : 1 R Z4", "Z4 _ : _ S Z5"}},
    {"binaer-minus-eins",
     "1000",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z1 0 : 1 L Z1", "Z1 1 : 0 L Z2",
      "Z2 0 : 0 L Z2", "Z2 1 : 1 L Z2", "Z2 _ : _ R Z3", "Z3 0 : 0 S Z3", "Z3 1 : 1 S Z3"}},
    {"vergleich",
     "111,11",
     {"Z0 X : X R Z0", "Z0 1 : X R Z1", "Z0 , : , R Z4", "Z1 1 : 1 R Z1", "Z1 , : , R Z2",
      "Z2 X : X R Z2", "Z2 1 : X L Z3", "Z2 _ : _ S Z5", "Z3 1 : 1 L Z3", "Z3 X : X L Z3",
      "Z3 , : , L Z3", "Z3 _ : _ R Z0", "Z4 X : X R Z4", "Z4 1 : 1 S Z6", "Z4 _ : _ S Z5"}},
    {"palindrom",
     "abbabba",
     {"Z0 a : _ R Z1", "Z0 b : _ R Z2", "Z0 _ : _ S Z6", "Z1 a : a R Z1", "Z1 b : b R Z1",
      "Z1 _ : _ L Z3", "Z2 a : a R Z2", "Z2 b : b R Z2", "Z2 _ : _ L Z4", "Z3 a : _ L Z5",
      "Z3 b : b S Z7", "Z3 _ : _ S Z6", "Z4 a : a S Z7", "Z4 b : _ L Z5", "Z4 _ : _ S Z6",
      "Z5 a : a L Z5", "Z5 b : b L Z5", "Z5 _ : _ R Z0"}},
    {"anbn",
     "aaabbb",
     {"Z0 a : _ R Z1", "Z0 b : b S Z5", "Z0 _ : _ S Z4", "Z1 a : a R Z1", "Z1 b : b R Z1",
      "Z1 _ : _ L Z2", "Z2 b : _ L Z3", "Z2 a : a S Z5", "Z2 _ : _ S Z5", "Z3 a : a L Z3",
      "Z3 b : b L Z3", "Z3 _ : _ R Z0"}},
    {"klammern",
     "(()())",
     {"Z0 ( : ( R Z0", "Z0 X : X R Z0", "Z0 ) : X L Z1", "Z0 _ : _ L Z2", "Z1 X : X L Z1",
      "Z1 ( : X R Z0", "Z1 _ : _ S Z4", "Z2 X : X L Z2", "Z2 ( : ( S Z4", "Z2 _ : _ S Z3"}},
    {"sortieren",
     "abba",
     {"Z0 a : a R Z0", "Z0 b : b R Z1", "Z0 _ : _ S Z4", "Z1 b : b R Z1", "Z1 a : b L Z2",
      "Z1 _ : _ S Z4", "Z2 b : a L Z3", "Z3 a : a L Z3", "Z3 b : b L Z3", "Z3 _ : _ R Z0"}},
    {"durch-drei",
     "1001",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z1", "Z0 _ : _ S Z3", "Z1 0 : 0 R Z2", "Z1 1 : 1 R Z0",
      "Z1 _ : _ S Z4", "Z2 0 : 0 R Z1", "Z2 1 : 1 R Z2", "Z2 _ : _ S Z4"}},
    {"biber-3",
     "",
     {"Z0 _ : 1 R Z1", "Z0 1 : 1 S Z3", "Z1 _ : _ R Z2", "Z1 1 : 1 R Z1", "Z2 _ : 1 L Z2",
      "Z2 1 : 1 L Z0"}},
    // ---- anspruchsvoll
    {"anbncn", "aabbcc", {"Z0 X : X R Z0", "Z0 a : X R Z1", "Z0 Y : Y R Z4", "Z0 _ : _ S Z5",
                          "Z0 b : b S Z6", "Z0 c : c S Z6", "Z1 a : a R Z1", "Z1 Y : Y R Z1",
                          "Z1 b : Y R Z2", "Z1 c : c S Z6", "Z1 Z : Z S Z6", "Z1 _ : _ S Z6",
                          "Z2 b : b R Z2", "Z2 Z : Z R Z2", "Z2 c : Z L Z3", "Z2 a : a S Z6",
                          "Z2 Y : Y S Z6", "Z2 _ : _ S Z6", "Z3 a : a L Z3", "Z3 b : b L Z3",
                          "Z3 c : c L Z3", "Z3 X : X L Z3", "Z3 Y : Y L Z3", "Z3 Z : Z L Z3",
                          "Z3 _ : _ R Z0", "Z4 Y : Y R Z4", "Z4 Z : Z R Z4", "Z4 _ : _ S Z5",
                          "Z4 a : a S Z6", "Z4 b : b S Z6", "Z4 c : c S Z6"}},
    {"unaer-multiplikation",
     "11*111",
     {"Z0 1 : 1 R Z0", "Z0 * : * R Z0",  "Z0 _ : = L Z1",   "Z1 1 : 1 L Z1",  "Z1 * : * L Z1",
      "Z1 = : = L Z1", "Z1 _ : _ R Z2",  "Z2 X : X R Z2",   "Z2 1 : X R Z3",  "Z2 * : * L Z9",
      "Z3 1 : 1 R Z3", "Z3 * : * R Z4",  "Z4 Y : Y R Z4",   "Z4 1 : Y R Z5",  "Z4 = : = L Z7",
      "Z5 1 : 1 R Z5", "Z5 = : = R Z5",  "Z5 _ : 1 L Z6",   "Z6 1 : 1 L Z6",  "Z6 = : = L Z6",
      "Z6 Y : Y R Z4", "Z7 Y : 1 L Z7",  "Z7 * : * L Z8",   "Z8 1 : 1 L Z8",  "Z8 X : X R Z2",
      "Z9 X : 1 L Z9", "Z9 _ : _ R Z10", "Z10 1 : 1 S Z10", "Z10 * : * S Z10"}},
    {"binaer-zu-unaer",
     "101",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : # L Z1", "Z1 0 : 1 L Z1", "Z1 1 : 0 R Z2",
      "Z1 _ : _ R Z4", "Z2 0 : 0 R Z2", "Z2 1 : 1 R Z2", "Z2 # : # R Z2", "Z2 _ : 1 L Z3",
      "Z3 1 : 1 L Z3", "Z3 # : # L Z1", "Z4 1 : _ R Z4", "Z4 # : _ R Z5", "Z5 1 : 1 S Z5",
      "Z5 _ : _ S Z5"}},
    {"unaer-zu-binaer",
     "11111",
     {"Z0 1 : 1 L Z1", "Z0 _ : 0 S Z8", "Z1 _ : 0 R Z2", "Z2 X : X R Z2", "Z2 1 : X L Z3",
      "Z2 _ : _ L Z6", "Z3 X : X L Z3", "Z3 0 : 1 R Z5", "Z3 1 : 0 L Z4", "Z4 1 : 0 L Z4",
      "Z4 0 : 1 R Z5", "Z4 _ : 1 R Z5", "Z5 0 : 0 R Z5", "Z5 1 : 1 R Z5", "Z5 X : X R Z2",
      "Z6 X : _ L Z6", "Z6 0 : 0 L Z7", "Z6 1 : 1 L Z7", "Z7 0 : 0 L Z7", "Z7 1 : 1 L Z7",
      "Z7 _ : _ R Z8", "Z8 0 : 0 S Z8", "Z8 1 : 1 S Z8"}},
    {"umkehren",
     "aab",
     {"Z0 a : a R Z0", "Z0 b : b R Z0", "Z0 _ : # L Z1", "Z1 X : X L Z1", "Z1 a : X R Z2",
      "Z1 b : X R Z3", "Z1 _ : _ R Z6", "Z2 a : a R Z2", "Z2 b : b R Z2", "Z2 X : X R Z2",
      "Z2 # : # R Z2", "Z2 _ : a L Z4", "Z3 a : a R Z3", "Z3 b : b R Z3", "Z3 X : X R Z3",
      "Z3 # : # R Z3", "Z3 _ : b L Z4", "Z4 a : a L Z4", "Z4 b : b L Z4", "Z4 # : # L Z1",
      "Z6 X : _ R Z6", "Z6 # : _ R Z7", "Z7 a : a S Z7", "Z7 b : b S Z7", "Z7 _ : _ S Z7"}},
    {"kopieren", "aab", {"Z0 a : A R Z1", "Z0 b : B R Z2", "Z0 _ : _ L Z6", "Z1 a : a R Z1",
                         "Z1 b : b R Z1", "Z1 _ : _ R Z3", "Z2 a : a R Z2", "Z2 b : b R Z2",
                         "Z2 _ : _ R Z4", "Z3 a : a R Z3", "Z3 b : b R Z3", "Z3 _ : a L Z5",
                         "Z4 a : a R Z4", "Z4 b : b R Z4", "Z4 _ : b L Z5", "Z5 a : a L Z5",
                         "Z5 b : b L Z5", "Z5 _ : _ L Z5", "Z5 A : A R Z0", "Z5 B : B R Z0",
                         "Z6 A : a L Z6", "Z6 B : b L Z6", "Z6 _ : _ R Z7", "Z7 a : a S Z7",
                         "Z7 b : b S Z7", "Z7 _ : _ S Z7"}},
    {"biber-4",
     "",
     {"Z0 _ : 1 R Z1", "Z0 1 : 1 L Z1", "Z1 _ : 1 L Z0", "Z1 1 : _ L Z2", "Z2 _ : 1 S Z4",
      "Z2 1 : 1 L Z3", "Z3 _ : 1 R Z3", "Z3 1 : _ R Z0"}},
    {"warum-endlos", "aab", {"Z0 a : a R Z0", "Z0 b : b S Z1", "Z0 _ : _ S Z2"}},
};

// The start machines: a solution with a gap for the pupil to fill.
const std::vector<Maschine> kVorlagen = {
    {"loeschen", "abba", {"Z0 a : _ R Z0"}},
    {"unaer-addition",
     "111+11",
     {"Z0 1 : 1 R Z0", "Z0 + : 1 R Z1", "Z1 1 : 1 R Z1", "Z1 _ : _ L Z2", "Z3 1 : 1 L Z3",
      "Z3 _ : _ R Z4", "Z4 1 : 1 S Z4", "Z4 _ : _ S Z4"}},
    {"anbn",
     "aaabbb",
     {"Z0 a : _ R Z1", "Z0 b : b S Z5", "Z0 _ : _ S Z4", "Z1 a : a R Z1", "Z1 b : b R Z1",
      "Z1 _ : _ L Z2", "Z3 a : a L Z3", "Z3 b : b L Z3", "Z3 _ : _ R Z0"}},
    {"binaer-plus-eins",
     "1011",
     {"Z0 0 : 0 R Z0", "Z0 1 : 1 R Z0", "Z0 _ : _ L Z1", "Z2 0 : 0 L Z2", "Z2 1 : 1 L Z2",
      "Z2 _ : _ R Z3", "Z3 0 : 0 S Z3", "Z3 1 : 1 S Z3"}},
    // the machine whose endless run the pupil explains, then mends
    {"warum-endlos", "aaa", {"Z0 a : a R Z0", "Z0 b : b S Z1", "Z0 _ : _ R Z0"}},
};

// The non-blank stretch of the tape, blanks inside it shown as _.
std::string Inhalt(const TBand& band) {
    // Left word, cell under the head and right word are joined in that order, so the result no
    // longer tells where the head stands.
    std::string alles = std::string(band.LWort()) + band.Zeichen() + band.RWort();
    // On a tape of blanks there is nothing to find, and substr would throw when given npos as its
    // start. The early return gives an empty text instead, as for "loeschen", which wipes its
    // whole input.
    const auto anfang = alles.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    // A non-blank is known to exist here, so the second search cannot fail. The + 1 keeps the last
    // non-blank: with two blanks, "1 1" and one more blank, anfang is 2, the last is at 4, and the
    // length is 3.
    alles = alles.substr(anfang, alles.find_last_not_of(' ') - anfang + 1);
    // The outer blanks are gone by now, so only those between symbols become _. "kopieren" leaves
    // its input and the copy with one blank between them, which reads aab_aab.
    for (char& c : alles)
        if (c == ' ')
            c = '_';
    return alles;
}

// Builds the machine from its row, checks it, saves it to datei and, if laufen is set, runs it
// from that file. Throws std::runtime_error on an unreadable line or a repeated key, in both cases
// before this machine's file is written.
void Erzeugen(const Maschine& m, const std::string& datei, bool laufen) {
    // An empty input needs its own branch below: band[0] would be a null character and not a
    // blank, and substr(1) would throw. Otherwise the input is split at the head: "abba" gives an
    // empty left word, a under the head and bba to the right.
    TMaschine maschine;
    if (m.band.empty())
        maschine.Band->Setzen({}, ' ', {});
    else
        maschine.Band->Setzen({}, m.band[0], std::string_view(m.band).substr(1));
    // Collects the states that have instructions of their own, each once. A state that is only a
    // target is not counted: "loeschen" has three instructions, all of Z0, and so counts as one
    // state although it ends in Z1.
    std::set<std::int32_t> zustaende;
    for (const char* zeile : m.tafel) {
        // The moves that the tape knows are handed over for reading the move letter. A line that
        // cannot be read gives an empty result, and the exception quotes that line, so a typing
        // error in a table is easy to find.
        auto befehl = BefehlAusText(zeile, maschine.Band->Bewegungen());
        if (!befehl)
            throw std::runtime_error(std::string("unreadable instruction: ") + zeile);
        zustaende.insert(befehl->Zustand);
        maschine.Tafel->Einfuegen(befehl);
    }
    // An instruction whose key is already in the table does not make it longer, so a repeated key
    // shows as a count below the number of lines. Without this check a slip in a table would
    // silently lose an instruction.
    if (maschine.Tafel->Count() != static_cast<std::int32_t>(m.tafel.size()))
        throw std::runtime_error(datei + ": two instructions share a key");
    // Saved before any run, so the file holds the start configuration with the untouched input.
    maschine.SpeichernInDatei(datei);
    // Whatever is not run ends here and prints no line of figures.
    if (!laufen)
        return;
    // A second machine is loaded from the file just written, so the figures belong to what the
    // file holds and not to the object in memory.
    TMaschine lauf;
    lauf.LadenAusDatei(datei);
    // The run has no step limit here, so a solution must halt on its typical input, or the caller
    // must pass false for laufen.
    lauf.Lauf();
    // For "unaer-plus-eins" on 111, two instructions are carried out: one step left, then a 1
    // written on the blank, which leaves 1111. The end state matters as much as the tape, since
    // "paritaet" leaves its input unchanged and answers by halting in Z2 (even) or Z3 (odd). The
    // text from Inhalt is a temporary that lives until printf returns, so its c_str() stays valid.
    std::printf("%-22s %2zu states %3d instructions  halted %-3s state Z%-3d steps %-5d tape "
                "%s on %s\n",
                m.name, zustaende.size(), lauf.Tafel->Count(), lauf.Gestoppt ? "yes" : "no",
                lauf.Zustand, lauf.Schritte, Inhalt(*lauf.Band).c_str(), m.band.c_str());
}

} // namespace

int main(int argc, char** argv) {
    // Both directories are optional and go by position; the defaults are relative to the working
    // directory. Swapping the two arguments would put solutions among the start machines, under
    // partly the same names.
    const std::string aufgaben = argc > 1 ? argv[1] : "aufgaben";
    const std::string loesungen = argc > 2 ? argv[2] : "loesungen";
    // The first failure ends the whole run: the machines after it are not written, while files
    // already written stay.
    try {
        // "endlos" walks right over the blanks without ever halting, so it is only saved. The name
        // is made a std::string because comparing two const char* would compare addresses.
        // "warum-endlos" is a different name and is run: its solution halts at the b of aab.
        for (const Maschine& m : kLoesungen)
            Erzeugen(m, loesungen + "/" + m.name + ".tm", std::string(m.name) != "endlos");
        // Start machines are only saved: most lack the instructions the pupil has to add, and
        // "warum-endlos" would run on over the blanks for ever.
        for (const Maschine& m : kVorlagen)
            Erzeugen(m, aufgaben + "/" + m.name + ".tm", false);
    } catch (const std::exception& e) {
        // Errors go to stderr, so they stay visible when the figures on stdout are redirected to a
        // file.
        std::fprintf(stderr, "aufgaben-erzeugen: %s\n", e.what());
        // The non-zero exit code lets a calling script stop before it generates test cases from an
        // incomplete set of solutions.
        return 1;
    }
    return 0;
}
