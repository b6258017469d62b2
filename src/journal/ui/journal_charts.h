#pragma once

#include "journal/journal_stats.h"

#include <QString>

#include <vector>

class QChartView;
class QWidget;

// The two charts under the table. Each view keeps one chart, rebuilt whenever the filters or
// the chosen pupil change; its accessible name says in words what it draws.
namespace journal_charts {

QChartView* makeView(const QString& name, QWidget* parent);

// One pupil's speed per drill over the dates, and errors on the levels that count them, on an
// axis of their own. An empty pupil shows how to choose one.
void showPupil(QChartView* view, const QString& pupil, bool pupilChosen,
               const std::vector<PupilDrillSeries>& series);

// Per drill the median and the best speed of the class over the chosen days.
void showClass(QChartView* view, const std::vector<DrillSummary>& summaries);

}  // namespace journal_charts
