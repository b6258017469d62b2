#pragma once

#include "journal/results_entry.h"
#include "journal/results_source.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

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

struct JournalRow {
    QString pupil;
    QDate date;
    QTime time;
    std::optional<DrillRecord> record;  // none for an entry without drills
    int file = 0;                       // index of its results file among those opened
    QString account;                    // login from the companion file, or empty
};

// An entry found in several files (overlapping copies of one computer's file) gives its rows
// once, from the first file that holds it: same time, pupil, account and numbers.
std::vector<JournalRow> journalRows(const std::vector<ResultsSource>& sources);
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

// The rows a filter keeps, as indices in their original order.
std::vector<int> filteredRows(const std::vector<JournalRow>& rows, const RowFilter& filter);

// Sorts row indices by one column. Equal rows keep their order, so sorting by pupil after
// sorting by date leaves each pupil's rows in date order. Rows without a value in the column
// (no errors on a word drill, no drill at all) come last either way.
void sortRows(std::vector<int>& order, const std::vector<JournalRow>& rows, JournalColumn column,
              bool ascending, const QStringList& labels);

// The pupils' surnames in alphabetical order, each once.
QStringList pupilsOf(const std::vector<JournalRow>& rows);
