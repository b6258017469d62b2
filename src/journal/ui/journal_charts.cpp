#include "journal/ui/journal_charts.h"

#include "core/controls.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <QLocale>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace journal_charts {
namespace {

// One colour per drill, the same in every chart.
QColor colourOf(DrillCode drill)
{
    static constexpr auto colours = std::to_array<QRgb>({
        0x1f77b4,
        0xd62728,
        0x2ca02c,
        0x9467bd,
        0xff7f0e,
        0x8c564b,
        0x17becf,
    });
    static_assert(colours.size() == drillCount, "one colour per drill");
    return QColor(colours[static_cast<std::size_t>(drill)]);
}

// A fresh chart for the view; the one it had is deleted.
QChart* replaceChart(QChartView* view, const QString& title)
{
    QChart* old = view->chart();
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    view->setChart(chart);
    delete old;
    return chart;
}

// A value axis from 0 to a round number above `top`.
QValueAxis* countAxis(const QString& title, double top)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setRange(0, std::max(5.0, std::ceil(top * 1.15)));
    axis->applyNiceNumbers();
    return axis;
}

QLineSeries* lineOf(const std::vector<ChartPoint>& points, const QString& name, const QPen& pen)
{
    auto* series = new QLineSeries;
    series->setName(name);
    series->setPen(pen);
    series->setPointsVisible(true);
    for (const ChartPoint& point : points) {
        series->append(static_cast<double>(point.when.toMSecsSinceEpoch()), point.value);
    }
    return series;
}

QString numberText(double value)
{
    return QLocale(QLocale::Russian, QLocale::Russia).toString(value, 'g', 6);
}

}  // namespace

QChartView* makeView(const QString& name, QWidget* parent)
{
    auto* view = controls::named(new QChartView(parent), name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

void showPupil(QChartView* view, const QString& pupil, bool pupilChosen,
               const std::vector<PupilDrillSeries>& series)
{
    if (!pupilChosen) {
        replaceChart(view, QStringLiteral("Выберите ученика в таблице или в списке «Ученик»"));
        view->setAccessibleName(view->chart()->title());
        return;
    }
    const QString title = QStringLiteral("%1: скорость по датам").arg(pupil);
    QChart* chart = replaceChart(view, title);
    view->setAccessibleName(title);
    if (series.empty()) {
        chart->setTitle(title + QStringLiteral(" — нет результатов за эти дни"));
        view->setAccessibleName(chart->title());
        return;
    }
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min();
    int topSpeed = 0;
    int topErrors = 0;
    for (const PupilDrillSeries& drill : series) {
        for (const ChartPoint& point : drill.speed) {
            first = std::min(first, point.when.toMSecsSinceEpoch());
            last = std::max(last, point.when.toMSecsSinceEpoch());
            topSpeed = std::max(topSpeed, point.value);
        }
        for (const ChartPoint& point : drill.errors) {
            topErrors = std::max(topErrors, point.value);
        }
    }
    // A single day still gets a readable axis around it.
    constexpr qint64 halfDay = 12LL * 3600 * 1000;
    auto* time = new QDateTimeAxis;
    // Within a few days the hours tell the entries apart; over weeks the dates do.
    constexpr qint64 fewDays = 3LL * 24 * 3600 * 1000;
    time->setFormat(last - first < fewDays ? QStringLiteral("dd.MM HH:mm")
                                           : QStringLiteral("dd.MM.yy"));
    time->setTickCount(5);
    time->setTitleText(QStringLiteral("дата"));
    time->setRange(QDateTime::fromMSecsSinceEpoch(first - halfDay),
                   QDateTime::fromMSecsSinceEpoch(last + halfDay));
    chart->addAxis(time, Qt::AlignBottom);
    QValueAxis* speed = countAxis(QStringLiteral("в минуту"), topSpeed);
    chart->addAxis(speed, Qt::AlignLeft);
    QValueAxis* errors = nullptr;

    QStringList spoken;
    for (const PupilDrillSeries& drill : series) {
        const QString code = drillName(drill.drill);
        QPen pen(colourOf(drill.drill), 2);
        QLineSeries* line = lineOf(drill.speed, code + QStringLiteral(" скорость"), pen);
        chart->addSeries(line);
        line->attachAxis(time);
        line->attachAxis(speed);
        spoken << QStringLiteral("%1: %2 результатов").arg(code).arg(drill.speed.size());
        if (!drill.errors.empty()) {
            if (errors == nullptr) {
                errors = countAxis(QStringLiteral("ошибок"), topErrors);
                chart->addAxis(errors, Qt::AlignRight);
            }
            pen.setStyle(Qt::DashLine);
            pen.setWidth(1);
            QLineSeries* mistakes = lineOf(drill.errors, code + QStringLiteral(" ошибки"), pen);
            chart->addSeries(mistakes);
            mistakes->attachAxis(time);
            mistakes->attachAxis(errors);
        }
    }
    view->setAccessibleName(title + QStringLiteral(". ") + spoken.join(QStringLiteral("; ")));
}

void showClass(QChartView* view, const std::vector<DrillSummary>& summaries)
{
    const QString title = QStringLiteral("Класс за выбранные дни: скорость в минуту");
    QChart* chart = replaceChart(view, title);
    if (summaries.empty()) {
        chart->setTitle(title + QStringLiteral(" — нет результатов"));
        view->setAccessibleName(chart->title());
        return;
    }
    auto* median = new QBarSet(QStringLiteral("медиана"));
    auto* best = new QBarSet(QStringLiteral("лучшая"));
    median->setColor(QColor(0x4e, 0x79, 0xa7));
    best->setColor(QColor(0xf2, 0x8e, 0x2b));
    QStringList drills;
    QStringList spoken;
    double top = 0;
    for (const DrillSummary& summary : summaries) {
        median->append(summary.median);
        best->append(summary.best);
        drills << drillName(summary.drill);
        top = std::max(top, static_cast<double>(summary.best));
        spoken << QStringLiteral("%1: медиана %2, лучшая %3")
                      .arg(drillName(summary.drill), numberText(summary.median))
                      .arg(summary.best);
    }
    auto* bars = new QBarSeries;
    bars->append(median);
    bars->append(best);
    bars->setLabelsVisible(true);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(bars);
    auto* axisX = new QBarCategoryAxis;
    axisX->append(drills);
    chart->addAxis(axisX, Qt::AlignBottom);
    bars->attachAxis(axisX);
    QValueAxis* axisY = countAxis(QStringLiteral("в минуту"), top);
    chart->addAxis(axisY, Qt::AlignLeft);
    bars->attachAxis(axisY);
    view->setAccessibleName(title + QStringLiteral(". ") + spoken.join(QStringLiteral("; ")));
}

}  // namespace journal_charts
