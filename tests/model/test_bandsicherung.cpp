// The kept tape ("Band sichern" / "Band zurueck") and why a step or a run ended.

#include "model/lauf/UBandSicherung.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

void Befehl(TMaschine& m, std::int32_t zustand, char zeichen, char neu, char bewegung,
            std::int32_t folge, bool halt = false) {
    auto b = std::make_unique<TBefehl>();
    b->Setzen(zustand, zeichen, neu, bewegung, folge, halt);
    m.Tafel->Einfuegen(std::move(b));
}

std::string Bild(const TMaschine& m) {
    const TBand& b = *m.Band;
    return std::string(b.LWort()) + "[" + b.Zeichen() + "]" + b.RWort() + " @" +
           std::to_string(b.Position()) + " Z" + std::to_string(m.Zustand) + " #" +
           std::to_string(m.Schritte);
}

} // namespace

TEST(BandSicherung, PalindromZweimalGleich) {
    TMaschine m;
    m.LadenAusDatei(std::string(ZELLOMAT_BEISPIELE) + "/palindrom.tm");
    m.Warten = 0;
    m.Band->GeheZu(-2);
    m.Zustand = 0;
    m.Schritte = 7;
    const std::string vorher = Bild(m);
    const TBand* bandObjekt = m.Band.get();

    TBandSicherung kopie;
    kopie.Sichern(m);
    const TLaufende erstes = LaufMitGrund(m);
    ASSERT_EQ(erstes.Art, TEnde::StoppBefehl);
    const std::string nachErstem = Bild(m);
    ASSERT_NE(nachErstem, vorher);

    m.Gestoppt = false; // "Ruecksetzen"
    m.Warten = 3;
    const std::int32_t tafelGroesse = m.Tafel->Count();
    ASSERT_TRUE(kopie.Zurueck(m));
    EXPECT_EQ(Bild(m), vorher);
    EXPECT_EQ(m.Band.get(), bandObjekt); // the same tape object, an editor stays bound
    EXPECT_EQ(m.Tafel->Count(), tafelGroesse);
    EXPECT_EQ(m.Warten, 3);
    EXPECT_FALSE(m.Gestoppt);

    const TLaufende zweites = LaufMitGrund(m);
    EXPECT_EQ(GrundText(zweites), GrundText(erstes));
    EXPECT_EQ(Bild(m), nachErstem);

    // The copy stays kept: a second "Band zurueck" works again.
    m.Gestoppt = false;
    EXPECT_TRUE(kopie.Zurueck(m));
    EXPECT_EQ(Bild(m), vorher);
}

TEST(BandSicherung, OhneKopieNichtsZurueck) {
    TMaschine m;
    m.Band->Setzen("ab", 'c', "de");
    m.Zustand = 4;
    TBandSicherung kopie;
    EXPECT_FALSE(kopie.Vorhanden());
    EXPECT_FALSE(kopie.Zurueck(m));
    EXPECT_EQ(Bild(m), "ab[c]de @0 Z4 #0");

    kopie.Sichern(m);
    EXPECT_TRUE(kopie.Vorhanden());
    kopie.Vergessen();
    m.Band->Setzen("", 'x', "");
    EXPECT_FALSE(kopie.Zurueck(m));
    EXPECT_EQ(Bild(m), "[x] @0 Z4 #0");
}

TEST(BandSicherung, SchrittSagtWarumErEndete) {
    struct Fall {
        const char* name;
        char zeichen;
        const char* grund;
        const char* bild;
    };
    // Z0 a : b R Z1 goes on; Z0 s : t S Z6 halts; nothing for Z0 and blank.
    const Fall faelle[] = {
        {"weiter", 'a', "", "b[ ] @1 Z1 #1"},
        {"S-Befehl", 's', "Stopp-Befehl, Endzustand Z6", "[t] @0 Z6 #1"},
        {"kein Befehl", ' ', "Kein Befehl fuer Z0 und _", "[ ] @0 Z0 #0"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaschine m;
        Befehl(m, 0, 'a', 'b', 'R', 1);
        Befehl(m, 0, 's', 't', 'S', 6);
        m.Band->Setzen("", f.zeichen, "");
        EXPECT_EQ(GrundText(SchrittMitGrund(m)), f.grund);
        EXPECT_EQ(Bild(m), f.bild);
    }
}

TEST(BandSicherung, LaufSagtWarumErEndete) {
    struct Fall {
        const char* name;
        bool stoppNachErstemSchritt;
        bool haltepunkt;
        char zweitesZeichen;
        const char* grund;
    };
    // Z0 a : a R Z1, then in Z1 on the second cell: x halts with S, y carries a breakpoint,
    // a blank has no instruction; a stop request after the first step wins over going on.
    const Fall faelle[] = {
        {"S-Befehl", false, false, 'x', "Stopp-Befehl, Endzustand Z6"},
        {"kein Befehl", false, false, ' ', "Kein Befehl fuer Z1 und _"},
        {"Haltepunkt", false, true, 'y', "Haltepunkt vor Z1 y : y N Z2 *"},
        {"Stopp", true, false, 'y', "Durch Stopp unterbrochen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMaschine m;
        Befehl(m, 0, 'a', 'a', 'R', 1);
        Befehl(m, 1, 'x', 'x', 'S', 6);
        Befehl(m, 1, 'y', 'y', 'N', 2, f.haltepunkt);
        Befehl(m, 2, 'y', 'y', 'N', 2); // loops for ever unless stopped
        m.Band->Setzen("", 'a', std::string(1, f.zweitesZeichen));
        int schritte = 0;
        m.OnSchritt = [&](void*) {
            if (++schritte == 1 && f.stoppNachErstemSchritt)
                m.Unterbrochen = true;
            if (schritte > 100) // a fault would loop for ever: end it and fail below
                m.Unterbrochen = true;
        };
        EXPECT_EQ(GrundText(LaufMitGrund(m)), f.grund);
        EXPECT_LE(schritte, 2);
    }
}
