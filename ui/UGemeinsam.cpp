/*
 * Supplies the windows with message boxes, text conversion, fonts, colours, ready-made buttons and
 * placement on the screen. The boxes block their caller until they are answered, and
 * EditorDarfSchliessen turns such an answer into whether a window may close. Text for display goes
 * byte by byte through AnzeigeZeichen, while ZuQString and AusQString keep the codes themselves,
 * so model text survives the way to Qt and back. No state is kept between calls.
 */
#include "ui/UGemeinsam.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Without a parent the box attaches to the active window, which may itself be null. exec runs a
// nested event loop, so timers and repaints go on while the caller waits.
void Box(QWidget* eltern, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromLatin1(kAnwendungsTitel), text, QMessageBox::Ok,
                    eltern ? eltern : QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

std::string FehlerText(const std::exception& e) {
    // The text of what() for bad_alloc depends on the standard library, hence the fixed wording.
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr)
        return "Out of memory";
    return e.what();
}

void FehlerAnzeigen(const std::string& meldung) {
    Box(nullptr, QMessageBox::Critical, ZuQString(FehlerMeldung(meldung)));
}

void EingabefehlerZeigen(QWidget* eltern) {
    Box(eltern, QMessageBox::NoIcon, QStringLiteral("Eingabefehler"));
}

void InfoZeigen(QWidget* eltern, const QString& text) {
    Box(eltern, QMessageBox::NoIcon, text);
}

TEingabeAntwort EingabeFragen(QWidget* eltern) {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(kAnwendungsTitel),
                    QStringLiteral("Eingabe uebernehmen?"), QMessageBox::NoButton, eltern);
    box.setObjectName(QStringLiteral("Frage_Eingabe"));
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton* nehmen = box.addButton(QStringLiteral("Uebernehmen"), QMessageBox::AcceptRole);
    QPushButton* verwerfen =
        box.addButton(QStringLiteral("Verwerfen"), QMessageBox::DestructiveRole);
    QPushButton* abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    // Return keeps everything as it is: the window stays open with its text.
    box.setDefaultButton(abbrechen);
    box.setEscapeButton(abbrechen);
    box.exec();
    if (box.clickedButton() == nehmen)
        return TEingabeAntwort::Uebernehmen;
    if (box.clickedButton() == verwerfen)
        return TEingabeAntwort::Verwerfen;
    // Reached for "Abbrechen" and for any way of closing the box that is neither of the two other
    // buttons.
    return TEingabeAntwort::Abbrechen;
}

bool EditorDarfSchliessen(QWidget* fenster, const std::function<void()>& uebernehmen,
                          const std::function<bool()>& offen,
                          const std::function<void()>& verwerfen) {
    switch (EingabeFragen(fenster)) {
    case TEingabeAntwort::Uebernehmen: {
        // Runs outside Geschuetzt: an exception from here leaves the function and reaches the
        // caller, and offen is then not asked.
        uebernehmen();
        // A refused text keeps the window open with it.
        bool nochOffen = true;
        // If offen throws, Geschuetzt shows the error and nochOffen keeps its starting value true,
        // so the window stays open and the text is not lost.
        Geschuetzt([&] { nochOffen = offen(); });
        return !nochOffen;
    }
    case TEingabeAntwort::Verwerfen:
        verwerfen();
        return true;
    case TEingabeAntwort::Abbrechen:
        break;
    }
    return false;
}

QString ZuQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString ZuQString(char zeichen) {
    // Where char is signed, byte 0xE4 is -28 and would widen to 0xFFE4; the cast keeps it at code
    // point 0xE4.
    return QString(QChar(static_cast<unsigned char>(zeichen)));
}

QChar AnzeigeZeichen(unsigned char code) {
    return QChar(Ersatzzeichen(code));
}

QString ZuAnzeige(std::string_view text) {
    // The buffer starts uninitialised, so the loop has to write every place: one QChar for each
    // byte, exactly text.size() of them.
    QString s(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* z = s.data();
    for (const char c : text)
        *z++ = AnzeigeZeichen(static_cast<unsigned char>(c));
    return s;
}

QString ZuAnzeige(char zeichen) {
    return QString(AnzeigeZeichen(static_cast<unsigned char>(zeichen)));
}

std::optional<std::string> AusQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        // One character outside the range rejects the whole text: U+00E4 becomes byte 0xE4, but
        // U+20AC gives nullopt even if all others fit. An empty text gives an empty string, not
        // nullopt.
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    return bytes;
}

std::string DiagrammZeichen(char zeichen) {
    if (zeichen == ' ')
        return "_";
    return QString(AnzeigeZeichen(static_cast<unsigned char>(zeichen))).toUtf8().toStdString();
}

QFont FesteSchrift(int pixel, bool fett) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

QFont SansSchrift(int pixel, bool fett, bool kursiv) {
    // Where MS Sans Serif is missing, a face with Arial's narrow metrics keeps the captions
    // within the sizes the windows were laid out for.
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setItalic(kursiv);
    return f;
}

QColor DesktopFarbe() {
    return QColor(0x3A, 0x6E, 0xA5);
}

void DesktopHintergrund(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, DesktopFarbe());
    w->setPalette(p);
    // Without this a child widget does not paint its palette's Window colour, and the parent shows
    // through.
    w->setAutoFillBackground(true);
}

