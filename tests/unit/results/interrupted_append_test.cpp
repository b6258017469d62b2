// The results service killed at any instruction of an append, or stopped by a write the disk
// refuses: afterwards the entry, its companion line and its place in the flood limit are all
// there or none is.
#include "killed_at_step.h"
#include "results/audited_results_file.h"
#include "results/started_append.h"
#include "sample_entry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 moment = 1'260'770'730'000;
const EntryAuthor petrova{1001, QStringLiteral("petrova")};

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

AppendTime at(qint64 msSinceEpoch)
{
    AppendTime time;
    time.msSinceEpoch = msSinceEpoch;
    time.local.tm_year = 2009 - 1900;
    time.local.tm_mon = 11;
    time.local.tm_mday = 14;
    return time;
}

// The three files an append changes, and whether its note of how to undo itself is there.
struct Files {
    QByteArray results;
    QByteArray companion;
    QByteArray lastEntries;
    bool noteLeft = false;
    bool operator==(const Files&) const = default;
    friend void PrintTo(const Files& files, std::ostream* out)
    {
        *out << "results " << files.results.size() << " bytes, companion «"
             << files.companion.toStdString() << "», last entries «"
             << files.lastEntries.toStdString() << "»" << (files.noteLeft ? ", note left" : "");
    }
};

// A results folder with earlier entries, as the package and the service leave it.
class ResultsFolder {
public:
    ResultsFolder()
    {
        ::chmod(QFile::encodeName(m_folder.path()).constData(), 02750);
        writeFile(results(), "\r\n14.12.2009 9:00:00Раньше\r\n", 0640);
        writeFile(companionPath(results()),
                  "0\t30\t2009-12-14T09:00:00+03:00\t1002\tivanov\tРаньше\n", 0640);
        writeFile(AuditedResultsFile::lastEntriesPath(results()),
                  QByteArray::number(1002) + ' ' + QByteArray::number(moment - 5000) + '\n', 0600);
    }
    QString results() const { return m_folder.filePath(QStringLiteral("Трен.txt")); }
    AuditedResultsFile file() const
    {
        return AuditedResultsFile(results(), {1LL << 30, 1LL << 30},
                                  ResultsRights::ofThisProcess());
    }
    AppendOutcome appendOne() const
    {
        return file().append(sampleEntry(1, 1), petrova, at(moment));
    }
    Files files() const
    {
        return {contents(results()), contents(companionPath(results())),
                contents(AuditedResultsFile::lastEntriesPath(results())),
                QFileInfo::exists(started_append::notePath(results()))};
    }

private:
    QTemporaryDir m_folder;
};

TEST(InterruptedAppend, KilledAtEveryStepTheNextStartLeavesAllThreeOrNone)
{
    Files before;
    Files after;
    {
        const ResultsFolder reference;
        before = reference.files();
        ASSERT_TRUE(reference.appendOne().written);
        after = reference.files();
        ASSERT_NE(before, after);
    }
    int endedBefore = 0;
    int endedAfter = 0;
    for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE(testing::Message() << "killed at file call " << step);
        const ResultsFolder folder;
        const RunEnd run = runKilledAt(step, [&] { return folder.appendOne().written; });
        const AppendOutcome undone = folder.file().undoInterrupted();
        ASSERT_TRUE(undone.written) << undone.message.toStdString();
        const Files left = folder.files();
        EXPECT_TRUE(left == before || left == after) << testing::PrintToString(left);
        endedBefore += left == before ? 1 : 0;
        endedAfter += left == after ? 1 : 0;
        if (run == RunEnd::Finished) {
            EXPECT_EQ(left, after);
            break;
        }
    }
    // Killed before the note of last entries was gone the append is undone; killed later it
    // stays. Both must have happened, or the steps were never reached.
    EXPECT_GT(endedBefore, 3);
    EXPECT_GT(endedAfter, 1);
}

// The disk refuses the entry after its companion line and the flood note went down (the
// process's file-size limit stands for a full disk): both are taken back.
TEST(InterruptedAppend, AnEntryTheDiskRefusesTakesItsCompanionLineAndFloodNoteBack)
{
    const ResultsFolder folder;
    const Files before = folder.files();
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Room for the small notes, not for the entry after the earlier one.
        const rlim_t limit = static_cast<rlim_t>(before.companion.size() + 200);
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const AppendOutcome outcome = folder.appendOne();
        const bool named = outcome.message.contains(QStringLiteral("больше, чем этой программе"));
        ::_exit(outcome.written ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written anyway, 2: the refusal gives no reason";
    EXPECT_EQ(folder.files(), before);
}

}  // namespace
