/*
 * Appends line after line to one string. Each later line brings its own leading "\r", so the
 * finished text ends without a separator.
 */
#include "ui/UInfo.h"

#include "ui/UVersion.h"

QString InfoText() {
    QString text = QStringLiteral("Arbeitsgruppe Zellomat:\r"
                                  "Praktikumsprojekt Turingmaschine, "
                                  "Fachbereich Informatik, Oktober 2003\r\r");
    text += QStringLiteral("Version %1").arg(QString::fromLatin1(kZellomatVersion));
    // With an empty commit the whole bracket is left out.
    if (kZellomatCommit[0] != '\0')
        text += QStringLiteral(" (Git %1)").arg(QString::fromLatin1(kZellomatCommit));
    text += QStringLiteral("\rLizenz: GNU General Public License, Version 3 oder spaeter "
                           "(GPL-3.0-or-later); ohne jede Gewaehrleistung");
    text += QStringLiteral("\rQuelltext: %1").arg(QString::fromUtf8(kZellomatQuelle));
    return text;
}
