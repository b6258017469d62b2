#pragma once

#include "results/audit_line.h"

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// What the installed results helper does to itself before it touches the teacher's file. It
// runs for a pupil who may be at a shell prompt: whatever the pupil can do to the process
// (close its standard descriptors, signal it, lower its resource limits, hold its input
// open) must never leave half an entry behind or keep the file locked.
namespace helper_process {

// Opens /dev/null on any of descriptors 0, 1 and 2 that the caller closed, so that no file the
// helper opens can take their place and receive its messages.
void keepStandardDescriptors();

// Blocks the signals a terminal sends (interrupt, quit, stop, hang-up, background reads and
// writes) and a closed pipe's, for the whole life of the process, and ignores the signals the
// kernel sends when the caller's file-size or processor-time limit is reached: a write past
// the size limit then fails and is undone instead of ending the helper half-way.
void guardSignals();

// Makes the real, effective and saved user ids the account's, so that the caller can no longer
// signal the process; run by root, the groups become the account's too. Returns an empty
// text, or why it could not.
QString becomeAccount(const char* name);

// Whether the caller's processor-time limit leaves the helper enough time to finish; the
// kernel kills a process at that limit, wherever it is.
bool enoughProcessorTime();

// The caller's login name, or an empty text when the user id has none.
QString loginOf(uid_t uid);

enum class InputEnd { Complete, TooLong, Unreadable, TimedOut };
struct Input {
    QByteArray bytes;
    InputEnd end = InputEnd::Complete;
};

// Reads the standard input to its end, giving up after `maxBytes` bytes or `waitMs`
// milliseconds in all: a caller that holds its end of the pipe open cannot hold the helper.
Input readInput(int fd, qsizetype maxBytes, int waitMs);

// Writes a message for the caller to the standard error; a caller that never reads it ends the
// helper (by its alarm) instead of holding it.
void tellCaller(const QString& message);

}  // namespace helper_process
