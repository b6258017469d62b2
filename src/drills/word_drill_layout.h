#pragma once

// Where the controls of the word and phrase screens stand, in twips, computed from the
// screen's size and each control's own size at that moment. The three screens share the
// rules; only their control sizes differ.

struct TwipSize {
    double width = 0;
    double height = 0;
};

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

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
    TwipRect Label1, Command22, Command2, Text1, Command1, Label11, Label12, Label8, Label9,
        ProgressBar1;
};

// The warning, "Пуск" and the target are centred across; the box sits at mid-height; the
// counters and "Результат" near the bottom. The progress bar runs from the left of Label11 to
// the left of Command1, 300 twips below the box.
WordDrillPlaces placeWordDrill(double screenWidth, double screenHeight,
                               const WordDrillSizes& sizes);
