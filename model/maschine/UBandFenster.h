#pragma once
// The stretch of tape the main window shows around the head, as text: the same on the
// desktop and in the browser.

#include <cstddef>
#include <string>
#include <string_view>

/// The cells shown on each side of the head.
inline constexpr std::size_t kBandFenster = 33;

/// The tape display's left part: "<" and the kBandFenster cells nearest the head (the last of
/// `s`), padded with blanks on the left. Always kBandFenster + 1 characters.
std::string LinksText(std::string_view s);
/// The right part: the kBandFenster cells nearest the head (the first of `s`), padded with
/// blanks, and ">". Always kBandFenster + 1 characters.
std::string RechtsText(std::string_view s);
