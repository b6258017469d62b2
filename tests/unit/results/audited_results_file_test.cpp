#include "results/audited_results_file.h"
#include "sample_entry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

constexpr qint64 noLimit = 256LL * 1024 * 1024;
const EntryAuthor petrova{1001, QStringLiteral("petrova")};
const EntryAuthor ivanov{1002, QStringLiteral("ivanov")};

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

AppendTime at(qint64 msSinceEpoch)
{
    AppendTime time;
    time.msSinceEpoch = msSinceEpoch;
    time.local.tm_year = 2009 - 1900;
    time.local.tm_mon = 11;
    time.local.tm_mday = 14;
    time.local.tm_hour = 9;
    time.local.tm_gmtoff = 3L * 3600;
    return time;
}

constexpr qint64 moment = 1'260'770'730'000;

class AuditedResultsFileTest : public testing::Test {
protected:
    QString results() const { return folder.filePath(QStringLiteral("Трен.txt")); }
    QString companion() const { return companionPath(results()); }

    struct Files {
        QByteArray results;
        QByteArray companion;
        bool operator==(const Files&) const = default;
        friend void PrintTo(const Files& files, std::ostream* out)
        {
            *out << "results " << files.results.toStdString() << "\ncompanion "
                 << files.companion.toStdString();
        }
    };
    Files files() const { return {contents(results()), contents(companion())}; }

    QTemporaryDir folder;
};

TEST_F(AuditedResultsFileTest, EachEntryGetsItsLineWithOffsetAndLength)
{
    writeFile(results(), "earlier pupils\r\n");
    const AuditedResultsFile file(results(), noLimit);
    const QByteArray first = sampleEntry(1, 1);
    const QByteArray second = sampleEntry(2, 2);
    ASSERT_TRUE(file.append(first, petrova, at(moment)).written);
    ASSERT_TRUE(file.append(second, ivanov, at(moment)).written);
    EXPECT_EQ(contents(results()), "earlier pupils\r\n" + first + second);
    EXPECT_EQ(contents(companion()),
              QStringLiteral("16\t%1\t2009-12-14T09:00:00+03:00\t1001\tpetrova\tПисатель1-1\n"
                             "%2\t%3\t2009-12-14T09:00:00+03:00\t1002\tivanov\tПисатель2-2\n")
                  .arg(first.size())
                  .arg(16 + first.size())
                  .arg(second.size())
                  .toUtf8());
}

TEST_F(AuditedResultsFileTest, OneAccountWritesOnceInTenSecondsWhateverTheClockDoes)
{
    const AuditedResultsFile file(results(), noLimit);
    ASSERT_TRUE(file.append(sampleEntry(1, 1), petrova, at(moment)).written);
    const Files before = files();
    const AppendOutcome refused = file.append(sampleEntry(1, 2), petrova, at(moment + 7'500));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("повторите через 3 с")))
        << refused.message.toStdString();
    EXPECT_EQ(files(), before);
    // The clock set back a minute blocks nobody, and the entry then counts from the new time.
    EXPECT_TRUE(file.append(sampleEntry(1, 3), petrova, at(moment - 60'000)).written);
    EXPECT_FALSE(file.append(sampleEntry(1, 4), petrova, at(moment - 55'000)).written);
    EXPECT_TRUE(file.append(sampleEntry(1, 5), petrova, at(moment - 50'000)).written);
}

TEST_F(AuditedResultsFileTest, AnEntryPastTheSizeLimitIsRefusedWithTheArchiveAdvice)
{
    const QByteArray entry = sampleEntry(1, 1);
    writeFile(results(), QByteArray(1000 - entry.size(), 'x'));
    const AuditedResultsFile file(results(), 1000);
    ASSERT_TRUE(file.append(entry, petrova, at(moment)).written);  // up to the limit exactly
    const Files full = files();
    const AppendOutcome refused = file.append("\r\nx\r\n", ivanov, at(moment));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("предельного размера 1000 байт")))
        << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(companion())) << refused.message.toStdString();
    EXPECT_EQ(files(), full);
}

TEST_F(AuditedResultsFileTest, WithoutItsCompanionNoEntryIsWritten)
{
    writeFile(results(), "earlier pupils\r\n");
    ASSERT_TRUE(QDir().mkdir(companion()));
    const AppendOutcome refused =
        AuditedResultsFile(results(), noLimit).append(sampleEntry(1, 1), petrova, at(moment));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("файл авторов «%1»").arg(companion())))
        << refused.message.toStdString();
    EXPECT_EQ(contents(results()), "earlier pupils\r\n");
}

// A tiny disk of its own: the entry still fits in the file's last block, but a file that has
// no block yet cannot grow, so the append fails after the entry went in.
class FullDiskAuditTest : public AuditedResultsFileTest {
protected:
    void SetUp() override
    {
        mountPoint = QFile::encodeName(folder.path());
        if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
            GTEST_SKIP() << "a small tmpfs cannot be mounted here: " << std::strerror(errno);
        }
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted) {
            ::umount2(mountPoint.constData(), MNT_DETACH);
        }
    }
    void fillDisk()
    {
        QFile filler(folder.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }

    QByteArray mountPoint;
    bool mounted = false;
};

TEST_F(FullDiskAuditTest, WhatCannotBeWrittenLaterTakesTheEntryBackOut)
{
    struct Case {
        const char* what;
        QByteArray companionBefore;  // a companion with a block has room for a line
        QString reason;
    };
    const Case cases[] = {
        {"the companion line", {}, QStringLiteral("не записывается файл авторов")},
        {"the note of last entries", "0\t1\tearlier line\n",
         QStringLiteral("не записывается служебный файл")},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.what);
        QFile::remove(folder.filePath(QStringLiteral("filler")));
        QFile::remove(AuditedResultsFile::lastEntriesPath(results()));
        QFile::remove(companion());
        writeFile(results(), "earlier pupils\r\n");
        if (!failing.companionBefore.isEmpty()) {
            writeFile(companion(), failing.companionBefore);
        }
        fillDisk();
        const AppendOutcome refused =
            AuditedResultsFile(results(), noLimit).append(sampleEntry(1, 1), petrova, at(moment));
        EXPECT_FALSE(refused.written);
        EXPECT_TRUE(refused.message.contains(failing.reason)) << refused.message.toStdString();
        EXPECT_EQ(contents(results()), "earlier pupils\r\n");
        EXPECT_EQ(contents(companion()), failing.companionBefore);
    }
}

}  // namespace
