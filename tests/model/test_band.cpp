// The tape: moves, bulk moves, writing, overflow and running out of memory.

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/lauf/UEndlos.h"
#include "model/maschine/UBand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

struct Stand {
    std::string L;
    char Z;
    std::string R;
    std::int32_t Pos;
};

Stand StandVon(const TBand& b) {
    return {std::string(b.LWort()), b.Zeichen(), b.RWort(), b.Position()};
}

void ErwarteStand(const TBand& b, const Stand& s) {
    EXPECT_EQ(b.LWort(), s.L);
    EXPECT_EQ(b.Zeichen(), s.Z);
    EXPECT_EQ(b.RWort(), s.R);
    EXPECT_EQ(b.Position(), s.Pos);
}

// A tape at any position, as a machine file puts it there (the head does not move).
TBand BandBei(const std::string& l, char z, const std::string& r, std::int32_t pos) {
    auto d =
        TLeseDatei::AusText(l + "\r\n" + z + "\r\n" + r + "\r\n" + std::to_string(pos) + "\r\n");
    TBand b;
    b.Laden(d);
    return b;
}

TEST(Band, NeuesBand) {
    TBand b;
    ErwarteStand(b, {"", ' ', "", 0});
    EXPECT_EQ(b.Bewegungen().count(), 4u);
    for (const char c : {'L', 'N', 'R', 'S'})
        EXPECT_TRUE(b.Bewegungen().test(static_cast<unsigned char>(c))) << c;
}

TEST(Band, DurchgerechnetesBeispiel) {
    struct Zeile {
        const char* Schritt;
        std::function<void(TBand&)> Tun;
        Stand Danach;
    };
    const Zeile zeilen[] = {
        {"Setzen ab c d", [](TBand& b) { b.Setzen("ab", 'c', "d"); }, {"ab", 'c', "d", 0}},
        {"Rechts", [](TBand& b) { b.Rechts(); }, {"abc", 'd', "", 1}},
        {"Rechts", [](TBand& b) { b.Rechts(); }, {"abcd", ' ', "", 2}},
        {"Links", [](TBand& b) { b.Links(); }, {"abc", 'd', " ", 1}},
        {"GeheZu -1", [](TBand& b) { b.GeheZu(-1); }, {"a", 'b', "cd ", -1}},
        {"Ausfuehren R x", [](TBand& b) { b.Ausfuehren('R', 'x'); }, {"ax", 'c', "d ", 0}},
    };
    TBand b;
    for (const auto& z : zeilen) {
        SCOPED_TRACE(z.Schritt);
        z.Tun(b);
        ErwarteStand(b, z.Danach);
    }
}

struct Fall {
    const char* Name;
    Stand Vorher;
    std::function<void(TBand&)> Tun;
    Stand Nachher;
};

class BandFall : public ::testing::TestWithParam<Fall> {};

TEST_P(BandFall, Ergebnis) {
    const Fall& f = GetParam();
    TBand b = BandBei(f.Vorher.L, f.Vorher.Z, f.Vorher.R, f.Vorher.Pos);
    f.Tun(b);
    ErwarteStand(b, f.Nachher);
}

