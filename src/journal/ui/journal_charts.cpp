#include "journal/ui/journal_charts.h"

#include "core/controls.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>

#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace journal_charts {
namespace {

QLocale russian()
{
    return {QLocale::Russian, QLocale::Russia};
}

QString numberText(double value)
{
    return russian().toString(value, 'g', 6);
}

}  // namespace

QChart* replaceChart(QChartView* view, const QString& title)
{
    QChart* old = view->chart();
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Bar labels and axes with the decimal comma, as the table writes its numbers.
    chart->setLocale(russian());
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // The room around the chart goes to the plot: at 1024×768 it is a third of the window high.
    chart->setMargins(QMargins(4, 2, 4, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    view->setChart(chart);
    delete old;
    return chart;
}

void titleWithName(QChart* chart, const QString& name, const QString& rest)
{
    const auto fit = [chart, name, rest] {
        qreal left = 0;
        qreal top = 0;
        qreal right = 0;
        qreal bottom = 0;
        chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
        const QFontMetricsF metrics(chart->titleFont());
        // The title is drawn with a margin around the text; a few pixels more than it takes.
        const qreal slack = 2 * metrics.averageCharWidth();
        const qreal room = chart->size().width() - left - right - chart->margins().left() -
                           chart->margins().right() - slack - metrics.horizontalAdvance(rest);
        // However narrow the chart, a name keeps what tells one pupil from another.
        constexpr int shortest = 10;
        const qreal least = metrics.horizontalAdvance(name.left(shortest) + QChar(u'…'));
        // The title is read as rich text: a "<" in a name typed into a file stays a "<".
        chart->setTitle(
            metrics.elidedText(name, Qt::ElideMiddle, std::max(room, least)).toHtmlEscaped() +
            rest.toHtmlEscaped());
    };
    fit();
    QObject::connect(chart, &QGraphicsWidget::geometryChanged, chart, fit);
}

QValueAxis* countAxis(const QString& title, double top)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    // The 15 percent leaves room above the tallest bar: a top of 40 gives 46, which
    // applyNiceNumbers() then widens to round ticks. At least 5 is kept, so a top of 0 still gives
    // a scale.
    axis->setRange(0, std::max(5.0, std::ceil(top * 1.15)));
    axis->applyNiceNumbers();
    return axis;
}

QChartView* makeView(const QString& name, QWidget* parent)
{
    auto* view = controls::named(new QChartView(parent), name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(220);
    return view;
}

void showClass(QChartView* view, const std::vector<DrillSummary>& summaries)
{
    const QString title = QStringLiteral("Класс за выбранные дни: скорость в минуту");
    QChart* chart = replaceChart(view, title);
    if (summaries.empty()) {
        // Short enough to be drawn whole beside the pupil's chart.
        chart->setTitle(QStringLiteral("Класс за выбранные дни: нет результатов"));
        view->setAccessibleName(chart->title());
        return;
    }
    auto* median = new QBarSet(QStringLiteral("медиана"));
    auto* best = new QBarSet(QStringLiteral("лучшая"));
    median->setColor(QColor(0x4e, 0x79, 0xa7));
    best->setColor(QColor(0xf2, 0x8e, 0x2b));
    // Dark numbers read on both colours and on the white a wide number runs over.
    for (QBarSet* set : {median, best}) {
        set->setLabelColor(Qt::black);
    }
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
    // Bars as wide as the drills leave room for: a three-digit speed fits in its bar with six
    // drills on the chart beside the pupil's at 1024×768.
    bars->setBarWidth(0.9);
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
