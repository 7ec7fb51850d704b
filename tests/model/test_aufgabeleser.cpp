// The test file's reader a piece at a time, as the page runs it: whatever the slices, the
// same cases and the same faults as the reading in one call, and each call bounded.

#include "model/unterricht/UAufgabe.h"
#include "model/unterricht/UAufgabeLeser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Everything a reading gives, as one text to compare.
std::string Bild(const TAufgabeGelesen& g) {
    std::ostringstream o;
    const TAufgabe& a = g.Aufgabe;
    o << a.Titel << '|' << a.Aufgabentext << '|' << a.Start << '|' << a.Grenze << '|';
    for (const auto z : a.JaZustaende)
        o << z << ',';
    o << '|';
    for (const auto z : a.NeinZustaende)
        o << z << ',';
    o << '|' << a.Muster << '|' << a.PunkteJeFall << '|' << a.Noten.size() << '\n';
    for (const TFall& f : a.Faelle)
        o << f.Nummer << ' ' << f.Zeile << " [" << f.Eingabe << "] " << f.Start << ' ' << f.Grenze
          << ' ' << ErwartungText(f.Erwartet) << ' ' << f.Punkte << ' ' << f.Erzeugt << '\n';
    o << g.FehlerText();
    return o.str();
}

// Read with at most `bytes` per call; every call must take at least one line and, once the
// encoding is known, no line more than needed for `bytes`.
TAufgabeGelesen Stueckweise(const std::string& text, std::size_t bytes) {
    TAufgabenLeser leser(text, "ordner/a.tmtest");
    EXPECT_EQ(leser.Groesse(), text.size());
    std::size_t vorher = 0;
    std::size_t aufrufe = 0;
    while (!leser.Weiter(bytes)) {
        const std::size_t jetzt = leser.Gelesen();
        EXPECT_GE(jetzt, vorher);
        if (vorher > 0) {
            // The lines taken in this call: all but the last began within the budget.
            const std::size_t letzte = text.rfind('\n', jetzt - 2);
            const std::size_t anfang = letzte == std::string::npos ? 0 : letzte + 1;
            EXPECT_LT(anfang - vorher, bytes) << "zu viel in einem Aufruf bei " << vorher;
        }
        vorher = jetzt;
        EXPECT_LT(++aufrufe, 10 * text.size() + 10) << "kommt nicht voran";
        if (aufrufe >= 10 * text.size() + 10)
            break;
    }
    EXPECT_TRUE(leser.Fertig());
    EXPECT_EQ(leser.Gelesen(), text.size());
    return leser.Ergebnis();
}

struct TFallText {
    const char* Was;
    std::string Text;
    std::size_t Faelle; // what the reading must find, so that both readings can't be wrong alike
    std::vector<int> FehlerZeilen;
};

