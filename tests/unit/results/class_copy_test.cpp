// The class copy of a computer's results on the school's share: every entry the local file gets
// arrives there once, in order, with its companion line pointing into the class copy, whether
// the share is missing, read-only, full or holds a planted symlink for a while, and wherever
// the service is killed.
#include "results/class_copy.h"
#include "killed_at_step.h"
#include "results/audited_results_file.h"
#include "sample_entry.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qint64 moment = 1'260'770'730'000;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both files of a results pair.
struct Pair {
    QByteArray results;
    QByteArray companion;
    bool operator==(const Pair&) const = default;
    friend void PrintTo(const Pair& pair, std::ostream* out)
    {
        *out << pair.results.size() << " bytes, companion «" << pair.companion.toStdString() << "»";
    }
};

// A computer with its local results folder, and the share with the class folder on it
// (share/class, so that the class folder is missing when the share is away).
class Computer {
public:
    Computer()
    {
        QDir(m_root.path()).mkpath(QStringLiteral("local"));
        QDir(m_root.path()).mkpath(QStringLiteral("share/class"));
        ::chmod(QFile::encodeName(local()).constData(), 02750);
    }
    QString root() const { return m_root.path(); }
    QString share() const { return m_root.filePath(QStringLiteral("share")); }
    QString classFolder() const { return share() + QStringLiteral("/class"); }
    QString local() const { return m_root.filePath(QStringLiteral("local")); }
    QString results() const { return local() + QStringLiteral("/Трен.txt"); }
    ClassCopy copy() const { return ClassCopy(results(), classFolder(), QStringLiteral("pc1")); }

    // The pupil's entry `number`, written locally as the service writes it.
    bool write(int number) const
    {
        AppendTime time;
        time.msSinceEpoch = moment + number * 10'000;
        time.local.tm_year = 2009 - 1900;
        time.local.tm_mon = 11;
        time.local.tm_mday = 14;
        return AuditedResultsFile(results(), {1LL << 30, 1LL << 30}, ResultsRights::ofThisProcess())
            .append(sampleEntry(1, number),
                    {sampleUid(number), QStringLiteral("pupil%1").arg(number)}, time)
            .written;
    }

    Pair localPair() const { return {contents(results()), contents(companionPath(results()))}; }
    Pair classPair() const
    {
        const QString path = classFolder() + QStringLiteral("/pc1/Трен.txt");
        return {contents(path), contents(companionPath(path))};
    }

    // What the class copy must hold: the local entries from the `first`-th on, each once and
    // in order, with companion lines whose offsets point into the class copy.
    Pair expectedClass(int first) const
    {
        const Pair local = localPair();
        Pair expected;
        const QList<QByteArray> lines = local.companion.split('\n');
        for (qsizetype index = first; index < lines.size(); ++index) {
            const QList<QByteArray> fields = lines[index].split('\t');
            if (fields.size() != 6) {
                continue;
            }
            const QByteArray entry = local.results.mid(fields[0].toLongLong(), fields[1].toInt());
            QList<QByteArray> moved = fields;
            moved[0] = QByteArray::number(expected.results.size());
            expected.companion += moved.join('\t') + '\n';
            expected.results += entry;
        }
        return expected;
    }

private:
    QTemporaryDir m_root;
};

// Runs `scenario` in a child process with a mount namespace of its own, the share a small
// tmpfs there; returns what the child found wrong (empty: nothing).
QString inOwnMounts(const Computer& computer, const std::function<QString()>& scenario)
{
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return QStringLiteral("no pipe");
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        QString failure;
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            failure = QStringLiteral("no mount namespace of its own: %1").arg(errno);
        } else if (::mount("tmpfs", QFile::encodeName(computer.share()).constData(), "tmpfs", 0,
                           "size=64k") != 0 ||
                   !QDir(computer.share()).mkpath(QStringLiteral("class"))) {
            failure = QStringLiteral("no tmpfs for the share");
        } else {
            failure = scenario();
        }
        const QByteArray text = failure.toUtf8();
        (void)::write(pipe[1], text.constData(), static_cast<size_t>(text.size()));
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray text;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, got);
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(text);
}

// Fills a file system but for one page: room for a companion line, none for its entry after
// it. Returns whether the file system was full.
bool fillButAPage(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT, 0600);
    const QByteArray block(4096, 'x');
    ssize_t written = 0;
    off_t size = 0;
    while ((written = ::write(fd, block.constData(), block.size())) > 0) {
        size += written;
    }
    const bool full = written < 0 && errno == ENOSPC && ::ftruncate(fd, size - 4096) == 0;
    ::close(fd);
    return full;
}

