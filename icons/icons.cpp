/*
 * Renders an SVG resource into one transparent pixmap per requested size and gathers them in a
 * QIcon, which each accessor builds on its first call and keeps for the rest of the process.
 */
#include "icons.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <initializer_list>

namespace orv::Icons {

namespace {

QIcon drawn(const QString &resource, std::initializer_list<int> sizes)
{
    QSvgRenderer svg(resource);
    QIcon icon;
    if (!svg.isValid())
        return icon;
    for (const int size : sizes) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        // The painter must finish before the pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon program()
{
    static const QIcon icon = drawn(QStringLiteral(":/orvale/icons/orvale.svg"), {16, 22, 24, 32, 48, 64, 128, 256});
    return icon;
}

QIcon widget()
{
    static const QIcon icon = drawn(QStringLiteral(":/orvale/icons/orvale-widget.svg"), {16, 22, 24, 32, 48});
    return icon;
}

} // namespace orv::Icons
