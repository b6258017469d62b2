#pragma once

#include <QString>

// Where the teacher's results file is kept. Fixed when the program is built (the CMake cache
// variable TAPOTOP_RESULTS_FILE); the trainer has no settings that could move it.
QString resultsFilePath();

// The helper program through which an installed trainer writes that file; empty when the
// program writes it itself (run from a build folder).
QString resultsHelperPath();
