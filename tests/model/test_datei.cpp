// The machine file: the layout byte for byte, the reading rules, loads that fail half-way,
// and saving and loading whole files with the file error messages.

#include "model/UBefehl.h"
#include "model/UDatei.h"
#include "model/UFehler.h"
#include "model/UMaschine.h"
#include "tests/model/Testordner.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <type_traits>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::string Zeilen(std::initializer_list<std::string> zeilen) {
    std::string text;
    for (const auto& z : zeilen)
        text += z + "\r\n";
    return text;
}

// A symbol as the expectations write it: printable ones as they are, others as #code.
std::string Sym(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code > 32 && code < 127 ? std::string(1, c) : "#" + std::to_string(code);
}

std::string Wort(std::string_view w) {
    std::string t;
    for (const char c : w)
        t += Sym(c);
    return t;
}

// Everything a file carries, in one line: "state steps delay|left|head|right|position|" and
// "state next read written command breakpoint;" per instruction.
std::string Beschreibung(const TMaschine& m) {
    std::ostringstream s;
    s << m.Zustand << ' ' << m.Schritte << ' ' << m.Warten << '|' << Wort(m.Band->LWort()) << '|'
      << Sym(m.Band->Zeichen()) << '|' << Wort(m.Band->RWort()) << '|' << m.Band->Position() << '|';
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl& b = *m.Tafel->Befehl(i);
        s << b.Zustand << ' ' << b.FolgeZustand << ' ' << Sym(b.Zeichen) << ' ' << Sym(b.NeuZeichen)
          << ' ' << Sym(b.Bewegung) << ' ' << b.Haltepunkt << ';';
    }
    return s.str();
}

std::string Gespeichert(const TMaschine& m) {
    TSchreibDatei datei;
    m.Speichern(datei);
    return datei.Text();
}

void LadeText(TMaschine& m, std::string text) {
    auto datei = TLeseDatei::AusText(std::move(text));
    m.Laden(datei);
}

std::string Lesen(const std::string& name) {
    std::ifstream f(Utf8Pfad(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void Schreiben(const std::string& name, const std::string& inhalt) {
    std::ofstream f(Utf8Pfad(name), std::ios::binary | std::ios::trunc);
    f << inhalt;
}

const std::string kBeispiel = "0\r\n2\r\n10\r\nXX\r\n1\r\n\r\n2\r\n"
                              "0\r\n1\r\n \r\n \r\nS\r\n1\r\n"
                              "0\r\n0\r\n1\r\nX\r\nR\r\n0\r\n";
const std::string kBeispielBeschreibung = "0 2 10|XX|1||2|0 1 #32 #32 S 1;0 0 1 X R 0;";

// The worked example: state 0 after 2 steps, head on 1 at position 2 behind XX, two
// instructions.
void Beispiel(TMaschine& m) {
    m.Create();
    m.Schritte = 2;
    m.Band->Setzen("", 'X', "X1");
    m.Band->GeheZu(2);
    for (const char* text : {"Z0 1 : X R Z0", "Z0 _ : _ S Z1 *"})
        m.Tafel->Einfuegen(BefehlAusText(text, m.Band->Bewegungen()));
}

TEST(Datei, DurchgerechnetesBeispiel) {
    ASSERT_EQ(kBeispiel.size(), 58u);
    TMaschine m;
    Beispiel(m);
    EXPECT_EQ(Gespeichert(m), kBeispiel);

    TMaschine geladen;
    LadeText(geladen, kBeispiel);
    EXPECT_EQ(Beschreibung(geladen), kBeispielBeschreibung);
    EXPECT_EQ(Gespeichert(geladen), kBeispiel);
}

TEST(Datei, LeereTafelGibtSiebenZeilen) {
    TMaschine m;
    EXPECT_EQ(Gespeichert(m), Zeilen({"0", "0", "10", "", " ", "", "0"}));
}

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
    ASSERT_NE(m.AktuellerBefehl(), nullptr);
    EXPECT_EQ(m.AktuellerBefehl(), m.Tafel->Befehl(1));
}

// Saved and loaded: the same machine, also at the edges of the numbers and with symbols the
// format carries (LF and CR as symbols, code 0, code 255).
TEST(Datei, HinUndZurueck) {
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
        for (const auto& b : f.Befehle)
            m.Tafel->Anhaengen(std::make_unique<TBefehl>(b));
        const std::string vorher = Beschreibung(m);
        SCOPED_TRACE(vorher);
        TMaschine geladen;
        LadeText(geladen, Gespeichert(m));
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
            r.push_back(static_cast<char>(i % 7 == 0 ? '\xff' : 'A' + i % 26));
        }
        TMaschine m;
        m.Band->Setzen(l, 'k', r);
        m.Band->GeheZu(-3);
        m.Band->GeheZu(0);
        const std::string text = Gespeichert(m);
        EXPECT_TRUE(text == Zeilen({"0", "0", "10", l, "k", r, "0"}));

        TMaschine geladen;
        LadeText(geladen, text);
        EXPECT_TRUE(Beschreibung(geladen) == Beschreibung(m));
    }
}

