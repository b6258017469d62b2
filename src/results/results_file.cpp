/*
 * Appends an entry as one step that is undone on error: open and lock the file, note its end,
 * write, flush to disk, and cut back to the noted end if something failed. A run given to write()
 * is first turned into bytes and then goes the same way.
 */
#include "results/results_file.h"

#include "results/append_io.h"
#include "results/results_text.h"

#include <cerrno>

#include <unistd.h>

using namespace append_io;

AppendOutcome ResultsFile::append(const QByteArray& entry) const
{
    Descriptor file;
    qint64 end = 0;
    if (const QString reason = openLocked(m_path, m_creationMode, file, end, m_lockLimit);
        !reason.isEmpty()) {
        return failure(m_path, reason);
    }
    const int fd = file.get();
    int error = writeWhole(fd, entry);
    // The flush brings out disk errors that a write alone may not report, while `end` can still be
    // used to undo the entry.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        // Whatever part of the entry reached the file is cut off again.
        truncateBack(fd, end);
        return failure(m_path, reasonOf(error));
    }
    return {true, {}};
}

AppendOutcome ResultsFile::write(const Сеанс& сеанс, const QDateTime& when) const
{
    return append(results_text::fileEntry(сеанс, when));
}
