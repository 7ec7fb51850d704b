#pragma once
// The other tools' files in the page, through the session as in the main window: Laden of a
// file of any format with the import's account, Exportieren with the desktop's questions,
// and the format table for the page's choices. Methods of the JavaScript class Maschine and
// functions of the module (UWebBindung.cpp).

#include <emscripten/val.h>

class TWebMaschine;

/// Loads the bytes of the file named `name` (a Uint8Array; the name a string in any
/// characters), of any format: the import's
/// account (a UTF-8 string) for another tool's file, null for a machine file.
emscripten::val FormatLaden(TWebMaschine& maschine, const emscripten::val& name,
                            const emscripten::val& bytes);
/// The question before an export when the machine does not know its start, or "".
emscripten::val ExportStartFrage(const TWebMaschine& maschine);
/// The machine in the format of the extension `endung` ("jff", "yaml", ...), from Z0 or
/// from the state as stored (vonZ0, the answer to ExportStartFrage): { Bytes (Uint8Array),
/// Name (the file name to propose), Frage (the question before writing, "" when the file
/// holds all), Ausgelassen (array) }.
emscripten::val FormatExportieren(const TWebMaschine& maschine, const emscripten::val& endung,
                                  bool vonZ0);
/// The name to save the machine file under (a foreign file's name with ".tm").
emscripten::val SpeicherName(const TWebMaschine& maschine);
/// The format table: [{ Endung, Name, Endungen, Filter }] in the dialogs' order, the machine
/// file first.
emscripten::val FormatTabelle();