// A file whose tape is longer than a tape may be fails with "Out of memory" and changes
// nothing; a tape of exactly that length loads.
TEST(Datei, BandLaengerAlsErlaubt) {
    const std::size_t grenze = TBand::MaxZellen;
    const struct {
        const char* Name;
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
        text.append(grenze - 1, 'a');
        text += f.Rest;
        auto datei = TLeseDatei::AusText(std::move(text));
        TMaschine m;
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
        EXPECT_EQ(Beschreibung(m), vorher);
    }
}

// Machines holding what a file cannot carry (only a crafted or cut-off file puts it there),
// with the refusal that names the leftmost such cell, else the first such instruction.
struct Unspeicherbar {
    const char* Name;
    std::function<void(TMaschine&)> Einrichten;
    std::string Stelle; // the message between its fixed beginning and end
};

const std::vector<Unspeicherbar>& UnspeicherbareMaschinen() {
    static const std::vector<Unspeicherbar> faelle = {
        {"ZeilenvorschubLinks", [](TMaschine& m) { m.Band->Setzen("ab\ncd", 'k', "\x1a"); },
         "Die Bandzelle an Position -3 enthaelt das Zeichen mit dem Code 10 (Zeilenvorschub)"},
        {"WagenruecklaufRechtsDieNaechsteZelle",
         [](TMaschine& m) {
             m.Band->Setzen("", 'k', "ab\rc\n");
             m.Band->GeheZu(-2);
         },
         "Die Bandzelle an Position 3 enthaelt das Zeichen mit dem Code 13 (Wagenruecklauf)"},
        {"DieLinksteZelleZaehlt",
         [](TMaschine& m) {
             m.Band->Setzen("a\n", 'k', "\r");
             m.Band->GeheZu(1);
             m.Band->Ausfuehren('N', '\x1a');
         },
         "Die Bandzelle an Position -1 enthaelt das Zeichen mit dem Code 10 (Zeilenvorschub)"},
        {"NurUnterDemKopf", [](TMaschine& m) { m.Band->Setzen("a", '\x1a', "b"); },
         "Die Bandzelle unter dem Kopf (Position 0) enthaelt das Zeichen mit dem Code 26 "
         "(Dateiende)"},
        {"BefehlSchreibt",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{0, 1, 'a', 'b', 'R', false}));
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{1, 2, 'a', '\x1a', 'R', false}));
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{3, 2, '\x1a', 'b', 'R', false}));
         },
         "Befehl 2 (Z1 a : \x1a R Z2) schreibt das Zeichen mit dem Code 26 (Dateiende)"},
        {"BefehlLiest",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(std::make_unique<TBefehl>(TBefehl{5, 6, '\x1a', 'b', 'L', true}));
         },
         "Befehl 1 (Z5 \x1a : b L Z6 *) liest das Zeichen mit dem Code 26 (Dateiende)"},
        {"BefehlKopfbefehl",
         [](TMaschine& m) {
             m.Tafel->Anhaengen(
                 std::make_unique<TBefehl>(TBefehl{0, 0, '\n', '\r', '\x1a', false}));
         },
         "Befehl 1 (Z0 \n : \r \x1a Z0) hat als Kopfbefehl das Zeichen mit dem Code 26 "
         "(Dateiende)"},
    };
    return faelle;
}

std::string Ablehnung(const std::string& stelle) {
    return "Die Maschine kann nicht gespeichert werden: " + stelle +
           ", das eine Maschinendatei nicht aufnehmen kann";
}

// The refusal is a runtime error, so that the window's top-level handler shows it, and
// comes before the first line is written.
TEST(Datei, UnspeicherbaresWirdAbgewiesen) {
    static_assert(std::is_base_of_v<std::runtime_error, ENichtSpeicherbar>);
    for (const auto& f : UnspeicherbareMaschinen()) {
        SCOPED_TRACE(f.Name);
        TMaschine m;
        f.Einrichten(m);
        TSchreibDatei datei;
        try {
            m.Speichern(datei);
            ADD_FAILURE() << "saved: " << ::testing::PrintToString(datei.Text());
        } catch (const ENichtSpeicherbar& e) {
            EXPECT_EQ(std::string(e.what()), Ablehnung(f.Stelle));
        }
        EXPECT_EQ(datei.Text(), "");
    }
}

