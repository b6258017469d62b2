/*
 * Wraps the POSIX calls needed to append to a file under a lock. openLocked() joins them: it opens
 * or creates the file, checks its type, waits for the lock and only then measures the end. A
 * caller can then use writeWhole() and, if that fails, truncateBack() to the measured end while
 * the lock is still held. Functions that return an error give 0 or an errno value, which
 * reasonOf() puts into Russian; those that return a descriptor leave it in errno.
 */
#include "results/append_io.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace append_io {

QString reasonOf(int error)
{
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("на диске не хватает места");
        case EACCES:
        case EPERM:
            return QStringLiteral("нет права записи в эту папку или в этот файл");
        case EROFS:
            return QStringLiteral("диск доступен только для чтения");
        case ENOENT:
            return QStringLiteral("папка не найдена и не может быть создана");
        case ENOTDIR:
            return QStringLiteral("в пути к файлу вместо папки стоит файл");
        case ELOOP:
            return QStringLiteral(
                "на месте файла стоит символическая ссылка, запись через неё запрещена");
        case EISDIR:
            return QStringLiteral("на месте файла стоит папка");
        case EIO:
            return QStringLiteral("ошибка ввода-вывода на диске");
        // This one is lock()'s own result when its wait runs out, not an error from flock().
        case ETIMEDOUT:
            return QStringLiteral("файл занят другой записью, которая не закончилась вовремя");
        case EFBIG:
            return QStringLiteral("файл больше, чем этой программе разрешено записывать");
        default:
            return QStringLiteral("ошибка %1 (%2)")
                .arg(error)
                .arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

AppendOutcome failure(const QString& path, const QString& reason)
{
    return {false, QStringLiteral("Результаты не записаны в файл «%1»: %2.").arg(path, reason)};
}

int makeFolders(const QByteArray& folder)
{
    QByteArray prefix;
    for (const QByteArray& part : folder.split('/')) {
        prefix += part;
        // For "/a/b" the parts are "", "a" and "b", so mkdir() sees "/a" and then "/a/b"; an empty
        // part adds just its slash. EEXIST also covers a plain file in the way, which the next
        // step then reports as ENOTDIR.
        if (!part.isEmpty() && ::mkdir(prefix.constData(), 0755) != 0 && errno != EEXIST) {
            return errno;
        }
        prefix += '/';
    }
    return 0;
}

int openIn(int folder, const QByteArray& name, int flags, mode_t mode)
{
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor, and any lock taken on it, from passing to a program
        // started by exec.
        fd = ::openat(folder, name.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

QByteArray readAt(int fd, qint64 offset, qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t part =
            ::pread(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got),
                    static_cast<off_t>(offset + got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        // Zero is the end of the file, but an error stops here as well: the caller sees a shorter
        // result in both cases.
        if (part <= 0) {
            break;
        }
        got += part;
    }
    bytes.truncate(got);
    return bytes;
}

int openForAppend(const QByteArray& file, int creationMode)
{
    int fd;
    do {
        // O_NONBLOCK keeps a FIFO planted at the path from blocking the program; it changes
        // nothing for a regular file.
        fd = ::open(file.constData(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                    static_cast<mode_t>(creationMode));
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// flock() has no time limit of its own, so the lock is tried without blocking every 20 ms. The
// steady clock keeps a change of the system time from stretching or cutting the wait.
int lock(int fd, int kind, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (::flock(fd, kind | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            return errno;
        }
        // Checked after an attempt, so a limit of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline) {
            return ETIMEDOUT;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

int lockExclusively(int fd, std::chrono::milliseconds limit)
{
    return lock(fd, LOCK_EX, limit);
}

int writeWhole(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // No progress and no error would repeat for ever, so it is reported as a full disk.
        if (written == 0) {
            return ENOSPC;
        }
        data += written;
        left -= written;
    }
    return 0;
}

// Needs the lock under which `size` was measured: without it, an entry another writer has added
// since would be cut off too.
void truncateBack(int fd, qint64 size)
{
    while (::ftruncate(fd, static_cast<off_t>(size)) != 0 && errno == EINTR) {
    }
}

QString openLocked(const QString& path, int creationMode, Descriptor& file, qint64& end,
                   std::chrono::milliseconds lockLimit)
{
    const QByteArray name = QFile::encodeName(path);
    file.reset(openForAppend(name, creationMode));
    // Folders are made only once the open has failed for want of one, so an ordinary append makes
    // no mkdir() calls.
    if (file.get() < 0 && errno == ENOENT) {
        if (const int error = makeFolders(QFile::encodeName(QFileInfo(path).path())); error != 0) {
            return reasonOf(error);
        }
        file.reset(openForAppend(name, creationMode));
    }
    if (file.get() < 0) {
        return reasonOf(errno);
    }
    // Asks about the open descriptor, not the path, which may name another file by now.
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return reasonOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("на месте файла стоит не обычный файл");
    }
    if (const int error = lockExclusively(file.get(), lockLimit); error != 0) {
        return reasonOf(error);
    }
    // Under the lock the end of the file is where this entry starts.
    if (::fstat(file.get(), &status) != 0) {
        return reasonOf(errno);
    }
    // The size read before the lock may be stale: if it was 1000 and the writer waited for added
    // 200 bytes, this entry starts at 1200.
    end = status.st_size;
    return {};
}

Descriptor::~Descriptor()
{
    reset(-1);
}

// Closes the descriptor held so far, so `fd` must be a different one or -1, which stands for
// nothing open.
void Descriptor::reset(int fd)
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
}

}  // namespace append_io
