/*
 * Lays out the text and picture of a right-to-left push button by hand and hands other control
 * elements to the base style. drawControl measures both parts, centres them as one block and
 * paints text on the left, picture on the right. useWhereRightToLeft installs the style over the
 * one then in use, so the application and its layout direction must be set up first.
 */
#include "buttonstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>

#include <algorithm>

namespace orv {

namespace {

// The room QPushButton's size hint leaves between a button's picture and its text.
constexpr int kIconSpacing = 4;

} // namespace

ButtonStyle::ButtonStyle(const QString &key) : QProxyStyle(key) {}

void ButtonStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // Without both a picture and a text there is no pair to mirror, and the cast gives null for an
    // option of another type.
    if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft || button->icon.isNull()
        || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QIcon::Mode mode = button->state & State_Enabled ? QIcon::Normal : QIcon::Disabled;
    if (mode == QIcon::Normal && button->state & State_HasFocus)
        mode = QIcon::Active;
    const QIcon::State state = button->state & State_On ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = button->icon.pixmap(button->iconSize, painter->device()->devicePixelRatio(), mode, state);
    // The pixmap counts device pixels, the layout logical ones: 32 pixels at ratio 2 take 16.
    const int pixmapWidth = int(pixmap.width() / pixmap.devicePixelRatio());
    const int pixmapHeight = int(pixmap.height() / pixmap.devicePixelRatio());

    int flags = Qt::AlignVCenter | Qt::AlignHCenter | Qt::TextShowMnemonic;
    if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
        flags |= Qt::TextHideMnemonic;
    const QRect area = button->rect;
    const int textWidth = button->fontMetrics.boundingRect(area, flags, button->text).width();
    // In a button 100 wide, text of 40 and a picture of 16 leave 40 over, so text starts at 20 and
    // the picture at 64. A pair too wide starts at the left edge.
    const int left = area.x() + std::max(0, (area.width() - (textWidth + kIconSpacing + pixmapWidth)) / 2);
    const QRect textRect(left, area.y(), textWidth, area.height());
    QRect iconRect(left + textWidth + kIconSpacing, area.y() + (area.height() - pixmapHeight) / 2, pixmapWidth,
                   pixmapHeight);
    if (button->state & (State_On | State_Sunken))
        iconRect.translate(proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                           proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget));
    painter->drawPixmap(iconRect, pixmap);
    proxy()->drawItemText(painter, textRect, flags, button->palette, button->state & State_Enabled, button->text,
                          QPalette::ButtonText);
}

void ButtonStyle::useWhereRightToLeft()
{
    if (QGuiApplication::isRightToLeft())
        QApplication::setStyle(new ButtonStyle(QApplication::style()->name()));
}

} // namespace orv
