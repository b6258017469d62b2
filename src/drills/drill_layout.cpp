/*
 * Turns shares of the free space into control rectangles. placeWordDrill hands the frame's
 * controls to placed, which finds their shares by name in commonFramePlacements, and gives the
 * target and the typing box shares of its own; place does the arithmetic for both.
 */
#include "drills/drill_layout.h"

#include <cstring>

TwipsRect place(const Placement& placement, double W, double H, double w, double h)
{
    const double top =
        placement.topOfWholeHeight ? H * placement.topShare : (H - h) * placement.topShare;
    return {(W - w) * placement.leftShare, top, w, h};
}

namespace {

TwipsRect placed(const char* control, const TwipSize& size, double W, double H)
{
    for (const Placement& placement : commonFramePlacements) {
        if (std::strcmp(placement.control, control) == 0) {
            return place(placement, W, H, size.width, size.height);
        }
    }
    // A name absent from the table gives a default rectangle, with no error raised.
    return {};
}

}  // namespace

WordDrillPlaces placeWordDrill(double W, double H, const WordDrillSizes& s)
{
    WordDrillPlaces p;
    p.Label1 = placed("Label1", s.Label1, W, H);
    p.Command22 = placed("Command22", s.Command22, W, H);
    p.Command2 = place({"Command2", 0.5, 0.4}, W, H, s.Command2.width, s.Command2.height);
    p.Text1 = place({"Text1", 0.5, 0.5, true}, W, H, s.Text1.width, s.Text1.height);
    p.Command1 = placed("Command1", s.Command1, W, H);
    p.Label11 = placed("Label11", s.Label11, W, H);
    p.Label12 = placed("Label12", s.Label12, W, H);
    p.Label8 = placed("Label8", s.Label8, W, H);
    p.Label9 = placed("Label9", s.Label9, W, H);
    // Needs Label11, Text1 and Command1 placed first, as its left, top and width are derived from
    // them.
    p.ProgressBar1 = {p.Label11.left, p.Text1.top + p.Text1.height + 300,
                      p.Command1.left - p.Label11.left, s.progressHeight};
    return p;
}
