#pragma once
// A machine file read for a grader: the machine, or in German why the file holds none, with
// the place (the window reads machine files through TMaschine::LadenAusDatei instead, with
// the file error table's messages).

#include "model/maschine/UMaschine.h"

#include <memory>
#include <string>

/// The outcome of reading a submitted machine file.
struct TMaschinenLesung {
    /// The machine; nullptr when the file holds none.
    std::unique_ptr<TMaschine> Maschine;
    /// Why there is no machine, in German: the file error ("Datei nicht gefunden", "Keine
    /// Berechtigung", "Ist ein Ordner", ...), "leere Datei" (nothing but blanks and line
    /// ends), or "keine Maschinendatei: " and the place with what was wrong there
    /// ("keine Maschinendatei: abgabe.tm, Zeile 3: eine Zahl erwartet, gefunden "hallo"").
    std::string Fehler;
    bool Ok() const { return Maschine != nullptr; }
};

/// Reads the named machine file (.tm). The place in a message names the file without its
/// folder. Never throws.
TMaschinenLesung MaschineLesen(const std::string& pfad);

/// The same for a file's text in memory; name is the file's name for the messages.
TMaschinenLesung MaschineAusText(std::string text, const std::string& name);

/// The outcome for a file that cannot be read as a machine: "keine Maschinendatei: " and
/// the reason.
TMaschinenLesung KeineMaschine(const std::string& grund);

/// The outcome for a file that could not be read: its German file error ("Datei nicht
/// gefunden"); a pipe or device is "keine Maschinendatei: keine gewoehnliche Datei", a file
/// too large "keine Maschinendatei: Datei zu gross (mehr als 256 MiB)".
TMaschinenLesung DateiFehlerLesung(const EInOutError& fehler);
