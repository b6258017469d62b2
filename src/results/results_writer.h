#pragma once

#include "results/append_outcome.h"

#include <QByteArray>

// Whatever takes the results screen's entries into the teacher's results file: the trainer
// appending them itself, or the installed helper program doing it for the trainer. The program
// chooses one when it starts and hands it to the results screen.
class ResultsWriter {
public:
    virtual ~ResultsWriter() = default;

    // Appends one whole entry or nothing; never throws.
    virtual AppendOutcome append(const QByteArray& entry) const = 0;
};
