#pragma once

#include "core/twips.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// Small helpers every screen uses to build and place its controls.
namespace controls {

// Gives a control its own name as object name and accessible description, so tests and
// assistive tools find it while its caption stays its accessible name.
template <class Control>
Control* named(Control* control, const QString& name)
{
    control->setObjectName(name);
    control->setAccessibleDescription(name);
    return control;
}

inline QColor rgb(int red, int green, int blue)
{
    return QColor(red, green, blue);
}

// Arial (Liberation Sans here) at a size in points, as the screens were designed.
QFont arial(double points, bool bold = false, bool italic = false);
QFont font(const QString& family, double points, bool bold = false, bool italic = false);

// Back colour of a button or an opaque label; a label with an unset back colour is transparent.
void setBackColour(QWidget* control, const QColor& colour);
QColor backColour(const QWidget* control);
void setOpaque(QWidget* control, bool opaque);
bool isOpaque(const QWidget* control);
void setTextColour(QWidget* control, const QColor& colour);
QColor textColour(const QWidget* control);

// Positions and sizes in twips. The design size in twips is kept on the control, so layout
// arithmetic keeps its fractions while the control is placed on whole pixels.
void setSizeTwips(QWidget* control, double width, double height, double twipsPerPixel);
void moveTwips(QWidget* control, double left, double top, double twipsPerPixel);
double leftTwips(const QWidget* control, double twipsPerPixel);
double topTwips(const QWidget* control, double twipsPerPixel);
double widthTwips(const QWidget* control, double twipsPerPixel);
double heightTwips(const QWidget* control, double twipsPerPixel);
// The control's place and size as the layout arithmetic takes them.
TwipsRect rectTwips(const QWidget* control, double twipsPerPixel);
// Moves the control to the rectangle's top left corner; its size stays as it is.
void moveToTwips(QWidget* control, const TwipsRect& rect, double twipsPerPixel);
// An auto-sized control (a label) takes the size its text needs.
void fitToText(QWidget* control, double twipsPerPixel);

// Brings a label or picture to the top of its screen's labels and pictures, but leaves it
// beneath every button, text box and bar: those are drawn over labels, whatever order they
// were raised in, so a warning that comes up over a button leaves it whole and clickable.
void raiseAmongLabels(QWidget* lightweight);

}  // namespace controls
