// A class and its lesson days: who has no entry on a day, and the grade book of pupil × day
// with its spreadsheet file.
#include "journal/lesson_days.h"

#include <gtest/gtest.h>

namespace {

const QDate monday(2024, 3, 4);
const QDate tuesday(2024, 3, 5);
const QDate wednesday(2024, 3, 6);

JournalRow row(TextTable& texts, const char* pupil, QDate date,
               std::optional<DrillRecord> record = {})
{
    JournalRow row;
    row.pupil = texts.add(QString::fromUtf8(pupil));
    row.date = date;
    row.time = QTime(10, 0);
    row.record = record;
    return row;
}

DrillRecord speed(DrillCode code, int value)
{
    return {code, value, std::nullopt, 60, value};
}

std::vector<int> all(const std::vector<JournalRow>& rows)
{
    std::vector<int> indices(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        indices[i] = static_cast<int>(i);
    }
    return indices;
}

const SchoolClass fiveA{QStringLiteral("5А"),
                        {QStringLiteral("Белов"), QStringLiteral("Ёлкина"),
                         QStringLiteral("Иванова"), QStringLiteral("Петров")}};

TEST(PupilsWithoutEntry, MatchedByPupilKeyOnThatDayOnly)
{
    TextTable texts;
    const std::vector<JournalRow> rows{
        row(texts, "Белoв ", monday),    // Latin o and a trailing space: still Белов
        row(texts, "елкина", monday),    // lower case, е for ё
        row(texts, "Иванова", tuesday),  // came, but on another day
        row(texts, "Петрова", monday),   // another pupil, not Петров
        row(texts, "Сидоров", monday),   // not of the class
    };
    struct Case {
        QDate day;
        QStringList absent;
    };
    const std::vector<Case> cases{
        {monday, {"Иванова", "Петров"}},
        {tuesday, {"Белов", "Ёлкина", "Петров"}},
        {wednesday, {"Белов", "Ёлкина", "Иванова", "Петров"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pupilsWithoutEntry(fiveA, rows, c.day), c.absent)
            << c.day.toString().toStdString();
    }
    EXPECT_TRUE(pupilsWithoutEntry(SchoolClass{QStringLiteral("6Б"), {}}, rows, monday).isEmpty());
}

// Белов runs level 2 three times on Monday, once on Wednesday with level 3 too; Ёлкина comes
// on Tuesday and leaves without a drill; Иванова is in the class but never comes.
std::vector<JournalRow> lessons(TextTable& texts)
{
    return {
        row(texts, "Белов", monday, speed(DrillCode::Ру2, 20)),
        row(texts, "Белов ", monday, speed(DrillCode::Ру2, 31)),
        row(texts, "Белов", monday, speed(DrillCode::Ру2, 25)),
        row(texts, "Ёлкина", tuesday),
        row(texts, "Белов", wednesday, speed(DrillCode::Ру3, 9)),
        row(texts, "Белов", wednesday, speed(DrillCode::Ру2, 33)),
        row(texts, "Сидоров", wednesday, speed(DrillCode::Ру2, 40)),
    };
}

QStringList textOf(const GradeBook& book)
{
    QStringList lines;
    for (qsizetype line = 0; line < book.pupils.size(); ++line) {
        QStringList cells{book.pupils[line]};
        for (const GradeCell& cell : book.cells[static_cast<std::size_t>(line)]) {
            cells << gradeCellText(book, cell);
        }
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

TEST(GradeBook, APupilALineALessonDayAColumnTheBestOfEachDrill)
{
    TextTable texts;
    const std::vector<JournalRow> rows = lessons(texts);
    const GradeBook book = gradeBook(rows, all(rows));
    EXPECT_EQ(book.days, (std::vector<QDate>{monday, tuesday, wednesday}));
    // Without a class every spelling is its own line, as in the rest of the journal.
    EXPECT_EQ(textOf(book), (QStringList{
                                "Белов | Ру2 25 |  | Ру2 33, Ру3 9",
                                "Белов  | Ру2 31 |  | ",
                                "Ёлкина |  | — | ",
                                "Сидоров |  |  | Ру2 40",
                            }))
        << textOf(book).join('\n').toStdString();
}

TEST(GradeBook, AClassGivesItsPupilsInItsOrderBySurnameKeyTheAbsentToo)
{
    TextTable texts;
    const std::vector<JournalRow> rows = lessons(texts);
    const GradeBook book = gradeBook(rows, all(rows), &fiveA);
    EXPECT_EQ(textOf(book), (QStringList{
                                "Белов | Ру2 31 |  | Ру2 33, Ру3 9",
                                "Ёлкина |  | — | ",
                                "Иванова |  |  | ",
                                "Петров |  |  | ",
                            }))
        << textOf(book).join('\n').toStdString();
    EXPECT_EQ(gradeCellDetails(book.cells[0][0]),
              QStringLiteral("Русский, 2 уровень: лучшая скорость 31 в минуту, попыток 3"));
}

// The journal's filters chose one drill: the cells are bare numbers, and only the days that
// have an entry among the rows chosen are columns.
TEST(GradeBook, OneDrillChosenGivesNumbersAndItsDaysOnly)
{
    TextTable texts;
    const std::vector<JournalRow> rows = lessons(texts);
    std::vector<int> level3;
    for (int i : all(rows)) {
        const auto& record = rows[static_cast<std::size_t>(i)].record;
        if (record && record->drill == DrillCode::Ру3) {
            level3.push_back(i);
        }
    }
    const GradeBook book = gradeBook(rows, level3, &fiveA);
    EXPECT_EQ(book.days, std::vector<QDate>{wednesday});
    EXPECT_EQ(textOf(book), (QStringList{"Белов | 9", "Ёлкина | ", "Иванова | ", "Петров | "}));
}

TEST(GradeBook, ItsSpreadsheetFileIsQuotedAsTheTablesIs)
{
    TextTable texts;
    std::vector<JournalRow> rows = lessons(texts);
    rows.push_back(row(texts, "=Ёлкина;1", tuesday, speed(DrillCode::Ан1, 12)));
    const QByteArray csv = gradeBookCsv(gradeBook(rows, all(rows)));
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF") +
                       QStringLiteral("Ученик;2024-03-04;2024-03-05;2024-03-06\r\n"
                                      "\"'=Ёлкина;1\";;Ан1 12;\r\n"
                                      "Белов;Ру2 25;;\"Ру2 33, Ру3 9\"\r\n"
                                      "Белов ;Ру2 31;;\r\n"
                                      "Ёлкина;;—;\r\n"
                                      "Сидоров;;;Ру2 40\r\n")
                           .toUtf8())
        << csv.toStdString();
}

}  // namespace
