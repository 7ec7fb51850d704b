// The instruction and the table: keys, order, replacement, lookups and the entries without
// a key.

#include "model/grundlagen/UFehler.h"
#include "model/maschine/UMaschine.h"
#include "model/maschine/UTafel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The last argument of Setzen is the breakpoint flag, off here. The state isn't checked, so tests
// can also build entries whose state is too large for a key.
std::unique_ptr<TBefehl> B(std::int32_t zustand, char zeichen, char neu = 'x', char bew = 'N',
                           std::int32_t folge = 0) {
    auto b = std::make_unique<TBefehl>();
    b->Setzen(zustand, zeichen, neu, bew, folge, false);
    return b;
}

// The states and written symbols of the entries, in table order.
std::vector<std::pair<std::int32_t, char>> Inhalt(const TTafel& t) {
    // Reads the entries by index and needs no key, so it also works on a table whose lookups throw
    // because of an entry without a key.
    std::vector<std::pair<std::int32_t, char>> v;
    for (std::int32_t i = 0; i < t.Count(); ++i)
        v.emplace_back(t.Befehl(i)->Zustand, t.Befehl(i)->NeuZeichen);
    return v;
}

std::vector<std::int32_t> Zustaende(const TTafel& t) {
    std::vector<std::int32_t> v;
    for (const auto& [z, n] : Inhalt(t))
        v.push_back(z);
    return v;
}

TEST(Befehl, NeuerBefehl) {
    // State -1 is no special mark to the key calculation: -1 with symbol 0 would give the ordinary
    // key -1000.
    const TBefehl b;
    EXPECT_EQ(b.Zustand, -1);
    EXPECT_EQ(b.FolgeZustand, -1);
    EXPECT_EQ(b.Zeichen, 0);
    EXPECT_EQ(b.NeuZeichen, 0);
    EXPECT_EQ(b.Bewegung, 0);
    EXPECT_FALSE(b.Haltepunkt);
}

TEST(Tafel, Schluessel) {
    // The key is state * 1000 plus the symbol's code taken as unsigned: 2 and 'A' give 2000 + 65 =
    // 2065, and '\xe4' counts as 228, not as a negative char. A code is at most 255, so keys of
    // different states never meet.
    const struct {
        std::int32_t Zustand;
        char Zeichen;
        std::int32_t Schluessel;
    } faelle[] = {
        {0, ' ', 32},
        {2, 'A', 2065},
        {-1, 'A', -935},
        {1, '\xe4', 1228},
        {2147483, '\xff', 2147483255},
        {-2147483, '\0', -2147483000},
        {-2147483, '\xff', -2147482745},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(TTafel::Schluessel(f.Zustand, f.Zeichen), f.Schluessel) << f.Zustand;
        TBefehl b;
        b.Setzen(f.Zustand, f.Zeichen, 'x', 'R', 0, false);
        EXPECT_EQ(TTafel::BefehlSchluessel(b), f.Schluessel) << f.Zustand;
    }
    // One state beyond the ends, the product leaves 32 bits: 2147484 * 1000 is above INT_MAX. At
    // the negative end even adding 255 gives -2147483745, still below INT_MIN, so the symbol can't
    // bring the key back into range.
    for (const std::int32_t z : {2147484, -2147484, INT_MAX, INT_MIN})
        for (const char c : {'\0', 'A', '\xff'})
            EXPECT_THROW(TTafel::Schluessel(z, c), EIntOverflow) << z << " " << int(c);
}

TEST(Tafel, EinfuegenInSchluesselfolge) {
    TTafel t;
    for (const std::int32_t z : {3, 1, 2})
        t.Einfuegen(B(z, 'A'));
    EXPECT_EQ(Zustaende(t), (std::vector<std::int32_t>{1, 2, 3}));
    // Key 1066 belongs between 1065 and 2065, so the new entry lands at index 1 and shifts the
    // later ones.
    t.Einfuegen(B(1, 'B', 'y'));
    EXPECT_EQ(Inhalt(t),
              (std::vector<std::pair<std::int32_t, char>>{{1, 'x'}, {1, 'y'}, {2, 'x'}, {3, 'x'}}));
    // Negative states come before state 0; a symbol of code 228 after 'B'.
    t.Einfuegen(B(-4, '\xe4', 'n'));
    // The keys are now -3772, 32, 1065, 1066, 1228, 2065 and 3065. Were the symbol read as signed,
    // '\xe4' would sort before 'A'.
    t.Einfuegen(B(1, '\xe4', 'u'));
    t.Einfuegen(B(0, ' ', 'o'));
    EXPECT_EQ(Inhalt(t),
              (std::vector<std::pair<std::int32_t, char>>{
                  {-4, 'n'}, {0, 'o'}, {1, 'x'}, {1, 'y'}, {1, 'u'}, {2, 'x'}, {3, 'x'}}));
}

