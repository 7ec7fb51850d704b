// Fuzz target: the machine file. The input is loaded as a machine file and compared with a
// plain reference reader of the file's reading rules; a failed load must leave the machine
// exactly as it was, a successful one must survive saving and loading again. A few steps
// and a short run of the loaded machine, each checked against a reference step, exercise
// the table lookup with odd tables (states without a key, repeated keys, file order).

#include "model/datei/UDatei.h"
#include "model/grundlagen/UFehler.h"
#include "model/grundlagen/UZahl.h"
#include "model/maschine/UMaschine.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char kEnde = 26;

[[noreturn]] void Fehler(const char* was) {
    std::fprintf(stderr, "fuzz_datei: %s\n", was);
    std::abort();
}

void Pruefen(bool bedingung, const char* was) {
    if (!bedingung)
        Fehler(was);
}

// Everything a machine file and a step can change, with the tape in tape order.
struct Bild {
    std::int32_t zustand = 0, schritte = 0, warten = 0;
    std::string lwort;
    char zeichen = ' ';
    std::string rwort;
    std::int32_t position = 0;
    std::vector<TBefehl> tafel;
    bool gestoppt = false, unterbrochen = false;

    bool operator==(const Bild& b) const {
        if (tafel.size() != b.tafel.size())
            return false;
        for (std::size_t i = 0; i < tafel.size(); ++i)
            if (tafel[i] != b.tafel[i])
                return false;
        return zustand == b.zustand && schritte == b.schritte && warten == b.warten &&
               lwort == b.lwort && zeichen == b.zeichen && rwort == b.rwort &&
               position == b.position && gestoppt == b.gestoppt && unterbrochen == b.unterbrochen;
    }
};

Bild Aufnehmen(const TMaschine& m) {
    Bild b;
    b.zustand = m.Zustand;
    b.schritte = m.Schritte;
    b.warten = m.Warten;
    b.lwort = std::string(m.Band->LWort());
    b.zeichen = m.Band->Zeichen();
    b.rwort = m.Band->RWort();
    b.position = m.Band->Position();
    for (std::int32_t i = 0; i < m.Tafel->Count(); ++i)
        b.tafel.push_back(*m.Tafel->Befehl(i));
    b.gestoppt = m.Gestoppt;
    b.unterbrochen = m.Unterbrochen;
    return b;
}

// ---- reference reader: the reading rules, on positions in the bytes ----

class Leser {
public:
    explicit Leser(std::string_view d) : d_(d) {}

    bool Ende() const { return p_ >= d_.size() || d_[p_] == kEnde; }

    // nullopt: "Invalid numeric input".
    std::optional<std::int32_t> Zahl() {
        while (!Ende() && static_cast<unsigned char>(d_[p_]) <= 32)
            ++p_;
        if (Ende())
            return 0;
        const std::size_t anfang = p_;
        while (p_ - anfang < 32 && !Ende() && static_cast<unsigned char>(d_[p_]) > 32)
            ++p_;
        const auto wert = ZahlAusText(d_.substr(anfang, p_ - anfang));
        if (wert)
            Zeile();
        return wert;
    }

    char Zeichen() {
        if (Ende())
            return kEnde;
        const char c = d_[p_++];
        Zeile();
        return c;
    }

    std::string Text() {
        std::string t;
        while (!Ende() && d_[p_] != '\n') {
            if (d_[p_] == '\r') {
                if (p_ + 1 < d_.size() && d_[p_ + 1] == '\n')
                    break;
            } else {
                t += d_[p_];
            }
            ++p_;
        }
        Zeile();
        return t;
    }

private:
    void Zeile() {
        while (!Ende())
            if (d_[p_++] == '\n')
                return;
    }

    std::string_view d_;
    std::size_t p_ = 0;
};

