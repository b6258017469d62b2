/*
 * Pins two rules of session data: Tally16 stops at the ends of the signed 16-bit range, and a
 * default Сеанс holds an empty surname and zeros for each drill in allDrills.
 */
#include "core/session.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Tally16, StopsAtItsBoundsInsteadOfWrapping)
{
    Tally16 seconds = 32766;
    ++seconds;
    EXPECT_EQ(seconds, 32767);
    ++seconds;
    seconds += 100;
    EXPECT_EQ(seconds, 32767);
    Tally16 low = -32768;
    low += -1;
    EXPECT_EQ(low, -32768);
    // Construction clamps as well: 100000 cut to 16 bits would be -31072.
    EXPECT_EQ(Tally16(100000), 32767);
}

TEST(Сеанс, StartsEmpty)
{
    const Сеанс сеанс;
    EXPECT_TRUE(сеанс.фамилия.isEmpty());
    EXPECT_EQ(сеанс.возврат, 0);
    for (DrillCode code : allDrills) {
        const Итог& итог = сеанс[code];
        const std::string drill = drillName(code).toStdString();
        EXPECT_EQ(итог.зн, 0) << drill;
        EXPECT_EQ(итог.ош, 0) << drill;
        EXPECT_EQ(итог.вр, 0) << drill;
        EXPECT_EQ(итог.скор, 0) << drill;
        EXPECT_EQ(итог.мин, 0) << drill;
        EXPECT_EQ(итог.пуск, 0) << drill;
    }
}

}  // namespace
