#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where the class copy of this computer's results stands. The local results file and its
// companion are the queue: every entry past `companionOffset` in the local companion still waits
// to be sent. The cursor also remembers the class copy it last sent to and the sizes its two
// files had after that send, so that a send cut off half-way (the service killed, the share
// gone) is recognised on the next try: the class files are longer than the cursor says, and
// their tail either is exactly the next entry (it arrived) or is cut back and sent again.
namespace class_copy_cursor {

struct Cursor {
    qint64 companionOffset = 0;  // the local companion line of the next entry to send
    qint64 resultsOffset = 0;    // the local results file up to there (where it starts)
    QString target;              // <class folder>/<host> of the last send; empty: none yet
    qint64 classSize = -1;       // its results file after the last send; -1: not known
    qint64 classCompanionSize = -1;

    bool operator==(const Cursor&) const = default;
};

// The cursor's name beside the local results file.
QString path(const QString& resultsPath);

// "<companion offset> <results offset> <class size> <class companion size>\n<target>\n"
QByteArray text(const Cursor& cursor);

// The cursor read back; nothing when it is damaged.
std::optional<Cursor> parse(const QByteArray& text);

}  // namespace class_copy_cursor
