// Reading the opened files straight into the table's rows, several files at a time.
#include "journal/journal_load.h"
#include "journal/csv_command.h"
#include "journal/journal_printout.h"

#include "core/session.h"
#include "results/results_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace {

QByteArray entryOf(const char* surname, int minute, std::vector<std::pair<DrillCode, int>> drills)
{
    Сеанс сеанс;
    сеанс.фамилия = QString::fromUtf8(surname);
    for (const auto& [code, speed] : drills) {
        сеанс[code].зн = 30;
        сеанс[code].вр = 60;
        сеанс[code].скор = speed;
    }
    return results_text::fileEntry(сеанс, QDateTime(QDate(2024, 3, 4), QTime(9, minute)));
}

// Copies of one computer's file overlap, one file is missing, one has a line the trainer never
// writes. Eight more copies make the files be read side by side, in any order.
TEST(JournalLoad, EachEntryOnceFromTheFirstFileThatHoldsItWhateverTheThreads)
{
    QTemporaryDir folder;
    const QByteArray first = entryOf("Петрова", 1, {{DrillCode::Ру2, 10}, {DrillCode::Ру3, 5}}) +
                             entryOf("Сидоров", 2, {{DrillCode::Ру2, 12}});
    const QByteArray later = first + entryOf("Петрова", 3, {{DrillCode::Ру2, 14}});
    const QByteArray other = "мусор\r\n" + entryOf("Иванова", 1, {{DrillCode::Ру2, 10}}) +
                             entryOf("Иванова", 5, {{DrillCode::Ру2, 11}});
    std::vector<QByteArray> contents{first, later, {}, other};
    contents.insert(contents.end(), 8, later);
    QStringList paths;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        paths << folder.filePath(QStringLiteral("комп%1.txt").arg(i));
        if (i == 2) {
            continue;  // no such file
        }
        QFile file(paths.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents[i]);
    }
    std::mutex told;
    std::vector<double> shares;
    const JournalLoad load = loadJournal(paths, [&](double share) {
        const std::lock_guard<std::mutex> lock(told);
        shares.push_back(share);
    });

    std::vector<std::tuple<std::string, int, int>> rows;  // pupil, minute, file
    for (const JournalRow& row : load.rows) {
        rows.emplace_back(row.pupil.text().toStdString(), row.time.minute(), row.file);
    }
    EXPECT_EQ(rows, (std::vector<std::tuple<std::string, int, int>>{{"Петрова", 1, 0},
                                                                    {"Петрова", 1, 0},
                                                                    {"Сидоров", 2, 0},
                                                                    {"Петрова", 3, 1},
                                                                    {"Иванова", 1, 3},
                                                                    {"Иванова", 5, 3}}));
    EXPECT_EQ(load.entriesRead, (std::vector<int>{2, 3, 0, 2, 3, 3, 3, 3, 3, 3, 3, 3}));
    ASSERT_EQ(load.sources.size(), paths.size());
    for (std::size_t i = 0; i < load.sources.size(); ++i) {
        EXPECT_EQ(load.sources[i].path, paths[static_cast<qsizetype>(i)]);
        EXPECT_EQ(load.sources[i].error.isEmpty(), i != 2) << i;
        EXPECT_TRUE(load.sources[i].parsed.entries.empty()) << "the entries are in the rows";
    }
    ASSERT_EQ(load.sources[3].parsed.unread.size(), 1U);
    EXPECT_EQ(load.sources[3].parsed.unread[0].text, QStringLiteral("мусор"));
    // One surname, one string: a school's years do not store it once per entry.
    EXPECT_EQ(load.rows[4].pupil.id(), load.rows[5].pupil.id());
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_DOUBLE_EQ(shares.back(), 1.0);
}

