#pragma once
// The model's results as plain JavaScript objects (field names in lower case, the model's
// German words), for the binding's methods.

#include "model/eingabe/ULesung.h"
#include "model/maschine/UGrund.h"
#include "model/unterricht/UDiagramm.h"
#include "model/unterricht/UFalllauf.h"
#include "model/unterricht/UPruefung.h"

#include <emscripten/val.h>

#include <vector>

/// The reader's account: {ergebnis, uebernehmbar, befehl, vorschau, grund, stelle,
/// hinweise: [{art, von, laenge, text, zeile}]}.
emscripten::val LesungAlsJs(const TLesung& lesung);
/// Why a step or a run ended: {art, grund, fertig, schritte}; art is the name of TEnde
/// ("Keins" while a run goes on), grund the main window's sentence.
emscripten::val EndeAlsJs(const TLaufende& ende, double schritte);
/// The table check's findings: [{art, index, zustand, zeichen, text}].
emscripten::val BefundeAlsJs(const std::vector<TBefund>& befunde);
/// The diagram's graph with its marks: {knoten: [...], kanten: [...]}.
emscripten::val DiagrammAlsJs(const TDiagramm& diagramm);
/// One case's outcome: {ausgang, ausgangText, bestanden, ergebnis, meldung, schritte,
/// zustand, band, grund}.
emscripten::val FallErgebnisAlsJs(const TFallErgebnis& ergebnis);
