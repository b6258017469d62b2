/*
 * Turns parsed entries into table rows, then filters, sorts and words them. Filtering and sorting
 * leave the rows where they are and work on vectors of indices into them. Surnames and accounts
 * are handled by their numbers in a TextTable, so the table passed in must be the one the rows'
 * texts belong to. sortRows reduces each column to an integer key, a rank in the case of texts and
 * file labels, and one stable radix sort serves them all, which is what lets one sort be laid over
 * another.
 */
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
#include <limits>
#include <unordered_set>

namespace {

// Indexed by the value of JournalColumn, so the order here must follow the enum.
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

// "петров" and "Петров" in a fixed order.
bool alphabeticallyBefore(const QCollator& collator, const QString& a, const QString& b)
{
    // Zero means that the collator sees no difference, as with letter case. std::sort is not
    // stable, so without the plain comparison as a tie-break the order of such a pair could depend
    // on the input.
    const int order = collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}

// Each text of `member` of the rows once, in the order first met.
template <typename Member>
std::vector<InternedText> distinctTexts(const std::vector<JournalRow>& rows, const TextTable& texts,
                                        Member member)
{
    // A million rows, a few hundred texts: each row only marks its text's number.
    std::vector<bool> seen(texts.count(), false);
    std::vector<InternedText> distinct;
    for (const JournalRow& row : rows) {
        const InternedText text = row.*member;
        Q_ASSERT(text.id() < seen.size());  // a row of another table
        if (!seen[text.id()]) {
            seen[text.id()] = true;
            distinct.push_back(text);
        }
    }
    return distinct;
}

// The place of every text in alphabetical order, by the text's number, so that sorting
// compares numbers.
std::vector<std::uint32_t> alphabeticalRanks(std::vector<InternedText> distinct,
                                             const TextTable& texts)
{
    const QCollator collator = russianCollator();
    std::sort(distinct.begin(), distinct.end(),
              [&](InternedText a, InternedText b) { return alphabeticallyBefore(collator, a, b); });
    // Indexed by text number, not by place: if number 0 is "Яков" and number 1 is "Анна", the
    // ranks are {1, 0}. Numbers that are not in `distinct` keep a 0 that means nothing, so ranks
    // may be looked up only for texts that were passed in.
    std::vector<std::uint32_t> ranks(texts.count(), 0);
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        ranks[distinct[i].id()] = static_cast<std::uint32_t>(i);
    }
    return ranks;
}

// A sort key: a number, or none for a row without a value in that column.
using Key = std::optional<qint64>;

// Serves the columns that come from the drill record; sortRows makes the keys of the pupil, time,
// file and account columns itself.
Key numberKey(const JournalRow& row, JournalColumn column)
{
    if (!row.record) {
        return std::nullopt;
    }
    const DrillRecord record = *row.record;
    switch (column) {
        case JournalColumn::drill:
            return static_cast<qint64>(record.drill);
        case JournalColumn::units:
            return record.units;
        case JournalColumn::errors:
            // Uncounted errors give no key rather than 0, so those rows go last instead of mixing
            // with faultless ones.
            return record.errors ? Key{*record.errors} : std::nullopt;
        // The minutes cell is written from the same seconds, so both columns sort by the exact
        // value and not by the text shown.
        case JournalColumn::seconds:
        case JournalColumn::minutes:
            return record.seconds;
        case JournalColumn::speed:
            return record.speed;
        default:
            return std::nullopt;
    }
}

