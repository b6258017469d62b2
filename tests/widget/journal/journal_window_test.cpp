/*
 * Drives a real JournalWindow over results files written to a temporary folder, plus the table
 * printer by itself in one test, and compares what comes out on screen, in CSV, in PDF and in
 * dialogs. Entries are built as bytes by entryOf, put on disk by write, and laid out by the
 * fixture's SetUp as two computers' files. Opening starts a load that ends later, so a test has to
 * run the event loop until isLoading() turns false before it reads any rows. Widgets are reached
 * by their object names, which makes those names part of what the tests rely on. Tests that change
 * files afterwards wait for the window to notice by itself; two derived fixtures reuse all this
 * with other entries or once per tab.
 */
#include "journal/ui/journal_window.h"

#include "core/session.h"
#include "core/site_config.h"
#include "input/cp1251.h"
#include "input/physical_keys.h"
#include "journal/journal_printout.h"
#include "journal/journal_start.h"
#include "journal/results_source.h"
#include "journal/ui/class_list_editor.h"
#include "journal/ui/journal_table_model.h"
#include "journal/ui/qt_translations.h"
#include "journal/ui/table_printer.h"
#include "results/results_text.h"

#include "message_answerer.h"
#include "qstring_printer.h"

#include <QtCharts/QChartView>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Handed to the window as its clock, so the day filters give the same rows whenever the tests run:
// "Сегодня" is 6 March and "Эта неделя" is 4 to 10 March. The fixture's entries of 4 and 6 March
// are placed around it.
const QDate today(2024, 3, 6);  // a Wednesday

// Builds one entry in the bytes that results_text::fileEntry gives. Each tuple is drill, зн, ош,
// вр, скор: {Ру2, 30, 2, 120, 15} means 30 done, 2 errors, 120 seconds, speed 15. The speed is
// written as given, not worked out from the other numbers, so tests can look for that exact
// figure.
QByteArray entryOf(const char* surname, QDateTime when,
                   std::vector<std::tuple<DrillCode, int, int, int, int>> drills)
{
    // A fresh session for each entry, so the drills not listed keep their starting values and
    // nothing carries over from the entry built before.
    Сеанс сеанс;
    сеанс.фамилия = QString::fromUtf8(surname);
    for (const auto& [code, зн, ош, вр, скор] : drills) {
        сеанс[code].зн = зн;
        сеанс[code].ош = ош;
        сеанс[code].вр = вр;
        сеанс[code].скор = скор;
    }
    return results_text::fileEntry(сеанс, when);
}

// Replaces the whole file, where the tests that add an entry open it for appending instead. The
// file is closed on return, so the bytes are on disk before the caller's next step. A failed
// ASSERT here leaves only this helper: the test is marked failed, but the caller goes on.
void write(const QString& path, const QByteArray& bytes)
{
    // QFile does not create folders, and the computers' subfolders are not there yet in a new
    // temporary folder. When they do exist, mkpath changes nothing.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two classroom computers' files: Петрова on the first (with a line a full disk cut short),
// Сидоров and Петрова again on the second.
class JournalWindowTest : public testing::Test {
protected:
    // The counts in the tests come from these files: one readable drill and three unreadable lines
    // in the first, two entries of two drills each in the second, so five table rows in all.
    void SetUp() override
    {
        const QByteArray petrova = entryOf("Петрова", QDateTime(QDate(2024, 3, 4), QTime(9, 5, 30)),
                                           {{DrillCode::Ру2, 30, 2, 120, 15}});
        QByteArray cut;
        cp1251::encode(QStringLiteral("\r\n04.03.2024 9:40:00Пе\r\n Ру1: з"), cut);
        write(first, petrova + cut);
        // The companion file ties a stretch of the results file to an account. Its tab-separated
        // fields start with the offset and length of the entry in bytes, so the length has to be
        // the size of the encoded entry, not a count of characters. The second computer gets no
        // such file, which leaves its account cells empty.
        write(first + QStringLiteral(".кто"),
              QStringLiteral("0\t%1\t2024-03-04T09:05:30+03:00\t1001\tpetrova\tПетрова\n")
                  .arg(petrova.size())
                  .toUtf8());
        // Entries stand in the file oldest first, as appending leaves them, so the newest-first
        // order expected of the table cannot come from the file order alone.
        write(second,
              entryOf("Сидоров", QDateTime(QDate(2024, 3, 6), QTime(10, 0)),
                      {{DrillCode::Ру3, 12, 0, 120, 6}, {DrillCode::Ан2, 40, 5, 60, 40}}) +
                  entryOf("Петрова", QDateTime(QDate(2024, 3, 6), QTime(11, 30, 1)),
                          {{DrillCode::Ру2, 50, 1, 120, 25}, {DrillCode::Ру3, 20, 0, 120, 10}}));
    }

    // Opens the files and returns once the load is over, so the caller may read the table at once.
    // Tests that look at the window during a load call window.open themselves.
    void open(const QStringList& paths)
    {
        window.open(paths);
        // The wait has to run the event loop rather than sleep, because the window takes in what
        // was read through events on this thread. After 10 seconds it gives up and the test fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    }

    QTableView* table() const { return window.findChild<QTableView*>(QStringLiteral("Таблица")); }

    // One column of the table as shown, top to bottom.
    QStringList column(JournalColumn which) const
    {
        QStringList cells;
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            // Takes the display text, such as "15 зн/мин", from the model the view itself uses.
            // The cells therefore come with the current filter and sort applied.
            cells << model->index(row, static_cast<int>(which)).data().toString();
        }
        return cells;
    }

    // Picks an entry by its shown text. setCurrentIndex announces a change of index but does not
    // emit activated(), and choosing the entry that is already current announces nothing.
    void choose(const char* comboName, const QString& text)
    {
        auto* combo = window.findChild<QComboBox*>(QString::fromUtf8(comboName));
        ASSERT_NE(combo, nullptr) << comboName;
        // findText compares the whole text with case by default, so a surname with a trailing
        // space is a different choice from the one without. It gives -1 for a missing text, which
        // the next check turns into a failure.
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
    }

    // Sends a real mouse click to the title instead of calling sort on the view, so the header's
    // own handling is tested too, including the turn of the order on a second click.
    void clickHeader(JournalColumn which)
    {
        QHeaderView* header = table()->horizontalHeader();
        const int section = static_cast<int>(which);
        // Aims at the middle of the section, away from the edges where a press would start
        // resizing the column. A section that starts at 100 and is 80 wide is clicked at 140. The
        // position is in viewport coordinates, which is why the click goes to header->viewport().
        const QPoint middle(
            header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }

    // The member order matters. The two paths are made from the folder, so it has to be built
    // first, and the window stands last so that it is destroyed before the folder and its files
    // are removed.
    QTemporaryDir folder;
    // Both files have the same name and differ only in their subfolder, so the table has to name
    // the subfolder to tell them apart.
    QString first = folder.filePath(QStringLiteral("комп1/Трен.txt"));
    QString second = folder.filePath(QStringLiteral("комп2/Трен.txt"));
    JournalWindow window{[] { return today; }};
};

// Follows one load from its start to the finished window: progress bar, rows, unread lines, then
// the two charts. The window is shown first because isVisible() is false for any child of a hidden
// window.
TEST_F(JournalWindowTest, ShowsEveryDrillOfEveryFileWithItsComputerAndAccount)
{
    window.resize(1024, 768);
    window.show();
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("Загрузка"));
    ASSERT_NE(progress, nullptr);
    // Called directly and not through the fixture's open, which returns only when the load is over
    // and the progress bar has gone.
    window.open({first, second});
    // No events run between the call and this check, so open itself has to show the bar before it
    // returns.
    EXPECT_TRUE(progress->isVisible()) << "the progress bar shows while the files load";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    EXPECT_FALSE(progress->isVisible());
    // Newest first.
    EXPECT_EQ(column(JournalColumn::pupil),
              (QStringList{"Петрова", "Петрова", "Сидоров", "Сидоров", "Петрова"}));
    // With two files opened one by one, each is labelled by its folder and name. The four rows of
    // the second computer come first because its entries are of 6 March, and the entry of 4 March
    // comes last.
    EXPECT_EQ(column(JournalColumn::file),
              (QStringList{"комп2/Трен.txt", "комп2/Трен.txt", "комп2/Трен.txt", "комп2/Трен.txt",
                           "комп1/Трен.txt"}));
    EXPECT_EQ(column(JournalColumn::account), (QStringList{"", "", "", "", "petrova"}));
    // The last row is the oldest entry. Its speed is the 15 written in SetUp, with the unit of a
    // character drill.
    EXPECT_EQ(column(JournalColumn::speed).last(), QStringLiteral("15 зн/мин"));

    // The entry the disk cut short is listed, line by line, not guessed at.
    auto* unread = window.findChild<QGroupBox*>(QStringLiteral("НеПрочитано"));
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->isVisible());
    // The columns of this table are file, line number and text. Its three rows are the blank line,
    // the date line and the drill line of the entry that was cut short.
    auto* lines = window.findChild<QTableView*>(QStringLiteral("НепрочитанныеСтроки"));
    ASSERT_EQ(lines->model()->rowCount(), 3);
    const QAbstractItemModel* model = lines->model();
    EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("(пустая строка)"))
        << "the entry's blank first line is said to be blank, not shown as nothing";
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("комп1/Трен.txt"));
    EXPECT_EQ(model->index(1, 1).data().toInt(), 5);
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("04.03.2024 9:40:00Пе"));
    EXPECT_EQ(model->index(2, 2).data().toString(), QStringLiteral(" Ру1: з"));

    // The charts follow the row the teacher is on.
    auto* pupilChart = window.findChild<QChartView*>(QStringLiteral("ГрафикУченика"));
    auto* classChart = window.findChild<QChartView*>(QStringLiteral("ГрафикКласса"));
    // Row 2 is the first row that belongs to the other pupil. Setting the current index is what
    // moves both charts, so they are read only after this.
    table()->setCurrentIndex(table()->model()->index(2, 0));
    EXPECT_TRUE(pupilChart->accessibleName().startsWith(QStringLiteral("Сидоров — Русский")))
        << pupilChart->accessibleName().toStdString();
    // The class has two results in Ру2, 15 and 25. The median of an even number of values is the
    // mean of the middle two, (15 + 25) / 2 = 20, and the best is 25.
    EXPECT_TRUE(classChart->accessibleName().contains(QStringLiteral("Ру2: медиана 20, лучшая 25")))
        << classChart->accessibleName().toStdString();
