#pragma once
// The changes a learner makes by drawing in the state diagram, each one change by hand of
// the session (TSitzung::Aendern: the mark, the start, the observers), together with what
// the drawing (TZeichnung) keeps of it.

#include "model/sitzung/USitzung.h"
#include "model/unterricht/UZeichnung.h"

#include <cstdint>
#include <string>
#include <string_view>

/// A new state at the place, only in the drawing: the next free number (returned). The
/// machine does not change.
std::int32_t ZustandZeichnen(const TSitzung& sitzung, TZeichnung& zeichnung, TOrt ort);

/// An arrow from `von` to `nach` with the label "a : b R" (BeschriftungLesen). With `ersetzt`
/// the instruction of that state and read symbol is the one edited: it goes, and the new one
/// takes its place. Refused (nothing changes) for a label the table editor would refuse, and
/// when the state has another instruction for the read symbol already.
TUebernahme PfeilZeichnen(TSitzung& sitzung, std::int32_t von, std::int32_t nach,
                          std::string_view beschriftung,
                          const std::optional<std::pair<std::int32_t, char>>& ersetzt = {});

/// Gives the state `alt` the number `neu`: its instructions, the arrows into it, its place
/// and the machine's state (when it is `alt`) follow. An empty text when done, else the
/// reason in German (the number in use, outside the states with table keys).
std::string ZustandUmnummerieren(TSitzung& sitzung, TZeichnung& zeichnung, std::int32_t alt,
                                 std::int32_t neu);

/// How many instructions go with the state: its own and those leading to it.
std::int32_t BefehleMitZustand(const TTafel& tafel, std::int32_t zustand);
/// Deletes the state with its instructions and the arrows into it.
void ZustandLoeschen(TSitzung& sitzung, TZeichnung& zeichnung, std::int32_t zustand);

/// The instruction of the state for the read symbol deleted; false when there is none.
bool BefehlLoeschen(TSitzung& sitzung, std::int32_t zustand, char zeichen);
/// Toggles the breakpoint of the instruction; false when there is none.
bool HaltepunktUmschalten(TSitzung& sitzung, std::int32_t zustand, char zeichen);
/// "Hier starten": the machine goes to the state.
void HierStarten(TSitzung& sitzung, std::int32_t zustand);
