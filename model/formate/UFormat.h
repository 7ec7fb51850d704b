#pragma once
// Machines in the file formats of other tools: the JFLAP file (.jff), the table of
// turingmachine.io (YAML), the one-rule-a-line text (.txt) and the busy beavers' standard
// text (.bb), read into this program's machines and written from them.
//
// Reading maps the file's states onto Z0, Z1, ... (the start state first, then the others
// in the order in which they first appear in the file) and keeps the names. A state in which
// the other tool halts becomes a state without instructions, so that the run ends there with
// "Kein Befehl fuer ..." after the same steps, on the same tape, as in the other tool.

#include "model/maschine/UMaschine.h"

#include <cstdint>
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
/// Writes the text of Exportieren to the named file (safely, as the machine file is).
void TextInDatei(const std::string& pfad, const std::string& text);
