#pragma once
// The tape editor's text: a tape of more cells than kMaxBandText is not copied into the
// editor's input, where a text that long could neither be read nor edited and copying it
// would hold the window up for seconds; the editor says so instead and shows the cells
// around the head. The desktop's window and the page share the limit and the message.

#include <cstddef>
#include <string>

inline constexpr std::size_t kMaxBandText = 100000;
/// The tape editor's fields show at most this many cells on either side of the head of a
/// tape too long to edit as text.
inline constexpr std::size_t kBandTextFenster = 2000;

/// True when a tape of this many cells (both words and the head's cell) is edited as text.
inline bool BandAlsText(std::size_t zellen) {
    return zellen <= kMaxBandText;
}

/// The tape editor's message for a tape too long to edit as text: how long it is, the limit,
/// and what can be done ("Das Band hat 20.000.003 Zellen: zu lang, ...").
std::string BandZuLangText(std::size_t zellen);

/// A count with a dot between each three digits, as German writes it: "20.000.003".
std::string MitPunkten(std::size_t zahl);
