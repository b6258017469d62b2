#pragma once

#include "core/twips.h"

#include <array>

// Where the frame's controls stand on every drill screen, in twips, from the display's width W
// and height H and each control's own size at that moment.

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

// The controls of the frame: the warning and "Пуск" centred across near the top, "Результат"
// at the right and the captions in a row near the bottom, the counters in a row just above,
// each over its caption.
constexpr std::array<Placement, 9> framePlacements(double startTopShare, double countersShare,
                                                   double captionsShare)
{
    return {Placement{"Command22", 0.5, startTopShare}, Placement{"Command1", 0.92, captionsShare},
            Placement{"Label1", 0.5, 0.15, true},       Placement{"Label11", 0.25, captionsShare},
            Placement{"Label12", 0.5, captionsShare},   Placement{"Label13", 0.75, captionsShare},
            Placement{"Label8", 0.27, countersShare},   Placement{"Label9", 0.5, countersShare},
            Placement{"Label10", 0.73, countersShare}};
}

// The frame's controls on the character, word and phrase screens.
inline constexpr auto commonFramePlacements = framePlacements(0.15, 0.76, 0.8);

// The word and phrase screens: the frame's controls, the target centred across at 40 % of the
// free height, the box at mid-height. The progress bar runs from the left of Label11 to the
// left of Command1, 300 twips below the box.
struct WordDrillSizes {
    TwipSize Label1;     // Caps Lock warning
    TwipSize Command22;  // "Пуск"
    TwipSize Command2;   // the target
    TwipSize Text1;      // the typing box
    TwipSize Command1;   // "Результат"
    TwipSize Label11;    // "время, сек"
    TwipSize Label12;    // the unit caption
    TwipSize Label8;     // seconds, as wide as its text
    TwipSize Label9;     // units, as wide as its text
    double progressHeight = 0;
};

struct WordDrillPlaces {
    TwipsRect Label1, Command22, Command2, Text1, Command1, Label11, Label12, Label8, Label9,
        ProgressBar1;
};

WordDrillPlaces placeWordDrill(double screenWidth, double screenHeight,
                               const WordDrillSizes& sizes);
