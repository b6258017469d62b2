#include "results/results_file.h"
#include "results/audit_line.h"
#include "sample_entry.h"
#include "small_disk.h"

#include "input/cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ResultsFileTest : public testing::Test {
protected:
    QString pathIn(const QString& relative) const { return folder.filePath(relative); }

    // The append must fail, say so naming the file and the reason, and leave the file as it was.
    void expectRefused(const AppendOutcome& outcome, const QString& path, const QString& reason,
                       const QByteArray& before)
    {
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(outcome.message.contains(QStringLiteral("«%1»").arg(path)))
            << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(reason)) << outcome.message.toStdString();
        EXPECT_EQ(contents(path), before);
    }

    QTemporaryDir folder;
};

TEST_F(ResultsFileTest, CreatesMissingFoldersAndAPrivateFileThenAppends)
{
    const QString path = pathIn(QStringLiteral("школа/класс/Трен.txt"));
    const ResultsFile file(path);
    ASSERT_TRUE(file.append(sampleEntry(1, 1)).written);
    ASSERT_TRUE(file.append(sampleEntry(1, 2)).written);
    EXPECT_EQ(contents(path), sampleEntry(1, 1) + sampleEntry(1, 2));
    EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser);
}

TEST_F(ResultsFileTest, KeepsWhatTheFileAlreadyHeld)
{
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    writeFile(path, "earlier pupils\r\n");
    ASSERT_TRUE(ResultsFile(path).append(sampleEntry(2, 7)).written);
    EXPECT_EQ(contents(path), "earlier pupils\r\n" + sampleEntry(2, 7));
}

TEST_F(ResultsFileTest, RefusesToWriteThroughASymbolicLink)
{
    const QString target = pathIn(QStringLiteral("elsewhere.txt"));
    writeFile(target, "not the results file");
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    ASSERT_TRUE(QFile::link(target, path));
    expectRefused(ResultsFile(path).append(sampleEntry(1, 1)), path,
                  QStringLiteral("символическая ссылка"), "not the results file");
    EXPECT_EQ(contents(target), "not the results file");
}

TEST_F(ResultsFileTest, AFileWhereAFolderShouldBeIsNamedAsTheReason)
{
    // Root may write anywhere, but no one can put a folder where a file stands.
    writeFile(pathIn(QStringLiteral("школа")), "a file, not a folder");
    const QString path = pathIn(QStringLiteral("школа/класс/Трен.txt"));
    expectRefused(ResultsFile(path).append(sampleEntry(1, 1)), path,
                  QStringLiteral("вместо папки стоит файл"), QByteArray());
}

// Runs an append as an account without the right to write to the folder: as "nobody" when
// the tests run as root (root ignores file modes), otherwise in this process.
AppendOutcome appendWithoutPrivileges(const QString& path, const QByteArray& entry)
{
    if (::geteuid() != 0) {
        return ResultsFile(path).append(entry);
    }
    int channel[2];
    if (::pipe(channel) != 0) {
        return {true, QStringLiteral("pipe failed")};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(3);
        }
        const AppendOutcome outcome = ResultsFile(path).append(entry);
        const QByteArray message = outcome.message.toUtf8();
        const ssize_t sent = ::write(channel[1], message.constData(), message.size());
        ::_exit(sent == message.size() ? (outcome.written ? 0 : 1) : 4);
    }
    ::close(channel[1]);
    QByteArray message;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        message.append(buffer, got);
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0 && code != 1) {
        return {true, QStringLiteral("the unprivileged child failed with %1").arg(code)};
    }
    return {code == 0, QString::fromUtf8(message)};
}

TEST_F(ResultsFileTest, ALockHeldPastTheLimitIsRefusedInWordsAndOneReleasedInTimeIsWaitedFor)
{
    // Another writer, stopped while it holds the lock: the entry is refused after the limit
    // instead of the pupil waiting without end, and the file stays as it was.
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    writeFile(path, "Иванов\r\n");
    const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const ResultsFile file(path, 0600, std::chrono::milliseconds(300));
    expectRefused(file.append("Петрова\r\n"), path,
                  QStringLiteral("файл занят другой записью, которая не закончилась вовремя"),
                  "Иванов\r\n");

    // The other writer finishes while this one waits: the entry goes in.
    std::thread finishing([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::flock(other, LOCK_UN);
    });
    const AppendOutcome outcome = file.append("Петрова\r\n");
    finishing.join();
    ::close(other);
    EXPECT_TRUE(outcome.written) << outcome.message.toStdString();
    EXPECT_EQ(contents(path), "Иванов\r\nПетрова\r\n");
}

TEST_F(ResultsFileTest, AFolderWithoutWriteRightGivesTheMessageAndChangesNothing)
{
    const QString classFolder = pathIn(QStringLiteral("класс"));
    ASSERT_TRUE(QDir().mkpath(classFolder));
    const QString existing = classFolder + QStringLiteral("/Трен.txt");
    writeFile(existing, "earlier pupils\r\n");
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(existing).constData(), 0444);
    ::chmod(QFile::encodeName(classFolder).constData(), 0555);

    expectRefused(appendWithoutPrivileges(existing, sampleEntry(1, 1)), existing,
                  QStringLiteral("нет права записи"), "earlier pupils\r\n");
    const QString fresh = classFolder + QStringLiteral("/Новый.txt");
    expectRefused(appendWithoutPrivileges(fresh, sampleEntry(1, 1)), fresh,
                  QStringLiteral("нет права записи"), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(fresh));
    ::chmod(QFile::encodeName(classFolder).constData(), 0755);
}

