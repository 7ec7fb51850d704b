#pragma once
// The reader of the instruction notation, with its account of what it did: the instruction
// a text gives (or why it is refused), and where it skipped, replaced or defaulted something.
// BefehlAusText is this reader; the table editor shows its account while the learner types.

#include "model/eingabe/UAblehnung.h"
#include "model/maschine/UBefehl.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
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
    Verbunden,        ///< spaces between digits: the pieces were read as one number
};

/// True for the hints of a reading that skipped, replaced or defaulted something: the table
/// editor refuses such a text (a machine file's line is read all the same).
bool IstGeraten(THinweisArt art);

/// One thing the reader did with a stretch of the typed text.
struct THinweis {
    THinweisArt Art;
    std::size_t Von = 0;    ///< position in the typed text (0 = first character)
    std::size_t Laenge = 0; ///< characters covered; 0 = at Von, where something is missing
    std::string Text;       ///< in German, for the learner
    /// For a hint of a guess (IstGeraten): why the table editor refuses the text, as one
    /// sentence; for Abgelehnt and Ueberlauf the same as Text.
    std::string Grund;
};

/// What the reader made of a text.
struct TLesung {
    TLeseErgebnis Ergebnis = TLeseErgebnis::Abgelehnt;
    /// The instruction read; meaningful only for Gelesen.
    TBefehl Befehl;
    /// For Gelesen: every place where something was skipped, replaced or defaulted, in the
    /// order of the text. Otherwise exactly one hint, the reason (Abgelehnt or Ueberlauf).
    std::vector<THinweis> Hinweise;
    /// Nothing but spaces was typed: no instruction, and nothing to refuse either.
    bool Leer = false;
    /// For a text the table editor refuses (not Leer): the one sentence at the place where
    /// the text departs from the notation (BefehlAblehnung), and that place marked in the
    /// text (AblehnungsZeile).
    std::optional<TAblehnung> Ablehnung;
    std::string AblehnungsZeile;

    /// True when the reading skipped, replaced or defaulted something.
    bool Geraten() const;
    /// Read without guessing, and both states have table keys: the table editor takes it
    /// over.
    bool Uebernehmbar() const {
        return Ergebnis == TLeseErgebnis::Gelesen && HatSchluessel(Befehl.Zustand) &&
               HatSchluessel(Befehl.FolgeZustand) && !Geraten();
    }
    /// For a text the table editor refuses: the hint that says why (the refusal, the
    /// overflow, the first guess in the text, else the state without a table key); nullptr
    /// for a text it takes over.
    const THinweis* Ablehnungsgrund() const;
};

/// What the table editor does with a typed text: takes over the instruction read, or refuses
/// the text with one sentence and the first place concerned.
struct TUebernahme {
    bool Angenommen = false;
    TBefehl Befehl;         ///< meaningful only when Angenommen
    bool Ueberlauf = false; ///< refused for a number of ten or more digits
    bool Leer = false;      ///< nothing was typed: not taken over, and no reason either
    std::string Grund;      ///< the sentence, in German; empty when Angenommen
    std::size_t Stelle = 0; ///< position in the typed text (0 = first character)
};

/// Reads the text exactly as the notation's reader does (spaces out, split at the first
/// colon, the pieces of each half from its right-hand end) and reports what it did. Never
/// throws for any text (an overflow is reported as Ueberlauf); std::bad_alloc aside.
TLesung BefehlLesen(std::string_view text, const std::bitset<256>& Bewegungen);

/// The strict reading of the table editor: the instruction only when the text reads without
/// skipping, replacing or defaulting anything and both states have table keys. Machine
/// files and BefehlAusText keep the lenient reading. Never throws (std::bad_alloc aside).
TUebernahme BefehlStreng(std::string_view text, const std::bitset<256>& Bewegungen);
/// The same decision for a reading already made.
TUebernahme Uebernahme(const TLesung& lesung);

/// One line for the learner: "Stelle <n>: <Text>", n counting from 1.
std::string HinweisZeile(const THinweis& hinweis);

/// The lines under the preview: for a text the editor takes over, its hints (HinweisZeile);
/// for a refused one, only the place of the refusal marked in the text; none for an empty
/// input.
std::vector<std::string> HinweisZeilen(const TLesung& lesung);

/// The line that previews the reading: the instruction's text (AlsText without trailing
/// blanks) for an instruction the table editor takes over, otherwise "Wird abgelehnt: " and
/// the reason (Uebernahme's sentence); the empty text for an empty input.
std::string VorschauText(const TLesung& lesung);
