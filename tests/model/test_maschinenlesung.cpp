// A submitted machine file read for the grader: the machine, or in German with the place why
// the file holds none; the window's own messages stay those of the file error table.

#include "model/datei/UDateiMeldung.h"
#include "model/maschine/UMaschinenLesung.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Checks that a machine file read for grading yields either a usable machine or a German reason,
// from a text in memory and from disk, and sets that wording against the exception TMaschine
// raises for the same file. An empty Fehler goes with Ok(). The last test covers the helpers that
// join name and line and put a file error into words.
TEST(MaschinenLesung, WasInDerDateiStehtUndWoEsFalschIst) {
    struct Fall {
        const char* name;
        std::string text;
        std::string fehler; // empty: a machine
    };
    // Lines count from 1 and blank ones count too: the x of the broken instruction follows eight
    // lines, hence Zeile 9. The literals are split after \x1a and \x7f because the next character
    // would otherwise be taken as a further hex digit.
    const Fall tabelle[] = {
        {"leer", "", "leere Datei"},
        {"nur Leerzeilen", " \r\n\r\n\t\n", "leere Datei"},
        {"Dateiende-Zeichen",
         "\x1a"
         "5\r\n",
         "leere Datei"},
        {"Text", "0\r\n0\r\nhallo\r\n",
         "keine Maschinendatei: abgabe.tm, Zeile 3: eine Zahl erwartet, gefunden \"hallo\""},
        {"Leerzeilen zaehlen mit", "\n\n  Titel: x\n",
         "keine Maschinendatei: abgabe.tm, Zeile 3: eine Zahl erwartet, gefunden \"Titel:\""},
        {"Steuerzeichen sichtbar",
         "\x7f"
         "EL\x85\x01",
         "keine Maschinendatei: abgabe.tm, Zeile 1: eine Zahl erwartet, gefunden "
         "\"\xe2\x90\xa1"
         "EL\xef\xbf\xbd\""},
        {"Latin-1 als UTF-8", "z\xe4hler\r\n",
         "keine Maschinendatei: abgabe.tm, Zeile 1: eine Zahl erwartet, gefunden "
         "\"z\xc3\xa4hler\""},
        {"langes Wort gekuerzt", std::string(40, 'x'),
         "keine Maschinendatei: abgabe.tm, Zeile 1: eine Zahl erwartet, gefunden \"" +
             std::string(32, 'x') + "...\""},
        {"Befehl kaputt", "0\r\n0\r\n10\r\n\r\n \r\n\r\n0\r\n0\r\nx\r\n",
         "keine Maschinendatei: abgabe.tm, Zeile 9: eine Zahl erwartet, gefunden \"x\""},
        {"Maschine", "0\r\n0\r\n10\r\n\r\n \r\n\r\n0\r\n0\r\n1\r\n \r\n1\r\nS\r\n0\r\n", ""},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.name);
        const TMaschinenLesung l = MaschineAusText(f.text, "ordner/abgabe.tm");
        EXPECT_EQ(l.Fehler, f.fehler);
        EXPECT_EQ(l.Ok(), f.fehler.empty());
    }
    // State 3 differs from the 0 of a new machine, so the check shows that the first line was
    // really taken over.
    const TMaschinenLesung m =
        MaschineAusText("3\r\n0\r\n10\r\n\r\n \r\n\r\n0\r\n0\r\n1\r\n \r\n1\r\nS\r\n0\r\n", "a.tm");
    ASSERT_TRUE(m.Ok());
    EXPECT_EQ(m.Maschine->Zustand, 3);
    EXPECT_EQ(m.Maschine->Tafel->Count(), 1);
}

TEST(MaschinenLesung, DateifehlerDeutschDasFensterBehaeltSeineMeldung) {
    TTestordner ordner;
    const std::string pfad = ordner.Pfad("j\xc3\xb6rg.tm");
    // The unnamed stream closes at the end of this statement, so the content is written out before
    // it is read; binary mode keeps \r\n as given.
    std::ofstream(Utf8Pfad(pfad), std::ios::binary) << "0\r\n0\r\nhallo\r\n";
    EXPECT_EQ(MaschineLesen(pfad).Fehler,
              "keine Maschinendatei: j\xc3\xb6rg.tm, Zeile 3: eine Zahl erwartet, gefunden "
              "\"hallo\"");
    TMaschine fenster;
    try {
        fenster.LadenAusDatei(pfad);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "Invalid numeric input");
        EXPECT_EQ(e.Fehlernummer, 106);
    }

    EXPECT_EQ(MaschineLesen(Utf8Name(ordner.Ordner() / "fehlt.tm")).Fehler, "Datei nicht gefunden");
    EXPECT_EQ(MaschineLesen(Utf8Name(ordner.Ordner() / "fehlt" / "a.tm")).Fehler,
              "Ordner nicht gefunden");
    EXPECT_EQ(MaschineLesen(Utf8Name(ordner.Ordner())).Fehler, "Ist ein Ordner");
}

TEST(MaschinenLesung, OrtMitZeile) {
    EXPECT_EQ(Ort("a/b.tm"), "a/b.tm");
    // A lone \xf6 in a name is not valid UTF-8 and becomes U+FFFD, whereas \xe4 in the file
    // content above is read as Latin-1.
    EXPECT_EQ(Ort("j\xf6rg.tm", 4), "j\xef\xbf\xbdrg.tm, Zeile 4");
    EXPECT_EQ(DateiFehlerMitOrt(
                  "x.tm", EInOutError(5, "File access denied", TDateiUrsache::KeineBerechtigung)),
              "x.tm: Keine Berechtigung");
}

} // namespace
