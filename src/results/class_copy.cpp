#include "results/class_copy.h"

#include "results/append_io.h"
#include "results/audit_line.h"
#include "results/class_copy_cursor.h"
#include "results/started_append.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using append_io::Descriptor;
using append_io::openIn;
using append_io::readAt;
using append_io::reasonOf;
using class_copy_cursor::Cursor;

namespace {

// How much of the local companion one pass reads: thousands of entries; more wait for the next.
constexpr qint64 readAtOnce = qint64{1024} * 1024;
// How long a pass waits for a lock before it leaves the entries for the next try.
constexpr std::chrono::milliseconds lockWait{5000};

int openPath(const QString& path, int flags, mode_t mode = 0)
{
    return openIn(AT_FDCWD, QFile::encodeName(path), flags, mode);
}

// Waits for a lock at most `lockWait`; returns 0 or the error. A share whose file system keeps
// no locks is written unlocked: this computer is the only writer of its folder.
int lock(int fd, int kind)
{
    const int error = append_io::lock(fd, kind, lockWait);
    return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL ? 0 : error;
}

qint64 sizeOf(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? status.st_size : -1;
}

int syncFile(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

// One entry waiting to be sent: its local companion line and its bytes.
struct Waiting {
    QByteArray companionLine;  // with LF
    qint64 offset = 0;         // in the local results file
    QByteArray entry;
};

// The local companion line with the entry's offset in the class copy's results file instead.
QByteArray classLine(const QByteArray& localLine, qint64 classOffset)
{
    return QByteArray::number(classOffset) + localLine.mid(localLine.indexOf('\t'));
}

std::optional<Cursor> readCursor(const QString& path, QString& problem)
{
    const Descriptor file(openPath(path, O_RDONLY));
    if (file.get() < 0) {
        if (errno != ENOENT) {
            problem = QStringLiteral("не читается файл «%1»: %2").arg(path, reasonOf(errno));
        }
        return std::nullopt;
    }
    std::optional<Cursor> cursor =
        class_copy_cursor::parse(readAt(file.get(), 0, qint64{64} * 1024));
    if (!cursor) {
        problem = QStringLiteral("служебный файл «%1» повреждён").arg(path);
    }
    return cursor;
}

// Writes the cursor whole under a draft name, then puts it in place: it is the old one or the
// new one, never half. Returns 0 or the error.
int writeCursor(const QString& path, const Cursor& cursor)
{
    const QString draft = path + QStringLiteral(".новый");
    {
        const Descriptor file(openPath(draft, O_WRONLY | O_CREAT | O_TRUNC, 0600));
        if (file.get() < 0) {
            return errno;
        }
        if (const int error = append_io::writeWhole(file.get(), class_copy_cursor::text(cursor));
            error != 0) {
            return error;
        }
        if (const int error = syncFile(file.get()); error != 0) {
            return error;
        }
    }
    if (::rename(QFile::encodeName(draft).constData(), QFile::encodeName(path).constData()) != 0) {
        return errno;
    }
    const Descriptor folder(openPath(QFileInfo(path).path(), O_RDONLY | O_DIRECTORY));
    return folder.get() < 0 ? errno : syncFile(folder.get());
}

// The local files, read under their shared lock so that no append is half-way: the entries
// past the cursor, in order. The cursor starts again at the beginning when the teacher has moved
// the local files away (the companion is shorter than the cursor says).
QString readWaiting(const QString& resultsPath, Cursor& cursor, std::vector<Waiting>& waiting)
{
    const Descriptor results(openPath(resultsPath, O_RDONLY));
    if (results.get() < 0) {
        if (errno == ENOENT) {
            cursor.companionOffset = 0;
            cursor.resultsOffset = 0;
            return {};
        }
        return QStringLiteral("не читается файл «%1»: %2").arg(resultsPath, reasonOf(errno));
    }
    if (const int error = lock(results.get(), LOCK_SH); error != 0) {
        return QStringLiteral("файл «%1»: %2").arg(resultsPath, reasonOf(error));
    }
    if (QFileInfo::exists(started_append::notePath(resultsPath))) {
        // An append cut off earlier is taken back by the next one; until then nothing is read.
        return QStringLiteral("прерванная запись в «%1» ещё не отменена").arg(resultsPath);
    }
    const QString companionPath = ::companionPath(resultsPath);
    const Descriptor companion(openPath(companionPath, O_RDONLY));
    const qint64 companionSize = companion.get() < 0 ? 0 : sizeOf(companion.get());
    if (companion.get() < 0 && errno != ENOENT) {
        return QStringLiteral("не читается файл «%1»: %2").arg(companionPath, reasonOf(errno));
    }
    if (companionSize < cursor.companionOffset) {
        cursor.companionOffset = 0;
        cursor.resultsOffset = 0;
    }
    if (companionSize == cursor.companionOffset) {
        return {};
    }
    const QByteArray lines = readAt(companion.get(), cursor.companionOffset,
                                    std::min(companionSize - cursor.companionOffset, readAtOnce));
    qsizetype start = 0;
    for (qsizetype end = lines.indexOf('\n'); end >= 0; end = lines.indexOf('\n', start)) {
        const QByteArray line = lines.mid(start, end + 1 - start);
        const QList<QByteArray> fields = line.split('\t');
        bool offsetOk = false;
        bool lengthOk = false;
        const qint64 offset = fields.size() == 6 ? fields[0].toLongLong(&offsetOk) : 0;
        const qint64 length = fields.size() == 6 ? fields[1].toLongLong(&lengthOk) : 0;
        if (!offsetOk || !lengthOk || offset < 0 || length <= 0 || length > readAtOnce) {
            return QStringLiteral(
                       "строка файла «%1» с места %2 повреждена; записи после неё не "
                       "отправляются, учителю нужно сообщить администратору")
                .arg(companionPath)
                .arg(cursor.companionOffset + start);
        }
        QByteArray entry = readAt(results.get(), offset, length);
        if (entry.size() != length) {
            break;  // not written whole yet
        }
        waiting.push_back({line, offset, std::move(entry)});
        start = end + 1;
    }
    return {};
}

// The class copy's two files, open and locked.
struct ClassFiles {
    Descriptor results;
    Descriptor companion;
    QString resultsPath;
    QString companionPath;
};

// Opens <class folder>/<host> and the two files in it, creating the host's folder and the files
// but never the class folder. Returns an empty text or why the share cannot take entries.
QString openClassFiles(const QString& classFolder, const QString& host, ClassFiles& files)
{
    const Descriptor folder(openPath(classFolder, O_RDONLY | O_DIRECTORY));
    if (folder.get() < 0) {
        return errno == ENOENT
                   ? QStringLiteral("папки класса «%1» нет (сетевая папка не подключена?)")
                         .arg(classFolder)
                   : QStringLiteral("папка класса «%1»: %2").arg(classFolder, reasonOf(errno));
    }
    const QByteArray hostName = QFile::encodeName(host);
    const QString hostPath = classFolder + QLatin1Char('/') + host;
    if (::mkdirat(folder.get(), hostName.constData(), 0750) != 0 && errno != EEXIST) {
        return QStringLiteral("не создаётся папка «%1»: %2").arg(hostPath, reasonOf(errno));
    }
    // Never followed when it is a symlink: whoever writes the share must not point the service
    // at another folder.
    const Descriptor hostFolder(openIn(folder.get(), hostName, O_RDONLY | O_DIRECTORY));
    if (hostFolder.get() < 0) {
        const int error = errno;
        struct stat status {};
        if (::fstatat(folder.get(), hostName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(status.st_mode)) {
            return QStringLiteral(
                       "на месте папки «%1» стоит символическая ссылка, запись через "
                       "неё запрещена")
                .arg(hostPath);
        }
        return QStringLiteral("папка «%1»: %2").arg(hostPath, reasonOf(error));
    }
    const QByteArray name = QFile::encodeName(ClassCopy::fileName());
    files.resultsPath = hostPath + QLatin1Char('/') + ClassCopy::fileName();
    files.companionPath = companionPath(files.resultsPath);
    files.results.reset(openIn(hostFolder.get(), name, O_RDWR | O_APPEND | O_CREAT, 0640));
    if (files.results.get() < 0) {
        return QStringLiteral("не открывается файл «%1»: %2")
            .arg(files.resultsPath, reasonOf(errno));
    }
    files.companion.reset(openIn(hostFolder.get(),
                                 QFile::encodeName(companionPath(ClassCopy::fileName())),
                                 O_RDWR | O_APPEND | O_CREAT, 0640));
    if (files.companion.get() < 0) {
        return QStringLiteral("не открывается файл «%1»: %2")
            .arg(files.companionPath, reasonOf(errno));
    }
    for (const int fd : {files.results.get(), files.companion.get()}) {
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            return QStringLiteral("в папке «%1» на месте файла стоит не обычный файл")
                .arg(hostPath);
        }
    }
    // Readers that want both files in step take a shared lock on the results file.
    if (const int error = lock(files.results.get(), LOCK_EX); error != 0) {
        return QStringLiteral("файл «%1»: %2").arg(files.resultsPath, reasonOf(error));
    }
    return {};
}

// Cuts both class files back to the sizes the cursor gives; returns 0 or the error.
int cutBack(const ClassFiles& files, const Cursor& cursor)
{
    for (const auto& [fd, size] : {std::pair{files.companion.get(), cursor.classCompanionSize},
                                   std::pair{files.results.get(), cursor.classSize}}) {
        if (sizeOf(fd) > size) {
            if (::ftruncate(fd, static_cast<off_t>(size)) != 0 || ::fsync(fd) != 0) {
                return errno;
            }
        }
    }
    return 0;
}

// Sends one entry: its companion line, then the entry, each synced to the share. On return
// `cursor` holds the class sizes with the entry in (or as they were, when it failed).
QString sendOne(const ClassFiles& files, const Waiting& item, Cursor& cursor)
{
    const qint64 size = sizeOf(files.results.get());
    const qint64 companionSize = sizeOf(files.companion.get());
    if (size < 0 || companionSize < 0) {
        return QStringLiteral("файл «%1»: %2").arg(files.resultsPath, reasonOf(errno));
    }
    if (cursor.classSize < 0 || size < cursor.classSize ||
        companionSize < cursor.classCompanionSize) {
        // A new class copy, or one the teacher moved away: it goes on from where it is.
        cursor.classSize = size;
        cursor.classCompanionSize = companionSize;
    }
    const QByteArray line = classLine(item.companionLine, cursor.classSize);
    if (size != cursor.classSize || companionSize != cursor.classCompanionSize) {
        // The last send was cut off: either this very entry arrived whole, or what arrived
        // is taken back and it is sent again.
        const bool arrived =
            size == cursor.classSize + item.entry.size() &&
            companionSize == cursor.classCompanionSize + line.size() &&
            readAt(files.results.get(), cursor.classSize, item.entry.size()) == item.entry &&
            readAt(files.companion.get(), cursor.classCompanionSize, line.size()) == line;
        if (arrived) {
            cursor.classSize = size;
            cursor.classCompanionSize = companionSize;
            return {};
        }
        if (const int error = cutBack(files, cursor); error != 0) {
            return QStringLiteral("не удаётся отменить прерванную отправку в «%1»: %2")
                .arg(files.resultsPath, reasonOf(error));
        }
    }
    // The companion line goes first: a reader may see a line whose entry is still to come,
    // never an entry without its line.
    int error = append_io::writeWhole(files.companion.get(), line);
    QString failed = files.companionPath;
    if (error == 0) {
        error = syncFile(files.companion.get());
    }
    if (error == 0) {
        failed = files.resultsPath;
        error = append_io::writeWhole(files.results.get(), item.entry);
    }
    if (error == 0) {
        error = syncFile(files.results.get());
    }
    if (error != 0) {
        (void)cutBack(files, cursor);
        return QStringLiteral("не записывается файл «%1»: %2").arg(failed, reasonOf(error));
    }
    cursor.classSize += item.entry.size();
    cursor.classCompanionSize += line.size();
    return {};
}

}  // namespace

ClassCopy::ClassCopy(QString resultsPath, QString classFolder, QString host)
    : m_resultsPath(std::move(resultsPath)),
      m_classFolder(std::move(classFolder)),
      m_host(std::move(host)),
      m_target(m_classFolder + QLatin1Char('/') + m_host)
{
}

QString ClassCopy::fileName()
{
    return QStringLiteral("Трен.txt");
}

QString ClassCopy::begin() const
{
    const QString cursorPath = class_copy_cursor::path(m_resultsPath);
    QString problem;
    if (readCursor(cursorPath, problem) || !problem.isEmpty()) {
        return problem;
    }
    Cursor cursor;
    std::vector<Waiting> earlier;
    // Everything the local files hold now stays local.
    for (;;) {
        earlier.clear();
        if (QString readProblem = readWaiting(m_resultsPath, cursor, earlier);
            !readProblem.isEmpty()) {
            return readProblem;
        }
        if (earlier.empty()) {
            break;
        }
        for (const Waiting& item : earlier) {
            cursor.companionOffset += item.companionLine.size();
        }
        cursor.resultsOffset = earlier.back().offset + earlier.back().entry.size();
    }
    if (const int error = writeCursor(cursorPath, cursor); error != 0) {
        return QStringLiteral("не записывается служебный файл «%1»: %2")
            .arg(cursorPath, reasonOf(error));
    }
    return {};
}

ClassCopy::Outcome ClassCopy::sendWaiting() const
{
    Outcome outcome;
    const QString cursorPath = class_copy_cursor::path(m_resultsPath);
    std::optional<Cursor> cursor = readCursor(cursorPath, outcome.problem);
    if (!cursor) {
        if (outcome.problem.isEmpty()) {
            outcome.problem = QStringLiteral("нет служебного файла «%1»").arg(cursorPath);
        }
        return outcome;
    }
    if (cursor->target != m_target) {
        // Another class folder or host name: the waiting entries go to the new one.
        cursor->target = m_target;
        cursor->classSize = -1;
        cursor->classCompanionSize = -1;
    }
    std::vector<Waiting> waiting;
    outcome.problem = readWaiting(m_resultsPath, *cursor, waiting);
    outcome.waiting = static_cast<int>(waiting.size());
    if (waiting.empty()) {
        return outcome;
    }
    ClassFiles files;
    if (QString problem = openClassFiles(m_classFolder, m_host, files); !problem.isEmpty()) {
        outcome.problem = problem;
        return outcome;
    }
    for (const Waiting& item : waiting) {
        Cursor next = *cursor;
        if (QString problem = sendOne(files, item, next); !problem.isEmpty()) {
            outcome.problem = problem;
            return outcome;
        }
        next.companionOffset += item.companionLine.size();
        next.resultsOffset = item.offset + item.entry.size();
        if (const int error = writeCursor(cursorPath, next); error != 0) {
            outcome.problem = QStringLiteral("не записывается служебный файл «%1»: %2")
                                  .arg(cursorPath, reasonOf(error));
            return outcome;
        }
        *cursor = next;
        ++outcome.sent;
        --outcome.waiting;
    }
    return outcome;
}
