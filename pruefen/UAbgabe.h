#pragma once
// The submissions of a class: which files the command line names (files and folders), and
// reading each of them. Every submitted file is read through AbgabeLesen, the one place that
// knows the machine formats.

#include "model/maschine/UMaschinenLesung.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The endings of machine files that a folder contributes, in lower case with the dot:
/// Zellomat's own (.tm) and the other tools' formats, from the table of formats (UFormat.cpp).
/// A .txt file counts only when the command line names it, since notes end so too.
const std::vector<std::string>& MaschinenEndungen();

/// The ending of the file name in lower case with its dot (".tm"), or empty.
std::string Endung(const std::string& pfad);

/// Whether a file with this name in a folder is a submission.
bool IstMaschinenDatei(const std::string& name);

/// The endings above as a list for messages: ".tm, .jff, .yaml, .yml, .bb".
std::string EndungenText();

/// A submission in another tool's format (.jff, .yaml, .yml, .bb, a named .txt, or an unusual
/// extension recognised by its content), as AbgabeLesen reports it. Never throws.
TMaschinenLesung FremdesFormatLesen(const std::string& pfad);
/// Reads one submitted file: a .tm file as Zellomat's machine file, any other through
/// FremdesFormatLesen (a build without the formats' library reports it as not readable by
/// this version). Never throws.
TMaschinenLesung AbgabeLesen(const std::string& pfad);

/// The files of the command line's arguments. A folder gives its machine files (not those of
/// its subfolders, not hidden files whose name starts with "."); any other argument is a file
/// of its own, also when it does not exist (reading it will say so). The files are sorted by
/// name as a person sorts (see NatuerlichVor), a file named twice is taken once.
struct TAbgaben {
    std::vector<std::string> Dateien;
    /// Folders that could not be read, as messages with their place ("abgaben: Keine
    /// Berechtigung").
    std::vector<std::string> Fehler;
    /// Folders without a machine file, as notes ("abgaben: keine Maschinendatei (.tm, ...)").
    std::vector<std::string> Hinweise;
    /// Files of a folder that are links leading out of it, with why they are not read: a
    /// pupil's link must not put a file of the teacher's into the reports.
    std::map<std::string, std::string> NichtGelesen;
    /// Reads the file as AbgabeLesen does, unless it is one of NichtGelesen. Never throws.
    TMaschinenLesung Lesen(const std::string& pfad) const;
};
TAbgaben AbgabenSammeln(const std::vector<std::string>& argumente);
