#pragma once
// The test file's reader, a piece at a time: it holds the file's text and reads a bounded
// stretch of it per call, so that a page can read a file of 100,000 cases in slices of a few
// milliseconds and show how far it is. AufgabeAusText and AufgabeLaden run the same reader to
// the end in one call: every front end gets the same cases and the same faults.

#include "model/unterricht/UAufgabe.h"

#include <cstddef>
#include <memory>
#include <string>

class TAufgabenLeser {
public:
    /// A reader of the whole text of a test file; name as for AufgabeAusText.
    TAufgabenLeser(std::string text, const std::string& name);
    ~TAufgabenLeser();
    TAufgabenLeser(const TAufgabenLeser&) = delete;
    TAufgabenLeser& operator=(const TAufgabenLeser&) = delete;

    /// Reads on over about `bytes` more bytes of the text: whole lines, at least one, while
    /// fewer than `bytes` are taken (finding out whether the text is UTF-8 takes a look at
    /// each byte first, bounded the same way). True once the file is read to its end.
    bool Weiter(std::size_t bytes);
    bool Fertig() const;
    /// How far it is: the bytes of the text whose lines are read, and all of them.
    std::size_t Gelesen() const;
    std::size_t Groesse() const;
    /// The outcome, as AufgabeAusText gives it, once Fertig (before that: a logic_error). It
    /// is handed over once; the text is let go with it.
    TAufgabeGelesen Ergebnis();

private:
    class TInnen;
    std::unique_ptr<TInnen> innen_;
};