// The window reads the files anew whenever one changes. Each reading has its own texts, and
// they stay as long as rows of that reading are held: here a print job's copy of the rows,
// still laid out after the window took the new reading.
TEST(JournalLoad, EachLoadItsOwnTextsKeptAsLongAsItsRowsAre)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(entryOf("Петрова", 1, {{DrillCode::Ру2, 10}}) +
                   entryOf("Сидоров", 2, {{DrillCode::Ру3, 5}}));
    }
    auto older = std::make_shared<JournalLoad>(loadJournal({path}));
    const JournalLoad newer = loadJournal({path});
    ASSERT_EQ(older->rows.size(), 2U);
    ASSERT_EQ(newer.rows.size(), 2U);
    for (std::size_t i = 0; i < 2; ++i) {
        const InternedText old = older->rows[i].pupil;
        const InternedText now = newer.rows[i].pupil;
        EXPECT_EQ(old.text(), now.text()) << i;
        EXPECT_FALSE(old == now) << "a text of one load is not a text of the other";
        EXPECT_TRUE(older->texts->holds(old)) << i;
        EXPECT_FALSE(newer.texts->holds(old)) << i;
        EXPECT_TRUE(newer.texts->holds(now)) << i;
        EXPECT_FALSE(older->texts->holds(now)) << i;
    }

    Printout printout = makePrintout(older->rows, older->texts, {1, 0}, {}, {});
    const std::weak_ptr<TextTable> olderTexts = older->texts;
    older.reset();  // the window shows the newer load now
    EXPECT_FALSE(olderTexts.expired()) << "the printout's rows still read their texts";
    EXPECT_EQ(printout.rows[0].pupil.text(), QStringLiteral("Сидоров"));
    EXPECT_EQ(printout.rows[1].pupil.text(), QStringLiteral("Петрова"));
    printout = Printout{};  // the print job is over
    EXPECT_TRUE(olderTexts.expired()) << "the texts go with the last rows that use them";
}

// The window and "--csv" read the same files alike: each entry once, however copies of a
// computer's file came to be among them or within one of them. Each entry here is a minute
// of one morning, with one drill.
struct SameEntriesCase {
    const char* name;
    std::vector<std::vector<int>> files;
    int entries;
};

class WindowAndCsv : public testing::TestWithParam<SameEntriesCase> {};

TEST_P(WindowAndCsv, CountTheSameEntries)
{
    const SameEntriesCase& c = GetParam();
    QTemporaryDir folder;
    QStringList paths;
    for (const std::vector<int>& minutes : c.files) {
        paths << folder.filePath(QStringLiteral("комп%1/Трен.txt").arg(paths.size()));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(paths.back()).path()));
        QFile file(paths.back());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (const int minute : minutes) {
            file.write(entryOf(minute % 2 == 0 ? "Петрова" : "Сидоров", minute,
                               {{DrillCode::Ру2, minute}}));
        }
    }
    const JournalLoad load = loadJournal(paths);
    QBuffer out;
    QBuffer errors;
    out.open(QIODevice::WriteOnly);
    errors.open(QIODevice::WriteOnly);
    ASSERT_EQ(runCsvCommand(paths, out, errors), 0) << errors.data().toStdString();
    EXPECT_EQ(load.rows.size(), static_cast<std::size_t>(c.entries)) << "in the window";
    EXPECT_EQ(out.data().count("\r\n") - 1, c.entries) << "in the spreadsheet file";
}

const std::vector<SameEntriesCase> sameEntriesCases{
    {"ComputersInterleavedInTime", {{1, 4}, {2, 3}}, 4},
    {"OneEntryInTwoComputersFiles", {{1, 2}, {2, 3}}, 3},
    {"AnOlderCopyOfAFile", {{1, 2}, {1, 2, 3}}, 3},
    {"TwoCopiesJoinedEndToEnd", {{1, 2, 3, 1, 2, 3}}, 3},
    {"AnOlderCopyJoinedAfterAndNewEntries", {{1, 2, 3, 1, 2, 4}}, 4},
    {"ThreeCopiesJoined", {{1, 2, 1, 2, 1, 2}}, 2},
    {"CopiesJoinedAndACopyOfThem", {{1, 2, 1, 2}, {1, 2, 1, 2, 5}}, 3},
    {"ACopyOfAFileWithItsClockSetBack", {{1, 5, 2, 3}, {1, 5, 2, 3, 4}}, 5},
    {"AClockSetBackWritingAnEntryAgain", {{1, 5, 1, 2}}, 3},
};

INSTANTIATE_TEST_SUITE_P(Copies, WindowAndCsv, testing::ValuesIn(sameEntriesCases),
                         [](const testing::TestParamInfo<SameEntriesCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
