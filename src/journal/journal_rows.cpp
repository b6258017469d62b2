#include "journal/journal_rows.h"

#include "drills/drill_results.h"
#include "results/results_text.h"

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <unordered_set>

namespace {

const std::array<const char*, journalColumnCount> columnTitles{
    "Ученик", "Дата и время", "Упражнение", "Сделано",          "Ошибок",
    "Секунд", "Минут",        "Скорость",   "Компьютер / файл", "Учётная запись",
};

QCollator russianCollator()
{
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

QStringList sortedAlphabetically(QStringList texts)
{
    const QCollator collator = russianCollator();
    std::sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;  // "петров" and "Петров" in a fixed order
    });
    return texts;
}

// The place of every text in an alphabetical list, so that sorting compares numbers.
QHash<QString, int> alphabeticalRanks(const QStringList& sorted)
{
    QHash<QString, int> ranks;
    for (int i = 0; i < sorted.size(); ++i) {
        ranks.insert(sorted[i], i);
    }
    return ranks;
}

// A sort key: a number, or none for a row without a value in that column.
using Key = std::optional<qint64>;

Key numberKey(const JournalRow& row, JournalColumn column)
{
    if (!row.record) {
        return std::nullopt;
    }
    const DrillRecord& record = *row.record;
    switch (column) {
        case JournalColumn::drill:
            return static_cast<qint64>(record.drill);
        case JournalColumn::units:
            return record.units;
        case JournalColumn::errors:
            return record.errors ? Key{*record.errors} : std::nullopt;
        case JournalColumn::seconds:
        case JournalColumn::minutes:
            return record.seconds;
        case JournalColumn::speed:
            return record.speed;
        default:
            return std::nullopt;
    }
}

}  // namespace

QString columnTitle(JournalColumn column)
{
    return QString::fromUtf8(columnTitles[static_cast<std::size_t>(column)]);
}

QString drillTitle(DrillCode drill)
{
    return QString::fromUtf8(drillIdentity(drill).journalTitle);
}

void appendRows(std::vector<JournalRow>& rows, const ResultsEntry& entry, int file)
{
    JournalRow row;
    row.pupil = entry.surname;
    row.date = entry.date;
    row.time = entry.time;
    row.file = file;
    row.account = entry.account;
    if (entry.drills.empty()) {
        rows.push_back(row);
    }
    for (const DrillRecord& record : entry.drills) {
        row.record = record;
        rows.push_back(row);
    }
}

std::size_t entryKey(const ResultsEntry& entry)
{
    std::size_t key = qHashMulti(0, entry.date.toJulianDay(), entry.time.msecsSinceStartOfDay(),
                                 entry.surname, entry.account);
    for (const DrillRecord& record : entry.drills) {
        key = qHashMulti(key, static_cast<int>(record.drill), record.units,
                         record.errors.value_or(-1), record.seconds, record.speed);
    }
    return key;
}

std::vector<JournalRow> journalRows(const std::vector<ResultsSource>& sources)
{
    std::vector<JournalRow> rows;
    std::unordered_set<std::size_t> seen;
    for (std::size_t file = 0; file < sources.size(); ++file) {
        for (const ResultsEntry& entry : sources[file].parsed.entries) {
            // Two copies of one computer's file, or a file opened twice: each entry once.
            if (seen.insert(entryKey(entry)).second) {
                appendRows(rows, entry, static_cast<int>(file));
            }
        }
    }
    return rows;
}

QStringList fileLabels(const QStringList& paths)
{
    QList<QStringList> parts;
    for (const QString& path : paths) {
        parts << path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    }
    QStringList labels;
    for (int i = 0; i < paths.size(); ++i) {
        const QStringList& mine = parts[i];
        qsizetype depth = 1;
        // Lengthen the label while another file (not the same path opened twice) ends alike.
        auto clashes = [&](qsizetype tail) {
            for (int j = 0; j < paths.size(); ++j) {
                if (j != i && paths[j] != paths[i] && parts[j].size() >= tail &&
                    parts[j].sliced(parts[j].size() - tail) == mine.sliced(mine.size() - tail)) {
                    return true;
                }
            }
            return false;
        };
        while (depth < mine.size() && clashes(depth)) {
            ++depth;
        }
        labels << (mine.isEmpty() ? paths[i] : mine.sliced(mine.size() - depth).join('/'));
    }
    return labels;
}

