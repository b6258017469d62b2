#pragma once

#include "results/append_outcome.h"

#include <QDateTime>

struct Сеанс;

// Whatever takes a pupil's run into the teacher's results file when the pupil leaves: the
// trainer appending the entry itself, or the installed results service doing it for the
// trainer. The program chooses one when it starts and hands it to the results screen.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;

    // Writes one whole entry of the run, dated `when` by the trainer's clock when the trainer
    // writes it (the service dates it by its own), or nothing; never throws.
    virtual AppendOutcome write(const Сеанс& сеанс, const QDateTime& when) const = 0;
};
