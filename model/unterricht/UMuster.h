#pragma once
// Test cases made from a teacher's reference machine: every word over an alphabet up to a
// length, in the order a person counts words (the empty word, then by length, each length
// alphabetically), each case expecting what the reference does on it. The cases go into a
// test file (the hand-written cases of an existing file kept above them), or are made each
// time a test file that names its reference ("Muster: loesung.tm") is read.

#include "model/maschine/UMaschine.h"
#include "model/unterricht/UAufgabe.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The most cases one reference may give.
inline constexpr std::uint64_t kHoechstensWoerter = 200000;
/// The step limit of the reference's runs where none is given.
inline constexpr std::int32_t kMusterGrenze = 10000;

/// The symbols as an alphabet: each once, ordered by code.
std::string AlphabetOrdnen(std::string_view zeichen);
/// The symbols the table reads, without the blank, ordered by code.
std::string GeleseneZeichen(const TMaschine& maschine);
/// How many words of von to bis symbols there are over n symbols (at most the limit + 1).
std::uint64_t WoerterAnzahl(std::size_t n, std::int32_t von, std::int32_t bis);
/// Every word over the alphabet (ordered first, see AlphabetOrdnen) with von to bis symbols,
/// in counting order. Call only for at most kHoechstensWoerter words.
std::vector<std::string> WoerterZaehlen(std::string_view alphabet, std::int32_t von,
                                        std::int32_t bis);

/// What the cases are made of.
struct TMusterVorgabe {
    std::string Alphabet;
    std::int32_t Von = 0;
    std::int32_t Bis = 6;
    std::int32_t Start = 0;
    std::int32_t Grenze = kMusterGrenze;
    /// "ja/nein": a halt in one of these states expects ja or nein (a halt in any other
    /// state expects that state). Band: the tape and the state after the halt.
    std::vector<std::int32_t> Ja, Nein;
    bool Band = false;
    /// Band: the state after the halt counts too (off where a task names no halting state).
    bool Zustand = true;
    std::int32_t Punkte = 1;
};

/// The cases made, or why none could be made (German).
struct TErzeugung {
    std::vector<TFall> Faelle;
    /// The states the reference halted in, ascending (for proposing Ja and Nein).
    std::vector<std::int32_t> Haltezustaende;
    std::string Fehler;
    bool Ok() const { return Fehler.empty(); }
};

/// Runs the reference from the given start state on every word and makes a case of each:
/// "haelt nicht" where it does not halt within the limit (or runs for ever), else ja, nein,
/// the state, or tape and state. Runs on all cores; the reference stays untouched.
TErzeugung FaelleErzeugen(const TMaschine& muster, const TMusterVorgabe& vorgabe);

/// The test that compares a machine with the reference on every word (the grader's
/// --muster): titled "Vergleich mit NAME", its cases made from the reference. False with
/// the fault in German.
bool VergleichAufbauen(const TMaschine& muster, const TMusterVorgabe& vorgabe,
                       const std::string& name, TAufgabe& aufgabe, std::string& fehler);

/// The reference file as the comments of the test file name it.
struct TMusterQuelle {
    std::string Name; ///< without folder
    std::uint64_t Bytes = 0;
    std::string Datum; ///< as shown, "04.01.2027"
};

/// A case as a line of a test file ("Fall "ab" -> ja"); start, limit and points only
/// where they are not the file's.
std::string FallZeile(const TFall& fall, const TAufgabe& datei);

/// The text of the test file: a comment at the top naming the reference, its size and the
/// date; the former file's text (alterText, empty for a new file) down to its block of made
/// cases, with the head lines the new cases need; then a comment "# Erzeugt aus ..." and
/// the cases. A former file that names other Ja or Nein states, or has faults, gives Fehler.
/// The text is UTF-8 with byte order mark where a symbol is beyond ASCII, else ASCII.
struct TTestdateiText {
    std::string Text;
    std::string Fehler;
};
TTestdateiText TestdateiSchreiben(std::string_view alterText, const TMusterQuelle& quelle,
                                  const TMusterVorgabe& vorgabe, const std::vector<TFall>& faelle);

/// Makes the cases of a test file's "Muster:" from the reference machine given and appends
/// them to its cases; a fault goes into the file's faults.
void MusterEinsetzen(TAufgabeGelesen& gelesen, const TMaschine& muster);
/// The same with the reference read from the test file's folder (messages in German when
/// deutsch is set, as AufgabeLaden).
void MusterEinsetzen(TAufgabeGelesen& gelesen, bool deutsch = true);
