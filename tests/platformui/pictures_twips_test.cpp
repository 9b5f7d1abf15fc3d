// The tree's pictures and the twips conversion.
#include "treeicons.h"
#include "treetesting.h"
#include "twips.h"

#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

using namespace orv;

namespace {

// Checks the pictures drawn for the tree's nodes and the conversion between twips and pixels. The
// picture tests ask TreeIcons for an icon by key, render it and judge the pixels themselves, so
// they need no reference images. The palette test changes the palette of the whole process, so it
// has to put the old one back before it ends. The twips test takes its expected numbers from the
// widget's screen instead of assuming a resolution.
TEST(TreePictures, SixKeysInTheirOrder)
{
    // List equality covers order as well as content, so moving a key fails here too.
    EXPECT_EQ(TreeIcons::keys(), (QStringList{QStringLiteral("Table"), QStringLiteral("Query"), QStringLiteral("Index"),
                                              QStringLiteral("Property"), QStringLiteral("Attached"),
                                              QStringLiteral("Field")}));
    // A near miss, such as the plural, gets a null icon and not the closest match.
    EXPECT_TRUE(TreeIcons::icon(QStringLiteral("Tables")).isNull());
    EXPECT_TRUE(TreeIcons::icon(QStringLiteral("table")).isNull()) << "keys are exact";
    EXPECT_TRUE(TreeIcons::icon(QString()).isNull());
}

TEST(TreePictures, EachIsADistinctDrawingAt16AndLargerSizes)
{
    // Holds the raw pixels of each 16-pixel picture. Two keys with the same drawing collapse into
    // one entry, and the count at the end falls short.
    QSet<QByteArray> seen;
    for (const QString &key : TreeIcons::keys()) {
        const QIcon icon = TreeIcons::icon(key);
        ASSERT_FALSE(icon.isNull()) << key.toStdString();
        for (int size : {16, 32}) {
            // The ratio 1.0 keeps the pixmap at the size asked for whatever the screen's scaling.
            // One fixed format of four bytes a pixel makes the bytes of different pictures
            // comparable.
            const QImage img = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(img.size(), QSize(size, size)) << key.toStdString();
            int painted = 0;
            // At size 16 there are 256 pixels and 256 / 5 is 51, so 52 to 255 of them must be
            // painted; at size 32 the range is 205 to 1023.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    painted += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
            // Something drawn, not a filled square.
            EXPECT_GT(painted, size * size / 5) << key.toStdString() << " at " << size;
            EXPECT_LT(painted, size * size) << key.toStdString() << " at " << size;
            // Only one size goes into the set: adding the 32-pixel pictures would double its
            // count, which must equal the number of keys.
            if (size == 16)
                seen.insert(QByteArray(reinterpret_cast<const char *>(img.constBits()), int(img.sizeInBytes())));
        }
        EXPECT_TRUE(icon.availableSizes().contains(QSize(32, 32))) << "drawn for high-density screens";
    }
    EXPECT_EQ(seen.size(), TreeIcons::keys().size()) << "every key has its own picture";
}

// Drawn in the palette of the moment: a dark palette's ink, paper and
// selection colour, and back again when the palette changes back; on a
// selected row the outline takes the selected text's ink.
TEST(TreePictures, FollowTheApplicationsPalette)
{
    const QPalette before = QGuiApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Text, QColor(0xf0, 0xf0, 0xf0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, QColor(0x10, 0x10, 0x10));
    // Fetches the icon anew on each call, so the colours read are those of the palette set just
    // before it.
    const auto pixels = [](QIcon::Mode mode) {
        const QImage img = TreeIcons::icon(QStringLiteral("Table")).pixmap(QSize(16, 16), 1.0, mode).toImage();
        // outline (left edge), a cell under the header band, the band
        return QStringList{img.pixelColor(1, 8).name(), img.pixelColor(3, 6).name(), img.pixelColor(3, 3).name()}
            .join(u' ')
            .toStdString();
    };
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(pixels(QIcon::Normal), "#f0f0f0 #202020 #3daee9");
    EXPECT_EQ(pixels(QIcon::Selected), "#101010 #202020 #3daee9");
    // Restored before the last comparison, which needs it. The checks above are EXPECT and not
    // ASSERT, so a mismatch there still reaches this line and later tests don't inherit the dark
    // palette.
    QGuiApplication::setPalette(before);
    EXPECT_EQ(pixels(QIcon::Normal), (QStringList{before.color(QPalette::Text).name(), before.color(QPalette::Base).name(),
                                                  before.color(QPalette::Highlight).name()}
                                          .join(u' ')
                                          .toStdString()));
}

TEST(Twips, FollowTheScreensLogicalResolution)
{
    QWidget w;
    const QScreen *screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const double dpiX = screen->logicalDotsPerInchX();
    const double dpiY = screen->logicalDotsPerInchY();
    EXPECT_DOUBLE_EQ(Twips::pixelsPerTwipX(&w), dpiX / 1440.0);
    EXPECT_DOUBLE_EQ(Twips::pixelsPerTwipY(&w), dpiY / 1440.0);
    // An inch is 1440 twips: at 96 dots per inch this gives 96 pixels, and the 720 twips below
    // give 48.
    EXPECT_EQ(Twips::toPixelsX(&w, 1440), qRound(dpiX));
    EXPECT_EQ(Twips::toPixelsY(&w, 720), qRound(dpiY / 2));
    // int() drops the fraction of a fractional resolution, so the expected value is scaled by what
    // is left and is not simply 1440.
    EXPECT_DOUBLE_EQ(Twips::fromPixelsX(&w, int(dpiX)), 1440.0 * int(dpiX) / dpiX);
    // Round trip within half a pixel for the popup's fixed positions.
    for (double t : {0.0, 800.0, 1200.0, 4321.0})
        EXPECT_NEAR(Twips::fromPixelsX(&w, Twips::toPixelsX(&w, t)), t, 0.5 / Twips::pixelsPerTwipX(&w));
    EXPECT_EQ(Twips::toPixelsX(nullptr, 1440), Twips::toPixelsX(&w, 1440)) << "no widget: the primary screen";
}

} // namespace
