// The trainer's side of the installed helper: what it hands over and what it tells the pupil.
#include "helper_run.h"

#include "results/helper_append.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace helper_test;

class HelperAppendTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "the test build of the helper changes to the account daemon";
        }
        // A failed assertion inside startEmpty returns only from startEmpty, so the wrapper is
        // needed to stop the test. Removing the note of last entries there keeps one test's entry
        // from making the next test wait.
        ASSERT_NO_FATAL_FAILURE(files.startEmpty());
    }

    const HelperFiles files{QStringLiteral(TEST_HELPER_RESULTS)};
    const QString helper = QStringLiteral(TEST_APPEND_HELPER);
    // A name for the messages only: the test build of the helper writes to files.results, whatever
    // path is shown to the pupil.
    const QString shownPath = QStringLiteral("/var/lib/tapotop/Трен.txt");
};

TEST_F(HelperAppendTest, AnEntryReachesTheFileAndOneTooSoonIsRefusedNamingTheWait)
{
    const QByteArray first = "\r\n14.12.2009 9:05:30A\r\n";
    // The times written in the two entries are 30 seconds apart, yet this one must be refused: the
    // wait counts from when entries arrive, not from what their text claims.
    const QByteArray second = "\r\n14.12.2009 9:06:00B\r\n \xd0\xf3\x32: x\r\n";
    const AppendOutcome written = appendThroughHelper(helper, shownPath, first);
    EXPECT_TRUE(written.written) << written.message.toStdString();
    const AppendOutcome refused = appendThroughHelper(helper, shownPath, second);
    EXPECT_FALSE(refused.written);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("повторите через")))
        << refused.message.toStdString();
    EXPECT_EQ(contents(files.results), first);
    // A file the helper creates is readable by the teacher's group and by nobody else.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(files.results).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(HelperAppendTest, ForgedInputIsRefusedWithAMessageAndNothingWritten)
{
    // The entry begins and ends with CR LF as it should; the bare line feed inside is what gets it
    // refused.
    const AppendOutcome outcome = appendThroughHelper(helper, shownPath, "\r\nfake\nline\r\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.message.contains(QStringLiteral("отклонена")))
        << outcome.message.toStdString();
    // Existence is checked because contents() returns the same empty bytes for a missing file and
    // an empty one.
    EXPECT_FALSE(QFileInfo::exists(files.results));
    EXPECT_FALSE(QFileInfo::exists(files.companion()));
}

TEST_F(HelperAppendTest, AMissingHelperIsReportedNamingTheFile)
{
    const AppendOutcome outcome =
        appendThroughHelper(QStringLiteral("/nonexistent/tapotop-append"), shownPath, "\r\nx\r\n");
    EXPECT_FALSE(outcome.written);
    EXPECT_TRUE(outcome.message.contains(shownPath)) << outcome.message.toStdString();
}

}  // namespace
