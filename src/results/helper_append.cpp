/*
 * Runs a helper program once per entry: the entry reaches the child's standard input through one
 * pipe, and its error text comes back through another. The order of the closes matters, because a
 * reader meets the end of a pipe only when no write end is left open. The exit status decides
 * between success and failure; the child's text is used only for the failure message.
 */
#include "results/helper_append.h"

#include "results/append_io.h"

#include <QFile>

#include <array>
#include <cerrno>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using append_io::failure;

namespace {

// Owns both descriptors of a pipe. A closed end is marked -1, so the destructor cannot close it
// again and hit an unrelated descriptor that has since received the same number.
class Pipe {
public:
    Pipe()
    {
        // The copies that dup2 makes for the child do not carry the close-on-exec flag, so the
        // child keeps those and loses the originals.
        if (::pipe2(m_ends.data(), O_CLOEXEC) != 0) {
            m_ends = {-1, -1};
        }
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return m_ends[0] >= 0; }
    int readEnd() const { return m_ends[0]; }
    int writeEnd() const { return m_ends[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(std::size_t which)
    {
        if (m_ends[which] >= 0) {
            ::close(m_ends[which]);
            m_ends[which] = -1;
        }
    }
    std::array<int, 2> m_ends{-1, -1};
};

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written =
            ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // A write may take only part of the data; the next round goes on from there.
        done += written;
    }
    return true;
}

QByteArray readAll(int fd)
{
    QByteArray text;
    std::array<char, 512> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return text;
        }
        text.append(buffer.data(), got);
    }
}

}  // namespace

AppendOutcome appendThroughHelper(const QString& helperPath, const QString& resultsPath,
                                  const QByteArray& entry)
{
    Pipe input;
    Pipe errors;
    // The entry goes into the pipe before the helper starts: it is far smaller than a pipe's
    // buffer, and no write can then hit a helper that has already gone.
    if (!input.ok() || !errors.ok() || !writeAll(input.writeEnd(), entry)) {
        return failure(resultsPath, QStringLiteral("не удалось запустить программу записи"));
    }
    // With the only write end closed, the child meets the end of its input right after the entry.
    input.closeWrite();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input.readEnd(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors.writeEnd(), STDERR_FILENO);

    const QByteArray program = QFile::encodeName(helperPath);
    // No shell, no search path and an empty environment: the helper is run exactly as installed.
    std::array<char*, 2> arguments{const_cast<char*>(program.constData()), nullptr};
    std::array<char*, 1> environment{nullptr};
    pid_t child = -1;
    const int spawned = ::posix_spawn(&child, program.constData(), &actions, nullptr,
                                      arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    input.closeRead();
    // The child has its own copy. If this one stayed open, readAll would wait for an end that
    // never comes.
    errors.closeWrite();
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (spawned != 0) {
        return failure(resultsPath,
                       QStringLiteral("не найдена программа записи %1").arg(helperPath));
    }

    // Read before waiting: a child blocked on a full pipe could not exit, and waitpid would not
    // return.
    const QByteArray message = readAll(errors.readEnd()).trimmed();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        return {true, {}};
    }
    if (!message.isEmpty()) {
        return {false, QString::fromUtf8(message)};
    }
    return failure(resultsPath, QStringLiteral("программа записи завершилась с ошибкой"));
}
