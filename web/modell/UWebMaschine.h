#pragma once
// One machine of the page with what the main window keeps beside it: the history of steps,
// the saved tape and the run under way. Its methods are those of the JavaScript class
// Maschine (UWebBindung.cpp); each mirrors the model calls of one control of the main
// window, the tape editor or the table editor.

#include "model/lauf/UBandSicherung.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"
#include "model/maschine/UMaschine.h"

#include <emscripten/val.h>

#include <cstdint>
#include <memory>
#include <string>

class TWebMaschine {
public:
    TWebMaschine();

    // ---- file
    void Neu();
    void Laden(const emscripten::val& bytes);
    emscripten::val Speichern() const;

    // ---- fields of the main window
    std::int32_t Zustand() const { return m_.Zustand; }
    void ZustandSetzen(std::int32_t zustand);
    std::int32_t Schritte() const { return m_.Schritte; }
    void SchritteNullen();
    std::int32_t Warten() const { return m_.Warten; }
    void WartenSetzen(std::int32_t warten);
    std::int32_t Position() const { return m_.Band->Position(); }
    void PositionSetzen(std::int32_t position);
    bool Gestoppt() const { return m_.Gestoppt; }
    void Zuruecksetzen() { m_.Gestoppt = false; }

    // ---- tape
    emscripten::val LWort() const;
    emscripten::val RWort() const;
    emscripten::val Zeichen() const;
    emscripten::val LinksText() const;
    emscripten::val RechtsText() const;
    static emscripten::val BandLesen(const emscripten::val& text);
    emscripten::val BandSetzen(const emscripten::val& text);
    void BandSichern() { sicherung_.Sichern(m_); }
    bool BandZurueck();
    bool BandGesichert() const { return sicherung_.Vorhanden(); }

    // ---- table
    std::int32_t Anzahl() const { return m_.Tafel->Count(); }
    emscripten::val Befehle() const;
    emscripten::val Befehl(std::int32_t index) const;
    emscripten::val BefehlLesen(const emscripten::val& text) const;
    emscripten::val BefehlEinfuegen(const emscripten::val& text);
    void BefehlEntfernen(std::int32_t index);
    std::int32_t AktuellerIndex() const;
    emscripten::val AktuellerBefehl() const;

    // ---- runs
    emscripten::val Schritt();
    emscripten::val Lauf(double schritte, double millisekunden);
    void Stopp() { m_.Unterbrochen = true; }
    bool Laeuft() const { return lauf_ != nullptr; }
    bool KannZurueck() const { return verlauf_.KannZurueck(m_); }
    bool Zurueck();

    // ---- teaching tools
    emscripten::val Pruefen() const;
    emscripten::val Diagramm() const;
    emscripten::val DiagrammDot(bool mitMarken) const;

    const TMaschine& Modell() const { return m_; }
    const TVerlauf& Verlauf() const { return verlauf_; }

private:
    // A change that was no step: the history starts afresh, a run under way restarts.
    void Geaendert();

    TMaschine m_;
    TVerlauf verlauf_;
    TBandSicherung sicherung_;
    std::unique_ptr<TSchnelllauf> lauf_;
    std::uint64_t aenderungen_ = 0;
    std::uint64_t laufStand_ = 0;
    std::int64_t laufFrueher_ = 0;
};
