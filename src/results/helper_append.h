#pragma once

#include "results/append_outcome.h"

#include <QByteArray>
#include <QString>

// Hands one entry to the installed results-file helper (a program with the rights of the
// trainer's own account) and reports what became of it. `resultsPath` only names the file in
// messages; the helper writes to its own fixed path.
AppendOutcome appendThroughHelper(const QString& helperPath, const QString& resultsPath,
                                  const QByteArray& entry);
