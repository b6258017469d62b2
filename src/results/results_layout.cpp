/*
 * Computes new places for the controls of one screen on its own copy of the rectangles, which it
 * returns. The order of the assignments matters, since some places are derived from ones set just
 * before and others from ones not yet changed.
 */
#include "results/results_layout.h"

namespace results_layout {

Controls arrange(Controls c, double sw, double sh)
{
    c.label1.left = (sw - c.label1.width) * 0.5;
    c.label2.left = (sw - c.label2.width) * 0.5;
    c.выход.left = sw * 0.8;
    c.image1.left = (sw - c.image1.width) * 0.04;
    c.image2.left = (sw - c.image2.width) * 0.04;
    c.оценка.left = (sw - c.оценка.width) * 0.5;
    c.хотите.left = (sw - c.хотите.width) * 0.5;
    c.да.left = c.хотите.left;
    c.ок.left = c.хотите.left;
    // The right edges meet: with хотите at 1,000 and 3,000 wide, a нет 900 wide starts at 3,100.
    c.нет.left = c.хотите.left + c.хотите.width - c.нет.width;

    const TwipsRect& ан3 = c.lines.back();
    const double linesBottom = ан3.top + ан3.height;
    c.оценка.top = linesBottom + sh * 0.1;
    c.хотите.top = linesBottom + sh * 0.2 + c.оценка.height;
    const double buttonsTop = linesBottom + sh * 0.2 + c.оценка.height + c.хотите.height;
    c.да.top = buttonsTop;
    c.нет.top = buttonsTop;
    c.ок.top = buttonsTop;

    const TwipsRect* above = &c.label2;
    for (TwipsRect& line : c.lines) {
        line.left = (sw - line.width) / 2;
        // With label2 at top 500 and 300 high, the first line goes to 500 + 300 + 100 = 900.
        line.top = above->top + above->height + 100;
        above = &line;
    }
    c.в_начало.top = sh * 0.9;
    c.выход.top = sh * 0.9;
    return c;
}

}  // namespace results_layout