const Fall kFaelle[] = {
    {"RechtsAufLeeresWort", {"", 'a', "", 0}, [](TBand& b) { b.Rechts(); }, {"a", ' ', "", 1}},
    {"LinksAufLeeresWort", {"", 'a', "", 0}, [](TBand& b) { b.Links(); }, {"", ' ', "a", -1}},
    {"DreiRechtsDreiLinksKuerztNichts",
     {"", ' ', "", 0},
     [](TBand& b) {
         for (int i = 0; i < 3; ++i)
             b.Rechts();
         for (int i = 0; i < 3; ++i)
             b.Links();
     },
     {"", ' ', "   ", 0}},
    {"LeerzeichenAmRandBleiben",
     {" x ", ' ', " y ", 0},
     [](TBand& b) {
         b.Links();
         b.Rechts();
     },
     {" x ", ' ', " y ", 0}},
    {"GeheZuEigenePosition",
     {"ab", 'c', "de", 7},
     [](TBand& b) { b.GeheZu(7); },
     {"ab", 'c', "de", 7}},
    {"GeheZuMinusZwei", {"", 'q', "", 0}, [](TBand& b) { b.GeheZu(-2); }, {"", ' ', " q", -2}},
    {"GeheZuUeberRechtesEnde",
     {"a", 'b', "cd", 0},
     [](TBand& b) { b.GeheZu(5); },
     {"abcd  ", ' ', "", 5}},
    {"GeheZuUeberLinkesEnde",
     {"ab", 'c', "d", 10},
     [](TBand& b) { b.GeheZu(6); },
     {"", ' ', " abcd", 6}},
    {"GeheZuGenauAufsLetzteZeichen",
     {"", 'a', "bcd", 0},
     [](TBand& b) { b.GeheZu(3); },
     {"abc", 'd', "", 3}},
    {"AusfuehrenN",
     {"a", 'b', "c", 3},
     [](TBand& b) { b.Ausfuehren('N', 'x'); },
     {"a", 'x', "c", 3}},
    {"AusfuehrenS",
     {"a", 'b', "c", 3},
     [](TBand& b) { b.Ausfuehren('S', 'x'); },
     {"a", 'x', "c", 3}},
    {"AusfuehrenL",
     {"a", 'b', "c", 3},
     [](TBand& b) { b.Ausfuehren('L', 'x'); },
     {"", 'a', "xc", 2}},
    {"AusfuehrenSchreibtLeerzeichen",
     {"", 'b', "", 0},
     [](TBand& b) { b.Ausfuehren('R', ' '); },
     {" ", ' ', "", 1}},
    {"AusfuehrenFremdeBefehleAendernNichts",
     {"a", 'b', "c", 3},
     [](TBand& b) {
         for (const char c : {'l', 'r', 'n', 's', '0', '\0', 'X', '_', '*', '\xff'})
             b.Ausfuehren(c, 'x');
     },
     {"a", 'b', "c", 3}},
    {"SetzenNachBewegungen",
     {"abc", 'd', "e", -40},
     [](TBand& b) {
         b.Rechts();
         b.Setzen("u", 'v', "w");
     },
     {"u", 'v', "w", 0}},
    {"SetzenMitEigenenWorten",
     {"abc", 'd', "efg", 9},
     [](TBand& b) { b.Setzen(b.LWort(), b.Zeichen(), b.RWort()); },
     {"abc", 'd', "efg", 0}},
    {"NullbyteIstEinZeichen",
     {std::string("a\0", 2), '\0', std::string("\0b", 2), 0},
     [](TBand& b) { b.Rechts(); },
     {std::string("a\0\0", 3), '\0', "b", 1}},
};

INSTANTIATE_TEST_SUITE_P(Band, BandFall, ::testing::ValuesIn(kFaelle),
                         [](const auto& info) { return std::string(info.param.Name); });

// A bulk move must leave exactly the tape that the same number of single moves leaves.
TEST(Band, GeheZuGleichEinzelnenSchritten) {
    std::uint32_t zufall = 12345;
    auto naechste = [&zufall](std::uint32_t n) {
        zufall = zufall * 1103515245u + 12345u;
        return (zufall >> 8) % n;
    };
    auto wort = [&](std::size_t n) {
        std::string w;
        for (std::size_t i = 0; i < n; ++i)
            w.push_back("ab _\x01\xfe"[naechste(6)]);
        return w;
    };
    for (int versuch = 0; versuch < 300; ++versuch) {
        const std::string l = wort(naechste(12));
        const std::string r = wort(naechste(12));
        const char z = wort(1)[0];
        const auto start = static_cast<std::int32_t>(naechste(41)) - 20;
        const auto ziel = static_cast<std::int32_t>(naechste(61)) - 30;
        SCOPED_TRACE("L=" + l + " R=" + r + " von " + std::to_string(start) + " nach " +
                     std::to_string(ziel));
        TBand bulk = BandBei(l, z, r, start);
        TBand einzeln = BandBei(l, z, r, start);
        bulk.GeheZu(ziel);
        while (einzeln.Position() < ziel)
            einzeln.Rechts();
        while (einzeln.Position() > ziel)
            einzeln.Links();
        ErwarteStand(bulk, StandVon(einzeln));
    }
}

