#pragma once

#include "core/twips.h"

#include <array>

// The title screen's controls as the layout sees them.
struct TitleBoxes {
    TwipsRect image1;       // title banner
    TwipsRect image2;       // tree under clouds
    TwipsRect picture1;     // pupil at a computer
    TwipsRect label1;       // "Введите свою фамилию"
    TwipsRect дата;         // date line
    TwipsRect label2;       // "Введите время работы в минутах"
    TwipsRect text1;        // surname
    TwipsRect text2;        // minutes
    TwipsRect рез_тат;      // "Результат"
    TwipsRect о_программе;  // "О программе"
    TwipsRect label3;       // "Русский"
    TwipsRect label4;       // "English"
    std::array<TwipsRect, 4> russianLevels;  // Русск1, Русск2, Русск4, Русск5
    std::array<TwipsRect, 3> englishLevels;  // А1, А2, А4
};

// Places the controls on a screen of the given size from their current sizes: the form
// centred, the pictures left and right of it, the level buttons in two rows below. Sizes and
// the left edge of "О программе" stay as they come in.
TitleBoxes layOutTitle(TitleBoxes boxes, double screenWidth, double screenHeight);
