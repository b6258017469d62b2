#pragma once

#include "results/append_io.h"
#include "results/append_outcome.h"
#include "results/results_writer.h"

#include <QByteArray>
#include <QString>

// The teacher's results file: entries are only ever appended, each one whole. Several pupils
// leaving at once on one machine, or a class sharing one file, never interleave or lose an
// entry: the file is locked for the append, the entry goes in with one write, and a write the
// disk could not take completely is cut off again, so no half entry stays behind.
class ResultsFile : public ResultsWriter {
public:
    // A file the program creates gets `creationMode`: private to the pupil's account when the
    // trainer runs from a build folder, readable by the teacher's group when installed.
    // Another writer's lock is waited for at most `lockLimit`.
    explicit ResultsFile(QString path, int creationMode = 0600,
                         std::chrono::milliseconds lockLimit = append_io::lockWaitLimit)
        : m_path(std::move(path)), m_creationMode(creationMode), m_lockLimit(lockLimit)
    {
    }

    const QString& path() const { return m_path; }

    // Appends one entry, creating the folder and the file (readable by its owner only) when
    // they are missing. Never throws; a failure leaves the file as it was.
    AppendOutcome append(const QByteArray& entry) const;

    // Appends the run's entry as the results file has it.
    AppendOutcome write(const Сеанс& сеанс, const QDateTime& when) const override;

private:
    QString m_path;
    int m_creationMode;
    std::chrono::milliseconds m_lockLimit;
};
