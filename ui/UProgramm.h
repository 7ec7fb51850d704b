#pragma once
// What every window of the program shares: the program's one machine. The windows include
// this, not the main window's header, so that no window depends on the main window; what a
// window must tell the main window, it tells through an event the main window connects.

#include "model/maschine/UMaschine.h"
#include "model/sitzung/USitzung.h"

#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The program's one machine, the session's (Sitzung->Geteilt()). Replaced by each FormCreate
/// of the main window; a machine replaced while something still refers to its tape or table
/// stays alive for it.
extern std::shared_ptr<TMaschine> Maschine;
/// The session of the machine (model/sitzung/USitzung.h), owned by the main window: changes
/// by hand go through it (TSitzung::Aendern). nullptr without a main window.
extern TSitzung* Sitzung;
/// A change by hand of the program's machine, made through the session (TSitzung::Aendern: the
/// one way of such changes, with the history, the mark and the saved tape as `art` says); an
/// empty `aenderung` reports a change already made. Without a session the change is made
/// directly.
void VonHand(const TVonHand& art, const std::function<void(TMaschine&)>& aenderung);
/// The machine's file as the model takes its name (see NameFuerModell): the file last loaded
/// or saved; empty for a new machine. Save dialogs propose names made from it. Follows
/// Sitzung->Datei() (the main window sets it when the session tells a change).
extern std::string MaschinenDatei;
/// The name a save dialog proposes: the machine file's name with endung ("svg", "png", ...)
/// in its folder; "neu.<endung>" for a new machine.
QString NamensVorschlag(const std::string& endung);
/// The names of the states Z0, Z1, ... in the file of another tool the machine was loaded
/// from (empty when it was not): the diagram shows them under the numbers. Follows
/// Sitzung->Zustandsnamen().
extern std::vector<std::string> Zustandsnamen;
