/*
 * Draws one pupil's speed, and accuracy where the drill counts errors, as lines over time for one
 * drill. showPupil() copies the pupil's runs out of the window's rows, refills the drill chooser
 * and calls redraw(); a change in a chooser calls redraw() alone, which works from those copies.
 * redraw() replaces the whole chart each time and ends in one of three states: no pupil chosen, no
 * points for the choice, or the lines with their legend. The text under the chart goes through
 * setLegend(), which also keeps enough height for it and so runs again on a resize.
 */
#include "journal/ui/pupil_chart_panel.h"

#include "core/controls.h"
#include "journal/ui/journal_charts.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace {

// Colours a reader with the commonest colour blindness still tells apart; the line styles
// differ too, and the legend names both.
const QColor speedColour(0x1f, 0x4e, 0x9a);
const QColor accuracyColour(0xc0, 0x50, 0x00);

// The buddy is what the letter after & in the text moves the focus to. The label is made without a
// parent; the layout it is put into gives it one.
QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QString speedWords(ChartSpeed speed)
{
    return speed == ChartSpeed::best ? QStringLiteral("лучшая скорость")
                                     : QStringLiteral("медиана скорости");
}

QString periodWords(ChartPeriod period)
{
    return period == ChartPeriod::day ? QStringLiteral("за день урока")
                                      : QStringLiteral("за неделю");
}

// Noon in local time, so that an hour's shift by daylight saving cannot move a point to the
// neighbouring date.
qint64 msecsOf(QDate day)
{
    return QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch();
}

// The points are drawn as well as the line, as a line of a single point would not be seen. The
// series has no owner until the caller adds it to a chart.
QLineSeries* lineOf(const QColor& colour, Qt::PenStyle style)
{
    auto* line = new QLineSeries;
    QPen pen(colour, 2);
    pen.setStyle(style);
    line->setPen(pen);
    line->setPointsVisible(true);
    return line;
}

}  // namespace

PupilChartPanel::PupilChartPanel(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Two rows of choosers, so that the class's chart beside keeps its room at 1024×768.
    auto* choosers = new QGridLayout;
    m_drill = controls::named(new QComboBox, "УпражнениеГрафика");
    m_drill->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_speed = controls::named(new QComboBox, "СкоростьГрафика");
    // The enum value travels as the item's data and redraw() casts it back, so the order and the
    // wording of the items can change freely. The first item added becomes the current one: the
    // best speed here, the lesson day below.
    m_speed->addItem(QStringLiteral("лучшая"), static_cast<int>(ChartSpeed::best));
    m_speed->addItem(QStringLiteral("медиана"), static_cast<int>(ChartSpeed::median));
    m_period = controls::named(new QComboBox, "ПериодГрафика");
    m_period->addItem(QStringLiteral("день урока"), static_cast<int>(ChartPeriod::day));
    m_period->addItem(QStringLiteral("неделю"), static_cast<int>(ChartPeriod::week));
    auto* measure = new QHBoxLayout;
    measure->addWidget(m_speed);
    measure->addWidget(caption(QStringLiteral("То&чка за:"), m_period));
    measure->addWidget(m_period);
    measure->addStretch();
    choosers->addWidget(caption(QStringLiteral("Упражнение &графика:"), m_drill), 0, 0);
    choosers->addWidget(m_drill, 0, 1, Qt::AlignLeft);
    choosers->addWidget(caption(QStringLiteral("Скорос&ть:"), m_speed), 1, 0);
    choosers->addLayout(measure, 1, 1);
    layout->addLayout(choosers);

    m_view = journal_charts::makeView(QStringLiteral("ГрафикУченика"), this);
    // The legend under it takes the lines it needs; the chart gives up what it can spare.
    m_view->setMinimumHeight(160);
    layout->addWidget(m_view, 1);
    m_legend = controls::named(new QLabel, "ЛегендаГрафика");
    m_legend->setWordWrap(true);
    m_legend->setTextFormat(Qt::PlainText);
    layout->addWidget(m_legend);

    // Connected only after the choosers are filled and the view and the legend exist: adding the
    // first item to an empty combo box already changes its index, and redraw() would then use null
    // pointers.
    for (QComboBox* chooser : {m_drill, m_speed, m_period}) {
        connect(chooser, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    }
    // No pupil has been given yet, so this puts up the hint on how to choose one.
    redraw();
}

// `chosen` holds indexes into `rows`, which must be in range, and `texts` must not be null. The
// rows are copied, so `rows` may change or go after the call.
void PupilChartPanel::showPupil(const std::vector<JournalRow>& rows,
                                std::shared_ptr<const TextTable> texts,
                                const std::vector<int>& chosen, const QString& pupil,
                                bool pupilChosen)
{
    m_pupil = pupil;
    m_pupilChosen = pupilChosen;
    m_runs.clear();
    // The copied rows name their texts by interned value, so the table they belong to is held
    // together with them.
    m_texts = std::move(texts);
    // The surname is looked up once, and rows are then compared by its interned value instead of
    // by string. A surname the table does not have leaves no runs, and the chart says there are no
    // results.
    const std::optional<InternedText> who = m_texts->find(pupil);
    if (pupilChosen && who) {
        for (int index : chosen) {
            const JournalRow& row = rows[static_cast<std::size_t>(index)];
            if (row.record && row.pupil == *who) {
                m_runs.push_back(row);
            }
        }
    }
    // drillsOfPupil() and pupilChart() take a list of row indexes; the runs are filtered already,
    // so the list names each of them. Three runs give 0, 1, 2.
    m_every.resize(m_runs.size());
    std::iota(m_every.begin(), m_every.end(), 0);
    // Before redraw(), which reads the drill from the chooser; fillDrills() keeps the chooser
    // silent and so draws nothing itself.
    fillDrills();
    redraw();
}

void PupilChartPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new width wraps the legend into another number of lines, so the same text is set again to
    // work out its height.
    setLegend(m_legend->text());
}

