#pragma once
// Test cases for a machine ("Aufgaben"): a test file (extension tmtest) that a teacher writes
// by hand, and what it says. The file is Latin-1 (as the machine file) or UTF-8, with or
// without a byte order mark, as editors save it; its texts are taken as the Latin-1 symbols
// they mean. One statement a line, "#" starts a comment outside quotes:
//
//   Titel: Palindrome ueber a und b
//   Start: 0            (the start state, default 0)
//   Grenze: 100000      (the step limit, default 1000000)
//   Ja: 6               (accepting states, one or more)
//   Nein: 7             (rejecting states)
//   Fall "abba" -> ja
//   Fall "1011" -> Band "^1100" Zustand 3
//   Fall "" Start 2 Grenze 500 -> haelt nicht
//   Fall "abba" -> ja Punkte 2   (points of a case, default 1)
//
// A file may also name a reference machine in its own folder, whose cases are made when
// the file is read, and give points and marks (see UBewertung.h, UMuster.h):
//
//   Muster: loesung.tm
//   Woerter: ab
//   Laenge: 0 bis 8
//   Punkte je Fall 2
//   Noten: 1 ab 90 %, 2 ab 75 %, 3 ab 60 %, 4 ab 45 %, 5 ab 20 %, 6 ab 0 %
//
// Before the first case an optional task text may stand: a line "Aufgabe:" alone, then the
// text's lines exactly as written (no comments inside), up to a line "Ende" alone.
//
// Before the first case an optional task text may stand: a line "Aufgabe:" alone, then the
// text's lines exactly as written (no comments inside), up to a line "Ende" alone.
//
// Tapes are in the tape editor's notation: "^" before the head cell, the blank a space.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A tape in the tape editor's notation, taken apart: the cells left of the head, the cell
/// under the head and the cells right of it. Only the first "^" marks the head; without one
/// the head stands on the first cell. The empty text is a blank tape.
struct TBandText {
    std::string Links;
    char Zeichen = ' ';
    std::string Rechts;
    /// Whether the text marked the head with "^".
    bool MitKopf = false;
};
TBandText BandAusText(std::string_view text);

/// What a case expects.
struct TErwartung {
    enum class TArt {
        Halt,      ///< a halt; Ja, Nein, Zustand and Band say which
        HaeltNicht ///< no halt within the step limit
    };
    TArt Art = TArt::Halt;
    bool Ja = false;   ///< the halt's state is one of the file's Ja states
    bool Nein = false; ///< the halt's state is one of the file's Nein states
    std::optional<std::int32_t> Zustand;
    /// The tape after the halt in the notation; blanks at both ends do not count, and the
    /// head position counts only when the text holds a "^".
    std::optional<std::string> Band;
};

/// One case: its input, its start state and step limit (the file's unless the case names
/// its own), what it expects, and the line it stands on.
struct TFall {
    std::int32_t Nummer = 0; ///< 1, 2, ... in the file's order
    std::int32_t Zeile = 0;
    std::string Eingabe;
    std::int32_t Start = 0;
    std::int32_t Grenze = 0;
    TErwartung Erwartet;
    std::int32_t Punkte = 1;
    /// Made from a reference machine: named by the file's "Muster:", or standing below a
    /// comment "# Erzeugt aus ..." of a written file.
    bool Erzeugt = false;
};

/// One mark of a file's "Noten:": the mark as written ("1", "2", "15") from a share of
/// the points in percent.
struct TNote {
    std::string Note;
    double AbProzent = 0;
};

/// A whole test file.
struct TAufgabe {
    static constexpr std::int32_t kVorgabeGrenze = 1000000;

    std::string Datei; ///< the name it was read under
    std::string Titel; ///< the file name without folder when the file names none
    /// The task's text from the "Aufgabe:" block (Latin-1 as every text of the file), its
    /// lines joined with "\n"; empty without a block.
    std::string Aufgabentext;
    std::int32_t Start = 0;
    std::int32_t Grenze = kVorgabeGrenze;
    std::vector<std::int32_t> JaZustaende;
    std::vector<std::int32_t> NeinZustaende;
    std::vector<TFall> Faelle;
    /// The reference machine named by "Muster:" (a file name without folder), empty when
    /// none; its words ("Woerter:", empty: the symbols its table reads) and lengths.
    std::string Muster;
    std::string Woerter;
    std::int32_t LaengeVon = 0;
    std::int32_t LaengeBis = 6;
    /// The points of each generated case ("Punkte je Fall"), the marks ("Noten:").
    std::int32_t PunkteJeFall = 1;
    std::vector<TNote> Noten;

    bool IstJa(std::int32_t zustand) const;
    bool IstNein(std::int32_t zustand) const;
};

/// A fault in a test file: the line (0 for the file as a whole) and what is wrong, in German.
struct TAufgabenFehler {
    std::int32_t Zeile = 0;
    std::string Text;
};

/// The outcome of reading a test file: the file, or its faults (every fault found, in line
/// order). Fehler is empty exactly when the file is sound.
struct TAufgabeGelesen {
    TAufgabe Aufgabe;
    std::vector<TAufgabenFehler> Fehler;
    bool Ok() const { return Fehler.empty(); }
    /// The faults as lines "DATEI:ZEILE: Text" ("DATEI: Text" for the whole file).
    std::string FehlerText() const;
    /// The faults for a person to read, one a line without line end, each with its place:
    /// "aufgabe.tmtest, Zeile 7: ..." ("aufgabe.tmtest: ..." for the whole file), all UTF-8.
    std::vector<std::string> FehlerZeilen() const;
};

/// Reads a test file from its text (the reader of UAufgabeLeser.h, run to the end in one
/// call); name is the file's name (UTF-8, as the system gives it) for the messages and the
/// title. A text with the UTF-8 byte order mark, or valid UTF-8
/// beyond ASCII, is read as UTF-8: "ä" is one symbol, a character outside Latin-1 is a
/// fault of its line (not in a comment). Any other text is Latin-1.
TAufgabeGelesen AufgabeAusText(std::string_view text, const std::string& name);
/// Reads the named file. A file that cannot be read is one fault of line 0: "Datei nicht
/// lesbar: File not found" with the file error table's message, or in German ("Datei nicht
/// gefunden", "Ist ein Ordner", ...) when deutsch is set.
TAufgabeGelesen AufgabeLaden(const std::string& name, bool deutsch = false);

/// What a case expects, as a short text for tables: "ja", "nein", "Z3", "Band ^1100",
/// "haelt nicht", joined by ", ".
std::string ErwartungText(const TErwartung& erwartung);
