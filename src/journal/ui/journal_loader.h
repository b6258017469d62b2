#pragma once

#include "journal/journal_load.h"

#include <QFuture>
#include <QStringList>

#include <functional>
#include <memory>

// What a load read, and how the files were before it read them.
struct LoadedFiles {
    QStringList seen;   // what the look gave
    QStringList paths;  // the files read
    JournalLoad load;
};

// Reads results files into the table's rows off the window's thread, so the window stays alive
// and shows its progress while a school's years load, and a share that hangs holds up this
// thread alone. Progress runs from 0 to 1000. The rows come shared, so the window takes them
// over without a copy and the future stays valid. Before reading, it takes `look` of the files
// and asks `listing` which files there are now (a class folder's computers; none found: `paths`).
QFuture<std::shared_ptr<LoadedFiles>> loadInBackground(const QStringList& paths,
                                                       std::function<QStringList()> look = {},
                                                       std::function<QStringList()> listing = {});