QString cellText(const JournalRow& row, JournalColumn column, const QStringList& labels,
                 CellStyle style)
{
    const bool units = style == CellStyle::withUnits;
    switch (column) {
        case JournalColumn::pupil:
            return row.pupil;
        case JournalColumn::when:
            return results_text::dateTimeText(QDateTime(row.date, row.time));
        case JournalColumn::file:
            return row.file >= 0 && row.file < labels.size() ? labels[row.file] : QString();
        case JournalColumn::account:
            return row.account;
        default:
            break;
    }
    if (!row.record) {
        return {};
    }
    const DrillRecord& record = *row.record;
    const QString unit = unitOf(record.drill);
    switch (column) {
        case JournalColumn::drill:
            return drillTitle(record.drill);
        case JournalColumn::units:
            return QString::number(record.units) + (units ? QLatin1Char(' ') + unit : QString());
        case JournalColumn::errors:
            return record.errors ? QString::number(*record.errors) : QString();
        case JournalColumn::seconds:
            return QString::number(record.seconds);
        case JournalColumn::minutes:
            return minutesText(record.seconds);
        case JournalColumn::speed:
            return QString::number(record.speed) +
                   (units ? QLatin1Char(' ') + unit + QStringLiteral("/мин") : QString());
        default:
            return {};
    }
}

Days daysOf(DayRange range, QDate today, QDate periodFrom, QDate periodTo)
{
    switch (range) {
        case DayRange::today:
            return {today, today};
        case DayRange::thisWeek: {
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            return {monday, monday.addDays(6)};
        }
        case DayRange::period:
            return periodFrom <= periodTo ? Days{periodFrom, periodTo} : Days{periodTo, periodFrom};
        case DayRange::all:
            break;
    }
    return {};
}

bool RowFilter::accepts(const JournalRow& row) const
{
    if ((pupil && row.pupil != *pupil) || (pupils && !pupils->contains(row.pupil))) {
        return false;
    }
    if ((days.from.isValid() && row.date < days.from) ||
        (days.to.isValid() && row.date > days.to)) {
        return false;
    }
    if (file && row.file != *file) {
        return false;
    }
    return !drill || (row.record && row.record->drill == *drill);
}

std::vector<int> filteredRows(const std::vector<JournalRow>& rows, const RowFilter& filter)
{
    std::vector<int> kept;
    kept.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (filter.accepts(rows[i])) {
            kept.push_back(static_cast<int>(i));
        }
    }
    return kept;
}

void sortRows(std::vector<int>& order, const std::vector<JournalRow>& rows, JournalColumn column,
              bool ascending, const QStringList& labels)
{
    // Every row's key is found once, so that the sort itself compares plain numbers.
    std::vector<Key> keys(rows.size());
    auto fill = [&](auto keyOf) {
        for (int index : order) {
            keys[static_cast<std::size_t>(index)] = keyOf(rows[static_cast<std::size_t>(index)]);
        }
    };
    switch (column) {
        case JournalColumn::pupil: {
            const QHash<QString, int> ranks = alphabeticalRanks(pupilsOf(rows));
            fill([&](const JournalRow& row) { return Key{ranks.value(row.pupil)}; });
            break;
        }
        case JournalColumn::when:
            fill([](const JournalRow& row) {
                return Key{row.date.toJulianDay() * 86400 + row.time.msecsSinceStartOfDay() / 1000};
            });
            break;
        case JournalColumn::file: {
            QStringList names = labels;
            names.removeDuplicates();
            const QHash<QString, int> ranks = alphabeticalRanks(sortedAlphabetically(names));
            fill([&](const JournalRow& row) {
                return Key{ranks.value(cellText(row, column, labels, CellStyle::withUnits))};
            });
            break;
        }
        case JournalColumn::account: {
            QSet<QString> seen;
            for (const JournalRow& row : rows) {
                seen.insert(row.account);
            }
            const QHash<QString, int> ranks =
                alphabeticalRanks(sortedAlphabetically(seen.values()));
            fill([&](const JournalRow& row) {
                return row.account.isEmpty() ? Key{} : Key{ranks.value(row.account)};
            });
            break;
        }
        default:
            fill([column](const JournalRow& row) { return numberKey(row, column); });
            break;
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const Key& keyA = keys[static_cast<std::size_t>(a)];
        const Key& keyB = keys[static_cast<std::size_t>(b)];
        if (!keyA || !keyB) {
            return keyA.has_value() && !keyB.has_value();  // missing values last
        }
        return ascending ? *keyA < *keyB : *keyB < *keyA;
    });
}

QStringList pupilsOf(const std::vector<JournalRow>& rows)
{
    QSet<QString> seen;
    const QString* previous = nullptr;
    for (const JournalRow& row : rows) {
        // The rows of one entry share its surname: it is looked up once.
        if (previous == nullptr || !previous->isSharedWith(row.pupil)) {
            seen.insert(row.pupil);
            previous = &row.pupil;
        }
    }
    return sortedAlphabetically(seen.values());
}
