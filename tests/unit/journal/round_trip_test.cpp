// Entries written by the trainer's own writer, through the results file, are read back to the
// same pupil, time and numbers.
#include "core/session.h"
#include "journal/account_log.h"
#include "journal/results_source.h"
#include "results/results_file.h"
#include "results/results_text.h"

#include "parsed_text.h"
#include "tally.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct PupilRun {
    QString surname;  // as typed
    QString written;  // as the file keeps it
    QDateTime when;
    std::vector<std::pair<DrillCode, Итог>> drills;
};

std::vector<PupilRun> runs()
{
    const QDate day(2024, 3, 5);
    return {
        {"Петрова",
         "Петрова",
         QDateTime(day, QTime(9, 5, 30)),
         {{DrillCode::Ру1, tally(25, 3, 120, 12)}, {DrillCode::Ан3, tally(12, 0, 60, 12)}}},
        // Midnight: the date alone.
        {"Сидоров", "Сидоров", QDateTime(day, QTime(0, 0)), {{DrillCode::Ру4, tally(3, 0, 90, 2)}}},
        // No drill counted: Ру2 has errors only and is left out.
        {"", "", QDateTime(day, QTime(23, 59, 59)), {{DrillCode::Ру2, tally(0, 14, 30, 0)}}},
        // A pasted tab turns into a space; a letter the code page lacks into "?".
        {"Иванова\tМария Ω",
         "Иванова Мария ?",
         QDateTime(day, QTime(12, 0, 1)),
         {{DrillCode::Ру2, tally(32767, -32768, 32767, -1)},
          {DrillCode::Ру3, tally(1, 0, -5, 0)},
          {DrillCode::Ан1, tally(7, 7, 7, 7)},
          {DrillCode::Ан2, tally(9, 0, 300, 1)}}},
    };
}

TEST(JournalRoundTrip, ReadsBackWhatTheTrainerWrote)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    const ResultsFile file(path);
    const std::vector<PupilRun> written = runs();
    std::vector<qint64> offsets;
    qint64 size = 0;
    for (const PupilRun& run : written) {
        Сеанс сеанс;
        сеанс.фамилия = run.surname;
        for (const auto& [code, итог] : run.drills) {
            сеанс[code] = итог;
        }
        const QByteArray bytes = results_text::fileEntry(сеанс, run.when);
        ASSERT_TRUE(file.append(bytes).written);
        offsets.push_back(size);
        size += bytes.size();
    }

    const ResultsSource source = readResultsSource(path);
    ASSERT_EQ(source.error, QString());
    EXPECT_TRUE(source.parsed.unread.empty()) << describeAll(source.parsed.unread).front();
    ASSERT_EQ(source.parsed.entries.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const PupilRun& run = written[i];
        const ResultsEntry& read = source.parsed.entries[i];
        SCOPED_TRACE(describe(read));
        EXPECT_EQ(read.offset, offsets[i]);
        EXPECT_EQ(read.surname, run.written);
        EXPECT_EQ(QDateTime(read.date, read.time), run.when);
        std::vector<std::pair<DrillCode, Итог>> counted;
        for (const auto& drill : run.drills) {
            if (drill.second.зн > 0) {
                counted.push_back(drill);
            }
        }
        ASSERT_EQ(read.drills.size(), counted.size());
        for (std::size_t d = 0; d < counted.size(); ++d) {
            const auto& [code, итог] = counted[d];
            const DrillRecord& record = read.drills[d];
            EXPECT_EQ(record.drill, code);
            EXPECT_EQ(record.units, итог.зн);
            EXPECT_EQ(record.errors,
                      hasErrorCount(code) ? std::optional<int>(итог.ош) : std::nullopt);
            EXPECT_EQ(record.seconds, итог.вр);
            EXPECT_EQ(record.speed, итог.скор);
        }
    }
}

// The companion file names the account of each entry by its offset and length; a line that
// names other bytes, or is not of the companion's form, names nothing.
TEST(JournalAccounts, NameOnlyTheEntryAtTheirOffsetAndLength)
{
    const QByteArray companion =
        "0\t60\t2024-03-05T09:05:30+03:00\t1001\tpetrova\tПетрова\n"
        "60\t40\t2024-03-05T09:06:00+03:00\t1002\tsidorov\tСидоров\n"
        "100\tforty\t2024-03-05T09:07:00+03:00\t1003\tbroken\tX\n"
        "140\t40\t2024-03-05T09:08:00+03:00\t1004\n"
        "180\t40\t2024-03-05T09:09:00+03:00\t1005\tcut";
    const QHash<qint64, account_log::Account> accounts = account_log::parse(companion);
    EXPECT_EQ(account_log::loginOf(accounts, 0, 60), QStringLiteral("petrova"));
    EXPECT_EQ(account_log::loginOf(accounts, 60, 40), QStringLiteral("sidorov"));
    EXPECT_EQ(account_log::loginOf(accounts, 60, 41), QString()) << "another length";
    EXPECT_EQ(account_log::loginOf(accounts, 100, 40), QString()) << "no number";
    EXPECT_EQ(account_log::loginOf(accounts, 140, 40), QString()) << "too few fields";
    EXPECT_EQ(account_log::loginOf(accounts, 180, 40), QString()) << "no line end";
    EXPECT_EQ(account_log::pathFor(QStringLiteral("/var/lib/tapotop/Трен.txt")),
              QStringLiteral("/var/lib/tapotop/Трен.txt.кто"));
}

}  // namespace
