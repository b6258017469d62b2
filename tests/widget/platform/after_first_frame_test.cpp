// Work held back for the first frame is let go once a window has been drawn, and at the latest
// when the time limit passes.
#include "app/platform/after_first_frame.h"

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(AfterFirstFrameTest, FiresOnceJustAfterTheFirstWindowIsDrawn)
{
    int calls = 0;
    bool drawnBefore = false;
    struct Window : QWidget {
        bool drawn = false;
        void paintEvent(QPaintEvent*) override { drawn = true; }
    } window;
    AfterFirstFrame after(
        [&] {
            ++calls;
            drawnBefore = window.drawn;
        },
        60s);
    QTest::qWait(50);
    EXPECT_EQ(calls, 0) << "fired with no window shown";

    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    EXPECT_TRUE(drawnBefore);
    window.hide();
    window.show();
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
}

TEST(AfterFirstFrameTest, WithoutAWindowFiresWhenTheLimitPasses)
{
    int calls = 0;
    QElapsedTimer clock;
    clock.start();
    AfterFirstFrame after([&] { ++calls; }, 100ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 5000));
    // A coarse Qt timer, as the limit's is, may fire up to 5 % early: 95 ms is the bound it keeps.
    EXPECT_GE(clock.elapsed(), 95);
    QTest::qWait(150);
    EXPECT_EQ(calls, 1);
}
