// The pupil's chart without widgets: one drill, a point per lesson day or per week, the best
// or the median speed, and accuracy in per cent.
#include "journal/pupil_chart.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

JournalRow run(TextTable& texts, const char* pupil, QDate day, DrillCode drill, int speed,
               int units, std::optional<int> errors)
{
    JournalRow row;
    row.pupil = texts.add(QString::fromUtf8(pupil));
    row.date = day;
    row.time = QTime(10, 0);
    row.record = DrillRecord{drill, units, errors, 300, speed};
    return row;
}

// Петрова's character drill over two school weeks, with rows the chart must leave out around
// it: another pupil, another drill, an entry without drills.
class PupilChartTest : public ::testing::Test {
protected:
    TextTable texts;
    const QDate monday{2024, 3, 4};
    std::vector<JournalRow> rows{
        run(texts, "Петрова", monday, DrillCode::Ру2, 10, 70, 20),
        run(texts, "Петрова", monday, DrillCode::Ру2, 20, 100, 0),
        run(texts, "Петрова", monday, DrillCode::Ру2, 14, 10, 0),
        run(texts, "Петрова", monday.addDays(2), DrillCode::Ру2, 30, 50, 50),
        run(texts, "Петрова", monday.addDays(6), DrillCode::Ру2, 16, 100, 0),  // Sunday
        run(texts, "Петрова", monday.addDays(7), DrillCode::Ру2, 8, 75, 25),   // the next Monday
        run(texts, "Петрова", monday.addDays(7), DrillCode::Ру2, 12, 25, 0),
        run(texts, "Сидоров", monday, DrillCode::Ру2, 99, 500, 0),
        run(texts, "Петрова", monday, DrillCode::Ру3, 50, 40, std::nullopt),
        [this] {
            JournalRow came = run(texts, "Петрова", monday, DrillCode::Ру2, 0, 0, 0);
            came.record.reset();
            return came;
        }(),
    };

    // Every row, last first: the chart must not depend on the table's order.
    std::vector<int> everyRow() const
    {
        std::vector<int> order(rows.size());
        std::iota(order.rbegin(), order.rend(), 0);
        return order;
    }
};

TEST_F(PupilChartTest, OnePointPerDayOrWeekWithBestOrMedianSpeedAndAccuracy)
{
    struct Point {
        QDate day;
        double speed;
        double accuracy;
        int runs;
    };
    struct Case {
        ChartPeriod period;
        ChartSpeed speed;
        std::vector<Point> points;
    };
    const std::vector<Case> cases{
        {ChartPeriod::day,
         ChartSpeed::best,
         {{monday, 20, 90, 3},
          {monday.addDays(2), 30, 50, 1},
          {monday.addDays(6), 16, 100, 1},
          {monday.addDays(7), 12, 80, 2}}},
        // 14 is the middle of 10, 20, 14; 10 the mean of the middle two of 8 and 12.
        {ChartPeriod::day,
         ChartSpeed::median,
         {{monday, 14, 90, 3},
          {monday.addDays(2), 30, 50, 1},
          {monday.addDays(6), 16, 100, 1},
          {monday.addDays(7), 10, 80, 2}}},
        // A week runs from Monday to Sunday; its accuracy is over all its keystrokes (330
        // right, 70 wrong), not a mean of the days' shares.
        {ChartPeriod::week,
         ChartSpeed::best,
         {{monday, 30, 82.5, 5}, {monday.addDays(7), 12, 80, 2}}},
        {ChartPeriod::week,
         ChartSpeed::median,
         {{monday, 16, 82.5, 5}, {monday.addDays(7), 10, 80, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "period " << static_cast<int>(c.period) << ", speed "
                                          << static_cast<int>(c.speed));
        const std::vector<PupilChartPoint> points = pupilChart(
            rows, texts, everyRow(), QStringLiteral("Петрова"), DrillCode::Ру2, c.period, c.speed);
        ASSERT_EQ(points.size(), c.points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].day, c.points[i].day) << i;
            EXPECT_DOUBLE_EQ(points[i].speed, c.points[i].speed) << i;
            ASSERT_TRUE(points[i].accuracy.has_value()) << i;
            EXPECT_DOUBLE_EQ(*points[i].accuracy, c.points[i].accuracy) << i;
            EXPECT_EQ(points[i].runs, c.points[i].runs) << i;
        }
    }
}

TEST_F(PupilChartTest, WordDrillHasNoAccuracyAndDrillsAreListedWithTheirRuns)
{
    const std::vector<PupilChartPoint> words =
        pupilChart(rows, texts, everyRow(), QStringLiteral("Петрова"), DrillCode::Ру3,
                   ChartPeriod::day, ChartSpeed::best);
    ASSERT_EQ(words.size(), 1U);
    EXPECT_EQ(words[0].speed, 50);
    EXPECT_FALSE(words[0].accuracy.has_value()) << "the word drill counts no errors";

    const std::vector<DrillRuns> drills =
        drillsOfPupil(rows, texts, everyRow(), QStringLiteral("Петрова"));
    ASSERT_EQ(drills.size(), 2U);
    EXPECT_EQ(drills[0].drill, DrillCode::Ру2);
    EXPECT_EQ(drills[0].runs, 7);
    EXPECT_EQ(drills[1].drill, DrillCode::Ру3);
    EXPECT_EQ(drills[1].runs, 1);
}

TEST_F(PupilChartTest, NoPointsWhereThePupilHasNoRunsAmongTheRowsChosen)
{
    const QString petrova = QStringLiteral("Петрова");
    // A drill she never ran, a pupil with no rows, and her days left out by the filters (only
    // Сидоров's row and the entry without drills are chosen).
    EXPECT_TRUE(pupilChart(rows, texts, everyRow(), petrova, DrillCode::Ан1, ChartPeriod::day,
                           ChartSpeed::best)
                    .empty());
    EXPECT_TRUE(pupilChart(rows, texts, everyRow(), QStringLiteral("Козлов"), DrillCode::Ру2,
                           ChartPeriod::week, ChartSpeed::median)
                    .empty());
    const std::vector<int> otherRows{7, 9};
    EXPECT_TRUE(pupilChart(rows, texts, otherRows, petrova, DrillCode::Ру2, ChartPeriod::day,
                           ChartSpeed::median)
                    .empty());
    EXPECT_TRUE(drillsOfPupil(rows, texts, otherRows, petrova).empty());
}

}  // namespace