// The machine a file gives, or nullopt when a number line fails. Gestoppt and
// Unterbrochen are not in the file: they come from the machine that loads it.
std::optional<Bild> ReferenzLaden(std::string_view datei, const Bild& vorher) {
    Leser l(datei);
    Bild b;
    b.gestoppt = vorher.gestoppt;
    b.unterbrochen = vorher.unterbrochen;
    const auto zahl = [&l](std::int32_t& ziel) {
        const auto w = l.Zahl();
        if (w)
            ziel = *w;
        return w.has_value();
    };
    if (!zahl(b.zustand) || !zahl(b.schritte) || !zahl(b.warten))
        return std::nullopt;
    b.lwort = l.Text();
    b.zeichen = l.Zeichen();
    b.rwort = l.Text();
    if (!zahl(b.position))
        return std::nullopt;
    while (!l.Ende()) {
        TBefehl x;
        if (!zahl(x.Zustand) || !zahl(x.FolgeZustand))
            return std::nullopt;
        x.Zeichen = l.Zeichen();
        x.NeuZeichen = l.Zeichen();
        x.Bewegung = l.Zeichen();
        x.Haltepunkt = l.Zeichen() == '1';
        b.tafel.push_back(x);
    }
    return b;
}

// ---- reference step and run ----

struct Ueberlauf {};

std::int32_t Schluessel(std::int32_t zustand, char zeichen) {
    if (zustand < -2147483 || zustand > 2147483)
        throw Ueberlauf{};
    return zustand * 1000 + static_cast<unsigned char>(zeichen);
}

// The full scan: every key computed, the last match wins.
const TBefehl* Suchen(const Bild& b) {
    const TBefehl* gefunden = nullptr;
    for (const TBefehl& x : b.tafel)
        if (Schluessel(b.zustand, b.zeichen) == Schluessel(x.Zustand, x.Zeichen))
            gefunden = &x;
    return gefunden;
}

std::int32_t PlusEins(std::int32_t a, std::int32_t d) {
    const std::int64_t r = static_cast<std::int64_t>(a) + d;
    if (r > INT32_MAX || r < INT32_MIN)
        throw Ueberlauf{};
    return static_cast<std::int32_t>(r);
}

// One step; false when no step took place. Throws Ueberlauf with the changes made so far.
bool Schritt(Bild& b, int& gefeuert) {
    const TBefehl* x = Suchen(b);
    if (x == nullptr || b.gestoppt)
        return false;
    const TBefehl befehl = *x;
    const std::int32_t schritte = PlusEins(b.schritte, 1); // before anything changes
    const char c = befehl.Bewegung;
    if (c == 'L' || c == 'N' || c == 'R' || c == 'S') {
        b.zeichen = befehl.NeuZeichen;
        if (c == 'R') {
            b.lwort += b.zeichen;
            b.zeichen = b.rwort.empty() ? ' ' : b.rwort.front();
            if (!b.rwort.empty())
                b.rwort.erase(0, 1);
            b.position = PlusEins(b.position, 1);
        } else if (c == 'L') {
            b.rwort.insert(b.rwort.begin(), b.zeichen);
            b.zeichen = b.lwort.empty() ? ' ' : b.lwort.back();
            if (!b.lwort.empty())
                b.lwort.pop_back();
            b.position = PlusEins(b.position, -1);
        }
    }
    b.zustand = befehl.FolgeZustand;
    b.schritte = schritte;
    if (c == 'S')
        b.gestoppt = true;
    ++gefeuert;
    return true;
}

// A run whose step handler interrupts it after the given number of steps.
void Lauf(Bild& b, int& gefeuert, int grenze) {
    b.unterbrochen = false;
    for (;;) {
        if (Schritt(b, gefeuert) && gefeuert == grenze)
            b.unterbrochen = true;
        const TBefehl* n = Suchen(b);
        if (n != nullptr && n->Haltepunkt)
            b.unterbrochen = true;
        if (b.gestoppt || b.unterbrochen || n == nullptr)
            return;
    }
}

// Runs the same operation on the machine and on its picture and compares the outcome.
template <class Modell, class Referenz>
void Vergleichen(TMaschine& m, int& gefeuert, Modell modell, Referenz referenz, const char* was) {
    Bild soll = Aufnehmen(m);
    int sollGefeuert = gefeuert;
    bool sollUeberlauf = false;
    try {
        referenz(soll, sollGefeuert);
    } catch (const Ueberlauf&) {
        sollUeberlauf = true;
    }
    bool ueberlauf = false;
    try {
        modell();
    } catch (const EIntOverflow&) {
        ueberlauf = true;
    }
    if (ueberlauf != sollUeberlauf || gefeuert != sollGefeuert || !(Aufnehmen(m) == soll))
        Fehler(was);
}