TEST(Datei, PositionWirdUnveraendertGespeichert) {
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
    m.Gestoppt = true;
    m.Unterbrochen = true;
    int ereignisse = 0;
    m.OnSchritt = [&](void*) { ++ereignisse; };
    const std::string vorher = Beschreibung(m);
    const TBand* const band = m.Band.get();
    const TTafel* const tafel = m.Tafel.get();
    const TBefehl* const ersterBefehl = m.Tafel->Befehl(0);

    std::vector<std::string> zeilen;
    {
        std::istringstream s(kBeispiel);
        for (std::string z; std::getline(s, z);)
            zeilen.push_back(z.substr(0, z.size() - 1));
    }
    ASSERT_EQ(zeilen.size(), 19u);
    for (const std::size_t falsch : {1u, 2u, 3u, 7u, 8u, 9u, 14u, 15u}) {
        SCOPED_TRACE(falsch);
        std::string text;
        for (std::size_t i = 0; i < zeilen.size(); ++i)
            text += (i + 1 == falsch ? std::string("1x") : zeilen[i]) + "\r\n";
        EXPECT_THROW(LadeText(m, text), EInOutError);
        EXPECT_EQ(Beschreibung(m), vorher);
        EXPECT_EQ(m.Band.get(), band);
        EXPECT_EQ(m.Tafel.get(), tafel);
        EXPECT_EQ(m.Tafel->Befehl(0), ersterBefehl);
    }

    LadeText(m, kBeispiel);
    EXPECT_EQ(Beschreibung(m), kBeispielBeschreibung);
    EXPECT_EQ(m.Band.get(), band);
    EXPECT_EQ(m.Tafel.get(), tafel);
    EXPECT_TRUE(m.Gestoppt);
    EXPECT_TRUE(m.Unterbrochen);
    ASSERT_TRUE(m.OnSchritt);
    m.OnSchritt(&m);
    EXPECT_EQ(ereignisse, 1);
}

// ---- whole files ----

class GanzeDatei : public ::testing::Test {
protected:
    std::string Pfad(const std::string& name) const { return ordner_.Pfad(name); }
    // The names in the folder other than the given one (temporary files left behind).
    std::vector<std::string> Uebrige(const std::string& ausser) const {
        std::vector<std::string> namen;
        for (const auto& e : fs::directory_iterator(ordner_.Ordner()))
            if (Utf8Name(e.path().filename()) != ausser)
                namen.push_back(Utf8Name(e.path().filename()));
        return namen;
    }
    static bool IstRoot() {
#ifdef _WIN32
        return false;
#else
        return geteuid() == 0;
#endif
    }

    TTestordner ordner_;
};

void ErwarteFehler(const std::function<void()>& tun, const std::string& meldung) {
    try {
        tun();
        ADD_FAILURE() << "no error, expected " << meldung;
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), meldung);
    }
}

TEST_F(GanzeDatei, SpeichernUndLaden) {
    TMaschine m;
    Beispiel(m);
    m.SpeichernInDatei(Pfad("beispiel.tm"));
    EXPECT_EQ(Lesen(Pfad("beispiel.tm")), kBeispiel);
    EXPECT_TRUE(Uebrige("beispiel.tm").empty());

    TMaschine geladen;
    const TBand* const band = geladen.Band.get();
    const TTafel* const tafel = geladen.Tafel.get();
    geladen.LadenAusDatei(Pfad("beispiel.tm"));
    EXPECT_EQ(Beschreibung(geladen), kBeispielBeschreibung);
    EXPECT_EQ(geladen.Band.get(), band);
    EXPECT_EQ(geladen.Tafel.get(), tafel);
}

// A tape far longer than one block of the writer goes to the file whole and comes back.
TEST_F(GanzeDatei, LangesBand) {
    std::string r;
    for (int i = 0; i < 300000; ++i)
        r.push_back(static_cast<char>('a' + i % 26));
    TMaschine m;
    m.Band->Setzen(std::string(200000, 'l') + "m", 'k', r);
    m.SpeichernInDatei(Pfad("lang.tm"));
    EXPECT_TRUE(Lesen(Pfad("lang.tm")) == Gespeichert(m));
    TMaschine geladen;
    geladen.LadenAusDatei(Pfad("lang.tm"));
    EXPECT_TRUE(Beschreibung(geladen) == Beschreibung(m));
}

