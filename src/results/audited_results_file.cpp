#include "results/audited_results_file.h"

#include "results/append_io.h"
#include "results/flood_limit.h"
#include "results/started_append.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace append_io;

namespace {

// The note files never grow past a few lines; more than this is damage.
constexpr qsizetype noteReadLimit = qsizetype{64} * 1024;

QByteArray readStart(int fd)
{
    return readAt(fd, 0, noteReadLimit);
}

// Returns 0 or the error.
int syncFile(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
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
    return syncFile(fd);
}

int appendSynced(int fd, const QByteArray& bytes)
{
    const int error = writeWhole(fd, bytes);
    return error != 0 ? error : syncFile(fd);
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 mebibyte = qint64{1024} * 1024;
    if (bytes % mebibyte == 0) {
        return QStringLiteral("%1 МиБ").arg(bytes / mebibyte);
    }
    return QStringLiteral("%1 байт").arg(bytes);
}

// The folder of the results file and its three companions, named relative to it, so that
// every file is opened in the very folder whose rights were checked.
struct Folder {
    QString path;
    Descriptor fd;
    QByteArray results;
    QByteArray companion;
    QByteArray lastEntries;
    QByteArray startedNote;
    QByteArray startedDraft;
};

QByteArray nameIn(const QString& path)
{
    return QFile::encodeName(QFileInfo(path).fileName());
}

// Opens the folder and checks its rights; returns an empty text or why it cannot be used.
QString openFolder(const QString& resultsPath, const ResultsRights& rights, Folder& folder)
{
    folder.path = QFileInfo(resultsPath).path();
    folder.fd.reset(openIn(AT_FDCWD, QFile::encodeName(folder.path), O_RDONLY | O_DIRECTORY));
    if (folder.fd.get() < 0) {
        return errno == ENOENT ? QStringLiteral(
                                     "папка «%1» не найдена; её создаёт установка "
                                     "тренажёра, учителю нужно сообщить администратору")
                                     .arg(folder.path)
                               : reasonOf(errno);
    }
    struct stat status {};
    if (::fstat(folder.fd.get(), &status) != 0) {
        return reasonOf(errno);
    }
    if (QString wrong = wrongRights(folder.path, status, rights, rights.folderMode);
        !wrong.isEmpty()) {
        return wrong;
    }
    folder.results = nameIn(resultsPath);
    folder.companion = nameIn(companionPath(resultsPath));
    folder.lastEntries = nameIn(AuditedResultsFile::lastEntriesPath(resultsPath));
    folder.startedNote = nameIn(started_append::notePath(resultsPath));
    folder.startedDraft = folder.startedNote + ".новая";
    return {};
}

// Checks that an open file is a regular file with the rights it should have.
QString checkFile(int fd, const QString& path, const ResultsRights& rights, mode_t mode,
                  struct stat& status)
{
    if (::fstat(fd, &status) != 0) {
        return reasonOf(errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return QStringLiteral("на месте файла «%1» стоит не обычный файл").arg(path);
    }
    return wrongRights(path, status, rights, mode);
}

QString pathIn(const Folder& folder, const QByteArray& name)
{
    return folder.path + QLatin1Char('/') + QFile::decodeName(name);
}

// Opens one of the files in the folder, creating it with `mode`, and checks it; returns an
// empty text or why it cannot be used.
QString openChecked(const Folder& folder, const QByteArray& name, int flags, mode_t mode,
                    const ResultsRights& rights, Descriptor& file, struct stat& status)
{
    file.reset(openIn(folder.fd.get(), name, flags | O_CREAT, mode));
    if (file.get() < 0) {
        return QStringLiteral("не открывается файл «%1»: %2")
            .arg(pathIn(folder, name), reasonOf(errno));
    }
    return checkFile(file.get(), pathIn(folder, name), rights, mode, status);
}

int removeNote(const Folder& folder)
{
    if (::unlinkat(folder.fd.get(), folder.startedNote.constData(), 0) != 0 && errno != ENOENT) {
        return errno;
    }
    return syncFile(folder.fd.get());
}

// Cuts an appended file back to its size before the append.
int cutBack(const Folder& folder, const QByteArray& name, qint64 size)
{
    const Descriptor file(openIn(folder.fd.get(), name, O_WRONLY));
    if (file.get() < 0) {
        return errno == ENOENT ? 0 : errno;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return errno;
    }
    if (status.st_size > size) {
        truncateBack(file.get(), size);
        return syncFile(file.get());
    }
    return 0;
}

// Puts back what the note of a started append says, then removes the note. Runs under the
// results file's lock. Returns an empty text or why it could not.
QString undoStarted(const Folder& folder, const ResultsRights& rights)
{
    Descriptor note(openIn(folder.fd.get(), folder.startedNote, O_RDONLY));
    if (note.get() < 0) {
        return errno == ENOENT ? QString() : reasonOf(errno);
    }
    const QString notePath = pathIn(folder, folder.startedNote);
    struct stat status {};
    if (QString wrong = checkFile(note.get(), notePath, rights, rights.noteMode, status);
        !wrong.isEmpty()) {
        return wrong;
    }
    const std::optional<started_append::Before> before =
        started_append::parse(readStart(note.get()));
    if (!before) {
        return QStringLiteral(
                   "служебный файл «%1» повреждён; учителю нужно сообщить "
                   "администратору")
            .arg(notePath);
    }
    Descriptor last;
    if (QString problem =
            openChecked(folder, folder.lastEntries, O_RDWR, rights.noteMode, rights, last, status);
        !problem.isEmpty()) {
        return problem;
    }
    int error = cutBack(folder, folder.results, before->resultsSize);
    if (error == 0) {
        error = cutBack(folder, folder.companion, before->companionSize);
    }
    if (error == 0) {
        error = replaceContents(last.get(), before->lastEntries);
    }
    if (error == 0) {
        error = removeNote(folder);
    }
    if (error != 0) {
        return QStringLiteral("не удалось отменить прерванную запись: %1").arg(reasonOf(error));
    }
    return {};
}

// Writes the note of a started append whole under a draft name, then puts it in place, so that
// the note is either whole or absent. Returns 0 or the error.
int writeNote(const Folder& folder, const started_append::Before& before)
{
    const Descriptor draft(
        openIn(folder.fd.get(), folder.startedDraft, O_WRONLY | O_CREAT | O_TRUNC, 0600));
    if (draft.get() < 0) {
        return errno;
    }
    if (const int error = appendSynced(draft.get(), started_append::noteText(before)); error != 0) {
        return error;
    }
    if (::renameat(folder.fd.get(), folder.startedDraft.constData(), folder.fd.get(),
                   folder.startedNote.constData()) != 0) {
        return errno;
    }
    return syncFile(folder.fd.get());
}

// The results file opened, checked and locked, with nothing left of an interrupted append.
QString openResults(const QString& path, const ResultsRights& rights, Folder& folder,
                    Descriptor& results, struct stat& status)
{
    if (QString problem = openFolder(path, rights, folder); !problem.isEmpty()) {
        return problem;
    }
    if (QString problem = openChecked(folder, folder.results, O_WRONLY | O_APPEND, rights.fileMode,
                                      rights, results, status);
        !problem.isEmpty()) {
        return problem;
    }
    if (const int error = lockExclusively(results.get(), lockWaitLimit); error != 0) {
        return reasonOf(error);
    }
    if (QString problem = undoStarted(folder, rights); !problem.isEmpty()) {
        return problem;
    }
    // Under the lock the end of the file is where this entry starts.
    return ::fstat(results.get(), &status) == 0 ? QString() : reasonOf(errno);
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

AppendOutcome AuditedResultsFile::undoInterrupted() const
{
    Folder folder;
    Descriptor results;
    struct stat status {};
    if (!QFileInfo::exists(m_path)) {
        return {true, {}};
    }
    if (const QString problem = openResults(m_path, m_rights, folder, results, status);
        !problem.isEmpty()) {
        return failure(m_path, problem);
    }
    return {true, {}};
}

AppendOutcome AuditedResultsFile::append(const QByteArray& entry, const EntryAuthor& author,
                                         const AppendTime& time) const
{
    Folder folder;
    Descriptor results;
    struct stat status {};
    if (const QString problem = openResults(m_path, m_rights, folder, results, status);
        !problem.isEmpty()) {
        return failure(m_path, problem);
    }
    const qint64 offset = status.st_size;
    const QString companion = companionPath(m_path);
    const QString archiveAdvice =
        QStringLiteral("учителю нужно перенести его в архив вместе с файлом «%1»").arg(companion);
    if (offset + entry.size() > m_limits.resultsBytes) {
        return failure(m_path, QStringLiteral("файл достиг предельного размера %1; %2")
                                   .arg(sizeText(m_limits.resultsBytes), archiveAdvice));
    }

    Descriptor audit;
    if (const QString problem = openChecked(folder, folder.companion, O_WRONLY | O_APPEND,
                                            m_rights.fileMode, m_rights, audit, status);
        !problem.isEmpty()) {
        return failure(m_path, problem);
    }
    const qint64 auditOffset = status.st_size;
    Descriptor last;
    if (const QString problem = openChecked(folder, folder.lastEntries, O_RDWR, m_rights.noteMode,
                                            m_rights, last, status);
        !problem.isEmpty()) {
        return failure(m_path, problem);
    }
    const QByteArray lastBefore = readStart(last.get());
    const flood_limit::LastEntries lastEntries = flood_limit::parse(lastBefore);
    if (const qint64 wait = flood_limit::waitFor(lastEntries, author.uid, time.msSinceEpoch);
        wait > 0) {
        return failure(m_path, QStringLiteral("с этой учётной записи результаты записаны меньше %1 "
                                              "секунд назад, повторите через %2 с")
                                   .arg(flood_limit::intervalMs / 1000)
                                   .arg((wait + 999) / 1000));
    }

    // Everything is made ready before the first byte goes out, so nothing can fail half-way
    // for want of memory.
    const QByteArray line = companionLine(offset, entry.size(), time.local, author, entry);
    if (auditOffset + line.size() > m_limits.companionBytes) {
        return failure(m_path,
                       QStringLiteral("файл авторов «%1» достиг предельного размера %2; %3")
                           .arg(companion, sizeText(m_limits.companionBytes), archiveAdvice));
    }
    const QByteArray lastAfter =
        flood_limit::afterEntry(lastEntries, author.uid, time.msSinceEpoch);

    if (const int error = writeNote(folder, {offset, auditOffset, lastBefore}); error != 0) {
        return failure(m_path, QStringLiteral("не записывается служебный файл «%1»: %2")
                                   .arg(pathIn(folder, folder.startedNote), reasonOf(error)));
    }
    // The flood limit and the author go down before the entry: until the note is gone, a
    // reader may see a companion line whose entry is still to come, never an entry without one.
    QString problem;
    if (const int error = replaceContents(last.get(), lastAfter); error != 0) {
        problem = QStringLiteral("не записывается служебный файл «%1»: %2")
                      .arg(pathIn(folder, folder.lastEntries), reasonOf(error));
    } else if (const int auditError = appendSynced(audit.get(), line); auditError != 0) {
        problem = QStringLiteral("не записывается файл авторов «%1»: %2")
                      .arg(companion, reasonOf(auditError));
    } else if (const int entryError = appendSynced(results.get(), entry); entryError != 0) {
        problem = reasonOf(entryError);
    } else if (const int noteError = removeNote(folder); noteError != 0) {
        problem = QStringLiteral("не удаляется служебный файл «%1»: %2")
                      .arg(pathIn(folder, folder.startedNote), reasonOf(noteError));
    } else {
        return {true, {}};
    }
    if (const QString undoProblem = undoStarted(folder, m_rights); !undoProblem.isEmpty()) {
        problem += QStringLiteral("; ") + undoProblem;
    }
    return failure(m_path, problem);
}
