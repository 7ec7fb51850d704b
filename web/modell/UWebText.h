#pragma once
// What crosses between JavaScript and the model: the model's symbols are 8-bit bytes
// (Latin-1), a JavaScript string holds them as the code points 0 to 255, one a byte; the
// texts the model writes in UTF-8 (the diagram, the reports) stay UTF-8; a file's bytes are
// a Uint8Array. A C++ failure reaches JavaScript as an Error with the program's message.

#include <emscripten/val.h>

#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

/// A text typed in the page holds a character that is no 8-bit symbol.
class EKeinBandzeichen : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The JavaScript string of 8-bit symbols: code point n for byte n, code 0 included.
emscripten::val AlsJs(std::string_view latin1);
/// The JavaScript string of a UTF-8 text.
emscripten::val AlsJsUtf8(const std::string& utf8);
/// The bytes of a JavaScript string of 8-bit symbols. embind hands a string over as UTF-8;
/// each code point up to 255 becomes its byte. Throws EKeinBandzeichen, naming the place
/// (from 1), for a character beyond code 255.
std::string AusJs(std::string_view utf8);
/// The same for a JavaScript value, which must be a string. The binding takes every text as a
/// value: a std::string argument would be copied into the heap by the caller, and that copy
/// would be lost when the method throws.
std::string AusJs(const emscripten::val& text);
/// A copy of the bytes as a Uint8Array.
emscripten::val AlsBytes(std::string_view bytes);
/// The bytes of a Uint8Array (or an ArrayBuffer), or of a JavaScript string of 8-bit symbols.
std::string AusBytes(const emscripten::val& wert);

/// The message of the failure under way (8-bit text), kept outside every frame.
extern std::string gWebFehler;
/// Throws a JavaScript Error with gWebFehler; nothing of C++ is left to free.
[[noreturn]] void JsFehlerWerfen();

/// Runs a binding's body: a C++ failure becomes a JavaScript Error carrying its message
/// ("Out of memory" for std::bad_alloc), never a crash of the module.
template <class F> auto Geschuetzt(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const std::exception& e) {
        gWebFehler =
            dynamic_cast<const std::bad_alloc*>(&e) != nullptr ? "Out of memory" : e.what();
    }
    JsFehlerWerfen();
}

// A member function as a free one whose body runs through Geschuetzt (for the bindings).
template <auto F> struct Sicher;

template <class K, class R, class... A, R (K::*F)(A...)> struct Sicher<F> {
    static R Rufe(K& k, A... a) {
        return Geschuetzt([&]() -> R { return (k.*F)(a...); });
    }
};

template <class K, class R, class... A, R (K::*F)(A...) const> struct Sicher<F> {
    static R Rufe(const K& k, A... a) {
        return Geschuetzt([&]() -> R { return (k.*F)(a...); });
    }
};

template <auto F> constexpr auto S = &Sicher<F>::Rufe;

// The constructor of a binding class that works on one machine (the grid, the tape over time):
// a missing machine is an Error in JavaScript, not a crash.
template <class T, class M> T* AnMaschine(M* maschine) {
    return Geschuetzt([&] {
        if (maschine == nullptr)
            throw std::runtime_error("Keine Maschine");
        return new T(*maschine);
    });
}
