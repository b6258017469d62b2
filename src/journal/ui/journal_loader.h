#pragma once

#include "journal/results_source.h"

#include <QFuture>
#include <QStringList>

#include <vector>

// Reads results files on a worker thread, so the window stays alive and shows its progress
// while a large file loads. Progress runs from 0 to 1000 per file.
QFuture<std::vector<ResultsSource>> loadInBackground(const QStringList& paths);