TEST(Tafel, EinfuegenErsetzt) {
    TTafel t;
    t.Einfuegen(B(0, 'A'));
    t.Einfuegen(B(1, 'A', 'a'));
    t.Einfuegen(B(2, 'A'));
    auto neu = B(1, 'A', 'b');
    // The address is kept before the move. Finding it again at index 1 shows that the table took
    // over this very object, without a copy, in the place of the old entry.
    TBefehl* const roh = neu.get();
    t.Einfuegen(std::move(neu));
    EXPECT_EQ(t.Count(), 3);
    EXPECT_EQ(t.Suchen(1, 'A'), roh);
    EXPECT_EQ(t.Befehl(1), roh);
    EXPECT_EQ(t.IndexVon(1, 'A'), 1);
}

// Tables in file order (appended, unsorted, with repeated keys): the last entry of a key counts
// and Einfuegen places by counting the smaller-or-equal keys.
TEST(Tafel, DateiReihenfolge) {
    TTafel t;
    for (const std::int32_t z : {5, 1, 3})
        t.Anhaengen(B(z, 'A'));
    // Of the keys 5065, 1065 and 3065 only 1065 is not greater than 2065. The count is 1, so the
    // entry goes to index 1, though the table isn't sorted.
    t.Einfuegen(B(2, 'A'));
    EXPECT_EQ(Zustaende(t), (std::vector<std::int32_t>{5, 2, 1, 3}));

    TTafel d;
    d.Anhaengen(B(1, 'A', 'a'));
    d.Anhaengen(B(0, 'A', 'm'));
    d.Anhaengen(B(1, 'A', 'b'));
    EXPECT_EQ(d.Suchen(1, 'A')->NeuZeichen, 'b');
    EXPECT_EQ(d.IndexVon(1, 'A'), 2);
    // Replaces the entry that counts, the one at index 2. The earlier repeat with 'a' stays, so
    // the number of entries doesn't change.
    d.Einfuegen(B(1, 'A', 'c'));
    EXPECT_EQ(Inhalt(d),
              (std::vector<std::pair<std::int32_t, char>>{{1, 'a'}, {0, 'm'}, {1, 'c'}}));
    EXPECT_EQ(d.Suchen(1, 'A')->NeuZeichen, 'c');
}

TEST(Tafel, LeereTafelBerechnetKeinenSchluessel) {
    TTafel t;
    EXPECT_EQ(t.Suchen(5000000, 'A'), nullptr);
    EXPECT_EQ(t.IndexVon(5000000, 'A'), -1);
    EXPECT_EQ(t.IndexVon(0, 'A'), -1);
    t.Einfuegen(B(0, 'A'));
    // With one entry in the table the key of the searched state is needed, and 5000000 * 1000
    // overflows. The same call returned nullptr while the table was empty.
    EXPECT_THROW(t.Suchen(5000000, 'A'), EIntOverflow);
    EXPECT_THROW(t.IndexVon(-5000000, 'A'), EIntOverflow);
    EXPECT_EQ(t.Suchen(0, 'B'), nullptr);
}