TEST(Band, Ueberlauf) {
    struct Ueberlauf {
        const char* Name;
        std::int32_t Start;
        std::function<void(TBand&)> Tun;
        Stand Danach; // after the error
    };
    const Ueberlauf faelle[] = {
        // The distance does not fit: no move at all.
        {"GeheZuMaxVonMinusEins", -1, [](TBand& b) { b.GeheZu(INT_MAX); }, {"ab", 'c', "de", -1}},
        {"GeheZuMinVonEins", 1, [](TBand& b) { b.GeheZu(INT_MIN); }, {"ab", 'c', "de", 1}},
        {"GeheZuMinusZweiVonMax",
         INT_MAX,
         [](TBand& b) { b.GeheZu(-2); },
         {"ab", 'c', "de", INT_MAX}},
        // A single move beyond the range: the cells have moved, the position stays.
        {"RechtsBeiMax", INT_MAX, [](TBand& b) { b.Rechts(); }, {"abc", 'd', "e", INT_MAX}},
        {"LinksBeiMin", INT_MIN, [](TBand& b) { b.Links(); }, {"a", 'b', "cde", INT_MIN}},
        {"AusfuehrenRBeiMax",
         INT_MAX,
         [](TBand& b) { b.Ausfuehren('R', 'x'); },
         {"abx", 'd', "e", INT_MAX}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        TBand b = BandBei("ab", 'c', "de", f.Start);
        EXPECT_THROW(f.Tun(b), EIntOverflow);
        ErwarteStand(b, f.Danach);
    }
    // The last positions inside the range are reachable.
    TBand b = BandBei("", 'a', "", INT_MAX - 1);
    b.Rechts();
    EXPECT_EQ(b.Position(), INT_MAX);
    b = BandBei("", 'a', "", INT_MIN + 2);
    b.GeheZu(INT_MIN);
    ErwarteStand(b, {"", ' ', " a", INT_MIN});
}

TEST(Band, WortTeile) {
    TBand b;
    b.Setzen("abcdef", 'x', "uvwxyz");
    EXPECT_EQ(b.RWort(), "uvwxyz");
    EXPECT_EQ(b.LWortLaenge(), 6u);
    EXPECT_EQ(b.RWortLaenge(), 6u);
    const struct {
        std::size_t n;
        const char* LEnde;
        const char* RAnfang;
    } faelle[] = {{0, "", ""},
                  {1, "f", "u"},
                  {4, "cdef", "uvwx"},
                  {6, "abcdef", "uvwxyz"},
                  {100, "abcdef", "uvwxyz"}};
    for (const auto& f : faelle) {
        EXPECT_EQ(b.LWortEnde(f.n), f.LEnde) << f.n;
        EXPECT_EQ(b.RWortAnfang(f.n), f.RAnfang) << f.n;
    }
}

// The cells put back in one piece, and the plain view of the same cells, answer alike.
TEST(Band, ZellenSetzenUndSicht) {
    const std::string zellen = "abcdefg";
    for (const std::size_t kopf : {std::size_t{0}, std::size_t{3}, std::size_t{6}}) {
        SCOPED_TRACE(kopf);
        TBand b;
        b.ZellenSetzen(zellen, kopf, -17);
        EXPECT_EQ(b.LWort(), zellen.substr(0, kopf));
        EXPECT_EQ(b.Zeichen(), zellen[kopf]);
        EXPECT_EQ(b.RWort(), zellen.substr(kopf + 1));
        EXPECT_EQ(b.Position(), -17);
        const TBandSicht s{zellen, kopf, -17};
        EXPECT_EQ(s.LWort(), b.LWort());
        EXPECT_EQ(s.Zeichen(), b.Zeichen());
        EXPECT_EQ(s.RWort(), b.RWort());
        EXPECT_EQ(s.Position(), b.Position());
        EXPECT_EQ(s.LWortLaenge(), b.LWortLaenge());
        EXPECT_EQ(s.RWortLaenge(), b.RWortLaenge());
        for (const std::size_t n : {0, 1, 2, 4, 100}) {
            EXPECT_EQ(s.LWortEnde(n), b.LWortEnde(n)) << n;
            EXPECT_EQ(s.RWortAnfang(n), b.RWortAnfang(n)) << n;
        }
        // Moves go on from there as on any tape.
        b.Links();
        EXPECT_EQ(b.Position(), -18);
        EXPECT_EQ(b.Zeichen(), kopf == 0 ? ' ' : zellen[kopf - 1]);
    }
}

// The stretch holds at most MaxZellen cells. A move that would lengthen it beyond is refused
// with "Out of memory" before anything changes, the head cell unwritten; moves that do not
// lengthen it work at the limit. Each side is tried on one tape at the limit (a refused move
// leaves it for the next one).
TEST(Band, Groessengrenze) {
    const auto n = static_cast<std::int32_t>(TBand::MaxZellen);
    auto abgewiesen = [](TBand& b, const char* name, const std::function<void(TBand&)>& tun) {
        SCOPED_TRACE(name);
        const std::size_t l = b.LWortLaenge(), r = b.RWortLaenge();
        const std::int32_t position = b.Position();
        b.Ausfuehren('N', 'k');
        try {
            tun(b);
            ADD_FAILURE() << "no error";
        } catch (const EOutOfMemory& e) {
            EXPECT_STREQ(e.what(), "Out of memory");
        }
        EXPECT_EQ(b.Zeichen(), 'k');
        EXPECT_EQ(b.Position(), position);
        EXPECT_EQ(b.LWortLaenge(), l);
        EXPECT_EQ(b.RWortLaenge(), r);
    };

    TBand neu;
    abgewiesen(neu, "GeheZuWeitRechts", [](TBand& b) { b.GeheZu(2000000000); });
    abgewiesen(neu, "GeheZuWeitLinks", [](TBand& b) { b.GeheZu(-2000000000); });
    abgewiesen(neu, "GeheZuEineZelleZuWeit", [n](TBand& b) { b.GeheZu(n); });

    for (const bool rechts : {true, false}) {
        SCOPED_TRACE(rechts ? "rechts" : "links");
        TBand b;
        b.GeheZu(rechts ? n - 1 : 1 - n); // as far as the limit allows
        ASSERT_EQ(b.LWortLaenge() + 1 + b.RWortLaenge(), TBand::MaxZellen);
        const char r = rechts ? 'R' : 'L';
        abgewiesen(b, "EinzelneBewegung", [rechts](TBand& t) { rechts ? t.Rechts() : t.Links(); });
        abgewiesen(b, "Ausfuehren", [r](TBand& t) { t.Ausfuehren(r, 'x'); });
        abgewiesen(b, "GeheZu", [rechts](TBand& t) { t.GeheZu(t.Position() + (rechts ? 1 : -1)); });
        // Back and forth again over the stored cells: the stretch keeps its length.
        const std::int32_t position = b.Position();
        b.Ausfuehren(rechts ? 'L' : 'R', 'y');
        b.Ausfuehren(r, 'x');
        b.GeheZu(rechts ? position - 1000 : position + 1000);
        b.GeheZu(position);
        EXPECT_EQ(b.LWortLaenge() + 1 + b.RWortLaenge(), TBand::MaxZellen);
        EXPECT_EQ(b.Zeichen(), 'y');
    }
}

#ifndef _WIN32
// POSIX only: a child process (fork) with a limited address space (RLIMIT_AS); Windows has
// neither, so there the tests that run out of memory are left out.

// Runs the check in a child process whose address space may grow by `zusaetzlich` bytes
// beyond what it uses when the check starts, so that a larger allocation fails for sure.
// The child's exit code is the check's result (0: as expected).
int MitWenigSpeicher(std::size_t zusaetzlich, const std::function<void()>& vorbereiten,
                     const std::function<int()>& pruefen) {
    const pid_t kind = fork();
    if (kind < 0)
        return -1;
    if (kind == 0) {
        vorbereiten();
        long seiten = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%ld", &seiten) != 1)
                seiten = 0;
            std::fclose(f);
        }
        if (seiten <= 0)
            _exit(10);
        const rlim_t jetzt =
            static_cast<rlim_t>(seiten) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit grenze{jetzt + zusaetzlich, jetzt + zusaetzlich};
        if (setrlimit(RLIMIT_AS, &grenze) != 0)
            _exit(10);
        _exit(pruefen());
    }
    int status = 0;
    if (waitpid(kind, &status, 0) != kind || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Running out of memory while the tape grows, in a bulk move or in the move of a step (a word
// held at its full capacity must double): the tape stays exactly as it was, head cell
// included, and the failure reads "Out of memory".
TEST(Band, OhneSpeicherBleibtDasBand) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
#endif
    const std::size_t wort = 16u << 20;
    const struct {
        const char* Name;
        std::string L, R;
        std::function<void(TBand&)> Tun;
    } faelle[] = {
        {"GeheZuRechts", "links", "rechts", [](TBand& b) { b.GeheZu(200000000); }},
        {"GeheZuLinks", "links", "rechts", [](TBand& b) { b.GeheZu(-200000000); }},
        {"AusfuehrenR", std::string(wort, 'a'), "", [](TBand& b) { b.Ausfuehren('R', 'x'); }},
        {"AusfuehrenL", "", std::string(wort, 'b'), [](TBand& b) { b.Ausfuehren('L', 'x'); }},
        {"Rechts", std::string(wort, 'a'), "", [](TBand& b) { b.Rechts(); }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        TBand b;
        Stand vorher;
        const int ergebnis = MitWenigSpeicher(
            8u << 20,
            [&] {
                b.Setzen(f.L, 'k', f.R); // each word exactly as long as its storage
                vorher = StandVon(b);
            },
            [&] {
                try {
                    f.Tun(b);
                    return 1;
                } catch (const EOutOfMemory& e) {
                    if (std::string(e.what()) != "Out of memory")
                        return 2;
                } catch (...) {
                    return 3;
                }
                // Compared without copying the words: there is no memory for a copy.
                const bool gleich = b.LWort() == vorher.L && b.Zeichen() == vorher.Z &&
                                    b.RWortLaenge() == vorher.R.size() &&
                                    b.RWortAnfang(8) == vorher.R.substr(0, 8) &&
                                    b.Position() == vorher.Pos;
                return gleich ? 0 : 4;
            });
        EXPECT_EQ(ergebnis, 0)
            << "1: no error, 2: wrong message, 3: other error, 4: tape changed, 10: no limit";
    }
}
#endif

} // namespace
