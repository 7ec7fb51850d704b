// The teaching tools of the main window's machine: the table check, the state diagram.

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

val TWebMaschine::Diagramm() const {
    return DiagrammAlsJs(TDiagramm::AusMaschine(m_));
}

val TWebMaschine::DiagrammDot(bool mitMarken) const {
    return AlsJsUtf8(AlsDot(TDiagramm::AusMaschine(m_), mitMarken));
}
