// The one-line notation of an instruction: writing, lenient reading, rejections, overflow.

#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBand.h"
#include "model/maschine/UBefehl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Runs tables of one-line instructions through BefehlAusText and AlsText: what is read and how,
// what gives null, what throws, and what survives writing and reading back. Reading needs the set
// of head commands, which comes from one tape shared by all the tests; it is static because the
// set is handed out by reference.
const std::bitset<256>& Bewegungen() {
    static const TBand band;
    return band.Bewegungen();
}

// The fields follow the order of the notation, with the next state after the move. TBefehl's
// initializers have the next state in second place, so rows cannot be copied between the tables.
struct Gelesen {
    std::int32_t Zustand;
    char Zeichen;
    char NeuZeichen;
    char Bewegung;
    std::int32_t FolgeZustand;
    bool Haltepunkt;
};

struct LeseFall {
    const char* Text;
    Gelesen Erwartet;
};

class Lesen : public ::testing::TestWithParam<LeseFall> {};

TEST_P(Lesen, Ergebnis) {
    const auto& f = GetParam();
    const auto b = BefehlAusText(f.Text, Bewegungen());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Zustand, f.Erwartet.Zustand);
    EXPECT_EQ(b->Zeichen, f.Erwartet.Zeichen);
    EXPECT_EQ(b->NeuZeichen, f.Erwartet.NeuZeichen);
    EXPECT_EQ(b->Bewegung, f.Erwartet.Bewegung);
    EXPECT_EQ(b->FolgeZustand, f.Erwartet.FolgeZustand);
    EXPECT_EQ(b->Haltepunkt, f.Erwartet.Haltepunkt);
}

// The odd rows fit a reading of the right half from its end. In "B R Z-1" the digit gives state 1,
// '-' stands where the state letter should, Z becomes the move and, being no head command, N, and
// R is left as the written symbol. On the left, the symbol is the last non-blank before the first
// colon, so "Z10 AB" reads B.
const LeseFall kLeseFaelle[] = {
    {"Z0 A : B R Z1 *", {0, 'A', 'B', 'R', 1, true}},
    {"Z0A:BRZ1*", {0, 'A', 'B', 'R', 1, true}},
    {"  Z 0  A :B   R Z 1*  ", {0, 'A', 'B', 'R', 1, true}},
    {"Z1 2 3 A : B R Z4 5 *", {123, 'A', 'B', 'R', 45, true}},
    {"z0a:brz1", {0, 'a', 'b', 'R', 1, false}},
    {"Z0 _ : _ N Z0", {0, ' ', ' ', 'N', 0, false}},
    {"Z12 a : b X Z3", {12, 'a', 'b', 'N', 3, false}},
    {"Q3 7 : 8 l Q4", {3, '7', '8', 'L', 4, false}},
    {"xyz Z0 A : q B R Z1 *", {0, 'A', 'B', 'R', 1, true}},
    {"ZA : B R Z", {0, 'A', 'B', 'R', 0, false}},
    {"Z10 AB : C R Z2", {0, 'B', 'C', 'R', 2, false}},
    {"Z-5 A : B R Z1", {5, 'A', 'B', 'R', 1, false}},
    {"Z0 A : B R Z-1", {0, 'A', 'R', 'N', 1, false}},
    {"Z0 A : B R Z1 *x", {0, 'A', '1', 'N', 0, false}},
    {"Z999999999 A : B R Z1", {999999999, 'A', 'B', 'R', 1, false}},
    {"Z0 A : B R Z000000007", {0, 'A', 'B', 'R', 7, false}},
    {"Z0 A : B s Z1", {0, 'A', 'B', 'S', 1, false}},
    {"Z0 A : B n Z1", {0, 'A', 'B', 'N', 1, false}},
    {"Z0 A : B \xe4 Z1", {0, 'A', 'B', 'N', 1, false}},
    {"Z0 A : B R Z1 **", {0, 'A', 'Z', 'N', 0, true}},
    {"Z0 x : : R Z1", {0, 'x', ':', 'R', 1, false}},
    {"Z0 : : : R Z1", {0, '0', ':', 'R', 1, false}},
    {"Z0\tA : B R Z1", {0, 'A', 'B', 'R', 1, false}},
    {"Z0 A\t: B R Z1", {0, '\t', 'B', 'R', 1, false}},
    {"Z0 \xe4 : \xff R Z1", {0, '\xe4', '\xff', 'R', 1, false}},
};

