#pragma once

#include <QProxyStyle>

// The program's look: Fusion for text boxes and the progress bar, but every push button is a
// flat face filled with exactly its back colour inside a one-pixel raised edge (sunken while
// pressed), as the classic graphical-style buttons were. A pupil told to press the red key
// sees RGB(255,0,0), not a gradient that starts pink.
class FlatFaceStyle : public QProxyStyle {
public:
    FlatFaceStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
