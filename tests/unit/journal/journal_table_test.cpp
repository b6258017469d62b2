// The journal's table without widgets: rows, labels of files, filters, sorting, the
// spreadsheet file, the chart figures and the command-line mode.
#include "journal/class_folder.h"
#include "journal/csv_command.h"
#include "journal/journal_csv.h"
#include "journal/journal_rows.h"
#include "journal/journal_stats.h"
#include "journal/unread_summary.h"

#include "parsed_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>

#include <sys/resource.h>

namespace {

// Every row gets the time 10:00, so two rows of one date differ only in pupil, drill and file. The
// surname is interned in the table passed in, and the tests hand that same table to the filters
// and sorts. The account is left unset.
JournalRow row(TextTable& texts, const char* pupil, QDate date, std::optional<DrillRecord> record,
               int file = 0)
{
    JournalRow row;
    row.pupil = texts.add(QString::fromUtf8(pupil));
    row.date = date;
    row.time = QTime(10, 0);
    row.record = record;
    row.file = file;
    return row;
}

// The arguments are not in the order of the record's fields: errors come last here so that they
// can be left out, which means "not counted" and not zero. The 60 is the seconds, so each such
// drill lasts one minute unless a test changes it.
DrillRecord drill(DrillCode code, int units, int speed, std::optional<int> errors = {})
{
    return {code, units, errors, 60, speed};
}

// Gives the indices 0 to size - 1, the order in which no row is filtered out or moved. The
// journal's functions take rows through such index lists and not as copied rows.
std::vector<int> all(const std::vector<JournalRow>& rows)
{
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

TEST(JournalFileLabels, AsShortAsTellsTheFilesApart)
{
    // Labels answer paths by position, one for each path, also where two paths are equal.
    struct Case {
        QStringList paths;
        QStringList labels;
    };
    const std::vector<Case> cases{
        {{"/var/lib/tapotop/Трен.txt"}, {"Трен.txt"}},
        {{"/mnt/класс/комп1/Трен.txt", "/mnt/класс/комп2/Трен.txt", "/tmp/старый.txt"},
         {"комп1/Трен.txt", "комп2/Трен.txt", "старый.txt"}},
        {{"/a/x/Трен.txt", "/b/x/Трен.txt"}, {"a/x/Трен.txt", "b/x/Трен.txt"}},
        // The same file opened twice needs no longer name.
        {{"/a/Трен.txt", "/a/Трен.txt"}, {"Трен.txt", "Трен.txt"}},
        {{"Трен.txt", "копия/Трен.txt"}, {"Трен.txt", "копия/Трен.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileLabels(c.paths), c.labels) << c.paths.join(", ").toStdString();
    }
}

TEST(JournalDays, TodayThisWeekAndAPeriod)
{
    const QDate wednesday(2024, 3, 6);
    const QDate monday(2024, 3, 4);
    const QDate sunday(2024, 3, 10);
    EXPECT_EQ(daysOf(DayRange::today, wednesday, {}, {}).from, wednesday);
    EXPECT_EQ(daysOf(DayRange::today, wednesday, {}, {}).to, wednesday);
    // Both edges of the week and a day inside it must give the same Monday to Sunday. Sunday is
    // the telling one: with weeks counted from Sunday it would begin the next week.
    for (const QDate& day : {monday, wednesday, sunday}) {
        const Days week = daysOf(DayRange::thisWeek, day, {}, {});
        EXPECT_EQ(week.from, monday) << day.toString().toStdString();
        EXPECT_EQ(week.to, sunday) << day.toString().toStdString();
    }
    // A period typed backwards is read forwards.
    const Days period = daysOf(DayRange::period, wednesday, sunday, monday);
    EXPECT_EQ(period.from, monday);
    EXPECT_EQ(period.to, sunday);
    // The period's two dates are passed here too, but this range ignores them and leaves its start
    // invalid, meaning no bound.
    EXPECT_FALSE(daysOf(DayRange::all, wednesday, monday, sunday).from.isValid());
}

class JournalRowsTest : public testing::Test {
protected:
    // Must stay declared before the rows: members are initialised in order of declaration, and the
    // rows' initialisers already add their surnames to this table.
    TextTable texts;
    // The tests name these rows by index. Row 2 has no drill, row 3 is the only one of the second
    // file and falls in the next week, and row 4 has an empty surname. Rows 1 and 3 have a drill
    // without an error count. A row added in the middle would shift the expected indices.
    std::vector<JournalRow> rows{
        row(texts, "Петрова", QDate(2024, 3, 4), drill(DrillCode::Ру2, 30, 15, 2)),
        row(texts, "Сидоров", QDate(2024, 3, 5), drill(DrillCode::Ру3, 12, 6)),
        row(texts, "Ёлкин", QDate(2024, 3, 6), std::nullopt),
        row(texts, "Петрова", QDate(2024, 3, 11), drill(DrillCode::Ру3, 20, 10), 1),
        row(texts, "", QDate(2024, 3, 6), drill(DrillCode::Ру2, 40, 20, 0)),
    };
    // Indexed by a row's file number: 0 is комп1, 1 is комп2.
    QStringList labels{"комп1/Трен.txt", "комп2/Трен.txt"};

    std::vector<std::string> pupilsIn(const std::vector<int>& order) const
    {
        std::vector<std::string> pupils;
        for (int i : order) {
            pupils.push_back(rows[static_cast<std::size_t>(i)].pupil.text().toStdString());
        }
        return pupils;
    }
};

TEST_F(JournalRowsTest, FiltersByPupilDaysAndDrill)
{
    RowFilter filter;
    // A filter with nothing set lets every row through, also the one without a drill and the one
    // without a surname.
    EXPECT_EQ(filteredRows(rows, texts, filter).size(), rows.size());
    filter.pupil = QStringLiteral("Петрова");
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{0, 3}));
    filter.pupil = QString();  // the pupil who left the surname empty
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{4}));
    // Takes the condition off altogether. An empty surname set in the filter is still a condition
    // and matches row 4 alone, so clearing the text would not be enough.
    filter.pupil.reset();
    filter.days = daysOf(DayRange::thisWeek, QDate(2024, 3, 6), {}, {});
    // The week runs from 4 to 10 March, so only row 3, of 11 March, drops out.
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{0, 1, 2, 4}));
    // A drill chosen leaves out the entries without drills.
    filter.drill = DrillCode::Ру2;
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{0, 4}));
    // One computer of a class.
    filter = RowFilter{};
    filter.file = 1;
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{3}));
    filter.file = 0;
    filter.pupil = QStringLiteral("Петрова");
    // Conditions add up: row 3 is Петрова's too, but comes from file 1.
    EXPECT_EQ(filteredRows(rows, texts, filter), (std::vector<int>{0}));
}

