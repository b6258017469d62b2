#pragma once

#include "journal/journal_rows.h"

#include <QDateTime>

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

struct ChartPoint {
    QDateTime when;
    int value = 0;
};

// One pupil's drill over the dates: the speed of each entry, and on the levels that count
// errors the errors too.
struct PupilDrillSeries {
    DrillCode drill = DrillCode::Ру1;
    std::vector<ChartPoint> speed;
    std::vector<ChartPoint> errors;  // empty on the word and phrase drills
};

// The series of the rows among `chosen` that belong to `pupil`, each in time order.
std::vector<PupilDrillSeries> pupilSeries(const std::vector<JournalRow>& rows,
                                          const std::vector<int>& chosen, const QString& pupil);
