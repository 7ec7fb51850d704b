// The example machines that ship with the program: every .tm file in examples/ runs to its
// halt with the expected result, is written back byte for byte and reads back unchanged.

#include "model/datei/UDatei.h"
#include "model/maschine/UMaschine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// What a machine of examples/ leaves behind when it has run from its file to its halt.
struct Erwartet {
    const char* datei;
    std::int32_t zustand;
    std::int32_t schritte;
    std::int32_t position;
    /// The non-blank stretch of the tape, blanks inside it written as _.
    std::string band;
};

std::string Mal(const std::string& stueck, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += stueck;
    return s;
}

// Every .tm file of examples/ needs its row here.
const std::vector<Erwartet>& ErwarteteErgebnisse() {
    static const std::vector<Erwartet> tabelle = {
        {"binaer-plus-eins.tm", 3, 11, 0, "1100"},
        {"unaer-addition.tm", 4, 15, 0, "11111"},
        {"unaer-kopieren.tm", 5, 33, 0, "111_111"},
        {"palindrom.tm", 6, 36, 3, ""},
        {"fleissiger-biber-2.tm", 2, 6, -1, "1111"},
        {"fleissiger-biber-3.tm", 3, 14, 1, "111111"},
        {"fleissiger-biber-4.tm", 4, 107, -10, "1_111111111111"},
        // 4098 ones on 12289 cells; the head ends on the leftmost one
        {"fleissiger-biber-5.tm", 5, 47176870, -12243, "1_1" + Mal("__1", 4095) + "1"},
    };
    return tabelle;
}

std::string BeispielPfad(const std::string& datei) {
    return (fs::path(ZELLOMAT_BEISPIELE) / datei).string();
}

std::vector<std::string> TmDateien() {
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ZELLOMAT_BEISPIELE))
        if (eintrag.is_regular_file() && eintrag.path().extension() == ".tm")
            namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

const Erwartet* ZeileZu(const std::string& datei) {
    for (const Erwartet& zeile : ErwarteteErgebnisse())
        if (datei == zeile.datei)
            return &zeile;
    return nullptr;
}

std::string Bytes(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

/// The non-blank stretch of the tape, blanks inside it written as _.
std::string Inhalt(const TBand& band) {
    std::string alles = std::string(band.LWort()) + band.Zeichen() + band.RWort();
    const auto anfang = alles.find_first_not_of(' ');
    if (anfang == std::string::npos)
        return {};
    alles = alles.substr(anfang, alles.find_last_not_of(' ') - anfang + 1);
    std::replace(alles.begin(), alles.end(), ' ', '_');
    return alles;
}

/// Runs as the run button does, going on over breakpoints, until the machine halts or no
/// instruction matches; a bounded number of runs.
void BisZumHalt(TMaschine& m) {
    for (int laeufe = 0; laeufe < 1000 && !m.Gestoppt && m.AktuellerBefehl() != nullptr; ++laeufe)
        m.Lauf();
}

void ErwarteGleicheTafel(const TTafel& a, const TTafel& b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (std::int32_t i = 0; i < a.Count(); ++i) {
        const TBefehl& x = *a.Befehl(i);
        const TBefehl& y = *b.Befehl(i);
        EXPECT_EQ(x.Zustand, y.Zustand) << i;
        EXPECT_EQ(x.FolgeZustand, y.FolgeZustand) << i;
        EXPECT_EQ(x.Zeichen, y.Zeichen) << i;
        EXPECT_EQ(x.NeuZeichen, y.NeuZeichen) << i;
        EXPECT_EQ(x.Bewegung, y.Bewegung) << i;
        EXPECT_EQ(x.Haltepunkt, y.Haltepunkt) << i;
    }
}

TEST(Beispiele, JedeDateiHatGenauEineErwartung) {
    const auto dateien = TmDateien();
    EXPECT_FALSE(dateien.empty());
    for (const std::string& datei : dateien)
        EXPECT_NE(ZeileZu(datei), nullptr) << datei << " has no row in the table of results";
    for (const Erwartet& zeile : ErwarteteErgebnisse())
        EXPECT_TRUE(fs::is_regular_file(BeispielPfad(zeile.datei)))
            << zeile.datei << " is in the table of results but not in examples/";
}

class BeispielDatei : public ::testing::TestWithParam<std::string> {};

TEST_P(BeispielDatei, StehtAmAnfangUndLaeuftZumErwartetenHalt) {
    const Erwartet* erwartet = ZeileZu(GetParam());
    ASSERT_NE(erwartet, nullptr) << GetParam() << " has no row in the table of results";

    TMaschine m;
    m.LadenAusDatei(BeispielPfad(GetParam()));
    // Ready to run: state 0, no steps yet, a delay to watch it by, the head on the first
    // cell of the input.
    EXPECT_EQ(m.Zustand, 0);
    EXPECT_EQ(m.Schritte, 0);
    EXPECT_TRUE(m.Warten == 10 || m.Warten == 5) << m.Warten;
    EXPECT_EQ(m.Band->Position(), 0);
    EXPECT_TRUE(m.Band->LWort().empty());
    EXPECT_GT(m.Tafel->Count(), 0);

    BisZumHalt(m);
    EXPECT_TRUE(m.Gestoppt) << "no S instruction was reached";
    EXPECT_EQ(m.Zustand, erwartet->zustand);
    EXPECT_EQ(m.Schritte, erwartet->schritte);
    EXPECT_EQ(m.Band->Position(), erwartet->position);
    EXPECT_EQ(Inhalt(*m.Band), erwartet->band);
}

TEST_P(BeispielDatei, WirdByteFuerByteWiederGeschriebenUndGelesen) {
    const std::string bytes = Bytes(BeispielPfad(GetParam()));
    TMaschine m;
    m.LadenAusDatei(BeispielPfad(GetParam()));

    TSchreibDatei aus;
    m.Speichern(aus);
    EXPECT_EQ(aus.Text(), bytes) << "the file is not as the program writes it";

    TLeseDatei ein = TLeseDatei::AusText(aus.Text());
    TMaschine n;
    n.Laden(ein);
    EXPECT_EQ(n.Zustand, m.Zustand);
    EXPECT_EQ(n.Schritte, m.Schritte);
    EXPECT_EQ(n.Warten, m.Warten);
    EXPECT_EQ(n.Band->LWort(), m.Band->LWort());
    EXPECT_EQ(n.Band->Zeichen(), m.Band->Zeichen());
    EXPECT_EQ(n.Band->RWort(), m.Band->RWort());
    EXPECT_EQ(n.Band->Position(), m.Band->Position());
    ErwarteGleicheTafel(*n.Tafel, *m.Tafel);
}

TEST_P(BeispielDatei, TafelLaesstSichImEditorAbtippen) {
    // The table is in key order with every key once, as the table editor builds it, and
    // every instruction reads back from its notation: a learner can type it in.
    TMaschine m;
    m.LadenAusDatei(BeispielPfad(GetParam()));
    TMaschine neu;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const std::string text = AlsText(m.Tafel->Befehl(i));
        auto befehl = BefehlAusText(text, neu.Band->Bewegungen());
        ASSERT_NE(befehl, nullptr) << text;
        neu.Tafel->Einfuegen(befehl);
    }
    ErwarteGleicheTafel(*neu.Tafel, *m.Tafel);
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Beispiele, BeispielDatei, ::testing::ValuesIn(TmDateien()), TestName);

