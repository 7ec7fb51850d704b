#pragma once
// One instruction of the machine table, and its one-line notation "Z0 A : B R Z1 *".

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class TLeseDatei;
class TSchreibDatei;

/// In state Zustand reading Zeichen: write NeuZeichen, carry out the head command Bewegung,
/// go to FolgeZustand. Haltepunkt stops a run before the instruction executes.
struct TBefehl {
    std::int32_t Zustand = -1;
    std::int32_t FolgeZustand = -1;
    char Zeichen = 0;
    char NeuZeichen = 0;
    char Bewegung = 0;
    bool Haltepunkt = false;

    /// Sets all fields, unchecked, in the order of the notation.
    void Setzen(std::int32_t zustand, char zeichen, char neuZeichen, char bewegung,
                std::int32_t folgeZustand, bool haltepunkt) {
        Zustand = zustand;
        Zeichen = zeichen;
        NeuZeichen = neuZeichen;
        Bewegung = bewegung;
        FolgeZustand = folgeZustand;
        Haltepunkt = haltepunkt;
    }

    /// Equal when all six fields are.
    bool operator==(const TBefehl&) const = default;

    /// Writes the six lines of the machine file.
    void Speichern(TSchreibDatei& datei) const;
    /// Reads six lines into all fields. On EInOutError the fields read so far have changed.
    void Laden(TLeseDatei& datei);
};

/// The instruction in the notation: "Z<state> <read> : <written> <command> Z<next> " and
/// "*" or a space; the blank is written "_". The empty text for nullptr.
std::string AlsText(const TBefehl* befehl);

/// Reads an instruction from the notation (spaces are removed first, the pieces are taken
/// from the right-hand end of each half, "_" is the blank, a head command outside
/// Bewegungen becomes N). Returns nullptr for a rejected text; throws EIntOverflow for a
/// number of ten or more digits. The caller owns the result. Defined beside the reader it
/// uses (model/eingabe/ULesung.cpp).
std::unique_ptr<TBefehl> BefehlAusText(std::string_view text, const std::bitset<256>& Bewegungen);
