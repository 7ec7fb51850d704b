#pragma once
// The test cases of a test file run on a page's machine, as the test window runs them:
// each case on its own copy of the machine, in portions, with its result and report lines.
// The methods are those of the JavaScript class Aufgabe (UWebBindung.cpp).

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UFalllauf.h"

#include <emscripten/val.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TAufgabenLeser;
class TWebMaschine;

class TWebAufgabe {
public:
    /// Reads the test file from its bytes (Uint8Array) or its text (8-bit symbols); the name
    /// is the file's for the messages and the title. Throws the faults as the test window
    /// shows them, one "NAME:ZEILE: Text" a line.
    TWebAufgabe(const emscripten::val& text, const emscripten::val& name);
    /// The same from a reading of the model's reader (TWebAufgabenLeser): throws as above.
    explicit TWebAufgabe(TAufgabeGelesen gelesen);

    emscripten::val Titel() const;
    /// [{nummer, zeile, eingabe, start, grenze, erwartet}], erwartet as the table shows it.
    emscripten::val Faelle() const;
    /// How many cases the file has, and the cases von .. bis - 1 as Faelle() gives them: a
    /// page with many cases fetches only the rows it shows.
    double Anzahl() const { return static_cast<double>(aufgabe_.Faelle.size()); }
    emscripten::val FaelleVon(double von, double bis) const;
    /// Starts the cases on a copy of the machine as it is now; results before are dropped.
    void Pruefen(const TWebMaschine& maschine);
    /// Runs at most `schritte` further steps over the cases (0: to the end). True when every
    /// case is decided.
    bool Weiter(double schritte);
    /// Ends the case under way as "abgebrochen" and the run with it.
    void Abbrechen();
    bool Fertig() const { return lauf_ == nullptr; }
    /// One entry per case: its outcome, or null while undecided.
    emscripten::val Ergebnisse() const;
    /// How many cases are decided: the cases run in order, so those are the first ones.
    double Entschieden() const;
    /// The results of the cases von .. bis - 1 (bounded by the decided ones), so that a page
    /// fetches only what changed.
    emscripten::val ErgebnisseVon(double von, double bis) const;
    /// "7 von 9 bestanden" over the decided cases.
    emscripten::val Zusammenfassung() const;
    /// The grader's report of the machine: one line per case and the summary line.
    emscripten::val Bericht() const;
    /// The failed case with the shortest input among the decided ones, as the test window
    /// shows it: {zeile (from 0), text ("Gegenbeispiel: abba: erwartet ja, ..." with the
    /// reason)}, or null while there is none.
    emscripten::val Gegenbeispiel() const;
    /// "5 von 6 Punkten (83 %), Note 2" over the decided cases, empty when the file gives
    /// neither points nor marks or no case is decided.
    emscripten::val Punkte() const;

    const TAufgabe& Aufgabe() const { return aufgabe_; }

private:
    void Naechster();

    TAufgabe aufgabe_;
    std::shared_ptr<const TFallVorlage> vorlage_;
    std::unique_ptr<TFallLauf> lauf_;
    std::size_t index_ = 0;
    std::vector<std::optional<TFallErgebnis>> ergebnisse_;
};

/// A test file read a piece at a time, so that a page can read 100,000 cases in slices of a
/// few milliseconds and show how far it is (the JavaScript class AufgabenLeser). The same
/// reader as TWebAufgabe's constructor, with the same cases and faults.
class TWebAufgabenLeser {
public:
    /// Takes the file's bytes (Uint8Array) or text, and its name, as TWebAufgabe does. The
    /// bytes of a Uint8Array are copied into the module's memory by the first calls of
    /// Weiter, a piece each (a large file copied and the memory grown in one call held the
    /// page on its first load); the page must not change them meanwhile.
    TWebAufgabenLeser(const emscripten::val& text, const emscripten::val& name);
    ~TWebAufgabenLeser();
    /// Reads on over about `bytes` more bytes (whole lines, at least one); true at the end.
    bool Weiter(double bytes);
    /// How far it is, 0 to 1.
    double Anteil() const;
    /// The test file, once Weiter said true; throws its faults as TWebAufgabe's constructor.
    /// The page owns the object (delete()).
    TWebAufgabe* Aufgabe();

private:
    std::unique_ptr<TAufgabenLeser> leser_;
    // While the bytes are being copied: the page's array, the copy so far and the file's name.
    emscripten::val quelle_ = emscripten::val::undefined();
    std::string text_;
    std::size_t laenge_ = 0;
    std::string name_;
};