void PupilChartPanel::setLegend(const QString& text)
{
    m_legend->setText(text);
    // A wrapped label asks for the height of its widest lines only; the lines it takes at the
    // panel's width are kept from the chart, also when the window's strips leave little room.
    m_legend->setMinimumHeight(text.isEmpty() ? 0 : m_legend->heightForWidth(width()));
}

void PupilChartPanel::fillDrills()
{
    // Clearing and filling would otherwise redraw at each change of the index, with a half-filled
    // list.
    const QSignalBlocker quiet(m_drill);
    // Read before clear(), which loses it. It is invalid when the list was empty, and the drill
    // run most is then taken.
    const QVariant before = m_drill->currentData();
    m_drill->clear();
    const std::vector<DrillRuns> drills = drillsOfPupil(m_runs, *m_texts, m_every, m_pupil);
    for (const DrillRuns& drill : drills) {
        m_drill->addItem(
            QStringLiteral("%1 (результатов: %2)").arg(drillTitle(drill.drill)).arg(drill.runs),
            static_cast<int>(drill.drill));
    }
    // The drill the teacher looked at stays; otherwise the one the pupil ran most.
    int index = before.isValid() ? m_drill->findData(before) : -1;
    if (index < 0 && !drills.empty()) {
        // Of equal counts the first wins: runs of 4, 9 and 9 give index 1. Without drills the
        // index stays -1, which redraw() takes as nothing to draw.
        const auto most = std::max_element(
            drills.begin(), drills.end(),
            [](const DrillRuns& a, const DrillRuns& b) { return a.runs < b.runs; });
        index = static_cast<int>(most - drills.begin());
    }
    m_drill->setCurrentIndex(index);
    m_drill->setEnabled(!drills.empty());
}

