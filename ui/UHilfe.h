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

protected:
    /// Escape and Ctrl+W close the window (before the program's Escape for "Stopp").
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    /// The examples in the fixed font as large as the text around them, at every zoom level.
    void SchriftenAngleichen();
};
