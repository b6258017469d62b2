/*
 * Gets a listening stream socket in one of two independent ways: by checking a descriptor
 * inherited at a fixed number, or by binding a new Unix socket at a path. Either way the result is
 * set to close on exec, and -1 stands for failure, which only the second way explains in words.
 */
#include "results/listening_socket.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace listening_socket {
namespace {

constexpr int firstActivatedFd = 3;  // SD_LISTEN_FDS_START

bool isListeningStream(int fd)
{
    int type = 0;
    int listening = 0;
    socklen_t size = sizeof type;
    if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &size) != 0 || type != SOCK_STREAM) {
        return false;
    }
    // The call before stored the length of its answer here, so the size is set afresh.
    size = sizeof listening;
    return ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0;
}

}  // namespace

int fromActivation()
{
    const char* pid = std::getenv("LISTEN_PID");
    const char* count = std::getenv("LISTEN_FDS");
    // The variables are inherited by child processes, so LISTEN_PID has to name this very process.
    if (pid == nullptr || count == nullptr || std::atol(pid) != ::getpid() ||
        std::strcmp(count, "1") != 0 || !isListeningStream(firstActivatedFd)) {
        return -1;
    }
    ::fcntl(firstActivatedFd, F_SETFD, FD_CLOEXEC);
    return firstActivatedFd;
}

int listenAt(const QString& path, QString& problem)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Room is kept for the closing zero, which the zeroed address supplies: with Linux's 108-byte
    // sun_path, a name of 107 bytes fits and one of 108 does not.
    if (name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
        problem = QStringLiteral("путь сокета «%1» слишком длинный").arg(path);
        return -1;
    }
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind fails on a name that exists, so an old socket has to go first. Anything that is not a
    // socket stays, and lstat looks at a symbolic link itself, not its target.
    struct stat status {};
    if (::lstat(name.constData(), &status) == 0 && S_ISSOCK(status.st_mode)) {
        ::unlink(name.constData());
    }
    // Every pupil connects; the kernel then tells the service who did.
    const mode_t before = ::umask(0);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(before);
    if (!bound || ::listen(fd, SOMAXCONN) != 0) {
        problem = QStringLiteral("сокет «%1» не создаётся: %2")
                      .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        // Closed only after the message is built, as close may change errno.
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

}  // namespace listening_socket
