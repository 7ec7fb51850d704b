#pragma once
// What the readers and writers of the formats share: the builder that numbers the file's
// states and collects its instructions, the symbols as text (UTF-8 or Latin-1), and the
// machine's instructions seen as the writers need them.

#include "model/formate/UFormat.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

/// How a format's text holds its characters.
enum class TKodierung { Utf8, Latin1 };

/// UTF-8 when the text is valid UTF-8, else Latin-1 (one byte a character).
TKodierung KodierungVon(std::string_view text);
/// The name as UTF-8 (a Latin-1 text converted).
std::string AlsUtf8(std::string_view text, TKodierung kodierung);
/// A symbol as UTF-8: its Latin-1 character.
std::string ZeichenUtf8(char zeichen);
/// "'a'" or "Code 7" for a message.
std::string ZeichenFuerMeldung(char zeichen);

/// The most instructions an import may give, every instruction that a wildcard or an alias
/// stands for counted on its own: a short file must not become a table that fills the
/// memory.
inline constexpr std::size_t kHoechstBefehle = 1000000;
inline constexpr const char* kHoechstBefehleText = "1.000.000";

/// Collects a file's states and instructions and builds the machine from them.
class TAufbau {
public:
    TAufbau(TFormat format, TKodierung kodierung = TKodierung::Utf8);

    /// The state's number: a name seen for the first time gets the next one (the start state
    /// is to be named first, so that it gets 0).
    std::int32_t Zustand(const std::string& name);
    bool Bekannt(const std::string& name) const { return nummern_.count(name) != 0; }
    std::int32_t AnzahlZustaende() const { return static_cast<std::int32_t>(import_.Namen.size()); }
    const std::string& Name(std::int32_t zustand) const;

    /// Gives the states new numbers, before any instruction is added: state z becomes
    /// neu[z] (a permutation that keeps the start state 0).
    void Umordnen(const std::vector<std::int32_t>& neu);

    /// One symbol from the file's text: exactly one character, of Latin-1. Throws EFormat
    /// with the place otherwise. The empty text is refused unless leerIstLeer (then it is
    /// the blank).
    char Symbol(std::string_view text, const std::string& ort, bool leerIstLeer = false) const;

    /// Adds an instruction; refuses a second one for the same state and symbol, naming both
    /// places, and one past kHoechstBefehle. A symbol equal to the format's blank has already been
    /// mapped to ' '.
    void Befehl(std::int32_t zustand, char zeichen, char neuZeichen, char bewegung,
                std::int32_t folge, bool haltepunkt, const std::string& ort);
    bool Belegt(std::int32_t zustand, char zeichen) const {
        return orte_.count({zustand, zeichen}) != 0;
    }

    TImport& Import() { return import_; }
    /// The machine: the instructions in the order given, the tape holding `band` with the
    /// head on its first cell (blank tape for ""), in the start state, 0 steps. The start
    /// state is Z0, unless every state of the file is called "Z<n>" with its own n (the
    /// text format's start state may be called "0" for Z0): then each state is Zn.
    TGeleseneMaschine Fertig(const std::string& band = std::string());

private:
    /// The numbers of the names "Z<n>", by the builder's numbers; empty when not every state
    /// is called so.
    std::vector<std::int32_t> EigeneNummern() const;

    TImport import_;
    TKodierung kodierung_;
    std::map<std::string, std::int32_t> nummern_;
    std::map<std::pair<std::int32_t, char>, std::string> orte_;
    std::vector<TBefehl> befehle_;
};

/// The machine's instructions as the writers see them.
struct TSicht {
    /// The instructions that count, in table order (of repeated keys the last one).
    std::vector<const TBefehl*> Befehle;
    /// The start state (the machine's state) first, then every other state in the order in
    /// which it first appears in Befehle (state, then next state).
    std::vector<std::int32_t> Zustaende;
    std::int32_t Start = 0;
    /// States that have at least one instruction.
    std::set<std::int32_t> MitBefehlen;
    /// The import's name of a state, or "Z<n>".
    std::map<std::int32_t, std::string> Namen;
    std::set<std::int32_t> Annehmend;
    std::set<std::int32_t> Ablehnend;

    TSicht(const TMaschine& maschine, const TImport* import);
    /// "Befehl 3 (Z0 a : b R Z1)" for a message.
    std::string Ort(std::size_t index) const;
    /// The instructions' breakpoints, as a phrase for Ausgelassen, or "".
    std::string Haltepunkte() const;
    /// The tape holds a symbol other than the blank.
    bool BandBeschrieben() const { return beschrieben_; }

private:
    bool beschrieben_ = false;
};

/// Names that are unique: a name that occurs a second time gets "_2", "_3", ... appended.
void NamenEindeutig(std::map<std::int32_t, std::string>& namen,
                    const std::vector<std::int32_t>& reihenfolge);
