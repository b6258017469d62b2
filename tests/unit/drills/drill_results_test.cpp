/*
 * Pins down what a finished run reports: its time in minutes, its speed, the line of results, the
 * verdict and whether the time limit has been reached. Tallies are built by hand and passed to
 * each function directly, so no drill has to run and no clock is involved. Most checks are tables
 * of cases in which the way the run ended matters as much as the numbers, because wording and
 * thresholds can differ between the result button and the time limit.
 */
#include "drills/drill_results.h"
#include "core/session.h"
#include "drills/drill_spec.h"

#include "tally.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MinutesText, RoundsToHundredthsInShortestFormWithTheRegionalSeparator)
{
    struct Case {
        int seconds;
        const char* comma;  // Russian regional settings
        const char* dot;    // English (United States) ones
    };
    // Trailing zeros go and the rest is rounded, not cut: 90 s is 1.5, 100 s is 1.666… and becomes
    // 1.67, and 1 s becomes 0.02. The last case, 32767, is the largest signed 16-bit number of
    // seconds: 546.1166… gives 546.12.
    for (const Case& c :
         {Case{0, "0", "0"}, Case{3, "0,05", "0.05"}, Case{30, "0,5", "0.5"},
          Case{80, "1,33", "1.33"}, Case{90, "1,5", "1.5"}, Case{100, "1,67", "1.67"},
          Case{120, "2", "2"}, Case{1, "0,02", "0.02"}, Case{32767, "546,12", "546.12"}}) {
        EXPECT_EQ(minutesText(c.seconds, QStringLiteral(",")), c.comma) << c.seconds << " s";
        EXPECT_EQ(minutesText(c.seconds, QStringLiteral(".")), c.dot) << c.seconds << " s";
    }
}

TEST(ResultLine, WritesMinutesWithTheSeparatorItIsGiven)
{
    // The separator is passed in, so the Russian wording comes out with a decimal point here: 3 s
    // is 0.05 min. A word drill's line has no error count.
    EXPECT_EQ(resultLine(DrillCode::Ру3, tally(1, 0, 3, 20), RunEnd::ByResultButton,
                         QLocale(QLocale::English, QLocale::UnitedStates).decimalPoint())
                  .toStdString(),
              "Русский, 3 уровень, к-во слов 1, время 0.05 мин, скорость 20 сл/мин");
}

TEST(SpeedPerMinute, FloorsTheQuotient)
{
    // 23 units in 23 s are exactly 60 a minute, yet 59 is expected: the quotient comes out just
    // under 60 and is then floored. Rounding to nearest, or multiplying by 60 first in whole
    // numbers, would give 60 and fail here.
    EXPECT_EQ(speedPerMinute(23, 23), 59);
    EXPECT_EQ(speedPerMinute(0, 23), 0);
    EXPECT_EQ(speedPerMinute(60, 60), 60);
    EXPECT_EQ(speedPerMinute(7, 0), 0) << "no seconds yet: no speed, no division by zero";
    // 32767 × 60 = 1966020 is far beyond 16 bits, so the function has to return a wider type and
    // leave the narrowing to its caller.
    EXPECT_EQ(speedPerMinute(32767, 1), 1966020) << "the caller's 16-bit field saturates it";
}

// The speed is an input of its own and is not worked out from the units and seconds, so a case has
// to state a value that fits them: 45 signs in 120 s are 22.5 a minute, given as 22.
struct LineCase {
    DrillCode drill;
    RunEnd end;
    int зн, ош, вр, скор;
    std::string expected;
};

// GoogleTest finds this overload by the argument's type; the expected line is enough to identify a
// case in its output.
void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.expected;
}

class ResultLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ResultLineTest, IsExact)
{
    const LineCase& c = GetParam();
    // The comma comes from an explicit Russian locale, so the expected texts do not depend on the
    // default locale of the process.
    EXPECT_EQ(resultLine(c.drill, tally(c.зн, c.ош, c.вр, c.скор), c.end,
                         QLocale(QLocale::Russian).decimalPoint())
                  .toStdString(),
              c.expected);
}

// These short names also serve the verdict cases and their printer further down, so they have to
// stay above both.
constexpr RunEnd button = RunEnd::ByResultButton;
constexpr RunEnd limit = RunEnd::ByTimeLimit;

