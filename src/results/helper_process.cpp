/*
 * Prepares a process that runs at another user's request, and moves its input and messages with
 * bounded waiting. The functions share no variables; what links them is the state of the process:
 * descriptors, signal mask, user ids and alarm. keepStandardDescriptors has to come before other
 * files are opened, or they could already sit in the gaps it fills. tellCaller relies on
 * guardSignals having left SIGALRM unblocked with its default action.
 */
#include "results/helper_process.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

namespace helper_process {
namespace {

// The helper needs milliseconds; less than this much processor time left is the caller's doing.
constexpr long minimumProcessorSeconds = 5;
constexpr unsigned messageSeconds = 2;

// A monotonic clock, so setting the system time neither shortens nor stretches a wait.
qint64 monotonicMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace

void keepStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            // open gives the lowest free number, so going upwards each gap is filled by its own
            // number: with 0 open and 1 closed, the result is 1.
            const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened != fd) {
                ::_exit(127);  // nothing sane can follow
            }
        }
    }
}

void guardSignals()
{
    sigset_t blocked;
    sigemptyset(&blocked);
    // With SIGPIPE blocked, a write to a pipe nobody reads fails with EPIPE, which ends the loop
    // in tellCaller.
    for (const int signal : {SIGINT, SIGQUIT, SIGTSTP, SIGHUP, SIGPIPE, SIGTTIN, SIGTTOU}) {
        sigaddset(&blocked, signal);
    }
    // The caller's mask is replaced, not added to: the alarm must be able to end the helper.
    ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
    ::signal(SIGXFSZ, SIG_IGN);
    ::signal(SIGXCPU, SIG_IGN);
    ::signal(SIGALRM, SIG_DFL);
}

QString becomeAccount(const char* name)
{
    const passwd* account = ::getpwnam(name);
    if (account == nullptr) {
        return QStringLiteral("нет учётной записи %1").arg(QString::fromUtf8(name));
    }
    // Copied at once, since getpwnam's result lives in static storage that a later lookup may
    // overwrite.
    const uid_t uid = account->pw_uid;
    const gid_t gid = account->pw_gid;
    // The groups go first: once setresuid has given up root, the process may no longer change
    // them.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0)) {
        return QStringLiteral("не удалось перейти в группу учётной записи %1")
            .arg(QString::fromUtf8(name));
    }
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 0;
    // Without root, setresuid accepts only ids the process already holds, so a helper installed
    // under another owner fails here. The ids are read back to make sure that none of the three
    // still differs.
    if (::setresuid(uid, uid, uid) != 0 || ::getresuid(&real, &effective, &saved) != 0 ||
        real != uid || effective != uid || saved != uid) {
        return QStringLiteral(
                   "программа записи должна работать от учётной записи %1, "
                   "а установлена иначе")
            .arg(QString::fromUtf8(name));
    }
    return {};
}

bool enoughProcessorTime()
{
    rlimit limit{};
    rusage usage{};
    if (::getrlimit(RLIMIT_CPU, &limit) != 0 || ::getrusage(RUSAGE_SELF, &usage) != 0) {
        return false;
    }
    // Only the hard limit counts: at the soft one the kernel sends SIGXCPU, which guardSignals
    // ignores.
    if (limit.rlim_max == RLIM_INFINITY) {
        return true;
    }
    // Fractions of a second are dropped and one second is added in their place. With 3 s of user
    // and 1 s of system time, used is 5, so a limit of 10 is enough and 9 is not.
    const long used = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1;
    return static_cast<long long>(limit.rlim_max) - used >= minimumProcessorSeconds;
}

QString loginOf(uid_t uid)
{
    // sysconf gives -1 when the system names no size; the buffer is then a first guess.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small for the record. An unknown id ends the loop with
    // `found` still null.
    while (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr ? QString::fromUtf8(found->pw_name) : QString();
}

Input readInput(int fd, qsizetype maxBytes, int waitMs)
{
    Input input;
    const qint64 deadline = monotonicMs() + waitMs;
    std::array<char, 1024> buffer{};
    for (;;) {
        // The time left is worked out anew each round, so a caller sending one byte at a time
        // gains no extra time.
        const qint64 left = deadline - monotonicMs();
        if (left <= 0) {
            input.end = InputEnd::TimedOut;
            return input;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        // A hang-up is not refused here: read still fetches the bytes left in the pipe and then
        // returns 0.
        if (polled < 0 || (ready.revents & POLLNVAL) != 0) {
            input.end = InputEnd::Unreadable;
            return input;
        }
        if (polled == 0) {
            continue;  // the deadline is checked above
        }
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) {
                continue;
            }
            input.end = InputEnd::Unreadable;
            return input;
        }
        if (got == 0) {
            input.end = InputEnd::Complete;
            return input;
        }
        input.bytes.append(buffer.data(), got);
        // Exactly `maxBytes` bytes still pass. A longer input is noticed after the append, so
        // `bytes` can exceed the limit by up to one buffer, 1,024 bytes.
        if (input.bytes.size() > maxBytes) {
            input.end = InputEnd::TooLong;
            return input;
        }
    }
}

void tellCaller(const QString& message)
{
    const QByteArray text = message.toUtf8() + '\n';
    ::alarm(messageSeconds);
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDERR_FILENO, text.constData() + done,
                                        static_cast<size_t>(text.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        done += written;
    }
    ::alarm(0);
}

}  // namespace helper_process
