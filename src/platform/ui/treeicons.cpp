#include "treeicons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace orv::TreeIcons {

namespace {

// One palette for all six pictures, so they read as a set: a dark slate
// outline, white cells, a blue header band and one accent per picture.
const QColor Outline(0x3b, 0x4a, 0x5c);
const QColor Cell(0xff, 0xff, 0xff);
const QColor Header(0x4a, 0x7f, 0xc1);
const QColor GridLine(0xa9, 0xb8, 0xc8);
const QColor Gold(0xd9, 0xa4, 0x1e);
const QColor GoldDark(0x8a, 0x63, 0x08);
const QColor Green(0x3f, 0x9c, 0x5a);
const QColor GreenDark(0x23, 0x5e, 0x35);
const QColor Glass(0xd8, 0xec, 0xfb);

// Each picture is drawn on a 16 x 16 design grid; the painter is scaled to the
// size being rendered, so larger sizes are drawn, not stretched.
using Drawing = std::function<void(QPainter &)>;

QPen outlinePen(const QColor &c = Outline, double width = 1.0)
{
    QPen pen(c, width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Lines of the design grid sit on half units, so at 16 px (and at every whole
// multiple) a 1-unit line covers whole pixels instead of blurring over two.
double onLine(double v)
{
    return std::floor(v) + 0.5;
}

// A sheet of cells with a header band: columns x rows cells inside rect,
// whose edges lie on half units.
void drawGrid(QPainter &p, const QRectF &rect, int columns, int rows)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Cell);
    p.drawRect(rect);
    // The band ends on a whole unit: a filled edge, unlike a line, is crisp there.
    const double headerBottom = std::round(rect.top() + rect.height() / (rows + 1));
    p.setBrush(Header);
    p.drawRect(QRectF(rect.left(), rect.top(), rect.width(), headerBottom - rect.top()));

    p.setPen(outlinePen(GridLine));
    for (int c = 1; c < columns; ++c) {
        const double x = onLine(rect.left() + rect.width() * c / columns);
        p.drawLine(QPointF(x, headerBottom), QPointF(x, rect.bottom()));
    }
    for (int r = 1; r < rows; ++r) {
        const double y = onLine(headerBottom + (rect.bottom() - headerBottom) * r / rows);
        p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

void drawTable(QPainter &p)
{
    drawGrid(p, QRectF(1.5, 2.5, 13, 11), 3, 3);
}

void drawField(QPainter &p)
{
    drawGrid(p, QRectF(4.5, 1.5, 7, 13), 1, 4);
}

void drawQuery(QPainter &p)
{
    // A sheet with a folded corner, and a magnifier over it.
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(Cell);
    p.drawPath(sheet);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    p.setPen(outlinePen(GridLine));
    for (double y : {4.5, 6.5, 8.5})
        p.drawLine(QPointF(4, y), QPointF(8, y));

    p.setPen(outlinePen(Outline, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(11.2, 11.2), QPointF(14.6, 14.6));
    p.setPen(outlinePen(Outline, 1.2));
    p.setBrush(Glass);
    p.drawEllipse(QPointF(8.5, 8.5), 3.5, 3.5);
}

void drawIndex(QPainter &p)
{
    // A key: a ring, a shaft and two teeth.
    p.setPen(outlinePen(GoldDark));
    p.setBrush(Gold);
    QPainterPath shaft;
    shaft.addRect(QRectF(6.5, 6.5, 8, 2.5));
    shaft.addRect(QRectF(11.5, 9, 1.5, 2.5));
    shaft.addRect(QRectF(13.5, 9, 1.5, 3.5));
    p.drawPath(shaft.simplified());
    QPainterPath ring;
    ring.addEllipse(QPointF(5, 7.75), 3.6, 3.6);
    ring.addEllipse(QPointF(4.3, 7.75), 1.2, 1.2);
    ring.setFillRule(Qt::OddEvenFill);
    p.drawPath(ring);
}

void drawProperty(QPainter &p)
{
    // A luggage tag with its eyelet and string.
    QPainterPath tag;
    tag.moveTo(5.5, 3.5);
    tag.lineTo(14.5, 3.5);
    tag.lineTo(14.5, 12.5);
    tag.lineTo(5.5, 12.5);
    tag.lineTo(1.5, 8);
    tag.closeSubpath();
    p.setPen(outlinePen(GreenDark));
    p.setBrush(Green);
    p.drawPath(tag);
    p.setBrush(Cell);
    p.drawEllipse(QPointF(5.5, 8), 1.2, 1.2);
    p.setPen(outlinePen(Cell));
    p.drawLine(QPointF(8.5, 6.5), QPointF(12.5, 6.5));
    p.drawLine(QPointF(8.5, 9.5), QPointF(11.5, 9.5));
}

void drawAttached(QPainter &p)
{
    // The table, with two chain links over its lower right corner.
    drawGrid(p, QRectF(0.5, 0.5, 12, 10), 3, 3);
    p.setBrush(Qt::NoBrush);
    const auto link = [&](double cx, double cy) {
        p.save();
        p.translate(cx, cy);
        p.rotate(-45);
        p.setPen(outlinePen(Cell, 3.0));
        p.drawRoundedRect(QRectF(-3, -1.6, 6, 3.2), 1.6, 1.6);
        p.setPen(outlinePen(Gold, 1.4));
        p.drawRoundedRect(QRectF(-3, -1.6, 6, 3.2), 1.6, 1.6);
        p.restore();
    };
    link(9.6, 12.4);
    link(12.4, 9.6);
}

void drawRelation(QPainter &p)
{
    // Two small tables, the lower one's key pointing at the upper one.
    drawGrid(p, QRectF(0.5, 0.5, 7, 6), 2, 2);
    drawGrid(p, QRectF(8.5, 9.5, 7, 6), 2, 2);
    p.setPen(outlinePen(GoldDark, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(12, 9.5);
    line.lineTo(12, 3.5);
    line.lineTo(8.5, 3.5);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(GoldDark);
    QPainterPath head;
    head.moveTo(7.8, 3.5);
    head.lineTo(10.3, 1.6);
    head.lineTo(10.3, 5.4);
    head.closeSubpath();
    p.drawPath(head);
}

const QList<QPair<QString, Drawing>> &drawings()
{
    static const QList<QPair<QString, Drawing>> list = {
        {QStringLiteral("Table"), drawTable},       {QStringLiteral("Query"), drawQuery},
        {QStringLiteral("Index"), drawIndex},       {QStringLiteral("Property"), drawProperty},
        {QStringLiteral("Attached"), drawAttached}, {QStringLiteral("Field"), drawField},
        {QStringLiteral("Relation"), drawRelation},
    };
    return list;
}

// Sizes drawn for each picture: the tree's 16 px, and the sizes high-density
// screens ask for; QIcon picks the nearest and scales down only from above.
QIcon render(const Drawing &draw)
{
    QIcon icon;
    for (int size : {16, 20, 24, 32, 40, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// The classic image list is the first six drawings.
constexpr int kClassic = 6;

const QStringList &keys()
{
    static const QStringList list = [] {
        QStringList k;
        for (const auto &d : drawings().mid(0, kClassic))
            k.append(d.first);
        return k;
    }();
    return list;
}

const QStringList &allKeys()
{
    static const QStringList list = [] {
        QStringList k;
        for (const auto &d : drawings())
            k.append(d.first);
        return k;
    }();
    return list;
}

QIcon icon(const QString &key)
{
    // Drawn once per process, on first use (a QGuiApplication must exist).
    static const QHash<QString, QIcon> icons = [] {
        QHash<QString, QIcon> h;
        for (const auto &d : drawings())
            h.insert(d.first, render(d.second));
        return h;
    }();
    return icons.value(key);
}

} // namespace orv::TreeIcons
