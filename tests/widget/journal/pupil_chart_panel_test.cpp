// The pupil's chart as the teacher reads it: its choosers, its axes and its legend in words.
#include "journal/ui/pupil_chart_panel.h"

#include "core/session.h"
#include "journal/ui/journal_charts.h"
#include "journal/ui/journal_window.h"
#include "results/results_text.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

JournalRow run(TextTable& texts, QDate day, DrillCode drill, int speed, int units,
               std::optional<int> errors)
{
    JournalRow row;
    row.pupil = texts.add(QStringLiteral("Петрова"));
    row.date = day;
    row.time = QTime(10, 0);
    row.record = DrillRecord{drill, units, errors, 300, speed};
    return row;
}

// The vertical axis on one side, or none.
QAbstractAxis* axisAt(QChart* chart, Qt::Alignment side)
{
    // The first axis with that alignment wins. The tests also ask for Qt::AlignBottom to get the
    // time axis, and they read a null result for Qt::AlignRight as "this drill has no accuracy".
    for (QAbstractAxis* axis : chart->axes()) {
        if (axis->alignment() == side) {
            return axis;
        }
    }
    return nullptr;
}

// The chart's title and axis titles as they are drawn: a title with no room is drawn cut
// ("знаков в м…") or not at all. The texts of the titles not drawn whole, each with what is
// drawn of it.
QStringList titlesNotWhole(QChartView* view)
{
    // simplified() trims the plain text of each item, so line breaks or padding in the drawn
    // document do not spoil the comparison below. Hidden items are skipped, so a title that is
    // present but not shown counts as not drawn.
    QStringList drawn;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
            drawn << text->toPlainText().simplified();
        }
    }
    QStringList titles{view->chart()->title()};
    for (QAbstractAxis* axis : view->chart()->axes()) {
        titles << axis->titleText();
    }
    QStringList cut;
    for (const QString& title : titles) {
        // QStringList::contains compares whole strings, so a title shortened with an ellipsis does
        // not match its full text. An axis without a title is not a failure and is passed over.
        if (!title.isEmpty() && !drawn.contains(title)) {
            cut << QStringLiteral("«%1» drawn among «%2»").arg(title, drawn.join("», «"));
        }
    }
    return cut;
}

class PupilChartPanelTest : public ::testing::Test {
protected:
    const QDate monday{2024, 3, 4};
    std::shared_ptr<TextTable> texts = std::make_shared<TextTable>();
    std::vector<JournalRow> rows{
        run(*texts, monday, DrillCode::Ру2, 10, 90, 10),
        run(*texts, monday, DrillCode::Ру2, 20, 100, 0),
        run(*texts, monday.addDays(2), DrillCode::Ру2, 30, 50, 50),
        run(*texts, monday.addDays(7), DrillCode::Ру2, 12, 80, 20),
        run(*texts, monday.addDays(7), DrillCode::Ру4, 3, 6, std::nullopt),
    };
    PupilChartPanel panel;

    // Indices into rows, here 0 to 4, in their own order. showPupil takes the rows and this list
    // separately, so an empty list means no runs although rows is full.
    std::vector<int> everyRow() const
    {
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        return order;
    }
    // Looks the chooser up by object name, so those names are a contract with the panel: renaming
    // one there makes this return null.
    QComboBox* chooser(const char* name) const
    {
        return panel.findChild<QComboBox*>(QString::fromUtf8(name));
    }
    QChart* chart() const
    {
        return panel.findChild<QChartView*>(QStringLiteral("ГрафикУченика"))->chart();
    }
    QString legend() const
    {
        return panel.findChild<QLabel*>(QStringLiteral("ЛегендаГрафика"))->text();
    }
};