TEST_F(JournalRowsTest, SortsEveryWayWithMissingValuesLast)
{
    // One index list is sorted again and again in place, so each sort starts from the order the
    // one before left. Moving or removing a call can change what a later one gives for equal
    // values.
    std::vector<int> order = all(rows);
    sortRows(order, rows, texts, JournalColumn::pupil, true, labels);
    // Ё sorts with Е, before П, as in a class list.
    EXPECT_EQ(pupilsIn(order),
              (std::vector<std::string>{"", "Ёлкин", "Петрова", "Петрова", "Сидоров"}));
    sortRows(order, rows, texts, JournalColumn::speed, false, labels);
    // Speeds are 20, 15, 10 and 6 for rows 4, 0, 3 and 1. Row 2 has none and stays last here and
    // in the ascending sort below, so turning the direction round does not simply reverse the
    // list.
    EXPECT_EQ(order, (std::vector<int>{4, 0, 3, 1, 2}));
    sortRows(order, rows, texts, JournalColumn::speed, true, labels);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 0, 4, 2}));
    sortRows(order, rows, texts, JournalColumn::errors, true, labels);
    // Only rows 4 and 0 have an error count, 0 and 2. The other three follow as 1, 3, 2, the
    // relative order the speed sort left them in, not the order of their indices or dates.
    EXPECT_EQ(order, (std::vector<int>{4, 0, 1, 3, 2}));
    sortRows(order, rows, texts, JournalColumn::when, false, labels);
    // Row 3 is the latest, of 11 March. Only the front is checked, since rows 2 and 4 share one
    // date and time.
    EXPECT_EQ(order.front(), 3);
    sortRows(order, rows, texts, JournalColumn::file, false, labels);
    EXPECT_EQ(order.front(), 3);
}

