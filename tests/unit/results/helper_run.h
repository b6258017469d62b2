#pragma once

// The test builds of the installed results helper, run as the trainer or a pupil runs the
// installed one. They run as the account "daemon" and write fixed files in the build folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace helper_test {

inline constexpr uid_t nobody = 65534;

inline QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline uid_t helperAccount()
{
    const passwd* account = ::getpwnam("daemon");
    return account != nullptr ? account->pw_uid : 0;
}

// The results file of a test build with its companion and its note of last entries.
struct HelperFiles {
    QString results;

    QString companion() const { return results + QStringLiteral(".кто"); }
    QString lastEntries() const { return results + QStringLiteral(".недавние"); }

    // An empty folder owned by the helper's account, as the package leaves it: its
    // set-group-ID bit gives new files its group whoever runs the helper.
    void startEmpty() const
    {
        for (const QString& file : {results, companion(), lastEntries()}) {
            QFile::remove(file);
        }
        const QString folder = QFileInfo(results).path();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), helperAccount(), helperAccount()),
                  0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 02755), 0);
    }

    // A file put in place before the helper runs, owned by its account.
    void place(const QString& file, const QByteArray& bytes) const
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), helperAccount(), helperAccount()),
                  0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    }

    // Both files exactly as they were: nothing appended, nothing left half-way.
    struct Snapshot {
        QByteArray results;
        QByteArray companion;
        bool resultsExisted;
        bool companionExisted;
        bool operator==(const Snapshot&) const = default;
        friend void PrintTo(const Snapshot& files, std::ostream* out)
        {
            *out << "results " << (files.resultsExisted ? "" : "(missing) ")
                 << files.results.toStdString() << "\ncompanion "
                 << (files.companionExisted ? "" : "(missing) ") << files.companion.toStdString();
        }
    };
    Snapshot snapshot() const
    {
        return {contents(results), contents(companion()), QFileInfo::exists(results),
                QFileInfo::exists(companion())};
    }
};

// A set-user-ID copy of a test build, owned by the helper's account as the package installs
// the helper, in a folder every account may enter.
class SetuidCopy {
public:
    explicit SetuidCopy(const QString& program)
    {
        ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
        m_path = m_folder.filePath(QStringLiteral("tapotop-append"));
        m_ok = QFile::copy(program, m_path) &&
               ::chown(QFile::encodeName(m_path).constData(), helperAccount(), 0) == 0 &&
               ::chmod(QFile::encodeName(m_path).constData(), 04755) == 0;
    }
    bool ok() const { return m_ok; }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/tapotop-helper-XXXXXX")};
    QString m_path;
    bool m_ok = false;
};

// One run of a helper as a given user, with its standard input and error in the test's hands.
class HelperRun {
public:
    struct Limit {
        int resource;
        rlim_t value;
    };
    struct End {
        bool ended = false;
        bool exited = false;  // by itself, not by a signal
        int code = -1;
        QString message;
    };

    // `variable` ("NAME=value") is the one entry of the helper's environment, if any.
    HelperRun(const QString& program, uid_t uid, std::optional<Limit> limit = {},
              const char* variable = nullptr)
    {
        if (::pipe2(m_input.data(), O_CLOEXEC) != 0 || ::pipe2(m_errors.data(), O_CLOEXEC) != 0) {
            return;
        }
        const QByteArray path = QFile::encodeName(program);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec.
            ::dup2(m_input[0], STDIN_FILENO);
            ::dup2(m_errors[1], STDERR_FILENO);
            if (::setgroups(0, nullptr) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0) {
                ::_exit(126);
            }
            if (limit) {
                const rlimit value{limit->value, limit->value};
                if (::setrlimit(limit->resource, &value) != 0) {
                    ::_exit(126);
                }
            }
            std::array<char*, 2> arguments{const_cast<char*>(path.constData()), nullptr};
            std::array<char*, 2> environment{const_cast<char*>(variable), nullptr};
            ::execve(path.constData(), arguments.data(), environment.data());
            ::_exit(127);
        }
        closeEnd(m_input[0]);
        closeEnd(m_errors[1]);
    }
    ~HelperRun()
    {
        if (m_pid > 0 && !m_end.ended) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        closeEnd(m_input[1]);
        closeEnd(m_errors[0]);
    }
    HelperRun(const HelperRun&) = delete;
    HelperRun& operator=(const HelperRun&) = delete;

    pid_t pid() const { return m_pid; }

    void send(const QByteArray& bytes)
    {
        ASSERT_EQ(::write(m_input[1], bytes.constData(), bytes.size()), bytes.size());
    }
    void closeInput() { closeEnd(m_input[1]); }

    // Waits, polling, until the helper has ended or `waitMs` have passed.
    End finish(int waitMs = 30000)
    {
        for (int waited = 0; !m_end.ended && waited < waitMs; waited += 20) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_end.ended = true;
                m_end.exited = WIFEXITED(status);
                m_end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            } else {
                ::usleep(20000);
            }
        }
        if (m_end.ended) {
            QByteArray message;
            std::array<char, 512> buffer{};
            for (ssize_t got; (got = ::read(m_errors[0], buffer.data(), buffer.size())) > 0;) {
                message.append(buffer.data(), got);
            }
            m_end.message = QString::fromUtf8(message.trimmed());
        }
        return m_end;
    }

    // Sends a whole entry and waits for the helper to take it or refuse it.
    End write(const QByteArray& entry)
    {
        send(entry);
        closeInput();
        return finish();
    }

private:
    static void closeEnd(int& fd)
    {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }

    std::array<int, 2> m_input{-1, -1};
    std::array<int, 2> m_errors{-1, -1};
    pid_t m_pid = -1;
    End m_end;
};

// One field of the kernel's account of a running process: its user ids, its blocked signals.
inline QString statusLine(pid_t pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return {};
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':')) {
            return QString::fromLatin1(line.mid(field.size() + 1).trimmed());
        }
    }
    return {};
}

}  // namespace helper_test
