#pragma once
// The reader of the instruction notation, with its account of what it did: the instruction
// a text gives (or why it is refused), and where it skipped, replaced or defaulted something.
// BefehlAusText is this reader; the table editor shows its account while the learner types.

#include "model/maschine/UBefehl.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The states that have table keys (state * 1000 + code fits in 32 bits).
inline constexpr std::int32_t kZustandMin = -2147483;
inline constexpr std::int32_t kZustandMax = 2147483;
inline constexpr bool HatSchluessel(std::int32_t zustand) {
    return zustand >= kZustandMin && zustand <= kZustandMax;
}

enum class TLeseErgebnis {
    Gelesen,   ///< an instruction was made
    Abgelehnt, ///< the text is rejected (BefehlAusText returns nullptr)
    Ueberlauf, ///< a number of ten or more digits (BefehlAusText throws EIntOverflow)
};

enum class THinweisArt {
    Abgelehnt,        ///< why the text is rejected: the step of the reading that failed
    Ueberlauf,        ///< a state number of ten or more digits
    Ignoriert,        ///< text in front of the pieces of a half, skipped
    MehrereZeichen,   ///< several symbols where one belongs; only the last counts
    OhneZustand,      ///< no digits in front of the read symbol: state 0
    OhneFolgeZustand, ///< no digits for the next state: state 0
    Minus,            ///< a minus sign, which the notation does not read
    KeinKopfbefehl,   ///< a head command that is none: N instead
    Stern,            ///< a "*" that is not at the end: no breakpoint
    Unsichtbar,       ///< a symbol without a visible glyph of its own (a control code)
    Bereich,          ///< a state outside kZustandMin..kZustandMax: the table has no key
};

/// One thing the reader did with a stretch of the typed text.
struct THinweis {
    THinweisArt Art;
    std::size_t Von = 0;    ///< position in the typed text (0 = first character)
    std::size_t Laenge = 0; ///< characters covered; 0 = at Von, where something is missing
    std::string Text;       ///< in German, for the learner
};

/// What the reader made of a text.
struct TLesung {
    TLeseErgebnis Ergebnis = TLeseErgebnis::Abgelehnt;
    /// The instruction read; meaningful only for Gelesen.
    TBefehl Befehl;
    /// For Gelesen: every place where something was skipped, replaced or defaulted, in the
    /// order of the text. Otherwise exactly one hint, the reason (Abgelehnt or Ueberlauf).
    std::vector<THinweis> Hinweise;

    /// Read, and both states have table keys: the table editor takes it over.
    bool Uebernehmbar() const {
        return Ergebnis == TLeseErgebnis::Gelesen && HatSchluessel(Befehl.Zustand) &&
               HatSchluessel(Befehl.FolgeZustand);
    }
};

/// Reads the text exactly as the notation's reader does (spaces out, split at the first
/// colon, the pieces of each half from its right-hand end) and reports what it did. Never
/// throws for any text (an overflow is reported as Ueberlauf); std::bad_alloc aside.
TLesung BefehlLesen(std::string_view text, const std::bitset<256>& Bewegungen);

/// One line for the learner: "Stelle <n>: <Text>", n counting from 1.
std::string HinweisZeile(const THinweis& hinweis);

/// The line that previews the reading: the instruction's text (AlsText without trailing
/// blanks) for an instruction the table editor takes over, otherwise "Wird abgelehnt: " and
/// the reason (the refusal, or the state without a table key).
std::string VorschauText(const TLesung& lesung);