TEST_F(JournalRowsTest, CellsWithUnitsOnScreenAndBareInASpreadsheet)
{
    // Level 3 is counted in words, hence "сл" in the cells below. This row has no error count.
    const JournalRow& words = rows[1];
    EXPECT_EQ(cellText(words, JournalColumn::drill, labels, CellStyle::withUnits),
              QStringLiteral("Русский, 3 уровень"));
    EXPECT_EQ(cellText(words, JournalColumn::units, labels, CellStyle::withUnits),
              QStringLiteral("12 сл"));
    EXPECT_EQ(cellText(words, JournalColumn::speed, labels, CellStyle::withUnits),
              QStringLiteral("6 сл/мин"));
    EXPECT_EQ(cellText(words, JournalColumn::speed, labels, CellStyle::bareNumbers),
              QStringLiteral("6"));
    // A count that was not recorded gives an empty cell, which a spreadsheet does not mistake for
    // zero errors.
    EXPECT_EQ(cellText(words, JournalColumn::errors, labels, CellStyle::bareNumbers), QString());
    EXPECT_EQ(cellText(rows[3], JournalColumn::file, labels, CellStyle::withUnits),
              QStringLiteral("комп2/Трен.txt"));
    JournalRow odd = words;
    DrillRecord longer = *odd.record;
    // The usual 60 seconds would give a whole minute and show no decimals. 80 / 60 = 1.333, which
    // is cut to two places and written with a decimal comma even as a bare number.
    longer.seconds = 80;
    odd.record = longer;
    EXPECT_EQ(cellText(odd, JournalColumn::minutes, labels, CellStyle::bareNumbers),
              QStringLiteral("1,33"));
}

// The file as a spreadsheet splits it with its import defaults: comma, semicolon and tab all
// separate fields; a field that opens with a quote runs to its closing quote, "" inside it
// being one quote; CR LF outside quotes ends a record.
std::vector<QStringList> spreadsheetRecords(const QString& text)
{
    // Starts with one empty record, and each line end opens another. Text that ends with CR LF
    // therefore leaves an empty record at the back, which the caller counts on.
    std::vector<QStringList> records(1);
    QString field;
    bool quoted = false;
    // True only before a field's first character. A quote opens a quoted field just there; further
    // on in a bare field it is an ordinary character.
    bool fieldStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The doubled quote has to be looked for before the closing one, or the first of the
            // pair would end the field. The second is skipped: "О""Нил" in the file reads as
            // О"Нил.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += c;
                ++i;
            } else if (c == '"') {
                // The field itself is not stored yet: that happens at the separator or line end
                // that follows.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
        } else if (c == ',' || c == ';' || c == '\t') {
            // Stored even when empty, so two separators in a row keep the later columns in their
            // places.
            records.back() << field;
            field.clear();
            fieldStart = true;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            records.back() << field;
            field.clear();
            fieldStart = true;
            records.emplace_back();
            // Steps over the LF of the pair. A CR or LF on its own is not a line end here and goes
            // into the field, as do line breaks inside quotes.
            ++i;
        } else {
            field += c;
            fieldStart = false;
        }
    }
    return records;
}

