/*
 * Turns the screen's size and the controls' current sizes into one rectangle per control, as plain
 * arithmetic in twips.
 */
#include "drills/word_drill_layout.h"

namespace {

TwipRect at(const TwipSize& size, double left, double top)
{
    return {left, top, size.width, size.height};
}

}  // namespace

WordDrillPlaces placeWordDrill(double W, double H, const WordDrillSizes& s)
{
    WordDrillPlaces p;
    p.Label1 = at(s.Label1, (W - s.Label1.width) / 2, H * 0.15);
    p.Command22 = at(s.Command22, (W - s.Command22.width) / 2, (H - s.Command22.height) * 0.15);
    p.Command2 = at(s.Command2, (W - s.Command2.width) / 2, (H - s.Command2.height) * 0.4);
    p.Text1 = at(s.Text1, (W - s.Text1.width) * 0.5, H * 0.5);
    // A share of the free space, not of the whole width: with W = 12000 and a width of 2000 the
    // left edge is 9200 and the right edge 11200, still on the screen.
    p.Command1 = at(s.Command1, (W - s.Command1.width) * 0.92, (H - s.Command1.height) * 0.8);
    p.Label11 = at(s.Label11, (W - s.Label11.width) * 0.25, (H - s.Label11.height) * 0.8);
    p.Label12 = at(s.Label12, (W - s.Label12.width) * 0.5, (H - s.Label12.height) * 0.8);
    p.Label8 = at(s.Label8, (W - s.Label8.width) * 0.27, (H - s.Label8.height) * 0.76);
    p.Label9 = at(s.Label9, (W - s.Label9.width) * 0.5, (H - s.Label9.height) * 0.76);
    // Set last, because it reads the finished places of Label11, Text1 and Command1.
    p.ProgressBar1 = {p.Label11.left, p.Text1.top + p.Text1.height + 300,
                      p.Command1.left - p.Label11.left, s.progressHeight};
    return p;
}