// Row indices in the order of distances (`missing` for a row without a value, one past the
// largest), equal ones in the order given: a radix sort, a pass per byte of the spread (two
// or three for a table's columns), so two million rows take a few passes over eight bytes
// each instead of some forty comparisons each.
template <typename Distance, typename DistanceOf>
void radixSort(std::vector<int>& order, Distance missing, DistanceOf distanceOf)
{
    // The key travels with its row index, so `distanceOf` is called once per row and the passes
    // never go back to the rows.
    struct Item {
        Distance key;
        int row;
    };
    std::vector<Item> items(order.size());
    for (std::size_t place = 0; place < order.size(); ++place) {
        items[place] = {distanceOf(order[place]), order[place]};
    }
    std::vector<Item> sorted(items.size());
    // Bytes are taken from the lowest up. `missing` is the largest key, so once nothing of it is
    // left above `shift`, the remaining bytes are zero in every key: with `missing` 300 the passes
    // run at shifts 0 and 8, and 300 >> 16 ends the loop. The width is tested first because a
    // shift by the full width of the type is undefined.
    for (unsigned shift = 0; shift < sizeof(Distance) * 8 && (missing >> shift) != 0; shift += 8) {
        // Each digit is counted one slot to the right, so the running sum turns start[d] into the
        // number of items with a smaller digit, which is the first free place for d. Digits 0, 2,
        // 0 give start[0] = 0, start[1] = 2 and start[2] = 2.
        std::array<std::size_t, 257> start{};
        for (const Item& item : items) {
            ++start[((item.key >> shift) & 0xFFU) + 1];
        }
        for (std::size_t digit = 1; digit < start.size(); ++digit) {
            start[digit] += start[digit - 1];
        }
        // Items are placed in their present order, so equal digits keep it. The order made by the
        // lower bytes, and the caller's order of equal keys, survive only because of this.
        for (const Item& item : items) {
            sorted[start[(item.key >> shift) & 0xFFU]++] = item;
        }
        items.swap(sorted);
    }
    for (std::size_t place = 0; place < items.size(); ++place) {
        order[place] = items[place].row;
    }
}

// Sorts by `keyOf(row)` (a Key), stable, rows without a value last either way.
template <typename KeyOf>
void sortByKeys(std::vector<int>& order, const std::vector<JournalRow>& rows, bool ascending,
                KeyOf keyOf)
{
    // The bounds start crossed and stay so only if no key is found, which also covers an empty
    // `order`.
    qint64 low = std::numeric_limits<qint64>::max();
    qint64 high = std::numeric_limits<qint64>::min();
    for (int index : order) {
        if (const Key key = keyOf(rows[static_cast<std::size_t>(index)])) {
            low = std::min(low, *key);
            high = std::max(high, *key);
        }
    }
    if (low > high) {
        return;  // no row has a value: all are equal
    }
    // Subtracted as unsigned, so that two keys far apart do not overflow a signed result.
    const auto spread = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // Direction is put into the key, not into the sort: keys 5, 9 and none have a spread of 4 and
    // become 0, 4, 5 ascending and 4, 0, 5 descending. The row without a value is thus last both
    // ways, and equal rows keep their order both ways, which reversing a sorted list would not
    // give.
    auto distance = [&](int index) {
        const Key key = keyOf(rows[static_cast<std::size_t>(index)]);
        if (!key) {
            return spread + 1;
        }
        return ascending ? static_cast<std::uint64_t>(*key) - static_cast<std::uint64_t>(low)
                         : static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(*key);
    };
    // Strictly below the maximum, so that spread + 1, the key of a missing value, still fits 32
    // bits.
    if (spread < std::numeric_limits<std::uint32_t>::max()) {  // every column, in practice
        radixSort(order, static_cast<std::uint32_t>(spread + 1),
                  [&](int index) { return static_cast<std::uint32_t>(distance(index)); });
    } else {
        radixSort(order, spread + 1, distance);
    }
}

}  // namespace

RowRecord& RowRecord::operator=(const DrillRecord& record)
{
    // The casts rely on each number fitting its narrow field; a larger one would be cut without
    // notice.
    m_drill = static_cast<std::uint8_t>(record.drill);
    m_units = static_cast<std::int16_t>(record.units);
    // Uncounted errors are stored as 0 too; only the `counted` flag tells them from a true zero.
    m_errors = static_cast<std::int16_t>(record.errors.value_or(0));
    m_seconds = static_cast<std::int16_t>(record.seconds);
    m_speed = static_cast<std::int16_t>(record.speed);
    // The flags are set whole, not added to: appendRows assigns record after record to one row,
    // and a `counted` left from the last drill would give this one errors it does not have.
    m_flags = present | (record.errors ? counted : 0);
    return *this;
}