TEST_F(JournalRowsTest, SpreadsheetReadsEveryFieldWholeWithFormulasDisarmed)
{
    struct Case {
        const char* surname;
        const char* cell;  // what the spreadsheet shows
    };
    // The first five surnames hold a separator, a quote or a line break and must come back
    // unchanged. The next four begin with =, +, - or @, which a spreadsheet may take for a
    // formula, so an apostrophe is put before them. The last is plain and gets nothing.
    const std::vector<Case> cases{
        {"Иванов, Пётр", "Иванов, Пётр"},
        {"Петров; Иван", "Петров; Иван"},
        {"О\"Нил", "О\"Нил"},
        {"Таб\tуляция", "Таб\tуляция"},
        {"две\nстроки", "две\nстроки"},
        {"=HYPERLINK(\"http://x\";\"a\")", "'=HYPERLINK(\"http://x\";\"a\")"},
        {"+79001234567", "'+79001234567"},
        {"-Иванов", "'-Иванов"},
        {"@admin", "'@admin"},
        {"Ёлкин", "Ёлкин"},
    };
    std::vector<JournalRow> odd;
    for (const Case& c : cases) {
        // The error count of -2 also begins with a minus, yet is expected as a bare -2: the
        // apostrophe is for text typed by people, not for numbers.
        odd.push_back(row(texts, c.surname, QDate(2024, 3, 4), drill(DrillCode::Ру2, 5, 3, -2)));
        DrillRecord longer = *odd.back().record;
        longer.seconds = 80;  // 1,33 minutes: a decimal comma
        odd.back().record = longer;
        // The account column gets the same odd text, so it has to be quoted and disarmed just as
        // the surname is.
        odd.back().account = texts.add(QString::fromUtf8(c.surname));
    }
    odd.push_back(row(texts, "Без упражнений", QDate(2024, 3, 5), std::nullopt, 1));
    // A one-digit hour, minute and second show that the time is padded: 09:05:07.
    odd.back().time = QTime(9, 5, 7);

    const QByteArray csv = csvBytes(odd, all(odd), labels);
    // The byte order mark tells a spreadsheet that the file is UTF-8. Its three bytes are cut off
    // before the text is split.
    ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> records = spreadsheetRecords(QString::fromUtf8(csv.mid(3)));
    // With ten cases and one row without a drill this is 11 + 2 = 13 records.
    ASSERT_EQ(records.size(), odd.size() + 2);  // titles, the rows, and after the last line end
    EXPECT_EQ(records.front(),
              (QStringList{"Ученик", "Дата", "Время", "Упражнение", "Сделано", "Ошибок", "Секунд",
                           "Минут", "Скорость", "Компьютер / файл", "Учётная запись"}));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const QString cell = QString::fromUtf8(cases[i].cell);
        EXPECT_EQ(records[i + 1],
                  (QStringList{cell, "2024-03-04", "10:00:00", "Русский, 2 уровень", "5", "-2",
                               "80", "1,33", "3", "комп1/Трен.txt", cell}))
            << cases[i].surname;
    }
    // The six columns from the drill to the speed are empty but present, so the file label stays
    // in its own column.
    EXPECT_EQ(records[cases.size() + 1],
              (QStringList{"Без упражнений", "2024-03-05", "09:05:07", "", "", "", "", "", "",
                           "комп2/Трен.txt", ""}));
    EXPECT_TRUE(records.back().isEmpty()) << "the file ends with a line end";
}

TEST_F(JournalRowsTest, ClassMedianAndBestPerDrill)
{
    std::vector<JournalRow> more = rows;
    // A third result for level 2 makes the count odd, so that its median is a middle value, while
    // level 3 keeps two results and needs the mean of them: (6 + 10) / 2 = 8.
    more.push_back(row(texts, "Козлов", QDate(2024, 3, 6), drill(DrillCode::Ру2, 1, 7, 0)));
    const std::vector<DrillSummary> summary = classSummary(more, all(more));
    // The entry without a drill gives no summary of its own. The one with an empty surname still
    // counts in its drill's.
    ASSERT_EQ(summary.size(), 2U);
    EXPECT_EQ(summary[0].drill, DrillCode::Ру2);
    EXPECT_EQ(summary[0].results, 3);
    EXPECT_EQ(summary[0].median, 15);  // of 7, 15, 20
    EXPECT_EQ(summary[0].best, 20);
    EXPECT_EQ(summary[1].drill, DrillCode::Ру3);
    EXPECT_EQ(summary[1].median, 8);  // of 6 and 10
    EXPECT_EQ(summary[1].best, 10);
}

