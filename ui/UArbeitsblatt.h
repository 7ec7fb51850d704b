#pragma once
// The worksheet of a machine, to print or to save as PDF: the machine's file name as title,
// the tape with the head marked, the state diagram fitted into its box and the table in the
// notation (in two columns when long, on further pages as needed), on A4 pages.

#include "model/maschine/UMaschine.h"
#include "ui/UArbeitsblattGitter.h"

#include <optional>
#include <string>

class QPagedPaintDevice;
class TVerlauf;
struct TAufgabe;
class QWidget;

/// Draws the worksheet on the device's pages, which it sets to A4 portrait. Symbols without
/// a glyph of their own show as their stand-ins, as in the windows. A diagram that cannot be
/// laid out is replaced by Graphviz's message, one of more than 300 states (unreadable on a
/// page) by a note pointing to the diagram window's SVG export. Throws std::runtime_error (German
/// message) when nothing can be drawn on the device.
/// `titel` (Latin-1, as a test file's) replaces the file name as the title when given;
/// `tafel`: the list, the grid in its place, both, or an empty grid.
void ArbeitsblattZeichnen(QPagedPaintDevice& geraet, const TMaschine& maschine,
                          const std::string& maschinenDatei,
                          const std::optional<std::string>& titel = std::nullopt,
                          TBlattTafel tafel = TBlattTafel::Liste);

/// Reads the machine file and writes its worksheet as a PDF file. Throws std::runtime_error
/// with a German message naming the file when the machine file cannot be read or the PDF
/// cannot be written (a PDF written before is then left as it was).
void ArbeitsblattAlsPdf(const std::string& maschinenDatei, const std::string& pdfDatei,
                        TBlattTafel tafel = TBlattTafel::Liste);

/// The print preview of the worksheet (a modal QPrintPreviewDialog, objectName
/// "Vorschau_Arbeitsblatt", whose tool bar chooses the table's form in "Auswahl_Tafel"),
/// from which the teacher prints or prints to a PDF file; the
/// printer proposes the machine's name with ".pdf" in the machine file's folder.
void ArbeitsblattVorschau(QWidget* eltern, const TMaschine& maschine,
                          const std::string& maschinenDatei,
                          const std::optional<std::string>& titel = std::nullopt);

/// "Drucken": the worksheet of the machine at the history's beginning (where "Schritt
/// zurueck" reaches back to; the machine as it is when the history does not fit it). With a
/// test file loaded (`aufgabe`), a question (objectName "Frage_Drucken") chooses between
/// the task's sheet ("Aufgabenblatt") and the machine's worksheet ("Arbeitsblatt der
/// Maschine", titled with the test file's title).
void DruckenMitFrage(QWidget* eltern, const TMaschine& maschine, const TVerlauf& verlauf,
                     const std::string& maschinenDatei, const TAufgabe* aufgabe);

/// "zellomat --arbeitsblatt AUSGABE.pdf DATEI.tm [--tafel=liste|gitter|beides|leer]" (with
/// AUSGABE.odt the same parts as OpenDocument text, the table as the state table, with the
/// configurations of its run), and for a task "zellomat --arbeitsblatt AUSGABE.pdf|.odt --aufgabe
/// AUFGABE.tmtest [DATEI.tm] [--loesung]
/// [--eingabe WORT]
/// [--zeilen N] [--spalten N] [--faelle N]": when the arguments ask for it, writes the
/// sheet without any window (on Qt's offscreen platform unless another is asked for) and
/// returns the exit status: 0, or 1 with a German message on stderr. nullopt otherwise.
std::optional<int> ArbeitsblattAufruf(int argc, char** argv);
