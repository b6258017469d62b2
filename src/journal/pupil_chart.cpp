/*
 * Turns the journal's chosen rows into what one pupil's chart needs: points of speed and accuracy
 * over time, the drills there are runs of, and the wording of speed units. Both row functions look
 * the pupil's name up in the text table once, then compare interned texts row by row, so `texts`
 * must be the table the rows were interned in. The indices in `chosen` are used unchecked and must
 * lie within `rows`. Nothing is kept between calls.
 */
#include "journal/pupil_chart.h"

#include "journal/journal_stats.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>

namespace {

// The runs of one day or week, gathered before they become a point.
struct Bucket {
    std::vector<int> speeds;
    qint64 right = 0;
    qint64 wrong = 0;
    // Set once a run carries an error count, even a count of 0, so "no errors made" stays distinct
    // from "errors not counted".
    bool countsErrors = false;
};

// Qt numbers Monday 1 and Sunday 7, so a Wednesday moves by 1 - 3 = -2 days and a Sunday by -6.
// The key is a full date, so a week that spans New Year stays one bucket.
QDate periodStart(QDate day, ChartPeriod period)
{
    // The week runs from Monday, as in a Russian school diary.
    return period == ChartPeriod::week ? day.addDays(1 - day.dayOfWeek()) : day;
}

}  // namespace

double accuracyPercent(qint64 right, qint64 wrong)
{
    const auto all = static_cast<double>(right + wrong);
    // 188 right and 12 wrong give 94.0; with nothing typed at all the test avoids dividing 0 by 0.
    return all > 0 ? 100.0 * static_cast<double>(right) / all : 100.0;
}

namespace {

// How a chart names a drill's speed, by the unit the drill table gives it.
struct SpeedWords {
    std::string_view unit;
    const char* inWords;  // the legend's "знаков в минуту"
    const char* onAxis;   // the axis's short "знаков/мин"
};
constexpr std::array speedWords{
    SpeedWords{"зн", "знаков в минуту", "знаков/мин"},
    SpeedWords{"сл", "слов в минуту", "слов/мин"},
    SpeedWords{"фр", "фраз в минуту", "фраз/мин"},
};

constexpr const SpeedWords* speedWordsOf(std::string_view unit)
{
    for (const SpeedWords& words : speedWords) {
        if (words.unit == unit) {
            return &words;
        }
    }
    return nullptr;
}

constexpr bool everyDrillUnitHasWords()
{
    return std::ranges::all_of(
        drillTable, [](const DrillIdentity& drill) { return speedWordsOf(drill.unit) != nullptr; });
}
static_assert(everyDrillUnitHasWords(), "a drill counts in a unit the charts cannot name");

const SpeedWords& speedWordsFor(DrillCode drill)
{
    // Dereferenced without a check: the assertion above stops the build if a unit in the drill
    // table lacks an entry in `speedWords`.
    return *speedWordsOf(drillIdentity(drill).unit);
}

}  // namespace

QString speedUnitWords(DrillCode drill)
{
    return QString::fromUtf8(speedWordsFor(drill).inWords);
}

QString speedAxisTitle(DrillCode drill)
{
    return QString::fromUtf8(speedWordsFor(drill).onAxis);
}

std::vector<PupilChartPoint> pupilChart(const std::vector<JournalRow>& rows, const TextTable& texts,
                                        const std::vector<int>& chosen, const QString& pupil,
                                        DrillCode drill, ChartPeriod period, ChartSpeed speed)
{
    const std::optional<InternedText> who = texts.find(pupil);
    if (!who) {
        return {};  // no row of that pupil
    }
    // Ordered by date, which is what puts the points in date order without a sort.
    std::map<QDate, Bucket> buckets;
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (!row.record || row.record->drill != drill || row.pupil != *who) {
            continue;
        }
        // A bucket is created only for a run that passed the filter, so `speeds` is never empty
        // when the best or the median is taken below.
        Bucket& bucket = buckets[periodStart(row.date, period)];
        bucket.speeds.push_back(row.record->speed);
        bucket.right += row.record->units;
        if (row.record->errors) {
            bucket.countsErrors = true;
            bucket.wrong += *row.record->errors;
        }
    }
    std::vector<PupilChartPoint> points;
    points.reserve(buckets.size());
    for (auto& [day, bucket] : buckets) {
        PupilChartPoint point{day, 0, std::nullopt, static_cast<int>(bucket.speeds.size())};
        point.speed = speed == ChartSpeed::best
                          ? *std::max_element(bucket.speeds.begin(), bucket.speeds.end())
                          : medianOf(bucket.speeds);
        if (bucket.countsErrors) {
            point.accuracy = accuracyPercent(bucket.right, bucket.wrong);
        }
        points.push_back(point);
    }
    return points;
}

std::vector<DrillRuns> drillsOfPupil(const std::vector<JournalRow>& rows, const TextTable& texts,
                                     const std::vector<int>& chosen, const QString& pupil)
{
    const std::optional<InternedText> who = texts.find(pupil);
    if (!who) {
        return {};
    }
    // Indexed by the drill's enum value, so those values must stay within 0 to `drillCount` - 1.
    std::array<int, drillCount> runs{};
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        if (row.record && row.pupil == *who) {
            ++runs[static_cast<std::size_t>(row.record->drill)];
        }
    }
    std::vector<DrillRuns> drills;
    for (DrillCode drill : allDrills) {
        if (const int count = runs[static_cast<std::size_t>(drill)]; count > 0) {
            drills.push_back({drill, count});
        }
    }
    return drills;
}
