/*
 * Paints push button panels as plain filled rectangles with a one-pixel edge and leaves other
 * drawing to Fusion. Qt calls polish when a widget takes on the style and drawPrimitive on
 * repaints. No state is kept between calls: colour and pressed state come from the style option.
 */
#include "core/flat_face_style.h"

#include "core/desktop_colours.h"

#include <QAbstractButton>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionButton>

namespace {

void drawFlatFace(const QStyleOption* option, QPainter* painter)
{
    const QRect face = option->rect;
    const bool pressed = option->state & (QStyle::State_Sunken | QStyle::State_On);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(face, option->palette.brush(QPalette::Button));
    if (face.width() > 2 && face.height() > 2) {
        const QColor light = desktop_colours::buttonHighlight();
        const QColor shadow = desktop_colours::buttonShadow();
        painter->setPen(pressed ? shadow : light);
        painter->drawLine(face.topLeft(), face.topRight());
        painter->drawLine(face.topLeft(), face.bottomLeft());
        // Drawn after the upper left pair, so the top right and bottom left corner pixels take
        // this colour: shadow when raised, highlight when pressed.
        painter->setPen(pressed ? light : shadow);
        painter->drawLine(face.bottomLeft(), face.bottomRight());
        painter->drawLine(face.topRight(), face.bottomRight());
    }
    painter->restore();
}

}  // namespace

FlatFaceStyle::FlatFaceStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void FlatFaceStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const
{
    if (element == PE_PanelButtonCommand) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        const bool flat = button != nullptr && (button->features & QStyleOptionButton::Flat);
        // A flat button gets no face until it is held down. A failed cast counts as not flat, so
        // the face is drawn.
        if (!flat || (option->state & State_Sunken)) {
            drawFlatFace(option, painter);
        }
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FlatFaceStyle::polish(QWidget* widget)
{
    // Fusion's polish turns hover on for buttons, so it must run before the attribute is cleared.
    QProxyStyle::polish(widget);
    // A flat face looks the same under the mouse: no repaint on every enter and leave of the
    // dozens of keys of a keyboard picture.
    if (qobject_cast<QAbstractButton*>(widget) != nullptr) {
        widget->setAttribute(Qt::WA_Hover, false);
    }
}
