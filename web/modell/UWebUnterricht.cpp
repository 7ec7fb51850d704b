// The teaching tools of the main window's machine: the table check, the state diagram.

#include "model/formate/UFormat.h"
#include "model/lauf/UAnfang.h"
#include "model/unterricht/UDiagramm.h"
#include "model/unterricht/UPruefung.h"
#include "web/modell/UWebErgebnis.h"
#include "web/modell/UWebMaschine.h"
#include "web/modell/UWebText.h"

using emscripten::val;

val TWebMaschine::Pruefen() const {
    // As the table editor checks: from where the machine starts (not where a run has left
    // it), over the symbols on its tape there.
    const TAnfang anfang = AnfangVon(s_.Verlauf(), m_);
    const TBand& band = anfang.Band;
    std::string symbole(band.LWort());
    symbole += band.Zeichen();
    symbole += band.RWort();
    return BefundeAlsJs(TafelPruefen(*m_.Tafel, anfang.PruefZustand(), symbole));
}

namespace {

// The diagram as the desktop's shows it: with the state names and places of the foreign file
// the machine was read from.
TDiagramm Diagramm(const TSitzung& sitzung) {
    TDiagramm d = TDiagramm::AusMaschine(sitzung.Maschine());
    d.Benennen(sitzung.Zustandsnamen());
    if (const TImport* import = sitzung.Import()) {
        std::vector<TLage> lagen;
        for (const TImport::TPosition& p : import->Positionen)
            lagen.push_back({p.Zustand, p.X, p.Y});
        d.Platzieren(lagen);
    }
    return d;
}

} // namespace

val TWebMaschine::Diagramm() const {
    return DiagrammAlsJs(::Diagramm(s_));
}

val TWebMaschine::DiagrammDot(bool mitMarken) const {
    return AlsJsUtf8(AlsDot(::Diagramm(s_), mitMarken));
}