TEST(AufgabenLeser, StueckweiseWieInEinemStueck) {
    const std::string lang(700, 'a'); // a case far longer than a slice
    const std::vector<TFallText> faelle = {
        {"gute Datei",
         "Titel: Palindrome\nJa: 6\nNein: 7\nFall \"abba\" -> ja\nFall \"ab\" -> nein Punkte 2\n"
         "Fall \"\" Start 2 Grenze 9 -> haelt nicht\n",
         3,
         {}},
        {"CRLF und ohne letztes Zeilenende",
         "Ja: 6\r\nFall \"a\" -> ja\r\n\r\nFall \"b\" -> Band \"^1\"\r\nFall \"c\" -> ja",
         3,
         {}},
        {"ein Fall ueber viele Scheiben",
         "Ja: 6\nFall \"" + lang + "\" -> ja\nFall \"b\" -> ja\n",
         2,
         {}},
        {"Fehler in verschiedenen Zeilen",
         "Titel: x\nTitel: y\nJa: 6\nFall \"a\" -> vielleicht\nFall \"b\" -> ja\nStart: 1\n"
         "Fall \"c\n",
         1,
         {2, 4, 6, 7}},
        {"Aufgabentext ohne Ende",
         "Ja: 6\nAufgabe:\nText # kein Kommentar\nFall \"a\" -> ja\n",
         0,
         {2}},
        {"UTF-8 ueber Scheibengrenzen, ein Zeichen ausserhalb Latin-1 und am Ende",
         "Titel: \xC3\xA4\xC3\xB6\xC3\xBC\nJa: 6\nFall \"\xC3\xA4\xC3\xA4\xC3\xA4\" -> ja\n"
         "Fall \"\xE2\x82\xAC\" -> ja\n# \xE2\x82\xAC im Kommentar\nFall \"\xC3\xBF\" -> ja\n"
         "Fall \"\xF0\x9F\x98\x80\" -> ja",
         2,
         {4, 7}},
        {"ausserhalb Latin-1 in der letzten Zeile eines Aufgabentexts",
         "Aufgabe:\nT\xC3\xA4xt\n\xE2\x82\xAC",
         0,
         {1, 3}},
        {"UTF-8 mit BOM und Aufgabentext",
         "\xEF\xBB\xBFJa: 6\nAufgabe:\n\xC3\x84rger # bleibt\nEnde\nFall \"\xC3\xA4\" -> ja\n",
         1,
         {}},
        {"spaet ungueltiges UTF-8: die ganze Datei ist Latin-1",
         "Ja: 6\nFall \"\xC3\xA4\" -> ja\nFall \"" + lang + "\" -> ja\nFall \"\xE4\" -> ja\n",
         3,
         {}},
        {"UTF-16", std::string("\xFF\xFEJ\0a\0", 6), 0, {0}},
        {"leer", "", 0, {0}},
    };
    for (const TFallText& f : faelle) {
        const TAufgabeGelesen ganz = AufgabeAusText(f.Text, "ordner/a.tmtest");
        EXPECT_EQ(ganz.Aufgabe.Faelle.size(), f.Faelle) << f.Was;
        std::vector<int> zeilen;
        for (const TAufgabenFehler& e : ganz.Fehler)
            zeilen.push_back(e.Zeile);
        EXPECT_EQ(zeilen, f.FehlerZeilen) << f.Was << "\n" << ganz.FehlerText();
        for (const std::size_t bytes : {1, 2, 3, 5, 64, 100000})
            EXPECT_EQ(Bild(Stueckweise(f.Text, bytes)), Bild(ganz)) << f.Was << ", " << bytes;
    }
    // The title in UTF-8 is the Latin-1 "äöü"; "ÿ" is Latin-1's last symbol.
    const TAufgabeGelesen utf8 = AufgabeAusText(faelle[5].Text, "a.tmtest");
    EXPECT_EQ(utf8.Aufgabe.Titel, "\xE4\xF6\xFC");
    EXPECT_EQ(utf8.Aufgabe.Faelle[1].Eingabe, "\xFF");
    // A line left out for its fault is no line of the text, also at the end.
    EXPECT_EQ(AufgabeAusText(faelle[6].Text, "a.tmtest").Aufgabe.Aufgabentext, "T\xE4xt");
    EXPECT_EQ(AufgabeAusText(faelle[7].Text, "a.tmtest").Aufgabe.Aufgabentext, "\xC4rger # bleibt");
    EXPECT_EQ(AufgabeAusText(faelle[8].Text, "a.tmtest").Aufgabe.Faelle[0].Eingabe, "\xC3\xA4");
}

TEST(AufgabenLeser, ErgebnisErstAmEnde) {
    TAufgabenLeser leser("Ja: 6\nFall \"a\" -> ja\n", "a.tmtest");
    EXPECT_FALSE(leser.Weiter(1));
    EXPECT_THROW(leser.Ergebnis(), std::logic_error);
    EXPECT_FALSE(leser.Weiter(20)); // the look at the encoding takes each byte first
    EXPECT_EQ(leser.Gelesen(), 0u);
    EXPECT_FALSE(leser.Weiter(1)); // then a line a call
    EXPECT_EQ(leser.Gelesen(), 6u);
    EXPECT_TRUE(leser.Weiter(1));
    const TAufgabeGelesen g = leser.Ergebnis();
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    EXPECT_EQ(g.Aufgabe.Faelle.size(), 1u);
}

} // namespace
