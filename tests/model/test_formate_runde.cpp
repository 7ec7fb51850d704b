// Round trips through every format: random machines and the examples are written and read
// back with the same instructions and state numbers, or with the change the writer names.

#include "FormatHilfe.h"

#include "model/datei/UDatei.h"

#include <filesystem>
#include <random>
#include <tuple>

using namespace formate;

namespace {

using TSchluessel = std::tuple<std::int32_t, char, char, char, std::int32_t, bool>;

// The instructions that count, by state and symbol.
std::set<TSchluessel> Befehle(const TMaschine& m, bool haltepunkte) {
    std::set<TSchluessel> s;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i) {
        const TBefehl* b = m.Tafel->Befehl(i);
        if (m.Tafel->IndexVon(b->Zustand, b->Zeichen) != i)
            continue;
        s.emplace(b->Zustand, b->Zeichen, b->NeuZeichen, b->Bewegung, b->FolgeZustand,
                  haltepunkte && b->Haltepunkt);
    }
    return s;
}

bool Enthaelt(const std::vector<std::string>& liste, const std::string& teil) {
    for (const std::string& s : liste)
        if (s.find(teil) != std::string::npos)
            return true;
    return false;
}

// What a format makes of the instructions when it cannot say them as they are: a stay into
// a state without instructions halts there (JFLAP and the text format stay, turingmachine.io
// and the busy beavers' text move right instead).
std::set<TSchluessel> Erwartet(const TMaschine& m, TFormat format, bool haltepunkte) {
    std::set<std::int32_t> mitBefehlen;
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        mitBefehlen.insert(m.Tafel->Befehl(i)->Zustand);
    std::set<TSchluessel> s;
    for (auto [z, c, neu, bewegung, folge, halt] : Befehle(m, haltepunkte)) {
        const bool ohne = !mitBefehlen.count(folge);
        if (format == TFormat::Jflap || format == TFormat::Text) {
            if (bewegung == 'S' && ohne)
                bewegung = 'N';
        } else if (format == TFormat::Yaml || format == TFormat::Biber) {
            if ((bewegung == 'S' || bewegung == 'N') && ohne)
                bewegung = 'R';
            if (format == TFormat::Biber && bewegung == 'S') {
                // Into a halting copy of its own, one cell right.
                bewegung = 'R';
                folge += 1000000;
            }
        }
        s.emplace(z, c, neu, bewegung, folge, halt);
    }
    return s;
}

// Writes the machine in every format and reads it back: the same instructions with the same
// numbers (the busy beavers' text numbers its states by letters: the same table up to the
// numbers), or a refusal naming the place.
void Runde(const TMaschine& m, const std::string& wer) {
    for (TFormat f : {TFormat::Tm, TFormat::Jflap, TFormat::Yaml, TFormat::Text, TFormat::Biber}) {
        SCOPED_TRACE(wer + " als " + FormatName(f));
        TExport ex;
        try {
            ex = Exportieren(m, f);
        } catch (const EFormat& e) {
            const std::string meldung = e.what();
            EXPECT_TRUE(meldung.rfind("Befehl ", 0) == 0 || meldung.rfind("Das Band", 0) == 0 ||
                        meldung.rfind("Der Busy-Beaver-Text", 0) == 0)
                << meldung;
            continue;
        }
        const TGeleseneMaschine z = MaschineLesen("x." + FormatEndung(f), ex.Text);
        const bool haltepunkte = !Enthaelt(ex.Ausgelassen, "Haltepunkt");
        if (Enthaelt(ex.Ausgelassen, "Halten mit S") && f != TFormat::Biber) {
            // A halting state of its own: the same run, ending in the copy.
            TMaschine a;
            for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
                a.Tafel->Anhaengen(std::make_unique<TBefehl>(*m.Tafel->Befehl(i)));
            TMaschine& b = *z.Maschine;
            const TEnde ea = Laufen(a, "1a2", 500);
            const TEnde eb = Laufen(b, "1a2", 500);
            EXPECT_EQ(eb.schritte, ea.schritte) << ex.Text;
            if (f == TFormat::Yaml) { // a halt by a stay ends one cell further right
                auto inhalt = [](std::string band) {
                    std::erase_if(band, [](char c) { return c == '[' || c == ']' || c == ' '; });
                    return band;
                };
                EXPECT_EQ(inhalt(eb.band), inhalt(ea.band)) << ex.Text;
                const TBefehl* letzter = a.LetzterGueltig
                                             ? a.Tafel->Suchen(a.LetzterZustand, a.LetztesZeichen)
                                             : nullptr;
                const bool verschoben =
                    letzter && (letzter->Bewegung == 'S' || letzter->Bewegung == 'N');
                EXPECT_EQ(eb.position, ea.position + (verschoben ? 1 : 0)) << ex.Text;
            } else {
                EXPECT_EQ(eb.band, ea.band) << ex.Text;
            }
            continue;
        }
        EXPECT_EQ(z.Maschine->Zustand, m.Zustand) << ex.Text;
        if (f == TFormat::Biber) {
            TMaschine n;
            const auto erwartet = Erwartet(m, f, haltepunkte);
            std::set<std::int32_t> zeilen = {m.Zustand};
            std::int32_t hoechster = m.Zustand;
            char ziffer = '0';
            for (const auto& [zu, c, neu, bewegung, folge, halt] : erwartet) {
                TBefehl b;
                b.Setzen(zu, c, neu, bewegung, folge, halt);
                n.Tafel->Einfuegen(std::make_unique<TBefehl>(b));
                zeilen.insert(zu);
                hoechster = std::max({hoechster, zu, folge});
                ziffer = std::max({ziffer, c, neu});
            }
            // A missing instruction of a row is written "---": a step into a halting state.
            EXPECT_EQ(Enthaelt(ex.Ausgelassen, "\"---\" gilt als Halteschritt"),
                      n.Tafel->Count() <
                          static_cast<std::int32_t>(zeilen.size()) * (ziffer - '0' + 1))
                << ex.Text;
            for (std::int32_t zu : zeilen)
                for (char c = '0'; c <= ziffer; ++c) {
                    const char gelesen = c == '0' ? ' ' : c;
                    if (n.Tafel->Suchen(zu, gelesen) == nullptr) {
                        TBefehl b;
                        b.Setzen(zu, gelesen, '1', 'R', hoechster + 1, false);
                        n.Tafel->Einfuegen(std::make_unique<TBefehl>(b));
                    }
                }
            EXPECT_EQ(Gestalt(*z.Maschine, nullptr, haltepunkte), Gestalt(n, nullptr, haltepunkte))
                << ex.Text;
        } else {
            EXPECT_EQ(Befehle(*z.Maschine, haltepunkte), Erwartet(m, f, haltepunkte)) << ex.Text;
        }
    }
}

