/*
 * Runs loadJournal() on a thread pool thread and passes its share done on as the future's
 * progress.
 */
#include "journal/ui/journal_loader.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

QFuture<std::shared_ptr<JournalLoad>> loadInBackground(const QStringList& paths)
{
    // The paths are captured by value, as the caller's list may be gone before the work starts.
    return QtConcurrent::run([paths](QPromise<std::shared_ptr<JournalLoad>>& promise) {
        constexpr int whole = 1000;
        promise.setProgressRange(0, whole);
        promise.addResult(std::make_shared<JournalLoad>(loadJournal(paths, [&](double share) {
            promise.setProgressValue(static_cast<int>(share * whole));
        })));
        promise.setProgressValue(whole);
    });
}
