/*
 * Builds the help window around a read-only text browser that fills it and shows the Markdown text
 * which Text reads from the program's resources.
 */
#include "ui/UHilfe.h"

#include "ui/UGemeinsam.h"
#include "ui/UZoom.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

THilfe::THilfe(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FormHilfe"));
    setWindowTitle(QStringLiteral("Zellomat  -  Hilfe"));
    setAttribute(Qt::WA_QuitOnClose, false);
    Text_Hilfe = new QTextBrowser(this);
    Text_Hilfe->setObjectName(QStringLiteral("Text_Hilfe"));
    Text_Hilfe->setOpenExternalLinks(false);
    // Readable on a projector.
    Text_Hilfe->setFont(SansSchrift(22));
    Text_Hilfe->setMarkdown(Text());
    auto* rahmen = new QVBoxLayout(this);
    // Without margins the browser reaches the window's edges.
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(Text_Hilfe);
    resize(900, 700);
    Zoom::Anmelden(this);
}

QString THilfe::Text() {
    QFile datei(QStringLiteral(":/hilfe/kurzanleitung.md"));
    // A missing resource yields a sentence to display, so the constructor needs no error path.
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Kurzanleitung fehlt in diesem Programm.");
    return QString::fromUtf8(datei.readAll());
}