// Does not check for presence. reset() clears only the flags, so reading an emptied record gives
// the old numbers without errors; test has_value() first.
DrillRecord RowRecord::operator*() const
{
    DrillRecord record;
    record.drill = static_cast<DrillCode>(m_drill);
    record.units = m_units;
    if ((m_flags & counted) != 0) {
        record.errors = m_errors;
    }
    record.seconds = m_seconds;
    record.speed = m_speed;
    return record;
}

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
    // Kept in 16 bits, so file numbers must stay below 65536.
    row.file = static_cast<std::uint16_t>(file);
    row.account = entry.account;
    if (entry.drills.empty()) {
        rows.push_back(row);
    }
    // One row is reused and only its record changes, so the rows of an entry share pupil, time,
    // file and account.
    for (const DrillRecord& record : entry.drills) {
        row.record = record;
        rows.push_back(row);
    }
}

std::size_t entryKey(const ResultsEntry& entry)
{
    // The texts enter the hash by number, not by letters, so keys can be compared only between
    // entries whose texts are of the same table.
    std::size_t key = qHashMulti(0, entry.date.toJulianDay(), entry.time.msecsSinceStartOfDay(),
                                 entry.surname.id(), entry.account.id());
    // Each drill is hashed on top of the key so far, so their order counts as well. Uncounted
    // errors go in as -1 to differ from a counted 0.
    for (const DrillRecord& record : entry.drills) {
        key = qHashMulti(key, static_cast<int>(record.drill), record.units,
                         record.errors.value_or(-1), record.seconds, record.speed);
    }
    return key;
}

std::vector<JournalRow> journalRows(const std::vector<ResultsSource>& sources, TextTable& texts)
{
    std::vector<JournalRow> rows;
    std::unordered_set<std::size_t> seen;
    for (std::size_t file = 0; file < sources.size(); ++file) {
        // Entries already read into this table keep their numbers and need no lookup.
        const bool ofTexts = sources[file].parsed.texts.get() == &texts;
        // Taken by copy, because the texts may be replaced below while the sources stay as they
        // are.
        for (ResultsEntry entry : sources[file].parsed.entries) {
            // This has to come before entryKey: with numbers from different tables, the same entry
            // in two files would hash differently and be given twice.
            if (!ofTexts) {
                entry.surname = texts.add(entry.surname);
                entry.account = texts.add(entry.account);
            }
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
        // For "a/комп3/Трен.txt" and "a/комп4/Трен.txt" depth 1 clashes on the file name and depth
        // 2 does not, so the labels are "комп3/Трен.txt" and "комп4/Трен.txt".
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
        // Stops at the whole path at the latest, which also keeps `mine.sliced` in range; a
        // shorter path of another file is ruled out by the size test in `clashes`.
        while (depth < mine.size() && clashes(depth)) {
            ++depth;
        }
        // A path with no parts, such as "/", is its own label.
        labels << (mine.isEmpty() ? paths[i] : mine.sliced(mine.size() - depth).join('/'));
    }
    return labels;
}

QString cellText(const JournalRow& row, JournalColumn column, const QStringList& labels,
                 CellStyle style)
{
    const bool units = style == CellStyle::withUnits;
    // These columns are filled even for an entry without drills, so they are settled before the
    // record is looked at.
    switch (column) {
        case JournalColumn::pupil:
            return row.pupil;
        case JournalColumn::when:
            return results_text::dateTimeText(QDateTime(row.date, row.time));
        case JournalColumn::file:
            return row.file < labels.size() ? labels[row.file] : QString();
        case JournalColumn::account:
            return row.account;
        default:
            break;
    }
    if (!row.record) {
        return {};
    }
    // `*row.record` builds a temporary DrillRecord; binding it to a const reference keeps it alive
    // to the end of the function.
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
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Thursday goes back 3 days, a
            // Sunday 6, and a Monday stays.
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            return {monday, monday.addDays(6)};
        }
        case DayRange::period:
            // Ends given the wrong way round are swapped, since RowFilter would otherwise accept
            // no day at all.
            return periodFrom <= periodTo ? Days{periodFrom, periodTo} : Days{periodTo, periodFrom};
        case DayRange::all:
            break;
    }
    // Two null dates, which RowFilter::accepts takes as no bound on either side.
    return {};
}

bool RowFilter::accepts(const JournalRow& row) const
{
    if ((pupil && row.pupil != *pupil) || (pupils && !pupils->contains(row.pupil))) {
        return false;
    }
    // Both ends belong to the range, so equal ends choose a single day.
    if ((days.from.isValid() && row.date < days.from) ||
        (days.to.isValid() && row.date > days.to)) {
        return false;
    }
    if (file && row.file != *file) {
        return false;
    }
    // Asking for a drill also drops the rows of entries without drills.
    return !drill || (row.record && row.record->drill == *drill);
}

