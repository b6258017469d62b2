#pragma once

#include "journal/results_entry.h"
#include "journal/results_source.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// What merging hands on: each entry once, in time order across the files, with the number of
// the file it came from; each file's unread lines in that file's order; and why a file could
// not be read (or read to its end), as each is met.
struct MergeSinks {
    std::function<void(const ResultsEntry& entry, int file)> entry;
    std::function<void(UnreadLine&& line, int file)> unread;
    std::function<void(const QString& error)> error;  // the text names the file
};

// How far a file was read.
struct MergedFile {
    bool read = false;  // opened and read to its end
    qint64 size = 0;    // bytes read
};

// Merging holds a block of every file at once, so its blocks are smaller than those of a file
// read alone: forty of them still fit in the processor's cache.
inline constexpr qint64 mergeBlockBytes = qint64{1} << 14;

// Reads the results files side by side, a block of each at a time, so the memory taken grows
// with the number of files and not with their size. Each file is appended by one computer in
// time order; the entries of all of them are handed on merged by date and time (a tie goes to
// the file named first). An entry identical to one already handed on at the same time (date,
// time, surname, account and every drill's numbers, compared one by one) is dropped: two
// copies of one computer's file, an older copy that is a prefix of a newer one, or one file
// named twice give each entry once. So does a file that holds a copy of itself, or an older
// copy of itself, joined after its end: that file is read a second time alongside, from its
// start, while its entries repeat.
//
// A file whose clock was set back loses nothing: its entries keep their file order, those
// written after the set-back coming right after the last one before it until the clock passes
// that time again, and copies of that file still give each entry once. An entry of it found
// in a file that is not such a copy (one starting after the set-back), or part of a file
// joined after its end but not from its start, may be handed on twice: a distinct entry is
// never dropped.
//
// Entries are compared by their texts' numbers, so every file's surnames and accounts are made
// texts of the one table `texts`, which must outlive the entries handed on.
std::vector<MergedFile> mergeResultsFiles(const QStringList& paths, TextTable& texts,
                                          const MergeSinks& sinks,
                                          qint64 blockBytes = mergeBlockBytes);