// An entry without a key enters an empty table through Einfuegen, or any table by appending;
// from then on every lookup and insertion fails until it is removed.
TEST(Tafel, EintragOhneSchluessel) {
    for (const bool angehaengt : {false, true}) {
        SCOPED_TRACE(angehaengt ? "angehaengt" : "eingefuegt");
        TTafel t;
        if (angehaengt) {
            t.Einfuegen(B(0, 'A'));
            t.Einfuegen(B(1, 'A'));
            t.Anhaengen(B(3000000, 'A', 'q'));
        } else {
            t.Einfuegen(B(-3000000, 'A', 'q'));
        }
        const auto vorher = Inhalt(t);
        EXPECT_THROW(t.Suchen(0, 'A'), EIntOverflow);
        EXPECT_THROW(t.IndexVon(0, 'A'), EIntOverflow);
        auto befehl = B(0, 'A', 'z');
        TBefehl* const roh = befehl.get();
        // Einfuegen takes the pointer by reference and empties it only on success. After a throw
        // the caller still owns the entry and can insert it again, as happens below.
        EXPECT_THROW(t.Einfuegen(befehl), EIntOverflow);
        EXPECT_EQ(befehl.get(), roh); // still the caller's
        EXPECT_EQ(befehl->NeuZeichen, 'z');
        EXPECT_EQ(Inhalt(t), vorher);
        EXPECT_EQ(t.Befehl(t.Count() - 1)->NeuZeichen, 'q');

        // The entry without a key is the last one in both passes. Once it is gone, the insertion
        // replaces state 0 in the appended case and fills an empty table in the other.
        t.Entfernen(t.Count() - 1);
        t.Einfuegen(befehl);
        EXPECT_EQ(befehl, nullptr);
        EXPECT_EQ(t.Suchen(0, 'A'), roh);
    }
}

TEST(Tafel, EinfuegenOhneSchluesselLaesstTafelUnveraendert) {
    TTafel t;
    t.Einfuegen(B(0, 'A'));
    t.Einfuegen(B(1, 'A'));
    for (const std::int32_t z : {2147484, -2147484, INT_MIN}) {
        auto befehl = B(z, 'A');
        EXPECT_THROW(t.Einfuegen(befehl), EIntOverflow);
        ASSERT_NE(befehl, nullptr);
        EXPECT_EQ(befehl->Zustand, z);
        EXPECT_EQ(Zustaende(t), (std::vector<std::int32_t>{0, 1}));
    }
}

