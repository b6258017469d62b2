/*
 * Checks where layOutTitle puts the title controls on screens of 15360 × 11520 and 12000 × 9000
 * twips, which are 1024 × 768 and 800 × 600 pixels at 15 twips each. A table row picks one
 * control's rectangle out of the laid-out boxes and gives its expected left and top on both
 * screens. Each layout starts from fresh design-size boxes, so neither result feeds the other. A
 * separate test confirms that three of the sizes come through unchanged.
 */
#include "screens/title/title_layout.h"

#include "case_names.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The controls at their design sizes; the two auto-sized labels at sizes their text might take.
TitleBoxes designSizes()
{
    TitleBoxes b;
    b.image1 = {0, 0, 9456, 792};
    b.image2 = {0, 0, 2532, 2652};
    b.picture1 = {0, 0, 2655, 2415};
    b.label1 = {0, 0, 1500, 330};
    b.дата = {0, 0, 6000, 330};
    b.label2 = {0, 0, 5310, 390};
    b.text1 = {0, 0, 4572, 504};
    b.text2 = {0, 0, 2172, 504};
    b.рез_тат = {0, 0, 1572, 492};
    // The one box with a left of its own: the table expects 3150 on both screens, so the layout
    // has to keep it.
    b.о_программе = {3150, 0, 1815, 375};
    b.label3 = {0, 0, 1245, 390};
    b.label4 = {0, 0, 1410, 390};
    b.russianLevels.fill({0, 0, 612, 612});
    b.englishLevels.fill({0, 0, 612, 612});
    return b;
}

struct Placement {
    const char* control;
    // Returns the rectangle by value, since the boxes it is read from are a temporary that ends
    // with the statement.
    std::function<TwipsRect(const TitleBoxes&)> of;
    double left1024;
    double top1024;
    double left800;
    double top800;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Placement's namespace.
void PrintTo(const Placement& p, std::ostream* os)
{
    *os << "control " << p.control;
}

class TitleLayout : public testing::TestWithParam<Placement> {};

TEST_P(TitleLayout, PlacesTheControlOnBothScreens)
{
    const Placement p = GetParam();
    const TwipsRect at1024 = p.of(layOutTitle(designSizes(), 15360, 11520));
    // The tolerance absorbs floating-point rounding in fractions such as 536.4.
    EXPECT_NEAR(at1024.left, p.left1024, 1e-6) << p.control;
    EXPECT_NEAR(at1024.top, p.top1024, 1e-6) << p.control;
    const TwipsRect at800 = p.of(layOutTitle(designSizes(), 12000, 9000));
    EXPECT_NEAR(at800.left, p.left800, 1e-6) << p.control;
    EXPECT_NEAR(at800.top, p.top800, 1e-6) << p.control;
}

// The numbers depend on designSizes: Image1 is centred, so its lefts are (15360 − 9456) / 2 = 2952
// and (12000 − 9456) / 2 = 1272. Level buttons step by their width plus a gap, 612 + 100 = 712, as
// from 3840 to 4552.
INSTANTIATE_TEST_SUITE_P(
    Controls, TitleLayout,
    testing::ValuesIn(std::vector<Placement>{
        {"Image1", [](auto& b) { return b.image1; }, 2952, 536.4, 1272, 410.4},
        {"Image2", [](auto& b) { return b.image2; }, 11545.2, 2837.76, 8521.2, 2031.36},
        {"Picture1", [](auto& b) { return b.picture1; }, 1016.4, 2276.25, 747.6, 1646.25},
        {"Label1", [](auto& b) { return b.label1; }, 6930, 2685.6, 5250, 2080.8},
        {"Дата", [](auto& b) { return b.дата; }, 7020, 1713.6, 4500, 1512},
        {"Label2", [](auto& b) { return b.label2; }, 5025, 3895.5, 3345, 3013.5},
        {"Text1", [](auto& b) { return b.text1; }, 5394, 3194.64, 3714, 2463.84},
        {"Text2", [](auto& b) { return b.text2; }, 6594, 4406.4, 4914, 3398.4},
        {"Рез_тат", [](auto& b) { return b.рез_тат; }, 10616.76, 9792, 8029.56, 7650},
        {"О_программе", [](auto& b) { return b.о_программе; }, 3150, 9792, 3150, 7650},
        {"Label3", [](auto& b) { return b.label3; }, 4516.8, 5710.4, 3441.6, 4702.4},
        {"Label4", [](auto& b) { return b.label4; }, 10044, 5710.4, 7624.8, 4702.4},
        {"Русск1", [](auto& b) { return b.russianLevels[0]; }, 3840, 6300.4, 3000, 5292.4},
        {"Русск2", [](auto& b) { return b.russianLevels[1]; }, 4552, 6300.4, 3712, 5292.4},
        {"Русск4", [](auto& b) { return b.russianLevels[2]; }, 5264, 6300.4, 4424, 5292.4},
        {"Русск5", [](auto& b) { return b.russianLevels[3]; }, 5976, 6300.4, 5136, 5292.4},
        {"А1", [](auto& b) { return b.englishLevels[0]; }, 9523.2, 6300.4, 7440, 5292.4},
        {"А2", [](auto& b) { return b.englishLevels[1]; }, 10235.2, 6300.4, 8152, 5292.4},
        {"А4", [](auto& b) { return b.englishLevels[2]; }, 10947.2, 6300.4, 8864, 5292.4},
    }),
    caseNamedBy(&Placement::control));

TEST(TitleLayoutSizes, StayAsTheyCame)
{
    const TitleBoxes placed = layOutTitle(designSizes(), 15360, 11520);
    EXPECT_EQ(placed.image1.width, 9456);
    EXPECT_EQ(placed.text1.height, 504);
    EXPECT_EQ(placed.о_программе.width, 1815);
}

}  // namespace
