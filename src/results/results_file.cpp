#include "results/results_file.h"

#include "results/helper_append.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason of a failed call, as a teacher can act on it.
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

// Creates the missing folders of a path one by one, so that the first refusal tells why.
int makeFolders(const QByteArray& folder)
{
    QByteArray prefix;
    for (const QByteArray& part : folder.split('/')) {
        prefix += part;
        if (!part.isEmpty() && ::mkdir(prefix.constData(), 0755) != 0 && errno != EEXIST) {
            return errno;
        }
        prefix += '/';
    }
    return 0;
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

int lockExclusively(int fd)
{
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Writes all of the entry; normally that is one write(). Returns 0 or the error that stopped it.
int writeWhole(int fd, const QByteArray& entry)
{
    const char* data = entry.constData();
    qsizetype left = entry.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        data += written;
        left -= written;
    }
    return 0;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);  // also releases the lock
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

AppendOutcome ResultsFile::append(const QByteArray& entry) const
{
    if (!m_helperPath.isEmpty()) {
        return appendThroughHelper(m_helperPath, m_path, entry);
    }
    const QByteArray file = QFile::encodeName(m_path);
    int fd = openForAppend(file, m_creationMode);
    if (fd < 0 && errno == ENOENT) {
        const int error = makeFolders(QFile::encodeName(QFileInfo(m_path).path()));
        if (error != 0) {
            return failure(m_path, reasonOf(error));
        }
        fd = openForAppend(file, m_creationMode);
    }
    if (fd < 0) {
        return failure(m_path, reasonOf(errno));
    }
    const Descriptor descriptor(fd);

    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        return failure(m_path, reasonOf(errno));
    }
    if (!S_ISREG(before.st_mode)) {
        return failure(m_path, QStringLiteral("на месте файла стоит не обычный файл"));
    }
    if (const int error = lockExclusively(fd); error != 0) {
        return failure(m_path, reasonOf(error));
    }
    // Under the lock the end of the file is where this entry starts.
    if (::fstat(fd, &before) != 0) {
        return failure(m_path, reasonOf(errno));
    }
    int error = writeWhole(fd, entry);
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        // Whatever part of the entry reached the file is cut off again.
        while (::ftruncate(fd, before.st_size) != 0 && errno == EINTR) {
        }
        return failure(m_path, reasonOf(error));
    }
    return {true, {}};
}
