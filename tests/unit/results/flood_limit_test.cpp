/*
 * Checks the flood limit on fixed times, with no clock or file: the wait left to an account, the
 * reading of stored "account time" lines, and the text kept after a new entry.
 */
#include "results/flood_limit.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 lastMs = 1'260'770'730'000;  // an entry of account 1000

struct WaitCase {
    const char* what;
    uid_t uid;
    qint64 nowMs;
    qint64 wait;
};

void PrintTo(const WaitCase& c, std::ostream* os)
{
    *os << c.what << ": account " << c.uid << ", now " << c.nowMs - lastMs
        << " ms from account 1000's entry";
}

class FloodLimitWait : public testing::TestWithParam<WaitCase> {};

TEST_P(FloodLimitWait, CountsOnlyAnEntryUpToTenSecondsBeforeNow)
{
    // Account 1001's entry is a minute older, so at lastMs it waits 0 where account 1000 waits
    // 10'000.
    const flood_limit::LastEntries last{{1000, lastMs}, {1001, lastMs - 60'000}};
    EXPECT_EQ(flood_limit::waitFor(last, GetParam().uid, GetParam().nowMs), GetParam().wait)
        << GetParam().what;
}

// The wait is 10'000 less the entry's age: 9'999 ms on leaves 1. An entry later than now gives 0,
// so a clock set back holds nobody up.
INSTANTIATE_TEST_SUITE_P(Cases, FloodLimitWait,
                         testing::ValuesIn(std::vector<WaitCase>{
                             {"the same moment", 1000, lastMs, 10'000},
                             {"a millisecond short of ten seconds", 1000, lastMs + 9'999, 1},
                             {"ten seconds on", 1000, lastMs + 10'000, 0},
                             {"the clock set back", 1000, lastMs - 1, 0},
                             {"the clock set far ahead", 1000, lastMs + 86'400'000, 0},
                             {"another account", 1001, lastMs, 0},
                             {"an account never seen", 1002, lastMs, 0},
                         }));

TEST(FloodLimitFile, ADamagedLineIsSkipped)
{
    // A bad line must not end the reading: 1003 comes after all of them.
    const flood_limit::LastEntries last =
        flood_limit::parse("1000 5\ngarbage\n1001\n-3 7\n1002 x\n\n1003 9\n");
    EXPECT_EQ(last, (flood_limit::LastEntries{{1000, 5}, {1003, 9}}));
}

TEST(FloodLimitFile, KeepsOnlyWhatStillCountsAndTheNewEntry)
{
    // At lastMs, 1000 is exactly 10'000 ms old and goes, 1001 at 9'999 stays, 1002 lies in the
    // future and goes, and 1003's earlier time is replaced.
    const flood_limit::LastEntries last{
        {1000, lastMs - 10'000}, {1001, lastMs - 9'999}, {1002, lastMs + 1}, {1003, lastMs - 5}};
    EXPECT_EQ(flood_limit::afterEntry(last, 1003, lastMs),
              QByteArray::number(1001) + ' ' + QByteArray::number(lastMs - 9'999) + '\n' + "1003 " +
                  QByteArray::number(lastMs) + '\n');
}

}  // namespace
