// The installed results helper as a pupil at a shell prompt meets it: a set-user-ID copy of a
// test build, run under pupils' user ids.
#include "helper_run.h"

#include "core/session.h"
#include "results/audit_line.h"
#include "results/results_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace helper_test;

// An id expected to have no login name, so the companion line carries the number twice: once as
// the id and once in place of the login.
constexpr uid_t pupilWithoutLogin = 64123;

// Formats a session with one drill result through the trainer's own results_text, so the helper
// receives text laid out as the trainer lays it out. The date is fixed in 2009 and has no bearing
// on the time the helper notes.
QByteArray entryFor(const QString& surname, qint16 speed = 40)
{
    Сеанс сеанс;
    сеанс.фамилия = surname;
    Итог& итог = сеанс[DrillCode::Ру1];
    итог.зн = 200;
    итог.вр = 300;
    итог.скор = speed;
    return results_text::fileEntry(сеанс, QDateTime(QDate(2009, 12, 14), QTime(9, 5, 30)));
}

// Every companion line ends in LF, so the split leaves an empty last item: two entries give three
// items.
QStringList companionLines(const HelperFiles& files)
{
    return QString::fromUtf8(contents(files.companion())).split(QLatin1Char('\n'));
}

// The errno of a kill() sent with the rights of `uid`, or 0 when it went through.
int killAs(uid_t uid, pid_t target, int signal)
{
    // Root that calls setuid() cannot return to root, so a child gives up the rights and the test
    // process keeps its own. The child leaves through _exit, which skips the exit handlers and
    // buffered output it inherited from the test.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setuid(uid) != 0) {
            ::_exit(126);
        }
        ::_exit(::kill(target, signal) == 0 ? 0 : errno);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every test starts with empty files and its own copy of the helper. The members are built before
// SetUp runs, so the copy is attempted even when the test is then skipped.
class PupilRunsHelper : public testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "making a set-user-ID copy of the helper needs root";
        }
        ASSERT_NO_FATAL_FAILURE(files.startEmpty());
        // The constructor of SetuidCopy cannot stop a test, so it records a failed copy, chown or
        // chmod for this check.
        ASSERT_TRUE(helper.ok());
    }

    const HelperFiles files{QStringLiteral(TEST_HELPER_RESULTS)};
    const SetuidCopy helper{QStringLiteral(TEST_APPEND_HELPER)};
};

TEST_F(PupilRunsHelper, AnEntryIsNotedWithThePupilsLoginOffsetAndLength)
{
    files.place(files.results, "earlier pupils\r\n");
    const QByteArray entry = entryFor(QStringLiteral("Петрова"));
    // The time is the system's local time, whatever zone the caller claims.
    const HelperRun::End end = HelperRun(helper.path(), nobody, {}, "TZ=XYZ-13:45").write(entry);
    ASSERT_EQ(end.code, 0) << end.message.toStdString();
    EXPECT_EQ(contents(files.results), "earlier pupils\r\n" + entry);

    const QStringList lines = companionLines(files);
    ASSERT_EQ(lines.size(), 2);  // one line and the empty text after its LF
    EXPECT_EQ(lines[1], QString());
    // In order: where the entry starts in the results file, its length in bytes, the local time
    // with its offset from UTC, the user id, the login, and the surname taken from the entry.
    const QStringList fields = lines[0].split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), 6) << lines[0].toStdString();
    // "earlier pupils" is 14 bytes and its CR LF makes 16, so the new entry starts at offset 16.
    EXPECT_EQ(fields[0], QStringLiteral("16"));
    EXPECT_EQ(fields[1], QString::number(entry.size()));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d$)"))
            .match(fields[2])
            .hasMatch())
        << fields[2].toStdString();
    const std::time_t now = std::time(nullptr);
    std::tm systemTime{};
    ::localtime_r(&now, &systemTime);
    // The last six characters are the offset from UTC, such as +03:00. Had the caller's TZ counted
    // they would be +13:45, since POSIX writes the sign the other way round.
    EXPECT_TRUE(fields[2].endsWith(localTimeText(systemTime).right(6))) << fields[2].toStdString();
    EXPECT_EQ(fields[3], QStringLiteral("65534"));
    EXPECT_EQ(fields[4], QStringLiteral("nobody"));
    EXPECT_EQ(fields[5], QStringLiteral("Петрова"));

    // The teacher reads both files or neither.
    struct stat results {};
    struct stat companion {};
    ASSERT_EQ(::stat(QFile::encodeName(files.results).constData(), &results), 0);
    ASSERT_EQ(::stat(QFile::encodeName(files.companion()).constData(), &companion), 0);
    // The test placed the results file itself, but the companion file was created by the helper,
    // which therefore has to give it the same owner, group and mode.
    EXPECT_EQ(companion.st_uid, results.st_uid);
    EXPECT_EQ(companion.st_gid, results.st_gid);
    EXPECT_EQ(companion.st_mode, results.st_mode);
}

