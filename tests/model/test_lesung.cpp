// The reader's account of what it did with a typed instruction, and the tape editor's reading
// of its notation.

#include "model/eingabe/UBandLesung.h"
#include "model/eingabe/ULesung.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UBefehl.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The tape is static so that the returned reference outlives the call; with a plain local it would
// dangle. It is built on the first call and then shared by the tests here.
const std::bitset<256>& Bewegungen() {
    static const TBand band;
    return band.Bewegungen();
}

// Cuts spaces at the end only. AlsText ends an instruction without breakpoint in two spaces, which
// VorschauText does not show, so the two can be compared only after this. The empty check comes
// first because back() on an empty string is undefined.
std::string OhneBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

using A = THinweisArt;
// A refused text previews "Wird abgelehnt: " and its one sentence (test_ablehnung).
constexpr const char* kAbgelehnt = "Wird abgelehnt: ";

// One typed text with what the reader must report. Vorschau is either the instruction in its
// normal spelling or a sentence starting with "Wird abgelehnt: ". Hints alone do not mean a
// refusal: a control code as symbol gives Unsichtbar and is still shown as read.
struct HinweisFall {
    const char* Text;
    std::vector<A> Arten; // in the order reported
    const char* Vorschau;
};

class Hinweise : public ::testing::TestWithParam<HinweisFall> {};

TEST_P(Hinweise, SagenWasDerLeserTat) {
    const HinweisFall& f = GetParam();
    const TLesung l = BefehlLesen(f.Text, Bewegungen());
    std::vector<A> arten;
    for (const THinweis& h : l.Hinweise)
        arten.push_back(h.Art);
    EXPECT_EQ(arten, f.Arten);
    if (std::string_view(f.Vorschau) == kAbgelehnt)
        EXPECT_EQ(VorschauText(l).rfind(kAbgelehnt, 0), 0u) << VorschauText(l);
    else
        EXPECT_EQ(VorschauText(l), f.Vorschau);
}

const HinweisFall kHinweisFaelle[] = {
    {"Z0 A : B R Z1 *", {}, "Z0 A : B R Z1 *"},
    {"z0a:brz1", {}, "Z0 a : b R Z1"},
    {"Q3 7 : 8 l Q4", {}, "Z3 7 : 8 L Z4"},
    {"Z0 _ : _ N Z0", {}, "Z0 _ : _ N Z0"},
    {"Z0 * : * R Z1", {}, "Z0 * : * R Z1"}, // "*" as a symbol is no misplaced mark
    // Nothing guessed: lower-case letters, extra spaces, a control code as symbol.
    {"  z0   a :  b   r  z1  ", {}, "Z0 a : b R Z1"},
    {"Z0 \x01 : a R Z1", {A::Unsichtbar}, "Z0 \x01 : a R Z1"},
    // The teacher's traps: read by a machine file, refused by the table editor.
    {"Z0 a : a X Z1", {A::KeinKopfbefehl}, kAbgelehnt},
    {"Z0 1 : 0 links Z1", {A::MehrereZeichen}, kAbgelehnt},
    {"Z0 11 : 0 L Z1", {A::Verbunden}, kAbgelehnt},
    {"Z0 1 : 0 L Z1 2", {A::Verbunden}, kAbgelehnt},
    {"Z0 ab : a R Z1", {A::Ignoriert, A::MehrereZeichen, A::OhneZustand}, kAbgelehnt},
    {"Z0 a : a R Z", {A::OhneFolgeZustand}, kAbgelehnt},
    {"Z0 : a R Z1", {A::OhneZustand}, kAbgelehnt},
    {"Z0 A : B R Z-1", {A::MehrereZeichen, A::KeinKopfbefehl, A::Minus}, kAbgelehnt},
    {"Z-5 A : B R Z1", {A::Minus}, kAbgelehnt},
    {"Z0 A : B R *1", {A::Stern}, kAbgelehnt},
    {"xyz Z0 A : B R Z1 *", {A::Ignoriert}, kAbgelehnt},
    {"Z10 AB : C R Z2", {A::Ignoriert, A::MehrereZeichen, A::OhneZustand}, kAbgelehnt},
    {"Z0 A : B R Z1 *x",
     {A::MehrereZeichen, A::KeinKopfbefehl, A::OhneFolgeZustand, A::Stern},
     kAbgelehnt},
    {"Z0 \t: B\x01 R Z1", {A::Unsichtbar, A::MehrereZeichen, A::Unsichtbar}, kAbgelehnt},
    // States without a table key are read, but refused by the editor.
    {"Z2147483 A : B R Z2147483", {}, "Z2147483 A : B R Z2147483"},
    {"Z2147484 A : B R Z1", {A::Bereich}, kAbgelehnt},
    {"Z0 A : B R Z999999999", {A::Bereich}, kAbgelehnt},
    // Refusals: one hint, the reason.
    {"Z0 A B R Z1", {A::Abgelehnt}, kAbgelehnt},
    {"", {A::Abgelehnt}, ""}, // nothing typed, nothing refused
    {"A : B R Z1", {A::Abgelehnt}, kAbgelehnt},
    {"0A : B R Z1", {A::Abgelehnt}, kAbgelehnt},
    {"Z0 A :", {A::Abgelehnt}, kAbgelehnt},
    {"Z0 A : B R *", {A::Abgelehnt}, kAbgelehnt},
    {"Z0 A : Z1", {A::Abgelehnt}, kAbgelehnt},
    {"Z0 A : 1", {A::Abgelehnt}, kAbgelehnt},
    {"Z1234567890 A : B R Z1", {A::Ueberlauf}, kAbgelehnt},
};

