/*
 * Checks where results_layout::arrange puts the controls of the results screen for a given width
 * and height. Each test passes the fixture's starting rectangles through it and compares the
 * result with positions worked out by hand. Many expectations repeat the fixture's sizes as plain
 * numbers, so a size changed there must be changed in the tests too.
 */
#include "results/results_layout.h"

#include <gtest/gtest.h>

namespace {

// A 1024 × 768 display in twips, and the controls as they stand before an activation: the
// drill lines have never been placed yet, so Ан3 is far from where it will go.
class ResultsLayoutTest : public testing::Test {
protected:
    ResultsLayoutTest()
    {
        before.label1 = {100, 1680, 2000, 400};
        before.label2 = {0, 2520, 3852, 372};
        for (TwipsRect& line : before.lines) {
            line = {500, 0, 6000, 285};
        }
        // The last line is narrower than the others, so centring every line by one common width
        // would fail: 6000 gives a left edge of 4680, 4000 gives 5680.
        before.lines.back() = {500, 9000, 4000, 285};
        before.оценка = {0, 0, 7000, 390};
        before.image1 = {0, 3960, 1788, 1812};
        before.image2 = {0, 3600, 1908, 2160};
        before.хотите = {0, 0, 5000, 330};
        before.да = {0, 0, 732, 492};
        before.нет = {0, 0, 612, 492};
        before.ок = {0, 0, 732, 492};
        before.в_начало = {3840, 0, 1692, 465};
        before.выход = {0, 0, 1092, 465};
    }

    // 1024 and 768 pixels at 15 twips each.
    static constexpr double sw = 15360;
    static constexpr double sh = 11520;
    results_layout::Controls before;
};

TEST_F(ResultsLayoutTest, LinesStackUnderTheHeadingCentredOnTheirOwnWidths)
{
    const auto after = results_layout::arrange(before, sw, sh);
    // Label2's bottom edge plus a gap of 100 gives 2992 for the first line; each next one is 385
    // lower.
    double expectedTop = 2520 + 372 + 100;
    for (const TwipsRect& line : after.lines) {
        EXPECT_DOUBLE_EQ(line.top, expectedTop);
        EXPECT_DOUBLE_EQ(line.left, (sw - line.width) / 2);
        expectedTop += 285 + 100;
    }
    EXPECT_DOUBLE_EQ(after.label1.left, (sw - 2000) * 0.5);
    EXPECT_DOUBLE_EQ(after.label1.top, 1680);
    EXPECT_DOUBLE_EQ(after.label2.left, (sw - 3852) * 0.5);
    EXPECT_DOUBLE_EQ(after.image1.left, (sw - 1788) * 0.04);
    EXPECT_DOUBLE_EQ(after.image2.top, 3600);
}

TEST_F(ResultsLayoutTest, VerdictAndQuestionGoUnderWhereАн3StoodBeforeItMoved)
{
    const auto after = results_layout::arrange(before, sw, sh);
    // Taken from the fixture's position, not from the arranged one: 9285, so the verdict lands at
    // 9285 + 1152 = 10437 and the question at 9285 + 2304 + 390 = 11979.
    const double oldBottom = 9000 + 285;
    EXPECT_DOUBLE_EQ(after.оценка.top, oldBottom + sh * 0.1);
    EXPECT_DOUBLE_EQ(after.хотите.top, oldBottom + sh * 0.2 + 390);
    for (const TwipsRect* button : {&after.да, &after.нет, &after.ок}) {
        EXPECT_DOUBLE_EQ(button->top, oldBottom + sh * 0.2 + 390 + 330);
    }
    // A second activation finds Ан3 in its new place.
    const auto again = results_layout::arrange(after, sw, sh);
    EXPECT_DOUBLE_EQ(again.оценка.top, after.lines.back().top + 285 + sh * 0.1);
}

TEST_F(ResultsLayoutTest, ButtonsLineUpWithTheQuestionAndTheBottomOfTheScreen)
{
    const auto after = results_layout::arrange(before, sw, sh);
    const double questionLeft = (sw - 5000) * 0.5;
    EXPECT_DOUBLE_EQ(after.хотите.left, questionLeft);
    EXPECT_DOUBLE_EQ(after.да.left, questionLeft);
    EXPECT_DOUBLE_EQ(after.ок.left, questionLeft);
    // The right edges of this button and the question meet: 5180 + 5000 - 612 = 9568.
    EXPECT_DOUBLE_EQ(after.нет.left, questionLeft + 5000 - 612);
    EXPECT_DOUBLE_EQ(after.в_начало.left, 3840);
    EXPECT_DOUBLE_EQ(after.в_начало.top, sh * 0.9);
    EXPECT_DOUBLE_EQ(after.выход.left, sw * 0.8);
    EXPECT_DOUBLE_EQ(after.выход.top, sh * 0.9);
}

}  // namespace
