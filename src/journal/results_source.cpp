#include "journal/results_source.h"

#include "journal/results_parser.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Larger than any class writes in years; beyond it the file is not loaded into memory.
constexpr qint64 largestFile = qint64{1} << 30;

enum class Refusal { none, notRegular, tooLarge };

struct Bytes {
    QByteArray data;
    int error = 0;
    Refusal refusal = Refusal::none;
};

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// The whole file, opened for reading only. O_NONBLOCK keeps a FIFO at the path from stopping
// the journal; a FIFO or a device is then refused as not a regular file.
Bytes readWhole(const QString& path)
{
    Bytes result;
    int fd;
    do {
        fd = ::open(QFile::encodeName(path).constData(),
                    O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        result.error = errno;
        return result;
    }
    const Descriptor descriptor(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result.error = errno;
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.refusal = Refusal::notRegular;
        return result;
    }
    if (status.st_size > largestFile) {
        result.refusal = Refusal::tooLarge;
        return result;
    }
    result.data.resize(static_cast<qsizetype>(status.st_size));
    qsizetype done = 0;
    // A file that grows while it is read (a pupil leaving just now) is read as it was.
    while (done < result.data.size()) {
        const ssize_t got = ::read(fd, result.data.data() + done,
                                   static_cast<std::size_t>(result.data.size() - done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = errno;
            return result;
        }
        if (got == 0) {
            result.data.truncate(done);  // it shrank meanwhile
            break;
        }
        done += got;
    }
    return result;
}

QString errorMessage(const QString& path, const Bytes& bytes)
{
    if (bytes.refusal == Refusal::notRegular) {
        return QStringLiteral("«%1» — не файл результатов: это папка или устройство.").arg(path);
    }
    if (bytes.refusal == Refusal::tooLarge) {
        return QStringLiteral("Файл «%1» больше 1 ГиБ: журнал не открывает такие файлы.").arg(path);
    }
    switch (bytes.error) {
        case EACCES:
        case EPERM:
            return noAccessMessage(path);
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("Файл результатов «%1» не найден.").arg(path);
        default:
            return QStringLiteral("Файл «%1» не читается: ошибка %2 (%3).")
                .arg(path)
                .arg(bytes.error)
                .arg(QString::fromLocal8Bit(std::strerror(bytes.error)));
    }
}

}  // namespace

QString noAccessMessage(const QString& path)
{
    return QStringLiteral(
               "Нет доступа к файлу результатов «%1». "
               "Журнал открывает учитель: участник группы tapotop.")
        .arg(path);
}

ResultsSource readResultsSource(const QString& path,
                                const std::function<void(double share)>& progress)
{
    ResultsSource source;
    source.path = path;
    const Bytes bytes = readWhole(path);
    if (bytes.error != 0 || bytes.refusal != Refusal::none) {
        source.error = errorMessage(path, bytes);
        return source;
    }
    source.size = bytes.data.size();
    const qint64 size = source.size;
    source.parsed = parseResults(bytes.data, [&](qint64 done) {
        if (progress && size > 0) {
            progress(static_cast<double>(done) / static_cast<double>(size));
        }
    });
    const Bytes companion = readWhole(account_log::pathFor(path));
    if (companion.error == 0 && companion.refusal == Refusal::none) {
        source.accounts = account_log::parse(companion.data);
    }
    return source;
}