TEST_F(PupilRunsHelper, ASecondEntryWithinTenSecondsIsRefusedAndAForgeryNamesItsWriter)
{
    const QByteArray first = entryFor(QStringLiteral("Петрова"));
    ASSERT_EQ(HelperRun(helper.path(), pupilWithoutLogin).write(first).code, 0);
    const HelperFiles::Snapshot afterFirst = files.snapshot();

    const HelperRun::End again =
        HelperRun(helper.path(), pupilWithoutLogin).write(entryFor(QStringLiteral("Петрова")));
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(
        again.message.contains(QRegularExpression(QStringLiteral("повторите через \\d+ с"))))
        << again.message.toStdString();
    // The snapshot covers the results and companion files; the note of last entries is not
    // compared.
    EXPECT_EQ(files.snapshot(), afterFirst);

    // Another account may write at once; a classmate's name in its entry does not hide it.
    const QByteArray forged = entryFor(QStringLiteral("Иванов"), 400);
    ASSERT_EQ(HelperRun(helper.path(), nobody).write(forged).code, 0);
    EXPECT_EQ(contents(files.results), first + forged);
    const QStringList lines = companionLines(files);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\t64123\t64123\tПетрова")))
        << lines[0].toStdString();
    // The second entry starts where the first ended, so its offset equals the length of the first.
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral("%1\t%2\t").arg(first.size()).arg(forged.size())))
        << lines[1].toStdString();
    // The id and login come from the account that ran the helper, the surname from the entry's
    // text, so a forged entry shows both.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t65534\tnobody\tИванов")))
        << lines[1].toStdString();
}

TEST_F(PupilRunsHelper, ASilentCallerCannotSignalTheHelperAndGetsNoEntry)
{
    HelperRun run(helper.path(), nobody);
    // The kernel lists the real, effective, saved and file system user ids. All four must change:
    // kill() compares the sender with the target's real and saved ids, and a set-user-ID start
    // leaves the real one as the pupil's.
    const QString helperIds = QStringLiteral("%1\t%1\t%1\t%1").arg(helperAccount());
    // The helper needs a moment to start and change its ids, and signals sent before that could
    // still go through. Polls every 20 ms for up to 30 seconds.
    for (int waited = 0; statusLine(run.pid(), "Uid") != helperIds && waited < 30000;
         waited += 20) {
        ::usleep(20000);
    }
    ASSERT_EQ(statusLine(run.pid(), "Uid"), helperIds);
    EXPECT_EQ(killAs(nobody, run.pid(), SIGTERM), EPERM);
    EXPECT_EQ(killAs(nobody, run.pid(), SIGSTOP), EPERM);
    // The field is a hexadecimal mask in which signal n is bit n - 1: SIGINT, 2, is the bit of
    // value 2. A terminal's keys or hang-up raise signals without the id check that stops kill(),
    // so these have to be blocked as well.
    const qulonglong blocked = statusLine(run.pid(), "SigBlk").toULongLong(nullptr, 16);
    for (const int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGPIPE}) {
        EXPECT_NE(blocked & (1ULL << (signal - 1)), 0u) << "signal " << signal << " not blocked";
    }

    // The input stays open: the helper gives up by itself.
    const HelperRun::End end = run.finish();
    ASSERT_TRUE(end.ended);
    EXPECT_TRUE(end.exited) << "ended by signal " << -end.code;
    EXPECT_EQ(end.code, 1);
    EXPECT_TRUE(end.message.contains(QStringLiteral("не пришла"))) << end.message.toStdString();
    EXPECT_FALSE(QFileInfo::exists(files.results));
    EXPECT_FALSE(QFileInfo::exists(files.companion()));
}

