/*
 * Covers the two steps from the minutes field to a run's time limit: reading a number from the
 * typed text, then adding minutes already used and rejecting totals above 546. Both steps report
 * failure as an empty optional, which stays distinct from a valid 0. The first step caps overlong
 * input at 1,000,000, and the second must reject that value, so the tables share it.
 */
#include "screens/title/run_minutes.h"
#include "core/session.h"

#include "case_names.h"
#include "qstring_printer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// An empty `expected` means the field does not begin with a digit; "0" is a real number and gives
// 0.
struct TypedCase {
    const char* field;
    std::optional<int> expected;
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << "typed ";
    printQuoted(QString::fromUtf8(c.field), os);
}

class TypedMinutes : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedMinutes, ReadsTheLeadingDigits)
{
    EXPECT_EQ(typedMinutes(QString::fromUtf8(GetParam().field)), GetParam().expected);
}

// These cases get no name generator, so gtest numbers them by position and inserting a row
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Fields, TypedMinutes,
                         testing::ValuesIn(std::vector<TypedCase>{
                             {"5", 5},
                             {"0", 0},
                             {"007", 7},
                             {"546", 546},
                             {"12abc", 12},
                             {"", std::nullopt},
                             {"x5", std::nullopt},
                             // Far too long to count: still a number, and above every limit.
                             {"99999999999999999999999", 1'000'000},
                         }));

// `вр` is in seconds and counts as whole minutes, and only when `пуск` is not 0: 359 s adds 5, so
// 3 typed gives 8.
struct LimitCase {
    const char* what;
    int typed;
    int вр;
    int пуск;
    std::optional<int> expected;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << c.what << ": " << c.typed << " typed, вр " << c.вр << ", пуск " << c.пуск;
}

class RunLimit : public testing::TestWithParam<LimitCase> {};

TEST_P(RunLimit, AddsTheUsedMinutesOnlyAfterARunEndedAtItsLimit)
{
    const LimitCase c = GetParam();
    Итог итог;
    итог.вр = c.вр;
    итог.пуск = c.пуск;
    EXPECT_EQ(runLimitMinutes(c.typed, итог), c.expected) << c.what;
}

// The bound follows from a 16-bit count of seconds: 546 * 60 = 32760 fits below 32767, while 547 *
// 60 = 32820 does not. It applies to the sum: 32400 s is 540 minutes, so 6 more is accepted and 7
// is not. The `what` texts become test names, which gtest requires to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, RunLimit,
                         testing::ValuesIn(std::vector<LimitCase>{
                             {"first run", 5, 0, 0, 5},
                             {"zero minutes are accepted", 0, 0, 0, 0},
                             {"after a 5-minute run ended at its limit", 3, 300, 1, 8},
                             {"whole minutes used, seconds dropped", 3, 359, 1, 8},
                             {"after a run stopped early the used time does not count", 3, 300, 0,
                              3},
                             {"longest run the clock can count", 546, 0, 0, 546},
                             {"one minute more cannot be counted", 547, 0, 0, std::nullopt},
                             {"used minutes push the limit over", 7, 32400, 2, std::nullopt},
                             {"used minutes up to the longest run", 6, 32400, 2, 546},
                             {"clock saturated at its top", 1, 32767, 1, std::nullopt},
                             {"huge typed number", 1'000'000, 0, 0, std::nullopt},
                         }),
                         caseNamedBy(&LimitCase::what));

}  // namespace
