#include "app/session.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(Tally16(100000), 32767);
}

TEST(Сеанс, StartsEmpty)
{
    const Сеанс сеанс;
    EXPECT_TRUE(сеанс.фамилия.isEmpty());
    EXPECT_EQ(сеанс.возврат, 0);
    for (DrillCode code : allDrills) {
        const Итог& итог = сеанс[code];
        EXPECT_EQ(итог.зн + итог.ош + итог.вр + итог.скор + итог.мин + итог.пуск, 0);
    }
}

}  // namespace
