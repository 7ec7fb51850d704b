#pragma once
// The text of the information box ("Info"): the program's credits, then its version (from
// the build: the project's version and, for a build from git, the commit), its licence and
// where its source is.

#include <QString>

/// The box's text, lines separated by "\r"; its first two lines are the credits.
QString InfoText();
