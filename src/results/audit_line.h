#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>

#include <sys/types.h>

// Who wrote each entry of the teacher's file. The installed helper adds one line to a companion
// file (the results file's name with ".кто" added) for every entry it accepts, so the teacher
// can tell an entry a pupil wrote under a classmate's name. A line holds six fields separated by
// one TAB and ends with LF, in UTF-8:
//   offset of the entry in the results file, in bytes
//   length of the entry in bytes
//   local time, YYYY-MM-DDTHH:MM:SS±HH:MM
//   real user id of the caller
//   login name of the caller, or the user id again when it has none
//   surname written in the entry
// TAB, CR, LF and other control characters in the last two fields are shown as "?".

struct EntryAuthor {
    uid_t uid = 0;
    QString login;
};

// The companion file of a results file.
QString companionPath(const QString& resultsPath);

// The surname in an entry: what follows the date and time on its date line. A line that does
// not start with a date (some other well-formed text) is given whole.
QString surnameInEntry(const QByteArray& entry);

// "2009-12-14T09:05:30+03:00", from a broken-down local time with its offset from UTC.
QString localTimeText(const std::tm& local);

QByteArray companionLine(qint64 offset, qint64 length, const std::tm& local,
                         const EntryAuthor& author, const QByteArray& entry);
