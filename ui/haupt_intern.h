#pragma once
// What the main window's own source files share: the window's measures and the small
// helpers that place and fill its controls. Not for use outside the main window.

#include "model/maschine/UBandFenster.h"

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <cstddef>

namespace Haupt {

/// Property of a status field whose typed text was refused (until it is typed in again): the
/// next refresh shows the machine's value there again.
inline constexpr const char* kAbgewiesen = "zellomat_abgewiesen";

/// Set when the main window is being closed: pauses end at once, steps neither wait nor
/// refresh, and the run in progress ends, so the program quits promptly.
extern bool gBeenden;

inline constexpr std::size_t kZellenJeSeite = kBandFenster;

// The window's design size (942 x 593 with the menu bar) and the colours of its areas.
inline constexpr int kBreite = 942;
inline constexpr int kHoehe = 568; // under the menu bar
inline const QColor kSilber(0xC0, 0xC0, 0xC0);

inline void SetzeText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

inline void SetzeText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

// Every control has a fixed place and size: a text change then never asks the parent for a
// new layout, which keeps the refresh after every step cheap.
inline void Platz(QWidget* w, int x, int y, int breite, int hoehe) {
    w->setFixedSize(breite, hoehe);
    w->move(x, y);
}

inline void Sichtbar(QWidget* w, bool sichtbar) {
    if (w->isHidden() == sichtbar)
        w->setVisible(sichtbar);
}

inline QFont Schrift(int pixel, bool fett) {
    QFont f = QApplication::font();
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

inline void Hintergrund(QWidget* w, const QColor& farbe, const QColor& schrift) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    p.setColor(QPalette::WindowText, schrift);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

inline QLineEdit* Feld(QWidget* eltern, const char* name, const QFont& schrift) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromLatin1(name));
    e->setFont(schrift);
    return e;
}

inline QPushButton* Knopf(QWidget* eltern, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

inline QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace Haupt