#ifdef TAPOTOP_SCREENSHOT_DIR
    // The macro has to be a string literal, because it is joined to the file name by literal
    // concatenation. Without it the test runs the same checks and saves no picture.
    QDir().mkpath(QStringLiteral(TAPOTOP_SCREENSHOT_DIR));
    QTest::qWait(200);  // the charts lay themselves out on the next events
    window.grab().save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_window.png"));
#endif
}

// Each choice adds to the ones before it, so the order of the steps is part of the test. The CSV
// at the end has to hold just the rows left by the day and drill filters, in the order last
// sorted.
TEST_F(JournalWindowTest, FiltersAndSortsAndWritesWhatItShowsAsCsv)
{
    window.show();
    open({first, second});
    choose("Ученик", QStringLiteral("Петрова"));
    EXPECT_EQ(column(JournalColumn::pupil), (QStringList{"Петрова", "Петрова", "Петрова"}));
    // Narrows three rows to two. Both carry the same time because they are two drills of one
    // entry.
    choose("Дни", QStringLiteral("Сегодня"));
    EXPECT_EQ(column(JournalColumn::when),
              (QStringList{"06.03.2024 11:30:01", "06.03.2024 11:30:01"}));
    // Opens the pupil filter again while "Сегодня" stays chosen, so the drill chosen next picks
    // from the four rows of 6 March.
    choose("Ученик", QStringLiteral("Все ученики"));
    choose("Упражнение", QStringLiteral("Русский, 3 уровень"));
    EXPECT_EQ(column(JournalColumn::pupil), (QStringList{"Петрова", "Сидоров"}));

    // A click on a column title sorts by it; a second click turns the order round.
    clickHeader(JournalColumn::speed);
    // Shows that the column sorts by number and not by its text: compared as text, "10 сл/мин"
    // would come before "6 сл/мин".
    EXPECT_EQ(column(JournalColumn::speed), (QStringList{"6 сл/мин", "10 сл/мин"}));
    clickHeader(JournalColumn::speed);
    EXPECT_EQ(column(JournalColumn::speed), (QStringList{"10 сл/мин", "6 сл/мин"}));

    // Checks the bytes whole: the UTF-8 byte order mark, semicolons between fields, CRLF line ends
    // and dates in ISO order. The drill's name is quoted, no errors leave the field empty, and 120
    // seconds are also given as 2 minutes. The last field is the empty account. The row with speed
    // 10 comes first because the table was last sorted downwards.
    EXPECT_EQ(
        window.tableCsv(),
        QByteArray("\xEF\xBB\xBF") +
            QStringLiteral("Ученик;Дата;Время;Упражнение;Сделано;Ошибок;Секунд;Минут;Скорость;"
                           "Компьютер / файл;Учётная запись\r\n"
                           "Петрова;2024-03-06;11:30:01;\"Русский, 3 уровень\";20;;120;2;10;"
                           "комп2/Трен.txt;\r\n"
                           "Сидоров;2024-03-06;10:00:00;\"Русский, 3 уровень\";12;;120;2;6;"
                           "комп2/Трен.txt;\r\n")
                .toUtf8());
}

// The greyed dates beside "Дни" are the days the table keeps, not a period that does not
// apply; the teacher's own period comes back with "Период".
TEST_F(JournalWindowTest, TheDatesBesideTheDaysAreTheDaysKept)
{
    window.show();
    open({first, second});
    auto* from = window.findChild<QDateEdit*>(QStringLiteral("С"));
    auto* to = window.findChild<QDateEdit*>(QStringLiteral("По"));
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    using Shown = std::pair<QDate, QDate>;
    // Reads both dates at once, so one comparison catches a change of either end.
    const auto shown = [&] { return Shown{from->date(), to->date()}; };
    const QDate monday(2024, 3, 4);
    EXPECT_EQ(shown(), Shown(monday, today)) << "every day: the first and the last entry's";
    choose("Дни", QStringLiteral("Период"));
    // Moving the start to 5 March drops the single row of 4 March, leaving 4 of the 5.
    from->setDate(monday.addDays(1));
    EXPECT_EQ(table()->model()->rowCount(), 4);
    choose("Дни", QStringLiteral("Сегодня"));
    EXPECT_EQ(shown(), Shown(today, today));
    choose("Дни", QStringLiteral("Эта неделя"));
    // The week runs from Monday to Sunday, 4 to 10 March, though the last entry is of 6 March. The
    // dates follow the choice here, not the entries.
    EXPECT_EQ(shown(), Shown(monday, monday.addDays(6)));
    choose("Дни", QStringLiteral("Все дни"));
    EXPECT_EQ(shown(), Shown(monday, today));
    EXPECT_EQ(table()->model()->rowCount(), 5);
    choose("Дни", QStringLiteral("Период"));
    // The start set earlier by hand is back after three other choices. Had the fields merely kept
    // their last dates, 4 March would stand here.
    EXPECT_EQ(shown(), Shown(monday.addDays(1), today));
    EXPECT_EQ(table()->model()->rowCount(), 4);
    // New entries read while "Сегодня" is chosen leave the period as the teacher set it.
    choose("Дни", QStringLiteral("Сегодня"));
    // The file is closed before the wait, since bytes still in QFile's buffer would not be seen by
    // the window.
    QFile file(second);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(
        entryOf("Козлов", QDateTime(today, QTime(12, 0)), {{DrillCode::Ру1, 20, 0, 60, 20}}));
    file.close();
    // "Сегодня" shows four rows before this, so a fifth can come only from reading the file again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table()->model()->rowCount() == 5; }, 10000));
    EXPECT_EQ(shown(), Shown(today, today));
    choose("Дни", QStringLiteral("Период"));
    // The reload ran while other dates were shown, and it must not have overwritten the period
    // kept aside.
    EXPECT_EQ(shown(), Shown(monday.addDays(1), today));
}

TEST_F(JournalWindowTest, SaysPlainlyWhenTheFileMayNotBeRead)
{
    // As a pupil's account meets the installed file. Root reads every file, so a test run as
    // root reads as the unprivileged account "nobody" while the journal opens the file.
    ASSERT_EQ(::chmod(QFile::encodeName(first).constData(), 0), 0);
    // The effective user is switched only after the permissions are changed and has to be switched
    // back before the test can leave, or later tests in this process would run as the wrong
    // account. glibc applies seteuid to all threads, so files read on a worker thread are refused
    // too.
    const bool asRoot = ::geteuid() == 0;
    ASSERT_TRUE(!asRoot || ::seteuid(65534) == 0);
    window.open({first});
    // Kept in a variable and asserted after the account is restored. An ASSERT at this point would
    // return from the test with the changed user still in force.
    const bool loaded = QTest::qWaitFor([&] { return !window.isLoading(); }, 10000);
    ASSERT_TRUE(!asRoot || ::seteuid(0) == 0);
    ASSERT_TRUE(loaded);
    window.show();

    auto* message = window.findChild<QLabel*>(QStringLiteral("Сообщение"));
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Нет доступа к файлу результатов «%1». Журнал "
                                              "открывает учитель: участник группы tapotop.")
                                   .arg(first));
    EXPECT_FALSE(table()->isVisible()) << "no empty table instead of the message";
}

// Runs a command-line tool and gives its output as text. A tool that is absent, takes longer than
// 10 minutes or exits with an error gives "<program> failed" instead, so the caller's check on the
// text fails and prints the reason.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(600000) || process.exitCode() != 0) {
        return program + QStringLiteral(" failed");
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString statusOf(const JournalWindow& window)
{
    return window.findChild<QLabel*>(QStringLiteral("Итоги"))->text();
}