// A refused save opens nothing: the former file keeps its contents, a new name stays free,
// and no temporary file is left.
TEST_F(GanzeDatei, UnspeicherbaresLaesstDateiUnberuehrt) {
    for (const auto& f : UnspeicherbareMaschinen()) {
        SCOPED_TRACE(f.Name);
        Schreiben(Pfad("alt.tm"), kBeispiel);
        TMaschine m;
        f.Einrichten(m);
        EXPECT_THROW(m.SpeichernInDatei(Pfad("alt.tm")), ENichtSpeicherbar);
        EXPECT_THROW(m.SpeichernInDatei(Pfad("neu.tm")), ENichtSpeicherbar);
        EXPECT_EQ(Lesen(Pfad("alt.tm")), kBeispiel);
        EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
    }
}

#ifndef _WIN32
// POSIX only: on Windows a symbolic link needs an administrator or developer mode to be made.

// Saving through a symbolic link writes its target, also one that does not exist yet (it is
// created, as opening the name for writing would), and the link stays a link. A relative
// target counts from the link's folder; links to links are followed to the end.
TEST_F(GanzeDatei, SpeichernDurchVerknuepfung) {
    fs::create_directory(Pfad("unter"));
    Schreiben(Pfad("da.tm"), "alt\r\n");
    const struct {
        const char* Link;
        std::string Ziel;  // as the link holds it
        const char* Datei; // the file written
    } faelle[] = {
        {"neu.tm", "ziel.tm", "ziel.tm"},
        {"unter/neu.tm", "../ziel2.tm", "ziel2.tm"},
        {"absolut.tm", Pfad("unter/ziel3.tm"), "unter/ziel3.tm"},
        {"kette.tm", "neu2.tm", "unter/ziel4.tm"}, // neu2.tm -> unter/neu2.tm -> ziel4.tm
        {"vorhanden.tm", "da.tm", "da.tm"},
    };
    ASSERT_EQ(::symlink("ziel4.tm", Pfad("unter/neu2.tm").c_str()), 0);
    ASSERT_EQ(::symlink("unter/neu2.tm", Pfad("neu2.tm").c_str()), 0);
    TMaschine m;
    Beispiel(m);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Link);
        ASSERT_EQ(::symlink(f.Ziel.c_str(), Pfad(f.Link).c_str()), 0);
        const std::string datei = Pfad(f.Datei);
        m.SpeichernInDatei(Pfad(f.Link));
        EXPECT_TRUE(fs::is_symlink(Pfad(f.Link)));
        EXPECT_EQ(fs::read_symlink(Pfad(f.Link)), f.Ziel);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(datei)));
        EXPECT_EQ(Lesen(datei), kBeispiel);
    }
    EXPECT_TRUE(fs::is_symlink(Pfad("neu2.tm")));
    EXPECT_TRUE(fs::is_symlink(Pfad("unter/neu2.tm")));

    // A target in a folder that does not exist: the message of opening it, nothing made.
    ASSERT_EQ(::symlink("fehlt/ziel.tm", Pfad("ohneOrdner.tm").c_str()), 0);
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("ohneOrdner.tm")); }, "Invalid filename");
    EXPECT_TRUE(fs::is_symlink(Pfad("ohneOrdner.tm")));
    EXPECT_FALSE(fs::exists(Pfad("fehlt")));
}
#endif

TEST_F(GanzeDatei, LadefehlerAendernNichts) {
    fs::create_directory(Pfad("ordner"));
    Schreiben(Pfad("kaputt.tm"), kBeispiel.substr(0, 40) + "1x\r\n" + kBeispiel.substr(40));
    const struct {
        std::string Name;
        std::string Meldung;
    } faelle[] = {
        {Pfad("fehlt.tm"), "File not found"},         {Pfad("fehlt/x.tm"), "Invalid filename"},
        {Pfad("kaputt.tm/x.tm"), "Invalid filename"}, {Pfad("ordner"), "File access denied"},
        {Pfad("kaputt.tm"), "Invalid numeric input"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.Name);
        TMaschine m;
        m.Zustand = 4;
        m.Band->Setzen("q", 'r', "s");
        m.Tafel->Einfuegen(BefehlAusText("Z4 r : t N Z4", m.Band->Bewegungen()));
        const std::string vorher = Beschreibung(m);
        ErwarteFehler([&] { m.LadenAusDatei(f.Name); }, f.Meldung);
        EXPECT_EQ(Beschreibung(m), vorher);
    }
}

