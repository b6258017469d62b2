#pragma once

// Sizes and places on the screens, in twips (1440 to the inch), as they were designed.

struct TwipSize {
    double width = 0;
    double height = 0;
};

// A control's place and size.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
};
