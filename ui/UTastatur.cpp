#include "ui/UTastatur.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// The focus frame's colour and width: seen from the back of a classroom.
const QColor kFokusFarbe(0xFF, 0x8C, 0x00);
constexpr int kFokusBreite = 3;

class TStil : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* antwort) const override {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, antwort);
    }

    int pixelMetric(PixelMetric metrik, const QStyleOption* option,
                    const QWidget* widget) const override {
        // The margins equal the border's width, so the frame lies around the control and does not
        // cover its content.
        if (metrik == PM_FocusFrameHMargin || metrik == PM_FocusFrameVMargin)
            return kFokusBreite;
        return QProxyStyle::pixelMetric(metrik, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override {
        if (element == CE_FocusFrame) {
            // The frame widget is masked to its border: filling it draws the border.
            maler->fillRect(option->rect, kFokusFarbe);
            return;
        }
        if (element == CE_MenuBarItem && (option->state & State_Selected)) {
            // The menu item that Alt or the arrow keys chose is drawn as an open one: some
            // styles highlight a menu bar item only while its menu is open.
            if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
                QStyleOptionMenuItem gewaehlt = *item;
                gewaehlt.state |= State_Sunken;
                QProxyStyle::drawControl(element, &gewaehlt, maler, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, maler, widget);
    }
};

QPointer<QFocusFrame> gRahmen;

void RahmenSetzen(QWidget* w) {
    // The menu bar and windows show their focus their own way.
    if (w == nullptr || w->isWindow() || w->parentWidget() == nullptr || w->inherits("QMenuBar")) {
        if (gRahmen)
            gRahmen->setWidget(nullptr);
        return;
    }
    // The frame is a child widget and can be deleted along with its parent. The QPointer then
    // turns null, and the next focus change makes a new frame.
    if (!gRahmen)
        gRahmen = new QFocusFrame(w);
    gRahmen->setWidget(w);
}

} // namespace

void TastaturEinrichten() {
    if (dynamic_cast<TStil*>(QApplication::style()) != nullptr)
        return;
    // setStyle deletes the style it replaces, so the proxy wraps a fresh instance of the same name
    // and not the running one.
    QApplication::setStyle(new TStil(QStyleFactory::create(QApplication::style()->name())));
    QObject::connect(qApp, &QApplication::focusChanged, qApp,
                     [](QWidget*, QWidget* neu) { RahmenSetzen(neu); });
}
