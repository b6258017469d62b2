/*
 * Appends entries to real files in a temporary folder and checks both the results file and the
 * companion that says who wrote which bytes. The fixture first gives the folder the mode the
 * append demands, since any other mode is itself a reason for refusal. Tests of a refusal look for
 * the telling part of the message and check what is on disk, often by comparing files() from
 * before and after. Time is passed in through at(), so the ten-second limit is tested without
 * waiting. A derived fixture repeats the idea on a tiny disk that can be filled.
 */
#include "results/audited_results_file.h"
#include "sample_entry.h"
#include "small_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include <sys/stat.h>

namespace {

// 256 MiB, far above what these tests write, so a size limit matters only where a test passes its
// own.
constexpr qint64 noLimit = 256LL * 1024 * 1024;
// Two accounts, because the ten-second limit counts for each account alone: a second entry at the
// same moment is accepted if the other pupil writes it.
const EntryAuthor petrova{1001, QStringLiteral("petrova")};
const EntryAuthor ivanov{1002, QStringLiteral("ivanov")};

// A file that cannot be opened gives the same empty array as an empty one, so a comparison of
// contents does not tell a missing file from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file as the service leaves it: readable by the teachers' group.
void writeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0640)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
    // Set explicitly, because the mode a new file gets also depends on the umask of the process.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// A failed ASSERT leaves only this helper; a test body that called it runs on, with the failure
// recorded.
void setMode(const QString& path, mode_t mode)
{
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << std::strerror(errno);
}

