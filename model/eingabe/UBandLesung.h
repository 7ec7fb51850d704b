#pragma once
// The tape editor's notation read into the cells it gives, with the hints the learner needs:
// the blank is a space there and "_" an ordinary symbol, only the first "^" marks the head.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// The tape a text of the tape editor gives, and what the learner may not have meant.
struct TBandLesung {
    std::string Links;  ///< the cells left of the head, the farthest first
    char Zeichen = ' '; ///< the cell under the head (position 0)
    std::string Rechts; ///< the cells right of the head, the nearest first
    /// In German, in the order: head on a blank in front of the word, a further "^", "_".
    std::vector<std::string> Hinweise;
};

/// Reads the text: everything in front of the first "^" is the left word, the character
/// behind it the cell under the head (a blank when there is none), the rest the right word;
/// without "^" the first character is under the head. Every text gives a tape.
TBandLesung BandLesen(std::string_view text);