// The machines that compute something, on further inputs than the one in their file.
struct Eingabe {
    const char* datei;
    std::string band;
    std::int32_t zustand;
    std::optional<std::string> ergebnis; // the tape afterwards; unset: only the state counts
};

TEST(Beispiele, RechnenAuchAufAnderenEingaben) {
    const Eingabe faelle[] = {
        {"binaer-plus-eins.tm", "0", 3, "1"},
        {"binaer-plus-eins.tm", "1", 3, "10"},
        {"binaer-plus-eins.tm", "111", 3, "1000"},
        {"binaer-plus-eins.tm", "1001", 3, "1010"},
        {"binaer-plus-eins.tm", "0011", 3, "0100"},
        {"unaer-addition.tm", "1+1", 4, "11"},
        {"unaer-addition.tm", "11+", 4, "11"},
        {"unaer-addition.tm", "+111", 4, "111"},
        {"unaer-addition.tm", "+", 4, ""},
        {"unaer-kopieren.tm", "", 5, ""},
        {"unaer-kopieren.tm", "1", 5, "1_1"},
        {"unaer-kopieren.tm", "11111", 5, "11111_11111"},
        {"palindrom.tm", "", 6, std::nullopt},
        {"palindrom.tm", "a", 6, std::nullopt},
        {"palindrom.tm", "bab", 6, std::nullopt},
        {"palindrom.tm", "abba", 6, std::nullopt},
        {"palindrom.tm", "ab", 7, std::nullopt},
        {"palindrom.tm", "abab", 7, std::nullopt},
        {"palindrom.tm", "aab", 7, std::nullopt},
        {"palindrom.tm", "abbabbb", 7, std::nullopt},
    };
    for (const Eingabe& fall : faelle) {
        SCOPED_TRACE(std::string(fall.datei) + " on \"" + fall.band + "\"");
        TMaschine m;
        m.LadenAusDatei(BeispielPfad(fall.datei));
        if (fall.band.empty())
            m.Band->Setzen({}, ' ', {});
        else
            m.Band->Setzen({}, fall.band[0], std::string_view(fall.band).substr(1));
        // A faulty table must not run for ever.
        m.OnSchritt = [&m](void*) {
            if (m.Schritte >= 100000)
                m.Unterbrochen = true;
        };
        BisZumHalt(m);
        EXPECT_TRUE(m.Gestoppt);
        EXPECT_EQ(m.Zustand, fall.zustand);
        if (fall.ergebnis) {
            EXPECT_EQ(Inhalt(*m.Band), *fall.ergebnis);
            const std::string_view links = m.Band->LWort();
            EXPECT_TRUE(std::all_of(links.begin(), links.end(), [](char c) { return c == ' '; }))
                << "the head is to end on the first cell of the result";
        }
    }
}

} // namespace
