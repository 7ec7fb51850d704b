#include "model/unterricht/UDiagramm.h"

#include <cmath>

#include <algorithm>
#include <map>
#include <utility>

bool TDiagrammKante::Haltepunkt() const {
    return std::any_of(Zeilen.begin(), Zeilen.end(),
                       [](const TDiagrammZeile& z) { return z.Haltepunkt; });
}

namespace {

using TSchluessel = std::pair<std::int32_t, unsigned char>;

TSchluessel SchluesselVon(std::int32_t zustand, char zeichen) {
    return {zustand, static_cast<unsigned char>(zeichen)};
}

bool GleicheZeile(const TDiagrammZeile& a, const TDiagrammZeile& b) {
    return a.Zeichen == b.Zeichen && a.NeuZeichen == b.NeuZeichen && a.Bewegung == b.Bewegung &&
           a.Haltepunkt == b.Haltepunkt;
}

void Utf8(std::string& ziel, char32_t c) {
    if (c < 0x80) {
        ziel.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        ziel.push_back(static_cast<char>(0xC0 | (c >> 6)));
        ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        ziel.push_back(static_cast<char>(0xE0 | (c >> 12)));
        ziel.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        ziel.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// A text inside double quotes in DOT: the quote and the backslash escaped (a backslash
// would start one of Graphviz's label escapes).
void DotText(std::string& ziel, std::string_view text) {
    for (const char c : text) {
        if (c == '"' || c == '\\')
            ziel.push_back('\\');
        ziel.push_back(c);
    }
}

} // namespace

std::string ZeichenAlsUtf8(char zeichen) {
    const auto code = static_cast<unsigned char>(zeichen);
    std::string s;
    if (code == ' ')
        s = "_";
    else if (code < 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0xAD)
        Utf8(s, U'\u25AB'); // white small square: a code without a glyph of its own
    else
        Utf8(s, code);
    return s;
}

std::string KnotenName(std::int32_t zustand) {
    return "Z" + std::to_string(zustand);
}

std::string ZeilenText(const TDiagrammZeile& zeile, const TZeichenText& zeichen) {
    std::string s = zeichen(zeile.Zeichen);
    s += " : ";
    s += zeichen(zeile.NeuZeichen);
    s += ' ';
    // The head command is shown as stored; a code without a glyph as the symbols are.
    const auto befehl = static_cast<unsigned char>(zeile.Bewegung);
    s += befehl > ' ' && befehl < 0x7F ? std::string(1, zeile.Bewegung) : zeichen(zeile.Bewegung);
    if (zeile.Haltepunkt)
        s += " *";
    return s;
}

TDiagramm TDiagramm::AusTafel(const TTafel& tafel) {
    // The instruction that counts for each pair of state and read symbol: the last one.
    std::map<TSchluessel, std::int32_t> gueltig;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        gueltig[SchluesselVon(b->Zustand, b->Zeichen)] = i;
    }

    TDiagramm d;
    std::map<std::int32_t, TDiagrammKnoten> knoten;
    std::map<std::pair<std::int32_t, std::int32_t>, std::size_t> kanteVon;
    for (std::int32_t i = 0; i < tafel.Count(); ++i) {
        const TBefehl* b = tafel.Befehl(i);
        if (gueltig[SchluesselVon(b->Zustand, b->Zeichen)] != i)
            continue;
        knoten[b->Zustand].Zustand = b->Zustand;
        TDiagrammKnoten& ziel = knoten[b->FolgeZustand];
        ziel.Zustand = b->FolgeZustand;
        if (b->Bewegung == 'S')
            ziel.Endzustand = true;
        const auto [platz, neu] = kanteVon.try_emplace({b->Zustand, b->FolgeZustand}, 0);
        if (neu) {
            platz->second = d.Kanten.size();
            d.Kanten.push_back({b->Zustand, b->FolgeZustand, {}, -1, -1});
        }
        d.Kanten[platz->second].Zeilen.push_back(
            {b->Zeichen, b->NeuZeichen, b->Bewegung, b->Haltepunkt});
    }
    d.Knoten.reserve(knoten.size());
    for (const auto& [zustand, k] : knoten)
        d.Knoten.push_back(k);
    return d;
}

void TDiagramm::Markieren(const TDiagrammLauf& lauf) {
    std::erase_if(Knoten, [](const TDiagrammKnoten& k) { return k.Verwaist; });
    for (TDiagrammKnoten& k : Knoten)
        k.Aktuell = lauf.Zustand && k.Zustand == *lauf.Zustand;
    if (lauf.Zustand && std::none_of(Knoten.begin(), Knoten.end(),
                                     [](const TDiagrammKnoten& k) { return k.Aktuell; })) {
        TDiagrammKnoten k;
        k.Zustand = *lauf.Zustand;
        k.Aktuell = true;
        k.Verwaist = true;
        Knoten.insert(std::lower_bound(Knoten.begin(), Knoten.end(), k,
                                       [](const TDiagrammKnoten& a, const TDiagrammKnoten& b) {
                                           return a.Zustand < b.Zustand;
                                       }),
                      k);
    }
    // An instruction's line: the edge from its state whose lines hold its read symbol.
    const auto zeile = [](const TDiagrammKante& kante,
                          const std::optional<std::pair<std::int32_t, char>>& befehl) {
        if (befehl && kante.Von == befehl->first)
            for (std::size_t i = 0; i < kante.Zeilen.size(); ++i)
                if (kante.Zeilen[i].Zeichen == befehl->second)
                    return static_cast<int>(i);
        return -1;
    };
    for (TDiagrammKante& kante : Kanten) {
        kante.Zuletzt = zeile(kante, lauf.Letzter);
        kante.Naechste = zeile(kante, lauf.Naechster);
    }
}

TDiagramm TDiagramm::AusMaschine(const TMaschine& maschine) {
    TDiagramm d = AusTafel(*maschine.Tafel);
    TDiagrammLauf lauf;
    lauf.Zustand = maschine.Zustand;
    if (maschine.LetzterGueltig)
        lauf.Letzter = {maschine.LetzterZustand, maschine.LetztesZeichen};
    try {
        if (const TBefehl* b = maschine.AktuellerBefehl())
            lauf.Naechster = {b->Zustand, b->Zeichen};
    } catch (const EIntOverflow&) {
        // A state without a table key: the machine cannot look up its next instruction, so
        // none is marked.
    }
    d.Markieren(lauf);
    return d;
}

void TDiagramm::Benennen(const std::vector<std::string>& namen) {
    for (TDiagrammKnoten& k : Knoten)
        if (k.Zustand >= 0 && static_cast<std::size_t>(k.Zustand) < namen.size())
            k.Name = namen[static_cast<std::size_t>(k.Zustand)];
}

void TDiagramm::Platzieren(const std::vector<TLage>& lagen) {
    for (TDiagrammKnoten& k : Knoten)
        for (const TLage& l : lagen)
            if (l.Zustand == k.Zustand) {
                k.Gelegt = true;
                k.X = l.X;
                k.Y = l.Y;
            }
}

bool TDiagramm::GleicherAufbau(const TDiagramm& anderes) const {
    if (Knoten.size() != anderes.Knoten.size() || Kanten.size() != anderes.Kanten.size())
        return false;
    for (std::size_t i = 0; i < Knoten.size(); ++i) {
        const TDiagrammKnoten& a = Knoten[i];
        const TDiagrammKnoten& b = anderes.Knoten[i];
        if (a.Zustand != b.Zustand || a.Endzustand != b.Endzustand || a.Verwaist != b.Verwaist ||
            a.Name != b.Name || a.Gelegt != b.Gelegt || a.X != b.X || a.Y != b.Y)
            return false;
    }
    for (std::size_t i = 0; i < Kanten.size(); ++i) {
        const TDiagrammKante& a = Kanten[i];
        const TDiagrammKante& b = anderes.Kanten[i];
        if (a.Von != b.Von || a.Nach != b.Nach ||
            !std::equal(a.Zeilen.begin(), a.Zeilen.end(), b.Zeilen.begin(), b.Zeilen.end(),
                        GleicheZeile))
            return false;
    }
    return true;
}

TAnordnung Anordnung(const TDiagramm& diagramm) {
    if (diagramm.Knoten.size() > kGeschichtetKnoten || diagramm.Kanten.size() > kGeschichtetKanten)
        return TAnordnung::Kraefte;
    if (diagramm.Kanten.size() > kGeschichtetVollKanten)
        return TAnordnung::GeschichtetKnapp;
    return TAnordnung::Geschichtet;
}

std::string AlsDot(const TDiagramm& diagramm, bool mitMarken, const TZeichenText& zeichen) {
    std::string s;
    s += "digraph Zustandsdiagramm {\n"
         "  graph [rankdir=LR, charset=\"UTF-8\", nodesep=0.4, ranksep=0.6";
    // States placed by the file they came from stay where it put them (neato keeps pinned
    // nodes and draws the edges around them).
    const bool gelegt =
        !diagramm.Knoten.empty() && std::all_of(diagramm.Knoten.begin(), diagramm.Knoten.end(),
                                                [](const TDiagrammKnoten& k) { return k.Gelegt; });
    // dot's layered drawing reads best, but its cost grows steeply with the crossings of a
    // tangled table: a mid-sized graph gets fewer rounds of crossing reduction and placement,
    // a large one the force-directed layout of neato with straight edges, which stays fast.
    if (gelegt)
        s += ", layout=neato, overlap=true, splines=true";
    else
        switch (Anordnung(diagramm)) {
        case TAnordnung::Geschichtet:
            break;
        case TAnordnung::GeschichtetKnapp:
            s += ", mclimit=0.1, nslimit=2, nslimit1=2";
            break;
        case TAnordnung::Kraefte:
            s += ", layout=neato, overlap=false, splines=false";
            break;
        }
    s += "];\n"
         "  node [shape=circle, fontname=\"Liberation Sans\", fontsize=14];\n"
         "  edge [fontname=\"Liberation Mono\", fontsize=12];\n";
    for (const TDiagrammKnoten& k : diagramm.Knoten) {
        s += "  \"";
        s += KnotenName(k.Zustand);
        s += '"';
        if (!k.Name.empty()) {
            // The name under the number: the node grows to hold both.
            s += " [label=\"" + KnotenName(k.Zustand) + "\\n";
            DotText(s, k.Name);
            s += "\"]";
        }
        if (gelegt) {
            // In inches, y upwards, with a decimal point whatever the locale says.
            auto zahl = [](double wert) {
                // Thousandths, as integers: no locale and no floating-point formatting.
                const double tausendstel = std::round(wert * 1000.0);
                if (!(std::fabs(tausendstel) < 1e15))
                    return std::string("0");
                const auto n = static_cast<long long>(tausendstel);
                const unsigned long long betrag = n < 0 ? 0ULL - static_cast<unsigned long long>(n)
                                                        : static_cast<unsigned long long>(n);
                std::string rest = std::to_string(betrag % 1000);
                rest.insert(0, 3 - rest.size(), '0');
                return (n < 0 ? "-" : "") + std::to_string(betrag / 1000) + "." + rest;
            };
            s += " [pos=\"" + zahl(k.X / 72.0) + "," + zahl(-k.Y / 72.0) + "!\"]";
        }
        std::string stil;
        if (k.Verwaist)
            stil = "dashed";
        if (mitMarken && k.Aktuell)
            stil += stil.empty() ? "filled" : ",filled";
        if (k.Endzustand || !stil.empty()) {
            s += " [";
            if (k.Endzustand)
                s += stil.empty() ? "shape=doublecircle" : "shape=doublecircle, ";
            if (!stil.empty())
                s += "style=\"" + stil + "\"";
            if (mitMarken && k.Aktuell)
                s += ", fillcolor=\"#ffd54f\"";
            s += ']';
        }
        s += ";\n";
    }
    for (const TDiagrammKante& kante : diagramm.Kanten) {
        s += "  \"" + KnotenName(kante.Von) + "\" -> \"" + KnotenName(kante.Nach) + "\" [label=\"";
        for (std::size_t i = 0; i < kante.Zeilen.size(); ++i) {
            DotText(s, ZeilenText(kante.Zeilen[i], zeichen));
            s += "\\l"; // each line left-aligned
        }
        s += '"';
        if (kante.Haltepunkt())
            s += ", fontcolor=\"#8e24aa\"";
        // The edge executed last in red, the one that executes next in blue and dashed; an
        // edge that is both (a loop) in both colours side by side.
        if (mitMarken && kante.Zuletzt >= 0 && kante.Naechste >= 0)
            s += ", color=\"#d32f2f:#1565c0\", penwidth=2";
        else if (mitMarken && kante.Zuletzt >= 0)
            s += ", color=\"#d32f2f\", penwidth=3";
        else if (mitMarken && kante.Naechste >= 0)
            s += ", color=\"#1565c0\", penwidth=2, style=dashed";
        s += "];\n";
    }
    s += "}\n";
    return s;
}
