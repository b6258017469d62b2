#include "results/audited_results_file.h"

#include "results/append_io.h"
#include "results/flood_limit.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace append_io;

namespace {

// The file of last entries never grows past a few lines; more than this is damage.
constexpr qsizetype lastEntriesReadLimit = qsizetype{64} * 1024;

int openLastEntries(const QByteArray& file)
{
    int fd;
    do {
        fd = ::open(file.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

QByteArray readStart(int fd)
{
    QByteArray text(lastEntriesReadLimit, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t part = ::pread(fd, text.data() + got, static_cast<size_t>(text.size() - got),
                                     static_cast<off_t>(got));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            break;
        }
        got += part;
    }
    text.truncate(got);
    return text;
}

// Returns 0 or the error.
int replaceContents(int fd, const QByteArray& text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t part =
            ::pwrite(fd, text.constData() + done, static_cast<size_t>(text.size() - done),
                     static_cast<off_t>(done));
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part <= 0) {
            return part < 0 ? errno : ENOSPC;
        }
        done += part;
    }
    while (::ftruncate(fd, static_cast<off_t>(text.size())) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64{1024} * 1024;
    if (bytes % mebibyte == 0) {
        return QStringLiteral("%1 МиБ").arg(bytes / mebibyte);
    }
    return QStringLiteral("%1 байт").arg(bytes);
}

bool isRegular(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

AppendTime AppendTime::now()
{
    AppendTime time;
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    time.msSinceEpoch = static_cast<qint64>(wall.tv_sec) * 1000 + wall.tv_nsec / 1'000'000;
    ::localtime_r(&wall.tv_sec, &time.local);
    return time;
}

QString AuditedResultsFile::lastEntriesPath(const QString& resultsPath)
{
    return resultsPath + QStringLiteral(".недавние");
}

AppendOutcome AuditedResultsFile::append(const QByteArray& entry, const EntryAuthor& author,
                                         const AppendTime& time) const
{
    Descriptor results;
    qint64 offset = 0;
    if (const QString reason = openLocked(m_path, m_creationMode, results, offset);
        !reason.isEmpty()) {
        return failure(m_path, reason);
    }
    struct stat status {};
    if (::fstat(results.get(), &status) != 0) {
        return failure(m_path, reasonOf(errno));
    }
    const QString companion = companionPath(m_path);
    if (offset + entry.size() > m_maxBytes) {
        return failure(m_path, QStringLiteral("файл достиг предельного размера %1; учителю нужно "
                                              "перенести его в архив вместе с файлом «%2»")
                                   .arg(sizeText(m_maxBytes), companion));
    }

    const QString lastPath = lastEntriesPath(m_path);
    const Descriptor lastFile(openLastEntries(QFile::encodeName(lastPath)));
    if (lastFile.get() < 0 || !isRegular(lastFile.get())) {
        const int error = lastFile.get() < 0 ? errno : EISDIR;
        return failure(m_path, QStringLiteral("не открывается служебный файл «%1»: %2")
                                   .arg(lastPath, reasonOf(error)));
    }
    const flood_limit::LastEntries last = flood_limit::parse(readStart(lastFile.get()));
    if (const qint64 wait = flood_limit::waitFor(last, author.uid, time.msSinceEpoch); wait > 0) {
        return failure(m_path, QStringLiteral("с этой учётной записи результаты записаны меньше %1 "
                                              "секунд назад, повторите через %2 с")
                                   .arg(flood_limit::intervalMs / 1000)
                                   .arg((wait + 999) / 1000));
    }

    // The companion gets the rights of the results file: the teacher reads both or neither.
    const Descriptor audit(openForAppend(QFile::encodeName(companion), status.st_mode & 0777));
    struct stat auditStatus {};
    if (audit.get() < 0 || ::fstat(audit.get(), &auditStatus) != 0 ||
        !S_ISREG(auditStatus.st_mode)) {
        const int error = audit.get() < 0 ? errno : EISDIR;
        return failure(
            m_path,
            QStringLiteral("не открывается файл авторов «%1»: %2").arg(companion, reasonOf(error)));
    }
    if ((auditStatus.st_mode & 0777) != (status.st_mode & 0777)) {
        (void)::fchmod(audit.get(), status.st_mode & 0777);
    }
    const qint64 auditOffset = auditStatus.st_size;

    // Everything is made ready before the first byte goes out, so nothing can fail half-way
    // for want of memory; from here on both files are cut back on any failure.
    const QByteArray line = companionLine(offset, entry.size(), time.local, author, entry);
    const QByteArray lastAfter = flood_limit::afterEntry(last, author.uid, time.msSinceEpoch);
    const auto undo = [&] {
        truncateBack(audit.get(), auditOffset);
        truncateBack(results.get(), offset);
    };
    int error = writeWhole(results.get(), entry);
    if (error == 0 && ::fsync(results.get()) != 0) {
        error = errno;
    }
    if (error != 0) {
        undo();
        return failure(m_path, reasonOf(error));
    }
    error = writeWhole(audit.get(), line);
    if (error == 0 && ::fsync(audit.get()) != 0) {
        error = errno;
    }
    if (error != 0) {
        undo();
        return failure(m_path, QStringLiteral("не записывается файл авторов «%1»: %2")
                                   .arg(companion, reasonOf(error)));
    }
    if (error = replaceContents(lastFile.get(), lastAfter); error != 0) {
        undo();
        return failure(m_path, QStringLiteral("не записывается служебный файл «%1»: %2")
                                   .arg(lastPath, reasonOf(error)));
    }
    return {true, {}};
}