TEST_F(JournalWindowTest, PrintsTheFilteredTableOnA4Landscape)
{
    open({first, second});
    choose("Ученик", QStringLiteral("Петрова"));
    const QString pdf = folder.filePath(QStringLiteral("журнал.pdf"));
    // Returns while the job is still going, so the status and the file are read only after
    // isPrinting() turns false.
    window.printToPdf(pdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPrinting(); }, 30000));
    EXPECT_EQ(statusOf(window),
              QStringLiteral("Таблица сохранена в PDF: %1 (страниц: 1)").arg(pdf));

    // pdfinfo prints the width first. A4 is about 595 by 842 points, so on a landscape sheet the
    // first number is the larger.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts \\(A4\\)"))
            .match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << "landscape";
    // The argument "-" makes pdftotext write to standard output, which is where run takes the text
    // from.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Петрова")), 4) << text.toStdString();  // 3 rows, 1 heading
    EXPECT_FALSE(text.contains(QStringLiteral("Сидоров"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("25 зн/мин"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Страница 1 из 1"))) << text.toStdString();
#ifdef TAPOTOP_SCREENSHOT_DIR
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                     QStringLiteral("60"), QStringLiteral("-singlefile"), pdf,
                                     QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_printout")});
#endif
}

// A file changes while the table is being laid out for paper: the window reads the files anew
// and lets the old rows go, while the print job goes on with its copy of them and their texts.
TEST_F(JournalWindowTest, AReloadWhilePrintingLeavesThePrintJobItsRows)
{
    // Large enough for the print job to outlast a reload. The check on isPrinting() below fails if
    // that stops being so, for instance on much faster printing.
    constexpr int entries = 12000;
    QByteArray many;
    for (int i = 0; i < entries; ++i) {
        // The remainder spreads the entries over 300 pupils, 40 each. The seconds give each entry
        // its own time, from 8:00:00 to 11:19:59, so all of them stay on 4 March.
        many += entryOf(QStringLiteral("Ученик%1").arg(i % 300).toUtf8().constData(),
                        QDateTime(QDate(2024, 3, 4), QTime(8, 0)).addSecs(i),
                        {{DrillCode::Ру2, 30, 2, 120, 15}});
    }
    write(first, many);
    window.show();
    open({first});
    const QString pdf = folder.filePath(QStringLiteral("журнал.pdf"));
    // The job has to start before the new entry is written, since its rows must be the ones shown
    // at this moment.
    window.printToPdf(pdf);
    {
        QFile file(first);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(entryOf("Новикова", QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
                           {{DrillCode::Ру2, 10, 0, 60, 10}}));
    }
    // More than 12000 rows can be there only once the file has been read again with the appended
    // entry.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return column(JournalColumn::pupil).size() > entries; }, 10000));
    ASSERT_TRUE(window.isPrinting()) << "the new rows came while the old ones were printed";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPrinting(); }, 120000));
    EXPECT_TRUE(statusOf(window).startsWith(QStringLiteral("Таблица сохранена в PDF")))
        << statusOf(window).toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // 12000 / 300 = 40 rows carry this pupil. The numbers go from 0 to 299, so no other name
    // begins with the same text and adds to the count.
    EXPECT_EQ(text.count(QStringLiteral("Ученик299")), entries / 300) << "the old rows, whole";
    EXPECT_FALSE(text.contains(QStringLiteral("Новикова")));
}

TEST_F(JournalWindowTest, APdfThatCannotBeWrittenIsRefusedInWordsNeverReportedSaved)
{
    open({first, second});
    const QString pdf = folder.filePath(QStringLiteral("нет такой папки/журнал.pdf"));
    // Made before printing starts, because the refusal may be shown as soon as the event loop runs
    // in the wait below.
    const MessageAnswerer teacher;
    window.printToPdf(pdf);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isPrinting(); }, 30000));
    const QString refusal =
        QStringLiteral("Файл «%1» не удалось создать: нет доступа к папке или диск полон.")
            .arg(pdf);
    // Compares the whole list, so the message has to come exactly once, and in the same words as
    // the status line.
    EXPECT_EQ(teacher.messages, QStringList{refusal});
    EXPECT_EQ(statusOf(window), refusal);
    EXPECT_FALSE(QFile::exists(pdf));
}

// A school year of one class and more: 100 000 rows, every one on its sheet, the sheets
// counted as the print dialog counted them; and a job stopped half way leaves no PDF.
TEST(JournalPrinting, AHundredThousandRowsGiveTheirPageCountOrNothing)
{
    // The printout is filled by hand, without a window or files, so this test needs only the row
    // type, the text table and the printer.
    Printout printout;
    printout.heading = QStringLiteral("Тапотоп — журнал");
    printout.selection = QStringLiteral("Все ученики");
    printout.labels = {QStringLiteral("комп1/Трен.txt")};
    // Rows hold what add returns in place of the text itself. The printout shares ownership of the
    // table, so the rows can still be turned into names for as long as it lives.
    auto texts = std::make_shared<TextTable>();
    printout.texts = texts;
    constexpr int rowCount = 100000;
    for (int i = 0; i < rowCount; ++i) {
        JournalRow row;
        row.pupil = texts->add(QStringLiteral("Ученик%1").arg(i));
        // Integer division puts 500 rows on each day, so the rows cover 200 days in a row.
        row.date = QDate(2024, 3, 4).addDays(i / 500);
        row.time = QTime(9, 0);
        row.record = DrillRecord{DrillCode::Ру2, 30, 2, 60, 30};
        printout.rows.push_back(row);
    }
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("год.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // An empty answer means the printer is ready. The sheet's capacity is asked for after this, so
    // that it belongs to the page as prepared.
    ASSERT_EQ(table_printer::prepare(printer), QString());
    // Worked out before anything is printed, as a figure to hold against the progress calls, the
    // outcome and the finished file.
    const int pages = pageCount(rowCount, table_printer::capacityOf(printer));
    // 100 000 rows on more than 1000 sheets means fewer than 100 rows to a sheet.
    ASSERT_GT(pages, 1000) << "a readable row height";

    int stoppedAt = 0;
    // The callback is told the sheets done and the total, and stops the job by returning false. It
    // does so at 3, since 3 < 3 does not hold. A further call would leave another number in
    // stoppedAt, so that variable also shows that the job stopped at once.
    const table_printer::Outcome stopped =
        table_printer::print(printer, printout, 0, 0, [&](int done, int total) {
            EXPECT_EQ(total, pages);
            stoppedAt = done;
            return done < 3;
        });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stoppedAt, 3);
    EXPECT_FALSE(QFile::exists(pdf)) << "no part of a PDF left behind";

    // The second job gets its own printer, set up the same way on the same path, so nothing of the
    // cancelled job can reach it.
    QPrinter again(QPrinter::HighResolution);
    again.setOutputFormat(QPrinter::PdfFormat);
    again.setOutputFileName(pdf);
    ASSERT_EQ(table_printer::prepare(again), QString());
    // With no callback there is nothing to stop the job, and it runs to the last sheet.
    const table_printer::Outcome outcome = table_printer::print(again, printout, 0, 0);
    ASSERT_TRUE(outcome.done()) << outcome.problem.toStdString();
    EXPECT_EQ(outcome.pages, pages);
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))))
        << info.toStdString();
    // The count below tells upper from lower case, so "Все ученики" in the selection line adds
    // nothing to it. What is left is one hit for each row and one for the column title on each
    // sheet.
    const QString whole = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Each row's pupil once, and the column title once a sheet.
    EXPECT_EQ(whole.count(QStringLiteral("Ученик")), rowCount + pages)
        << "every row once, none lost between sheets";
    // -f and -l name the first and last page to read. Both are the last page, so the checks that
    // follow see this sheet alone.
    const QString last = run(QStringLiteral("pdftotext"),
                             {QStringLiteral("-f"), QString::number(pages), QStringLiteral("-l"),
                              QString::number(pages), pdf, QStringLiteral("-")});
    EXPECT_TRUE(last.contains(QStringLiteral("Ученик99999"))) << last.toStdString();
    EXPECT_TRUE(last.contains(QStringLiteral("Страница %1 из %1").arg(pages)))
        << last.toStdString();
    // The first row belongs on the first sheet. Finding it here would mean that the last sheet
    // repeats earlier rows.
    EXPECT_FALSE(last.contains(QStringLiteral("Ученик0\n"))) << last.toStdString();
}

// A QTableView moves from cell to cell on Tab unless tabKeyNavigation is turned off, which would
// hold the focus in the table. The test goes by what the keyboard reaches, not by that property.
TEST_F(JournalWindowTest, TabLeavesTheTableForTheFiltersAndButtons)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    open({first, second});
    table()->setFocus();
    ASSERT_TRUE(table()->hasFocus());
    QStringList reached;
    // The controls are looked up afterwards in the list of all that were reached, so their order
    // is free and other controls may lie between them.
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_NE(reached.front(), QStringLiteral("Таблица")) << "the first Tab leaves the table";
    for (const char* control :
         {"Ученик", "Класс", "Дни", "Упражнение", "Открыть", "CSV", "Печать"}) {
        EXPECT_TRUE(reached.contains(QString::fromUtf8(control)))
            << control << " never reached: " << reached.join(", ").toStdString();
    }
}

