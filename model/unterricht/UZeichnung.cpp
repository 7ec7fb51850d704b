#include "model/unterricht/UZeichnung.h"

#include <algorithm>
#include <cmath>

std::string ZahlText(double zahl) {
    // Hundredths as an integer: printf's decimal separator follows the locale, which a
    // window program takes from the system (a comma in German).
    if (!std::isfinite(zahl) || std::fabs(zahl) > 1e12)
        zahl = 0;
    const long long hundertstel = std::llround(zahl * 100);
    const unsigned long long betrag = hundertstel < 0
                                          ? 0ull - static_cast<unsigned long long>(hundertstel)
                                          : static_cast<unsigned long long>(hundertstel);
    std::string rest = std::to_string(betrag % 100);
    if (rest.size() < 2)
        rest.insert(0, "0");
    return (hundertstel < 0 ? "-" : "") + std::to_string(betrag / 100) + "." + rest;
}

bool InTafel(const TTafel& tafel, std::int32_t zustand) {
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        if (b->Zustand == zustand || b->FolgeZustand == zustand)
            return true;
    }
    return false;
}

std::optional<TOrt> TZeichnung::Ort(std::int32_t zustand) const {
    const auto i = orte_.find(zustand);
    if (i == orte_.end())
        return std::nullopt;
    return i->second;
}

void TZeichnung::Setzen(std::int32_t zustand, TOrt ort) {
    orte_[zustand] = ort;
    ++stand_;
}

void TZeichnung::Hinzufuegen(std::int32_t zustand, TOrt ort) {
    gezeichnet_.insert(zustand);
    Setzen(zustand, ort);
}

std::set<std::int32_t> TZeichnung::NurGezeichnet(const TTafel& tafel) const {
    std::set<std::int32_t> nur = gezeichnet_;
    for (std::int32_t i = 0; i < tafel.Count() && !nur.empty(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        nur.erase(b->Zustand);
        nur.erase(b->FolgeZustand);
    }
    return nur;
}

bool TZeichnung::Benutzt(const TTafel& tafel, std::int32_t zustand) const {
    return gezeichnet_.contains(zustand) || InTafel(tafel, zustand);
}

std::int32_t TZeichnung::FreierZustand(const TTafel& tafel, std::int32_t aktuell) const {
    std::set<std::int32_t> belegt = gezeichnet_;
    belegt.insert(aktuell);
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        belegt.insert(b->Zustand);
        belegt.insert(b->FolgeZustand);
    }
    std::int32_t frei = 0;
    for (auto i = belegt.lower_bound(0); i != belegt.end() && *i == frei; ++i)
        ++frei;
    return frei;
}

void TZeichnung::Umnummerieren(std::int32_t alt, std::int32_t neu) {
    if (const auto ort = Ort(alt)) {
        orte_.erase(alt);
        orte_[neu] = *ort;
    }
    if (gezeichnet_.erase(alt) > 0)
        gezeichnet_.insert(neu);
    ++stand_;
}

void TZeichnung::Entfernen(std::int32_t zustand) {
    orte_.erase(zustand);
    gezeichnet_.erase(zustand);
    ++stand_;
}

std::map<std::int32_t, TOrt> TZeichnung::AlleOrte() const {
    std::map<std::int32_t, TOrt> alle = gezeigt_;
    for (const auto& [z, ort] : orte_)
        alle[z] = ort;
    return alle;
}

void TZeichnung::Leeren() {
    orte_.clear();
    gezeichnet_.clear();
    gezeigt_.clear();
    ++stand_;
}

void TZeichnung::Ergaenzen(TDiagramm& diagramm, const TTafel& tafel) const {
    const auto kleiner = [](const TDiagrammKnoten& a, const TDiagrammKnoten& b) {
        return a.Zustand < b.Zustand;
    };
    for (const std::int32_t z : NurGezeichnet(tafel)) {
        TDiagrammKnoten k;
        k.Zustand = z;
        const auto platz =
            std::lower_bound(diagramm.Knoten.begin(), diagramm.Knoten.end(), k, kleiner);
        if (platz != diagramm.Knoten.end() && platz->Zustand == z)
            platz->Verwaist = false; // the machine's state, drawn: a state of its own
        else
            diagramm.Knoten.insert(platz, k);
    }
}

