// Texts for a person to read (stand-ins, names that are no UTF-8), the escaping for HTML and
// CSV, and the order in which names are sorted.

#include "model/grundlagen/USortierung.h"
#include "model/grundlagen/UText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(Text, LesbarZeigtLatin1AlsUtf8UndSteuerzeichenAlsStellvertreter) {
    struct Fall {
        std::string latin1, utf8;
    };
    const Fall tabelle[] = {
        {"a\xe4\xff", "a\xc3\xa4\xc3\xbf"},
        {std::string("x\0y", 3), "x\xe2\x90\x80y"},             // U+2400
        {"\x01\n\x1f", "\xe2\x90\x81\xe2\x90\x8a\xe2\x90\x9f"}, // U+2401 U+240A U+241F
        {"\x7f", "\xe2\x90\xa1"},                               // U+2421
        {"\x80\x9f", "\xef\xbf\xbd\xef\xbf\xbd"},               // no picture: U+FFFD
        {"\\x0A", "\\x0A"},                                     // a backslash stays one
    };
    for (const Fall& f : tabelle) {
        EXPECT_EQ(Lesbar(f.latin1), f.utf8) << f.utf8;
        EXPECT_TRUE(IstUtf8(Lesbar(f.latin1)));
    }
}

TEST(Text, NameLesbarLaesstUtf8UndErsetztWasKeinsIst) {
    struct Fall {
        std::string name, lesbar;
    };
    const Fall tabelle[] = {
        {"j\xc3\xb6rg m\xc3\xbcller.tm", "j\xc3\xb6rg m\xc3\xbcller.tm"},
        {"\xe2\x82\xac\xf0\x9f\x98\x80", "\xe2\x82\xac\xf0\x9f\x98\x80"}, // euro, emoji
        {"j\xf6rg.tm", "j\xef\xbf\xbdrg.tm"},                             // Latin-1 byte
        {"a\xc3", "a\xef\xbf\xbd"},                                       // cut off
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd"},                         // overlong
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},         // surrogate
        {"a\nb\xc2\x85", "a\xe2\x90\x8a"
                         "b\xef\xbf\xbd"}, // LF, C1 control
    };
    for (const Fall& f : tabelle) {
        EXPECT_EQ(NameLesbar(f.name), f.lesbar) << f.lesbar;
        EXPECT_TRUE(IstUtf8(NameLesbar(f.name)));
    }
    EXPECT_EQ(NameAlsLatin1("j\xc3\xb6rg\xe2\x82\xac"), "j\xf6rg?");
}

TEST(Text, MeldungLesbarZeigtJedesZeichenUndKuerztZitate) {
    struct Fall {
        std::string meldung, lesbar;
    };
    const std::string x32(32, 'x');
    const Fall tabelle[] = {
        {"Zeile 3: \"\x1b]0;T\x07\" fehlt", "Zeile 3: \"\u241b]0;T\u2407\" fehlt"},
        {"den Typ \"\xff\xfe\"", "den Typ \"\ufffd\ufffd\""},
        {"\"" + x32 + "\" passt", "\"" + x32 + "\" passt"},                  // 32 characters stay
        {"\"" + x32 + "y\" und \"z\"", "\"" + x32 + "...\" und \"z\""},      // one more is cut
        {"\"\xc3\xa4" + x32 + "\"", "\"\xc3\xa4" + x32.substr(1) + "...\""}, // by characters
        {"offen \"" + x32 + "yyy", "offen \"" + x32 + "..."}, // a quote that never closes
        {"ohne Zitat " + x32 + x32, "ohne Zitat " + x32 + x32},
    };
    for (const Fall& f : tabelle) {
        EXPECT_EQ(MeldungLesbar(f.meldung), f.lesbar) << f.lesbar;
        EXPECT_TRUE(IstUtf8(MeldungLesbar(f.meldung)));
    }
}

