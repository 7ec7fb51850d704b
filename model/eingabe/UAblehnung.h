#pragma once
// Why the table editor refuses a typed instruction, as one sentence at the place where the
// text departs from the notation "Z0 a : b R Z1 *", saying what belongs there. The reader
// of the notation (ULesung) decides what is taken over; this walk only explains a refusal,
// reading the text from its start as a learner writes it.

#include <bitset>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct TAblehnung {
    std::string Satz;       ///< in German, one sentence naming what belongs at the place
    std::size_t Von = 0;    ///< position in the typed text (0 = first character)
    std::size_t Laenge = 0; ///< characters covered; 0 = at Von, where something is missing
};

/// The first place where the text departs from the notation the table editor takes over
/// (spaces carry no meaning; the letter, the state's digits, the read symbol, ":", the
/// written symbol, a head command of Bewegungen, the letter and digits of the next state, an
/// optional "*"; both states up to kZustandMax). Nothing for a text that fits and for an
/// empty one (nothing but spaces). Never throws (std::bad_alloc aside).
std::optional<TAblehnung> BefehlAblehnung(std::string_view text,
                                          const std::bitset<256>& Bewegungen);

/// The typed text with the place marked, for the line under the preview:
/// "Stelle 10: Z0 a : b [Q] Z1"; a missing piece is marked "[]" where it belongs.
std::string AblehnungsZeile(std::string_view text, const TAblehnung& ablehnung);
