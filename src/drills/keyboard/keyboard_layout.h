#pragma once

#include "core/twips.h"
#include "drills/drill_layout.h"
#include "drills/keyboard/keyboard_pictures.h"

#include <span>

// Where the key-picture screens put things, in twips, from the display's width W and height H.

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

// On a short display (below about 9 700 twips of height: 800 × 600, or 1024 × 768 at 120 dots
// per inch) the bar would run over the counters and "Результат" below it. Those controls, with
// their captions, then move down together until the highest of them stands gapUnderBar below the
// bar; on taller displays they keep their places. Returns how far they move (0: not at all).
inline constexpr double gapUnderBar = 120;
double dropBelowBar(const TwipsRect& bar, double highestTopBelow);

// The frame's controls on the two key-picture screens, lower than on the other screens, under
// the keyboard. They differ only in the top of "Пуск".
std::span<const Placement> russianPlacements();
std::span<const Placement> englishPlacements();