TEST(Runde, ZufaelligeMaschinenDurchJedesFormat) {
    std::mt19937 zufall(20270104);
    for (int versuch = 0; versuch < 300; ++versuch) {
        TMaschine m;
        const int zustaende = 1 + static_cast<int>(zufall() % 6);
        // Half of them with digits only, so that the busy beavers' text can hold them.
        const std::string zeichen = versuch % 2 ? " 12" : " 1a#";
        const std::string bewegungen = versuch % 3 ? "LR" : "LRNS";
        const int anzahl = static_cast<int>(zufall() % 12);
        for (int i = 0; i < anzahl; ++i) {
            TBefehl b;
            b.Setzen(static_cast<std::int32_t>(zufall() % zustaende),
                     zeichen[zufall() % zeichen.size()], zeichen[zufall() % zeichen.size()],
                     bewegungen[zufall() % bewegungen.size()],
                     static_cast<std::int32_t>(zufall() % (zustaende + 1)), zufall() % 10 == 0);
            m.Tafel->Einfuegen(std::make_unique<TBefehl>(b));
        }
        Runde(m, "Maschine " + std::to_string(versuch));
        if (HasFailure())
            break;
    }
}

TEST(Runde, JedesBeispielDurchJedesFormat) {
    std::size_t gelesen = 0;
    for (const auto& e : std::filesystem::directory_iterator(ZELLOMAT_BEISPIELE)) {
        if (e.path().extension() != ".tm")
            continue;
        TMaschine m;
        m.LadenAusDatei(e.path().string());
        ASSERT_EQ(m.Schritte, 0) << e.path();
        Runde(m, e.path().filename().string());
        ++gelesen;
    }
    EXPECT_GE(gelesen, 8u);
}

// The text format writes "*" where it says several instructions exactly: a state with an
// instruction for every symbol, most of them alike, takes one line for those.
TEST(Runde, TextformatSchreibtSternWoErGenauIst) {
    const TGeleseneMaschine g = MaschineAusDatei(Pfad("klammern.txt"));
    const TExport ex = Exportieren(*g.Maschine, TFormat::Text, &g.Import);
    std::size_t zeilen = 0;
    for (char c : ex.Text)
        zeilen += c == '\n';
    EXPECT_LE(zeilen, 14u) << ex.Text;
    EXPECT_NE(ex.Text.find("0 * * r 0\n"), std::string::npos) << ex.Text;
    EXPECT_NE(ex.Text.find("; $INITIAL_TAPE 1+(2-(3+4))\n"), std::string::npos) << ex.Text;
    const TGeleseneMaschine z = MaschineLesen("x.txt", ex.Text);
    EXPECT_EQ(Befehle(*z.Maschine, true), Befehle(*g.Maschine, true)) << ex.Text;
    EXPECT_EQ(z.Import.Namen, g.Import.Namen) << ex.Text;
}

} // namespace