std::vector<int> filteredRows(const std::vector<JournalRow>& rows, const TextTable& texts,
                              const RowFilter& filter)
{
    // The surnames asked for by their numbers, so that a million rows compare no text.
    std::optional<InternedText> pupil;
    if (filter.pupil) {
        pupil = texts.find(*filter.pupil);
        if (!pupil) {
            return {};  // no row has it
        }
    }
    std::vector<bool> ofPupils;
    if (filter.pupils) {
        ofPupils.assign(texts.count(), false);
        // A spelling the table does not hold can be in no row and is passed over.
        for (const QString& spelling : *filter.pupils) {
            if (const std::optional<InternedText> text = texts.find(spelling)) {
                ofPupils[text->id()] = true;
            }
        }
    }
    // The surnames are checked by number in the loop, so they are taken out of the copy; otherwise
    // accepts() would compare them again as text.
    RowFilter rest = filter;
    rest.pupil.reset();
    rest.pupils.reset();
    std::vector<int> kept;
    kept.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        // Tests `filter.pupils` and not whether anything is marked: an empty set is still a
        // filter, and keeps no row.
        if ((pupil && row.pupil != *pupil) || (filter.pupils && !ofPupils[row.pupil.id()])) {
            continue;
        }
        if (rest.accepts(row)) {
            kept.push_back(static_cast<int>(i));
        }
    }
    return kept;
}

void sortRows(std::vector<int>& order, const std::vector<JournalRow>& rows, const TextTable& texts,
              JournalColumn column, bool ascending, const QStringList& labels)
{
    auto sortBy = [&](auto keyOf) { sortByKeys(order, rows, ascending, keyOf); };
    switch (column) {
        case JournalColumn::pupil: {
            // Ranks are made from all the rows, not just those in `order`, so any index in it
            // finds its rank.
            const std::vector<std::uint32_t> ranks =
                alphabeticalRanks(distinctTexts(rows, texts, &JournalRow::pupil), texts);
            sortBy([&](const JournalRow& row) { return Key{ranks[row.pupil.id()]}; });
            break;
        }
        case JournalColumn::when:
            sortBy([](const JournalRow& row) {
                // Whole seconds on one scale across days. Milliseconds are dropped, so entries of
                // the same second count as equal and keep their order.
                return Key{row.date.toJulianDay() * 86400 + row.time.msecsSinceStartOfDay() / 1000};
            });
            break;
        case JournalColumn::file: {
            // Files with the same label share a rank: labels Б, А, Б give the names А, Б and the
            // ranks 1, 0, 1.
            QStringList names = labels;
            names.removeDuplicates();
            names = sortedAlphabetically(names);
            std::vector<std::uint32_t> rankOfFile;
            for (const QString& label : labels) {
                rankOfFile.push_back(static_cast<std::uint32_t>(names.indexOf(label)));
            }
            sortBy([&](const JournalRow& row) {
                // A file number without a label sorts together with the first label.
                return row.file < rankOfFile.size() ? Key{rankOfFile[row.file]} : Key{0};
            });
            break;
        }
        case JournalColumn::account: {
            const std::vector<std::uint32_t> ranks =
                alphabeticalRanks(distinctTexts(rows, texts, &JournalRow::account), texts);
            sortBy([&](const JournalRow& row) {
                // An empty account counts as no value and goes last either way, whereas an empty
                // surname is ranked like any other.
                return row.account.isEmpty() ? Key{} : Key{ranks[row.account.id()]};
            });
            break;
        }
        default:
            sortBy([column](const JournalRow& row) { return numberKey(row, column); });
            break;
    }
}

QStringList sortedAlphabetically(QStringList texts)
{
    const QCollator collator = russianCollator();
    std::sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
        return alphabeticallyBefore(collator, a, b);
    });
    return texts;
}

// Surnames that differ only in letter case are separate texts and are both listed.
QStringList pupilsOf(const std::vector<JournalRow>& rows, const TextTable& texts)
{
    QStringList spellings;
    for (InternedText pupil : distinctTexts(rows, texts, &JournalRow::pupil)) {
        spellings << pupil.text();
    }
    return sortedAlphabetically(spellings);
}
