#include "journal/ui/journal_loader.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

QFuture<std::vector<ResultsSource>> loadInBackground(const QStringList& paths)
{
    return QtConcurrent::run([paths](QPromise<std::vector<ResultsSource>>& promise) {
        constexpr int perFile = 1000;
        promise.setProgressRange(0, static_cast<int>(paths.size()) * perFile);
        std::vector<ResultsSource> sources;
        sources.reserve(static_cast<std::size_t>(paths.size()));
        for (int i = 0; i < paths.size(); ++i) {
            sources.push_back(readResultsSource(paths[i], [&](double share) {
                promise.setProgressValue(i * perFile + static_cast<int>(share * perFile));
            }));
        }
        promise.setProgressValue(static_cast<int>(paths.size()) * perFile);
        promise.addResult(std::move(sources));
    });
}
