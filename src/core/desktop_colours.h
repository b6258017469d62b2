#pragma once

#include <QColor>

// The classic desktop's system colours the screens are drawn on. Every screen and the button
// faces take them from here, so the grey behind a drill is the same grey everywhere.
namespace desktop_colours {

// Behind the drill screens' pictures and counters, and the lower right edge of a raised button.
inline QColor buttonShadow()
{
    return QColor(128, 128, 128);
}

// The upper left edge of a raised button.
inline QColor buttonHighlight()
{
    return QColor(255, 255, 255);
}

// Behind the phrase screen's picture.
inline QColor activeBorder()
{
    return QColor(212, 208, 200);
}

}  // namespace desktop_colours
