#pragma once

#include "results/append_outcome.h"
#include "results/audit_line.h"
#include "results/results_rights.h"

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

// How large the results file and its companion may grow before the teacher archives them.
struct ResultsLimits {
    qint64 resultsBytes = 0;
    qint64 companionBytes = 0;
};

// The teacher's results file as the results service writes it. Under the file's exclusive
// lock it refuses an entry that would take either file past its limit, that comes less than
// ten seconds after the same account's last one, or whose folder or files do not have the
// rights the package gave them. Then the note of last entries, the companion line and the entry
// go down together: a note of how to take them back is written first, so an append cut off at
// any instruction is undone by the next one (see started_append.h). Readers that want the two
// files in step take a shared lock on the results file.
class AuditedResultsFile {
public:
    AuditedResultsFile(QString path, ResultsLimits limits, ResultsRights rights)
        : m_path(std::move(path)), m_limits(limits), m_rights(rights)
    {
    }

    AppendOutcome append(const QByteArray& entry, const EntryAuthor& author,
                         const AppendTime& time) const;

    // Takes back an append that was cut off half-way, if there is one; the service does it when
    // it starts. A missing results file or folder is nothing to take back.
    AppendOutcome undoInterrupted() const;

    // Where the service keeps the time of each account's last entry.
    static QString lastEntriesPath(const QString& resultsPath);

private:
    QString m_path;
    ResultsLimits m_limits;
    ResultsRights m_rights;
};
