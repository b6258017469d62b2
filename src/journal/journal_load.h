#pragma once

#include "journal/journal_rows.h"
#include "journal/results_source.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// The opened files read into the journal's table, for a school's years of entries: each file
// streamed a block at a time straight into rows (its entries are never all held at once),
// files read side by side on the machine's cores, one string shared by all the rows of a
// surname or an account (in the load's own table), and an entry found in several files given once,
// from the first file in the list that holds it.
struct JournalLoad {
    // Per file, in the order given: path, error, size and unread lines; `parsed.entries` stays
    // empty, the entries are in `rows`.
    std::vector<ResultsSource> sources;
    std::vector<int> entriesRead;  // per file, before identical entries are dropped
    std::vector<JournalRow> rows;
    // The texts of `rows`, added to by all the reading threads: it goes wherever the rows go.
    // A load that ended without rows (its thread failed) still has a table, empty.
    std::shared_ptr<TextTable> texts = std::make_shared<TextTable>();
};

// `progress` is told the share of all the files read so far, from 0 to 1, from any thread.
JournalLoad loadJournal(const QStringList& paths,
                        const std::function<void(double share)>& progress = {});