// The cases are named by their index in the table, so a row inserted in the middle renumbers those
// behind it.
INSTANTIATE_TEST_SUITE_P(Lesung, Hinweise, ::testing::ValuesIn(kHinweisFaelle));

TEST(Lesung, HinweiseZeigenAufIhreStelleImGetipptenText) {
    struct Fall {
        const char* Text;
        A Art;
        // Offset counted from zero, and length including the spaces inside. Length 0 marks a place
        // where something is missing: "Z0 A B" gives 6, the end of the text.
        std::size_t Von, Laenge;
    };
    // The overflow row shows the counting: ten digits with nine spaces between them start at
    // offset 2 and cover 19 characters.
    const Fall faelle[] = {
        {"Z0 a : a X Z1", A::KeinKopfbefehl, 9, 1},
        {"Z0 ab : a R Z1", A::MehrereZeichen, 3, 2},
        {"Z0 a : a R Z", A::OhneFolgeZustand, 12, 0}, // at the end, where the number is missing
        {"Z0 A : B R Z-1", A::Minus, 12, 1},
        {"xy z Z0 A : B R Z1", A::Ignoriert, 0, 4},    // "xy z": spaces inside count
        {"Z0 A : q  B R Z1", A::MehrereZeichen, 7, 4}, // "q  B"
        {"Z 1 2 3 4 5 6 7 8 9 0 A : B R Z1", A::Ueberlauf, 2, 19},
        {"Z0 A : B R 1", A::Abgelehnt, 7, 5},
        {"Z0 A B", A::Abgelehnt, 6, 0},
        {"Z0 11 : 0 L Z1", A::Verbunden, 1, 4},
        {"Z0 1 : 0 L Z1 2", A::Verbunden, 12, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Text);
        const TLesung l = BefehlLesen(f.Text, Bewegungen());
        // Hints of other kinds are passed over, so without this flag a text that lacks the
        // expected kind would run no check at all and pass.
        bool gefunden = false;
        for (const THinweis& h : l.Hinweise)
            if (h.Art == f.Art) {
                gefunden = true;
                EXPECT_EQ(h.Von, f.Von);
                EXPECT_EQ(h.Laenge, f.Laenge);
            }
        EXPECT_TRUE(gefunden);
    }
    // The line shown to the user counts from one, so offset 9 becomes "Stelle 10".
    EXPECT_EQ(HinweisZeile(BefehlLesen("Z0 a : a X Z1", Bewegungen()).Hinweise.at(0)),
              "Stelle 10: 'X' ist kein Kopfbefehl (L, R, N, S): N");
}

// The table editor's decision: the instruction read without guessing, or one sentence and
// the first place concerned (where the cursor goes), the guess that caused the others first.
TEST(Lesung, StrengFuerDenTafelEditor) {
    struct Fall {
        const char* Text;
        bool Angenommen;
        std::size_t Stelle;
    };
    const Fall faelle[] = {
        {"z0 a : b r z1", true, 0},
        {"Z0 A : B R Z1 *", true, 0},
        {"Z0 a : a X Z1", false, 9},
        {"Z0 11 : 0 L Z1", false, 3},
        {"Z0 ab : a R Z1", false, 3},
        {"xyz Z0 A : q B R Z1", false, 0},
        {"Z0 A : B R Z-1", false, 12},
        {"Z0 A : B R *1", false, 10},
        {"Z0 A B R Z1", false, 4},
        {"Z2147484 a : b R Z1", false, 1},
        {"Z123456789012 A : B R Z1", false, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Text);
        const TUebernahme u = BefehlStreng(f.Text, Bewegungen());
        EXPECT_EQ(u.Angenommen, f.Angenommen);
        EXPECT_EQ(u.Stelle, f.Stelle);
        EXPECT_EQ(u.Grund.empty(), f.Angenommen);
    }
    EXPECT_TRUE(BefehlStreng("Z123456789012 A : B R Z1", Bewegungen()).Ueberlauf);
    const TUebernahme klein = BefehlStreng("z0 a : b r z1", Bewegungen());
    EXPECT_EQ(AlsText(&klein.Befehl), "Z0 a : b R Z1  ");
    EXPECT_FALSE(Uebernahme(TLesung{}).Angenommen); // nothing read, nothing taken over
    // The lenient reading of machine files still makes an instruction of a guess.
    EXPECT_EQ(AlsText(BefehlAusText("Z0 11 : 0 L Z1", Bewegungen()).get()), "Z1 1 : 0 L Z1  ");
}

