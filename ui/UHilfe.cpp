/*
 * Shows the quick guide, a Markdown text from the program's resources, in a read-only browser that
 * fills the window. The constructor loads the text first and then calls SchriftenAngleichen, which
 * edits the finished document; the zoom callback runs the same step again. One event filter on the
 * window, the browser and its viewport catches the closing keys wherever the focus is.
 */
#include "ui/UHilfe.h"

#include "ui/UGemeinsam.h"
#include "ui/UZoom.h"

#include <QFile>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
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
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(Text_Hilfe);
    resize(900, 700);
    Zoom::Anmelden(this, [this](double) { SchriftenAngleichen(); });
    SchriftenAngleichen();
    installEventFilter(this);
    Text_Hilfe->installEventFilter(this);
    Text_Hilfe->viewport()->installEventFilter(this);
}

bool THilfe::eventFilter(QObject* objekt, QEvent* e) {
    // Accepting ShortcutOverride makes Qt deliver the key as an ordinary KeyPress instead of
    // triggering a shortcut. Only that KeyPress closes the window and is swallowed, so one
    // keystroke acts once.
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(e);
        const bool schliessen =
            (taste->key() == Qt::Key_Escape && taste->modifiers() == Qt::NoModifier) ||
            (taste->key() == Qt::Key_W && taste->modifiers() == Qt::ControlModifier);
        if (schliessen) {
            e->accept();
            if (e->type() == QEvent::KeyPress)
                close();
            return e->type() == QEvent::KeyPress;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

void THilfe::SchriftenAngleichen() {
    // The Markdown's code comes in the system's fixed font at its own size: the size of the
    // text around it instead.
    const QFont grund = Text_Hilfe->font();
    QTextCursor cursor(Text_Hilfe->document());
    for (QTextBlock block = Text_Hilfe->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment teil = it.fragment();
            if (!teil.isValid() || !teil.charFormat().fontFixedPitch())
                continue;
            QTextCharFormat format;
            // A font sized in pixels reports -1 as its point size, so the unit in use decides
            // which property is set.
            if (grund.pixelSize() > 0)
                format.setProperty(QTextFormat::FontPixelSize, grund.pixelSize());
            else
                format.setFontPointSize(grund.pointSizeF());
            // The first call drops the old selection, the second extends from there: position 10
            // with length 5 selects 10 to 15. Merging changes the size alone and leaves the fixed
            // face.
            cursor.setPosition(teil.position());
            cursor.setPosition(teil.position() + teil.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(format);
        }
}

QString THilfe::Text() {
    QFile datei(QStringLiteral(":/hilfe/kurzanleitung.md"));
    // The fallback sentence goes through setMarkdown like the guide, so the window still opens.
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("Die Kurzanleitung fehlt in diesem Programm.");
    return QString::fromUtf8(datei.readAll());
}