// Two weekly copies of one computer's file overlap; a second computer has an entry at the same
// moment by another pupil. Each entry gives its rows once, the overlap from the first copy.
TEST(JournalRowsFromFiles, IdenticalEntriesInSeveralFilesCountOnce)
{
    TextTable texts;
    // Each entry has exactly one drill, so one entry gives one row. All surnames go into the one
    // table that is later passed on with the sources.
    auto entry = [&texts](const char* surname, int minute, int speed) {
        ResultsEntry entry;
        entry.date = QDate(2024, 3, 4);
        entry.time = QTime(9, minute);
        entry.surname = texts.add(QString::fromUtf8(surname));
        entry.drills.push_back(drill(DrillCode::Ру2, 30, speed, 1));
        return entry;
    };
    std::vector<ResultsSource> sources(3);
    sources[0].parsed.entries = {entry("Петрова", 1, 10), entry("Сидоров", 2, 12)};
    sources[1].parsed.entries = {entry("Петрова", 1, 10), entry("Сидоров", 2, 12),
                                 entry("Петрова", 3, 14)};
    // This Петрова has the date and minute of the first file's entry but speed 11, not 10. An
    // entry is a copy only if its results agree too, so she keeps her row.
    sources[2].parsed.entries = {entry("Иванова", 1, 10), entry("Петрова", 1, 11)};
    const std::vector<JournalRow> rows = journalRows(sources, texts);
    std::vector<std::pair<std::string, int>> seen;
    for (const JournalRow& row : rows) {
        seen.emplace_back(row.pupil.text().toStdString(), row.file);
    }
    // Seven entries give five rows, in the order of the files and not of time: Петрова of 9:03
    // from file 1 stands before Иванова of 9:01 from file 2.
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, int>>{
                  {"Петрова", 0}, {"Сидоров", 0}, {"Петрова", 1}, {"Иванова", 2}, {"Петрова", 2}}));
}

