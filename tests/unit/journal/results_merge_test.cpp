// Several results files read side by side: each entry once and in time order, whatever copies
// of one computer's file are among them, in memory that does not grow with the files.
#include "journal/results_merge.h"
#include "core/session.h"
#include "results/results_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes allocated and not freed (its allocator_interface.h,
// which GCC does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT
#else
#include <malloc.h>
#endif

namespace {

// "9:05:30 Петрова 10 12": an entry of 5 March 2024 at 9:05:30 with one drill of speed 10 and
// one of speed 12, as the trainer writes it.
QByteArray entryBytes(const char* written)
{
    const QStringList fields = QString::fromUtf8(written).split(QLatin1Char(' '));
    Сеанс сеанс;
    сеанс.фамилия = fields[1];
    for (qsizetype i = 2; i < fields.size(); ++i) {
        Итог& итог = сеанс[allDrills[static_cast<std::size_t>(i - 2)]];
        итог.зн = 30;
        итог.ош = 1;
        итог.вр = 60;
        итог.скор = fields[i].toInt();
    }
    const QTime time = QTime::fromString(fields[0], QStringLiteral("H:mm:ss"));
    return results_text::fileEntry(сеанс, QDateTime(QDate(2024, 3, 5), time));
}

// The same, read back, with the number of the path it came from: "9:05:30 Петрова 10 12 #1".
std::string describe(const ResultsEntry& entry, int file)
{
    QString text =
        entry.time.toString(QStringLiteral("H:mm:ss")) + QLatin1Char(' ') + entry.surname.text();
    for (const DrillRecord& record : entry.drills) {
        text += QLatin1Char(' ') + QString::number(record.speed);
    }
    return (text + QStringLiteral(" #") + QString::number(file)).toStdString();
}

struct MergeCase {
    const char* name;
    std::vector<std::vector<const char*>> files;
    std::vector<int> paths;  // the file each path names; empty: each file once, in order
    std::vector<const char*> handedOn;
};

class ResultsMergeRules : public testing::TestWithParam<MergeCase> {};

TEST_P(ResultsMergeRules, EachEntryOnceInTimeOrder)
{
    const MergeCase& c = GetParam();
    QTemporaryDir folder;
    QStringList files;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
        files << folder.filePath(QStringLiteral("комп%1/Трен.txt").arg(i));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(files.back()).path()));
        QFile out(files.back());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const char* entry : c.files[i]) {
            out.write(entryBytes(entry));
        }
    }
    QStringList paths;
    for (const int file : c.paths) {
        paths << files[file];
    }
    if (c.paths.empty()) {
        paths = files;
    }
    std::vector<std::string> handedOn;
    MergeSinks sinks;
    sinks.entry = [&](const ResultsEntry& entry, int file) {
        handedOn.push_back(describe(entry, file));
    };
    sinks.unread = [&](UnreadLine&& line, int file) {
        ADD_FAILURE() << "unread in " << file << ": " << line.text.toStdString();
    };
    // Two drill lines to a block: the entries of a file come in several blocks.
    TextTable texts;
    for (const MergedFile& file : mergeResultsFiles(paths, texts, sinks, 100)) {
        EXPECT_TRUE(file.read);
    }
    EXPECT_EQ(handedOn, std::vector<std::string>(c.handedOn.begin(), c.handedOn.end()));
}

