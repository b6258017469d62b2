#pragma once

#include "journal/journal_stats.h"

#include <QString>

#include <vector>

class QChart;
class QChartView;
class QValueAxis;
class QWidget;

// The charts under the table. Each view keeps one chart, rebuilt whenever the filters or
// the chosen pupil change; its accessible name says in words what it draws.
namespace journal_charts {

QChartView* makeView(const QString& name, QWidget* parent);

// A fresh chart with that title for the view; the one it had is deleted.
QChart* replaceChart(QChartView* view, const QString& title);

// Titles `chart` with `name` followed by `rest`. A name too long for the chart's width is cut
// in its middle ("…"), now and whenever the chart is resized, so that the rest is read whole.
void titleWithName(QChart* chart, const QString& name, const QString& rest);

// A value axis from 0 to a round number above `top`.
QValueAxis* countAxis(const QString& title, double top);

// Per drill the median and the best speed of the class over the chosen days.
void showClass(QChartView* view, const std::vector<DrillSummary>& summaries);

}  // namespace journal_charts