// The title and the button captions of the dialog a key opens; the dialog is closed at once.
// The title and buttons of the dialog `key` opens, and for a file dialog the folder it shows.
QString dialogOpenedBy(QWidget& window, QKeyCombination key, QString* folder = nullptr)
{
    // Still the answer when the key opens nothing, so a caller's comparison fails with a readable
    // text.
    QString seen = QStringLiteral("no dialog");
    // The key click below does not return while a modal dialog is open. The timer goes on firing
    // in the dialog's own event loop, and there it reads the dialog and closes it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Null until the dialog is up; the timer then just tries again 50 ms later.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        QStringList captions;
        for (const QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (const QAbstractButton* button : box->buttons()) {
                // The ampersand marks the Alt letter and is not part of the caption as seen.
                captions << button->text().remove(QLatin1Char('&'));
            }
        }
        // The order of dialog buttons depends on the desktop style, so the captions are sorted:
        // "Открыть" comes before "Отмена" whichever stands first on screen.
        captions.sort();
        seen = dialog->windowTitle() + QStringLiteral(": ") + captions.join(QStringLiteral(", "));
        if (const auto* files = qobject_cast<QFileDialog*>(dialog); files && folder) {
            *folder = files->directory().absolutePath();
        }
        // Ends the dialog's event loop, which lets the key click below return. It comes last
        // because the dialog may be gone afterwards.
        dialog->reject();
    });
    poll.start(50);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        return QStringLiteral("the window is not active");
    }
    // Goes to whatever widget has the focus, as a typed key would. Callers set the focus first
    // where the result depends on it.
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
    return seen;
}

TEST_F(JournalWindowTest, ShortcutsOpenItsDialogsInRussian)
{
    // Installed before any dialog is built, because a dialog takes its button captions when it is
    // made.
    ASSERT_TRUE(installRussianQtTexts(*QCoreApplication::instance()))
        << "Qt's Russian translations (qt6-translations-l10n) are installed";
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    open({first, second});
    table()->setFocus();
    EXPECT_EQ(dialogOpenedBy(window, Qt::ControlModifier | Qt::Key_O),
              QStringLiteral("Открыть файлы результатов: Открыть, Отмена"));
    EXPECT_EQ(dialogOpenedBy(window, Qt::ControlModifier | Qt::Key_S),
              QStringLiteral("Сохранить таблицу для электронной таблицы: Отмена, Сохранить"));
    // Only the start and one button are compared, as the other buttons of the print dialog are not
    // fixed by this test. One sheet and five rows are the whole unfiltered table.
    const QString print = dialogOpenedBy(window, Qt::ControlModifier | Qt::Key_P);
    EXPECT_TRUE(print.startsWith(QStringLiteral("Страниц: 1, строк: 5 — печать журнала: ")))
        << print.toStdString();
    EXPECT_TRUE(print.contains(QStringLiteral("Отмена"))) << print.toStdString();

    // On the grade book, Ctrl+S saves the grade book the teacher sees, not the table.
    auto* views = window.findChild<QTabWidget*>(QStringLiteral("Виды"));
    ASSERT_NE(views, nullptr);
    // The same shortcut has to give another dialog once this tab is in front, so the shortcut must
    // go by the current tab.
    views->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("ВидВедомость")));
    window.findChild<QTableView*>(QStringLiteral("Ведомость"))->setFocus();
    EXPECT_EQ(dialogOpenedBy(window, Qt::ControlModifier | Qt::Key_S),
              QStringLiteral("Сохранить ведомость для электронной таблицы: Отмена, Сохранить"));
}

// A year of lessons is wider than the window: the grade book opens at the latest days, and a
// filter changed or an entry arriving keeps the days the teacher scrolled back to.
TEST_F(JournalWindowTest, TheGradeBookOpensAtTheLatestLessons)
{
    // Sixty days in a row, 2 September to 31 October 2024, with one entry each. This replaces the
    // first computer's file, while the second keeps its entries of March.
    QByteArray year;
    for (int day = 0; day < 60; ++day) {
        year += entryOf("Петрова", QDateTime(QDate(2024, 9, 2).addDays(day), QTime(9, 0)),
                        {{DrillCode::Ру2, 30 + day, 1, 120, 15 + day}});
    }
    write(first, year);
    window.resize(1024, 768);
    window.show();
    open({first, second});
    auto* views = window.findChild<QTabWidget*>(QStringLiteral("Виды"));
    ASSERT_NE(views, nullptr);
    views->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("ВидВедомость")));
    auto* table = window.findChild<QTableView*>(QStringLiteral("Ведомость"));
    ASSERT_NE(table, nullptr);
    // The tab has only just come to the front. Its layout, and with it the scroll range, is worked
    // out in events that have to run before the bar is read.
    QCoreApplication::processEvents();
    QScrollBar* across = table->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "sixty days do not fit";
    EXPECT_EQ(across->value(), across->maximum()) << "the latest days are in view";
    const QRect shown = table->viewport()->rect();
    EXPECT_TRUE(shown.intersects(table->visualRect(table->model()->index(0, 59))))
        << "the last lesson's column is on screen";

    // Stands for the teacher scrolling back to the earliest days. The filter changed next renews
    // the grade book's contents, and a jump to the latest days at that point would show as a value
    // other than 0.
    across->setValue(0);
    choose("Упражнение", QStringLiteral("Русский, 2 уровень"));
    QCoreApplication::processEvents();
    EXPECT_EQ(across->value(), 0) << "the days scrolled back to stay";
}

// Started from a terminal in some folder, the journal still offers to save where the
// teacher keeps documents (or home), never the folder it was started in.
TEST_F(JournalWindowTest, SaveDialogsOfferTheTeachersFolder)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    open({first, second});
    QTemporaryDir startedIn;
    // The current folder belongs to the whole process, and this one is deleted at the end of the
    // test, so the old one is put back below.
    const QString wasCurrent = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(startedIn.path()));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be configured but not exist, as on a bare test account. The home
    // folder is expected then.
    const QString expected = QFileInfo(documents).isDir() ? documents : QDir::homePath();
    // The table's CSV, then the grade book's.
    auto* views = window.findChild<QTabWidget*>(QStringLiteral("Виды"));
    ASSERT_NE(views, nullptr);
    // Tab 0 is the table and tab 1 the grade book, the two views that save a CSV.
    for (const int tab : {0, 1}) {
        views->setCurrentIndex(tab);
        views->currentWidget()->setFocus();
        // Stays as it is when no file dialog opens, so the comparison below cannot pass by
        // accident.
        QString folder = QStringLiteral("no folder");
        const QString dialog = dialogOpenedBy(window, Qt::ControlModifier | Qt::Key_S, &folder);
        EXPECT_EQ(folder.toStdString(), QDir(expected).absolutePath().toStdString())
            << dialog.toStdString();
    }
    QDir::setCurrent(wasCurrent);
}

// A file another editor saved as UTF-8: nothing is read, so the unread lines take the room
// of the empty table and say why at the top.
// Whichever tab the teacher was on when opening the file: the grade book or the class list
// would show nothing and say nothing of why.
class NothingReadTest : public JournalWindowTest, public testing::WithParamInterface<int> {};

// One run for each tab: 0 is the table, 1 the grade book and 2 the class list.
INSTANTIATE_TEST_SUITE_P(FromEveryTab, NothingReadTest, testing::Values(0, 1, 2));

TEST_P(NothingReadTest, WhenNothingWasReadTheUnreadLinesTakeTheRoomAndSayWhy)
{
    const QString copy = folder.filePath(QStringLiteral("копия/Трен.txt"));
    // The text has the form of a proper entry, but its letters are stored in UTF-8, whereas SetUp
    // encodes the same kind of text in cp1251.
    write(copy, QStringLiteral("\r\n04.03.2024 9:05:30Петрова\r\n"
                               " Ру3: сл 40 вр 300 сек, скор 8 сл / мин;   \r\n")
                    .toUtf8());
    window.resize(1024, 768);
    window.show();
    // The tab is chosen before the file is opened, so the load itself has to bring the unread
    // lines into view from wherever the teacher was.
    window.findChild<QTabWidget*>(QStringLiteral("Виды"))->setCurrentIndex(GetParam());
    open({copy});
    auto* unread = window.findChild<QGroupBox*>(QStringLiteral("НеПрочитано"));
    auto* reasons = window.findChild<QLabel*>(QStringLiteral("ПричиныНепрочитанного"));
    ASSERT_NE(reasons, nullptr);
    EXPECT_FALSE(table()->isVisible());
    EXPECT_TRUE(unread->isVisible());
    // The height is measured against a window of fixed size: more than 384 of its 768 pixels.
    EXPECT_GT(unread->height(), window.height() / 2) << "the panel takes the room";
    // All three lines are unread, but only two are put down to UTF-8. The blank line has no
    // letters that could show an encoding.
    EXPECT_TRUE(reasons->text().startsWith(
        QStringLiteral("Трен.txt: записей прочитано 0, строк не прочитано 3: 2 — текст в "
                       "кодировке UTF-8")))
        << reasons->text().toStdString();
    auto* lines = window.findChild<QTableView*>(QStringLiteral("НепрочитанныеСтроки"));
    EXPECT_EQ(lines->model()->index(1, 2).data().toString(),
              QStringLiteral("04.03.2024 9:05:30Петрова"))
        << "a UTF-8 line shown as its editor meant it";
#ifdef TAPOTOP_SCREENSHOT_DIR
    window.grab().save(
        QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_nothing_read_%1.png").arg(GetParam()));
#endif
}

// A pupil leaves the trainer on another computer while the journal is open: her entry shows
// within 5 s, and the teacher's filter, period and sort stay as they were.
TEST_F(JournalWindowTest, NewEntriesShowWithinSecondsKeepingFilterAndSort)
{
    window.show();
    open({first, second});
    choose("Ученик", QStringLiteral("Петрова"));
    choose("Дни", QStringLiteral("Период"));
    auto* from = window.findChild<QDateEdit*>(QStringLiteral("С"));
    // Leaves the two rows of 6 March. The expected speeds below show them in ascending order after
    // one click on the title.
    from->setDate(QDate(2024, 3, 5));
    clickHeader(JournalColumn::speed);
    ASSERT_EQ(column(JournalColumn::speed), (QStringList{"10 сл/мин", "25 зн/мин"}));
    {
        QFile file(second);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Two pupils' entries in one go. The first is hidden by the pupil filter, so the table
        // grows from two rows to three, not to four.
        file.write(entryOf("Сидоров", QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
                           {{DrillCode::Ру2, 10, 0, 60, 10}}) +
                   entryOf("Петрова", QDateTime(QDate(2024, 3, 6), QTime(12, 5)),
                           {{DrillCode::Ру2, 40, 0, 60, 20}}));
    }
    QElapsedTimer waited;
    waited.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(JournalColumn::pupil).size() == 3; }, 5000))
        << column(JournalColumn::pupil).join(", ").toStdString();
    EXPECT_LT(waited.elapsed(), 5000);
    // The new 20 stands between 10 and 25, so the sort was applied to it and it was not just added
    // at an end.
    EXPECT_EQ(column(JournalColumn::speed), (QStringList{"10 сл/мин", "20 зн/мин", "25 зн/мин"}));
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Дни"))->currentText(),
              QStringLiteral("Период"));
    EXPECT_EQ(from->date(), QDate(2024, 3, 5)) << "the period the teacher set is kept";
}

