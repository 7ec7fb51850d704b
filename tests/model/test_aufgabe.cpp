// Test files (tmtest): what a sound file says, and the message for each kind of fault.

#include "model/unterricht/UAufgabe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Keywords are read in any case, CRLF and LF may be mixed, and states may be written with or
// without Z and separated by a comma. A # outside quotes cuts off the rest of the line, so the
// title Palindrome #3 comes out as Palindrome.
TEST(Aufgabe, LiestKopfUndFaelle) {
    const TAufgabeGelesen g = AufgabeAusText("# Kommentar\r\n"
                                             "Titel:  Palindrome #3 \r\n"
                                             "start: Z2\n"
                                             "GRENZE: 500\n"
                                             "Ja: 6, Z8\n"
                                             "Nein: 7\n"
                                             "\n"
                                             "Fall \"abba\" -> ja   # gerade Laenge\n"
                                             "Fall \"\" Start 0 Grenze 9 -> haelt nicht\n"
                                             "Fall \"a\"\"b # c\"->nein\n"
                                             "Fall \"x^ y\" -> Band \" ^1100 \" Zustand -3\n",
                                             "ordner/aufgabe.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    const TAufgabe& a = g.Aufgabe;
    EXPECT_EQ(a.Titel, "Palindrome");
    EXPECT_EQ(a.Start, 2);
    EXPECT_EQ(a.Grenze, 500);
    EXPECT_EQ(a.JaZustaende, (std::vector<std::int32_t>{6, 8}));
    EXPECT_EQ(a.NeinZustaende, (std::vector<std::int32_t>{7}));
    ASSERT_EQ(a.Faelle.size(), 4u);

    EXPECT_EQ(a.Faelle[0].Nummer, 1);
    EXPECT_EQ(a.Faelle[0].Zeile, 8);
    EXPECT_EQ(a.Faelle[0].Eingabe, "abba");
    EXPECT_TRUE(a.Faelle[0].Erwartet.Ja);
    EXPECT_EQ(a.Faelle[0].Start, 2); // the file's
    EXPECT_EQ(a.Faelle[0].Grenze, 500);

    EXPECT_EQ(a.Faelle[1].Eingabe, "");
    EXPECT_EQ(a.Faelle[1].Start, 0); // the case's own
    EXPECT_EQ(a.Faelle[1].Grenze, 9);
    EXPECT_EQ(a.Faelle[1].Erwartet.Art, TErwartung::TArt::HaeltNicht);

    EXPECT_EQ(a.Faelle[2].Eingabe, "a\"b # c"); // "" is a quote, # inside quotes no comment
    EXPECT_TRUE(a.Faelle[2].Erwartet.Nein);

    // The ^ stays in the texts as written; BandAusText, tested below, is what splits at it.
    EXPECT_EQ(a.Faelle[3].Eingabe, "x^ y");
    EXPECT_EQ(a.Faelle[3].Erwartet.Band, " ^1100 ");
    EXPECT_EQ(a.Faelle[3].Erwartet.Zustand, -3);
    // The state comes first whatever the order in the file, and the tape's own leading blank
    // follows the separating one, hence two blanks.
    EXPECT_EQ(ErwartungText(a.Faelle[3].Erwartet), "Z-3, Band  ^1100 ");
}

TEST(Aufgabe, VorgabenUndTitelAusDemDateinamen) {
    // Without Titel, Start and Grenze the title falls back to the file name, without its folder
    // but with its ending, the start state to 0 and the limit to 1000000. The last line also needs
    // no line end.
    const TAufgabeGelesen g = AufgabeAusText("Fall \"1\" -> Zustand 3", "ordner/uebung.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    EXPECT_EQ(g.Aufgabe.Titel, "uebung.tmtest");
    EXPECT_EQ(g.Aufgabe.Faelle[0].Start, 0);
    EXPECT_EQ(g.Aufgabe.Faelle[0].Grenze, 1000000);
}

TEST(Aufgabe, AufgabentextSoWieGeschrieben) {
    // Inside the block nothing is a statement or a comment: "Titel:", "Fall", "#" and
    // quotes stay text; indentation and empty lines stay; "Ende" closes in any case.
    const TAufgabeGelesen g = AufgabeAusText("Titel: T\n"
                                             "  aufgabe:  \r\n"
                                             "Schreibe eine Maschine, die # zaehlt.\r\n"
                                             "\n"
                                             "  Titel: \"kein Titel\"\n"
                                             "Fall \"a\" -> ja\n"
                                             "  eNDE \n"
                                             "Fall \"1\" -> Zustand 3\n",
                                             "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    EXPECT_EQ(g.Aufgabe.Titel, "T");
    // Line ends come out as a bare LF even where the file has CRLF, and the line break before the
    // closing line is not part of the text.
    EXPECT_EQ(g.Aufgabe.Aufgabentext, "Schreibe eine Maschine, die # zaehlt.\n"
                                      "\n"
                                      "  Titel: \"kein Titel\"\n"
                                      "Fall \"a\" -> ja");
    ASSERT_EQ(g.Aufgabe.Faelle.size(), 1u);
    EXPECT_EQ(g.Aufgabe.Faelle[0].Zeile, 8);
    EXPECT_EQ(AufgabeAusText("Fall \"1\" -> Zustand 3\n", "t.tmtest").Aufgabe.Aufgabentext, "");

    // In UTF-8 the text is Latin-1 as the title; a "#" in it shields nothing.
    const TAufgabeGelesen u = AufgabeAusText(
        "Aufgabe:\n\xc3\xa4 # \xe2\x82\xac\nEnde\nFall \"1\" -> Zustand 3\n", "u.tmtest");
    EXPECT_EQ(u.Aufgabe.Aufgabentext, "");
    ASSERT_EQ(u.Fehler.size(), 1u);
    EXPECT_EQ(u.Fehler[0].Zeile, 2);
    const TAufgabeGelesen l =
        AufgabeAusText("Aufgabe:\n\xc3\xa4 \xc3\xbc\nEnde\nFall \"1\" -> Zustand 3\n", "l.tmtest");
    ASSERT_TRUE(l.Ok()) << l.FehlerText();
    EXPECT_EQ(l.Aufgabe.Aufgabentext, "\xe4 \xfc");
}

// One faulty file. meldung is compared with the full FehlerText, so a second, unexpected message
// fails the entry as well.
struct Kaputt {
    const char* text;
    const char* meldung; // the whole message text
};

TEST(Aufgabe, FehlerMitDateiZeileUndGrund) {
    const std::string fall = "Fall \"a\" -> Zustand 1\n";
    // Having no case concerns the whole file, so that message carries no line number, and it comes
    // only when nothing else is wrong: Start: x alone reports just the bad state. A second
    // Aufgabe: is still read up to its Ende, so the Fall inside it brings no message of its own.
    // Where a later rule is tested the earlier ones are met first: "ja nein" needs both lists, or
    // the absent one would be reported instead. 2147483648 is one more than a signed 32-bit number
    // can hold.
    const Kaputt tabelle[] = {
        {"Aufgabe:\nText\nFall \"a\" -> Zustand 1\n",
         "t.tmtest:1: Der Aufgabentext endet nicht: es fehlt eine Zeile \"Ende\"\n"},
        {"Aufgabe: Text\n", "t.tmtest:1: Nach \"Aufgabe:\" steht nichts auf der Zeile: der Text "
                            "folgt auf den naechsten Zeilen, bis zu einer Zeile \"Ende\"\n"},
        {"Aufgabe:\nEnde\nAufgabe:\nFall \"x\"\nEnde\n",
         "t.tmtest:3: Aufgabe steht schon in Zeile 1\n"},
        {"Fall \"a\" -> Zustand 1\nAufgabe:\nFall \"x\"\nEnde\n",
         "t.tmtest:2: Aufgabe muss vor dem ersten Fall stehen\n"},
        {"", "t.tmtest: Die Datei enthaelt keinen Fall (Zeilen wie: Fall \"abba\" -> ja)\n"},
        {"# nur Kommentar\n\n", "t.tmtest: Die Datei enthaelt keinen Fall (Zeilen wie: Fall "
                                "\"abba\" -> ja)\n"},
        {"Fal \"a\" -> ja\n",
         "t.tmtest:1: Unbekannte Angabe \"Fal\" (erlaubt: Titel, Start, Grenze, Ja, Nein, Fall)\n"},
        {"\"a\" -> ja\n", "t.tmtest:1: Unbekannte Angabe \"\"a\" -> ja\" (erlaubt: Titel, Start, "
                          "Grenze, Ja, Nein, Fall)\n"},
        {"Start: x\n", "t.tmtest:1: Start braucht genau einen Zustand, etwa: Start: 0\n"},
        {"Start: 1 2\n", "t.tmtest:1: Start braucht genau einen Zustand, etwa: Start: 0\n"},
        {"Grenze: 0\n", "t.tmtest:1: Grenze muss eine ganze Zahl von 1 bis 2147483647 sein\n"},
        {"Grenze: 2147483648\n",
         "t.tmtest:1: Grenze muss eine ganze Zahl von 1 bis 2147483647 sein\n"},
        {"Titel: a\nTitel: b\n", "t.tmtest:2: Titel steht schon in Zeile 1\n"},
        {"Titel:\n", "t.tmtest:1: Der Titel ist leer\n"},
        {"Ja:\n", "t.tmtest:1: Ja braucht mindestens einen Zustand, etwa: Ja: 6\n"},
        {"Ja: 6\nNein: 7 6\n", "t.tmtest:2: Z6 ist schon Ja-Zustand\n"},
        {"Nein: sechs\n", "t.tmtest:1: Zustand erwartet statt \"sechs\"\n"},
        {"Fall abba -> ja\n",
         "t.tmtest:1: Eingabe in Anfuehrungszeichen erwartet, etwa: Fall \"abba\" -> ja\n"},
        {"Fall \"abba -> ja\n", "t.tmtest:1: Anfuehrungszeichen nicht geschlossen\n"},
        {"Fall \"abba\" ja\n", "t.tmtest:1: Unbekannte Angabe \"ja\" im Fall (erlaubt: Start, "
                               "Grenze, dann -> und die Erwartung)\n"},
        {"Fall \"abba\"\n",
         "t.tmtest:1: \"->\" und die Erwartung fehlen, etwa: Fall \"abba\" -> ja\n"},
        {"Fall \"abba\" ->\n", "t.tmtest:1: Nach \"->\" fehlt die Erwartung (ja, nein, Zustand "
                               "N, Band \"...\" oder haelt nicht)\n"},
        {"Fall \"a\" Grenze -> Zustand 1\n",
         "t.tmtest:1: Grenze muss eine ganze Zahl von 1 bis 2147483647 sein\n"},
        {"Fall \"a\" Start -> Zustand 1\n", "t.tmtest:1: Zustand erwartet statt \"->\"\n"},
        {"Fall \"a\" -> ja\n",
         "t.tmtest:1: \"ja\" braucht vorher eine Zeile \"Ja:\" mit den Ja-Zustaenden\n"},
        {"Fall \"a\" -> nein\n",
         "t.tmtest:1: \"nein\" braucht vorher eine Zeile \"Nein:\" mit den Nein-Zustaenden\n"},
        {"Ja: 1\nNein: 2\nFall \"a\" -> ja nein\n", "t.tmtest:3: \"ja\" und \"nein\" zugleich\n"},
        {"Ja: 1\nFall \"a\" -> ja Zustand 1\n", "t.tmtest:2: \"ja\" und Zustand zugleich\n"},
        {"Fall \"a\" -> Zustand 1 Zustand 2\n", "t.tmtest:1: Zustand doppelt\n"},
        {"Fall \"a\" -> Zustand\n",
         "t.tmtest:1: Nach \"Zustand\" fehlt der Zustand, etwa: Zustand 3\n"},
        {"Fall \"a\" -> Band 11\n", "t.tmtest:1: Nach \"Band\" fehlt das Band in "
                                    "Anfuehrungszeichen, etwa: Band \"1100\"\n"},
        {"Fall \"a\" -> Band \"1\" Band \"2\"\n", "t.tmtest:1: Band doppelt\n"},
        {"Fall \"a\" -> haelt nicht Zustand 2\n",
         "t.tmtest:1: \"haelt nicht\" steht allein, ohne ja, nein, Zustand oder Band\n"},
        {"Fall \"a\" -> haelt\n", "t.tmtest:1: Unbekannte Erwartung \"haelt\" (erlaubt: ja, "
                                  "nein, Zustand N, Band \"...\", haelt nicht)\n"},
        {"Fall \"a\" -> vielleicht\n", "t.tmtest:1: Unbekannte Erwartung \"vielleicht\" "
                                       "(erlaubt: ja, nein, Zustand N, Band \"...\", haelt "
                                       "nicht)\n"},
        {("Fall \"a\" -> Zustand 1\nGrenze: 5\n"),
         "t.tmtest:2: Grenze muss vor dem ersten Fall stehen\n"},
    };
    for (const Kaputt& k : tabelle) {
        SCOPED_TRACE(k.text);
        const TAufgabeGelesen g = AufgabeAusText(k.text, "t.tmtest");
        EXPECT_FALSE(g.Ok());
        EXPECT_EQ(g.FehlerText(), k.meldung);
    }
    // Every faulty line is reported, in line order, and sound cases around them still count.
    const TAufgabeGelesen g =
        AufgabeAusText(fall + "Fall \"b\" -> ?\n" + fall + "Start: 1\n", "t.tmtest");
    EXPECT_EQ(g.FehlerText(), "t.tmtest:2: Unbekannte Erwartung \"?\" (erlaubt: ja, nein, "
                              "Zustand N, Band \"...\", haelt nicht)\n"
                              "t.tmtest:4: Start muss vor dem ersten Fall stehen\n");
    EXPECT_EQ(g.Aufgabe.Faelle.size(), 2u);
}

TEST(Aufgabe, HaeltNichtAuchMitUmlautInLatin1) {
    // The lone byte e4 is not valid UTF-8, so the text is read as Latin-1, where it is an ä.
    const TAufgabeGelesen g = AufgabeAusText("Fall \"\" -> h\xe4lt nicht\n", "t.tmtest");
    ASSERT_TRUE(g.Ok()) << g.FehlerText();
    EXPECT_EQ(g.Aufgabe.Faelle[0].Erwartet.Art, TErwartung::TArt::HaeltNicht);
}

TEST(Aufgabe, Utf8MitOderOhneBomUndLatin1) {
    struct Fall {
        const char* name;
        std::string text;
        std::string eingabe; // of the only case, as Latin-1
        std::string titel;
    };
    // Some literals are split after an escape because a hex escape takes in every hex digit that
    // follows: in \x9cbung the b would belong to it. A leading BOM is no part of the first line,
    // and a comment may hold symbols outside Latin-1. In the last entry the # in quotes must be
    // told from the one that starts the comment: the ä after the first is converted, the euro sign
    // after the second is ignored.
    const Fall tabelle[] = {
        {"UTF-8",
         "Titel: \xc3\x9c"
         "bung\nFall \"\xc3\xa4\xc3\xb6\" -> Zustand 1\n",
         "\xe4\xf6",
         "\xdc"
         "bung"},
        {"UTF-8 mit BOM",
         "\xef\xbb\xbf"
         "Titel: x\r\nFall \"\xc3\xa4\" -> Zustand 1\r\n",
         "\xe4", "x"},
        {"BOM, nur ASCII",
         "\xef\xbb\xbf"
         "Fall \"ae\" -> Zustand 1\n",
         "ae", "t.tmtest"},
        {"Latin-1",
         "Titel: \xdc"
         "bung\nFall \"\xe4\" -> Zustand 1\n",
         "\xe4",
         "\xdc"
         "bung"},
        {"Euro im Kommentar", "Fall \"a\" -> Zustand 1 # 5 \xe2\x82\xac\n", "a", "t.tmtest"},
        {"# in Anfuehrungszeichen", "Fall \"#\xc3\xa4\" -> Zustand 1 # \xe2\x82\xac\n", "#\xe4",
         "t.tmtest"},
    };
    for (const Fall& f : tabelle) {
        SCOPED_TRACE(f.name);
        const TAufgabeGelesen g = AufgabeAusText(f.text, "t.tmtest");
        ASSERT_TRUE(g.Ok()) << g.FehlerText();
        // Guards the index 0 below. A failing ASSERT leaves the whole test, so the entries after
        // it are then not run.
        ASSERT_EQ(g.Aufgabe.Faelle.size(), 1u);
        EXPECT_EQ(g.Aufgabe.Faelle[0].Eingabe, f.eingabe);
        EXPECT_EQ(g.Aufgabe.Titel, f.titel);
    }
}

TEST(Aufgabe, ZeichenAusserhalbVonLatin1MitSeinerZeile) {
    const TAufgabeGelesen g = AufgabeAusText("Ja: 1\n"
                                             "Fall \"\xc3\xa4\" -> ja\n"
                                             "Fall \"\xe2\x82\xac\" -> ja\n"
                                             "Fall \"b\" -> vielleicht\n",
                                             "ordner/t.tmtest");
    EXPECT_EQ(g.FehlerZeilen(),
              (std::vector<std::string>{
                  "ordner/t.tmtest, Zeile 3: Das Zeichen U+20AC (Spalte 7) gibt es in Latin-1 "
                  "nicht: keine Bandzelle kann es tragen",
                  "ordner/t.tmtest, Zeile 4: Unbekannte Erwartung \"vielleicht\" (erlaubt: ja, "
                  "nein, Zustand N, Band \"...\", haelt nicht)"}));
    // A BOM commits the file to UTF-8, so the lone byte e4 is a fault here and not, as in a file
    // without one, a sign that the text is Latin-1.
    const TAufgabeGelesen bomKaputt = AufgabeAusText("\xef\xbb\xbf"
                                                     "Fall \"\xe4\" -> Zustand 1\n",
                                                     "t");
    ASSERT_EQ(bomKaputt.Fehler.size(), 1u);
    EXPECT_EQ(bomKaputt.Fehler[0].Zeile, 1);
    // The length 6 is given because the text holds zero bytes: a string built from the pointer
    // alone would end after the F. The first two bytes are the UTF-16 little-endian mark.
    const TAufgabeGelesen utf16 = AufgabeAusText(std::string("\xff\xfe"
                                                             "F\0a\0",
                                                             6),
                                                 "t");
    ASSERT_EQ(utf16.Fehler.size(), 1u);
    EXPECT_NE(utf16.Fehler[0].Text.find("UTF-16"), std::string::npos);
}

TEST(Aufgabe, NichtLesbareDatei) {
    // A file that cannot be opened does not throw: the failure comes back as a fault without a
    // line number, through the same FehlerText as a fault in the text.
    const TAufgabeGelesen g = AufgabeLaden("/tmp/gibt-es-nicht-4711.tmtest");
    EXPECT_EQ(g.FehlerText(),
              "/tmp/gibt-es-nicht-4711.tmtest: Datei nicht lesbar: File not found\n");
    const TAufgabeGelesen ordner = AufgabeLaden("/");
    EXPECT_FALSE(ordner.Ok());
    EXPECT_NE(ordner.FehlerText().find("Datei nicht lesbar"), std::string::npos);
    // The grader's messages are German throughout.
    EXPECT_EQ(AufgabeLaden("/tmp/gibt-es-nicht-4711.tmtest", true).FehlerZeilen(),
              (std::vector<std::string>{"/tmp/gibt-es-nicht-4711.tmtest: Datei nicht gefunden"}));
    // With true as the second argument the reason stands alone, without the words "Datei nicht
    // lesbar" before it.
    EXPECT_EQ(AufgabeLaden("/", true).FehlerZeilen(),
              (std::vector<std::string>{"/: Ist ein Ordner"}));
}

TEST(Aufgabe, BandAusDerSchreibweiseDesBandEditors) {
    struct Fall {
        const char* text;
        const char* links;
        char zeichen;
        const char* rechts;
        bool mitKopf;
    };
    // The first ^ marks the head: the symbol right after it goes to Zeichen, what precedes it to
    // Links and the rest to Rechts. So a^b^c gives a, b and ^c, the second ^ being an ordinary
    // symbol. With nothing after the mark the head stands on a blank. Without a mark it takes the
    // first symbol, or a blank for an empty text, and MitKopf is false.
    const Fall tabelle[] = {
        {"", "", ' ', "", false},        {"abc^", "abc", ' ', "", true},
        {"^x", "", 'x', "", true},       {"xyz", "", 'x', "yz", false},
        {"a^b^c", "a", 'b', "^c", true}, {"a b^ c", "a b", ' ', "c", true},
    };
    for (const Fall& f : tabelle) {
        const TBandText b = BandAusText(f.text);
        EXPECT_EQ(b.Links, f.links) << f.text;
        EXPECT_EQ(b.Zeichen, f.zeichen) << f.text;
        EXPECT_EQ(b.Rechts, f.rechts) << f.text;
        EXPECT_EQ(b.MitKopf, f.mitKopf) << f.text;
    }
}

} // namespace

namespace {

// Every example machine has a sound test file beside it (CI grades them with the grader).
TEST(Aufgabe, JedeBeispielmaschineHatIhreTestdatei) {
    // Counted so that a folder without machines fails at the end instead of passing with nothing
    // checked.
    int maschinen = 0;
    // Reads the folder itself but not its subfolders. If the folder does not exist, the iterator
    // throws, which fails the test.
    for (const auto& eintrag : std::filesystem::directory_iterator(ZELLOMAT_BEISPIELE)) {
        if (eintrag.path().extension() != ".tm")
            continue;
        ++maschinen;
        // A copy, since path() returns a const reference and replace_extension changes the path in
        // place: palindrom.tm becomes palindrom.tmtest.
        auto test = eintrag.path();
        test.replace_extension(".tmtest");
        // An absent test file needs no check of its own: AufgabeLaden reports it as a fault, so
        // Ok() is false below.
        const TAufgabeGelesen g = AufgabeLaden(test.string());
        EXPECT_TRUE(g.Ok()) << g.FehlerText();
    }
    EXPECT_GT(maschinen, 0);
}

} // namespace
