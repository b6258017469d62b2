/*
 * Sums up the chosen rows for the charts: speeds are gathered per drill, and each drill with at
 * least one speed gives its count, best and median. Rows without a record add nothing.
 */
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
        DrillSummary summary;
        summary.drill = drill;
        summary.results = static_cast<int>(values.size());
        summary.best = *std::max_element(values.begin(), values.end());
        summary.median = medianOf(values);
        summaries.push_back(summary);
    }
    return summaries;
}

double medianOf(std::vector<int>& values)
{
    if (values.empty()) {
        return 0;
    }
    const std::size_t middle = values.size() / 2;
    // Only the middle element is put in its sorted place, with none larger before it, which costs
    // less than a full sort.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle),
                     values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1) {
        return upper;
    }
    // The lower middle value is the largest of the front part: 40, 10, 30, 20 have upper 30 and
    // lower 20, so the median is 25.
    const int lower =
        *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}
