#pragma once
// The task sheet as a document: printed, saved as PDF or as OpenDocument text, from the same
// rich text (the content comes from the model, UAufgabenblatt); its diagram is the teacher's
// machine drawn by Graphviz.

#include "model/unterricht/UAufgabenblatt.h"

#include <QTextDocument>

#include <memory>
#include <string>

class QPagedPaintDevice;
class QWidget;
class TTafel;

/// The sheet as a rich-text document; `tafel` draws the diagram of the answer key (nullptr:
/// the box stays empty). A diagram that cannot be laid out leaves its box empty.
std::unique_ptr<QTextDocument> AufgabenblattDokument(const TAufgabenblatt& blatt,
                                                     const TTafel* tafel);

/// Prints the document on the device's pages, which it sets to A4 portrait.
void AufgabenblattDrucken(QTextDocument& dokument, QPagedPaintDevice& geraet);

/// Writes the sheet to `ausgabe`: OpenDocument text when the name ends in ".odt", else PDF.
/// A file written before stays as it was when writing fails. Throws std::runtime_error
/// (German, naming the file).
void AufgabenblattSchreiben(const TAufgabenblatt& blatt, const TTafel* tafel,
                            const std::string& ausgabe);

/// The print preview of the sheet for the task loaded in the test window (a modal
/// QPrintPreviewDialog, objectName "Vorschau_Aufgabenblatt"); its tool bar's checkable
/// action "Aktion_Loesung" ("Mit Loesung") switches to the answer key, "Edit_BlattEingabe"
/// takes the configurations' input (the first case's when empty), "Spin_BlattZeilen" and
/// "Spin_BlattSpalten" an empty table's size (0: the machine's states and symbols).
void AufgabenblattVorschau(QWidget* eltern, const TAufgabe& aufgabe, const TMaschine& maschine);
