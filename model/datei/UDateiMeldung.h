#pragma once
// File errors in German for the teaching tools, with the place: "Datei nicht gefunden",
// "abgabe.tm, Zeile 3: eine Zahl erwartet, gefunden "hallo"". The desktop window keeps the
// file error table's own messages (what() of the exceptions).

#include "model/grundlagen/UFehler.h"

#include <cstdint>
#include <string>

/// What went wrong, in German, without the place: "Datei nicht gefunden", "Ordner nicht
/// gefunden", "Keine Berechtigung", "Ist ein Ordner", ...; for EDateiInhalt what was expected
/// and what stood there ("eine Zahl erwartet, gefunden "hallo""), the found bytes read as
/// Latin-1 with visible stand-ins for control characters.
std::string DateiFehlerText(const EInOutError& fehler);

/// The place of a message: the name for a person to read (see NameLesbar), with ", Zeile n"
/// when the line is known (zeile > 0).
std::string Ort(const std::string& name, std::int32_t zeile = 0);

/// The message with its place: "abgabe.tm, Zeile 3: eine Zahl erwartet, gefunden "hallo""
/// for EDateiInhalt, "abgabe.tm: Datei nicht gefunden" for the others.
std::string DateiFehlerMitOrt(const std::string& name, const EInOutError& fehler);
