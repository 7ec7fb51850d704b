#pragma once
// The state table as a grid on the worksheet: in place of the list or beside it, or empty with
// its headings only, for pupils to fill in.

#include "model/unterricht/UZustandstafel.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

class QPainter;

/// How the worksheet shows the table (the teacher chooses).
enum class TBlattTafel {
    Liste,  ///< the instructions in the notation
    Gitter, ///< the grid in place of the list
    Beides, ///< the list, then the grid on pages of its own
    Leer,   ///< the grid with its headings only, in place of the list
};

/// "liste", "gitter", "beides", "leer" (the command line's words); nullopt for another word.
std::optional<TBlattTafel> BlattTafelAusWort(const std::string& wort);
/// The choices as the print preview lists them, in the order of TBlattTafel.
QStringList BlattTafelNamen();

/// The grid's texts laid out on pages (in the worksheet's units, 1000 across): the pieces,
/// the first starting at oben on its page, every further one at folgeOben.
struct TBlattGitter {
    std::vector<std::vector<std::string>> Texte;
    std::vector<TGitterStueck> Stuecke;
};
TBlattGitter BlattGitter(const TZustandsgitter& gitter, bool leer, double oben, double folgeOben,
                         double unten);
/// Draws the piece at the top y of the page: headings in bold, every cell framed.
void GitterStueckZeichnen(QPainter& maler, const TBlattGitter& blatt, const TGitterStueck& stueck,
                          double y);
