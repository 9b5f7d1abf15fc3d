#include "treeicons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace orv::TreeIcons {

namespace {

// The colours of one drawing, all from a palette, so that the pictures read
// on a light, a dark or a high-contrast desktop alike: the ink of the text
// for outlines, the paper of a text box for cells, the selection's colour as
// the one accent (a table's header band, the key, the tag).
struct Inks {
    QColor outline;
    QColor cell;
    QColor accent;
    QColor onAccent; // lines drawn on the accent
    QColor gridLine;
    QColor glass;
};

QColor mix(const QColor &a, const QColor &b, double towardsB)
{
    const auto m = [towardsB](int x, int y) { return int(std::lround(x + (y - x) * towardsB)); };
    return QColor(m(a.red(), b.red()), m(a.green(), b.green()), m(a.blue(), b.blue()));
}

Inks inksOf(const QPalette &palette, QIcon::Mode mode)
{
    const QPalette::ColorGroup group = mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
    Inks k;
    // On a selected row the picture stands on the selection's colour: its
    // outline takes the selected text's ink, so that it stays seen.
    k.outline = palette.color(group, mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::Text);
    k.cell = palette.color(group, QPalette::Base);
    k.accent = palette.color(group, QPalette::Highlight);
    k.onAccent = palette.color(group, QPalette::HighlightedText);
    k.gridLine = mix(palette.color(group, QPalette::Text), k.cell, 0.6);
    k.glass = mix(k.accent, k.cell, 0.7);
    return k;
}

// Each picture is drawn on a 16 x 16 design grid; the painter is scaled to the
// size being rendered, so larger sizes are drawn, not stretched.
using Drawing = std::function<void(QPainter &, const Inks &)>;

QPen outlinePen(const QColor &c, double width = 1.0)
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
void drawGrid(QPainter &p, const Inks &k, const QRectF &rect, int columns, int rows)
{
    p.setPen(Qt::NoPen);
    p.setBrush(k.cell);
    p.drawRect(rect);
    // The band ends on a whole unit: a filled edge, unlike a line, is crisp there.
    const double headerBottom = std::round(rect.top() + rect.height() / (rows + 1));
    p.setBrush(k.accent);
    p.drawRect(QRectF(rect.left(), rect.top(), rect.width(), headerBottom - rect.top()));

    p.setPen(outlinePen(k.gridLine));
    for (int c = 1; c < columns; ++c) {
        const double x = onLine(rect.left() + rect.width() * c / columns);
        p.drawLine(QPointF(x, headerBottom), QPointF(x, rect.bottom()));
    }
    for (int r = 1; r < rows; ++r) {
        const double y = onLine(headerBottom + (rect.bottom() - headerBottom) * r / rows);
        p.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    p.setPen(outlinePen(k.outline));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect);
}

void drawTable(QPainter &p, const Inks &k)
{
    drawGrid(p, k, QRectF(1.5, 2.5, 13, 11), 3, 3);
}

void drawField(QPainter &p, const Inks &k)
{
    drawGrid(p, k, QRectF(4.5, 1.5, 7, 13), 1, 4);
}

void drawQuery(QPainter &p, const Inks &k)
{
    // A sheet with a folded corner, and a magnifier over it.
    QPainterPath sheet;
    sheet.moveTo(2.5, 1.5);
    sheet.lineTo(9.5, 1.5);
    sheet.lineTo(12.5, 4.5);
    sheet.lineTo(12.5, 14.5);
    sheet.lineTo(2.5, 14.5);
    sheet.closeSubpath();
    p.setPen(outlinePen(k.outline));
    p.setBrush(k.cell);
    p.drawPath(sheet);
    p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
    p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
    p.setPen(outlinePen(k.gridLine));
    for (double y : {4.5, 6.5, 8.5})
        p.drawLine(QPointF(4, y), QPointF(8, y));

    p.setPen(outlinePen(k.outline, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(11.2, 11.2), QPointF(14.6, 14.6));
    p.setPen(outlinePen(k.outline, 1.2));
    p.setBrush(k.glass);
    p.drawEllipse(QPointF(8.5, 8.5), 3.5, 3.5);
}

void drawIndex(QPainter &p, const Inks &k)
{
    // A key: a ring, a shaft and two teeth.
    p.setPen(outlinePen(k.outline));
    p.setBrush(k.accent);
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

void drawProperty(QPainter &p, const Inks &k)
{
    // A luggage tag with its eyelet and string.
    QPainterPath tag;
    tag.moveTo(5.5, 3.5);
    tag.lineTo(14.5, 3.5);
    tag.lineTo(14.5, 12.5);
    tag.lineTo(5.5, 12.5);
    tag.lineTo(1.5, 8);
    tag.closeSubpath();
    p.setPen(outlinePen(k.outline));
    p.setBrush(k.accent);
    p.drawPath(tag);
    p.setBrush(k.cell);
    p.drawEllipse(QPointF(5.5, 8), 1.2, 1.2);
    p.setPen(outlinePen(k.onAccent));
    p.drawLine(QPointF(8.5, 6.5), QPointF(12.5, 6.5));
    p.drawLine(QPointF(8.5, 9.5), QPointF(11.5, 9.5));
}

void drawAttached(QPainter &p, const Inks &k)
{
    // The table, with two chain links over its lower right corner.
    drawGrid(p, k, QRectF(0.5, 0.5, 12, 10), 3, 3);
    p.setBrush(Qt::NoBrush);
    const auto link = [&](double cx, double cy) {
        p.save();
        p.translate(cx, cy);
        p.rotate(-45);
        p.setPen(outlinePen(k.cell, 3.0));
        p.drawRoundedRect(QRectF(-3, -1.6, 6, 3.2), 1.6, 1.6);
        p.setPen(outlinePen(k.outline, 1.4));
        p.drawRoundedRect(QRectF(-3, -1.6, 6, 3.2), 1.6, 1.6);
        p.restore();
    };
    link(9.6, 12.4);
    link(12.4, 9.6);
}

void drawRelation(QPainter &p, const Inks &k)
{
    // Two small tables, the lower one's key pointing at the upper one.
    drawGrid(p, k, QRectF(0.5, 0.5, 7, 6), 2, 2);
    drawGrid(p, k, QRectF(8.5, 9.5, 7, 6), 2, 2);
    p.setPen(outlinePen(k.outline, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath line;
    line.moveTo(12, 9.5);
    line.lineTo(12, 3.5);
    line.lineTo(8.5, 3.5);
    p.drawPath(line);
    p.setPen(Qt::NoPen);
    p.setBrush(k.outline);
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

// Sizes offered for each picture: the tree's 16 px, and the sizes
// high-density screens ask for. Every size is drawn, not scaled.
const QList<QSize> &sizes()
{
    static const QList<QSize> list = {{16, 16}, {20, 20}, {24, 24}, {32, 32}, {40, 40}, {48, 48}, {64, 64}};
    return list;
}

// Draws its picture in the application's palette of the moment, so a change
// of palette (a dark or a high-contrast desktop, a host's own) shows in the
// next paint. Pictures are kept per size, mode and palette.
class PaletteIconEngine : public QIconEngine {
public:
    explicit PaletteIconEngine(Drawing draw) : m_draw(std::move(draw)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pm = pixmap(rect.size() * ratio, mode, state);
        pm.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, pm);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QPalette palette = QGuiApplication::palette();
        if (palette.cacheKey() != m_paletteKey) {
            m_cache.clear();
            m_paletteKey = palette.cacheKey();
        }
        const quint64 key = (quint64(quint32(size.width())) << 32) | (quint64(quint16(size.height())) << 8) | quint64(mode);
        if (auto it = m_cache.constFind(key); it != m_cache.constEnd())
            return *it;
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        if (!size.isEmpty()) {
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(size.width() / 16.0, size.height() / 16.0);
            m_draw(p, inksOf(palette, mode));
        }
        m_cache.insert(key, pm);
        return pm;
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes(); }
    QIconEngine *clone() const override { return new PaletteIconEngine(m_draw); }
    QString key() const override { return QStringLiteral("orvale-tree-picture"); }

private:
    Drawing m_draw;
    qint64 m_paletteKey = 0;
    QHash<quint64, QPixmap> m_cache;
};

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
    // Made once per process, on first use (a QGuiApplication must exist);
    // each draws itself in the palette of the moment.
    static const QHash<QString, QIcon> icons = [] {
        QHash<QString, QIcon> h;
        for (const auto &d : drawings())
            h.insert(d.first, QIcon(new PaletteIconEngine(d.second)));
        return h;
    }();
    return icons.value(key);
}

} // namespace orv::TreeIcons
