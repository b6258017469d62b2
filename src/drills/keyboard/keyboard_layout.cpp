/*
 * Turns table positions of picture keys into display rectangles. Keys are offsets from a single
 * origin and the progress bar is measured from two of them, so the bar follows the keyboard
 * wherever the origin goes.
 */
#include "drills/keyboard/keyboard_layout.h"

#include <algorithm>

KeyboardOrigin keyboardOrigin(double W, double H)
{
    return {(W - keyboardWidth) * 0.5, H * 0.36};
}

TwipsRect keyRect(const PictureKey& key, KeyboardOrigin origin)
{
    return {origin.left + key.x, origin.top + keyPitch * key.row + key.drop, key.width, key.height};
}

TwipsRect progressBarRect(std::span<const PictureKey> keyboard, KeyboardOrigin origin)
{
    const PictureKey* leftCtrl = findKey(keyboard, "Command4");
    const PictureKey* rightCtrl = findKey(keyboard, "Command19");
    if (leftCtrl == nullptr || rightCtrl == nullptr) {
        return {};
    }
    const TwipsRect left = keyRect(*leftCtrl, origin);
    const TwipsRect right = keyRect(*rightCtrl, origin);
    // With the origin's left at 0, the Ctrl keys of both pictures stand at 0 and 9750, so the bar
    // is 9750 wide.
    return {left.left, left.bottom() + 300, right.left - left.left, progressBarHeight};
}

double dropBelowBar(const TwipsRect& bar, double highestTopBelow)
{
    // For a bar bottom of 9000 and a highest top of 8900 the drop is 9000 + 120 - 8900 = 220; a
    // top of 9120 or more gives 0.
    return std::max(0.0, bar.bottom() + gapUnderBar - highestTopBelow);
}

namespace {

constexpr auto russian = framePlacements(0.15, 0.81, 0.85);
constexpr auto english = framePlacements(0.27, 0.81, 0.85);

}  // namespace

std::span<const Placement> russianPlacements()
{
    return russian;
}

std::span<const Placement> englishPlacements()
{
    return english;
}
