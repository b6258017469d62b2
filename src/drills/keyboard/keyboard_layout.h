#pragma once

#include "drills/keyboard/keyboard_pictures.h"

#include <span>

// Where the key-picture screens put things, in twips, from the display's width W and height H.

struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// The keyboard is centred across the display, its top at 36 % of the height. It is never
// shrunk: on a display narrower than the keyboard the left edge goes negative and the left
// end of the picture is cut off.
struct KeyboardOrigin {
    double left;
    double top;
};
KeyboardOrigin keyboardOrigin(double W, double H);

TwipsRect keyRect(const PictureKey& key, KeyboardOrigin origin);

// The progress bar runs under the bottom row, from the left Ctrl key to the left edge of the
// right Ctrl key, 300 twips below the row.
inline constexpr double progressBarHeight = 285;
TwipsRect progressBarRect(std::span<const PictureKey> keyboard, KeyboardOrigin origin);

// A control placed at fractions of the free space around it: left = (W − w) × leftShare;
// top = (H − h) × topShare, or H × topShare for a control whose top is a share of the whole
// height.
struct Placement {
    const char* control;
    double leftShare;
    double topShare;
    bool topOfWholeHeight = false;
};
TwipsRect place(const Placement& placement, double W, double H, double w, double h);

// The frame's controls on the two key-picture screens. They differ only in the top of "Пуск".
std::span<const Placement> russianPlacements();
std::span<const Placement> englishPlacements();
