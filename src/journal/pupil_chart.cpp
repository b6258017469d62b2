#include "journal/pupil_chart.h"

#include "journal/journal_stats.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// The runs of one day or week, gathered before they become a point.
struct Bucket {
    std::vector<int> speeds;
    qint64 right = 0;
    qint64 wrong = 0;
    bool countsErrors = false;
};

QDate periodStart(QDate day, ChartPeriod period)
{
    // The week runs from Monday, as in a Russian school diary.
    return period == ChartPeriod::week ? day.addDays(1 - day.dayOfWeek()) : day;
}

}  // namespace

double accuracyPercent(qint64 right, qint64 wrong)
{
    const auto all = static_cast<double>(right + wrong);
    return all > 0 ? 100.0 * static_cast<double>(right) / all : 100.0;
}

QString speedUnitWords(DrillCode drill)
{
    switch (drill) {
        case DrillCode::Ру3:
        case DrillCode::Ан3:
            return QStringLiteral("слов в минуту");
        case DrillCode::Ру4:
            return QStringLiteral("фраз в минуту");
        default:
            return QStringLiteral("знаков в минуту");
    }
}

QString speedAxisTitle(DrillCode drill)
{
    switch (drill) {
        case DrillCode::Ру3:
        case DrillCode::Ан3:
            return QStringLiteral("слов/мин");
        case DrillCode::Ру4:
            return QStringLiteral("фраз/мин");
        default:
            return QStringLiteral("знаков/мин");
    }
}

std::vector<PupilChartPoint> pupilChart(const std::vector<JournalRow>& rows,
                                        const std::vector<int>& chosen, const QString& pupil,
                                        DrillCode drill, ChartPeriod period, ChartSpeed speed)
{
    std::map<QDate, Bucket> buckets;
    const InternedText who(pupil);
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (!row.record || row.record->drill != drill || row.pupil != who) {
            continue;
        }
        Bucket& bucket = buckets[periodStart(row.date, period)];
        bucket.speeds.push_back(row.record->speed);
        bucket.right += row.record->units;
        if (row.record->errors) {
            bucket.countsErrors = true;
            bucket.wrong += *row.record->errors;
        }
    }
    std::vector<PupilChartPoint> points;
    points.reserve(buckets.size());
    for (auto& [day, bucket] : buckets) {
        PupilChartPoint point{day, 0, std::nullopt, static_cast<int>(bucket.speeds.size())};
        point.speed = speed == ChartSpeed::best
                          ? *std::max_element(bucket.speeds.begin(), bucket.speeds.end())
                          : medianOf(bucket.speeds);
        if (bucket.countsErrors) {
            point.accuracy = accuracyPercent(bucket.right, bucket.wrong);
        }
        points.push_back(point);
    }
    return points;
}

std::vector<DrillRuns> drillsOfPupil(const std::vector<JournalRow>& rows,
                                     const std::vector<int>& chosen, const QString& pupil)
{
    std::array<int, drillCount> runs{};
    const InternedText who(pupil);
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (row.record && row.pupil == who) {
            ++runs[static_cast<std::size_t>(row.record->drill)];
        }
    }
    std::vector<DrillRuns> drills;
    for (DrillCode drill : allDrills) {
        if (const int count = runs[static_cast<std::size_t>(drill)]; count > 0) {
            drills.push_back({drill, count});
        }
    }
    return drills;
}
