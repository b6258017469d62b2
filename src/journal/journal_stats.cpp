#include "journal/journal_stats.h"

#include <algorithm>
#include <array>

std::vector<DrillSummary> classSummary(const std::vector<JournalRow>& rows,
                                       const std::vector<int>& chosen)
{
    std::array<std::vector<int>, drillCount> speeds;
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (row.record) {
            speeds[static_cast<std::size_t>(row.record->drill)].push_back(row.record->speed);
        }
    }
    std::vector<DrillSummary> summaries;
    for (DrillCode drill : allDrills) {
        std::vector<int>& values = speeds[static_cast<std::size_t>(drill)];
        if (values.empty()) {
            continue;
        }
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        DrillSummary summary;
        summary.drill = drill;
        summary.results = static_cast<int>(values.size());
        summary.median = values.size() % 2 == 1
                             ? values[middle]
                             : (static_cast<double>(values[middle - 1]) + values[middle]) / 2;
        summary.best = values.back();
        summaries.push_back(summary);
    }
    return summaries;
}

std::vector<PupilDrillSeries> pupilSeries(const std::vector<JournalRow>& rows,
                                          const std::vector<int>& chosen, const QString& pupil)
{
    std::array<PupilDrillSeries, drillCount> byDrill;
    for (DrillCode drill : allDrills) {
        byDrill[static_cast<std::size_t>(drill)].drill = drill;
    }
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (row.pupil != pupil || !row.record) {
            continue;
        }
        PupilDrillSeries& series = byDrill[static_cast<std::size_t>(row.record->drill)];
        const QDateTime when(row.date, row.time);
        series.speed.push_back({when, row.record->speed});
        if (row.record->errors) {
            series.errors.push_back({when, *row.record->errors});
        }
    }
    std::vector<PupilDrillSeries> result;
    auto byTime = [](const ChartPoint& a, const ChartPoint& b) { return a.when < b.when; };
    for (PupilDrillSeries& series : byDrill) {
        if (series.speed.empty()) {
            continue;
        }
        std::stable_sort(series.speed.begin(), series.speed.end(), byTime);
        std::stable_sort(series.errors.begin(), series.errors.end(), byTime);
        result.push_back(std::move(series));
    }
    return result;
}