// The end of the run changes the wording for some drills only. Ру1 and Ру2 switch from "Русский, 1
// уровень" to "Язык рус., уровень 1" at the time limit, while Ан2 and Ан3 then give plain seconds,
// "300 сек" instead of "5 мин". The other drills read the same at both ends. Character drills
// count signs and errors; word and phrase drills show no errors.
INSTANTIATE_TEST_SUITE_P(
    AllDrillsBothEnds, ResultLineTest,
    testing::ValuesIn(std::vector<LineCase>{
        {DrillCode::Ру1, button, 0, 0, 0, 0,
         "Русский, 1 уровень, к-во знаков 0, к-во ошибок 0, время 0 мин, скорость 0 зн/мин"},
        {DrillCode::Ру1, limit, 45, 3, 120, 22,
         "Язык рус., уровень 1, к-во знаков 45, к-во ошибок 3, время 2 мин, скорость 22 зн/мин"},
        {DrillCode::Ру2, button, 0, 0, 0, 0,
         "Русский, 2 уровень, к-во знаков 0, к-во ошибок 0, время 0 мин, скорость 0 зн/мин"},
        {DrillCode::Ру2, button, 20, 1, 30, 40,
         "Русский, 2 уровень, к-во знаков 20, к-во ошибок 1, время 0,5 мин, скорость 40 зн/мин"},
        {DrillCode::Ру2, limit, 200, 7, 300, 40,
         "Язык рус., уровень 2, к-во знаков 200, к-во ошибок 7, время 5 мин, скорость 40 зн/мин"},
        {DrillCode::Ру3, button, 9, 0, 80, 6,
         "Русский, 3 уровень, к-во слов 9, время 1,33 мин, скорость 6 сл/мин"},
        {DrillCode::Ру3, limit, 12, 0, 120, 6,
         "Русский, 3 уровень, к-во слов 12, время 2 мин, скорость 6 сл/мин"},
        // Both ends count the phrases actually completed.
        {DrillCode::Ру4, button, 7, 0, 80, 5,
         "Русский, 4 уровень, к-во фраз 7, время 1,33 мин, скорость 5 фр/мин"},
        {DrillCode::Ру4, limit, 7, 0, 120, 3,
         "Русский, 4 уровень, к-во фраз 7, время 2 мин, скорость 3 фр/мин"},
        {DrillCode::Ан1, button, 10, 2, 30, 20,
         "English, 1 уровень, к-во знаков 10, к-во ошибок 2, время 0,5 мин, скорость 20 зн/мин"},
        {DrillCode::Ан1, limit, 61, 0, 60, 61,
         "English, 1 уровень, к-во знаков 61, к-во ошибок 0, время 1 мин, скорость 61 зн/мин"},
        {DrillCode::Ан2, button, 50, 4, 80, 37,
         "English, 2 уровень, к-во знаков 50, к-во ошибок 4, время 1,33 мин, скорость 37 зн/мин"},
        {DrillCode::Ан2, limit, 150, 4, 300, 30,
         "English, 2 уровень, к-во знаков 150, к-во ошибок 4, время 300 сек, скорость 30 зн/мин"},
        {DrillCode::Ан3, button, 0, 0, 0, 0,
         "English, 3 уровень, к-во слов 0, время 0 мин, скорость 0 сл/мин"},
        {DrillCode::Ан3, limit, 40, 0, 300, 8,
         "English, 3 уровень, к-во слов 40, время 300 сек, скорость 8 сл/мин"},
    }));

// An empty expected value means that no verdict is given at all, which is different from a poor
// one.
struct VerdictCase {
    DrillCode drill;
    RunEnd end;
    int вр;
    int скор;
    std::optional<Verdict> expected;
};

void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << drillName(c.drill).toStdString() << (c.end == limit ? " limit" : " button")
        << " вр=" << c.вр << " скор=" << c.скор;
}

class VerdictTest : public testing::TestWithParam<VerdictCase> {};

// A threshold itself still counts as poor; good starts one above it. Ру2 and Ру4 have a higher
// threshold at the time limit than at the button: a speed of 4 in Ру4 is good by the button but
// poor at the limit.
TEST_P(VerdictTest, FollowsTheThresholds)
{
    const VerdictCase& c = GetParam();
    // Units and errors are fixed at 100 and 0, so only the drill, the end of the run, the time and
    // the speed differ between cases.
    EXPECT_EQ(verdictFor(c.drill, tally(100, 0, c.вр, c.скор), c.end), c.expected);
}