INSTANTIATE_TEST_SUITE_P(Notation, Lesen, ::testing::ValuesIn(kLeseFaelle));

TEST(Notation, Abgelehnt) {
    for (const char* text : {"", ":", " : ", "Z0 A B R Z1", "Z0 A :", "A : B R Z1", "0A : B R Z1",
                             "123456789A : B R Z1", "Z0 A : B R 1", "Z0 A : B R", "Z0 A : B R *",
                             "Z0 A : *", "Z0 A : R Z1", "Z0 A : Z1", "Z0 A : 1"}) {
        // Declared outside the macro so that the result can still be checked after it; a rejected
        // text gives null, not an exception.
        std::unique_ptr<TBefehl> b;
        EXPECT_NO_THROW(b = BefehlAusText(text, Bewegungen())) << text;
        EXPECT_EQ(b, nullptr) << text;
    }
}

// The number of digits decides, not the value: ten zeros throw, while 999999999 is read. This
// comes before the check for a state letter, so 1234567890A throws where 123456789A is merely
// rejected.
TEST(Notation, Ueberlauf) {
    for (const char* text :
         {"Z1234567890 A : B R Z1", "Z0000000000 A : B R Z1", "Z0 A : B R Z1000000000",
          "Z0 A : B R Z0000000000 *", "1234567890A : B R Z1", "Z99999999999999999999 A : B R Z1"})
        EXPECT_THROW(BefehlAusText(text, Bewegungen()), EIntOverflow) << text;
}

TEST(Notation, AlsText) {
    const struct {
        TBefehl Befehl;
        const char* Text;
    } faelle[] = {
        {{0, 1, 'A', 'B', 'R', true}, "Z0 A : B R Z1 *"},
        {{0, 1, 'a', 'b', 'R', false}, "Z0 a : b R Z1  "},
        {{0, 0, ' ', ' ', 'N', false}, "Z0 _ : _ N Z0  "},
        {{-3, -12, 'a', 'b', 'L', false}, "Z-3 a : b L Z-12  "},
        {{5, 1, ':', 'B', 'R', false}, "Z5 : : B R Z1  "},
        {{-2147483647 - 1, 2147483647, 'x', 'y', 'q', true}, "Z-2147483648 x : y q Z2147483647 *"},
        {{1, 2, '_', '_', 'S', false}, "Z1 _ : _ S Z2  "},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(AlsText(&f.Befehl), f.Text);
    EXPECT_EQ(AlsText(nullptr), "");
    TBefehl neu;
    // The length is given because the text contains null characters, at which a plain literal
    // would end.
    EXPECT_EQ(AlsText(&neu), std::string("Z-1 \0 : \0 \0 Z-1  ", 17));
}

// Written and read back: the same instruction, except for the symbols ':' (as read symbol) and
// '_', which the notation cannot tell apart.
TEST(Notation, HinUndZurueck) {
    // The state-5 row with ':' as read symbol is written "Z5 : : B R Z1". Its first colon is taken
    // as the separator, so 5 becomes the symbol and the state is 0.
    const struct {
        TBefehl Befehl;
        TBefehl Zurueck;
    } faelle[] = {
        {{0, 1, 'A', 'B', 'R', true}, {0, 1, 'A', 'B', 'R', true}},
        {{7, 3, ' ', 'x', 'L', false}, {7, 3, ' ', 'x', 'L', false}},
        {{7, 3, 'x', ':', 'N', false}, {7, 3, 'x', ':', 'N', false}},
        {{5, 1, ':', 'B', 'R', false}, {0, 1, '5', 'B', 'R', false}},
        {{5, 1, '_', '_', 'S', true}, {5, 1, ' ', ' ', 'S', true}},
        {{5, 1, '*', '*', 'L', true}, {5, 1, '*', '*', 'L', true}},
        {{123, 999999999, '0', '9', 'R', false}, {123, 999999999, '0', '9', 'R', false}},
    };
    for (const auto& f : faelle) {
        const std::string text = AlsText(&f.Befehl);
        SCOPED_TRACE(text);
        const auto b = BefehlAusText(text, Bewegungen());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(AlsText(b.get()), AlsText(&f.Zurueck));
        EXPECT_EQ(b->Zustand, f.Zurueck.Zustand);
        // Compared directly because a blank and '_' are both written as '_', so equal texts do not
        // prove equal symbols.
        EXPECT_EQ(b->Zeichen, f.Zurueck.Zeichen);
        EXPECT_EQ(b->NeuZeichen, f.Zurueck.NeuZeichen);
    }
}

} // namespace