// One subfolder per computer, each with its results file; anything else in the folder is not
// a computer.
TEST(JournalClassFolder, FindsEachComputersResultsFile)
{
    QTemporaryDir folder;
    for (const char* path :
         {"комп2/Трен.txt", "комп1/Трен.txt", "комп10/Трен.txt", "пустой/другое.txt", "Трен.txt"}) {
        const QString file = folder.filePath(QString::fromUtf8(path));
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        // Opening for writing is enough to create the file. It stays empty, so a computer is found
        // by the file's name and not by its contents.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(folder.filePath(QStringLiteral("папка/Трен.txt")));  // a folder, not a file
    QStringList names;
    for (const QString& file : class_folder::resultsFiles(folder.path())) {
        names << QDir(folder.path()).relativeFilePath(file);
    }
    // Sorted as text, which puts комп10 before комп2, and not in the order of creation. The file
    // lying directly in the folder belongs to no computer and is left out.
    EXPECT_EQ(names, (QStringList{"комп1/Трен.txt", "комп10/Трен.txt", "комп2/Трен.txt"}));
    EXPECT_TRUE(class_folder::resultsFiles(folder.filePath(QStringLiteral("нет"))).isEmpty());
    // The names come in the order of the files, so the two lists can be passed on together as
    // paths and labels.
    EXPECT_EQ(class_folder::computersOf(class_folder::resultsFiles(folder.path())),
              (QStringList{"комп1", "комп10", "комп2"}));
}

// What "tapotop-journal --csv" wrote, and its exit status.
struct CsvRun {
    int status = 0;
    QByteArray out;
    QByteArray errors;
};

CsvRun runCsv(const QStringList& paths, const QStringList& labels = {})
{
    QBuffer out;
    QBuffer errors;
    out.open(QIODevice::WriteOnly);
    errors.open(QIODevice::WriteOnly);
    // Both outputs go to memory, so a test can check the table and the messages apart. With no
    // labels given, the command names the files itself.
    const int status = runCsvCommand(paths, out, errors, labels);
    return {status, out.data(), errors.data()};
}

// A class folder's files, as {path in the folder, bytes}.
void writeFiles(const QTemporaryDir& folder,
                const std::vector<std::pair<const char*, QByteArray>>& files)
{
    for (const auto& [name, bytes] : files) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        // A failed ASSERT leaves only this function, which is why it returns nothing; the calling
        // test goes on to its own checks.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
}

struct CommandCase {
    const char* name;
    std::vector<QByteArray> files;  // empty bytes with a name "missing": no such file
    // The exit status expected, followed by the number of entries written, without the line of
    // titles.
    int status;
    int rows;
};

TEST(JournalCsvCommand, FailsOnlyWhenNothingCouldBeRead)
{
    const QByteArray entry = cp1251Bytes(
        "\r\n14.12.2009 9:05:30Петрова\r\n"
        " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   \r\n");
    // Bytes equal to this marker mean that the path is passed but no file is made. Empty bytes are
    // different: they make a real file of no length, which counts as read and gives status 0.
    const QByteArray missing = "<missing>";
    const std::vector<CommandCase> cases{
        {"an entry", {entry}, 0, 1},
        {"an empty file", {QByteArray()}, 0, 0},
        {"a foreign file", {"just some text\n"}, 1, 0},
        {"no such file", {missing}, 1, 0},
        {"one file missing, one read", {missing, entry}, 0, 1},
        {"two copies of one file", {entry, entry}, 0, 1},
    };
    for (const CommandCase& c : cases) {
        QTemporaryDir folder;
        QStringList paths;
        for (std::size_t i = 0; i < c.files.size(); ++i) {
            paths << folder.filePath(QString::number(i) + QStringLiteral(".txt"));
            if (c.files[i] != missing) {
                QFile file(paths.back());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(c.files[i]);
            }
        }
        const CsvRun run = runCsv(paths);
        EXPECT_EQ(run.status, c.status) << c.name;
        // The titles are written even when the command fails, hence the one line more: with no
        // file to read, 0 + 1 = 1.
        EXPECT_EQ(run.out.count("\r\n"), c.rows + 1) << c.name;
        if (c.status != 0) {
            EXPECT_FALSE(run.errors.isEmpty()) << c.name;
        }
    }
}

// Many files are merged at once, two descriptors each: more than a low soft limit allows.
TEST(JournalCsvCommand, ReadsMoreFilesThanTheSoftLimitOfOpenFiles)
{
    rlimit was{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &was), 0);
    constexpr rlim_t low = 64;
    // The 100 files below need about 200 descriptors at two each, and 4 * 64 = 256 leaves room for
    // them. Under a smaller hard limit the soft one could not be raised far enough, so the test
    // would fail for reasons of the machine.
    if (was.rlim_max < 4 * low) {
        GTEST_SKIP() << "the hard limit of open files is too low to show it";
    }
    QTemporaryDir folder;
    QStringList paths;
    constexpr int computers = 100;
    for (int computer = 0; computer < computers; ++computer) {
        paths << folder.filePath(QStringLiteral("%1.txt").arg(computer));
        QFile file(paths.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each computer's pupil left at another time: no entry is a copy of another.
        const QByteArray when = QTime(9, 0).addSecs(computer * 60).toString("H:mm:ss").toLatin1();
        // The time is plain ASCII, the same bytes in either encoding, so it can be replaced after
        // the conversion. Times run from 9:00:00 to 10:39:00. The entries have no drills, and each
        // still gives a row.
        file.write(cp1251Bytes("\r\n14.12.2009 9:05:30Петрова\r\n").replace("9:05:30", when));
    }
    // Starts from a copy so that only the soft limit changes and the old values remain for putting
    // back. The limit holds for the whole process, so nothing that can leave the test early may
    // stand between lowering and restoring it.
    rlimit lowered = was;
    lowered.rlim_cur = low;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const CsvRun run = runCsv(paths);
    ::setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.count("\r\n"), computers + 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
}

// A class folder's files are named by their computers, as in the window.
TEST(JournalCsvCommand, NamesAClassFoldersFilesByComputer)
{
    QTemporaryDir folder;
    writeFiles(folder, {{"комп7/Трен.txt", cp1251Bytes("\r\n14.12.2009 9:05:30Петрова\r\n")}});
    const QStringList files = class_folder::resultsFiles(folder.path());
    const CsvRun run = runCsv(files, class_folder::computersOf(files));
    ASSERT_EQ(run.status, 0);
    // The last two fields are the computer and the account. The account is empty, so the line ends
    // with its separator.
    EXPECT_TRUE(run.out.endsWith(";комп7;\r\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(";Скорость;Компьютер;Учётная запись\r\n"))
        << "the column names computers, not files: " << run.out.toStdString();
}

// A class's entries come in time order across its computers; each computer's unread lines are
// told in its file's order, an entry the companion says was cut among them.
TEST(JournalCsvCommand, WritesAClassInTimeOrderAndEachFilesUnreadLinesInItsOrder)
{
    const char* drillLine = " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   \r\n";
    // An entry takes an empty line, a line with time and surname, and one line per drill. The line
    // numbers expected below are counted from this.
    auto entry = [&](const char* when, const char* surname, int drills) {
        QByteArray bytes = cp1251Bytes("\r\n05.03.2024 ") + when + cp1251Bytes(surname) + "\r\n";
        for (int i = 0; i < drills; ++i) {
            bytes += cp1251Bytes(drillLine);
        }
        return bytes;
    };
    const QByteArray petrova = entry("9:01:00", "Петрова", 1);
    // Never written to a file: only its length goes into the companion. With two drills it is one
    // line longer than the entry on the disk, and that difference is what marks the latter as cut.
    const QByteArray sidorov = entry("9:02:00", "Сидоров", 2);
    const QByteArray cut = entry("9:02:00", "Сидоров", 1);  // its last line never reached the disk
    const QByteArray ivanova = entry("9:05:00", "Иванова", 1);
    // The offset and length are in bytes of the results file, so they are taken from the encoded
    // arrays and not from the text.
    auto companionLine = [](qint64 offset, qint64 length) {
        return QStringLiteral("%1\t%2\t2024-03-05T09:00:00+03:00\t1001\tpupil\tX\n")
            .arg(offset)
            .arg(length)
            .toUtf8();
    };
    QTemporaryDir folder;
    writeFiles(
        folder,
        {
            {"комп1/Трен.txt", petrova + cut + ivanova + cp1251Bytes("\r\nчужая строка\r\n")},
            {"комп1/Трен.txt.кто", companionLine(petrova.size(), sidorov.size())},
            {"комп2/Трен.txt", entry("9:03:00", "Козлов", 1) + cp1251Bytes("\r\nещё строка\r\n")},
        });
    const QStringList paths = class_folder::resultsFiles(folder.path());
    const CsvRun run = runCsv(paths, class_folder::computersOf(paths));
    ASSERT_EQ(run.status, 0);

    QStringList pupils;
    // Drops the line of titles. The piece after the last line end is empty and gives the empty
    // name at the end of the expected list. A plain split will do, as no surname here needs
    // quotes.
    for (const QByteArray& line : run.out.split('\n').mid(1)) {
        pupils << QString::fromUtf8(line.left(line.indexOf(';')));
    }
    // The times are 9:01, 9:03 and 9:05, with комп2's entry between the two of комп1. Сидоров's
    // cut entry gives no row, not even for the drill that can be read.
    EXPECT_EQ(pupils, (QStringList{"Петрова", "Козлов", "Иванова", ""}));
    // The reasons are taken from the program's own function, so rewording them does not break this
    // test.
    const QString cutText = unreadReasonText(UnreadReason::cutEntry);
    const QString foreign = unreadReasonText(UnreadReason::foreign);
    EXPECT_EQ(run.errors.toStdString(),
              (QStringList{
                   QStringLiteral("Не прочитано: комп1, строка 4 (%1): ").arg(cutText),
                   QStringLiteral("Не прочитано: комп1, строка 5 (%1): 05.03.2024 9:02:00Сидоров")
                       .arg(cutText),
                   QStringLiteral("Не прочитано: комп1, строка 6 (%1): %2")
                       .arg(cutText, QString::fromUtf8(drillLine).chopped(2)),
                   QStringLiteral("Не прочитано: комп1, строка 10 (%1): ").arg(foreign),
                   QStringLiteral("Не прочитано: комп1, строка 11 (%1): чужая строка").arg(foreign),
                   QStringLiteral("Не прочитано: комп2, строка 4 (%1): ").arg(foreign),
                   QStringLiteral("Не прочитано: комп2, строка 5 (%1): ещё строка").arg(foreign),
                   QString(),
               })
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

}  // namespace