// A class folder open while the lesson goes on: each new entry shows within seconds whichever
// computer's file it lands in and however that file is written, a computer that joins is read
// too, and an entry written while the files are being read is shown after that reading.
TEST_F(JournalWindowTest, EveryComputersNewEntriesShowWithinSeconds)
{
    window.show();
    // Takes the folder and not a list of files, so the window has to find the computers by itself,
    // including one that joins later.
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    ASSERT_EQ(column(JournalColumn::pupil).size(), 5);
    const QString third = folder.filePath(QStringLiteral("комп3/Трен.txt"));
    const auto entry = [](const char* surname, QTime when) {
        return entryOf(surname, QDateTime(today, when), {{DrillCode::Ру1, 10, 0, 60, 10}});
    };
    const auto append = [&](const QString& path, const char* surname, QTime when) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(entry(surname, when));
    };

    enum class How { appended, renamedIntoPlace, newComputer, duringALoad };
    struct Step {
        const char* what;
        How how;
        QString file;
        const char* surname;
        const char* computer;
    };
    const std::vector<Step> steps{
        {"an entry on the first of the computers", How::appended, first, "Антонов", "комп1"},
        {"another's file written anew and renamed into place", How::renamedIntoPlace, second,
         "Борисов", "комп2"},
        {"an entry appended to the file renamed into place", How::appended, second, "Волков",
         "комп2"},
        {"a computer that had sent nothing yet", How::newComputer, third, "Григорьев", "комп3"},
        {"an entry written while the files are being read", How::duringALoad, third, "Егоров",
         "комп3"},
    };
    // Grows with each step and is not reset, so a step also fails when entries shown earlier have
    // been lost.
    QStringList expected = column(JournalColumn::pupil);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Uses the number of rows so far as the minute, which gives each step a later time of its
        // own: 12:05 for the first, with five rows already there.
        const QTime when(12, static_cast<int>(expected.size()));
        switch (step.how) {
            case How::appended:
                append(step.file, step.surname, when);
                break;
            // The new file takes the name while the old one disappears, so a watch tied to the old
            // file would see nothing more. The next step appends to this same path to catch that.
            case How::renamedIntoPlace: {
                QFile old(step.file);
                ASSERT_TRUE(old.open(QIODevice::ReadOnly));
                const QString draft = step.file + QStringLiteral(".draft");
                write(draft, old.readAll() + entry(step.surname, when));
                // QFile::rename refuses when the target exists; the system call replaces it in one
                // step. The draft lies beside the target because a rename works only within one
                // file system.
                ASSERT_EQ(::rename(QFile::encodeName(draft).constData(),
                                   QFile::encodeName(step.file).constData()),
                          0);
                break;
            }
            case How::newComputer:
                write(step.file, entry(step.surname, when));
                break;
            case How::duringALoad:
                // An entry on the first computer starts a reading; the next one lands once the
                // files are read, before the window has shown what was read.
                append(first, "Дмитриев", when.addSecs(-30));
                expected << QStringLiteral("Дмитриев");
                // Waits until the first append has set off a reading, without which the second one
                // would not fall inside a load.
                ASSERT_TRUE(QTest::qWaitFor([&] { return window.isLoading(); }, 5000));
                // Blocks without running events: the reading finishes on its thread, but the
                // window has not taken it in yet. The entry appended next is therefore missing
                // from that reading and needs another one to be shown.
                QThreadPool::globalInstance()->waitForDone();
                append(step.file, step.surname, when);
                break;
        }
        expected << QString::fromUtf8(step.surname);
        // Both lists are sorted, since the table goes by time and the expected names by step.
        // Requiring that no load is running keeps the next step from starting halfway through one.
        const auto shown = [&] {
            QStringList pupils = column(JournalColumn::pupil);
            pupils.sort();
            QStringList sorted = expected;
            sorted.sort();
            return !window.isLoading() && pupils == sorted;
        };
        EXPECT_TRUE(QTest::qWaitFor(shown, 5000))
            << column(JournalColumn::pupil).join(", ").toStdString();
        const int row = static_cast<int>(column(JournalColumn::pupil).indexOf(step.surname));
        ASSERT_GE(row, 0);
        // In a class folder this column gives the computer's folder alone, without the file name
        // shown for files opened one by one.
        EXPECT_EQ(column(JournalColumn::file).at(row), QString::fromUtf8(step.computer));
    }
}

}  // namespace

namespace {

// One pupil typed three ways on one computer (a trailing space, a Latin о), and an account
// that wrote under another pupil's surname on the other.
class JournalPupilsTest : public JournalWindowTest {
protected:
    // Does not call the base class's SetUp, so neither its entries nor its unreadable lines are
    // there. These files also give five rows: three and two.
    void SetUp() override
    {
        const QByteArray belov = entryOf("Белов", QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                                         {{DrillCode::Ру1, 30, 0, 60, 30}});
        const QByteArray spaced = entryOf("Белов ", QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
                                          {{DrillCode::Ру1, 40, 0, 60, 40}});
        // The Latin "o" has another byte in cp1251 than the Cyrillic letter, so this is a
        // different surname to any exact comparison, though it looks the same on screen.
        const QByteArray latin = entryOf("Белoв", QDateTime(QDate(2024, 3, 6), QTime(9, 0)),
                                         {{DrillCode::Ру1, 50, 0, 60, 50}});
        write(first, belov + spaced + latin);
        const QByteArray own = entryOf("Козлов", QDateTime(QDate(2024, 3, 6), QTime(10, 0)),
                                       {{DrillCode::Ру1, 20, 0, 60, 20}});
        const QByteArray forged = entryOf("Белов", QDateTime(QDate(2024, 3, 6), QTime(10, 5)),
                                          {{DrillCode::Ру1, 90, 0, 60, 90}});
        write(second, own + forged);
        // The second record starts where the first ends, so its offset is the size of the first
        // entry. Both name the same account with different surnames, which is what the marking
        // test looks for.
        write(second + QStringLiteral(".кто"),
              QStringLiteral("0\t%1\t2024-03-06T10:00:00+03:00\t1002\tkozlov\tКозлов\n"
                             "%1\t%2\t2024-03-06T10:05:00+03:00\t1002\tkozlov\tБелов\n")
                  .arg(own.size())
                  .arg(forged.size())
                  .toUtf8());
    }

