/*
 * Helpers that place, size and colour widgets in twips, with the scale passed in as twips per
 * pixel. Setters round to whole pixels for Qt but store the exact twips as dynamic properties on
 * the widget; getters prefer those, so rounding does not build up over repeated moves. A stored
 * value is not refreshed when a widget is moved or resized directly, so geometry has to go through
 * these functions to read back correctly.
 */
#include "core/controls.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>
#include <QVariant>

#include <cmath>

namespace controls {
namespace {

constexpr const char* leftProperty = "twipsLeft";
constexpr const char* topProperty = "twipsTop";
constexpr const char* widthProperty = "twipsWidth";
constexpr const char* heightProperty = "twipsHeight";

// A property that was never set gives an invalid QVariant, which sets it apart from a stored 0.
double storedOr(const QWidget* control, const char* property, double fallback)
{
    const QVariant value = control->property(property);
    return value.isValid() ? value.toDouble() : fallback;
}

// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips are 6.67 and become 7. The scale
// must not be zero.
int pixels(double twips, double twipsPerPixel)
{
    return static_cast<int>(std::lround(twips / twipsPerPixel));
}

QPalette::ColorRole backRole(const QWidget* control)
{
    if (control->inherits("QLineEdit")) {
        return QPalette::Base;  // a text box paints its field in the base colour
    }
    return control->inherits("QAbstractButton") ? QPalette::Button : QPalette::Window;
}

QPalette::ColorRole textRole(const QWidget* control)
{
    return control->inherits("QAbstractButton") ? QPalette::ButtonText : QPalette::WindowText;
}

}  // namespace

QFont font(const QString& family, double points, bool bold, bool italic)
{
    QFont result(family);
    result.setPointSizeF(points);
    result.setBold(bold);
    result.setItalic(italic);
    return result;
}

QFont arial(double points, bool bold, bool italic)
{
    return font(QStringLiteral("Arial"), points, bold, italic);
}

void setBackColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(backRole(control), colour);
    // A button's face is painted from Button, but the area behind a check box or radio button
    // comes from Window, so both get the colour.
    if (backRole(control) == QPalette::Button) {
        palette.setColor(QPalette::Window, colour);
    }
    control->setPalette(palette);
}

QColor backColour(const QWidget* control)
{
    return control->palette().color(backRole(control));
}

void setOpaque(QWidget* control, bool opaque)
{
    control->setAutoFillBackground(opaque);
}

bool isOpaque(const QWidget* control)
{
    return control->autoFillBackground();
}

void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(textRole(control), colour);
    // A text box draws its text in the Text role, while textRole() names WindowText for it;
    // setting both keeps the painted colour and the one textColour() returns the same.
    palette.setColor(QPalette::Text, colour);
    control->setPalette(palette);
}

QColor textColour(const QWidget* control)
{
    return control->palette().color(textRole(control));
}

void setSizeTwips(QWidget* control, double width, double height, double twipsPerPixel)
{
    control->setProperty(widthProperty, width);
    control->setProperty(heightProperty, height);
    control->resize(pixels(width, twipsPerPixel), pixels(height, twipsPerPixel));
}

void moveTwips(QWidget* control, double left, double top, double twipsPerPixel)
{
    control->setProperty(leftProperty, left);
    control->setProperty(topProperty, top);
    control->move(pixels(left, twipsPerPixel), pixels(top, twipsPerPixel));
}

double leftTwips(const QWidget* control, double twipsPerPixel)
{
    // After moveTwips to 100 at 15 twips per pixel the widget stands at pixel 7, yet this returns
    // 100, not 7 * 15 = 105.
    return storedOr(control, leftProperty, control->x() * twipsPerPixel);
}

double topTwips(const QWidget* control, double twipsPerPixel)
{
    return storedOr(control, topProperty, control->y() * twipsPerPixel);
}

double widthTwips(const QWidget* control, double twipsPerPixel)
{
    return storedOr(control, widthProperty, control->width() * twipsPerPixel);
}

double heightTwips(const QWidget* control, double twipsPerPixel)
{
    return storedOr(control, heightProperty, control->height() * twipsPerPixel);
}

TwipsRect rectTwips(const QWidget* control, double twipsPerPixel)
{
    return {leftTwips(control, twipsPerPixel), topTwips(control, twipsPerPixel),
            widthTwips(control, twipsPerPixel), heightTwips(control, twipsPerPixel)};
}

void moveToTwips(QWidget* control, const TwipsRect& rect, double twipsPerPixel)
{
    // Only the position is taken from the rectangle; its width and height are ignored.
    moveTwips(control, rect.left, rect.top, twipsPerPixel);
}

void fitToText(QWidget* control, double twipsPerPixel)
{
    control->adjustSize();
    // Overwrites any size stored by setSizeTwips, which would otherwise be read back in place of
    // the fitted one; 40 pixels at 15 are stored as 600.
    control->setProperty(widthProperty, control->width() * twipsPerPixel);
    control->setProperty(heightProperty, control->height() * twipsPerPixel);
}

void raiseAmongLabels(QWidget* lightweight)
{
    lightweight->raise();
    QWidget* screen = lightweight->parentWidget();
    if (screen == nullptr) {
        return;
    }
    // Raised in the order they stand, the windowed controls keep their own order among
    // themselves and all come over the label again.
    const QObjectList siblings = screen->children();
    // The loop needs its own copy of the list, because raise() moves a widget to the end of its
    // parent's children. With button B, label L and text box E, raising L gives B, E, L; raising B
    // and then E gives L, B, E.
    for (QObject* sibling : siblings) {
        if (qobject_cast<QAbstractButton*>(sibling) != nullptr ||
            qobject_cast<QLineEdit*>(sibling) != nullptr ||
            qobject_cast<QProgressBar*>(sibling) != nullptr) {
            static_cast<QWidget*>(sibling)->raise();
        }
    }
}

}  // namespace controls
