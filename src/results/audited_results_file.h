#pragma once

#include "results/append_outcome.h"
#include "results/audit_line.h"

#include <QByteArray>
#include <QString>

#include <ctime>

// The moment of an append: wall-clock milliseconds for the flood limit, the local time with its
// offset from UTC for the companion line.
struct AppendTime {
    qint64 msSinceEpoch = 0;
    std::tm local{};

    static AppendTime now();
};

// The teacher's results file as the installed helper writes it. Under the file's exclusive
// lock it refuses an entry that would take the file past `maxBytes` or that comes less than
// ten seconds after the same account's last one, then appends the entry to the file and its
// line to the companion file. Both reach the disk or neither does: whatever part of an append
// got in is cut off again. Readers that want the two files in step take a shared lock on the
// results file.
class AuditedResultsFile {
public:
    AuditedResultsFile(QString path, qint64 maxBytes, int creationMode = 0640)
        : m_path(std::move(path)), m_maxBytes(maxBytes), m_creationMode(creationMode)
    {
    }

    AppendOutcome append(const QByteArray& entry, const EntryAuthor& author,
                         const AppendTime& time) const;

    // Where the helper keeps the time of each account's last entry.
    static QString lastEntriesPath(const QString& resultsPath);

private:
    QString m_path;
    qint64 m_maxBytes;
    int m_creationMode;
};
