#pragma once

#include "core/drill_code.h"
#include "core/twips.h"

#include <array>

// Where the controls of the results screen go when it comes to the front. All values are in
// twips; every control comes in with its current place and size and leaves with its new place.
namespace results_layout {

struct Controls {
    TwipsRect label1, label2;                 // greeting, heading
    std::array<TwipsRect, drillCount> lines;  // Ру1 … Ан3
    TwipsRect оценка, image1, image2;
    TwipsRect хотите, да, нет, ок;
    TwipsRect в_начало, выход;
};

// Places the controls row by row in the order the screen was designed with, so a row that uses
// another control's place sees it as it was at that moment: the verdict and the question are
// placed under Ан3 where it stood before Ан3 itself is moved further down.
Controls arrange(Controls controls, double screenWidth, double screenHeight);

}  // namespace results_layout
