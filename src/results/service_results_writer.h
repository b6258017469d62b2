#pragma once

#include "results/results_writer.h"

#include <QString>

#include <chrono>

// The writer of an installed trainer: it sends the pupil's surname and tallies to the results
// service at `socketPath`, which alone writes the teacher's file (`resultsPath`, named in
// messages), and waits for its answer at most `answerLimit`. A service that does not answer in
// time costs the pupil the entry, not the printout.
class ServiceResultsWriter : public ResultsWriter {
public:
    static constexpr std::chrono::milliseconds defaultAnswerLimit{15000};

    ServiceResultsWriter(QString socketPath, QString resultsPath,
                         std::chrono::milliseconds answerLimit = defaultAnswerLimit)
        : m_socketPath(std::move(socketPath)),
          m_resultsPath(std::move(resultsPath)),
          m_answerLimit(answerLimit)
    {
    }

    AppendOutcome write(const Сеанс& сеанс, const QDateTime& when) const override;

private:
    QString m_socketPath;
    QString m_resultsPath;
    std::chrono::milliseconds m_answerLimit;
};
