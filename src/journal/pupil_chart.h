#pragma once

#include "journal/journal_rows.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What the pupil's chart draws: one drill at a time, one point per lesson day or per week.

enum class ChartPeriod { day, week };
enum class ChartSpeed { best, median };

struct PupilChartPoint {
    QDate day;     // the lesson day, or the Monday of the week
    double speed;  // the best or the median speed of the runs, in the drill's units per minute
    // Share of the keystrokes that were right, in per cent, over all the point's runs; none on
    // the drills that count no errors.
    std::optional<double> accuracy;
    int runs = 0;
};

// The pupil's points for `drill` among the rows `chosen`, in date order; none when the pupil
// has no run of that drill there.
std::vector<PupilChartPoint> pupilChart(const std::vector<JournalRow>& rows, const TextTable& texts,
                                        const std::vector<int>& chosen, const QString& pupil,
                                        DrillCode drill, ChartPeriod period, ChartSpeed speed);

// The drills the pupil has runs of among `chosen`, in the order of the drills, with how many.
struct DrillRuns {
    DrillCode drill;
    int runs = 0;
};
std::vector<DrillRuns> drillsOfPupil(const std::vector<JournalRow>& rows, const TextTable& texts,
                                     const std::vector<int>& chosen, const QString& pupil);

// The speed's unit in words: "знаков в минуту", "слов в минуту" or "фраз в минуту".
QString speedUnitWords(DrillCode drill);
// The same, short enough for the title of an axis a third of the window high: "знаков/мин",
// "слов/мин" or "фраз/мин".
QString speedAxisTitle(DrillCode drill);

// Right keystrokes among all of them, in per cent: 100 when nothing was typed wrong.
double accuracyPercent(qint64 right, qint64 wrong);
