#pragma once

#include "screens/title/title_layout.h"

// The help screen's controls as the layout sees them.
struct HelpBoxes {
    TwipsRect label2;    // heading
    TwipsRect label1;    // help text
    TwipsRect command1;  // "В начало"
    double label1Points = 12;
};

// Below this width (twips) the help text is set smaller so that it fits.
inline constexpr double narrowScreenTwips = 13000;

// Centres the heading, the help text (90 % of the width) and the button on a screen of the
// given size; the text takes 10 points on a narrow screen.
HelpBoxes layOutHelp(HelpBoxes boxes, double screenWidth, double screenHeight);
