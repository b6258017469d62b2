#pragma once

#include "journal/journal_load.h"

#include <QFuture>
#include <QStringList>

#include <memory>

// Reads results files into the table's rows off the window's thread, so the window stays alive
// and shows its progress while a school's years load. Progress runs from 0 to 1000. The rows
// come shared, so the window takes them over without a copy and the future stays valid.
QFuture<std::shared_ptr<JournalLoad>> loadInBackground(const QStringList& paths);
