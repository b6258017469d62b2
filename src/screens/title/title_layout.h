#pragma once

#include <array>

// A control's place and size in twips.
struct TwipsBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The title screen's controls as the layout sees them.
struct TitleBoxes {
    TwipsBox image1;       // title banner
    TwipsBox image2;       // tree under clouds
    TwipsBox picture1;     // pupil at a computer
    TwipsBox label1;       // "Введите свою фамилию"
    TwipsBox дата;         // date line
    TwipsBox label2;       // "Введите время работы в минутах"
    TwipsBox text1;        // surname
    TwipsBox text2;        // minutes
    TwipsBox рез_тат;      // "Результат"
    TwipsBox о_программе;  // "О программе"
    TwipsBox label3;       // "Русский"
    TwipsBox label4;       // "English"
    std::array<TwipsBox, 4> russianLevels;  // Русск1, Русск2, Русск4, Русск5
    std::array<TwipsBox, 3> englishLevels;  // А1, А2, А4
};

// Places the controls on a screen of the given size from their current sizes: the form
// centred, the pictures left and right of it, the level buttons in two rows below. Sizes and
// the left edge of "О программе" stay as they come in.
TitleBoxes layOutTitle(TitleBoxes boxes, double screenWidth, double screenHeight);
