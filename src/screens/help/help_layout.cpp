/*
 * Computes positions in twips as fractions of the screen, keeping the incoming heights.
 */
#include "screens/help/help_layout.h"

HelpBoxes layOutHelp(HelpBoxes b, double sw, double sh)
{
    b.label1.width = sw * 0.9;
    b.label1.left = (sw - b.label1.width) * 0.5;
    b.label2.left = (sw - b.label2.width) * 0.5;
    b.label2.top = sh * 0.1;
    // Needs label2.top already set: the text hangs below the heading.
    b.label1.top = sh * 0.03 + b.label2.top + b.label2.height;
    b.command1.left = (sw - b.command1.width) * 0.5;
    b.command1.top = sh * 0.87;
    if (sw < narrowScreenTwips) {
        b.label1Points = 10;
    }
    return b;
}
