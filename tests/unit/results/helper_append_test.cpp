#include "results/helper_append.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class HelperAppendTest : public testing::Test {
protected:
    // Only the test that writes starts from a missing file and folder; the others never
    // remove it, so the cases may run side by side.
    static void removeFileAndFolder()
    {
        QFile::remove(QStringLiteral(TEST_HELPER_RESULTS));
        QDir().rmdir(QFileInfo(QStringLiteral(TEST_HELPER_RESULTS)).path());
    }

    static QByteArray fileBytes()
    {
        QFile file(QStringLiteral(TEST_HELPER_RESULTS));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QString helper = QStringLiteral(TEST_APPEND_HELPER);
    const QString shownPath = QStringLiteral("/var/lib/tapotop/Трен.txt");
};

TEST_F(HelperAppendTest, EntriesReachTheFileWholeAndInOrder)
{
    removeFileAndFolder();
    const QByteArray first = "\r\n14.12.2009 9:05:30A\r\n";
    const QByteArray second = "\r\n14.12.2009 9:06:00B\r\n \xd0\xf3\x32: x\r\n";
    EXPECT_TRUE(appendThroughHelper(helper, shownPath, first).written);
    EXPECT_TRUE(appendThroughHelper(helper, shownPath, second).written);
    EXPECT_EQ(fileBytes(), first + second);
    // A file the helper creates is readable by the teacher's group and by nobody else.
    struct stat status {};
    ASSERT_EQ(::stat(TEST_HELPER_RESULTS, &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(HelperAppendTest, ForgedInputIsRefusedWithAMessageAndNothingWritten)
{
    const AppendOutcome outcome = appendThroughHelper(helper, shownPath, "\r\nfake\nline\r\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("отклонена")))
        << outcome.message.toStdString();
    EXPECT_FALSE(fileBytes().contains("fake"));
}

TEST_F(HelperAppendTest, AMissingHelperIsReportedNamingTheFile)
{
    const AppendOutcome outcome =
        appendThroughHelper(QStringLiteral("/nonexistent/tapotop-append"), shownPath, "\r\nx\r\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.message.contains(shownPath)) << outcome.message.toStdString();
}

}  // namespace