struct Outage {
    const char* name;
    std::function<bool(const Computer&)> breakShare;
    std::function<bool(const Computer&)> mendShare;
    const char* problemSays;
};

void PrintTo(const Outage& outage, std::ostream* out)
{
    *out << "the share " << outage.name;
}

QByteArray name(const QString& path)
{
    return QFile::encodeName(path);
}

const Outage outages[] = {
    {"missing",
     [](const Computer& c) {
         return ::rename(name(c.classFolder()).constData(),
                         name(c.share() + QStringLiteral("/away")).constData()) == 0;
     },
     [](const Computer& c) {
         return ::rename(name(c.share() + QStringLiteral("/away")).constData(),
                         name(c.classFolder()).constData()) == 0;
     },
     "не подключена"},
    {"read-only",
     [](const Computer& c) {
         return ::mount(name(c.share()).constData(), name(c.share()).constData(), nullptr, MS_BIND,
                        nullptr) == 0 &&
                ::mount(nullptr, name(c.share()).constData(), nullptr,
                        MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
     },
     [](const Computer& c) { return ::umount2(name(c.share()).constData(), 0) == 0; },
     "только для чтения"},
    {"full", [](const Computer& c) { return fillButAPage(c.share() + QStringLiteral("/filler")); },
     [](const Computer& c) { return QFile::remove(c.share() + QStringLiteral("/filler")); },
     "не хватает места"},
    // Planted by whoever writes the share, pointing out of it; read through, the class copy
    // shows whatever the service wrote there.
    {"with-a-symlinked-folder",
     [](const Computer& c) {
         return QDir(c.root()).mkpath(QStringLiteral("elsewhere")) &&
                QFile::link(c.root() + QStringLiteral("/elsewhere"),
                            c.classFolder() + QStringLiteral("/pc1"));
     },
     [](const Computer& c) { return QFile::remove(c.classFolder() + QStringLiteral("/pc1")); },
     "символическая ссылка"},
    {"with-a-symlinked-file",
     [](const Computer& c) {
         return QDir(c.classFolder()).mkpath(QStringLiteral("pc1")) &&
                QFile::link(c.root() + QStringLiteral("/elsewhere.txt"),
                            c.classFolder() + QStringLiteral("/pc1/Трен.txt"));
     },
     [](const Computer& c) {
         return QFile::remove(c.classFolder() + QStringLiteral("/pc1/Трен.txt"));
     },
     "символическая ссылка"},
};

class ShareAway : public testing::TestWithParam<Outage> {};

// While the share cannot take entries they wait, and the class copy holds nothing half; when it
// is back they all arrive once, in order, and a restarted service sends none of them again.
TEST_P(ShareAway, EntriesWaitAndArriveOnceInOrderWhenItIsBack)
{
    const Outage& outage = GetParam();
    const Computer computer;
    ASSERT_TRUE(computer.write(0));  // before the class folder was set: stays local
    ASSERT_EQ(computer.copy().begin(), QString());
    const QString failure = inOwnMounts(computer, [&]() -> QString {
        // Broken before anything reached the class copy: a tmpfs counts whole pages, so a
        // file with a page begun still takes a small entry on a full share.
        const Pair before = computer.classPair();
        if (!outage.breakShare(computer)) {
            return QStringLiteral("could not take the share away");
        }
        const bool folderThere = QDir(computer.classFolder()).exists();
        for (int number : {1, 2}) {
            if (!computer.write(number)) {
                return QStringLiteral("the local file refused an entry");
            }
            const ClassCopy::Outcome away = computer.copy().sendWaiting();
            if (away.sent != 0 || away.waiting != number ||
                !away.problem.contains(QString::fromUtf8(outage.problemSays))) {
                return QStringLiteral("while away: sent %1, waiting %2, «%3»")
                    .arg(away.sent)
                    .arg(away.waiting)
                    .arg(away.problem);
            }
        }
        if (QDir(computer.classFolder()).exists() != folderThere) {
            return QStringLiteral("the class folder was made where the share should be");
        }
        if (folderThere && computer.classPair() != before) {
            return QStringLiteral("the class copy changed while the share was away");
        }
        if (!outage.mendShare(computer) || !computer.write(3)) {
            return QStringLiteral("could not bring the share back");
        }
        const ClassCopy::Outcome back = computer.copy().sendWaiting();
        const ClassCopy::Outcome again = computer.copy().sendWaiting();
        if (back.sent != 3 || back.waiting != 0 || !back.problem.isEmpty() || again.sent != 0) {
            return QStringLiteral("back: sent %1, waiting %2, «%3»; again: sent %4")
                .arg(back.sent)
                .arg(back.waiting)
                .arg(back.problem)
                .arg(again.sent);
        }
        if (computer.classPair() != computer.expectedClass(1)) {
            return QStringLiteral("the class copy is not the entries 1 to 3 once each: «%1»")
                .arg(QString::fromUtf8(computer.classPair().companion));
        }
        return {};
    });
    EXPECT_EQ(failure.toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(ClassCopy, ShareAway, testing::ValuesIn(outages), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

// The teacher archives files by moving them away. Moving the class copy away starts a new one
// with the next entry (the archived entries are not sent again); moving the local files away
// starts the local offsets from the beginning, and the next entry is still sent.
TEST(ClassCopyArchived, TheNextEntryGoesOnceIntoWhatIsThere)
{
    struct Case {
        const char* moved;
        std::function<QString(const Computer&)> folder;
        int expectedFrom;  // the first local entry the class copy then holds
    };
    const Case cases[] = {
        {"the class copy",
         [](const Computer& c) { return c.classFolder() + QStringLiteral("/pc1"); }, 2},
        {"the local files", [](const Computer& c) { return c.local(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        const Computer computer;
        ASSERT_EQ(computer.copy().begin(), QString());
        ASSERT_TRUE(computer.write(0) && computer.write(1));
        ASSERT_EQ(computer.copy().sendWaiting().sent, 2);
        const Pair classBefore = computer.classPair();
        const QString folder = c.folder(computer);
        const QDir archive(computer.root());
        ASSERT_TRUE(archive.mkdir(QStringLiteral("archive")));
        for (const QString& name : {QStringLiteral("Трен.txt"), QStringLiteral("Трен.txt.кто")}) {
            ASSERT_TRUE(QFile::rename(folder + u'/' + name,
                                      archive.filePath(QStringLiteral("archive/") + name)));
        }
        ASSERT_TRUE(computer.write(2));
        const ClassCopy::Outcome outcome = computer.copy().sendWaiting();
        EXPECT_EQ(outcome.sent, 1) << outcome.problem.toStdString();
        EXPECT_EQ(computer.copy().sendWaiting().sent, 0);
        const Pair expected = computer.expectedClass(c.expectedFrom);
        if (c.expectedFrom == 0) {
            // The class copy goes on after what it held.
            EXPECT_EQ(computer.classPair().results, classBefore.results + expected.results);
            EXPECT_TRUE(computer.classPair().companion.startsWith(classBefore.companion));
            EXPECT_TRUE(computer.classPair()
                            .companion.mid(classBefore.companion.size())
                            .startsWith(QByteArray::number(classBefore.results.size()) + '\t'));
        } else {
            EXPECT_EQ(computer.classPair(), expected);
        }
    }
}

// The service killed at any file call of writing an entry locally and sending it: once it has
// started again (taking back a cut-off local append, then sending what waits) the class copy
// holds exactly the local entries, each once. Killed between the local write and the send, the
// entry is sent after the restart; killed in the middle of the send, the restart tells whether
// it arrived.
TEST(ClassCopyKilled, AtEveryStepTheRestartLeavesTheClassCopyEqualToTheLocalFile)
{
    int sentLater = 0;
    int undoneLocally = 0;
    for (int step = 1; step < 400; ++step) {
        SCOPED_TRACE(testing::Message() << "killed at file call " << step);
        const Computer computer;
        ASSERT_TRUE(computer.write(0));
        ASSERT_EQ(computer.copy().begin(), QString());
        ASSERT_TRUE(computer.write(1));
        ASSERT_EQ(computer.copy().sendWaiting().sent, 1);
        const RunEnd run = runKilledAt(
            step, [&] { return computer.write(2) && computer.copy().sendWaiting().sent == 1; });
        const bool sentBeforeRestart = computer.classPair() == computer.expectedClass(1);
        // The restarted service.
        ASSERT_TRUE(AuditedResultsFile(computer.results(), {1LL << 30, 1LL << 30},
                                       ResultsRights::ofThisProcess())
                        .undoInterrupted()
                        .written);
        const ClassCopy::Outcome restarted = computer.copy().sendWaiting();
        EXPECT_EQ(restarted.problem.toStdString(), "");
        EXPECT_EQ(computer.classPair(), computer.expectedClass(1));
        const bool hasEntry = computer.localPair().companion.count('\n') == 3;
        undoneLocally += hasEntry ? 0 : 1;
        sentLater += hasEntry && !sentBeforeRestart ? 1 : 0;
        if (run == RunEnd::Finished) {
            EXPECT_TRUE(hasEntry);
            break;
        }
    }
    // Killed before the local append was whole, it is undone; killed later it stays and the
    // restart sends it, also when the send was half-way. All must have happened.
    EXPECT_GT(undoneLocally, 3);
    EXPECT_GT(sentLater, 5);
}

}  // namespace
