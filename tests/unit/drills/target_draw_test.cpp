/*
 * Checks the draw of the next list number from a random source giving values from 0 up to 1.
 * Scripted draws fix the exact result and how often the source is asked, long seeded runs check
 * range and coverage, and a constant source checks that the draw ends.
 */
#include "drills/target_draw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>
#include <random>
#include <set>
#include <vector>

namespace {

struct DrawCase {
    const char* name;
    int size;
    int previous;
    std::vector<double> draws;
    int expected;
    std::size_t drawsUsed;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c)
{
    return out << c.name;
}

class TargetDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(TargetDraw, TakesTheFloorPlusOneAndRedrawsThePreviousNumber)
{
    // The source hands out the scripted values in order and counts the calls; a row must list as
    // many draws as the function takes.
    std::deque<double> queue(GetParam().draws.begin(), GetParam().draws.end());
    std::size_t used = 0;
    const int n = drawTargetNumber(GetParam().size, GetParam().previous, [&] {
        ++used;
        const double r = queue.front();
        queue.pop_front();
        return r;
    });
    EXPECT_EQ(n, GetParam().expected);
    EXPECT_EQ(used, GetParam().drawsUsed);
}

const double justBelowOne = std::nextafter(1.0, 0.0);

INSTANTIATE_TEST_SUITE_P(
    Cases, TargetDraw,
    testing::ValuesIn(std::vector<DrawCase>{
        {"ZeroGivesTheFirstEntry", 100, 0, {0.0}, 1, 1},
        {"JustBelowOneGivesTheLastEnglishWord", 100, 0, {justBelowOne}, 100, 1},
        {"JustBelowOneGivesTheLastRussianWord", 300, 0, {justBelowOne}, 300, 1},
        {"MiddleOfTheRange", 200, 0, {0.5}, 101, 1},
        {"PreviousNumberIsDrawnAgain", 100, 100, {0.995, justBelowOne, 0.0}, 1, 3},
        {"PhraseAfterThePreviousOne", 200, 134, {0.665, 0.67}, 135, 2},
        {"FaultySourceAtOneStaysInTheList", 100, 0, {1.0}, 100, 1},
        {"FaultyNegativeSourceStaysInTheList", 300, 0, {-0.25}, 1, 1},
        {"FaultyNaNStaysInTheList", 200, 0, {std::numeric_limits<double>::quiet_NaN()}, 1, 1},
    }),
    [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST(TargetDrawSequence, NeverLeavesTheListNorRepeatsAndReachesBothEnds)
{
    for (const int size : {100, 200, 300}) {
        // Seeding with the size makes a run repeatable. With 300 entries each number is due about
        // 67 times, so a gap points to the formula and not to chance.
        std::mt19937_64 engine(size);
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        std::set<int> seen;
        int previous = 0;
        for (int i = 0; i < 20000; ++i) {
            const int n = drawTargetNumber(size, previous, [&] { return uniform(engine); });
            ASSERT_GE(n, 1);
            ASSERT_LE(n, size);
            ASSERT_NE(n, previous);
            seen.insert(n);
            previous = n;
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(size)) << size;
    }
}

TEST(TargetDrawSequence, StuckSourceStillGivesAnotherNumber)
{
    // Redrawing alone would never end here. The next number is taken instead, and after the last
    // one it wraps to 1.
    EXPECT_EQ(drawTargetNumber(100, 1, [] { return 0.0; }), 2);
    EXPECT_EQ(drawTargetNumber(100, 100, [] { return justBelowOne; }), 1);
}

}  // namespace
