#pragma once

#include "journal/interned_text.h"
#include "journal/results_entry.h"
#include "journal/results_source.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The journal's table: one row per drill of every entry read, and one row for an entry in
// which the pupil counted nothing (the pupil came, and left no drill).
enum class JournalColumn {
    pupil,
    when,
    drill,
    units,
    errors,
    seconds,
    minutes,
    speed,
    file,
    account
};
inline constexpr int journalColumnCount = 10;

QString columnTitle(JournalColumn column);

// A drill's numbers in ten bytes (the trainer writes only 16-bit values), read as the
// DrillRecord they came from: `row.record->speed`, `*row.record`, and none for an entry
// without drills.
class RowRecord {
public:
    RowRecord() = default;
    RowRecord(std::nullopt_t) {}                              // NOLINT: as an empty optional
    RowRecord(const DrillRecord& record) { *this = record; }  // NOLINT
    RowRecord(const std::optional<DrillRecord>& record)       // NOLINT
    {
        if (record) {
            *this = *record;
        }
    }
    RowRecord& operator=(const DrillRecord& record);

    bool has_value() const { return (m_flags & present) != 0; }  // NOLINT: as std::optional
    explicit operator bool() const { return has_value(); }
    void reset() { m_flags = 0; }
    DrillRecord operator*() const;

    // `row.record->units`: the numbers of a present record.
    struct Numbers {
        DrillRecord record;
        const DrillRecord* operator->() const { return &record; }
    };
    Numbers operator->() const { return {**this}; }

private:
    static constexpr std::uint8_t present = 1;
    static constexpr std::uint8_t counted = 2;  // the errors were counted

    std::int16_t m_units = 0;
    std::int16_t m_errors = 0;
    std::int16_t m_seconds = 0;
    std::int16_t m_speed = 0;
    std::uint8_t m_drill = 0;
    std::uint8_t m_flags = 0;
};

// 40 bytes, the two texts a pointer each: a school's years of two million rows take 80 MB.
// The texts are of the table of the load the row came from: rows of two loads are never
// mixed, and whoever keeps rows keeps their table.
struct JournalRow {
    InternedText pupil;
    InternedText account;  // login from the companion file, or empty
    QDate date;
    QTime time;
    std::uint16_t file = 0;  // index of its results file among those opened
    RowRecord record;        // none for an entry without drills
};
static_assert(sizeof(JournalRow) <= 40);

// An entry found in several files (overlapping copies of one computer's file) gives its rows
// once, from the first file that holds it: same time, pupil, account and numbers.
// The rows' texts are those of `texts`, whatever tables the entries' texts were of.
std::vector<JournalRow> journalRows(const std::vector<ResultsSource>& sources, TextTable& texts);
// A hash of everything an entry says, the same for identical entries in any file.
std::size_t entryKey(const ResultsEntry& entry);
// The rows of one entry of file number `file`, appended.
void appendRows(std::vector<JournalRow>& rows, const ResultsEntry& entry, int file);

// Names that tell the opened files apart in the table: the file name alone when that is
// enough, otherwise as many of its last folders as it takes ("комп3/Трен.txt").
QStringList fileLabels(const QStringList& paths);

// "Русский, 1 уровень" … "English, 3 уровень": the drill as the pupil saw it on the results
// screen.
QString drillTitle(DrillCode drill);

// How a cell is written: on screen and on paper with its unit ("25 зн", "12 зн/мин"), in a
// spreadsheet as the bare number.
enum class CellStyle { withUnits, bareNumbers };
QString cellText(const JournalRow& row, JournalColumn column, const QStringList& labels,
                 CellStyle style);

// Which days the table shows.
enum class DayRange { all, today, thisWeek, period };
struct Days {
    QDate from;  // null: no bound
    QDate to;

    bool operator==(const Days&) const = default;
};
// The week runs from Monday to Sunday, as in a Russian school diary.
Days daysOf(DayRange range, QDate today, QDate periodFrom, QDate periodTo);

struct RowFilter {
    std::optional<QString> pupil;         // none: every pupil (a surname may be empty)
    std::optional<QSet<QString>> pupils;  // none: every pupil; else only these spellings
    Days days;
    std::optional<DrillCode> drill;  // none: every drill, and entries without drills
    std::optional<int> file;         // none: every file (every computer of a class)

    bool accepts(const JournalRow& row) const;
    bool operator==(const RowFilter&) const = default;
};

// The rows a filter keeps, as indices in their original order. `texts` is the rows' table.
std::vector<int> filteredRows(const std::vector<JournalRow>& rows, const TextTable& texts,
                              const RowFilter& filter);

// Sorts row indices by one column. Equal rows keep their order, so sorting by pupil after
// sorting by date leaves each pupil's rows in date order. Rows without a value in the column
// (no errors on a word drill, no drill at all) come last either way.
void sortRows(std::vector<int>& order, const std::vector<JournalRow>& rows, const TextTable& texts,
              JournalColumn column, bool ascending, const QStringList& labels);

// In Russian alphabetical order, letter case aside ("петров" before "Петров" when both are).
QStringList sortedAlphabetically(QStringList texts);
// The pupils' surnames in alphabetical order, each once.
QStringList pupilsOf(const std::vector<JournalRow>& rows, const TextTable& texts);
