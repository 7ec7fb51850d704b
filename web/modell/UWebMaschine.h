#pragma once
// One machine of the page: a thin adapter of the session (model/sitzung/USitzung.h), which
// keeps the history of steps, the saved tape and the run under way as it does for the main
// window. Its methods are those of the JavaScript class Maschine (UWebBindung.cpp); each
// turns JavaScript values into the session's call for one control of the main window, the
// tape editor or the table editor.

#include "model/sitzung/USitzung.h"
#include "web/modell/UWebText.h"

#include <emscripten/val.h>

#include <cstdint>
#include <string>

class TWebMaschine {
public:
    TWebMaschine();

    // ---- file
    void Neu();
    void Laden(const emscripten::val& bytes);
    /// Laden of a file the learner chose: a file that is no machine fails with the German
    /// message and its place ("name.tm, Zeile 1: eine Zahl erwartet, gefunden ...").
    void LadenDatei(const emscripten::val& bytes, const std::string& name);
    emscripten::val Speichern() const;

    // ---- fields of the main window
    std::int32_t Zustand() const { return m_.Zustand; }
    void ZustandSetzen(std::int32_t zustand);
    std::int32_t Schritte() const { return m_.Schritte; }
    void SchritteNullen() { s_.SchritteNullen(); }
    std::int32_t Warten() const { return m_.Warten; }
    void WartenSetzen(std::int32_t warten);
    std::int32_t Position() const { return m_.Band->Position(); }
    void PositionSetzen(std::int32_t position);
    /// A status field left with its typed text ("Edit_Zustand", "Edit_Position",
    /// "Edit_Warten"), read as the main window reads it; false for "Eingabefehler".
    bool Eingeben(const emscripten::val& feld, const emscripten::val& text);
    bool Gestoppt() const { return m_.Gestoppt; }
    void Zuruecksetzen() { s_.Ruecksetzen(); }
    /// The modified mark: changes by hand since Laden, Speichern or Neu.
    bool Geaendert() const { return s_.Geaendert(); }
    /// The machine was saved (downloaded) under the name: the modified mark is cleared.
    void Gespeichert(const std::string& name) { s_.Gespeichert(name); }
    /// Sets the modified mark without changing anything (a kept machine brought back with
    /// changes that were never saved).
    void Markieren() { s_.Aendern({false, true, false}, {}); }
    /// The changes by hand so far (a counter that moves with each one, never with a step).
    double Aenderungen() const { return static_cast<double>(s_.Aenderungen()); }

    // ---- undo and redo of every change by hand (the session's list)
    bool Rueckgaengig() { return s_.Rueckgaengig(); }
    bool Wiederholen() { return s_.Wiederholen(); }
    bool KannRueckgaengig() const { return s_.KannRueckgaengig(); }
    bool KannWiederholen() const { return s_.KannWiederholen(); }
    /// What an undo (a redo) would undo (redo), for the buttons' titles; "" when nothing.
    emscripten::val RueckgaengigText() const;
    emscripten::val WiederholenText() const;

    // ---- tape
    emscripten::val LWort() const;
    emscripten::val RWort() const;
    emscripten::val Zeichen() const;
    emscripten::val LinksText() const;
    emscripten::val RechtsText() const;
    /// The number of cells left / right of the head (without copying the tape).
    double LWortLaenge() const { return static_cast<double>(m_.Band->LWortLaenge()); }
    double RWortLaenge() const { return static_cast<double>(m_.Band->RWortLaenge()); }
    /// At most n cells next to the head: the end of the left word, the start of the right.
    emscripten::val LWortEnde(double n) const;
    emscripten::val RWortAnfang(double n) const;
    /// The tape editor's message for a tape too long to edit as text, "" for one that is not
    /// (model/eingabe/UBandText.h); the fields then show BandTextFenster() cells each side.
    emscripten::val BandZuLang() const;
    static double BandTextFenster();
    static emscripten::val BandLesen(const emscripten::val& text);
    emscripten::val BandSetzen(const emscripten::val& text);
    void BandSichern() { s_.BandSichern(); }
    bool BandZurueck() { return s_.BandZurueck(); }
    bool BandGesichert() const { return s_.BandGesichert(); }
    /// A test case put on the tape: its input text, its start state (as the desktop's test
    /// window does it).
    void FallAufsBand(const emscripten::val& eingabe, std::int32_t start) {
        s_.FallAufsBand(AusJs(eingabe), start);
    }

    // ---- table
    std::int32_t Anzahl() const { return m_.Tafel->Count(); }
    emscripten::val Befehle() const;
    emscripten::val Befehl(std::int32_t index) const;
    emscripten::val BefehlLesen(const emscripten::val& text) const;
    emscripten::val BefehlEinfuegen(const emscripten::val& text);
    void BefehlEntfernen(std::int32_t index) { s_.BefehlEntfernen(index); }
    std::int32_t AktuellerIndex() const;
    emscripten::val AktuellerBefehl() const;

    // ---- runs
    emscripten::val Schritt();
    emscripten::val Lauf(double schritte, double millisekunden);
    void Stopp() { s_.Stopp(); }
    bool Laeuft() const { return s_.Schnelllaeuft(); }
    bool KannZurueck() const { return s_.KannZurueck(); }
    bool Zurueck() { return s_.Zurueck() == TZurueck::Zurueck; }
    /// The tape over time that the full-speed run feeds inside its loop (null: none), set while
    /// its window is open.
    void BandverlaufSetzen(TBandverlauf* bandverlauf) { bandverlauf_ = bandverlauf; }

    // ---- teaching tools
    emscripten::val Pruefen() const;
    emscripten::val Diagramm() const;
    emscripten::val DiagrammDot(bool mitMarken) const;

    const TMaschine& Modell() const { return m_; }
    TSitzung& Sitzung() { return s_; }
    const TVerlauf& Verlauf() const { return s_.Verlauf(); }
    const TSitzung& Sitzung() const { return s_; }

private:
    TSitzung s_;
    // The session's machine (one object for the page's lifetime).
    TMaschine& m_ = s_.Maschine();
    TBandverlauf* bandverlauf_ = nullptr;
};