TEST_F(PupilRunsHelper, LimitsTheCallerSetsLeaveNoHalfEntry)
{
    // Written by another account, so that the ten-second wait does not apply to the entries below.
    ASSERT_EQ(HelperRun(helper.path(), pupilWithoutLogin).write(entryFor(QStringLiteral("А"))).code,
              0);
    // With the file at this size, a limit of size + 10 lets ten bytes of the next entry in, which
    // would leave it cut short.
    const auto size = static_cast<rlim_t>(contents(files.results).size());
    struct Case {
        const char* what;
        HelperRun::Limit limit;
        QString reason;
    };
    const Case cases[] = {
        {"a file size limit inside the entry",
         {RLIMIT_FSIZE, size + 10},
         QStringLiteral("больше, чем этой программе разрешено")},
        {"one second of processor time",
         {RLIMIT_CPU, 1},
         QStringLiteral("мало процессорного времени")},
    };
    for (const Case& limited : cases) {
        SCOPED_TRACE(limited.what);
        const HelperFiles::Snapshot before = files.snapshot();
        const HelperRun::End end =
            HelperRun(helper.path(), nobody, limited.limit).write(entryFor(QStringLiteral("Б")));
        // Going over either limit raises a signal that by default ends the process, so an ordinary
        // exit shows that the helper refused the entry itself.
        EXPECT_TRUE(end.exited) << "ended by signal " << -end.code;
        EXPECT_EQ(end.code, 1);
        // The same account runs both cases, so the reason is compared too: exit code 1 alone could
        // equally mean the ten-second wait.
        EXPECT_TRUE(end.message.contains(limited.reason)) << end.message.toStdString();
        EXPECT_EQ(files.snapshot(), before);
    }
}

TEST_F(PupilRunsHelper, PastTheSizeLimitEntriesAreRefusedAndTheFileKept)
{
    // This test uses a separate build of the helper with a small size limit and its own results
    // file, so SetUp has not emptied that folder.
    const HelperFiles capped{QStringLiteral(TEST_CAPPED_RESULTS)};
    ASSERT_NO_FATAL_FAILURE(capped.startEmpty());
    const SetuidCopy cappedHelper(QStringLiteral(TEST_CAPPED_HELPER));
    ASSERT_TRUE(cappedHelper.ok());
    const QByteArray entry = entryFor(QStringLiteral("Петрова"));
    // A longer entry would make the length of the filler below negative.
    ASSERT_LT(entry.size(), TEST_CAPPED_BYTES);
    // Filler and entry together come to exactly the limit: with a limit of 1000, an entry of 80
    // bytes would get 920 bytes of filler.
    capped.place(capped.results, QByteArray(TEST_CAPPED_BYTES - entry.size(), 'x'));

    // Up to the limit exactly is still taken.
    ASSERT_EQ(HelperRun(cappedHelper.path(), nobody).write(entry).code, 0);
    ASSERT_EQ(contents(capped.results).size(), TEST_CAPPED_BYTES);
    const HelperFiles::Snapshot full = capped.snapshot();
    // Another account writes this one, so the refusal comes from the full file and not from the
    // wait.
    const HelperRun::End end =
        HelperRun(cappedHelper.path(), pupilWithoutLogin).write("\r\n14.12.2009 9:05:30Б\r\n");
    EXPECT_EQ(end.code, 1);
    EXPECT_TRUE(end.message.contains(QStringLiteral("предельного размера 1000 байт")))
        << end.message.toStdString();
    EXPECT_TRUE(end.message.contains(QStringLiteral("в архив"))) << end.message.toStdString();
    EXPECT_EQ(capped.snapshot(), full);
}

}  // namespace
