#include "layout/ULayout.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <memory>

namespace {

// Graphviz's messages of the call in progress, instead of its printing them to stderr.
std::string& Meldungen() {
    static std::string meldungen;
    return meldungen;
}

int MeldungMerken(char* text) {
    Meldungen() += text;
    return 0;
}

// One context for the program: making one loads the plugin configuration, which costs more
// than laying out a small graph.
GVC_t* Kontext() {
    static const std::unique_ptr<GVC_t, int (*)(GVC_t*)> kontext(gvContext(), gvFreeContext);
    if (!kontext)
        throw ELayoutFehler("Graphviz kann nicht gestartet werden");
    return kontext.get();
}

std::string Fehlertext(const char* was) {
    std::string s = was;
    std::string& m = Meldungen();
    while (!m.empty() && (m.back() == '\n' || m.back() == ' '))
        m.pop_back();
    if (!m.empty())
        s += ": " + m;
    return s;
}

// A graph read from DOT, closed (and its layout freed) at the end of the scope.
class TGraph {
public:
    explicit TGraph(std::string_view dot) {
        Meldungen().clear();
        agseterr(AGERR);
        agseterrf(MeldungMerken);
        const std::string text(dot); // agmemread needs the terminating zero
        graph_ = agmemread(text.c_str());
        if (graph_ == nullptr)
            throw ELayoutFehler(Fehlertext("Graphviz liest den DOT-Text nicht"));
    }
    TGraph(const TGraph&) = delete;
    TGraph& operator=(const TGraph&) = delete;
    ~TGraph() {
        if (gelegt_)
            gvFreeLayout(Kontext(), graph_);
        agclose(graph_);
    }

    void Legen() {
        // The engine the graph asks for (its attribute "layout"), dot by default.
        const char* verfahren = agget(graph_, const_cast<char*>("layout"));
        if (verfahren == nullptr || *verfahren == '\0')
            verfahren = "dot";
        if (gvLayout(Kontext(), graph_, verfahren) != 0)
            throw ELayoutFehler(Fehlertext("Graphviz kann das Diagramm nicht anordnen"));
        gelegt_ = true;
    }

    Agraph_t* operator*() const { return graph_; }

private:
    Agraph_t* graph_ = nullptr;
    bool gelegt_ = false;
};

std::string Name(void* objekt) {
    const char* n = agnameof(objekt);
    return n != nullptr ? n : "";
}

} // namespace

TLayout Layouten(std::string_view dot) {
    TGraph graph(dot);
    graph.Legen();
    Agraph_t* g = *graph;

    TLayout layout;
    const boxf rahmen = GD_bb(g);
    layout.Breite = rahmen.UR.x - rahmen.LL.x;
    layout.Hoehe = rahmen.UR.y - rahmen.LL.y;
    // Graphviz counts y upwards from the bottom; the drawing counts downwards from the top.
    const auto punkt = [&](pointf p) { return TPunkt{p.x - rahmen.LL.x, rahmen.UR.y - p.y}; };

    for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
        layout.Knoten.push_back(
            {Name(n), punkt(ND_coord(n)), ND_width(n) * 72.0, ND_height(n) * 72.0});
        for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) {
            TLayoutKante kante;
            kante.Von = Name(agtail(e));
            kante.Nach = Name(aghead(e));
            if (const splines* spl = ED_spl(e); spl != nullptr && spl->size > 0) {
                // dot draws an edge as one piece; of several pieces the first is taken.
                const bezier& b = spl->list[0];
                for (int i = 0; i < b.size; ++i)
                    kante.Kurve.push_back(punkt(b.list[i]));
                if (b.eflag)
                    kante.Pfeilspitze = punkt(b.ep);
            }
            if (const textlabel_t* l = ED_label(e); l != nullptr && l->set) {
                kante.Beschriftung = punkt(l->pos);
                kante.BeschriftungBreite = l->dimen.x;
                kante.BeschriftungHoehe = l->dimen.y;
            }
            layout.Kanten.push_back(std::move(kante));
        }
    }
    return layout;
}

std::string Rendern(std::string_view dot, const char* format) {
    TGraph graph(dot);
    graph.Legen();
    char* daten = nullptr;
    unsigned int laenge = 0;
    if (gvRenderData(Kontext(), *graph, format, &daten, &laenge) != 0 || daten == nullptr) {
        gvFreeRenderData(daten);
        throw ELayoutFehler(Fehlertext("Graphviz kann das Diagramm nicht ausgeben"));
    }
    std::string ergebnis(daten, laenge);
    gvFreeRenderData(daten);
    return ergebnis;
}

TDotInhalt DotLesen(std::string_view dot) {
    TGraph graph(dot);
    Agraph_t* g = *graph;
    TDotInhalt inhalt;
    for (Agnode_t* n = agfstnode(g); n != nullptr; n = agnxtnode(g, n)) {
        inhalt.Knoten.push_back(Name(n));
        for (Agedge_t* e = agfstout(g, n); e != nullptr; e = agnxtout(g, e)) {
            char* label = agget(e, const_cast<char*>("label"));
            inhalt.Kanten.push_back(
                {Name(agtail(e)), Name(aghead(e)), label != nullptr ? label : ""});
        }
    }
    return inhalt;
}
