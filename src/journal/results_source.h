#pragma once

#include "journal/results_entry.h"

#include <QString>

#include <functional>

// One results file as the journal read it. Each entry carries the account its companion file
// names; an entry the companion says is longer than the file holds (the rest never reached
// the disk) is listed line by line as unread, not read as whole.
struct ResultsSource {
    QString path;
    QString error;  // why the file could not be read, for the teacher; empty when it was read
    qint64 size = 0;
    ParsedResults parsed;
};

// What reading a file hands on, as it goes: every entry and unread line once, in no promised
// order, and the share of the file read so far, from 0 to 1.
struct ResultsSinks {
    std::function<void(ResultsEntry&&)> entry;
    std::function<void(UnreadLine&&)> unread;
    std::function<void(double share)> progress;
};

// Reads a results file and its companion a block at a time, both only for reading: the
// journal never changes them, and a file of any size takes the same memory. Returns why the
// file could not be read, for the teacher, or an empty text; `size` is set to the bytes read.
// The entries' surnames and accounts are texts of `texts`, which the caller keeps as long as
// it keeps them. Small blocks keep what a block's reading allocates in memory already in use.
QString streamResultsSource(const QString& path, TextTable& texts, const ResultsSinks& sinks,
                            qint64& size, qint64 blockBytes = qint64{1} << 16);

// The whole file collected, with a table of its texts of its own.
ResultsSource readResultsSource(const QString& path,
                                const std::function<void(double share)>& progress = {});

// What the teacher is told when the file is there but the account may not read it.
QString noAccessMessage(const QString& path);