TEST_F(PupilChartPanelTest, AxesAndLegendSayInWordsWhatIsDrawn)
{
    panel.resize(600, 400);
    panel.showPupil(rows, texts, everyRow(), QStringLiteral("Петрова"), true);
    QComboBox* drill = chooser("УпражнениеГрафика");
    ASSERT_NE(drill, nullptr);
    ASSERT_EQ(drill->count(), 2);
    // The drill she ran most comes first.
    EXPECT_EQ(drill->currentText(), QStringLiteral("Русский, 2 уровень (результатов: 4)"));
    EXPECT_EQ(drill->itemText(1), QStringLiteral("Русский, 4 уровень (результатов: 1)"));

    struct Case {
        int drill;
        const char* speed;
        const char* period;
        const char* speedAxis;
        const char* accuracyAxis;  // empty: no accuracy on that drill
        const char* timeAxis;
        int points;
        const char* legendSays;
    };
    const std::vector<Case> cases{
        {0, "лучшая", "день урока", "знаков/мин", "точность, %", "день урока", 3,
         "Сплошная синяя линия — лучшая скорость за день урока, знаков в минуту (шкала слева). "
         "Пунктирная оранжевая линия — точность за день урока: доля верных нажатий, % (шкала "
         "справа). Точек: 3, результатов: 4."},
        {0, "медиана", "неделю", "знаков/мин", "точность, %", "неделя, с понедельника", 2,
         "медиана скорости за неделю, знаков в минуту"},
        {1, "лучшая", "день урока", "фраз/мин", "", "день урока", 1,
         "Ошибки в этом упражнении не считаются, точности нет."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legendSays);
        drill->setCurrentIndex(c.drill);
        chooser("СкоростьГрафика")->setCurrentText(QString::fromUtf8(c.speed));
        chooser("ПериодГрафика")->setCurrentText(QString::fromUtf8(c.period));
        EXPECT_FALSE(chart()->legend()->isVisible()) << "no coloured squares for a legend";
        EXPECT_TRUE(legend().contains(QString::fromUtf8(c.legendSays))) << legend().toStdString();
        QAbstractAxis* speed = axisAt(chart(), Qt::AlignLeft);
        ASSERT_NE(speed, nullptr);
        EXPECT_EQ(speed->titleText(), QString::fromUtf8(c.speedAxis));
        QAbstractAxis* accuracy = axisAt(chart(), Qt::AlignRight);
        EXPECT_EQ(accuracy != nullptr ? accuracy->titleText() : QString(),
                  QString::fromUtf8(c.accuracyAxis));
        QAbstractAxis* time = axisAt(chart(), Qt::AlignBottom);
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->titleText(), QString::fromUtf8(c.timeAxis));
        const QList<QAbstractSeries*> series = chart()->series();
        ASSERT_EQ(series.size(), accuracy != nullptr ? 2 : 1);
        EXPECT_EQ(static_cast<QLineSeries*>(series.front())->count(), c.points);
    }
}

// The window reads the files anew when one changes; the chart's choosers redraw from the runs
// it copied, whose texts it keeps until it is shown other rows.
TEST_F(PupilChartPanelTest, RedrawsItsRunsAfterTheWindowLetTheirLoadGo)
{
    panel.showPupil(rows, texts, everyRow(), QStringLiteral("Петрова"), true);
    const std::weak_ptr<TextTable> drawn = texts;
    texts.reset();
    rows.clear();
    EXPECT_FALSE(drawn.expired()) << "the chart keeps the texts of the runs it draws";
    chooser("ПериодГрафика")->setCurrentText(QStringLiteral("неделю"));
    const QList<QAbstractSeries*> series = chart()->series();
    ASSERT_FALSE(series.isEmpty());
    EXPECT_EQ(static_cast<QLineSeries*>(series.front())->count(), 2) << "two school weeks";
    panel.showPupil({}, std::make_shared<TextTable>(), {}, QString(), false);
    EXPECT_TRUE(drawn.expired()) << "and lets them go with the runs";
}