void PupilChartPanel::redraw()
{
    if (!m_pupilChosen) {
        journal_charts::replaceChart(
            m_view, QStringLiteral("Выберите ученика в таблице или в списке «Ученик»"));
        m_view->setAccessibleName(m_view->chart()->title());
        m_view->setToolTip({});
        setLegend({});
        return;
    }
    // With no drill in the list the data is invalid and turns into 0. That value is not used: the
    // index below 0 gives no points, and the function returns before the drill is needed.
    const auto drill = static_cast<DrillCode>(m_drill->currentData().toInt());
    const auto speed = static_cast<ChartSpeed>(m_speed->currentData().toInt());
    const auto period = static_cast<ChartPeriod>(m_period->currentData().toInt());
    const std::vector<PupilChartPoint> points =
        m_drill->currentIndex() < 0
            ? std::vector<PupilChartPoint>{}
            : pupilChart(m_runs, *m_texts, m_every, m_pupil, drill, period, speed);
    // The surname may be cut in the title; the tooltip and the accessible name say it whole.
    if (points.empty()) {
        const QString none = QStringLiteral(": нет результатов за эти дни");
        // The surname is handed over apart from the rest of the title, so that it alone can be
        // shortened.
        journal_charts::titleWithName(journal_charts::replaceChart(m_view, {}), m_pupil, none);
        m_view->setAccessibleName(m_pupil + none);
        m_view->setToolTip(m_pupil + none);
        setLegend({});
        return;
    }
    const QString unit = speedUnitWords(drill);
    const QString what = QStringLiteral(" — %1: %2 %3")
                             .arg(drillTitle(drill), speedWords(speed), periodWords(period));
    const QString title = m_pupil + what;
    QChart* chart = journal_charts::replaceChart(m_view, {});
    journal_charts::titleWithName(chart, m_pupil, what);
    m_view->setToolTip(title);
    // The legend is the text under the chart: coloured squares alone say nothing.
    chart->legend()->hide();

    auto* time = new QDateTimeAxis;
    time->setTitleText(period == ChartPeriod::day ? QStringLiteral("день урока")
                                                  : QStringLiteral("неделя, с понедельника"));
    time->setFormat(QStringLiteral("dd.MM.yy"));
    // From 2 to 6 dates on the axis: one point gives 2 ticks, four give 4, thirty give 6.
    time->setTickCount(std::clamp(static_cast<int>(points.size()), 2, 6));
    // A single point still gets an axis around it.
    const qint64 margin = (period == ChartPeriod::day ? 1LL : 4LL) * 24 * 3600 * 1000;
    // The first and the last point bound the axis, so the points must come in order of their days.
    // One lesson day on 5 March gives an axis from noon on the 4th to noon on the 6th; a week gets
    // four days on either side.
    time->setRange(QDateTime::fromMSecsSinceEpoch(msecsOf(points.front().day) - margin),
                   QDateTime::fromMSecsSinceEpoch(msecsOf(points.back().day) + margin));
    chart->addAxis(time, Qt::AlignBottom);

    double top = 0;
    for (const PupilChartPoint& point : points) {
        top = std::max(top, point.speed);
    }
    // Short axis titles fit a chart a third of the window high; the title and the legend say
    // which speed it is, and the unit in full words.
    QValueAxis* speedAxis = journal_charts::countAxis(speedAxisTitle(drill), top);
    speedAxis->setTitleBrush(speedColour);
    speedAxis->setLabelsColor(speedColour);
    chart->addAxis(speedAxis, Qt::AlignLeft);
    QLineSeries* speedLine = lineOf(speedColour, Qt::SolidLine);
    speedLine->setName(speedWords(speed));
    for (const PupilChartPoint& point : points) {
        speedLine->append(static_cast<double>(msecsOf(point.day)), point.speed);
    }
    // The series goes into the chart before its axes are attached, and the axes were added above:
    // attachAxis() works only when both are in the same chart. The chart owns them from then on.
    chart->addSeries(speedLine);
    speedLine->attachAxis(time);
    speedLine->attachAxis(speedAxis);

    // The first point decides for the whole line whether there is an accuracy axis and which
    // sentence the legend ends with.
    const bool countsErrors = points.front().accuracy.has_value();
    QString legend = QStringLiteral("Сплошная синяя линия — %1 %2, %3 (шкала слева).")
                         .arg(speedWords(speed), periodWords(period), unit);
    if (countsErrors) {
        auto* accuracyAxis = new QValueAxis;
        accuracyAxis->setTitleText(QStringLiteral("точность, %"));
        accuracyAxis->setTitleBrush(accuracyColour);
        accuracyAxis->setLabelsColor(accuracyColour);
        accuracyAxis->setLabelFormat(QStringLiteral("%.0f"));
        accuracyAxis->setRange(0, 100);
        // Six ticks over 0 to 100 fall on 0, 20, 40, 60, 80 and 100. The range is fixed, so charts
        // of different pupils compare by eye.
        accuracyAxis->setTickCount(6);
        chart->addAxis(accuracyAxis, Qt::AlignRight);
        QLineSeries* accuracyLine = lineOf(accuracyColour, Qt::DashLine);
        accuracyLine->setName(QStringLiteral("точность"));
        for (const PupilChartPoint& point : points) {
            accuracyLine->append(static_cast<double>(msecsOf(point.day)),
                                 point.accuracy.value_or(0));
        }
        chart->addSeries(accuracyLine);
        // The same time axis as the speed line, so both values of a day stand one above the other;
        // only the vertical scales differ.
        accuracyLine->attachAxis(time);
        accuracyLine->attachAxis(accuracyAxis);
        legend +=
            QStringLiteral(
                " Пунктирная оранжевая линия — точность %1: доля верных нажатий, % (шкала справа).")
                .arg(periodWords(period));
    } else {
        legend += QStringLiteral(" Ошибки в этом упражнении не считаются, точности нет.");
    }
    // A point can stand for several runs: three days with 3, 2 and 5 runs give 3 points and 10
    // results.
    int runs = 0;
    for (const PupilChartPoint& point : points) {
        runs += point.runs;
    }
    legend += QStringLiteral(" Точек: %1, результатов: %2.").arg(points.size()).arg(runs);
    setLegend(legend);
    // The legend is part of the accessible name, so a screen reader gets in words what the lines
    // show.
    m_view->setAccessibleName(title + QStringLiteral(". ") + legend);
}