// Only msSinceEpoch follows the argument. The local time stays at 09:00 on 14 December 2009,
// +03:00, so companion lines show that time whatever moment a test passes.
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
    // The folder with the rights the package gives it.
    void SetUp() override { setMode(folder.path(), 02750); }

    QString results() const { return folder.filePath(QStringLiteral("Трен.txt")); }
    // With ofThisProcess() the files and folders the test itself makes pass the check of rights,
    // as long as their modes are right.
    AuditedResultsFile file(qint64 limit = noLimit, qint64 companionLimit = noLimit) const
    {
        return AuditedResultsFile(results(), {limit, companionLimit},
                                  ResultsRights::ofThisProcess());
    }
    QString companion() const { return companionPath(results()); }

    // Both files at one moment. The defaulted comparison is byte for byte, and GoogleTest finds
    // PrintTo by itself to show the contents when two snapshots differ.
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
    // 16 bytes with the line end, and no companion line of their own. So the first entry must be
    // recorded at offset 16 and the second at 16 plus the length of the first.
    writeFile(results(), "earlier pupils\r\n");
    const AuditedResultsFile file = this->file();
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
    const AuditedResultsFile file = this->file();
    ASSERT_TRUE(file.append(sampleEntry(1, 1), petrova, at(moment)).written);
    const Files before = files();
    // 7.5 of the 10 seconds have passed; the remaining 2.5 are rounded up, so the message says 3.
    // Rounded down, it would send the pupil back too early.
    const AppendOutcome refused = file.append(sampleEntry(1, 2), petrova, at(moment + 7'500));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("повторите через 3 с")))
        << refused.message.toStdString();
    EXPECT_EQ(files(), before);
    // The clock set back a minute blocks nobody, and the entry then counts from the new time.
    EXPECT_TRUE(file.append(sampleEntry(1, 3), petrova, at(moment - 60'000)).written);
    // 5 seconds after the entry at -60,000, so refused.
    EXPECT_FALSE(file.append(sampleEntry(1, 4), petrova, at(moment - 55'000)).written);
    // Exactly 10 seconds after the entry at -60,000, which is enough. It also shows that the
    // refused try at -55,000 did not start the wait anew, or only 5 seconds would have passed.
    EXPECT_TRUE(file.append(sampleEntry(1, 5), petrova, at(moment - 50'000)).written);
}

TEST_F(AuditedResultsFileTest, AnEntryPastTheSizeLimitIsRefusedWithTheArchiveAdvice)
{
    const QByteArray entry = sampleEntry(1, 1);
    // Filler that leaves room for precisely this entry: filler and entry together make 1000 bytes,
    // the limit set below.
    writeFile(results(), QByteArray(1000 - entry.size(), 'x'));
    const AuditedResultsFile file = this->file(1000);
    ASSERT_TRUE(file.append(entry, petrova, at(moment)).written);  // up to the limit exactly
    const Files full = files();
    // Written by the other account, as petrova's second entry at the same moment would fall under
    // the ten-second limit.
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
    // A folder in the companion's place cannot be opened for writing even by root, whom file modes
    // would not stop.
    ASSERT_TRUE(QDir().mkdir(companion()));
    const AppendOutcome refused = file().append(sampleEntry(1, 1), petrova, at(moment));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(
        QStringLiteral("«%1»: на месте файла стоит папка").arg(companion())))
        << refused.message.toStdString();
    EXPECT_EQ(contents(results()), "earlier pupils\r\n");
}

// A tiny disk of its own: the entry still fits in the file's last block, but a file that has
// no block yet cannot grow, so the append fails after the entry went in.
class FullDiskAuditTest : public AuditedResultsFileTest {
protected:
    // Does not call the base SetUp: a mounted file system covers the folder's own mode, so the
    // required 2750 is given as a mount option instead. GTEST_SKIP in SetUp also keeps the test
    // body from running where mounting is not possible.
    void SetUp() override
    {
        disk.emplace(folder.path(), "mode=2750");
        if (!disk->whyNotMounted().isEmpty()) {
            GTEST_SKIP() << "a small tmpfs cannot be mounted here: "
                         << disk->whyNotMounted().toStdString();
        }
    }
    void fillDisk() const { ASSERT_TRUE(disk->fill()); }

    // As a member of the derived class it is destroyed before `folder`, while the path it was
    // given still exists.
    std::optional<SmallDisk> disk;
};

TEST_F(FullDiskAuditTest, AFullDiskRefusesTheEntryBeforeAnyFileChanges)
{
    // Both files have to be written before fillDisk(), which leaves no room for them.
    writeFile(results(), "earlier pupils\r\n");
    writeFile(companion(), "0\t16\tearlier line\n");
    fillDisk();
    const AppendOutcome refused = file().append(sampleEntry(1, 1), petrova, at(moment));
    EXPECT_FALSE(refused.written);
    // The note of how to take the append back is the first thing written, and cannot be.
    EXPECT_TRUE(refused.message.contains(QStringLiteral("не записывается служебный файл")))
        << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("не хватает места")))
        << refused.message.toStdString();
    EXPECT_EQ(files(), (Files{"earlier pupils\r\n", "0\t16\tearlier line\n"}));
}

// The folder and files must have the rights the package gave them, or nothing is written:
// a folder without its set-group-ID bit would give new files a pupil's group, a file readable
// by all or by a foreign group shows every pupil's lines.
TEST_F(AuditedResultsFileTest, FilesWithOtherRightsAreRefusedWithAMessageForTheTeacher)
{
    struct Case {
        const char* what;
        // Run only after the folder mode and both files have been set up, since it changes what is
        // already on disk.
        std::function<void()> spoil;
        QString named;  // the path the message names
        QString rights;
    };
    const gid_t foreign = 65534;  // nogroup
    const std::vector<Case> cases{
        {"folder without set-group-ID", [this] { setMode(folder.path(), 0750); }, folder.path(),
         QStringLiteral("с правами 0750")},
        {"folder open to all", [this] { setMode(folder.path(), 02755); }, folder.path(),
         QStringLiteral("с правами 2755")},
        {"results readable by all", [this] { setMode(results(), 0644); }, results(),
         QStringLiteral("с правами 0644")},
        {"results of a foreign group",
         [this, foreign] {
             // -1 keeps the owner and changes the group alone. Giving a file to a group the
             // process does not belong to needs root.
             ASSERT_EQ(::chown(QFile::encodeName(results()).constData(), -1, foreign), 0);
         },
         results(), QStringLiteral(":nogroup")},
        {"companion of a foreign group",
         [this, foreign] {
             ASSERT_EQ(::chown(QFile::encodeName(companion()).constData(), -1, foreign), 0);
         },
         companion(), QStringLiteral(":nogroup")},
    };
    for (const Case& spoiled : cases) {
        SCOPED_TRACE(spoiled.what);
        // The folder outlives each pass, so the mode an earlier case spoiled must be restored, or
        // the next case would be refused for the folder and not for its own reason.
        setMode(folder.path(), 02750);
        writeFile(results(), "earlier pupils\r\n");
        writeFile(companion(), "0\t16\tearlier line\n");
        spoiled.spoil();
        const Files before = files();
        const AppendOutcome refused = file().append(sampleEntry(1, 1), petrova, at(moment));
        EXPECT_FALSE(refused.written);
        // The message has to name the path at fault, the rights found there and the administrator
        // as the one to turn to.
        for (const QString& part : {QStringLiteral("«%1» принадлежит").arg(spoiled.named),
                                    spoiled.rights, QStringLiteral("администратора")}) {
            EXPECT_TRUE(refused.message.contains(part)) << refused.message.toStdString();
        }
        EXPECT_EQ(files(), before);
        // The refusal comes before the account's entry time is noted, so a refused pupil has no
        // wait to sit out because of it.
        EXPECT_FALSE(QFileInfo::exists(AuditedResultsFile::lastEntriesPath(results())));
        // Opening an existing file for writing keeps its group, so a file given to the foreign
        // group must be removed for the next case to start with a fresh one.
        QFile::remove(results());
        QFile::remove(companion());
    }
}

TEST_F(AuditedResultsFileTest, AFullCompanionRefusesTheEntryWithTheArchiveAdvice)
{
    // 990 of 1000 bytes leave 10, and the time field of a companion line alone takes 25
    // characters. The results file has no tight limit here, so the refusal can come only from the
    // companion.
    const QByteArray companionBefore(990, 'x');
    writeFile(companion(), companionBefore);
    const AppendOutcome refused =
        file(noLimit, 1000).append(sampleEntry(1, 1), petrova, at(moment));
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("предельного размера 1000 байт")))
        << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains(QStringLiteral("в архив")))
        << refused.message.toStdString();
    // The empty first member means that no entry reached the results file, whether or not the file
    // was created.
    EXPECT_EQ(files(), (Files{{}, companionBefore}));
}

}  // namespace
