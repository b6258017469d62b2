/*
 * Checks where the word drill's controls land on a given screen. One set of control sizes goes
 * through placeWordDrill(), and the resulting rectangles are compared with figures worked out in
 * twips.
 */
#include "drills/drill_layout.h"

#include <gtest/gtest.h>

namespace {

// The Russian word screen on a 1024 × 768 display (15 twips a pixel), with counter labels of
// a given text width.
WordDrillSizes russianWordSizes()
{
    // Width, then height, in twips.
    WordDrillSizes sizes;
    sizes.Label1 = {4215, 345};
    sizes.Command22 = {1812, 492};
    sizes.Command2 = {7965, 1452};
    sizes.Text1 = {7725, 612};
    sizes.Command1 = {1572, 612};
    sizes.Label11 = {1290, 270};
    sizes.Label12 = {1200, 270};
    sizes.Label8 = {150, 270};
    sizes.Label9 = {300, 270};
    sizes.progressHeight = 285;
    return sizes;
}

void expectRect(const TwipsRect& actual, const TwipsRect& expected)
{
    // The places are fractions of the screen, so the comparison leaves room for floating-point
    // rounding.
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.width, expected.width, 1e-9);
    EXPECT_NEAR(actual.height, expected.height, 1e-9);
}

TEST(WordDrillLayout, PlacesEveryControlFromTheScreenSize)
{
    // 1024 × 15 = 15360 and 768 × 15 = 11520.
    const WordDrillPlaces p = placeWordDrill(15360, 11520, russianWordSizes());
    // Centred across the screen: (15360 - 4215) / 2 = 5572.5.
    expectRect(p.Label1, {5572.5, 1728, 4215, 345});
    expectRect(p.Command22, {6774, 1654.2, 1812, 492});
    expectRect(p.Command2, {3697.5, 4027.2, 7965, 1452});
    expectRect(p.Text1, {3817.5, 5760, 7725, 612});
    expectRect(p.Command1, {12684.96, 8726.4, 1572, 612});
    expectRect(p.Label11, {3517.5, 9000, 1290, 270});
    expectRect(p.Label12, {7080, 9000, 1200, 270});
    expectRect(p.Label8, {4106.7, 8550, 150, 270});
    expectRect(p.Label9, {7530, 8550, 300, 270});
}

TEST(WordDrillLayout, ProgressBarRunsFromTheTimeCaptionToResultBelowTheBox)
{
    const WordDrillPlaces p = placeWordDrill(15360, 11520, russianWordSizes());
    // The left edge is that of Label11 and the right edge is where Command1 begins; the top lies
    // 300 twips under Text1, at 6672.
    expectRect(p.ProgressBar1, {3517.5, 5760 + 612 + 300, 12684.96 - 3517.5, 285});
}

}  // namespace
