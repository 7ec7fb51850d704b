#pragma once
// The worksheet of a machine, as far as it is no drawing: its title, the table's lines in the
// notation and how they are shared out over the columns and pages; and the file name that a
// save dialog proposes for something made from the machine (its diagram, its worksheet).

#include "model/maschine/UTafel.h"

#include <cstddef>
#include <string>
#include <vector>

/// A run of the table's lines: from Anfang up to, not including, Ende.
struct TBlattSpalte {
    std::size_t Anfang = 0;
    std::size_t Ende = 0;
};

/// The columns of one page, left to right.
struct TBlattSeite {
    std::vector<TBlattSpalte> Spalten;
};

/// Shares n lines out over pages: the first page has room for erste lines in a column (under
/// the title, the tape and the diagram), every further page for folgende. Lines that fit in
/// one column of the first page stay in one column; more go into two columns a page, the left
/// column filled first. Always at least one page (with no column for n = 0). Room for fewer
/// than one line counts as one line.
std::vector<TBlattSeite> BlattAufteilen(std::size_t n, std::size_t erste, std::size_t folgende);

/// The table's instructions in the notation, one line each, without the blanks at the end.
std::vector<std::string> BlattZeilen(const TTafel& tafel);

/// The worksheet's title: the file name of the machine without its folder; "neu.tm" for a
/// machine that has no file yet.
std::string BlattTitel(const std::string& maschinenDatei);

/// The name a save dialog proposes: the machine file's name with the given ending in place of
/// its own, in the folder of the machine file ("/u/palindrom.tm", "svg" gives
/// "/u/palindrom.svg"); "neu.<ending>" for a machine that has no file yet. Folders are separated
/// by "/" (and also "\" on Windows).
std::string DateiVorschlag(const std::string& maschinenDatei, const std::string& endung);