TEST_F(PupilChartPanelTest, NoPupilOrNoRunsIsSaidInTheTitle)
{
    panel.showPupil(rows, texts, everyRow(), QString(), false);
    EXPECT_EQ(chart()->title(), QStringLiteral("Выберите ученика в таблице или в списке «Ученик»"));
    panel.showPupil(rows, texts, {}, QStringLiteral("Петрова"), true);
    EXPECT_EQ(chart()->title(), QStringLiteral("Петрова: нет результатов за эти дни"));
    EXPECT_FALSE(chooser("УпражнениеГрафика")->isEnabled());
    EXPECT_TRUE(chart()->series().isEmpty());
    EXPECT_TRUE(legend().isEmpty());
}

// The texts drawn on a chart: its titles, axis labels and bar labels.
QStringList drawnTexts(QChartView* view)
{
    QStringList drawn;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (!item->isVisible()) {
            continue;
        }
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item)) {
            drawn << text->toPlainText();
        } else if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item)) {
            drawn << simple->text();
        }
    }
    return drawn;
}

// A Russian teacher reads "49,5" with a decimal comma on the class's bars, as in the table.
TEST(ClassChart, WritesItsNumbersWithTheDecimalComma)
{
    QChartView view;
    view.resize(400, 260);
    journal_charts::showClass(&view, {{DrillCode::Ру2, 4, 49.5, 109}});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto drawn = [&] { return drawnTexts(&view); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawn().contains(QStringLiteral("49,5")); }, 5000))
        << drawn().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(drawn().contains(QStringLiteral("49.5")));
    EXPECT_TRUE(drawn().contains(QStringLiteral("109")));
}

// Days with no results: the chart as wide as beside the pupil's at 1024×768 says so whole, as
// the empty table above it says nothing.
TEST(ClassChart, SaysWholeThatTheDaysHaveNoResults)
{
    QChartView view;
    view.resize(390, 260);
    journal_charts::showClass(&view, {});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(view.chart()->title().contains(QStringLiteral("нет результатов")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return titlesNotWhole(&view).isEmpty(); }, 5000))
        << titlesNotWhole(&view).join('\n').toStdString();
}

// Six drills with three-digit speeds on the class's chart as wide as it is beside the pupil's at
// 1024×768: each bar's number is drawn within its bar, not half over the white ("144" read as
// "44").
TEST(ClassChart, EachBarHoldsItsWholeNumber)
{
    QChartView view;
    view.resize(400, 260);
    std::vector<DrillSummary> summaries;
    for (DrillCode drill : {DrillCode::Ру1, DrillCode::Ру2, DrillCode::Ру3, DrillCode::Ру4,
                            DrillCode::Ан2, DrillCode::Ан3}) {
        summaries.push_back({drill, 40, 75, 144});
    }
    journal_charts::showClass(&view, summaries);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QList<QRectF> bars;
    QList<QRectF> labels;
    const auto collect = [&] {
        bars.clear();
        labels.clear();
        for (QGraphicsItem* item : view.scene()->items()) {
            auto* rect = dynamic_cast<QGraphicsRectItem*>(item);
            // The bars; not the chart's background, nor the legend's squares.
            if (rect != nullptr && item->isVisible() && rect->rect().height() > 20 &&
                rect->rect().width() < view.width() / 4.0) {
                bars << item->sceneBoundingRect();
            }
            auto* text = dynamic_cast<QGraphicsTextItem*>(item);
            if (text != nullptr && item->isVisible() &&
                (text->toPlainText() == QStringLiteral("75") ||
                 text->toPlainText() == QStringLiteral("144"))) {
                // The drawn text, without the item's margin around it.
                const QFontMetricsF metrics(text->font());
                const QRectF box = item->sceneBoundingRect();
                const qreal width = metrics.horizontalAdvance(text->toPlainText());
                labels << QRectF(box.center().x() - width / 2, box.top(), width, box.height());
            }
        }
        return labels.size() == 12;
    };
    ASSERT_TRUE(QTest::qWaitFor(collect, 5000)) << labels.size();
    for (const QRectF& label : labels) {
        const bool within = std::any_of(bars.begin(), bars.end(), [&](const QRectF& bar) {
            return bar.left() <= label.left() + 0.5 && label.right() <= bar.right() + 0.5 &&
                   bar.contains(label.center());
        });
        EXPECT_TRUE(within) << "a label " << label.width() << " wide at x " << label.left();
    }
}

