#pragma once

#include "journal/results_entry.h"

#include <QString>

#include <functional>
#include <memory>

// One results file as the journal read it. Each entry carries the account its companion file
// names; an entry the companion says is longer than the file holds (the rest never reached
// the disk) is listed line by line as unread, not read as whole.
struct ResultsSource {
    QString path;
    QString error;  // why the file could not be read, for the teacher; empty when it was read
    qint64 size = 0;
    ParsedResults parsed;
};

// What reading a file hands on, as it goes: every entry and unread line once, each in file
// order, and the share of the file read so far, from 0 to 1.
struct ResultsSinks {
    std::function<void(ResultsEntry&&)> entry;
    std::function<void(UnreadLine&&)> unread;
    std::function<void(double share)> progress;
};

// A results file and its companion read a block at a time when asked, both only for reading:
// the journal never changes them, and a file of any size takes the same memory. Small blocks
// keep what a block's reading allocates in memory already in use.
inline constexpr qint64 resultsBlockBytes = qint64{1} << 16;
class ResultsReader {
public:
    // The entries' surnames and accounts are made texts of `texts`, which must outlive them.
    ResultsReader(const QString& path, TextTable& texts, qint64 blockBytes = resultsBlockBytes);
    ~ResultsReader();
    ResultsReader(ResultsReader&&) noexcept;
    ResultsReader& operator=(ResultsReader&&) noexcept;

    // Reads the next block into `block`: its entries and its unread lines, each in file order.
    // False, with `block` empty, at the end of the file or when it cannot be read further.
    bool next(ParsedResults& block);
    // Why the file could not be read, for the teacher, or an empty text.
    const QString& error() const;
    qint64 size() const;   // bytes read so far
    double share() const;  // of the file read so far, from 0 to 1

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Reads a whole file through a ResultsReader, handing on what each block held. Returns why the
// file could not be read, for the teacher, or an empty text; `size` is set to the bytes read.
// The entries' surnames and accounts are texts of `texts`, which the caller keeps as long as
// it keeps them.
QString streamResultsSource(const QString& path, TextTable& texts, const ResultsSinks& sinks,
                            qint64& size, qint64 blockBytes = resultsBlockBytes);

// The whole file collected, with a table of its texts of its own.
ResultsSource readResultsSource(const QString& path,
                                const std::function<void(double share)>& progress = {});

// What the teacher is told when the file is there but the account may not read it.
QString noAccessMessage(const QString& path);