// For any text the account agrees with BefehlAusText: the same instruction, the same
// refusal, the same overflow; its hints stay inside the text, and a preview shown as read
// reads back as the very instruction.
TEST(Lesung, StimmtFuerJedenTextMitBefehlAusTextUeberein) {
    std::mt19937 zufall(20261216);
    const std::string alphabet = "Zz0123456789::  __**--aAbBRLNSrlnsXq\t\xe4";
    std::uniform_int_distribution<std::size_t> laenge(0, 24), wahl(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), anteil(0, 9);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const std::size_t l = laenge(zufall);
        for (std::size_t i = 0; i < l; ++i)
            text += anteil(zufall) == 0 ? static_cast<char>(byte(zufall)) : alphabet[wahl(zufall)];
        SCOPED_TRACE(text);
        const TLesung lesung = BefehlLesen(text, Bewegungen());
        std::unique_ptr<TBefehl> befehl;
        bool ueberlauf = false;
        try {
            befehl = BefehlAusText(text, Bewegungen());
        } catch (const EIntOverflow&) {
            ueberlauf = true;
        }
        ASSERT_EQ(lesung.Ergebnis == TLeseErgebnis::Ueberlauf, ueberlauf);
        ASSERT_EQ(lesung.Ergebnis == TLeseErgebnis::Gelesen, befehl != nullptr);
        if (lesung.Ergebnis != TLeseErgebnis::Gelesen) {
            ASSERT_EQ(lesung.Hinweise.size(), 1u);
        }
        for (const THinweis& h : lesung.Hinweise)
            ASSERT_LE(h.Von + h.Laenge, text.size());
        const std::string vorschau = VorschauText(lesung);
        ASSERT_EQ(vorschau.rfind(kAbgelehnt, 0) != 0, lesung.Uebernehmbar() || lesung.Leer);
        if (!lesung.Uebernehmbar())
            continue;
        ASSERT_EQ(vorschau, OhneBlanks(AlsText(befehl.get())));
        // The preview is the instruction's own text: it reads back as the same instruction,
        // and with nothing skipped, replaced or defaulted.
        const TLesung wieder = BefehlLesen(vorschau, Bewegungen());
        ASSERT_EQ(wieder.Ergebnis, TLeseErgebnis::Gelesen);
        EXPECT_EQ(AlsText(&wieder.Befehl), AlsText(befehl.get()));
        for (const THinweis& h : wieder.Hinweise)
            EXPECT_EQ(h.Art, A::Unsichtbar) << vorschau << ": " << h.Text;
    }
}

// ---------------------------------------------------------------- tape notation

TEST(BandLesung, GibtDieZellenUndDieHinweise) {
    // Links and Rechts are the cells on either side of the head, Zeichen the one under it. Without
    // a ^ the head stands on the first character, and behind the last one it stands on a blank.
    struct Fall {
        const char* Text;
        const char* Links;
        char Zeichen;
        const char* Rechts;
        std::vector<std::string> Hinweise; // the start of each hint
    };
    // Expected when the head is on a blank with text to its right: "^ 1011" gets it, while "abc^"
    // and "^ " do not.
    const std::string leerfeld = "Der Kopf steht auf einem Leerfeld vor dem Wort";
    // In "a^b^c" the first ^ sets the head on b, and the second stays on the tape as part of "^c",
    // reported as place 4 counted from one. Several underscores give a single hint, at the first:
    // "a_^_b" names only place 2.
    const Fall faelle[] = {
        {"", "", ' ', "", {}},
        {"^ ", "", ' ', "", {}},
        {"abc^", "abc", ' ', "", {}},
        {"xyz", "", 'x', "yz", {}},
        {"a b^ c", "a b", ' ', "c", {leerfeld}},
        {"^ 1011", "", ' ', "1011", {leerfeld}},
        {"^1011", "", '1', "011", {}},
        {"a^b^c", "a", 'b', "^c", {"Stelle 4: nur das erste ^"}},
        {"a_^_b", "a_", '_', "b", {"Stelle 2: _ ist hier ein gewoehnliches Zeichen"}},
        {"^ x^_", "", ' ', "x^_", {leerfeld, "Stelle 4: nur", "Stelle 5: _"}},
        {"b^a", "b", 'a', "", {}}, // no further "^": the one in front of the head is the mark
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Text);
        const TBandLesung l = BandLesen(f.Text);
        EXPECT_EQ(l.Links, f.Links);
        EXPECT_EQ(l.Zeichen, f.Zeichen);
        EXPECT_EQ(l.Rechts, f.Rechts);
        // The count must match before the loop, which indexes the reported hints by the expected
        // number and would otherwise read past their end.
        ASSERT_EQ(l.Hinweise.size(), f.Hinweise.size());
        for (std::size_t i = 0; i < f.Hinweise.size(); ++i)
            EXPECT_EQ(l.Hinweise[i].rfind(f.Hinweise[i], 0), 0u) << l.Hinweise[i];
    }
}

} // namespace
