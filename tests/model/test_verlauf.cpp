// The history of steps: steps back after single steps, runs and full-speed runs, compared
// with a history that copies the whole machine at every step; refusal when the machine was
// changed behind its back; the busy beaver's whole run.

#include "MaschinenHilfe.h"

#include "model/lauf/UAnfang.h"
#include "model/lauf/USchnelllauf.h"
#include "model/lauf/UVerlauf.h"

#include <gtest/gtest.h>

#include <memory>

#include <chrono>
#include <climits>
#include <random>
#include <string>
#include <vector>

using hilfe::TStand;

namespace {

constexpr auto kOhneFrist = std::chrono::hours(1000);

// The machine as a step back must leave it: not halted; Unterbrochen is not the history's.
TStand NachZurueck(TStand s) {
    s.gestoppt = false;
    s.unterbrochen = false;
    return s;
}

// Random machines and random sequences of single steps, Lauf, full-speed runs in pieces,
// steps back and changes that were no step, against a naive history of whole machines. The
// history gets little memory and a small spacing, so that it thins its checkpoints often.
TEST(Verlauf, WieKopieJedesSchritts) {
    std::mt19937 zufall(5);
    for (int runde = 0; runde < 30; ++runde) {
        SCOPED_TRACE(runde);
        TMaschine m;
        hilfe::Zufallstafel(m, zufall, 2 + runde % 4, 0.9, true, true);
        // A short record of the last steps, so that both ways back are taken.
        TVerlauf verlauf(2000 + zufall() % 4000, 1 + zufall() % 40, 1 + zufall() % 200);
        std::vector<TStand> naiv;
        verlauf.Beginnen(m);
        naiv.push_back(TStand::Von(m));
        std::int64_t laufGrenze = 0, laufSchritte = 0;
        m.OnSchritt = [&](void*) {
            verlauf.Schritt(m);
            naiv.push_back(TStand::Von(m));
            if (++laufSchritte == laufGrenze)
                m.Unterbrochen = true;
        };
        for (int op = 0; op < 150; ++op) {
            SCOPED_TRACE(op);
            if (m.Gestoppt && zufall() % 2)
                m.Gestoppt = false; // Ruecksetzen: no change of the history
            switch (zufall() % 6) {
            case 0:
                m.Schritt();
                break;
            case 1:
                laufSchritte = 0;
                laufGrenze = 1 + zufall() % 200;
                m.Lauf();
                break;
            case 2: {
                // The full-speed run records itself; a twin made by single steps gives the
                // naive history its machines and checks the run.
                TMaschine zwilling;
                zwilling.Tafel = m.Tafel;
                zwilling.Band = std::make_shared<TBand>(*m.Band);
                zwilling.Zustand = m.Zustand;
                zwilling.Schritte = m.Schritte;
                zwilling.Gestoppt = m.Gestoppt;
                zwilling.LetzterZustand = m.LetzterZustand;
                zwilling.LetztesZeichen = m.LetztesZeichen;
                zwilling.LetzterGueltig = m.LetzterGueltig;
                TSchnelllauf lauf(m, &verlauf);
                lauf.EndlosErkennen = zufall() % 2;
                lauf.Schrittgrenze = 1 + zufall() % 3000;
                lauf.Beginnen();
                while (lauf.Weiter(1 + zufall() % 500, kOhneFrist).Art == TEnde::Keins) {
                }
                for (std::int64_t i = 0; i < lauf.Ausgefuehrt(); ++i) {
                    zwilling.Schritt();
                    naiv.push_back(TStand::Von(zwilling));
                }
                ASSERT_EQ(NachZurueck(TStand::Von(zwilling)), NachZurueck(TStand::Von(m)));
                break;
            }
            case 3:
            case 4: {
                const std::int64_t k = zufall() % 4 == 0 ? 1000000 : 1 + zufall() % 30;
                const auto moeglich = static_cast<std::int64_t>(naiv.size()) - 1;
                ASSERT_EQ(verlauf.Anzahl(), moeglich);
                ASSERT_EQ(verlauf.KannZurueck(m), moeglich > 0);
                const TStand vorher = TStand::Von(m);
                ASSERT_EQ(verlauf.Zurueck(m, k), moeglich > 0)
                    << vorher << " k=" << k << " naiv " << naiv.front() << " .. " << naiv.back();
                naiv.resize(static_cast<std::size_t>(moeglich - std::min(k, moeglich) + 1));
                ASSERT_EQ(NachZurueck(TStand::Von(m)), NachZurueck(naiv.back()));
                break;
            }
            case 5:
                if (zufall() % 4 == 0) { // a typed state: no step, the history begins anew
                    m.Zustand = static_cast<std::int32_t>(zufall() % 3);
                    verlauf.Beginnen(m);
                    naiv.assign(1, TStand::Von(m));
                }
                break;
            }
            ASSERT_EQ(verlauf.Anzahl(), static_cast<std::int64_t>(naiv.size()) - 1);
            ASSERT_LE(verlauf.Speicher(), 12000u + 256 * sizeof(TRueckschritt) +
                                              40 * m.Band->LWortLaenge() +
                                              40 * m.Band->RWortLaenge());
        }
    }
}

// A machine that walks right writing 1 and stops at a blank after two cells: small enough
// to change behind the history's back.
void Laeufer(TMaschine& m) {
    hilfe::Tafel(m, {"Z0 _ : 1 R Z0", "Z0 a : a L Z1", "Z1 1 : 1 L Z1"});
    m.Band->Setzen("", ' ', "     ");
}

// Changes that were no step and were not followed by Beginnen: the history refuses to go
// back, leaves the machine as it is and starts afresh there.
// The start is the history's beginning after steps and after a fast run, the machine itself
// without steps; a machine that began with steps counted starts its checks in Z0.
TEST(Verlauf, AnfangIstDerBeginnDesVerlaufs) {
    TMaschine m;
    m.Tafel->Einfuegen(BefehlAusText("Z0 _ : 1 R Z1", m.Band->Bewegungen()));
    m.Tafel->Einfuegen(BefehlAusText("Z1 _ : 1 R Z0", m.Band->Bewegungen()));
    m.Tafel->Einfuegen(BefehlAusText("Z0 a : a R Z0", m.Band->Bewegungen()));
    m.Band->Setzen("", 'a', "");
    TVerlauf verlauf;
    m.OnSchritt = [&](void*) { verlauf.Schritt(m); };
    verlauf.Beginnen(m);
    TAnfang a = AnfangVon(verlauf, m);
    EXPECT_EQ(a.Zustand, 0);
    for (int i = 0; i < 4; ++i)
        m.Schritt();
    ASSERT_EQ(m.Zustand, 1);
    a = AnfangVon(verlauf, m);
    EXPECT_EQ(a.Zustand, 0);
    EXPECT_EQ(a.Schritte, 0);
    EXPECT_EQ(a.Band.Zeichen(), 'a');
    EXPECT_EQ(a.Band.RWort(), "");
    const auto am = MaschineAmAnfang(a, m);
    EXPECT_EQ(am->Zustand, 0);
    EXPECT_EQ(am->Schritte, 0);
    EXPECT_EQ(am->Tafel, m.Tafel);
    EXPECT_EQ(am->Band->Zeichen(), 'a');
    EXPECT_EQ(m.Band->Zeichen(), ' '); // the machine itself stays where it is

    // Begun after a run (a machine file saved in Z1 after 4 steps): the checks start in Z0.
    verlauf.Beginnen(m);
    a = AnfangVon(verlauf, m);
    EXPECT_EQ(a.Zustand, 1);
    EXPECT_EQ(a.Schritte, 4);
    EXPECT_EQ(a.PruefZustand(), 0);
}

TEST(Verlauf, VerweigertNachFremdeAenderung) {
    const struct {
        const char* name;
        void (*aendern)(TMaschine&);
    } faelle[] = {
        {"zelle_unter_dem_kopf", [](TMaschine& m) { m.Band->Ausfuehren('N', 'x'); }},
        {"zustand", [](TMaschine& m) { m.Zustand = 1; }},
        {"schrittzahl", [](TMaschine& m) { m.Schritte = 0; }},
        {"tafel",
         [](TMaschine& m) {
             auto b = std::make_unique<TBefehl>(*m.Tafel->Befehl(0));
             b->NeuZeichen = 'q';
             m.Tafel->Einfuegen(std::move(b));
         }},
        {"position", [](TMaschine& m) { m.Band->GeheZu(-2); }},
        // State, steps, position and head cell as recorded, a cell far from the head not.
        {"zelle_fern_vom_kopf",
         [](TMaschine& m) {
             TBand b;
             std::string zellen(m.Band->LWort());
             zellen[0] = 'q';
             zellen += m.Band->Zeichen();
             zellen += m.Band->RWort();
             b.ZellenSetzen(zellen, m.Band->LWortLaenge(), m.Band->Position());
             *m.Band = b;
         }},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaschine m;
        Laeufer(m);
        TVerlauf verlauf(TVerlauf::kStandardGrenze, 1);
        verlauf.Beginnen(m);
        for (int i = 0; i < 4; ++i) {
            m.Schritt();
            verlauf.Schritt(m);
        }
        f.aendern(m);
        const TStand vorher = TStand::Von(m);
        EXPECT_FALSE(verlauf.KannZurueck(m));
        EXPECT_FALSE(verlauf.Zurueck(m));
        EXPECT_EQ(TStand::Von(m), vorher);
        EXPECT_EQ(verlauf.Anzahl(), 0);
    }
}

// A cell left of the head written behind the history's back, steps ago: the tape's change
// count tells, so the history starts afresh at the next step and never goes back past the
// change.
TEST(Verlauf, VerweigertWennDieWiederholungNichtPasst) {
    TMaschine m;
    Laeufer(m);
    TVerlauf verlauf(TVerlauf::kStandardGrenze, 1);
    verlauf.Beginnen(m);
    m.Schritt();
    verlauf.Schritt(m);
    m.Band->Links();
    m.Band->Ausfuehren('N', '7'); // behind the history's back, and back to where it was
    m.Band->Rechts();
    for (int i = 0; i < 2; ++i) {
        m.Schritt();
        verlauf.Schritt(m);
    }
    ASSERT_EQ(verlauf.Anzahl(), 1);
    ASSERT_TRUE(verlauf.Zurueck(m));
    EXPECT_EQ(m.Schritte, 2);
    EXPECT_EQ(std::string(m.Band->LWort()), "71"); // the changed cell stays as it was made
    const TStand vorher = TStand::Von(m);
    EXPECT_FALSE(verlauf.Zurueck(m));
    EXPECT_EQ(TStand::Von(m), vorher);
}

// A step back deeper than the record replays from a checkpoint, reporting its progress; a
// cancelled one leaves machine and history as they were, and the record then serves again.
TEST(Verlauf, TieferSchrittZurueckMeldetUndLaesstSichAbbrechen) {
    TMaschine m, vergleich;
    for (TMaschine* x : {&m, &vergleich})
        hilfe::Tafel(*x, {"Z0 _ : 1 R Z1", "Z1 _ : 1 L Z0", "Z0 1 : 1 L Z0", "Z1 1 : 1 R Z1"});
    TVerlauf verlauf(TVerlauf::kStandardGrenze, 1 << 22, 1024);
    verlauf.Beginnen(m);
    TSchnelllauf lauf(m, &verlauf);
    lauf.EndlosErkennen = false;
    lauf.Schrittgrenze = 3000000;
    lauf.Beginnen();
    ASSERT_EQ(lauf.BisZumEnde().Art, TEnde::Grenze);
    ASSERT_TRUE(verlauf.OhneWiederholung(1023));
    ASSERT_FALSE(verlauf.OhneWiederholung(1024));

    const TStand vorher = TStand::Von(m);
    std::vector<std::int64_t> gemeldet;
    const auto abbrechen = [&](std::int64_t getan, std::int64_t gesamt) {
        gemeldet.push_back(getan);
        EXPECT_EQ(gesamt, 3000000);
        return gemeldet.size() < 2;
    };
    EXPECT_FALSE(verlauf.Zurueck(m, 1500000, abbrechen));
    EXPECT_EQ(gemeldet, (std::vector<std::int64_t>{1 << 20, 1500000}));
    EXPECT_EQ(TStand::Von(m), vorher);
    EXPECT_EQ(verlauf.Anzahl(), 3000000);
    ASSERT_TRUE(verlauf.Zurueck(m, 10)); // from the record
    EXPECT_EQ(m.Schritte, 3000000 - 10);

    // Carried out, the same step back gives the machine of that step, and the record
    // of the steps before it is filled again.
    ASSERT_TRUE(verlauf.Zurueck(m, 1500000 - 10, [](std::int64_t, std::int64_t) { return true; }));
    TSchnelllauf bis(vergleich);
    bis.EndlosErkennen = false;
    bis.Schrittgrenze = 1500000;
    bis.Beginnen();
    bis.BisZumEnde();
    EXPECT_EQ(NachZurueck(TStand::Von(m)), NachZurueck(TStand::Von(vergleich)));
    EXPECT_TRUE(verlauf.OhneWiederholung(1000));
    ASSERT_TRUE(verlauf.Zurueck(m, 1000));
    EXPECT_EQ(m.Schritte, 1500000 - 1000);
}

// A step that does not follow from the recorded machine starts a new history there.
TEST(Verlauf, FremderSchrittBeginntNeu) {
    TMaschine m;
    Laeufer(m);
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    m.Schritt();
    verlauf.Schritt(m);
    m.Schritt(); // not recorded
    m.Schritt();
    verlauf.Schritt(m);
    EXPECT_EQ(verlauf.Anzahl(), 0);
    EXPECT_FALSE(verlauf.Zurueck(m));
    EXPECT_EQ(m.Schritte, 3);
}

// A halted machine goes back to the configuration before its S instruction, with the
// last instruction of the step before.
TEST(Verlauf, ZurueckVorDenStoppBefehl) {
    TMaschine m;
    hilfe::Tafel(m, {"Z0 _ : a R Z1", "Z1 _ : b S Z2"});
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    m.OnSchritt = [&](void*) { verlauf.Schritt(m); };
    m.Lauf();
    ASSERT_TRUE(m.Gestoppt);
    ASSERT_TRUE(verlauf.Zurueck(m));
    EXPECT_FALSE(m.Gestoppt);
    EXPECT_EQ(m.Zustand, 1);
    EXPECT_EQ(m.Schritte, 1);
    EXPECT_EQ(m.Band->Zeichen(), ' ');
    EXPECT_EQ(std::string(m.Band->LWort()), "a");
    EXPECT_TRUE(m.LetzterGueltig);
    EXPECT_EQ(m.LetzterZustand, 0);
    EXPECT_EQ(m.LetztesZeichen, ' ');
    ASSERT_TRUE(verlauf.Zurueck(m));
    EXPECT_FALSE(m.LetzterGueltig);
    EXPECT_FALSE(verlauf.Zurueck(m));
    EXPECT_FALSE(verlauf.KannZurueck(m));
}

// The busy beaver's 47,176,870 steps by the full-speed run: one step back gives exactly the
// machine after 47,176,869 steps, and going back all the way arrives at the blank start;
// the history stays within 32 MB.
TEST(Verlauf, FleissigerBiber5) {
    TMaschine m, vergleich;
    m.LadenAusDatei(ZELLOMAT_BEISPIELE "/fleissiger-biber-5.tm");
    vergleich.LadenAusDatei(ZELLOMAT_BEISPIELE "/fleissiger-biber-5.tm");
    const TStand anfang = TStand::Von(m);
    TVerlauf verlauf;
    verlauf.Beginnen(m);
    TSchnelllauf lauf(m, &verlauf);
    lauf.Beginnen();
    ASSERT_EQ(lauf.BisZumEnde().Art, TEnde::StoppBefehl);
    ASSERT_EQ(m.Schritte, 47176870);
    EXPECT_LE(verlauf.Speicher(), std::size_t{32} << 20);

    TSchnelllauf bisDavor(vergleich);
    bisDavor.EndlosErkennen = false;
    bisDavor.Schrittgrenze = 47176869;
    bisDavor.Beginnen();
    ASSERT_EQ(bisDavor.BisZumEnde().Art, TEnde::Grenze);

    ASSERT_TRUE(verlauf.Zurueck(m));
    EXPECT_EQ(NachZurueck(TStand::Von(m)), NachZurueck(TStand::Von(vergleich)));
    ASSERT_TRUE(verlauf.Zurueck(m, verlauf.Anzahl()));
    EXPECT_EQ(TStand::Von(m), anfang);
}

// A step that fails at the end of the position range after the cells moved leaves the same
// history on every way of running, to the left and to the right: it starts afresh at the
// machine (nothing to take back), as the window and the page do after the failure.
TEST(Verlauf, NachEinemGescheitertenSchrittUeberallDasselbe) {
    enum class TWeg { Schritt, LaufMitHandler, Schnelllauf };
    for (const bool links : {false, true}) {
        for (const TWeg weg : {TWeg::Schritt, TWeg::LaufMitHandler, TWeg::Schnelllauf}) {
            SCOPED_TRACE(std::to_string(links) + " " + std::to_string(static_cast<int>(weg)));
            TMaschine m;
            hilfe::Tafel(m, {links ? "Z0 1 : 1 L Z0" : "Z0 1 : 1 R Z0"});
            if (links)
                m.Band->ZellenSetzen("11111111", 7, INT32_MIN + 3);
            else
                m.Band->ZellenSetzen("11111111", 0, INT32_MAX - 3);
            m.Band->Geaendert();
            TVerlauf v;
            v.Beginnen(m);
            try {
                if (weg == TWeg::Schnelllauf) {
                    TSchnelllauf lauf(m, &v);
                    lauf.EndlosErkennen = false;
                    lauf.Beginnen();
                    lauf.BisZumEnde();
                } else if (weg == TWeg::Schritt) {
                    for (int i = 0; i < 4; ++i) {
                        m.Schritt();
                        v.Schritt(m);
                    }
                } else {
                    m.OnSchritt = [&](void*) { v.Schritt(m); };
                    m.Lauf();
                }
                ADD_FAILURE() << "no overflow";
            } catch (const EIntOverflow&) {
                v.NachFehler(m); // what the windows do after a failed Schritt or Lauf
            }
            EXPECT_EQ(m.Schritte, 3);
            EXPECT_EQ(v.Anzahl(), 0);
            EXPECT_FALSE(v.KannZurueck(m));
            EXPECT_FALSE(v.Zurueck(m));
            EXPECT_EQ(m.Schritte, 3);
        }
    }
}

} // namespace
