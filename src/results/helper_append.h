#pragma once

#include "results/append_outcome.h"
#include "results/results_writer.h"

#include <QByteArray>
#include <QString>

// Hands one entry to the installed results-file helper (a program with the rights of the
// trainer's own account) and reports what became of it. `resultsPath` only names the file in
// messages; the helper writes to its own fixed path.
AppendOutcome appendThroughHelper(const QString& helperPath, const QString& resultsPath,
                                  const QByteArray& entry);

// The writer of an installed trainer: every entry goes through the helper at `helperPath`,
// which alone may write the teacher's file (`resultsPath`, named in messages).
class HelperResultsWriter : public ResultsWriter {
public:
    HelperResultsWriter(QString helperPath, QString resultsPath)
        : m_helperPath(std::move(helperPath)), m_resultsPath(std::move(resultsPath))
    {
    }

    AppendOutcome append(const QByteArray& entry) const override
    {
        return appendThroughHelper(m_helperPath, m_resultsPath, entry);
    }

private:
    QString m_helperPath;
    QString m_resultsPath;
};
