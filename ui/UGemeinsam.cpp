#include "ui/UGemeinsam.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

void Box(QWidget* eltern, QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QString::fromLatin1(kAnwendungsTitel), text, QMessageBox::Ok,
                    eltern ? eltern : QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

std::string FehlerText(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr)
        return "Out of memory";
    return e.what();
}

void FehlerAnzeigen(const std::string& meldung) {
    std::string text = meldung;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    Box(nullptr, QMessageBox::Critical, ZuQString(text));
}

void EingabefehlerZeigen(QWidget* eltern) {
    Box(eltern, QMessageBox::NoIcon, QStringLiteral("Eingabefehler"));
}

void InfoZeigen(QWidget* eltern, const QString& text) { Box(eltern, QMessageBox::NoIcon, text); }

QString ZuQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString ZuQString(char zeichen) { return QString(QChar(static_cast<unsigned char>(zeichen))); }

std::optional<std::string> AusQString(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<char>(c.unicode()));
    }
    return bytes;
}

QFont FesteSchrift(int pixel, bool fett) {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}