TEST(Tafel, IndexAusserhalb) {
    TTafel t;
    EXPECT_EQ(t.Befehl(0), nullptr);
    t.Leeren();
    EXPECT_EQ(t.Count(), 0);
    for (const std::int32_t z : {0, 1, 2})
        t.Einfuegen(B(z, 'A'));
    // -1 and 3 lie just outside the valid indices 0 to 2. Such an index yields nullptr from Befehl
    // and makes Entfernen do nothing, so callers may pass the -1 of a failed IndexVon.
    for (const std::int32_t i : {-1, 3, INT_MIN, INT_MAX}) {
        EXPECT_EQ(t.Befehl(i), nullptr) << i;
        t.Entfernen(i);
        EXPECT_EQ(Zustaende(t), (std::vector<std::int32_t>{0, 1, 2})) << i;
    }
    t.Entfernen(1);
    EXPECT_EQ(Zustaende(t), (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(t.Suchen(1, 'A'), nullptr);
    // Removal closes the gap, so state 2 moved from index 2 to 1. The lookup must follow the
    // shift.
    EXPECT_EQ(t.IndexVon(2, 'A'), 1);
    t.Leeren();
    EXPECT_EQ(t.Count(), 0);
    EXPECT_EQ(t.Suchen(0, 'A'), nullptr);
}

// The lookups answer from a directory of keys: an entry changed through the pointer a lookup
// hands out would leave it answering for the old key. Entries are therefore read-only to
// every caller, also through the machine; the checks fail to hold (the test no longer
// builds) as soon as one of them hands out a changeable entry.
template <class Tafel>
concept EintragAenderbar = requires(Tafel& t) {
    // Assigning through a pointer to const is ill-formed. Because the type is a template
    // parameter, that makes the concept false instead of breaking the build. The expressions are
    // only checked, never run.
    t.Befehl(0)->Zustand = 1;
    t.Suchen(0, 'a')->Zeichen = 'b';
};
template <class Maschine>
concept AktuellerBefehlAenderbar = requires(Maschine& m) {
    m.AktuellerBefehl()->Zustand = 1;
};
static_assert(!EintragAenderbar<TTafel>);
static_assert(!AktuellerBefehlAenderbar<TMaschine>);

// Lookups must answer as the plain scan over all entries does, for dense and widely spread
// states, negative ones, repeated keys and entries without a key, after every change.
std::optional<std::int32_t> IndexDurchScan(const TTafel& t, std::int32_t zustand, char zeichen) {
    // Later matches overwrite earlier ones, so the last entry of a key wins. An empty table skips
    // the loop, computes no key and yields -1 even for state 5000000.
    std::int32_t gefunden = -1;
    try {
        for (std::int32_t i = 0; i < t.Count(); ++i)
            if (TTafel::Schluessel(zustand, zeichen) == TTafel::BefehlSchluessel(*t.Befehl(i)))
                gefunden = i;
    } catch (const EIntOverflow&) {
        // A key that can't be computed, the searched one or that of any entry, voids the whole
        // result, even after a match was found.
        return std::nullopt;
    }
    return gefunden;
}

std::optional<std::int32_t> IndexVonTafel(const TTafel& t, std::int32_t zustand, char zeichen) {
    try {
        const std::int32_t i = t.IndexVon(zustand, zeichen);
        // Holds for a miss too: i is -1, Befehl(-1) is nullptr, and Suchen must return the same.
        EXPECT_EQ(t.Suchen(zustand, zeichen), t.Befehl(i));
        return i;
    } catch (const EIntOverflow&) {
        EXPECT_THROW(t.Suchen(zustand, zeichen), EIntOverflow);
        return std::nullopt;
    }
}

TEST(Tafel, SuchenWieVollerScan) {
    const std::vector<std::vector<std::int32_t>> zustandsMengen = {
        {0, 1, 2, 3},           {0, 100000},        {-5, -1, 0, 7},
        {-2147483, 0, 2147483}, {1000, 1001, 3047}, {0, 1, 5000000}, // one without a key
    };
    const char zeichen[] = {' ', 'A', '1', '\0', '\xff'};
    std::uint32_t zufall = 99;
    auto naechste = [&zufall](std::uint32_t n) {
        // A fixed seed and wrapping unsigned arithmetic repeat the same numbers on each run. The
        // low 8 bits are dropped because they vary least in such a generator.
        zufall = zufall * 1103515245u + 12345u;
        return (zufall >> 8) % n;
    };
    for (const auto& menge : zustandsMengen) {
        TTafel t;
        auto pruefen = [&](const char* wann) {
            std::vector<std::int32_t> gesucht = menge;
            for (const std::int32_t z : menge)
                for (const std::int32_t d : {-1, 1, 300, -300})
                    if (static_cast<std::int64_t>(z) + d >= INT_MIN &&
                        static_cast<std::int64_t>(z) + d <= INT_MAX)
                        gesucht.push_back(z + d);
            gesucht.push_back(5000000);
            for (const std::int32_t z : gesucht)
                for (const char c : zeichen)
                    EXPECT_EQ(IndexVonTafel(t, z, c), IndexDurchScan(t, z, c))
                        << wann << ": Zustand " << z << " Zeichen " << int(c) << " Tafel "
                        << ::testing::PrintToString(Zustaende(t));
        };
        pruefen("leer");
        for (int i = 0; i < 40; ++i) {
            auto b = B(menge[naechste(static_cast<std::uint32_t>(menge.size()))],
                       zeichen[naechste(5)], static_cast<char>('a' + i));
            switch (naechste(4)) {
            case 0:
                t.Anhaengen(std::move(b));
                break;
            case 1:
                // The index may equal Count(), which removes nothing. The + 1 also keeps the
                // generator from dividing by zero when the table is empty.
                t.Entfernen(
                    static_cast<std::int32_t>(naechste(static_cast<std::uint32_t>(t.Count() + 1))));
                break;
            default:
                try {
                    // Throws if the new entry has no key and the table isn't empty, or if an entry
                    // already in the table has none. The entry must then still be in b.
                    t.Einfuegen(b);
                } catch (const EIntOverflow&) {
                    EXPECT_NE(b, nullptr);
                }
            }
            pruefen("nach Aenderung");
        }
        t.Leeren();
        // Emptying must also drop the effect of an entry without a key: each lookup gives -1 again
        // instead of throwing.
        pruefen("geleert");
    }
}

} // namespace
