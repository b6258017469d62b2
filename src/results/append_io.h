#pragma once

#include "results/append_outcome.h"

#include <QByteArray>
#include <QString>

#include <chrono>

#include <sys/types.h>

// The careful file calls both writers of the results file share: the trainer writing its own
// file, and the installed helper writing the teacher's file with its companion.
namespace append_io {

// The reason of a failed call, as a teacher can act on it.
QString reasonOf(int error);

// "Результаты не записаны в файл «path»: reason."
AppendOutcome failure(const QString& path, const QString& reason);

// Creates the missing folders of a path one by one, so that the first refusal tells why.
// Returns 0 or the error.
int makeFolders(const QByteArray& folder);

// Opens `name` in the open folder `folder` (AT_FDCWD: `name` is a path); never follows a
// symbolic link, and a FIFO planted there does not block. Returns the descriptor or -1 with
// errno set.
int openIn(int folder, const QByteArray& name, int flags, mode_t mode = 0);

// Reads `size` bytes from `offset`; fewer when the file ends first.
QByteArray readAt(int fd, qint64 offset, qint64 size);

// Opens a file for appending, creating it with `creationMode`; never follows a symbolic link.
// Returns the descriptor or -1 with errno set.
int openForAppend(const QByteArray& file, int creationMode);

// How long a writer waits for another writer's lock before it gives up with a message. An
// append holds the lock for milliseconds; only a writer that was stopped or frozen holds it
// longer, and every later pupil would otherwise wait for it without end.
inline constexpr std::chrono::milliseconds lockWaitLimit{10000};

// Waits for the lock (`kind` LOCK_EX or LOCK_SH) at most `limit`; returns 0, ETIMEDOUT when
// another writer kept it that long, or the error.
int lock(int fd, int kind, std::chrono::milliseconds limit);

// The exclusive lock, as lock() waits for it.
int lockExclusively(int fd, std::chrono::milliseconds limit);

// Writes all of `bytes`; normally that is one write(). Returns 0 or the error that stopped it.
int writeWhole(int fd, const QByteArray& bytes);

// Cuts a file back to `size`, undoing whatever part of an append reached it.
void truncateBack(int fd, qint64 size);

class Descriptor;

// Opens a file for appending (creating the file and its missing folders), checks that it is a
// regular file and waits for its exclusive lock (at most `lockLimit`); `end` then holds its
// size, where the next entry starts. Returns an empty text, or why the file cannot be appended
// to.
QString openLocked(const QString& path, int creationMode, Descriptor& file, qint64& end,
                   std::chrono::milliseconds lockLimit = lockWaitLimit);

// Owns one open descriptor; closing it also releases its lock.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    void reset(int fd);

private:
    int m_fd;
};

}  // namespace append_io