    QComboBox* pupils() const { return window.findChild<QComboBox*>(QStringLiteral("Ученик")); }
    // Starts at 1 because the first choice stands for all pupils.
    QStringList pupilChoices() const
    {
        QStringList choices;
        for (int i = 1; i < pupils()->count(); ++i) {
            choices << pupils()->itemText(i);
        }
        return choices;
    }
};

TEST_F(JournalPupilsTest, LookAlikeSurnamesAreOfferedForMergingAndMergedOnlyOnAsking)
{
    window.resize(1024, 768);
    window.show();
    open({first, second});
    auto* note = window.findChild<QLabel*>(QStringLiteral("ПохожиеФамилии"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(),
              QStringLiteral("Похожие фамилии: «Белов», «Белов », «Белoв» (латинские буквы: o) — "
                             "объединить?"))
        << "the spelling with a Latin letter is told apart from the one it looks like";
    EXPECT_EQ(pupilChoices(), (QStringList{"Белов", "Белов ", "Белoв", "Козлов"}))
        << "nothing merged before the teacher asks";
#ifdef TAPOTOP_SCREENSHOT_DIR
    window.grab().save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_similar_surnames.png"));
#endif
    // The bytes are kept from before the merge and compared after it, which shows that merging
    // changes what the window lists and not the results file.
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    window.findChild<QAbstractButton*>(QStringLiteral("Объединить"))->click();
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(pupilChoices(), (QStringList{"Белов", "Козлов"}));
    choose("Ученик", QStringLiteral("Белов"));
    // Newest first: 90 and 50 are of 6 March at 10:05 and 9:00, then 5 and 4 March. The 90 comes
    // from the other computer, so the merge reaches across files.
    EXPECT_EQ(column(JournalColumn::speed),
              (QStringList{"90 зн/мин", "50 зн/мин", "40 зн/мин", "30 зн/мин"}))
        << "all his rows under one pupil";
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the file is never changed";

    // The merge holds when the files are read again.
    {
        QFile more(first);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write(entryOf("Белов ", QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
                           {{DrillCode::Ру1, 60, 0, 60, 60}}));
    }
    // The new entry has the spelling with the trailing space. It can bring the filtered table from
    // four rows to five only if the merge is applied to what was read anew.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(JournalColumn::speed).size() == 5; }, 5000));
    EXPECT_EQ(pupils()->currentText(), QStringLiteral("Белов"));
    EXPECT_FALSE(note->isVisible());
}

// The class list writes the pupil "Алёшина": merging her spellings keeps it, though the
// trainer's files mostly say "Алешина".
TEST_F(JournalWindowTest, AMergeKeepsTheClassListsSpelling)
{
    // The spelling with "е" appears twice and the one with "ё" once, so choosing by frequency
    // would give the wrong name here. Only the class list speaks for "ё".
    write(first, entryOf("Алешина", QDateTime(QDate(2024, 3, 4), QTime(9, 0)),
                         {{DrillCode::Ру1, 20, 0, 60, 20}}) +
                     entryOf("Алешина", QDateTime(QDate(2024, 3, 5), QTime(9, 0)),
                             {{DrillCode::Ру1, 30, 0, 60, 30}}));
    write(second, entryOf("Алёшина", QDateTime(QDate(2024, 3, 6), QTime(9, 0)),
                          {{DrillCode::Ру1, 40, 0, 60, 40}}));
    // Lies in the class folder beside the computers' folders, and has to be there before openClass
    // reads the folder.
    write(folder.filePath(QStringLiteral("Классы.txt")),
          QStringLiteral("[5А]\nАлёшина\n").toUtf8());
    QFile::remove(first + QStringLiteral(".кто"));  // it names the fixture's own entries
    window.show();
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    auto* merge = window.findChild<QAbstractButton*>(QStringLiteral("Объединить"));
    ASSERT_NE(merge, nullptr);
    ASSERT_TRUE(merge->isVisible()) << "the two spellings are offered";
    merge->click();
    EXPECT_EQ(column(JournalColumn::pupil), (QStringList{"Алёшина", "Алёшина", "Алёшина"}));
}

// The letters Alt takes on screen now, each with the control it names: the captions of the
// buttons, the labels' buddies and the tabs that are on show.
QMultiMap<const PhysicalKey*, QString> mnemonicKeys(const QWidget& window)
{
    // The map keeps addresses of the keys and not copies, so physicalKeys() has to give a table
    // that outlives it. Two controls on one key become two entries under the same address, which
    // the caller counts.
    QMultiMap<const PhysicalKey*, QString> keys;
    // Takes the letter after the ampersand and finds the key that types it in either layout. "П"
    // and "G" share a key on the standard Russian layout, so "&П…" and "&G…" would be entered
    // under the same key. A caption without an ampersand, or with one at its very end, adds
    // nothing.
    const auto add = [&](const QString& text, const QString& what) {
        const qsizetype amp = text.indexOf(u'&');
        if (amp < 0 || amp + 1 >= text.size()) {
            return;
        }
        const char16_t letter = text.at(amp + 1).toLower().unicode();
        for (const PhysicalKey& key : physicalKeys()) {
            // Qt on X11 finds a Latin letter's control also through the Russian layout.
            if (key.us == letter || key.ru == letter) {
                keys.insert(&key, what + QStringLiteral(" «") + text + QStringLiteral("»"));
                return;
            }
        }
        // A letter that is on no key fails the test here. Passing over it would hide a shortcut
        // that cannot be typed.
        ADD_FAILURE() << "no key types " << text.toStdString();
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Hidden controls are left out, so a letter may be used again on another tab. The map
        // therefore holds for the tab now in front and is built again after each switch.
        if (button->isVisible() && button->isEnabled()) {
            add(button->text(), button->accessibleDescription());
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->isVisible() && label->buddy() != nullptr) {
            add(label->text(), label->buddy()->accessibleDescription());
        }
    }
    for (const QTabBar* tabs : window.findChildren<QTabBar*>()) {
        for (int tab = 0; tab < tabs->count() && tabs->isVisible(); ++tab) {
            add(tabs->tabText(tab), QStringLiteral("tab"));
        }
    }
    return keys;
}

// A teacher's keyboard has Russian and Latin letters on one key, and Qt takes a Latin caption's
// letter from the Russian layout too: Alt with a key reaches one control, in either layout, on
// every tab (filters for a period, the look-alike surnames offered).
TEST_F(JournalPupilsTest, EachAltKeyReachesOneControlOnEveryTab)
{
    window.resize(1024, 768);
    window.show();
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    ASSERT_TRUE(window.findChild<QLabel*>(QStringLiteral("ПохожиеФамилии"))->isVisible());
    // With this and the surname offer checked above, the controls that appear only at times are on
    // screen too, so their letters are compared with the rest.
    choose("Дни", QStringLiteral("Период"));
    auto* views = window.findChild<QTabWidget*>(QStringLiteral("Виды"));
    for (int tab = 0; tab < views->count(); ++tab) {
        views->setCurrentIndex(tab);
        SCOPED_TRACE(views->tabText(tab).toStdString());
        const QMultiMap<const PhysicalKey*, QString> keys = mnemonicKeys(window);
        // uniqueKeys gives each key once although the map may hold several entries for it. The
        // message lists all controls that share the key.
        for (const PhysicalKey* key : keys.uniqueKeys()) {
            EXPECT_EQ(keys.count(key), 1)
                << "the key " << key->keysym << ": "
                << QStringList(keys.values(key)).join(QStringLiteral(", ")).toStdString();
        }
    }
}

TEST_F(JournalPupilsTest, AnAccountWritingUnderAnotherSurnameIsMarked)
{
    window.show();
    open({first, second});
    const QAbstractItemModel* model = table()->model();
    QStringList marked;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex account = model->index(row, static_cast<int>(JournalColumn::account));
        const QString tip = account.data(Qt::ToolTipRole).toString();
        // The icon and the explanation go together: a row has both or neither.
        EXPECT_EQ(tip.isEmpty(), account.data(Qt::DecorationRole).isNull()) << row;
        if (!tip.isEmpty()) {
            marked << model->index(row, 0).data().toString() + QStringLiteral(": ") + tip;
        }
    }
    const QString tip =
        QStringLiteral("Учётная запись kozlov писала и под другими фамилиями: «%1»");
    // Both rows of the account are marked, newest first, and each names the other surname. The
    // three rows of the first computer have no account and stay unmarked.
    EXPECT_EQ(marked, (QStringList{"Белов: " + tip.arg("Козлов"), "Козлов: " + tip.arg("Белов")}));
}

}  // namespace