// Every drill at its threshold (poor) and one above it (good), on both ends of a run. The
// numbers are written out here, not read from the drills' own table.
INSTANTIATE_TEST_SUITE_P(
    BothSidesOfEveryThreshold, VerdictTest,
    testing::ValuesIn(std::vector<VerdictCase>{
        {DrillCode::Ру1, button, 60, 35, Verdict::Poor},
        {DrillCode::Ру1, button, 60, 36, Verdict::Good},
        {DrillCode::Ру1, limit, 60, 35, Verdict::Poor},
        {DrillCode::Ру1, limit, 60, 36, Verdict::Good},
        // The Russian character drill is judged more strictly at the end of the work time.
        {DrillCode::Ру2, button, 60, 35, Verdict::Poor},
        {DrillCode::Ру2, button, 60, 36, Verdict::Good},
        {DrillCode::Ру2, button, 60, 38, Verdict::Good},
        {DrillCode::Ру2, limit, 60, 38, Verdict::Poor},
        {DrillCode::Ру2, limit, 60, 40, Verdict::Poor},
        {DrillCode::Ру2, limit, 60, 41, Verdict::Good},
        {DrillCode::Ру3, button, 60, 8, Verdict::Poor},
        {DrillCode::Ру3, button, 60, 9, Verdict::Good},
        {DrillCode::Ру3, limit, 60, 8, Verdict::Poor},
        {DrillCode::Ру3, limit, 60, 9, Verdict::Good},
        {DrillCode::Ру4, button, 60, 3, Verdict::Poor},
        {DrillCode::Ру4, button, 60, 4, Verdict::Good},
        {DrillCode::Ру4, limit, 60, 4, Verdict::Poor},
        {DrillCode::Ру4, limit, 60, 5, Verdict::Good},
        {DrillCode::Ан1, button, 60, 35, Verdict::Poor},
        {DrillCode::Ан1, button, 60, 36, Verdict::Good},
        {DrillCode::Ан1, limit, 60, 35, Verdict::Poor},
        {DrillCode::Ан1, limit, 60, 36, Verdict::Good},
        {DrillCode::Ан2, button, 60, 40, Verdict::Poor},
        {DrillCode::Ан2, button, 60, 41, Verdict::Good},
        {DrillCode::Ан2, limit, 60, 40, Verdict::Poor},
        {DrillCode::Ан2, limit, 60, 41, Verdict::Good},
        // English words: one verdict, the poor one, up to 10 words a minute.
        {DrillCode::Ан3, button, 60, 7, Verdict::Poor},
        {DrillCode::Ан3, button, 60, 8, Verdict::Poor},
        {DrillCode::Ан3, button, 60, 10, Verdict::Poor},
        {DrillCode::Ан3, button, 60, 11, Verdict::Good},
        {DrillCode::Ан3, limit, 60, 10, Verdict::Poor},
        {DrillCode::Ан3, limit, 60, 11, Verdict::Good},
    }));

// The boundary is strict: at exactly 20 s even a speed of 300 earns no verdict, and at 21 s the
// speed decides as usual. A speed of 0 in a short run is not called poor either.
INSTANTIATE_TEST_SUITE_P(OnlyAfterTwentySeconds, VerdictTest,
                         testing::ValuesIn(std::vector<VerdictCase>{
                             {DrillCode::Ру2, button, 0, 0, std::nullopt},
                             {DrillCode::Ру2, button, 20, 300, std::nullopt},
                             {DrillCode::Ан3, limit, 20, 0, std::nullopt},
                             {DrillCode::Ру2, button, 21, 300, Verdict::Good},
                             {DrillCode::Ру2, button, 21, 0, Verdict::Poor},
                         }));

// The run is measured in seconds (вр) but the limit in minutes (мин), so a limit of 5 is reached
// at 300.
struct LimitCase {
    LimitTest test;
    int вр;
    int мин;
    bool reached;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << (c.test == LimitTest::AtLeast ? "at least " : "exactly ") << c.мин << " min, run of "
        << c.вр << " s";
}

class TimeLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(TimeLimitTest, Holds)
{
    const LimitCase& c = GetParam();
    EXPECT_EQ(timeLimitReached(c.test, c.вр, c.мин), c.reached)
        << "вр " << c.вр << ", мин " << c.мин;
}

// The two forms differ only past the limit: at 301 s of 5 min the first still holds and the second
// no longer does. A limit of 0 is reached at 0 s in both, but with the exact form no longer at 7
// s. 546 min is 32760 s, the last whole minute that fits in a signed 16-bit count of seconds, as
// 547 min would need 32820.
INSTANTIATE_TEST_SUITE_P(
    BothForms, TimeLimitTest,
    testing::ValuesIn(std::vector<LimitCase>{
        {LimitTest::AtLeast, 299, 5, false},
        {LimitTest::AtLeast, 300, 5, true},
        {LimitTest::AtLeast, 301, 5, true},  // a resumed drill past a smaller limit ends at once
        {LimitTest::AtLeast, 0, 0, true},
        {LimitTest::Exactly, 299, 5, false},
        {LimitTest::Exactly, 300, 5, true},
        {LimitTest::Exactly, 301, 5, false},  // past the limit: only "Результат" ends the run
        {LimitTest::Exactly, 0, 0, true},
        {LimitTest::Exactly, 7, 0, false},
        {LimitTest::Exactly, 32760, 546, true},
    }));

}  // namespace
