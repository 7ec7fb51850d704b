#pragma once
// Names in the order a person sorts them: numbers inside a name by their value ("anna2"
// before "anna10"), without regard to case, and umlauts where German dictionaries put them
// (ä with a, ö with o, ü with u, ß as ss; other accented Latin letters with their base letter).

#include <string>
#include <string_view>

/// The key that orders UTF-8 names as a person sorts them: compare two keys as byte strings.
/// Names that differ only in case, accents or leading zeros get different keys, ordered by
/// the plain letter before the accented, lower case before upper case.
std::string Sortierschluessel(std::string_view utf8);

/// Whether the name a comes before the name b in that order.
bool NatuerlichVor(std::string_view a, std::string_view b);
