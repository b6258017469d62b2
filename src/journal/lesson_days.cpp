/*
 * Matches journal rows to the pupils of a class and builds the grade book, a grid of pupils by
 * days. Class pupils and rows are compared through pupilKey, so different spellings with one key
 * count as one pupil; without a class each spelling stands alone. gradeBook gathers the chosen
 * rows into a sparse map of tallies first, because the days that become columns are known only
 * after the last row, and then spreads it over the full grid. The cell texts and the CSV are made
 * from the finished book.
 */
#include "journal/lesson_days.h"

#include "journal/journal_csv.h"
#include "journal/pupil_names.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace {

QSet<QString> keysOf(const SchoolClass& schoolClass)
{
    QSet<QString> keys;
    for (const QString& pupil : schoolClass.pupils) {
        keys.insert(pupilKey(pupil));
    }
    return keys;
}

// One cell as it is filled: the best speed and the runs of each drill.
struct Tally {
    bool came = false;
    // Indexed by the value of DrillCode, one slot per drill whether it was done or not.
    std::array<DayBest, drillCount> drills{};
};

GradeCell cellOf(const Tally& tally)
{
    GradeCell cell;
    cell.came = tally.came;
    // Only drills with runs are kept, in the order of their codes. A pupil who came and did none
    // gets a cell with `came` set and no drills, which the texts below tell apart from absence.
    for (const DayBest& best : tally.drills) {
        if (best.runs > 0) {
            cell.drills.push_back(best);
        }
    }
    return cell;
}

}  // namespace

QSet<QString> spellingsOfClass(const SchoolClass& schoolClass, const std::vector<JournalRow>& rows)
{
    const QSet<QString> keys = keysOf(schoolClass);
    // Collects the spellings as the rows have them, not the keys, so the result can serve as
    // RowFilter::pupils, which compares exact texts.
    QSet<QString> spellings;
    QSet<QString> seen;  // a pupil's thousand rows cost one key
    for (const JournalRow& row : rows) {
        if (!seen.contains(row.pupil)) {
            seen.insert(row.pupil);
            if (keys.contains(pupilKey(row.pupil))) {
                spellings.insert(row.pupil);
            }
        }
    }
    return spellings;
}

QStringList pupilsWithoutEntry(const SchoolClass& schoolClass, const std::vector<JournalRow>& rows,
                               QDate day)
{
    QSet<QString> came;
    for (const JournalRow& row : rows) {
        if (row.date == day) {
            came.insert(pupilKey(row.pupil));
        }
    }
    QStringList missing;
    // Goes through the class list, so the answer keeps its order and its spelling of the names.
    for (const QString& pupil : schoolClass.pupils) {
        if (!came.contains(pupilKey(pupil))) {
            missing << pupil;
        }
    }
    return missing;
}

