#pragma once
// The state table as a grid on the worksheet, drawn: in place of the list or beside it, or
// empty with its headings only, for pupils to fill in. What stands in which piece comes from
// the worksheet's model (BlattGitter).

#include "model/unterricht/UArbeitsblatt.h"

#include <QStringList>

class QPainter;

/// The choices as the print preview lists them, in the order of TBlattTafel.
QStringList BlattTafelListe();

/// Draws the piece at the top y of the page: headings in bold, every cell framed.
void GitterStueckZeichnen(QPainter& maler, const TBlattGitter& blatt, const TGitterStueck& stueck,
                          double y);