const std::vector<MergeCase> mergeCases{
    {"IdenticalCopies",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12 7", "9:03:00 Петрова 14"},
      {"9:01:00 Петрова 10", "9:02:00 Сидоров 12 7", "9:03:00 Петрова 14"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 7 #0", "9:03:00 Петрова 14 #0"}},
    {"OlderCopyFirst",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12"},
      {"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:03:00 Петрова 14"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0", "9:03:00 Петрова 14 #1"}},
    {"NewerCopyFirst",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:03:00 Петрова 14"},
      {"9:01:00 Петрова 10", "9:02:00 Сидоров 12"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0", "9:03:00 Петрова 14 #0"}},
    {"SameFileTwice",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:03:00 Петрова 14"}},
     {0, 0},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0", "9:03:00 Петрова 14 #0"}},
    {"ComputersInterleavedByTime",
     {{"9:01:00 Петрова 10", "9:05:00 Петрова 11", "9:06:00 Петрова 12"},
      {"9:02:00 Сидоров 20", "9:04:00 Сидоров 21", "9:07:00 Сидоров 22"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 20 #1", "9:04:00 Сидоров 21 #1",
      "9:05:00 Петрова 11 #0", "9:06:00 Петрова 12 #0", "9:07:00 Сидоров 22 #1"}},
    // The first computer's clock was set back an hour after 10:00: it goes on from 9:10, and
    // those entries stay after its 10:00 one until the clock passes 10:00 again.
    {"ClockSetBack",
     {{"9:00:00 Петрова 10", "10:00:00 Петрова 11", "9:10:00 Петрова 12", "9:40:00 Петрова 13",
       "10:20:00 Петрова 14"},
      {"9:20:00 Сидоров 20", "10:00:00 Сидоров 21", "10:10:00 Сидоров 22"}},
     {},
     {"9:00:00 Петрова 10 #0", "9:20:00 Сидоров 20 #1", "10:00:00 Петрова 11 #0",
      "10:00:00 Сидоров 21 #1", "9:10:00 Петрова 12 #0", "9:40:00 Петрова 13 #0",
      "10:10:00 Сидоров 22 #1", "10:20:00 Петрова 14 #0"}},
    {"CopiesOfAFileWithItsClockSetBack",
     {{"9:00:00 Петрова 10", "10:00:00 Петрова 11", "9:10:00 Петрова 12", "9:20:00 Петрова 13"},
      {"9:00:00 Петрова 10", "10:00:00 Петрова 11", "9:10:00 Петрова 12", "9:20:00 Петрова 13",
       "9:40:00 Петрова 14"}},
     {},
     {"9:00:00 Петрова 10 #0", "10:00:00 Петрова 11 #0", "9:10:00 Петрова 12 #0",
      "9:20:00 Петрова 13 #0", "9:40:00 Петрова 14 #1"}},
    {"TwoPupilsInOneSecond",
     {{"9:01:00 Петрова 10"}, {"9:01:00 Сидоров 10"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:01:00 Сидоров 10 #1"}},
    {"OneDrillsNumbersDiffer",
     {{"9:01:00 Петрова 10 12"}, {"9:01:00 Петрова 10 13"}},
     {},
     {"9:01:00 Петрова 10 12 #0", "9:01:00 Петрова 10 13 #1"}},
    {"ADrillMore",
     {{"9:01:00 Петрова 10"}, {"9:01:00 Петрова 10 12"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:01:00 Петрова 10 12 #1"}},
    // A file and a copy of it joined end to end (or an older copy of it after it): the
    // entries written again come after its last one, each a copy of one before it.
    {"TwoCopiesJoinedEndToEnd",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:03:00 Петрова 14", "9:01:00 Петрова 10",
       "9:02:00 Сидоров 12", "9:03:00 Петрова 14"},
      {"9:02:30 Иванова 20"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0", "9:02:30 Иванова 20 #1",
      "9:03:00 Петрова 14 #0"}},
    {"AnOlderCopyJoinedAfterAndThenNewEntries",
     {{"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:03:00 Петрова 14", "9:01:00 Петрова 10",
       "9:02:00 Сидоров 12", "9:04:00 Петрова 15"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0", "9:03:00 Петрова 14 #0",
      "9:04:00 Петрова 15 #0"}},
    // Written again, then the clock was set back for real: what follows the copy is kept.
    {"CopyJoinedThenAClockSetBack",
     {{"9:01:00 Петрова 10", "9:03:00 Петрова 14", "9:01:00 Петрова 10", "9:02:00 Петрова 11",
       "9:01:00 Петрова 10"},
      {"9:01:00 Петрова 10", "9:03:00 Петрова 14", "9:01:00 Петрова 10", "9:02:00 Петрова 11"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:03:00 Петрова 14 #0", "9:02:00 Петрова 11 #0"}},
    // Copies of both computers' files: each entry once, still in time order.
    {"TwoComputersEachCopied",
     {{"9:01:00 Петрова 10", "9:03:00 Петрова 11"},
      {"9:01:00 Сидоров 10", "9:02:00 Сидоров 11"},
      {"9:01:00 Петрова 10", "9:03:00 Петрова 11", "9:04:00 Петрова 12"},
      {"9:01:00 Сидоров 10", "9:02:00 Сидоров 11"}},
     {},
     {"9:01:00 Петрова 10 #0", "9:01:00 Сидоров 10 #1", "9:02:00 Сидоров 11 #1",
      "9:03:00 Петрова 11 #0", "9:04:00 Петрова 12 #2"}},
};

INSTANTIATE_TEST_SUITE_P(Copies, ResultsMergeRules, testing::ValuesIn(mergeCases),
                         [](const testing::TestParamInfo<MergeCase>& info) {
                             return std::string(info.param.name);
                         });

// A file that holds a copy of itself is read a second time; removed meanwhile (a share
// replaced under the merge), it cannot be, and its entries are all handed on as read.
TEST(ResultsMergeOfAFileWithACopyOfItself, RemovedWhileReadLosesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Трен.txt"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        for (const char* entry : {"9:01:00 Петрова 10", "9:02:00 Сидоров 12", "9:01:00 Петрова 10",
                                  "9:02:00 Сидоров 12"}) {
            out.write(entryBytes(entry));
        }
    }
    std::vector<std::string> handedOn;
    MergeSinks sinks;
    sinks.entry = [&](const ResultsEntry& entry, int file) {
        handedOn.push_back(describe(entry, file));
        QFile::remove(path);  // the open file is still read to its end
    };
    TextTable texts;
    const std::vector<MergedFile> files = mergeResultsFiles({path}, texts, sinks, 100);
    ASSERT_EQ(files.size(), 1U);
    EXPECT_TRUE(files[0].read);
    EXPECT_EQ(std::set<std::string>(handedOn.begin(), handedOn.end()),
              (std::set<std::string>{"9:01:00 Петрова 10 #0", "9:02:00 Сидоров 12 #0"}));
}

// Bytes the program holds on the heap now, whoever allocated them.
std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// Four computers' files of `entries` each, two of them copies of one file, their entries
// interleaved in time.
QStringList classOf(const QTemporaryDir& folder, int entries)
{
    const QDateTime start(QDate(2024, 3, 5), QTime(8, 0));
    QByteArray first;
    QByteArray second;
    QByteArray third;
    for (int i = 0; i < entries; ++i) {
        Сеанс сеанс;
        сеанс.фамилия = QStringLiteral("Ученик%1").arg(i % 30);
        сеанс[DrillCode::Ру1].скор = i % 100;
        сеанс[DrillCode::Ру3].скор = i % 70;
        first += results_text::fileEntry(сеанс, start.addSecs(i * 30));
        second += results_text::fileEntry(сеанс, start.addSecs(i * 30 + 10));
        third += results_text::fileEntry(сеанс, start.addSecs(i * 30 + 20));
    }
    QStringList paths;
    for (const QByteArray* bytes : {&first, &first, &second, &third}) {
        paths << folder.filePath(QStringLiteral("%1-%2.txt").arg(entries).arg(paths.size()));
        QFile out(paths.back());
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(*bytes);
    }
    return paths;
}

struct Peak {
    std::size_t heapGrowth = 0;  // the most the heap held above what it held before
    int handedOn = 0;
};

Peak mergeWatchingTheHeap(const QStringList& paths)
{
    Peak peak;
    TextTable texts;  // the run's few surnames and accounts
    const std::size_t before = heapInUse();
    MergeSinks sinks;
    sinks.entry = [&](const ResultsEntry&, int) {
        ++peak.handedOn;
        const std::size_t now = heapInUse();
        peak.heapGrowth = std::max(peak.heapGrowth, now > before ? now - before : 0);
    };
    mergeResultsFiles(paths, texts, sinks, 4096);
    return peak;
}

// Sixteen times the entries take no more memory: only a block of each file is held, and of the
// entries handed on only those of the last moment.
TEST(ResultsMergeMemory, DoesNotGrowWithTheFiles)
{
    QTemporaryDir folder;
    const QStringList small = classOf(folder, 500);
    const QStringList large = classOf(folder, 8000);
    mergeWatchingTheHeap(small);  // the surnames met once, for good
    const Peak fromSmall = mergeWatchingTheHeap(small);
    const Peak fromLarge = mergeWatchingTheHeap(large);
    EXPECT_EQ(fromSmall.handedOn, 3 * 500);
    EXPECT_EQ(fromLarge.handedOn, 3 * 8000);
    EXPECT_GT(fromSmall.heapGrowth, 4U * 4096) << "each file's block is on the heap";
    EXPECT_LE(fromLarge.heapGrowth, fromSmall.heapGrowth + 16 * 1024)
        << "from " << 3 * 500 << " entries: " << fromSmall.heapGrowth << " bytes; from " << 3 * 8000
        << ": " << fromLarge.heapGrowth;
}

}  // namespace
