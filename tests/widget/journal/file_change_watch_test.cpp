// What a file watch tells its owner, who may be too busy to take a change when told.
#include "journal/ui/file_change_watch.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

void append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(bytes);
}

// The journal lets a change pass while it is reading the files: the change is told again at
// the next look, and no more once the owner has seen the files as they are.
TEST(FileChangeWatchTest, AChangeLetPassIsToldAgainUntilSeen)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("комп1.txt"));
    const QString second = folder.filePath(QStringLiteral("комп2.txt"));
    append(first, "1");
    append(second, "2");
    int told = 0;
    FileChangeWatch watch([&] { ++told; });
    watch.watch(QStringList{first, second});
    append(second, "новая запись");
    ASSERT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 5000));
    const int once = told;
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > once; }, 5000))
        << "a change not yet seen is told again";
    watch.seen();
    const int atSeen = told;
    QTest::qWait(2500);  // longer than from one look to the next
    EXPECT_EQ(told, atSeen) << "a change seen is told no more";
}

}  // namespace

namespace {

// A share whose every look at a file under /класс waits until it is let answer, as a hard NFS
// mount whose server is away waits; it counts the looks begun.
class HangingShare {
public:
    QString stamp(const QString& path)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++m_looks;
        m_changed.notify_all();
        m_changed.wait(lock,
                       [&] { return m_answers || !path.startsWith(QStringLiteral("/класс/")); });
        ++m_back;
        m_changed.notify_all();
        return path + QLatin1Char(' ') + m_contents;
    }
    // Answers, and waits until every look begun is back: a look the watch left to itself
    // uses the share until then.
    void end()
    {
        answer(QStringLiteral("конец"));
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_back == m_looks; });
    }
    void hang() { set(false, m_contents); }
    void write(const QString& contents) { set(m_answers, contents); }
    void answer(const QString& contents) { set(true, contents); }
    int looks()
    {
        const std::lock_guard<std::mutex> guard(m_mutex);
        return m_looks;
    }

private:
    void set(bool answers, QString contents)
    {
        {
            const std::lock_guard<std::mutex> guard(m_mutex);
            m_answers = answers;
            m_contents = std::move(contents);
        }
        m_changed.notify_all();
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_answers = true;
    QString m_contents = QStringLiteral("1");
    int m_looks = 0;
    int m_back = 0;
};

class FileChangeWatchOnAHangingShare : public testing::Test {
protected:
    ~FileChangeWatchOnAHangingShare() override { share.end(); }

    HangingShare share;
    int told = 0;
    std::vector<bool> answering;
    std::unique_ptr<FileChangeWatch> watch = std::make_unique<FileChangeWatch>(
        [this] { ++told; }, nullptr, [this](const QString& path) { return share.stamp(path); });
};

// A look that does not come back holds up neither the owner's thread nor starts a second one;
// the owner hears that the files do not answer, and when they answer again, what changed.
TEST_F(FileChangeWatchOnAHangingShare, OneLookAtATimeToldNotAnsweringThenTheChange)
{
    watch->onAnswering([this](bool answers) { answering.push_back(answers); });
    watch->watch(QStringList{QStringLiteral("/класс/комп1/Трен.txt")});
    share.hang();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answering.empty(); }, 10000));
    EXPECT_EQ(answering, std::vector<bool>{false});
    EXPECT_FALSE(watch->answers());
    EXPECT_TRUE(watch->looking());
    const int looks = share.looks();
    QTest::qWait(4500);  // two more times to look
    EXPECT_EQ(share.looks(), looks) << "a second look began while one hangs";
    EXPECT_EQ(told, 0);

    share.answer(QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 5000)) << "the change is told";
    EXPECT_EQ(answering, (std::vector<bool>{false, true}));
    EXPECT_TRUE(watch->answers());
}

// The owner turns to other files (the teacher opens another folder) while a look hangs: they
// are looked at, and their changes told.
TEST_F(FileChangeWatchOnAHangingShare, OtherFilesAreNotHeldUpByALookThatHangs)
{
    watch->onAnswering([this](bool answers) { answering.push_back(answers); });
    watch->watch(QStringList{QStringLiteral("/класс/комп1/Трен.txt")});
    share.hang();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answering.empty(); }, 10000));
    watch->watch(QStringList{QStringLiteral("/дом/Трен.txt")});
    EXPECT_EQ(answering, (std::vector<bool>{false, true}));
    share.write(QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return told > 0; }, 5000));
    EXPECT_TRUE(watch->answers());
}

// The owner goes (the window is closed) while a look hangs: it is not waited for.
TEST_F(FileChangeWatchOnAHangingShare, GoesWithoutWaitingForALookThatHangs)
{
    watch->watch(QStringList{QStringLiteral("/класс/комп1/Трен.txt")});
    share.hang();
    const int looks = share.looks();
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.looks() > looks; }, 5000));
    watch.reset();  // a hang here fails the test by its time-out
    SUCCEED();
}

}  // namespace