void TextFarbe(QWidget* w, const QColor& farbe) {
    QPalette p = w->palette();
    // Labels draw their text with WindowText and push buttons with ButtonText; setting both lets
    // one function serve either kind.
    p.setColor(QPalette::WindowText, farbe);
    p.setColor(QPalette::ButtonText, farbe);
    w->setPalette(p);
}

QIcon KnopfBild(Qt::ArrowType richtung) {
    QPixmap bild(40, 39);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QPen(QColor(128, 0, 0), 1));
    maler.setBrush(QColor(220, 0, 0));
    // The half-pixel offset centres the 1-pixel pen on whole pixels, so the edge stays sharp under
    // antialiasing. The outline runs from 1.5 to 38.5 across and to 37.5 down, inside the 40 x 39
    // picture.
    maler.drawRoundedRect(QRectF(1.5, 1.5, 37, 36), 7, 7);
    QPolygonF dreieck;
    switch (richtung) {
    case Qt::UpArrow:
        dreieck << QPointF(20, 8) << QPointF(32, 29) << QPointF(8, 29);
        break;
    case Qt::DownArrow:
        dreieck << QPointF(8, 10) << QPointF(32, 10) << QPointF(20, 31);
        break;
    // Every direction other than up and down gets the triangle pointing right.
    default:
        dreieck << QPointF(10, 8) << QPointF(31, 19.5) << QPointF(10, 31);
        break;
    }
    maler.setPen(Qt::NoPen);
    maler.setBrush(Qt::white);
    maler.drawPolygon(dreieck);
    maler.end();
    return QIcon(bild);
}

QColor Fenstertext() {
    return QApplication::palette().color(QPalette::WindowText);
}

QPushButton* ReihenKnopf(QWidget* eltern, QLayout* reihe, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    reihe->addWidget(b);
    return b;
}

QPushButton* EditorKnopf(QWidget* eltern, const char* name, const char* text, int x, int y, int b,
                         int h) {
    auto* k = new QPushButton(QString::fromLatin1(text), eltern);
    k->setObjectName(QString::fromLatin1(name));
    k->setGeometry(x, y, b, h);
    k->setFont(SansSchrift(20));
    TextFarbe(k, Fenstertext());
    return k;
}

QPushButton* EditorBildKnopf(QWidget* eltern, const char* name, const char* text, int x, int y,
                             int b, int h, Qt::ArrowType richtung) {
    QPushButton* k = EditorKnopf(eltern, name, text, x, y, b, h);
    k->setIcon(KnopfBild(richtung));
    k->setIconSize(QSize(40, 39));
    return k;
}

void Mitwachsen(QLabel* l) {
    // Only the width changes, and only upwards: a label 80 wide whose text needs 95 becomes 95,
    // while one that needs 60 stays at 80.
    const int breite = l->sizeHint().width();
    if (breite > l->width())
        l->resize(breite, l->height());
}

void EditorFenster(QWidget* fenster, const char* name, const char* titel) {
    fenster->setObjectName(QString::fromLatin1(name));
    fenster->setWindowTitle(QString::fromLatin1(titel));
    fenster->setAttribute(Qt::WA_QuitOnClose, false);
    QPalette p = fenster->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    fenster->setPalette(p);
}

std::string NameFuerModell(const QString& pfad) {
#ifdef Q_OS_WIN
    return pfad.toStdString();
#else
    return QFile::encodeName(pfad).toStdString();
#endif
}

void Daneben(QWidget* fenster, const QWidget* hauptfenster) {
    const QScreen* schirm = hauptfenster->screen();
    if (schirm == nullptr)
        return;
    const QRect platz = schirm->availableGeometry();
    const QRect haupt = hauptfenster->frameGeometry();
    // What the frame adds around the content. resize sets the content's size but move places the
    // frame, so the sums below add rand to groesse.
    const QSize rand = fenster->frameGeometry().size() - fenster->size();
    QSize groesse = fenster->size().boundedTo(platz.size() - rand);
    const int breite = groesse.width() + rand.width();
    int x = platz.right() + 1 - breite; // at the screen's right edge
    // QRect::right() is left + width - 1, hence each + 1. On a screen from 0 to 1919 with breite
    // 600, a main window at 100, 800 wide, ends at 900, and 1500 <= 1920 gives x = 900. At 1000 it
    // ends at 1800, too far right, and 1000 - 600 = 400 places the window on the left.
    if (haupt.right() + 1 + breite <= platz.right() + 1)
        x = haupt.right() + 1;
    else if (haupt.left() - breite >= platz.left())
        x = haupt.left() - breite;
    // Aligns the top with the main window, moved up as far as needed to keep the bottom edge on
    // the screen. The inner max keeps the upper bound from falling below the lower one, for which
    // std::clamp is undefined.
    const int y =
        std::clamp(haupt.top(), platz.top(),
                   std::max(platz.top(), platz.bottom() + 1 - groesse.height() - rand.height()));
    fenster->resize(groesse);
    // Should the frame be wider than the screen's room, x would lie left of it; the left edge
    // takes precedence.
    fenster->move(std::max(platz.left(), x), y);
}
