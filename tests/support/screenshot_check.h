#pragma once

#include "core/controls.h"

#include <QImage>
#include <QRect>
#include <QWidget>

// The share of a control's pixels in a screenshot of `window` that have the control's own back
// colour: most of them when the picture shows the control where it is, in its colour (the
// caption and the raised edge take the rest).
inline double shareInItsColour(const QImage& shot, const QWidget* window, const QWidget* control)
{
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    const QRgb colour = controls::backColour(control).rgb();
    qsizetype same = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            same += shot.valid(x, y) && shot.pixel(x, y) == colour ? 1 : 0;
        }
    }
    return area.isEmpty() ? 0.0 : double(same) / double(area.width() * area.height());
}
