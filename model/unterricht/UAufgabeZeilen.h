#pragma once
// The pieces the test file's reader works with: a line cut into words, quoted texts and the
// arrow, the numbers of states and limits, the task text's frame, and a line of a UTF-8 file
// as Latin-1. Shared by the reader (UAufgabeLeser) only.

#include "model/unterricht/UAufgabe.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Testdatei {

/// The comment line that opens the cases made from a reference machine.
inline constexpr std::string_view kErzeugtAus = "# Erzeugt aus ";
inline constexpr const char* kGrenzeFehler =
    "Grenze muss eine ganze Zahl von 1 bis 2147483647 sein";

// One piece of a line: a word, a quoted text or the arrow "->".
struct TStueck {
    enum class TArt { Wort, Text, Pfeil } Art = TArt::Wort;
    std::string Inhalt;
};

char Klein(char c);
/// Equal but for the case of ASCII letters.
bool Gleich(std::string_view a, std::string_view b);
bool Leer(char c);
std::string Zitat(std::string_view s);
/// A line cut into pieces. A word ends at a blank, a quote, a comma or an arrow; "#" outside
/// quotes ends the line. Returns false with a message when a quote is not closed.
bool Zerlegen(std::string_view zeile, std::vector<TStueck>& stuecke, std::string& fehler);
std::optional<std::int32_t> ZustandAus(const TStueck& s);
std::optional<std::int32_t> GrenzeAus(const TStueck& s);
std::string_view Getrimmt(std::string_view s);
/// The lines that open and close the task text ("Aufgabe:" and "Ende").
bool IstAufgabeAnfang(std::string_view zeile);
bool IstAufgabeEnde(std::string_view zeile);
/// One line of a UTF-8 file as Latin-1 (`text`: inside the task text, where "#" starts no
/// comment); a character outside Latin-1 sets `fehler`, except in a comment.
std::string ZeileAlsLatin1(std::string_view zeile, std::string& fehler, bool text = false);

} // namespace Testdatei