// A tiny disk under the results folder, so that "full" happens on cue.
class FullDiskTest : public ResultsFileTest {
protected:
    void SetUp() override
    {
        disk.emplace(folder.path(), "mode=0755");
        if (!disk->whyNotMounted().isEmpty()) {
            GTEST_SKIP() << "a small tmpfs cannot be mounted here: "
                         << disk->whyNotMounted().toStdString();
        }
    }
    void fillDisk() const { ASSERT_TRUE(disk->fill()); }

    std::optional<SmallDisk> disk;
};

TEST_F(FullDiskTest, AnEntryThatFitsOnlyPartlyIsCutOffAgain)
{
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    writeFile(path, "earlier pupils\r\n");
    fillDisk();
    // The file's last block still has room for a few thousand bytes, so the write below gets
    // part of the way before the disk is full.
    const QByteArray bigEntry = sampleEntry(1, 1).repeated(40);
    ASSERT_GT(bigEntry.size(), 8192);
    expectRefused(ResultsFile(path).append(bigEntry), path, QStringLiteral("не хватает места"),
                  "earlier pupils\r\n");

    // That room was really there: a small entry still fits, right after the old contents.
    ASSERT_TRUE(ResultsFile(path).append(sampleEntry(1, 2)).written);
    EXPECT_EQ(contents(path), "earlier pupils\r\n" + sampleEntry(1, 2));
}

TEST_F(FullDiskTest, ANewFileOnAFullDiskIsNotLeftBehindHalfWritten)
{
    fillDisk();
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    expectRefused(ResultsFile(path).append(sampleEntry(1, 1)), path,
                  QStringLiteral("не хватает места"), QByteArray());
}

// Eight pupils leaving at the same moment, two hundred times each: the trainer writing its own
// file, and the results service's writer putting the teacher's file with its companion.
class ConcurrentWriters : public ResultsFileTest, public testing::WithParamInterface<bool> {
protected:
    bool audited() const { return GetParam(); }
};

TEST_P(ConcurrentWriters, LeaveEveryEntryWholeAndOnce)
{
    constexpr int writers = 8;
    constexpr int entriesEach = 200;
    const QString path = pathIn(QStringLiteral("Трен.txt"));
    if (audited()) {
        // The rights the package gives the service's folder.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 02750), 0);
    }
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int writer = 0; writer < writers; ++writer) {
        auto process = std::make_unique<QProcess>();
        QStringList arguments{path, QString::number(writer), QString::number(entriesEach)};
        if (audited()) {
            arguments << QStringLiteral("audited");
        }
        process->start(QStringLiteral(APPEND_HELPER), arguments);
        processes.push_back(std::move(process));
    }
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(120000));
        ASSERT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }

    // Walk the file entry by entry: each must be exactly one writer's entry, seen once.
    const QByteArray all = contents(path);
    const QByteArray dateLine = "\r\n" + results_text::dateTimeText(sampleTime()).toLatin1();
    std::map<qsizetype, std::pair<int, int>> entryAt;  // offset → writer and entry number
    std::set<std::pair<int, int>> seen;
    qsizetype position = 0;
    while (position < all.size()) {
        ASSERT_EQ(all.mid(position, dateLine.size()), dateLine) << "at byte " << position;
        const qsizetype lineEnd = all.indexOf("\r\n", position + dateLine.size());
        const QString surname = cp1251::decode(
            all.mid(position + dateLine.size(), lineEnd - position - dateLine.size()));
        const QStringList parts =
            surname.mid(QStringLiteral("Писатель").size()).split(QLatin1Char('-'));
        ASSERT_EQ(parts.size(), 2) << "at byte " << position;
        const int writer = parts[0].toInt();
        const int number = parts[1].toInt();
        const QByteArray expected = sampleEntry(writer, number);
        ASSERT_EQ(all.mid(position, expected.size()), expected) << "at byte " << position;
        ASSERT_TRUE(seen.insert({writer, number}).second) << "twice: " << surname.toStdString();
        entryAt[position] = {writer, number};
        position += expected.size();
    }
    EXPECT_EQ(seen.size(), std::size_t{writers * entriesEach});
    if (!audited()) {
        return;
    }

    // One companion line per entry, each at the start of the entry it names.
    const QStringList lines = QString::fromUtf8(contents(companionPath(path)))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), writers * entriesEach);
    std::set<qsizetype> noted;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 6) << line.toStdString();
        const qsizetype offset = fields[0].toLongLong();
        const auto entry = entryAt.find(offset);
        ASSERT_NE(entry, entryAt.end()) << "no entry starts at " << line.toStdString();
        const auto [writer, number] = entry->second;
        EXPECT_EQ(fields[1].toLongLong(), sampleEntry(writer, number).size()) << line.toStdString();
        EXPECT_EQ(fields[3].toUInt(), sampleUid(writer)) << line.toStdString();
        EXPECT_EQ(fields[5], sampleSurname(writer, number)) << line.toStdString();
        EXPECT_TRUE(noted.insert(offset).second) << "noted twice: " << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(TrainerAndService, ConcurrentWriters, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Service" : "Trainer";
                         });

}  // namespace