GradeBook gradeBook(const std::vector<JournalRow>& rows, const std::vector<int>& chosen,
                    const SchoolClass* schoolClass)
{
    GradeBook book;
    // Where each row goes: the pupil's line, found by key in a class, by spelling otherwise.
    QHash<QString, int> lineOf;
    auto lineKey = [&](const QString& pupil) {
        return schoolClass != nullptr ? pupilKey(pupil) : pupil;
    };
    if (schoolClass != nullptr) {
        book.pupils = schoolClass->pupils;
    } else {
        QStringList pupils;
        QSet<QString> seen;
        for (int index : chosen) {
            const QString& pupil = rows[static_cast<std::size_t>(index)].pupil;
            if (!seen.contains(pupil)) {
                seen.insert(pupil);
                pupils << pupil;
            }
        }
        book.pupils = sortedAlphabetically(pupils);
    }
    for (int line = 0; line < book.pupils.size(); ++line) {
        // If two pupils of a class have the same key, the later line replaces the earlier one and
        // receives the rows.
        lineOf.insert(lineKey(book.pupils[line]), line);
    }

    std::set<QDate> days;
    std::set<DrillCode> drills;
    std::map<std::pair<int, QDate>, Tally> tallies;
    QHash<QString, int> lineOfSpelling;  // each spelling's key found once
    for (int index : chosen) {
        const JournalRow& row = rows[static_cast<std::size_t>(index)];
        auto known = lineOfSpelling.constFind(row.pupil);
        if (known == lineOfSpelling.constEnd()) {
            // The -1 of a pupil outside the class is remembered too, so strangers' rows also cost
            // one key per spelling.
            known = lineOfSpelling.insert(row.pupil, lineOf.value(lineKey(row.pupil), -1));
        }
        // Comes before the day is noted, so a day on which only others came gets no column.
        if (*known < 0) {
            continue;  // not a pupil of the class
        }
        days.insert(row.date);
        // Made on first use, so a row without a record still leaves a tally, and with it the mark
        // that the pupil came.
        Tally& tally = tallies[{*known, row.date}];
        tally.came = true;
        if (row.record) {
            DayBest& best = tally.drills[static_cast<std::size_t>(row.record->drill)];
            best.drill = row.record->drill;
            drills.insert(best.drill);
            // The first run sets the best outright, whatever the field held before. Speeds 40, 55,
            // 48 end as best 55 with 3 runs.
            best.best = best.runs == 0 ? row.record->speed : std::max(best.best, row.record->speed);
            ++best.runs;
        }
    }
    book.days.assign(days.begin(), days.end());
    book.oneDrill = drills.size() == 1;
    // Every pupil gets a cell for every day; pairs without a tally keep the default cell.
    book.cells.assign(static_cast<std::size_t>(book.pupils.size()),
                      std::vector<GradeCell>(book.days.size()));
    for (const auto& [where, tally] : tallies) {
        // The days come sorted from the set and each tally's date was put into it, so the search
        // always lands on the exact day.
        const auto day = std::lower_bound(book.days.begin(), book.days.end(), where.second);
        book.cells[static_cast<std::size_t>(where.first)]
                  [static_cast<std::size_t>(day - book.days.begin())] = cellOf(tally);
    }
    return book;
}

QString gradeCellText(const GradeBook& book, const GradeCell& cell)
{
    if (!cell.came) {
        return {};
    }
    if (cell.drills.empty()) {
        return QStringLiteral("—");
    }
    // One drill in the whole book: the code on every cell would only repeat itself.
    if (book.oneDrill) {
        // With a single drill in the book, a cell that has drills has exactly one, so the front is
        // all of it.
        return QString::number(cell.drills.front().best);
    }
    QStringList parts;
    for (const DayBest& best : cell.drills) {
        parts << QStringLiteral("%1 %2").arg(drillName(best.drill)).arg(best.best);
    }
    return parts.join(QStringLiteral(", "));
}

QString gradeCellDetails(const GradeCell& cell)
{
    if (!cell.came) {
        return QStringLiteral("Нет записей за этот день");
    }
    if (cell.drills.empty()) {
        return QStringLiteral("Был, но не выполнил ни одного упражнения");
    }
    QStringList lines;
    for (const DayBest& best : cell.drills) {
        lines << QStringLiteral("%1: лучшая скорость %2 в минуту, попыток %3")
                     .arg(drillTitle(best.drill))
                     .arg(best.best)
                     .arg(best.runs);
    }
    return lines.join(QLatin1Char('\n'));
}

QByteArray gradeBookCsv(const GradeBook& book)
{
    using journal_csv::Kind;
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the
    // Cyrillic text.
    QByteArray out = QByteArrayLiteral("\xEF\xBB\xBF");
    journal_csv::appendField(out, QStringLiteral("Ученик"), Kind::number);
    for (QDate day : book.days) {
        out += ';';
        // An ISO date is digits and hyphens, so Latin-1 loses nothing and the field needs no
        // quoting.
        out += day.toString(Qt::ISODate).toLatin1();
    }
    out += "\r\n";
    for (qsizetype line = 0; line < book.pupils.size(); ++line) {
        journal_csv::appendField(out, book.pupils[line], Kind::text);
        // Each line holds as many cells as the book has days, empty ones included, so the values
        // stay under their dates.
        for (const GradeCell& cell : book.cells[static_cast<std::size_t>(line)]) {
            out += ';';
            journal_csv::appendField(out, gradeCellText(book, cell), Kind::number);
        }
        out += "\r\n";
    }
    return out;
}