namespace {

// The fixture's two files lie in a class folder's computer subfolders: opened as a class,
// each entry shows its computer, the teacher may keep to one, and a computer whose first
// results arrive while the journal is open joins in.
TEST_F(JournalWindowTest, AClassFolderShowsAndFiltersEachEntrysComputer)
{
    ASSERT_TRUE(installRussianQtTexts(*QCoreApplication::instance()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* openClass = window.findChild<QAbstractButton*>(QStringLiteral("ОткрытьКласс"));
    ASSERT_NE(openClass, nullptr);
    openClass->setFocus();
    // Space presses the focused button, so this reaches the folder dialog from the keyboard as
    // well.
    const QString dialog = dialogOpenedBy(window, Qt::Key_Space);
    EXPECT_TRUE(dialog.startsWith(QStringLiteral("Открыть папку класса: ")))
        << dialog.toStdString();
    EXPECT_TRUE(dialog.contains(QStringLiteral("Отмена"))) << dialog.toStdString();

    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    const int fileColumn = static_cast<int>(JournalColumn::file);
    EXPECT_EQ(table()->model()->headerData(fileColumn, Qt::Horizontal).toString(),
              QStringLiteral("Компьютер"));
    EXPECT_EQ(column(JournalColumn::file),
              (QStringList{"комп2", "комп2", "комп2", "комп2", "комп1"}));
    auto* computer = window.findChild<QComboBox*>(QStringLiteral("Компьютер"));
    ASSERT_NE(computer, nullptr);
    EXPECT_TRUE(computer->isVisible());
    choose("Компьютер", QStringLiteral("комп1"));
    EXPECT_EQ(column(JournalColumn::when), (QStringList{"04.03.2024 9:05:30"}));

    // Makes a new folder with its file in it, so noticing it takes a look at the class folder
    // itself and not just at the files already known.
    write(folder.filePath(QStringLiteral("комп3/Трен.txt")),
          entryOf("Иванов", QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
                  {{DrillCode::Ру1, 10, 0, 60, 10}}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return computer->findText("комп3") >= 0; }, 5000))
        << "a new computer joins within seconds";
    EXPECT_EQ(computer->currentText(), QStringLiteral("комп1")) << "the choice is kept";
    // The new entry is of another computer, so the table must stay at its one row even though the
    // filter has gained a choice.
    EXPECT_EQ(column(JournalColumn::when), (QStringList{"04.03.2024 9:05:30"}));
    choose("Компьютер", QStringLiteral("комп3"));
    EXPECT_EQ(column(JournalColumn::pupil), (QStringList{"Иванов"}));
#ifdef TAPOTOP_SCREENSHOT_DIR
    window.grab().save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_class_folder.png"));
#endif

    // Files opened one by one are files again, and a folder without computers says so.
    open({first, second});
    EXPECT_FALSE(computer->isVisible());
    EXPECT_EQ(table()->model()->headerData(fileColumn, Qt::Horizontal).toString(),
              QStringLiteral("Компьютер / файл"));
    // Five and not six: the third computer's file is not among the two opened, and the computer
    // chosen before no longer narrows the rows once its filter is hidden.
    EXPECT_EQ(column(JournalColumn::pupil).size(), 5);
    QTemporaryDir empty;
    // Nothing is waited for here, so the folder has to be found empty and the message set before
    // the call returns.
    window.openClass(empty.path());
    auto* message = window.findChild<QLabel*>(QStringLiteral("Сообщение"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("В папке класса «%1» нет папок компьютеров с файлом Трен.txt.")
                  .arg(empty.path()));
    EXPECT_EQ(column(JournalColumn::pupil).size(), 5) << "what was shown stays";
}

}  // namespace

namespace {

TEST_F(JournalPupilsTest, SurnamesTheTeacherKeepsApartAreNotOfferedAgain)
{
    window.show();
    open({first, second});
    auto* note = window.findChild<QLabel*>(QStringLiteral("ПохожиеФамилии"));
    ASSERT_TRUE(note->isVisible());
    window.findChild<QAbstractButton*>(QStringLiteral("РазныеУченики"))->click();
    EXPECT_FALSE(note->isVisible());
    EXPECT_EQ(pupilChoices(), (QStringList{"Белов", "Белов ", "Белoв", "Козлов"}));
    {
        QFile more(first);
        ASSERT_TRUE(more.open(QIODevice::Append));
        more.write(entryOf("Белов ", QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
                           {{DrillCode::Ру1, 60, 0, 60, 60}}));
    }
    // No pupil is chosen, so all five rows are counted and the new one makes six.
    EXPECT_TRUE(QTest::qWaitFor([&] { return column(JournalColumn::speed).size() == 6; }, 5000));
    EXPECT_FALSE(note->isVisible()) << "a new entry brings no second offer";
    EXPECT_EQ(pupilChoices().size(), 4);
}

}  // namespace

namespace {

// Started with nothing named, the journal opens the class folder the administrator set; when
// that folder holds no computer yet, this computer's file, saying why.
TEST_F(JournalWindowTest, OpensTheConfiguredClassFolderByDefault)
{
    QTemporaryDir etc;
    const QString settings = etc.filePath(QStringLiteral("tapotop.conf"));
    // Holds a comment line beside the setting, so reading it also shows that such lines are
    // skipped.
    write(settings, QStringLiteral("# школа 12\nclass_folder = %1\n").arg(folder.path()).toUtf8());
    window.show();
    // The second argument is this computer's own file, used when the class folder has nothing to
    // offer. The third is named in the message, so that the teacher knows where the folder was
    // set.
    window.openStart(defaultStart(site_config::read(settings), first, settings));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    EXPECT_EQ(column(JournalColumn::file),
              (QStringList{"комп2", "комп2", "комп2", "комп2", "комп1"}));
    EXPECT_TRUE(window.tableCsv().contains(";Скорость;Компьютер;Учётная запись\r\n"))
        << "the spreadsheet names the column as the table does";
    auto* message = window.findChild<QLabel*>(QStringLiteral("Сообщение"));
    EXPECT_FALSE(message->isVisible());

    QTemporaryDir emptyClass;
    write(settings, QStringLiteral("class_folder = %1\n").arg(emptyClass.path()).toUtf8());
    window.openStart(defaultStart(site_config::read(settings), second, settings));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    // The second file alone has four rows. The five of the earlier class folder must not stay.
    EXPECT_EQ(column(JournalColumn::file).size(), 4);
    // A single file is labelled by its name alone, as there is no other to tell it from.
    EXPECT_EQ(column(JournalColumn::file).front(), QStringLiteral("Трен.txt"));
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(),
              QStringLiteral("В папке класса «%1» нет папок компьютеров с файлом Трен.txt. Папку "
                             "класса задаёт %2; показан файл этого компьютера.")
                  .arg(emptyClass.path(), settings));
}

// Writes the grade book as lines of text so that a test can compare it whole. The first line holds
// the column titles, then comes one line for each pupil, with the cells parted by " | ". An empty
// cell leaves just the separators, as in "Иванов |  | ".
QStringList gradeBookShown(const JournalWindow& window)
{
    auto* table = window.findChild<QTableView*>(QStringLiteral("Ведомость"));
    QStringList lines;
    if (table == nullptr) {
        return {"no grade book"};
    }
    const QAbstractItemModel* model = table->model();
    QStringList days{"Ученик"};
    for (int day = 0; day < model->columnCount(); ++day) {
        days << model->headerData(day, Qt::Horizontal).toString();
    }
    lines << days.join(QStringLiteral(" | "));
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells{model->headerData(row, Qt::Vertical).toString()};
        for (int day = 0; day < model->columnCount(); ++day) {
            cells << model->index(row, day).data().toString();
        }
        lines << cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// The teacher writes the class list in the journal, keeps to one class, reads its grade book
// and sees who has no entry on the last lesson day. A list that cannot be saved changes nothing.
TEST_F(JournalWindowTest, AClassListPicksTheClassForTheGradeBookAndWhoHasNoEntry)
{
    window.resize(1024, 768);
    window.show();
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    auto* editor = window.findChild<ClassListEditor*>(QStringLiteral("ВидКлассы"));
    ASSERT_NE(editor, nullptr);
    // The editor answers with an empty text when the change is saved, and otherwise with the
    // refusal in words.
    EXPECT_EQ(editor->addClass(QStringLiteral("5А")), QString());
    // Typed with a small letter and a trailing space: the space is dropped and the letter case
    // kept, as the file checked below shows. The capitalised name tried afterwards is refused as
    // already there, so case does not tell pupils apart.
    EXPECT_EQ(editor->addPupil(QStringLiteral("5А"), QStringLiteral("петрова ")), QString());
    EXPECT_EQ(editor->addPupil(QStringLiteral("5А"), QStringLiteral("Иванов")), QString());
    // The pupil just added is the one picked in the list, so the teacher sees it there.
    const auto picked = [&] {
        const QListWidgetItem* item =
            window.findChild<QListWidget*>(QStringLiteral("УченикиКласса"))->currentItem();
        return item == nullptr ? QString() : item->text();
    };
    EXPECT_EQ(picked(), QStringLiteral("Иванов"));
    EXPECT_EQ(editor->addPupil(QStringLiteral("5А"), QStringLiteral("Петрова")),
              QStringLiteral("В классе 5А уже есть «петрова»."));
    QFile list(folder.filePath(QStringLiteral("Классы.txt")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // Only the end is compared, so the file may begin with other text. Pupils stand in the order
    // they were added.
    EXPECT_TRUE(list.readAll().endsWith("\n[5А]\nпетрова\nИванов\n"));
    list.close();

    auto* views = window.findChild<QTabWidget*>(QStringLiteral("Виды"));
    ASSERT_NE(views, nullptr);
    views->setCurrentWidget(editor);
    auto* absent = window.findChild<QLabel*>(QStringLiteral("БезЗаписей"));
    // One of the two has an entry that day, though the list writes her name with a small letter
    // and the results with a capital.
    EXPECT_EQ(absent->text(),
              QStringLiteral("Нет записей за 06.03.2024 (класс 5А, 1 из 2): Иванов"));
    window.findChild<QDateEdit*>(QStringLiteral("ДеньУрока"))->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(absent->text(),
              QStringLiteral("Нет записей за 05.03.2024 (класс 5А, 2 из 2): петрова, Иванов"));
#ifdef TAPOTOP_SCREENSHOT_DIR
    window.grab().save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_class_list.png"));
#endif

    choose("Класс", QStringLiteral("5А"));
    EXPECT_EQ(column(JournalColumn::pupil), (QStringList{"Петрова", "Петрова", "Петрова"}));
    auto* pupils = window.findChild<QComboBox*>(QStringLiteral("Ученик"));
    EXPECT_EQ(pupils->count(), 2) << "every pupil and Петрова, no Сидоров";
    views->setCurrentWidget(window.findChild<QWidget*>(QStringLiteral("ВидВедомость")));
    // Rows follow the class list, in its order and spelling, so a pupil without entries still has
    // a row. Columns are the days with entries. A cell names each drill with its speed while all
    // drills are shown.
    EXPECT_EQ(gradeBookShown(window), (QStringList{
                                          "Ученик | 04.03.2024 | 06.03.2024",
                                          "петрова | Ру2 15 | Ру2 25, Ру3 10",
                                          "Иванов |  | ",
                                      }))
        << gradeBookShown(window).join('\n').toStdString();
    choose("Упражнение", QStringLiteral("Русский, 2 уровень"));
    // With one drill chosen its name would be the same in each cell, so only the speeds remain.
    EXPECT_EQ(gradeBookShown(window), (QStringList{
                                          "Ученик | 04.03.2024 | 06.03.2024",
                                          "петрова | 15 | 25",
                                          "Иванов |  | ",
                                      }));
    EXPECT_EQ(window.gradeBookCsv(),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("Ученик;2024-03-04;2024-03-06\r\n"
                                                          "петрова;15;25\r\n"
                                                          "Иванов;;\r\n")
                                               .toUtf8());
    // The caption (and the printout's heading) names the class and the pupil as they are
    // written.
    auto* caption = window.findChild<QLabel*>(QStringLiteral("ОВедомости"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Ведомость: 5А все ученики; ")))
        << caption->text().toStdString();
    choose("Ученик", QStringLiteral("Петрова"));
    EXPECT_TRUE(caption->text().startsWith(QStringLiteral("Ведомость: 5А Петрова; ")))
        << caption->text().toStdString();
    choose("Ученик", QStringLiteral("Все ученики"));
#ifdef TAPOTOP_SCREENSHOT_DIR
    window.grab().save(QStringLiteral(TAPOTOP_SCREENSHOT_DIR "/journal_grade_book.png"));
#endif

    // The share turns read-only: the edit is refused in words, and the file and the list on
    // screen are still the last saved ones. Root writes anywhere, so a run as root edits as
    // "nobody".
    ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0555), 0);
    // Mode 0555 still lets other accounts enter the folder and read it, but not create or replace
    // a file there, which is the state to test.
    const bool asRoot = ::geteuid() == 0;
    ASSERT_TRUE(!asRoot || ::seteuid(65534) == 0);
    // The answer is stored and checked only after the account and the folder's mode are restored.
    // The temporary folder also needs that mode back in order to be emptied.
    const QString refusal = editor->renameClass(QStringLiteral("5А"), QStringLiteral("5Б"));
    ASSERT_TRUE(!asRoot || ::seteuid(0) == 0);
    ::chmod(QFile::encodeName(folder.path()).constData(), 0700);
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("Прежний список не изменён.")))
        << refusal.toStdString();
    EXPECT_EQ(window.findChild<QComboBox*>(QStringLiteral("Класс"))->currentText(),
              QStringLiteral("5А"));
    EXPECT_EQ(editor->list().classes.front().name, QStringLiteral("5А"));

    // Return on the question whether to remove the class keeps it: the safe answer is the
    // default one.
    views->setCurrentWidget(editor);
    QString asked;
    QTimer poll;
    poll.setInterval(10);
    // The click on the button below returns only when the question is answered. The timer fires in
    // the message box's own event loop, notes the text and presses Return there.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    // Has to be running before the click, as nothing after the click is reached while the question
    // is open.
    poll.start();
    window.findChild<QAbstractButton*>(QStringLiteral("УдалитьКласс"))->click();
    poll.stop();
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Удалить класс 5А из списка?")))
        << asked.toStdString();
    ASSERT_EQ(editor->list().classes.size(), 1U);
}

// The teacher at the next desk changes the class list while this journal is open: the classes
// tab and the class filter show the new list within seconds, however the file was changed.
TEST_F(JournalWindowTest, AClassListChangedElsewhereIsReadAgain)
{
    window.show();
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    auto* editor = window.findChild<ClassListEditor*>(QStringLiteral("ВидКлассы"));
    ASSERT_NE(editor, nullptr);
    // The list is first made through this journal's own editor, so the window has already saved
    // the file itself when it is changed from outside.
    ASSERT_EQ(editor->addClass(QStringLiteral("5А")), QString());
    ASSERT_EQ(editor->addPupil(QStringLiteral("5А"), QStringLiteral("Петрова")), QString());
    choose("Класс", QStringLiteral("5А"));
    const QString path = folder.filePath(QStringLiteral("Классы.txt"));
    auto* classes = window.findChild<QListWidget*>(QStringLiteral("Классы"));
    auto* filter = window.findChild<QComboBox*>(QStringLiteral("Класс"));
    ASSERT_NE(classes, nullptr);
    ASSERT_NE(filter, nullptr);
    const auto listed = [&] {
        QStringList names;
        for (int row = 0; row < classes->count(); ++row) {
            names << classes->item(row)->text();
        }
        return names;
    };
    // Read separately from the list on the tab, as both have to follow the file.
    const auto offered = [&] {
        QStringList names;
        for (int index = 1; index < filter->count(); ++index) {  // after "every class"
            names << filter->itemText(index);
        }
        return names;
    };

    enum class How { renamedIntoPlace, writtenInPlace, removed };
    struct Case {
        const char* what;
        How how;
        const char* text;
        QStringList classes;
        const char* filterShows;  // the class chosen stays while it is there
        bool editedHereFirst;     // Иванов added to 5В in this journal just before
    };
    // The order matters: each case starts from the list and the filter choice that the one before
    // left behind. In the second, "5А" becomes "5В" with the same number of bytes, so a comparison
    // by size would miss it, and the chosen class is gone, so the filter goes back to all classes.
    const std::vector<Case> cases{
        {"another journal saves a new class",
         How::renamedIntoPlace,
         "[5А]\nПетрова\n\n[5Б]\nСидоров\n",
         {"5А", "5Б"},
         "5А",
         false},
        {"a text editor writes over it, a list of the same size",
         How::writtenInPlace,
         "[5В]\nПетрова\n\n[5Б]\nСидоров\n",
         {"5В", "5Б"},
         "Все классы",
         false},
        {"a class added after the journal's own edit",
         How::renamedIntoPlace,
         "[5В]\nПетрова\nИванов\n\n[5Б]\nСидоров\n\n[6А]\n",
         {"5В", "5Б", "6А"},
         "5В",
         true},
        {"the list is removed", How::removed, "", {}, "Все классы", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal's own save comes right before the outside change. Having taken note of its
        // own writing must not make it pass over the next one.
        if (c.editedHereFirst) {
            choose("Класс", QStringLiteral("5В"));
            ASSERT_EQ(editor->addPupil(QStringLiteral("5В"), QStringLiteral("Иванов")), QString());
        }
        switch (c.how) {
            case How::renamedIntoPlace: {
                const QString draft = path + QStringLiteral(".draft");
                write(draft, c.text);
                ASSERT_EQ(::rename(QFile::encodeName(draft).constData(),
                                   QFile::encodeName(path).constData()),
                          0);
                break;
            }
            case How::writtenInPlace:
                write(path, c.text);
                break;
            case How::removed:
                ASSERT_TRUE(QFile::remove(path));
                break;
        }
        // Waits for the tab's list; the filter is then checked without another wait, so both have
        // to change in the same step.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listed() == c.classes; }, 20000))
            << listed().join(", ").toStdString();
        EXPECT_EQ(offered(), c.classes);
        EXPECT_EQ(filter->currentText(), QString::fromUtf8(c.filterShows));
    }
}

}  // namespace

namespace {

// The share of a class folder unmounted during a lesson and mounted again: the window says the
// files are not there, then shows them again within seconds, the computers as they are named
// now.
TEST_F(JournalWindowTest, AClassFolderThatGoesAndComesBackIsReadAgain)
{
    window.show();
    window.openClass(folder.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isLoading(); }, 10000));
    const QStringList pupils = column(JournalColumn::pupil);
    ASSERT_FALSE(pupils.isEmpty());
    const QString away = folder.path() + QStringLiteral("-away");
    // Moving the folder takes all its paths away at once, as unmounting a share does, while the
    // files stay whole for the return.
    ASSERT_TRUE(QDir().rename(folder.path(), away));
    auto* message = window.findChild<QLabel*>(QStringLiteral("Сообщение"));
    // The message has to name the first file's path, and no load may be running, so the state is
    // settled before the folder comes back.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !window.isLoading() && message->text().contains(first); }, 5000))
        << message->text().toStdString();
    ASSERT_TRUE(QDir().rename(away, folder.path()));
    // Meanwhile a computer's folder was renamed.
    ASSERT_TRUE(QDir(folder.path()).rename(QStringLiteral("комп2"), QStringLiteral("комп9")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The number of rows has to be as before and the new folder name has to show. Together
            // they mean that the folder was searched again, since the old paths of the renamed
            // computer lead nowhere.
            return !window.isLoading() && column(JournalColumn::pupil).size() == pupils.size() &&
                   column(JournalColumn::file).contains(QStringLiteral("комп9"));
        },
        5000))
        << column(JournalColumn::file).join(", ").toStdString();
    EXPECT_FALSE(column(JournalColumn::file).contains(QStringLiteral("комп2")));
}

}  // namespace