std::string AlsDotMitOrten(const TDiagramm& diagramm, const TZeichnung& zeichnung, bool mitMarken,
                           const TZeichenText& zeichen) {
    std::string dot = AlsDot(diagramm, mitMarken, zeichen);
    std::string pins;
    bool fest = false;
    for (const TDiagrammKnoten& k : diagramm.Knoten) {
        std::optional<TOrt> ort = zeichnung.Ort(k.Zustand);
        const bool gesetzt = ort.has_value();
        if (!ort)
            if (const auto i = zeichnung.Gezeigt().find(k.Zustand); i != zeichnung.Gezeigt().end())
                ort = i->second;
        if (!ort)
            continue;
        fest = fest || gesetzt;
        // Graphviz's y grows upwards; inputscale=72 reads the places in points; "!" pins.
        pins += "  \"" + KnotenName(k.Zustand) + "\" [pos=\"" + ZahlText(ort->X) + "," +
                ZahlText(-ort->Y) + (gesetzt ? "!" : "") + "\"];\n";
    }
    if (!fest)
        return dot;
    // Attributes given later override the earlier ones: the same graph, laid out around the
    // pinned states. Removing overlaps would scale the drawing and move the pinned states
    // too. Spline routing keeps arrows off the states, but is dear on large graphs.
    dot.resize(dot.size() - 2); // "}\n"
    dot += "  graph [layout=neato, inputscale=72, overlap=true, splines=";
    dot += Anordnung(diagramm) == TAnordnung::Kraefte ? "false" : "true";
    dot += "];\n" + pins + "}\n";
    return dot;
}

namespace {

// The text without spaces and stars (a misplaced star has a refusal of its own).
std::string OhneLeerzeichen(std::string_view text) {
    std::string s;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '*')
            s.push_back(c);
    return s;
}

TUebernahme Abgelehnt(std::string grund, std::size_t stelle) {
    TUebernahme u;
    u.Grund = std::move(grund);
    u.Stelle = stelle;
    return u;
}

} // namespace

TUebernahme BeschriftungLesen(std::string_view beschriftung, std::int32_t von, std::int32_t nach,
                              const std::bitset<256>& bewegungen) {
    // A trailing "*" is the breakpoint; the next state goes in front of it.
    std::size_t schnitt = beschriftung.size();
    const std::size_t letztes = beschriftung.find_last_not_of(" \t");
    if (letztes != std::string_view::npos && beschriftung[letztes] == '*')
        schnitt = letztes;
    const std::string_view vorn = beschriftung.substr(0, schnitt);
    const std::size_t doppelpunkt = vorn.find(':');
    if (doppelpunkt != std::string_view::npos) {
        // The notation would read more in front of the symbol as the state, and more behind
        // the command as the next state: the label holds symbols and the command only.
        if (OhneLeerzeichen(vorn.substr(0, doppelpunkt)).size() > 1)
            return Abgelehnt("Vor dem Doppelpunkt steht genau ein Zeichen, das gelesene "
                             "(zum Beispiel \"a : b R\")",
                             0);
        if (OhneLeerzeichen(vorn.substr(doppelpunkt + 1)).size() > 2)
            return Abgelehnt("Nach dem Doppelpunkt stehen nur das geschriebene Zeichen und der "
                             "Kopfbefehl (zum Beispiel \"a : b R\")",
                             doppelpunkt + 1);
    }
    const std::string anfang = KnotenName(von) + " ";
    const std::string ziel = " " + KnotenName(nach);
    std::string text = anfang;
    text += vorn;
    text += ziel;
    text += beschriftung.substr(schnitt);
    TUebernahme u = BefehlStreng(text, bewegungen);
    if (u.Angenommen && (u.Befehl.Zustand != von || u.Befehl.FolgeZustand != nach))
        return Abgelehnt("Die Beschriftung ist kein Befehl dieses Pfeils", 0);
    // The place of the mistake in the label.
    std::size_t s = u.Stelle;
    if (s < anfang.size())
        s = 0;
    else if (s - anfang.size() <= schnitt)
        s -= anfang.size();
    else if (s < anfang.size() + schnitt + ziel.size())
        s = schnitt;
    else
        s -= anfang.size() + ziel.size();
    u.Stelle = std::min(s, beschriftung.size());
    return u;
}