std::string Speichern(const TMaschine& m) {
    TSchreibDatei s;
    m.Speichern(s);
    return s.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
    const std::string_view datei(reinterpret_cast<const char*>(daten), groesse);

    // A machine with contents of its own, so that a failed load shows every change.
    TMaschine m;
    int gefeuert = 0;
    m.OnSchritt = [&gefeuert](void*) { ++gefeuert; };
    m.Zustand = 3;
    m.Schritte = 4;
    m.Warten = 5;
    m.Band->Setzen("ab", 'c', "de");
    m.Band->Rechts();
    m.Tafel->Einfuegen(std::make_unique<TBefehl>());
    auto zweiter = std::make_unique<TBefehl>();
    zweiter->Setzen(1, 'c', 'd', 'R', 2, true);
    m.Tafel->Einfuegen(zweiter);
    m.Unterbrochen = true;
    const Bild vorher = Aufnehmen(m);
    const TTafel* tafel = m.Tafel.get();
    const TBand* band = m.Band.get();

    bool geladen = true;
    try {
        TLeseDatei d = TLeseDatei::AusText(std::string(datei));
        m.Laden(d);
    } catch (const EInOutError& e) {
        if (std::strcmp(e.what(), "Invalid numeric input") != 0)
            Fehler("unexpected input/output error");
        geladen = false;
    }
    Pruefen(m.Tafel.get() == tafel && m.Band.get() == band,
            "the load replaced the tape or the table object");
    Pruefen(m.Band->Bewegungen() == TBand().Bewegungen(), "the load changed Bewegungen");

    const std::optional<Bild> soll = ReferenzLaden(datei, vorher);
    if (!geladen) {
        Pruefen(!soll.has_value(), "the load failed, the reference read the file");
        Pruefen(Aufnehmen(m) == vorher, "a failed load changed the machine");
        return 0;
    }
    Pruefen(soll.has_value(), "the load succeeded, the reference failed");
    const Bild nachher = Aufnehmen(m);
    Pruefen(nachher == *soll, "the loaded machine differs from the reference");

    // A loaded word never holds LF, CR or code 26, but a symbol of code 26 (the file ended
    // there) cannot be stored: such a machine is refused. Any other comes back whole when
    // saved and loaded again.
    bool code26 = nachher.zeichen == kEnde;
    for (const TBefehl& x : nachher.tafel)
        code26 = code26 || x.Zeichen == kEnde || x.NeuZeichen == kEnde || x.Bewegung == kEnde;
    std::string text;
    try {
        text = Speichern(m);
        Pruefen(!code26, "a machine holding code 26 was saved");
    } catch (const ENichtSpeicherbar&) {
        Pruefen(code26, "a machine that the file can carry was refused");
    }
    if (!code26) {
        TMaschine wieder;
        try {
            TLeseDatei d = TLeseDatei::AusText(text);
            wieder.Laden(d);
        } catch (const EInOutError&) {
            Fehler("a saved machine did not load");
        }
        Bild ganz = nachher;
        ganz.gestoppt = wieder.Gestoppt;
        ganz.unterbrochen = wieder.Unterbrochen;
        Pruefen(Aufnehmen(wieder) == ganz, "saved and loaded again, the machine changed");
        Pruefen(Speichern(wieder) == text, "saved again, the file changed");
    }

    // Steps and a short run on whatever table the file gave.
    for (int i = 0; i < 4; ++i)
        Vergleichen(
            m, gefeuert, [&m] { m.Schritt(); }, [](Bild& b, int& g) { Schritt(b, g); },
            "Schritt differs from the reference step");
    m.Gestoppt = false;
    const int grenze = gefeuert + 8;
    m.OnSchritt = [&m, &gefeuert, grenze](void*) {
        if (++gefeuert == grenze)
            m.Unterbrochen = true;
    };
    Vergleichen(
        m, gefeuert, [&m] { m.Lauf(); }, [grenze](Bild& b, int& g) { Lauf(b, g, grenze); },
        "Lauf differs from the reference run");
    return 0;
}
