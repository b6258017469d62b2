#include "drills/keyboard/keyboard_layout.h"

#include <array>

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
    return {left.left, left.bottom() + 300, right.left - left.left, progressBarHeight};
}

TwipsRect place(const Placement& placement, double W, double H, double w, double h)
{
    const double top =
        placement.topOfWholeHeight ? H * placement.topShare : (H - h) * placement.topShare;
    return {(W - w) * placement.leftShare, top, w, h};
}

namespace {

// The two screens differ only in the height of "Пуск".
constexpr std::array<Placement, 9> placementsWithStartAt(double startTopShare)
{
    return {Placement{"Command22", 0.5, startTopShare},
            Placement{"Command1", 0.92, 0.85},
            Placement{"Label1", 0.5, 0.15, true},
            Placement{"Label11", 0.25, 0.85},
            Placement{"Label12", 0.5, 0.85},
            Placement{"Label13", 0.75, 0.85},
            Placement{"Label8", 0.27, 0.81},
            Placement{"Label9", 0.5, 0.81},
            Placement{"Label10", 0.73, 0.81}};
}

constexpr auto russian = placementsWithStartAt(0.15);
constexpr auto english = placementsWithStartAt(0.27);

}  // namespace

std::span<const Placement> russianPlacements()
{
    return russian;
}

std::span<const Placement> englishPlacements()
{
    return english;
}