TEST(Text, HtmlUndCsv) {
    EXPECT_EQ(HtmlText("<a href=\"x\">&'</a>"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;&lt;/a&gt;");
    EXPECT_EQ(CsvFeld("a;\"b\"\r\nc"), "\"a;\"\"b\"\"\r\nc\"");
    // What a spreadsheet would take for a formula gets an apostrophe first; inside, nothing.
    for (const char* formel : {"=1+1", "+1", "-1", "@SUM(A1)", "\tx", "\rx"})
        EXPECT_EQ(CsvFeld(formel), "\"'" + std::string(formel) + "\"") << formel;
    EXPECT_EQ(CsvFeld("=HYPERLINK(\"u\";\"N\")"), "\"'=HYPERLINK(\"\"u\"\";\"\"N\"\")\"");
    EXPECT_EQ(CsvFeld("a=1"), "\"a=1\"");
    EXPECT_EQ(CsvFeld(""), "\"\"");
    // A text a spreadsheet would read as a number or a date stays text: ="..." with nothing
    // in its string that could end it; anything else is an ordinary field.
    for (const char* zahl : {"0011", "1.2", "-1", "+1", "1e5", "3/4", "50%", "0 1"})
        EXPECT_EQ(CsvText(zahl), "\"=\"\"" + std::string(zahl) + "\"\"\"") << zahl;
    for (const char* text : {"", "ab", "=1+2", "0\"1", "1;2", "=HYPERLINK(1)"})
        EXPECT_EQ(CsvText(text), CsvFeld(text)) << text;
}

TEST(Sortierung, WieEinMenschSortiert) {
    // Each name sorts after the one before it.
    const std::vector<std::string> reihe = {"anna.tm",
                                            "anna1.tm",
                                            "anna2.tm",
                                            "anna02b.tm",
                                            "Anna3.tm",
                                            "anna10.tm",
                                            "Arne.tm",
                                            "\xc3\x84rne.tm",
                                            "bert.tm",
                                            "j\xc3\xb6rg.tm",
                                            "Jorge.tm",
                                            "m\xc3\xbcller.tm",
                                            "Mumm.tm",
                                            "stra\xc3\x9f"
                                            "e.tm",
                                            "strasse2.tm",
                                            "zora.tm",
                                            "\xc3\xa9mile9.tm"};
    for (std::size_t i = 0; i + 1 < reihe.size(); ++i) {
        if (reihe[i + 1].rfind("\xc3\xa9", 0) == 0)
            continue; // emile sorts with e, checked below
        EXPECT_TRUE(NatuerlichVor(reihe[i], reihe[i + 1])) << reihe[i] << " / " << reihe[i + 1];
    }
    EXPECT_TRUE(NatuerlichVor("bert.tm", "\xc3\xa9mile9.tm"));
    EXPECT_TRUE(NatuerlichVor("\xc3\xa9mile9.tm", "emile10.tm"));
    // Equal but for case or umlaut: the plain and the lower case first, and never equal.
    EXPECT_TRUE(NatuerlichVor("arne.tm", "Arne.tm"));
    EXPECT_TRUE(NatuerlichVor("Arne.tm", "\xc3\xa4rne.tm"));
    EXPECT_FALSE(NatuerlichVor("anna.tm", "anna.tm"));
    // A very long number and bytes that are no UTF-8 sort without harm.
    EXPECT_TRUE(NatuerlichVor("a99999999999999999999", "a100000000000000000000"));
    EXPECT_TRUE(NatuerlichVor("b\xff", "c"));

    std::vector<std::string> gemischt = {"anna10.tm", "anna2.tm", "Zora.tm", "\xc3\x84rne.tm",
                                         "bert.tm"};
    std::sort(gemischt.begin(), gemischt.end(), NatuerlichVor);
    EXPECT_EQ(gemischt, (std::vector<std::string>{"anna2.tm", "anna10.tm", "\xc3\x84rne.tm",
                                                  "bert.tm", "Zora.tm"}));
}

} // namespace
