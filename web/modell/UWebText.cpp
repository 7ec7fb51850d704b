/*
 * Moves text and file bytes between the 8-bit strings of the model and JavaScript values, and
 * turns a stored message into a JavaScript Error. Text goes through UTF-8 both ways: ZuUtf8 widens
 * each byte above 127 to two, and AusJs folds such pairs back or throws. File bytes skip that step
 * and are copied through views of the module's memory.
 */
#include "web/modell/UWebText.h"

#include <emscripten/emscripten.h>

#include <cstdint>

using emscripten::val;

std::string gWebFehler;

namespace {

// The message in gWebFehler as an Error; its bytes are 8-bit symbols, each a code point.
EM_JS(void, zellomat_fehler_werfen, (const char* text, std::size_t laenge), {
    let meldung = "";
    for (let i = 0; i < laenge; ++i)
        meldung += String.fromCharCode(HEAPU8[text + i]);
    throw new Error(meldung);
});

} // namespace

void JsFehlerWerfen() {
    zellomat_fehler_werfen(gWebFehler.data(), gWebFehler.size());
    // Reached only if the script returned; it always throws, which is what [[noreturn]] relies on.
    __builtin_unreachable();
}

std::string ZuUtf8(std::string_view latin1) {
    std::string r;
    r.reserve(latin1.size() + latin1.size() / 4);
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            r.push_back(c);
        } else {
            // Two bytes cover all of 0x80 to 0xFF: 0xE4 becomes 0xC3 0xA4.
            r.push_back(static_cast<char>(0xC0 | (b >> 6)));
            r.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return r;
}

val AlsJs(std::string_view latin1) {
    return val(ZuUtf8(latin1));
}

val AlsJsUtf8(const std::string& utf8) {
    return val(utf8);
}

std::string AusJs(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    std::size_t stelle = 0; // characters so far, as the learner counts them
    for (std::size_t i = 0; i < utf8.size(); ++stelle) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            r.push_back(utf8[i]);
            ++i;
        } else if ((b & 0xE0) == 0xC0 && b <= 0xC3 && i + 1 < utf8.size()) {
            // The lead byte's low two bits become the top bits: 0xC3 0xA4 gives 0xC0 | 0x24 =
            // 0xE4.
            r.push_back(static_cast<char>(((b & 0x03) << 6) |
                                          (static_cast<unsigned char>(utf8[i + 1]) & 0x3F)));
            i += 2;
        } else {
            // Lead bytes from 0xC4 up mean code 256 or more. In "ä€" the report says Stelle 2,
            // though the euro sign starts at the third byte.
            throw EKeinBandzeichen("Stelle " + std::to_string(stelle + 1) +
                                   ": dieses Zeichen gibt es auf dem Band nicht "
                                   "(nur 8-Bit-Zeichen)");
        }
    }
    return r;
}

std::string AusJs(const val& text) {
    if (!text.isString())
        throw std::invalid_argument("Erwartet: ein Text");
    return AusJs(text.as<std::string>());
}

val AlsBytes(std::string_view bytes) {
    // The view only aliases the string's memory; slice makes the copy that outlives it.
    return val(emscripten::typed_memory_view(bytes.size(),
                                             reinterpret_cast<const std::uint8_t*>(bytes.data())))
        .call<val>("slice");
}

std::string AusBytes(const val& wert) {
    if (wert.isString())
        return AusJs(wert.as<std::string>());
    val bytes = wert.instanceof
        (val::global("ArrayBuffer")) ? val::global("Uint8Array").new_(wert) : wert;
    if (!bytes.instanceof (val::global("Uint8Array")))
        throw std::invalid_argument("Erwartet: die Bytes einer Datei (Uint8Array)");
    const auto n = bytes["length"].as<std::size_t>();
    // Sized before the view is taken, since an allocation that grows the memory would detach the
    // view.
    std::string r(n, '\0');
    val(emscripten::typed_memory_view(n, reinterpret_cast<std::uint8_t*>(r.data())))
        .call<void>("set", bytes);
    return r;
}
