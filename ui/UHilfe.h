#pragma once
// The help window: the Kurzanleitung (docs/kurzanleitung.md, compiled into the program, the
// same text as the README's Kurzanleitung), shown large enough for a projector.

#include <QWidget>

class QTextBrowser;

/// The window "Hilfe". Not modal; closing it only hides it.
class THilfe : public QWidget {
    Q_OBJECT
public:
    explicit THilfe(QWidget* parent = nullptr);

    /// The Kurzanleitung as Markdown, as it is compiled into the program.
    static QString Text();

    QTextBrowser* Text_Hilfe = nullptr;
};
