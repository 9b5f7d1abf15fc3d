// The program's button style: in a right-to-left button the text sits beside
// its picture, on its left, whole also where the button is only as wide as
// it asks; a left-to-right button is the base style's.

#include "buttonstyle.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

using namespace orv;

namespace {

// Where a button's red picture and its dark text are drawn, in columns.
struct Drawn {
    int iconLeft = 1 << 20, iconRight = -1, textLeft = 1 << 20, textRight = -1;
};

// Drawn in an application of that direction (Qt's fault shows only where the
// painter takes the application's direction).
Drawn drawnButton(Qt::LayoutDirection direction, int width)
{
    struct Direction {
        explicit Direction(Qt::LayoutDirection d) { QGuiApplication::setLayoutDirection(d); }
        ~Direction() { QGuiApplication::setLayoutDirection(Qt::LeftToRight); }
    } application(direction);
    ButtonStyle style(QStringLiteral("Fusion"));
    QPixmap red(16, 16);
    red.fill(Qt::red);
    QPushButton button(QIcon(red), QStringLiteral("نعم"));
    button.setStyle(&style);
    button.setLayoutDirection(direction);
    button.resize(width > 0 ? width : button.sizeHint().width(), button.sizeHint().height());
    const QImage shot = button.grab().toImage();
    Drawn d;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                d.iconLeft = std::min(d.iconLeft, x);
                d.iconRight = std::max(d.iconRight, x);
            } else if (c.lightness() < 100 && y > 3 && y < shot.height() - 4 && x > 3 && x < shot.width() - 4) {
                d.textLeft = std::min(d.textLeft, x);
                d.textRight = std::max(d.textRight, x);
            }
        }
    return d;
}

TEST(ButtonStyle, ARightToLeftButtonsTextSitsBesideItsPictureOnItsLeft)
{
    for (const int width : {0, 240}) { // as wide as it asks, and wide
        const Drawn d = drawnButton(Qt::RightToLeft, width);
        ASSERT_GE(d.iconRight, 0);
        ASSERT_GE(d.textRight, 0) << "the text is drawn";
        EXPECT_LT(d.textRight, d.iconLeft);
        EXPECT_LE(d.iconLeft - d.textRight, 10) << "beside the picture, not at the button's far end (width " << width << ")";
    }
    const Drawn ltr = drawnButton(Qt::LeftToRight, 240);
    EXPECT_GT(ltr.textLeft, ltr.iconRight) << "left to right: the base style's, text on the picture's right";
}

} // namespace
