#pragma once
// The program's style: the application's own, with a push button's picture
// and text drawn side by side in a right-to-left button too.

#include <QProxyStyle>

namespace orv {

// Qt 6.4 draws a right-to-left button's text at the button's far left, away
// from its picture, and cuts it where the button is narrow: every question's
// Yes and No and the file dialog's Open and Cancel in an Arabic window. This
// style draws the pair mirrored, text then picture, centred as Qt centres a
// left-to-right pair; everything else is the base style's.
class ButtonStyle : public QProxyStyle {
public:
    // Over the style named key (QStyleFactory); owned by the application once set.
    explicit ButtonStyle(const QString &key);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;

    // Sets the style for the application when its layout is right to left;
    // leaves a left-to-right application as it is.
    static void useWhereRightToLeft();
};

} // namespace orv
