/*
 * Computes where the title controls go, in twips, from their sizes and the screen's. Most
 * positions are a share of the free space, that is the screen less the control, so 0.5 centres and
 * larger factors push right or down. The level part is a chain: the minutes field fixes the
 * captions' top, and the captions fix that of the buttons.
 */
#include "screens/title/title_layout.h"

namespace {

constexpr double levelButtonGap = 100;
constexpr double levelLabelGap = 800;  // between the minutes field and "Русский" / "English"
constexpr double levelRowGap = 200;    // between those labels and the level buttons

// Level buttons stand in a row from a first left edge, each 100 twips after the one before.
template <std::size_t N>
void placeRow(std::array<TwipsRect, N>& row, double firstLeft, double top)
{
    // With a first edge of 4800 and buttons 612 wide, the second starts at 4800 + 612 + 100 =
    // 5512.
    double left = firstLeft;
    for (TwipsRect& button : row) {
        button.left = left;
        button.top = top;
        left = button.left + button.width + levelButtonGap;
    }
}

}  // namespace

TitleBoxes layOutTitle(TitleBoxes b, double sw, double sh)
{
    b.image1.left = (sw - b.image1.width) * 0.5;
    b.image1.top = (sh - b.image1.height) * 0.05;
    // On a 19200-twip screen a picture 2532 wide gets (19200 - 2532) * 0.9, about 15001, leaving a
    // tenth of the free width on its right.
    b.image2.left = (sw - b.image2.width) * 0.9;
    b.image2.top = (sh - b.image2.height) * 0.32;
    b.picture1.left = (sw - b.picture1.width) * 0.08;
    b.picture1.top = (sh - b.picture1.height) * 0.25;
    b.label1.left = (sw - b.label1.width) / 2;
    b.label1.top = (sh - b.label1.height) * 0.24;
    b.дата.left = (sw - b.дата.width) * 0.75;
    b.дата.top = b.image1.height + sh * 0.08;
    b.label2.left = (sw - b.label2.width) / 2;
    b.label2.top = (sh - b.label2.height) * 0.35;
    b.text1.left = (sw - b.text1.width) / 2;
    b.text1.top = (sh - b.text1.height) * 0.29;
    b.text2.left = (sw - b.text2.width) / 2;
    b.text2.top = (sh - b.text2.height) * 0.4;
    b.рез_тат.left = (sw - b.рез_тат.width) * 0.77;
    b.рез_тат.top = sh * 0.85;
    b.о_программе.top = sh * 0.85;
    b.label3.left = (sw - b.label3.width) * 0.32;
    // Reads text2.top, so it must come after the minutes field is placed.
    b.label3.top = b.text2.top + b.text2.height + levelLabelGap;
    b.label4.left = (sw - b.label4.width) * 0.72;
    b.label4.top = b.label3.top;
    const double buttonsTop = b.label3.top + b.label3.height + levelRowGap;
    placeRow(b.russianLevels, sw * 0.25, buttonsTop);
    placeRow(b.englishLevels, sw * 0.62, buttonsTop);
    return b;
}