// The whole window at a school's 1024×768: the chart follows the pupil of the row the teacher
// is on, and keeps the drill the teacher chose while it is there. Besides two short surnames
// the class has the longest the trainer takes (30 letters, without a space and with), and one
// only a file written by hand can carry. With a damaged line in the file the strip of unread
// lines takes its share of the height too.
class PupilChartInWindow : public testing::TestWithParam<bool> {};

INSTANTIATE_TEST_SUITE_P(UnreadLines, PupilChartInWindow, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithUnreadLines" : "AllRead";
                         });

TEST_P(PupilChartInWindow, FollowsThePupilAndKeepsTheChosenDrill)
{
    const bool damaged = GetParam();
    const QStringList longSurnames{
        QStringLiteral("Новокрестовоздвиженскаяверхняя"),
        QStringLiteral("Шереметева Голенищева Кутузова"),
        QStringLiteral("Христорождественскаяверхнеднепровскаяпервомайскаяконстантинопольская")};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringList surnames{QStringLiteral("Петрова"), QStringLiteral("Сидоров")};
    surnames << longSurnames;
    for (int day = 0; day < 12; ++day) {
        for (int pupil = 0; pupil < surnames.size(); ++pupil) {
            Сеанс сеанс;
            сеанс.фамилия = surnames[pupil];
            сеанс[DrillCode::Ру2].зн = 100 + day * 10;
            сеанс[DrillCode::Ру2].ош = 12 - day;
            сеанс[DrillCode::Ру2].вр = 300;
            сеанс[DrillCode::Ру2].скор = 20 + day * 3;
            сеанс[DrillCode::Ру3].зн = 10 + day;
            сеанс[DrillCode::Ру3].вр = 300;
            сеанс[DrillCode::Ру3].скор = 2 + day / 3;
            сеанс[DrillCode::Ру4].зн = 2 + day;
            сеанс[DrillCode::Ру4].вр = 300;
            сеанс[DrillCode::Ру4].скор = 1 + day / 4;
            // The two short ones last, at the top of the table.
            const QTime time = pupil < 2 ? QTime(9, 5, day) : QTime(9, pupil, day);
            file.write(
                results_text::fileEntry(сеанс, QDateTime(QDate(2024, 3, 4).addDays(day), time)));
        }
    }
    if (damaged) {
        file.write("\r\nthis line was typed into the file by hand\r\n");
    }
    file.close();

    JournalWindow window([] { return QDate(2024, 3, 16); });
    window.resize(1024, 768);
    window.show();
    window.open({path});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    auto* drill = window.findChild<QComboBox*>(QStringLiteral("УпражнениеГрафика"));
    auto* table = window.findChild<QTableView*>(QStringLiteral("Таблица"));
    auto* view = window.findChild<QChartView*>(QStringLiteral("ГрафикУченика"));
    ASSERT_NE(drill, nullptr);
    ASSERT_EQ(window.findChild<QWidget*>(QStringLiteral("НеПрочитано"))->isVisible(), damaged);
    drill->setCurrentIndex(drill->findText(QStringLiteral("Русский, 3 уровень (результатов: 12)")));
    ASSERT_GE(drill->currentIndex(), 0);
    const auto showRowOf = [&](const QString& pupil) {
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            if (table->model()->index(row, 0).data().toString() == pupil) {
                table->setCurrentIndex(table->model()->index(row, 0));
                return;
            }
        }
        ADD_FAILURE() << "no row of " << pupil.toStdString();
    };
    const QString first = table->model()->index(0, 0).data().toString();
    const QString other =
        first == QStringLiteral("Петрова") ? QStringLiteral("Сидоров") : QStringLiteral("Петрова");
    showRowOf(other);
    EXPECT_EQ(view->chart()->title(),
              other + QStringLiteral(" — Русский, 3 уровень: лучшая скорость за день урока"));
    EXPECT_EQ(static_cast<QLineSeries*>(view->chart()->series().front())->count(), 12);

    // Every drill's unit, each period, a short surname and the long ones: the titles of both
    // charts are drawn whole, the pupil's title still names the drill and the period, and the
    // legend in words has the room its lines take, under the chart. A surname too long for
    // the title is shortened there and told whole in the chart's tooltip.
    auto* legend = window.findChild<QLabel*>(QStringLiteral("ЛегендаГрафика"));
    auto* classView = window.findChild<QChartView*>(QStringLiteral("ГрафикКласса"));
    auto* period = window.findChild<QComboBox*>(QStringLiteral("ПериодГрафика"));
    for (const QString& pupil : QStringList{other} + longSurnames) {
        showRowOf(pupil);
        for (int index = 0; index < drill->count(); ++index) {
            for (int point = 0; point < period->count(); ++point) {
                drill->setCurrentIndex(index);
                period->setCurrentIndex(point);
                SCOPED_TRACE(pupil.toStdString() + ", " + drill->currentText().toStdString() +
                             ", " + period->currentText().toStdString());
                // The charts lay themselves out on the next events.
                const auto whole = [&] {
                    return titlesNotWhole(view).isEmpty() && titlesNotWhole(classView).isEmpty();
                };
                EXPECT_TRUE(QTest::qWaitFor(whole, 5000))
                    << (titlesNotWhole(view) + titlesNotWhole(classView)).join('\n').toStdString();
                const QString what =
                    QStringLiteral(" — %1: лучшая скорость за %2")
                        .arg(drill->currentText().section(QStringLiteral(" ("), 0, 0),
                             period->currentText());
                const QString title = view->chart()->title();
                EXPECT_TRUE(title.endsWith(what)) << title.toStdString();
                EXPECT_TRUE(title == pupil + what ||
                            (title.startsWith(pupil.left(8)) && title.contains(u'…')))
                    << title.toStdString();
                EXPECT_TRUE(view->toolTip().contains(pupil)) << view->toolTip().toStdString();
                EXPECT_TRUE(legend->isVisible());
                EXPECT_GE(legend->height(), legend->heightForWidth(legend->width()))
                    << legend->text().toStdString();
                EXPECT_GE(legend->mapTo(&window, QPoint(0, 0)).y(),
                          view->mapTo(&window, QPoint(0, view->height())).y())
                    << "the legend lies over the chart";
            }
        }
    }

    // A window the teacher makes narrower shortens the surname further.
    window.resize(900, 768);
    const QString what = QStringLiteral(" — Русский, 4 уровень: лучшая скорость за неделю");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return titlesNotWhole(view).isEmpty() && view->chart()->title().endsWith(what); },
        5000))
        << (titlesNotWhole(view) << view->chart()->title()).join('\n').toStdString();
    window.resize(1024, 768);

#ifdef TAPOTOP_SCREENSHOT_DIR
    QDir().mkpath(QStringLiteral(TAPOTOP_SCREENSHOT_DIR));
    drill->setCurrentIndex(drill->findText(QStringLiteral("Русский, 2 уровень (результатов: 12)")));
    QTest::qWait(200);  // the chart lays itself out on the next events
    const QString suffix = damaged ? QStringLiteral("_with_unread_lines") : QString();
    window.grab().save(
        QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_pupil_chart_long%1.png").arg(suffix));
    showRowOf(other);
    QTest::qWait(200);
    window.grab().save(
        QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_pupil_chart%1.png").arg(suffix));
#endif
}

}  // namespace
