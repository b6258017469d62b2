#pragma once

#include "journal/journal_rows.h"

#include <vector>

// What the charts draw, computed from the rows the filters keep.

// One drill across the class over the chosen days.
struct DrillSummary {
    DrillCode drill = DrillCode::Ру1;
    int results = 0;    // rows that went into it
    double median = 0;  // of the speeds; the mean of the middle two for an even count
    int best = 0;
};

// Per drill that has rows among `chosen`, in the order of the drills.
std::vector<DrillSummary> classSummary(const std::vector<JournalRow>& rows,
                                       const std::vector<int>& chosen);

// The middle value; the mean of the middle two for an even count. The values are reordered.
double medianOf(std::vector<int>& values);
