/*
 * Returns two paths that build-time macros supply as string literals.
 */
#include "results/results_file_path.h"

QString resultsFilePath()
{
    return QStringLiteral(TAPOTOP_RESULTS_FILE);
}

QString resultsHelperPath()
{
    return QStringLiteral(TAPOTOP_RESULTS_HELPER);
}
