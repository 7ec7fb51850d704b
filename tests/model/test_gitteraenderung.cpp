// What changed between two grids of a table: the cells a front end has to show anew.

#include "model/maschine/UBand.h"
#include "model/unterricht/UGitterAenderung.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const TBand kBand;

std::shared_ptr<TTafel> Tafel(const std::vector<std::string>& zeilen) {
    auto tafel = std::make_shared<TTafel>();
    for (const std::string& z : zeilen) {
        auto b = BefehlAusText(z, kBand.Bewegungen());
        EXPECT_NE(b, nullptr) << z;
        if (b)
            tafel->Anhaengen(std::move(b));
    }
    return tafel;
}

using TZellen = std::vector<std::pair<std::int32_t, std::int32_t>>;

/// Every cell compared through what the grid shows: text, count of entries, findings.
TZellen AlleVerglichen(const TZustandsgitter& alt, const TZustandsgitter& neu) {
    TZellen z;
    for (std::int32_t zeile = 0; zeile < neu.Zeilen(); ++zeile)
        for (std::int32_t spalte = 0; spalte < neu.Spalten(); ++spalte) {
            const TGitterZelle* a = alt.Zelle(zeile, spalte);
            const TGitterZelle* n = neu.Zelle(zeile, spalte);
            if (alt.ZellText(zeile, spalte) != neu.ZellText(zeile, spalte) ||
                (a ? a->Anzahl : 0) != (n ? n->Anzahl : 0) ||
                alt.Befunde(zeile, spalte) != neu.Befunde(zeile, spalte))
                z.emplace_back(zeile, spalte);
        }
    return z;
}

// Rows Z0, Z1, Z2; columns _, a, b (the tape holds "ab"). From Z0 the machine meets b with
// no instruction; Z1 and Z2 are never reached.
const std::vector<std::string> kBasis = {"Z0 a : a R Z0", "Z0 _ : _ S Z0", "Z1 b : b L Z2",
                                         "Z2 a : a S Z2"};

struct TFall {
    const char* Name;
    /// Lines of kBasis replaced in place (an empty text removes the line), then lines
    /// appended (file order). In place: a finding names its instruction's line.
    std::vector<std::pair<std::string, std::string>> Ersetzen;
    std::vector<std::string> Dazu;
    std::int32_t Aktuell;
    bool Neu;
    std::vector<std::pair<std::int32_t, char>> Zellen; ///< (state, symbol), ascending
    bool Allgemein;
};

} // namespace

TEST(GitterAenderung, NamesExactlyTheCellsWhoseTextCountOrFindingsChanged) {
    const std::vector<TFall> faelle = {
        {"nichts geaendert", {}, {}, 0, false, {}, false},
        {"Text einer Zelle", {{"Z0 a : a R Z0", "Z0 a : a L Z0"}}, {}, 0, false, {{0, 'a'}}, false},
        {"Haltepunkt", {{"Z0 a : a R Z0", "Z0 a : a R Z0 *"}}, {}, 0, false, {{0, 'a'}}, false},
        {"geloescht", {{"Z2 a : a S Z2", ""}}, {}, 0, false, {{2, 'a'}}, false},
        // Z1 and through it Z2 become reachable: their findings change in other rows.
        {"Befunde anderswo",
         {{"Z0 a : a R Z0", "Z0 a : a R Z1"}},
         {},
         0,
         false,
         {{0, 'a'}, {1, ' '}, {1, 'a'}, {1, 'b'}, {2, ' '}, {2, 'a'}, {2, 'b'}},
         false},
        // Only the findings: the state typed is another start.
        {"anderer Zustand",
         {},
         {},
         1,
         false,
         {{0, ' '}, {0, 'a'}, {0, 'b'}, {1, ' '}, {1, 'a'}, {1, 'b'}, {2, ' '}, {2, 'a'}, {2, 'b'}},
         false},
        // A second entry of the key (file order): the text that runs and the count.
        {"zweiter Eintrag", {}, {"Z0 a : b R Z0"}, 0, false, {{0, 'a'}}, false},
        // The same text again: only the mark "more than one" tells.
        {"gleicher Eintrag", {}, {"Z0 a : a R Z0"}, 0, false, {{0, 'a'}}, false},
        // No S instruction reachable any more: a finding of no cell.
        {"kein Halt", {{"Z0 _ : _ S Z0", "Z0 _ : _ R Z0"}}, {}, 0, false, {{0, ' '}}, true},
        {"neue Zeile", {}, {"Z3 a : a R Z0"}, 0, true, {}, false},
        {"neue Spalte", {}, {"Z1 c : c R Z1"}, 0, true, {}, false},
    };
    const auto basis = Tafel(kBasis);
    const TZustandsgitter alt(*basis, 0, "ab");
    for (const TFall& f : faelle) {
        std::vector<std::string> zeilen;
        for (std::string z : kBasis) {
            for (const auto& [weg, dazu] : f.Ersetzen)
                if (z == weg)
                    z = dazu;
            if (!z.empty())
                zeilen.push_back(z);
        }
        zeilen.insert(zeilen.end(), f.Dazu.begin(), f.Dazu.end());
        const auto tafel = Tafel(zeilen);
        const TZustandsgitter neu(*tafel, f.Aktuell, "ab");
        const TGitterAenderung a = GitterAenderung(&alt, neu);
        EXPECT_EQ(a.Neu, f.Neu) << f.Name;
        if (f.Neu) {
            EXPECT_TRUE(a.Zellen.empty()) << f.Name;
            continue;
        }
        TZellen erwartet;
        for (const auto& [zustand, zeichen] : f.Zellen)
            erwartet.emplace_back(neu.Zeile(zustand), neu.Spalte(zeichen));
        EXPECT_EQ(a.Zellen, erwartet) << f.Name;
        // And the same as comparing every cell of the two grids.
        EXPECT_EQ(a.Zellen, AlleVerglichen(alt, neu)) << f.Name;
        EXPECT_EQ(a.Allgemein, f.Allgemein) << f.Name;
    }
}

TEST(GitterAenderung, WithoutAGridBeforeEverythingIsNew) {
    const auto tafel = Tafel(kBasis);
    const TZustandsgitter g(*tafel, 0, "ab");
    EXPECT_TRUE(GitterAenderung(nullptr, g).Neu);
    // The current state alone may add a row.
    EXPECT_TRUE(GitterAenderung(&g, TZustandsgitter(*tafel, 9, "ab")).Neu);
    EXPECT_FALSE(GitterAenderung(&g, g).Neu);
}
