#pragma once
// Machines in the file formats of other tools: the JFLAP file (.jff), the table of
// turingmachine.io (YAML), the one-rule-a-line text (.txt) and the busy beavers' standard
// text (.bb), read into this program's machines and written from them.
//
// Reading maps the file's states onto Z0, Z1, ... (the start state first, then the others
// in the order in which they first appear in the file) and keeps the names; a file whose
// states are all called Z<n> (as the writers call a machine's states) keeps those numbers. A state
// in which the other tool halts becomes a state without instructions, so that the run ends there
// with "Kein Befehl fuer ..." after the same steps, on the same tape, as in the other tool.

#include "model/maschine/UMaschine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// The file formats a machine can be read from and written to.
enum class TFormat { Tm, Jflap, Yaml, Text, Biber };

/// A file in one of the formats could not be read, or a machine cannot be written in one.
/// what() is a German sentence naming the place ("Zeile 7: ...", "Befehl 3 (...): ...").
class EFormat : public std::runtime_error {
public:
    explicit EFormat(const std::string& meldung) : std::runtime_error(meldung) {}
};

/// What an import brought along besides the machine.
struct TImport {
    TFormat Format = TFormat::Tm;
    /// Namen[n] is the file's name of the state Zn (empty for a .tm file).
    std::vector<std::string> Namen;
    /// The states in which the other tool accepts or rejects (for "Ja"/"Nein" of a test file).
    std::vector<std::int32_t> Annehmend;
    std::vector<std::int32_t> Ablehnend;
    /// Notes on the import (wildcards expanded, lines never executed, ...), one sentence each.
    std::vector<std::string> Meldungen;
    /// The symbol the file took as its blank (read as ' '); a writer of the same format
    /// writes it back.
    char Leerzeichen = ' ';
    /// The symbol that stands for the file's space character where the file tells it apart
    /// from the blank (JFLAP), or 0; a JFLAP writer writes it as the space again.
    char FuerLeerzeichen = 0;
    /// The document's own name (turingmachine.io's "name"), or "".
    std::string Titel;
    /// Where the file placed its states for a drawing (state number, x, y), as far as it
    /// says.
    struct TPosition {
        std::int32_t Zustand;
        double X, Y;
    };
    std::vector<TPosition> Positionen;
    /// The places of states in the file's drawing (x to the right, y downwards, in the
    /// diagram's points), where the format holds them; the writers of such formats write
    /// these.
    std::map<std::int32_t, std::pair<double, double>> Orte;

    /// "Z0 = q0, Z1 = q1, ..." (empty without names); past 11 states the first 10 and
    /// ", ..., und 4.990 weitere".
    std::string Zuordnung() const;
    /// The whole account in a few lines: format, mapping, accepting and rejecting states,
    /// notes.
    std::string Bericht() const;
};

/// A machine read from a file, with the import's account.
struct TGeleseneMaschine {
    std::unique_ptr<TMaschine> Maschine;
    TImport Import;
};

struct TExport;

/// One file format, as everything that offers formats knows it: the windows' dialogs, the
/// grader's list of machine files, the converter's help. A further format is one entry of the
/// table (UFormat.cpp) and the module of its reader and writer.
struct TFormatArt {
    TFormat Format;
    /// The name for the learner ("JFLAP-Datei").
    const char* Name;
    /// What the converter's help says after the name (" (eine Regel je Zeile)"), or "".
    const char* Erlaeuterung;
    /// The extensions without the dot, in lower case, the usual one first.
    std::vector<std::string> Endungen;
    /// Whether a file with one of the extensions in a folder is a submission for the grader
    /// (not the text format: notes end so too).
    bool Abgabe;
    /// Reads a content of the format; throws EFormat (EInOutError for a machine file).
    TGeleseneMaschine (*Lesen)(std::string_view inhalt);
    /// Writes a machine in the format.
    TExport (*Schreiben)(const TMaschine& maschine, const TImport* import);
    /// Recognises a content by its look (nullptr: the format taken when nothing else fits);
    /// tried in the order of Rang.
    bool (*Erkennen)(std::string_view inhalt);
    int Rang;
};

/// The table of the formats in the order the dialogs list them (the machine file first).
const std::vector<TFormatArt>& Formate();
/// The table's entry of a format.
const TFormatArt& FormatArt(TFormat format);
/// A dialog's filter for the format: "turingmachine.io (*.yaml *.yml)".
std::string Filtertext(const TFormatArt& art);
/// The first filter of the Laden dialog: every format's patterns, "Maschinendateien (*.tm ...)".
std::string AlleFormateFilter();
/// The formats' usual extensions with their dots, for messages: ".tm, .jff, .yaml, .txt, .bb".
std::string EndungenListe();

/// The format's name for the learner ("JFLAP-Datei", "turingmachine.io", "Textformat",
/// "Busy-Beaver-Text", "Turingmaschine").
std::string FormatName(TFormat format);
/// The usual extension without the dot ("jff", "yaml", "txt", "bb", "tm").
std::string FormatEndung(TFormat format);
/// The format a file name's extension stands for (case ignored; .yml counts as YAML);
/// false for an unknown extension.
bool FormatAusName(const std::string& name, TFormat& format);
/// The format of a content, recognised by its look; the text format when nothing else fits.
TFormat FormatAusInhalt(std::string_view inhalt);

/// Reads a machine of any format. The format follows the name's extension; for an unknown
/// extension it is recognised by the content (a .txt holding a busy-beaver text counts as
/// one). Throws EFormat for a content that is no machine of the format (nothing is changed
/// anywhere), EOutOfMemory for a tape too long.
TGeleseneMaschine MaschineLesen(const std::string& name, std::string_view inhalt);
/// Reads the named file (a regular file of at most 256 MiB, see DateiLesen) and then as
/// MaschineLesen; throws EInOutError with the file error table's messages when the file
/// cannot be read.
TGeleseneMaschine MaschineAusDatei(const std::string& pfad);

/// A machine written in a format.
struct TExport {
    std::string Text;
    /// What the file does not hold of the machine, one phrase each ("Haltepunkte in 2
    /// Befehlen", "das Band"): a window asks before it writes.
    std::vector<std::string> Ausgelassen;
};

/// Writes the machine in the format, with the names of `import` (if given, for the states it
/// names) and its accepting states. The start state is the machine's state. Throws EFormat
/// naming the first instruction, symbol or state that the format cannot hold at all.
TExport Exportieren(const TMaschine& maschine, TFormat format, const TImport* import = nullptr);
/// Writes the machine as it starts: its table with the given start state and tape (the
/// state and tape after the last change that was no step, what a step back reaches), 0
/// steps. The other overload writes the machine as it is now.
TExport Exportieren(const TMaschine& maschine, TFormat format, const TImport* import,
                    std::int32_t startZustand, const TBand& startBand);
/// A machine file saved after a run (its step count is not 0) does not know where it
/// started: then the start state Z0 with the tape as stored is taken, and this says so
/// (empty for a machine with 0 steps).
std::string StartUnbekannt(const TMaschine& maschine);
/// Writes the text of Exportieren to the named file (safely, as the machine file is).
void TextInDatei(const std::string& pfad, const std::string& text);
