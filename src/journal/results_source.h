#pragma once

#include "journal/account_log.h"
#include "journal/results_entry.h"

#include <QHash>
#include <QString>

#include <functional>

// One results file as the journal read it, with the accounts of its companion file.
struct ResultsSource {
    QString path;
    QString error;  // why the file could not be read, for the teacher; empty when it was read
    qint64 size = 0;
    ParsedResults parsed;
    QHash<qint64, account_log::Account> accounts;  // empty when there is no readable companion
};

// Reads a results file and its companion, both only for reading: the journal never changes
// them. `progress` is told the share of the file read so far, from 0 to 1.
ResultsSource readResultsSource(const QString& path,
                                const std::function<void(double share)>& progress = {});

// What the teacher is told when the file is there but the account may not read it.
QString noAccessMessage(const QString& path);