#ifndef _WIN32
// Windows has no permission bit that forbids reading (only access lists do).
TEST_F(GanzeDatei, LadenOhneLeserecht) {
    if (IstRoot())
        GTEST_SKIP() << "running as root: a file without read permission can still be read";
    Schreiben(Pfad("gesperrt.tm"), kBeispiel);
    chmod(Pfad("gesperrt.tm").c_str(), 0200);
    TMaschine m;
    ErwarteFehler([&] { m.LadenAusDatei(Pfad("gesperrt.tm")); }, "File access denied");
    EXPECT_EQ(Beschreibung(m), Beschreibung(TMaschine()));
}
#endif

TEST_F(GanzeDatei, SpeicherfehlerMeldungen) {
    fs::create_directory(Pfad("ordner"));
    Schreiben(Pfad("datei.tm"), "x");
    TMaschine m;
    Beispiel(m);
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("fehlt/x.tm")); }, "Invalid filename");
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("datei.tm/x.tm")); }, "Invalid filename");
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("ordner")); }, "File access denied");
    EXPECT_TRUE(fs::is_directory(Pfad("ordner")));
    EXPECT_TRUE(fs::is_empty(Pfad("ordner")));

#ifndef _WIN32
    // A full disk, as Linux's /dev/full reports it (Windows has no such device).
    ErwarteFehler([&] { m.SpeichernInDatei("/dev/full"); }, "I/O error 28");
    struct stat st {};
    ASSERT_EQ(stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "/dev/full is no longer a device";
#endif
    EXPECT_EQ(Beschreibung(m), kBeispielBeschreibung);
}

TEST_F(GanzeDatei, SchreibgeschuetzteDatei) {
    if (IstRoot())
        GTEST_SKIP() << "running as root: a read-only file can still be written";
    Schreiben(Pfad("alt.tm"), "alt\r\n");
    fs::permissions(Utf8Pfad(Pfad("alt.tm")),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    TMaschine m;
    ErwarteFehler([&] { m.SpeichernInDatei(Pfad("alt.tm")); }, "File access denied");
    EXPECT_EQ(Lesen(Pfad("alt.tm")), "alt\r\n");
    EXPECT_TRUE(Uebrige("alt.tm").empty());
}

#ifndef _WIN32
// POSIX only: the file size limit and child processes (fork) have no counterpart on Windows;
// there the platform's own tests make the write fail half-way.

// A save that fails while writing (here: the file size limit of a child process) leaves the
// former file as it was and no temporary file behind.
TEST_F(GanzeDatei, FehlgeschlagenesSpeichernBehaeltAlteDatei) {
    const std::string alt = "alt\r\n";
    Schreiben(Pfad("alt.tm"), alt);
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit grenze{};
        getrlimit(RLIMIT_FSIZE, &grenze);
        grenze.rlim_cur = 64;
        if (setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            _exit(10);
        TMaschine m;
        m.Band->Setzen(std::string(100, 'l'), 'k', std::string(100, 'r'));
        int ergebnis = 1;
        try {
            m.SpeichernInDatei(Pfad("alt.tm"));
        } catch (const EInOutError& e) {
            ergebnis = std::string(e.what()) == "I/O error 27" ? 0 : 2;
        } catch (...) {
            ergebnis = 3;
        }
        _exit(ergebnis);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: other message, 3: other error";
    EXPECT_EQ(Lesen(Pfad("alt.tm")), alt);
    EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
}

// The permission bits of POSIX (Windows keeps a read-only attribute instead, which the
// platform's tests cover).
TEST_F(GanzeDatei, SpeichernErsetztUndBehaeltRechte) {
    for (const fs::perms rechte :
         {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
          fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
              fs::perms::others_write}) {
        Schreiben(Pfad("alt.tm"), "eine viel laengere alte Datei\r\n" + std::string(200, 'x'));
        fs::permissions(Pfad("alt.tm"), rechte);
        TMaschine m;
        Beispiel(m);
        m.SpeichernInDatei(Pfad("alt.tm"));
        EXPECT_EQ(Lesen(Pfad("alt.tm")), kBeispiel);
        EXPECT_EQ(fs::status(Pfad("alt.tm")).permissions(), rechte);
        EXPECT_EQ(Uebrige("alt.tm"), std::vector<std::string>{});
    }
}
#endif

} // namespace
