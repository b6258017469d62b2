#include "results/results_file.h"

#include "results/append_io.h"
#include "results/helper_append.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/stat.h>

using namespace append_io;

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
        truncateBack(fd, before.st_size);
        return failure(m_path, reasonOf(error));
    }
    return {true, {}};
}
