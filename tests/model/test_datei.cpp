// The machine file in memory: the layout byte for byte, the reading rules, loads that fail
// half-way, whole words, the tape's limit and the saves that are refused.

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/maschine/UBefehl.h"
#include "model/maschine/UMaschine.h"
#include "tests/model/DateiHilfe.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

using namespace DateiHilfe;

namespace {

TEST(Datei, DurchgerechnetesBeispiel) {
    // Guards the constant itself: a changed line ending or a lost byte in the example would
    // otherwise shift every comparison built on it.
    ASSERT_EQ(kBeispiel.size(), 58u);
    TMaschine m;
    Beispiel(m);
    EXPECT_EQ(Gespeichert(m), kBeispiel);

    TMaschine geladen;
    LadeText(geladen, kBeispiel);
    EXPECT_EQ(Beschreibung(geladen), kBeispielBeschreibung);
    // Saving what was just loaded must give the same bytes again, so reading and writing are
    // checked against each other as well as against the constant.
    EXPECT_EQ(Gespeichert(geladen), kBeispiel);
}

TEST(Datei, LeereTafelGibtSiebenZeilen) {
    TMaschine m;
    // Without instructions the file consists of three numbers, the left word, the cell under the
    // head, the right word and the position. The third number is 10 in a new machine, and the
    // empty cell is written as a space.
    EXPECT_EQ(Gespeichert(m), Zeilen({"0", "0", "10", "", " ", "", "0"}));
}

// One reading rule: the raw file text and the description of the machine it must produce. The
// description lists the three numbers, left word, cell, right word and position, then the
// instructions, each closed by a semicolon; #n stands for the symbol with code n. Name becomes
// part of the test name, so it has to be unique and made of letters and digits.
struct LeseFall {
    const char* Name;
    std::string Text;
    std::string Erwartet;
};

class Leseregel : public ::testing::TestWithParam<LeseFall> {};

TEST_P(Leseregel, Ergebnis) {
    TMaschine m;
    LadeText(m, GetParam().Text);
    EXPECT_EQ(Beschreibung(m), GetParam().Erwartet);
}

// At the end of the file a missing number reads as 0, a missing word as empty and a missing symbol
// as code 26. A number uses at most 32 characters: 31 zeros and "12" are cut to a final 1, and 32
// zeros and "5" give 0. Hexadecimal values fill all 32 bits, so 0xFFFFFFFF is -1. A lone carriage
// return ends no line: "5\r7\r\n8" gives 5 and then 8, and inside a word it is dropped.
const LeseFall kLeseFaelle[] = {
    {"LeereDatei", "", "0 0 0||#26||0|"},
    {"LeerzeichenUndLeerzeilenVorZahlen",
     "\r\n\r\n  \t 7\r\n \r\n\r\n 3\r\n\t10\r\nab\r\nc\r\nd\r\n \r\n\r\n-4\r\n",
     "7 3 10|ab|c|d|-4|"},
    {"Vorzeichen", Zeilen({"+7", "+0", "-0"}), "7 0 0||#26||0|"},
    {"Sedezimal",
     Zeilen({"$1F", "x1f", "X10", "", " ", "", "0xFFFFFFFF", "0X7fffffff", "$80000000", "a", "b",
             "R", "0"}),
     "31 31 16||#32||-1|2147483647 -2147483648 a b R 0;"},
    {"HoechstensZweiunddreissigZeichen",
     Zeilen({std::string(31, '0') + "12", std::string(32, '0') + "5", "6"}), "1 0 6||#26||0|"},
    {"ZahlMitWeiteremText", Zeilen({"12 abc", "-3\tx", "5 6"}), "12 -3 5||#26||0|"},
    {"Code26IstDasEnde", Zeilen({"3", "4"}) + "\x1a\r\n9\r\nab\r\n", "3 4 0||#26||0|"},
    {"WagenruecklaufOhneZeilenvorschub", "5\r7\r\n8\r\n9\r\na\rb\r\nc\r\n\rd\r\n1\r\n",
     "5 8 9|ab|c|d|1|"},
    {"NurWagenruecklaufIstEineZeile", "5\r7\r8\r", "5 0 0||#26||0|"},
    {"ZeichenzeileGibtErstesZeichen",
     Zeilen({"0", "0", "0", "", "xyz", "", "0", "1", "2", "", "ab", "\t", "1"}),
     "0 0 0||x||0|1 2 #13 a #9 1;"},
    {"Haltepunkt",
     Zeilen({"0", "0", "0", "",  " ", "",  "0",  "0", "0", "a", "b", "r", "1", "0", "0",
             "a", "b", "r", "0", "0", "0", "a",  "b", "r", "x", "0", "0", "a", "b", "r",
             "",  "0", "0", "a", "b", "r", "10", "0", "0", "a", "b", "r", "01"}),
     "0 0 0||#32||0|0 0 a b r 1;0 0 a b r 0;0 0 a b r 0;0 0 a b r 0;0 0 a b r 1;0 0 a b r 0;"},
    {"LeerzeileMehrGibtNochEinenBefehl", kBeispiel + "\r\n",
     kBeispielBeschreibung + "0 0 #26 #26 #26 0;"},
    {"DateiEndetImBefehl", kBeispiel + "4\r\n", kBeispielBeschreibung + "4 0 #26 #26 #26 0;"},
    {"DateiEndetOhneZeilenende", kBeispiel + "4\r\n5\r\na",
     kBeispielBeschreibung + "4 5 a #26 #26 0;"},
    {"DateiReihenfolgeMitDoppelten",
     Zeilen({"5", "0", "0", "",  "A", "",  "0", "5", "1", "A", "x", "R", "0",
             "1", "1", "A", "y", "R", "0", "5", "2", "A", "z", "L", "0"}),
     "5 0 0||A||0|5 1 A x R 0;1 1 A y R 0;5 2 A z L 0;"},
    {"ZustandOhneSchluesselWirdGeladen",
     Zeilen({"3000000", "0", "0", "", " ", "", "0", "-3000000", "0", " ", "a", "N", "0"}),
     "3000000 0 0||#32||0|-3000000 0 #32 a N 0;"},
};

INSTANTIATE_TEST_SUITE_P(Datei, Leseregel, ::testing::ValuesIn(kLeseFaelle),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Datei, DoppelteSchluesselDerLetzteGilt) {
    TMaschine m;
    LadeText(m, Zeilen({"5", "0", "0", "", "A", "", "0", "5", "1", "A", "x", "R", "0", "5", "2",
                        "A", "z", "L", "0"}));
    // Without this check two null pointers would compare equal below. State 5 over the symbol A
    // matches both instructions, and the one at index 1, the later in the file, must be found.
    ASSERT_NE(m.AktuellerBefehl(), nullptr);
    EXPECT_EQ(m.AktuellerBefehl(), m.Tafel->Befehl(1));
}

// Saved and loaded: the same machine, also at the edges of the numbers and with symbols the
// format carries (LF and CR as symbols, code 0, code 255).
TEST(Datei, HinUndZurueck) {
    // The third case needs the explicit length for its left word, because the word starts with a
    // zero byte that would otherwise end the string.
    const struct {
        std::int32_t Zustand, Schritte, Warten, Position;
        std::string L;
        char Z;
        std::string R;
        std::vector<TBefehl> Befehle;
    } faelle[] = {
        {INT_MIN, INT_MAX, -1, INT_MIN, "", ' ', "", {}},
        {INT_MAX,
         INT_MIN,
         0,
         INT_MAX,
         "a b",
         '_',
         "_ c",
         {{INT_MIN, INT_MAX, ' ', '_', 'S', true}}},
        {7,
         0,
         3,
         -5,
         std::string("\0\xff ", 3),
         '\n',
         "xy",
         {{1, 2, '\n', '\r', '\n', false},
          {3, -4, '\r', '\n', 'r', true},
          {5, 6, '\0', '\xff', '\r', false},
          {7, 8, '1', '0', '0', true}}},
        {0, 0, 0, 0, std::string(100, 'l'), '\t', std::string(100, 'r'), {}},
    };
    for (const auto& f : faelle) {
        TMaschine m;
        m.Zustand = f.Zustand;
        m.Schritte = f.Schritte;
        m.Warten = f.Warten;
        // The tape at its position, as a file puts it there (the head does not move).
        auto band = TLeseDatei::AusText(f.L + "\r\n" + f.Z + "\r\n" + f.R + "\r\n" +
                                        std::to_string(f.Position) + "\r\n");
        m.Band->Laden(band);
        // Appending keeps the order of the list, whereas Einfuegen sorts by key; the comparison
        // below therefore sees the instructions exactly as given.
        for (const auto& b : f.Befehle)
            m.Tafel->Anhaengen(std::make_unique<TBefehl>(b));
        const std::string vorher = Beschreibung(m);
        SCOPED_TRACE(vorher);
        TMaschine geladen;
        LadeText(geladen, Gespeichert(m));
        // The description is compared with the machine's own state before saving, so an error that
        // writing and reading share cannot cancel out in the file bytes alone.
        EXPECT_EQ(Beschreibung(geladen), vorher);
        EXPECT_EQ(Gespeichert(geladen), Gespeichert(m));
    }
}

// Both words are written whole, whatever their length, and come back whole; the lines keep
// their format, so up to 100 cells on each side the file is what it always was.
TEST(Datei, WorteWerdenGanzGespeichert) {
    for (const std::size_t laenge :
         {std::size_t{100}, std::size_t{101}, std::size_t{149}, std::size_t{150000}}) {
        SCOPED_TRACE(laenge);
        std::string l, r;
        for (std::size_t i = 0; i < laenge; ++i) {
            l.push_back(static_cast<char>('a' + i % 26));
            // The mixed types turn '\xff' into a large unsigned number, and the cast brings back
            // the same byte. The two words use different patterns, so a cut, shifted or swapped
            // word shows up.
            r.push_back(static_cast<char>(i % 7 == 0 ? '\xff' : 'A' + i % 26));
        }
        TMaschine m;
        m.Band->Setzen(l, 'k', r);
        // Walks the head away and back before saving. The words must still come out complete on
        // both sides of k, and the position line must be 0 again.
        m.Band->GeheZu(-3);
        m.Band->GeheZu(0);
        const std::string text = Gespeichert(m);
        // Compared inside EXPECT_TRUE so that a failure does not print words of 150000 characters.
        EXPECT_TRUE(text == Zeilen({"0", "0", "10", l, "k", r, "0"}));

        TMaschine geladen;
        LadeText(geladen, text);
        EXPECT_TRUE(Beschreibung(geladen) == Beschreibung(m));
    }
}

// A file whose tape is longer than a tape may be fails with "Out of memory" and changes
// nothing; a tape of exactly that length loads.
TEST(Datei, BandLaengerAlsErlaubt) {
    // The limit counts every cell: left word, the cell under the head and right word.
    const std::size_t grenze = TBand::MaxZellen;
    const struct {
        const char* Name;
        // The text continues the left word directly, so a leading "a" makes that word one cell
        // longer, while "\r\n" ends it.
        std::string Rest; // after the left word
        bool Abgewiesen;
    } faelle[] = {
        {"GenauAnDerGrenze", "\r\nk\r\n\r\n5\r\n", false},
        {"RechtsEineZelleZuviel", "\r\nk\r\nb\r\n5\r\n", true},
        {"LinksEineZelleZuviel", "a\r\nk\r\n\r\n5\r\n", true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        // Built in place and handed over without a copy: the text is large.
        std::string text = Zeilen({"1", "2", "3"});
        text.reserve(text.size() + grenze + f.Rest.size());
        // The left word takes the limit minus one and the head cell fills the last place. With an
        // empty right word this fits exactly; one more cell on either side is too much.
        text.append(grenze - 1, 'a');
        text += f.Rest;
        auto datei = TLeseDatei::AusText(std::move(text));
        TMaschine m;
        // State, tape and table all differ from what the file holds, so any part taken over by a
        // refused load would change the description.
        m.Zustand = 4;
        m.Band->Setzen("q", 'r', "s");
        m.Tafel->Einfuegen(BefehlAusText("Z4 r : t N Z4", m.Band->Bewegungen()));
        const std::string vorher = Beschreibung(m);
        if (!f.Abgewiesen) {
            m.Laden(datei);
            EXPECT_EQ(m.Band->LWortLaenge() + 1 + m.Band->RWortLaenge(), grenze);
            EXPECT_EQ(m.Band->Position(), 5);
            continue;
        }
        try {
            m.Laden(datei);
            ADD_FAILURE() << "no error";
        } catch (const EOutOfMemory& e) {
            EXPECT_STREQ(e.what(), "Out of memory");
        }
        // The numbers 1, 2 and 3 stand before the tape and have been read by the time it is
        // refused; they must not have reached the machine.
        EXPECT_EQ(Beschreibung(m), vorher);
    }
}

// The refusal is a runtime error, so that the window's top-level handler shows it, and
// comes before the first line is written.
TEST(Datei, UnspeicherbaresWirdAbgewiesen) {
    // Checked at compile time, so changing the base class breaks the build and not just a run.
    static_assert(std::is_base_of_v<std::runtime_error, ENichtSpeicherbar>);
    for (const auto& f : UnspeicherbareMaschinen()) {
        SCOPED_TRACE(f.Name);
        TMaschine m;
        // Each entry puts a fresh machine into a state that the format cannot carry and names the
        // place that the message must mention.
        f.Einrichten(m);
        TSchreibDatei datei;
        try {
            m.Speichern(datei);
            ADD_FAILURE() << "saved: " << ::testing::PrintToString(datei.Text());
        } catch (const ENichtSpeicherbar& e) {
            EXPECT_EQ(std::string(e.what()), Ablehnung(f.Stelle));
        }
        // Empty output shows that the whole machine is checked before writing starts; a refusal in
        // the middle would leave a partial text here.
        EXPECT_EQ(datei.Text(), "");
    }
}

TEST(Datei, PositionWirdUnveraendertGespeichert) {
    // The position is only the number of the cell under the head. It does not select a place in
    // the words, so even the extreme values leave "ab", c and "d" where they are.
    for (const std::int32_t position : {INT_MIN, -1, 0, 1, 2147483647}) {
        const std::string text = Zeilen({"0", "0", "10", "ab", "c", "d", std::to_string(position)});
        TMaschine m;
        LadeText(m, text);
        EXPECT_EQ(m.Band->Position(), position);
        EXPECT_EQ(m.Band->LWort(), "ab");
        EXPECT_EQ(Gespeichert(m), text);
    }
}

TEST(Datei, UngueltigeZahl) {
    // Values just outside the range, such as 2147483648 and $100000000, fail and do not wrap
    // around. A sign is allowed only before decimal digits, a prefix needs at least one digit
    // after it, and text may follow a number only after white space.
    const std::string bad[] = {"12a",  "abc", "2147483648", "-2147483649", "-",   "+",    "$",
                               "0x",   "x",   "$100000000", "x1G",         "--1", "+-1",  "$-1",
                               "-0x1", "1,5", "\xff",       "1-",          "+$1", "0x0x1"};
    for (const std::string& zahl : bad) {
        // In the first line, in the position line and in an instruction.
        for (const int zeile : {0, 6, 8}) {
            std::vector<std::string> zeilen = {"0", "0", "0", "",  " ", "", "0",
                                               "0", "0", "a", "b", "R", "0"};
            zeilen[static_cast<std::size_t>(zeile)] = zahl;
            std::string text;
            for (const auto& z : zeilen)
                text += z + "\r\n";
            TMaschine m;
            try {
                LadeText(m, text);
                ADD_FAILURE() << "no error for " << zahl << " in line " << zeile + 1;
            } catch (const EInOutError& e) {
                EXPECT_STREQ(e.what(), "Invalid numeric input") << zahl;
            }
        }
    }
}

// A load that fails half-way leaves the machine exactly as it was; a load that succeeds keeps
// the tape and table objects. Neither touches Gestoppt, Unterbrochen or OnSchritt.
TEST(Datei, FehlgeschlagenesLadenAendertNichts) {
    TMaschine m;
    m.Zustand = 7;
    m.Schritte = 9;
    m.Warten = 3;
    m.Band->Setzen("ab", 'c', "de");
    m.Band->GeheZu(5);
    m.Tafel->Einfuegen(BefehlAusText("Z1 a : b R Z2", m.Band->Bewegungen()));
    m.Tafel->Einfuegen(BefehlAusText("Z0 a : b L Z2 *", m.Band->Bewegungen()));
    // Both flags are set against their resting value, so a load that resets them would be noticed.
    m.Gestoppt = true;
    m.Unterbrochen = true;
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    const std::string vorher = Beschreibung(m);
    // Plain pointers record the identity of the objects. Equal contents would not be enough, since
    // a load must fill the existing tape and table and not replace them.
    const TBand* const band = m.Band.get();
    const TTafel* const tafel = m.Tafel.get();
    const TBefehl* const ersterBefehl = m.Tafel->Befehl(0);

    std::vector<std::string> zeilen;
    {
        std::istringstream s(kBeispiel);
        // getline splits at the line feed and leaves the carriage return at the end of each piece,
        // which substr removes. This needs every line of the example to end in CR LF.
        for (std::string z; std::getline(s, z);)
            zeilen.push_back(z.substr(0, z.size() - 1));
    }
    // Seven lines for machine and tape plus two instructions of six lines each.
    ASSERT_EQ(zeilen.size(), 19u);
    // One-based numbers of the lines that hold numbers: 1 to 3 for the machine, 7 for the
    // position, 8 and 9 for the first instruction, 14 and 15 for the second. The other lines are
    // words, symbols or breakpoint marks, where "1x" would not be an error.
    for (const std::size_t falsch : {1u, 2u, 3u, 7u, 8u, 9u, 14u, 15u}) {
        SCOPED_TRACE(falsch);
        std::string text;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            text += (i + 1 == falsch ? std::string("1x") : zeilen[i]) + "\r\n";
        EXPECT_THROW(LadeText(m, text), EInOutError);
        EXPECT_EQ(Beschreibung(m), vorher);
        EXPECT_EQ(m.Band.get(), band);
        EXPECT_EQ(m.Tafel.get(), tafel);
        // The old instruction object itself must survive, so the table may not be cleared before
        // the file has been read to its end.
        EXPECT_EQ(m.Tafel->Befehl(0), ersterBefehl);
    }

    // The same machine then takes a good file, which shows that the failed loads left it usable.
    LadeText(m, kBeispiel);
    EXPECT_EQ(Beschreibung(m), kBeispielBeschreibung);
    EXPECT_EQ(m.Band.get(), band);
    EXPECT_EQ(m.Tafel.get(), tafel);
    EXPECT_TRUE(m.Gestoppt);
    EXPECT_TRUE(m.Unterbrochen);
    ASSERT_TRUE(m.OnSchritt);
    m.OnSchritt(&m);
    // The direct call above is the only one counted, so the handler is still the same and no load
    // has triggered it.
    EXPECT_EQ(ereignisse, 1);
}

} // namespace
