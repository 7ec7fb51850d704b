// The task sheet's content: headings from the teacher's machine or empty rows and columns,
// the cells and configurations only in the answer key, the start tapes from the cases.

#include "MaschinenHilfe.h"

#include "model/unterricht/UAufgabenblatt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char* const kAufgabe = "Titel: Einsen\n"
                             "Aufgabe:\n"
                             "Haenge eine 1 an.\n"
                             "Ende\n"
                             "Fall \"11\" -> Zustand 2\n"
                             "Fall \"1^1\" Start 1 -> Zustand 2\n"
                             "Fall \"\" -> Zustand 2\n";

TAufgabe Aufgabe() {
    const TAufgabeGelesen g = AufgabeAusText(kAufgabe, "e.tmtest");
    EXPECT_TRUE(g.Ok()) << g.FehlerText();
    return g.Aufgabe;
}

// Walks right over its 1s and writes one more; state 1 is never named at the start.
void Lehrer(TMaschine& m) {
    hilfe::Tafel(m, {"Z0 1 : 1 R Z0", "Z0 _ : 1 N Z2", "Z1 1 : 1 L Z0"});
}

TEST(Aufgabenblatt, KoepfeVonDerMaschineZellenNurInDerLoesung) {
    TMaschine m;
    Lehrer(m);
    const TAufgabe a = Aufgabe();
    const TAufgabenblatt leer = AufgabenblattMachen(a, &m, {});
    EXPECT_EQ(leer.Titel, "Einsen");
    EXPECT_EQ(leer.Aufgabentext, "Haenge eine 1 an.");
    EXPECT_EQ(leer.Zeilenkoepfe, (std::vector<std::string>{"Z0", "Z1", "Z2"}));
    EXPECT_EQ(leer.Spaltenkoepfe, (std::vector<std::string>{"1", "\u25A1"})); // blank last
    for (const auto& reihe : leer.Zellen)
        for (const std::string& zelle : reihe)
            EXPECT_EQ(zelle, "");
    EXPECT_TRUE(leer.Konfigurationen.Anfang.empty());
    EXPECT_EQ(leer.KonfigLeerzeilen, 4u); // "11": three steps, four configurations
    EXPECT_FALSE(leer.MitDiagramm);

    TBlattWahl wahl;
    wahl.Loesung = true;
    const TAufgabenblatt key = AufgabenblattMachen(a, &m, wahl);
    EXPECT_EQ(key.Zellen, (std::vector<std::vector<std::string>>{
                              {"1 R Z0", "1 N Z2"}, {"1 L Z0", ""}, {"", ""}}));
    ASSERT_EQ(key.Konfigurationen.Anfang.size(), 4u);
    EXPECT_EQ(KonfigurationText(key.Konfigurationen.Anfang.back()), "11 Z2 1");
    EXPECT_TRUE(key.MitDiagramm);

    // Another input for the configurations, in the file's start state.
    wahl.Eingabe = "1";
    const TAufgabenblatt eins = AufgabenblattMachen(a, &m, wahl);
    EXPECT_EQ(eins.KonfigEingabe, "1");
    EXPECT_EQ(KonfigurationText(eins.Konfigurationen.Anfang.back()), "1 Z2 1");
}

TEST(Aufgabenblatt, StartbaenderAusDenFaellen) {
    TBlattWahl wahl;
    const TAufgabe a = Aufgabe();
    const TAufgabenblatt b = AufgabenblattMachen(a, nullptr, wahl);
    ASSERT_EQ(b.Baender.size(), 2u);
    EXPECT_EQ(b.Baender[0].Zellen, (std::vector<std::string>{"", "", "1", "1", "", ""}));
    EXPECT_EQ(b.Baender[0].Kopf, 2u);
    EXPECT_EQ(b.Baender[1].Eingabe, "1^1");
    EXPECT_EQ(b.Baender[1].Start, 1);
    EXPECT_EQ(b.Baender[1].Kopf, 3u); // the head on the second 1
    wahl.Faelle = 1;
    EXPECT_EQ(AufgabenblattMachen(a, nullptr, wahl).Baender.size(), 1u);
}

TEST(Aufgabenblatt, LeereZeilenUndSpaltenOhneMaschineOderNachWahl) {
    TBlattWahl wahl;
    wahl.Zeilen = 5;
    wahl.Spalten = 2;
    const TAufgabenblatt b = AufgabenblattMachen(Aufgabe(), nullptr, wahl);
    EXPECT_EQ(b.Zeilenkoepfe, std::vector<std::string>(5));
    EXPECT_EQ(b.Spaltenkoepfe, std::vector<std::string>(2));
    EXPECT_EQ(b.Zellen.size(), 5u);
    // The teacher's choice wins over the machine's headings.
    TMaschine m;
    Lehrer(m);
    EXPECT_EQ(AufgabenblattMachen(Aufgabe(), &m, wahl).Zeilenkoepfe.size(), 5u);

    wahl.Loesung = true;
    EXPECT_THROW(AufgabenblattMachen(Aufgabe(), nullptr, wahl), std::runtime_error);
}

TEST(Aufgabenblatt, HtmlHaeltDenTextWieGeschriebenUndMaskiert) {
    TAufgabe a = Aufgabe();
    a.Aufgabentext = "<b>fett?</b>\n  eingerueckt";
    const std::string html = AufgabenblattHtml(AufgabenblattMachen(a, nullptr, {}), "", 0, "l", 9);
    EXPECT_NE(html.find("&lt;b&gt;fett?&lt;/b&gt;\n  eingerueckt"), std::string::npos);
    EXPECT_NE(html.find("<img src=\"l\" width=\"1\" height=\"9\">"), std::string::npos);
}

} // namespace
